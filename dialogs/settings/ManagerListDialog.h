#pragma once
// TManagerListDialog: what the application- and window-manager list dialogs
// share: one list of managers with its buttons (TManagerListGroup).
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

#include "dialogs/settings/ManagerListGroup.h"
#include "dialogs/tags/FindListDialogWindow.h"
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

class TManagerListDialog : public TFindListDialogWindow, protected TManagerListSide {
  public:
    int GetHelpContextId(int) const override { return Layout.HelpContext; }
    // Closing is never refused: the entry dialog checked every change.
    bool CanClose() override { return true; }

    // Selects the line of the manager with the id, Modify and Delete on as
    // a click turns them on; nothing when no line holds it.
    void SelectManagerId(int id);

    // The client rectangle the last size change left.
    const RECT& GetLastClientRect() const { return LastClientRect; }

    // Find Tag's view of the modeless dialog.
    void SelectItem(int item) override;

  protected:
    TManagerListDialog(owl::TWindow* parent, const TManagerListLayout& layout);

    void SetupWindow() override;

  private:
    void LbnSelChange();
    void CmAdd();
    void CmModify();
    void CmDelete();
    void EvSize(UINT type, int width, int height);
    LRESULT EvGetMinMaxInfo(WPARAM, LPARAM lParam);
    void EvDestroy();

    TManagerListLayout Layout;
    TManagerListGroup Group;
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
