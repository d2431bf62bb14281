#include "dialogs/settings/ManagerListDialog.h"

#include "foundation/system/Registry.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/DialogLayout.h"

#include <string>

namespace {

constexpr int ManagerAddMode = 0;
constexpr int ManagerModifyMode = 1;

} // namespace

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
    : TFindListDialogWindow(parent, layout.Template), Layout(layout), Lines(this, layout.List),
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
    // Without redrawing, a thousand lines neither repaint nor scroll each.
    Lines.SendMessage(WM_SETREDRAW, FALSE);
    ForEachManager([this](const TNamedManager& manager) { AddLine(manager); });
    Lines.SendMessage(WM_SETREDRAW, TRUE);
    EnableEditing(false);
}

// The rectangle is known only while the window exists, so it is written as
// the window goes rather than with the object.
void TManagerListDialog::EvDestroy()
{
    WriteWindowRectById(IDS_REG_CONFIGURATOR_KEY, Layout.PositionValue, Handle);
}

void TManagerListDialog::LbnSelChange() { EnableEditing(true); }

int TManagerListDialog::AddLine(const TNamedManager& manager)
{
    return Lines.AddLine(manager.GetNameText(), int(manager.GetId()));
}

void TManagerListDialog::EnableEditing(bool enable)
{
    EnableWindow(GetDlgItem(Layout.Modify), enable ? TRUE : FALSE);
    EnableWindow(GetDlgItem(Layout.Delete), enable ? TRUE : FALSE);
}

void TManagerListDialog::ShowRefusal(int controlId, int titleId, int textId) const
{
    CXBalloonMsg::Show(TStringResource(titleId).GetText(), TStringResource(textId).GetText(),
                       GetDlgItem(controlId), Handle, owl::TModule::Program(), TTI_ERROR);
}

void TManagerListDialog::SelectManagerId(int id) { Lines.SelectId(id); }

void TManagerListDialog::SelectItem(int item)
{
    SelectManagerId(item);
    ShowSelectionIn(Lines);
}

// A full list refuses at the button: its balloon tells why nothing happens.
// A cancelled add gives its id back, so that ids stay dense.
void TManagerListDialog::CmAdd()
{
    if (!HasFreeSlot()) {
        ShowRefusal(Layout.Add, IDS_MANAGER_ADD_CAPTION, IDS_MANAGER_LIST_FULL);
        return;
    }
    std::unique_ptr<TNamedManager> manager = NewManager();
    if (EditManager(*manager, ManagerAddMode)) {
        const TNamedManager& added = *manager;
        if (Keep(manager)) {
            Lines.SetSelIndex(AddLine(added));
            EnableEditing(true);
        }
    } else {
        GiveBackId();
    }
    FocusControl(IDOK);
}

void TManagerListDialog::CmModify()
{
    const int line = Lines.GetSelIndex();
    if (line < 0) {
        ShowRefusal(Layout.Modify, IDS_MANAGER_MODIFY_CAPTION, IDS_MANAGER_MODIFY_NONE_SELECTED);
        return;
    }
    const int id = Lines.IdOfLine(line);
    const std::unique_ptr<TNamedManager> clone = CloneOf(id);
    if (clone != nullptr && EditManager(*clone, ManagerModifyMode)) {
        Replace(id, *clone);
        Lines.DeleteString(line);
        Lines.SetSelIndex(AddLine(*clone));
    }
    FocusControl(IDOK);
}

void TManagerListDialog::CmDelete()
{
    const int line = Lines.GetSelIndex();
    if (line < 0) {
        ShowRefusal(Layout.Delete, IDS_MANAGER_DELETE_CAPTION, IDS_MANAGER_DELETE_NONE_SELECTED);
        return;
    }
    const TVantikStringW question(TStringResource(IDS_MANAGER_DELETE_QUESTION).GetText());
    const std::wstring text = std::wstring(question.GetText()) + Lines.LineText(line);
    if (ShowMessageBoxWCaptionId(Handle, text.c_str(), IDS_MANAGER_DELETE_CAPTION,
                                 MB_YESNO | MB_ICONQUESTION)
        == IDYES) {
        Remove(Lines.IdOfLine(line));
        if (Lines.DeleteLineSelectingPrevious(line) < 0)
            EnableEditing(false);
    }
    FocusControl(IDOK);
}

void TManagerListDialog::EvSize(UINT, int, int) { GetClientRect(Handle, &LastClientRect); }

LRESULT TManagerListDialog::EvGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    LimitTrackSizeByOkButton(Handle, *reinterpret_cast<MINMAXINFO*>(lParam), 4, 8);
    return 0;
}
