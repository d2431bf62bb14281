#include "dialogs/settings/ManagerListDialog.h"

#include "foundation/system/Registry.h"
#include "resources/foundation/StringIds.h"
#include "ui/DialogLayout.h"

// The kind's entries come first, then the shared table, then the base's.
owl::TDispatcher TManagerListDialog::Find(const owl::TEventInfo& info) const
{
    if (const owl::TDispatcher found = SearchEntries(KindTable, info))
        return found;
    if (const owl::TDispatcher found = SearchEntries(ResponseTable, info))
        return found;
    return TMMIDialog::Find(info);
}

// clang-format off
const owl::TResponseTableEntry TManagerListDialog::ResponseTable[] = {
    EV_WM_SIZE,
    EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
    EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

TManagerListDialog::TManagerListDialog(owl::TWindow* parent, const TManagerListLayout& layout)
    : TFindListDialogWindow(parent, layout.Template), Layout(layout),
      Group(*this, {layout.List, layout.Add, layout.Modify, layout.Delete}, *this),
      KindTable{
          {LBN_SELCHANGE, UINT(layout.List),
           &owl::dispatch::Void<TManagerListDialog, &TManagerListDialog::LbnSelChange>},
          {LBN_DBLCLK, UINT(layout.List),
           &owl::dispatch::Void<TManagerListDialog, &TManagerListDialog::CmModify>},
          {0, UINT(layout.Add),
           &owl::dispatch::Void<TManagerListDialog, &TManagerListDialog::CmAdd>},
          {0, UINT(layout.Modify),
           &owl::dispatch::Void<TManagerListDialog, &TManagerListDialog::CmModify>},
          {0, UINT(layout.Delete),
           &owl::dispatch::Void<TManagerListDialog, &TManagerListDialog::CmDelete>},
          {0, 0, nullptr},
      }
{}

void TManagerListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Group.Fill();
}

// The rectangle is known only while the window exists, so it is written as
// the window goes rather than with the object.
void TManagerListDialog::EvDestroy()
{
    WriteWindowRectById(IDS_REG_CONFIGURATOR_KEY, Layout.PositionValue, Handle);
}

void TManagerListDialog::LbnSelChange() { Group.SelectionChanged(); }

void TManagerListDialog::SelectManagerId(int id) { Group.SelectId(id); }

void TManagerListDialog::SelectItem(int item)
{
    SelectManagerId(item);
    ShowSelectionIn(Group.GetLines());
}

void TManagerListDialog::CmAdd() { Group.Add(); }

void TManagerListDialog::CmModify() { Group.Modify(); }

void TManagerListDialog::CmDelete() { Group.Delete(); }

void TManagerListDialog::EvSize(UINT, int, int) { GetClientRect(Handle, &LastClientRect); }

LRESULT TManagerListDialog::EvGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    LimitTrackSizeByOkButton(Handle, *reinterpret_cast<MINMAXINFO*>(lParam), 4, 8);
    return 0;
}
