#pragma once
// TManagerListGroup: one list of named managers in a list dialog, with its
// Add, Modify and Delete buttons. The managers' names stand in a sorted
// list box, each line's item data the manager's id, so a line finds its
// manager wherever the sort puts it. Add runs the kind's entry dialog on a
// new manager, Modify on a clone, Delete asks first; every change goes into
// the list at once, which the dialog's caller hands in as a copy and
// installs or drops.
//
// The dialog routes its list's notifications and its three buttons to the
// group; TManagerListSide is what the kind's list and entry dialog do.

#include "dynattr/NamedManager.h"
#include "ui/IdListBox.h"

#include <functional>
#include <memory>

class TMMIDialog;

class TManagerListSide {
  public:
    // The modes of the entry dialog.
    static constexpr int AddMode = 0;
    static constexpr int ModifyMode = 1;

    virtual ~TManagerListSide() = default;

    virtual void ForEachManager(const std::function<void(const TNamedManager&)>& fn) const = 0;
    virtual bool HasFreeSlot() const = 0;
    // A new manager holding the list's next id.
    virtual std::unique_ptr<TNamedManager> NewManager() = 0;
    // Gives back the id the last new manager took.
    virtual void GiveBackId() = 0;
    // Into the first free slot; false, the manager still the caller's, when
    // the list is full.
    virtual bool Keep(std::unique_ptr<TNamedManager>& manager) = 0;
    // A clone of the manager with the id; null when there is none.
    virtual std::unique_ptr<TNamedManager> CloneOf(int id) const = 0;
    virtual void Replace(int id, const TNamedManager& manager) = 0;
    virtual void Remove(int id) = 0;
    // The kind's entry dialog on a manager (AddMode or ModifyMode); true on
    // OK.
    virtual bool EditManager(TNamedManager& manager, int mode) = 0;
};

// The template's ids of one group.
struct TManagerGroupIds {
    int List;
    int Add;
    int Modify;
    int Delete;
};

class TManagerListGroup {
  public:
    // The dialog and the side stay the caller's.
    TManagerListGroup(TMMIDialog& dialog, const TManagerGroupIds& ids, TManagerListSide& side);

    // A line per manager; Modify and Delete off until a line is selected.
    void Fill();
    void SelectionChanged();
    void Add();
    void Modify();
    void Delete();
    // Selects the line of the manager with the id, Modify and Delete on as
    // a click turns them on; false, nothing changed, when no line holds it.
    bool SelectId(int id);

    const TIdListBox& GetLines() const { return Lines; }

  private:
    // The manager's line, placed by the sort; its index.
    int AddLine(const TNamedManager& manager);
    void EnableEditing(bool enable);
    void ShowRefusal(int controlId, int titleId, int textId) const;

    TMMIDialog& Dialog;
    TManagerGroupIds Ids;
    TManagerListSide& Side;
    TIdListBox Lines;
};
