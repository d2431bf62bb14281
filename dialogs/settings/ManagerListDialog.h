#pragma once
// TManagerListDialog: what the application- and window-manager list dialogs
// share. The managers' names stand in a sorted list box, each line's item
// data the manager's id, so a line finds its manager wherever the sort puts
// it. Add runs the kind's entry dialog on a new manager, Modify on a clone,
// Delete asks first; every change goes into the list at once, which the
// caller hands in as a copy and installs or drops.
//
// The dialog can be resized, down to four OK buttons wide and eight high;
// its controls stay where they are. As it closes it writes its window
// rectangle to the registry value the kind names.
//
// Run modally from the Configure menu, or modeless by Find Tag on a clone of
// the project's list (TFindListDialog).
//
// TManagerListDialogOf binds the dialog to one kind of list; the kind's
// dialog adds the entry dialog.

#include "dialogs/tags/FindListDialogWindow.h"
#include "dynattr/NamedManager.h"
#include "ui/IdListBox.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <functional>
#include <memory>

// The template, its controls and what differs between the kinds.
struct TManagerListLayout {
    const char* Template;
    int List;
    int Add;
    int Modify;
    int Delete;
    int HelpContext;
    // The string id of the registry value that keeps the rectangle.
    int PositionValue;
};

class TManagerListDialog : public TFindListDialogWindow {
  public:
    int GetHelpContextId(int) const override { return Layout.HelpContext; }
    // Closing is never refused: the entry dialog checked every change.
    bool CanClose() override { return true; }

    // Selects the line of the manager with the id, leaving the buttons as
    // they are; nothing when no line holds it.
    void SelectManagerId(int id);

    // The client rectangle the last size change left.
    const RECT& GetLastClientRect() const { return LastClientRect; }

    // Find Tag's view of the modeless dialog.
    void SelectItem(int item) override;

  protected:
    TManagerListDialog(owl::TWindow* parent, const TManagerListLayout& layout);

    void SetupWindow() override;

    // The kind's entry dialog on a manager (mode 0 adds, 1 modifies); true
    // on OK.
    virtual bool EditManager(TNamedManager& manager, int mode) = 0;

  private:
    // The list's side, which TManagerListDialogOf gives.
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

    // The manager's line, placed by the sort; its index.
    int AddLine(const TNamedManager& manager);
    void EnableEditing(bool enable);
    void ShowRefusal(int controlId, int titleId, int textId) const;

    void LbnSelChange();
    void CmAdd();
    void CmModify();
    void CmDelete();
    void EvSize(UINT type, int width, int height);
    LRESULT EvGetMinMaxInfo(WPARAM, LPARAM lParam);
    void EvDestroy();

    TManagerListLayout Layout;
    TIdListBox Lines;
    // The entries of the kind's list and buttons, whose ids the static
    // table cannot name.
    const owl::TResponseTableEntry KindTable[6];
    RECT LastClientRect = {};

    DECLARE_RESPONSE_TABLE(TManagerListDialog);
};

// The list side of the dialog for one kind of manager list.
template <class TList, class TManager>
class TManagerListDialogOf : public TManagerListDialog {
  protected:
    TManagerListDialogOf(owl::TWindow* parent, TList& list, const TManagerListLayout& layout)
        : TManagerListDialog(parent, layout), List(list)
    {}

    static TManager& ManagerOf(TNamedManager& manager) { return static_cast<TManager&>(manager); }

    TList& List;

  private:
    void ForEachManager(const std::function<void(const TNamedManager&)>& fn) const override
    {
        List.ForEach(
            [](TManager* manager, void* user) {
                (*static_cast<const std::function<void(const TNamedManager&)>*>(user))(*manager);
            },
            const_cast<void*>(static_cast<const void*>(&fn)));
    }
    bool HasFreeSlot() const override { return List.HasFreeSlot() != 0; }
    std::unique_ptr<TNamedManager> NewManager() override
    {
        auto manager = std::make_unique<TManager>();
        manager->SetId(static_cast<std::uint32_t>(List.TakeId()));
        return manager;
    }
    void GiveBackId() override { List.ReleaseId(); }
    bool Keep(std::unique_ptr<TNamedManager>& manager) override
    {
        if (List.Add(static_cast<TManager*>(manager.get())) == 0)
            return false;
        manager.release();
        return true;
    }
    std::unique_ptr<TNamedManager> CloneOf(int id) const override
    {
        const TManager* manager = List.FindById(id);
        return std::unique_ptr<TNamedManager>(manager != nullptr ? manager->Clone() : nullptr);
    }
    void Replace(int id, const TNamedManager& manager) override
    {
        List.ReplaceById(id, static_cast<const TManager*>(&manager));
    }
    void Remove(int id) override { List.DeleteById(id); }
};
