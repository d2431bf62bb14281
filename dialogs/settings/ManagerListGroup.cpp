/*
 * Keeps a list box and the managers behind a TManagerListSide in step while the user adds,
 * modifies and deletes. The box holds just names and ids; for a change the selected line yields
 * the id, the side acts on it, and the line follows. Modify and Delete are enabled only while a
 * line is selected, which each path that moves or loses the selection has to uphold itself.
 */
#include "dialogs/settings/ManagerListGroup.h"

#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "ui/MMIDialog.h"

#include <string>

TManagerListGroup::TManagerListGroup(TMMIDialog& dialog, const TManagerGroupIds& ids,
                                     TManagerListSide& side)
    : Dialog(dialog), Ids(ids), Side(side), Lines(&dialog, ids.List)
{}

void TManagerListGroup::Fill()
{
    // Without redrawing, a thousand lines neither repaint nor scroll each.
    Lines.SendMessage(WM_SETREDRAW, FALSE);
    Side.ForEachManager([this](const TNamedManager& manager) { AddLine(manager); });
    Lines.SendMessage(WM_SETREDRAW, TRUE);
    EnableEditing(false);
}

void TManagerListGroup::SelectionChanged() { EnableEditing(true); }

bool TManagerListGroup::SelectId(int id)
{
    if (!Lines.SelectId(id))
        return false;
    // A list box sends LBN_SELCHANGE for the user's selections, not for those made by code, so the
    // buttons are switched here by hand.
    SelectionChanged();
    return true;
}

int TManagerListGroup::AddLine(const TNamedManager& manager)
{
    return Lines.AddLine(manager.GetNameText(), int(manager.GetId()));
}

void TManagerListGroup::EnableEditing(bool enable)
{
    EnableWindow(Dialog.GetDlgItem(Ids.Modify), enable ? TRUE : FALSE);
    EnableWindow(Dialog.GetDlgItem(Ids.Delete), enable ? TRUE : FALSE);
}

void TManagerListGroup::ShowRefusal(int controlId, int titleId, int textId) const
{
    CXBalloonMsg::Show(TStringResource(titleId).GetText(), TStringResource(textId).GetText(),
                       Dialog.GetDlgItem(controlId), Dialog.GetHandle(), owl::TModule::Program(),
                       TTI_ERROR);
}

// A full list refuses at the button: its balloon tells why nothing happens.
// A cancelled add gives its id back, so that ids stay dense.
void TManagerListGroup::Add()
{
    if (!Side.HasFreeSlot()) {
        ShowRefusal(Ids.Add, IDS_MANAGER_ADD_CAPTION, IDS_MANAGER_LIST_FULL);
        return;
    }
    std::unique_ptr<TNamedManager> manager = Side.NewManager();
    if (Side.EditManager(*manager, TManagerListSide::AddMode)) {
        // Keep empties the pointer when it succeeds, so the name and id for the new line are read
        // through this reference to the object the list now owns.
        const TNamedManager& added = *manager;
        if (Side.Keep(manager)) {
            Lines.SetSelIndex(AddLine(added));
            EnableEditing(true);
        }
    } else {
        Side.GiveBackId();
    }
    Dialog.FocusControl(IDOK);
}

void TManagerListGroup::Modify()
{
    const int line = Lines.GetSelIndex();
    if (line < 0) {
        ShowRefusal(Ids.Modify, IDS_MANAGER_MODIFY_CAPTION, IDS_MANAGER_MODIFY_NONE_SELECTED);
        return;
    }
    const int id = Lines.IdOfLine(line);
    const std::unique_ptr<TNamedManager> clone = Side.CloneOf(id);
    // With no manager for the id, or the entry dialog cancelled, the clone is dropped and both the
    // list and its line stay as they were.
    if (clone != nullptr && Side.EditManager(*clone, TManagerListSide::ModifyMode)) {
        Side.Replace(id, *clone);
        // A changed name may sort elsewhere, so the line is removed and added anew: "Alpha"
        // renamed to "Zeta" moves down. The index in line is stale from here on; AddLine supplies
        // the new one.
        Lines.DeleteString(line);
        Lines.SetSelIndex(AddLine(*clone));
    }
    Dialog.FocusControl(IDOK);
}

void TManagerListGroup::Delete()
{
    const int line = Lines.GetSelIndex();
    if (line < 0) {
        ShowRefusal(Ids.Delete, IDS_MANAGER_DELETE_CAPTION, IDS_MANAGER_DELETE_NONE_SELECTED);
        return;
    }
    const TVantikStringW question(TStringResource(IDS_MANAGER_DELETE_QUESTION).GetText());
    const std::wstring text = std::wstring(question.GetText()) + Lines.LineText(line);
    if (ShowMessageBoxWCaptionId(Dialog.GetHandle(), text.c_str(), IDS_MANAGER_DELETE_CAPTION,
                                 MB_YESNO | MB_ICONQUESTION)
        == IDYES) {
        // The id is read from the line, so the manager has to go before the line does.
        Side.Remove(Lines.IdOfLine(line));
        if (Lines.DeleteLineSelectingPrevious(line) < 0)
            EnableEditing(false);
    }
    // Deleting may have just disabled the button that holds the focus, and a disabled control
    // takes no keys; OK takes the focus over.
    Dialog.FocusControl(IDOK);
}
