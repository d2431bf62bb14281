#include "dialogs/alarms/SoundListDialog.h"

#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dialogs/alarms/SoundConfigDialog.h"
#include "foundation/system/Registry.h"
#include "foundation/ui/MessageBox.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/MMIProject.h"
#include "resources/dialogs/alarms/SoundDialogsIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/DialogLayout.h"

#include <memory>
#include <string>

namespace {

// The editing buttons, which follow the right edge.
constexpr int SoundListRightButtons[] = {IDB_SOUND_ADD, IDB_SOUND_MODIFY, IDB_SOUND_DELETE};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSoundListDialog, TMMIDialog)
    EV_LBN_SELCHANGE(IDL_SOUNDS, LbnSelChange),
    EV_LBN_DBLCLK(IDL_SOUNDS, Modify),
    EV_COMMAND(IDB_SOUND_ADD, Add),
    EV_COMMAND(IDB_SOUND_MODIFY, Modify),
    EV_COMMAND(IDB_SOUND_DELETE, Delete),
    EV_WM_SIZE,
    EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
    EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

TSoundListDialog::TSoundListDialog(owl::TWindow* parent, TSoundList* list,
                                   daskel::TFile* projectFile)
    : TFindListDialogWindow(parent, IDD_SOUND_LIST), List(*list), ProjectFile(*projectFile),
      Lines(this, IDL_SOUNDS)
{}

// A modeless list its owner deletes while it is open loses its window here,
// while the object is still this dialog, so the rectangle is written as on
// any other close.
TSoundListDialog::~TSoundListDialog() { Destroy(); }

void TSoundListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // Without redrawing, a thousand lines neither repaint nor scroll each.
    Lines.SendMessage(WM_SETREDRAW, FALSE);
    List.ForEach(
        [](TSoundItem* item, void* self) { static_cast<TSoundListDialog*>(self)->AddLine(*item); },
        this);
    Lines.SendMessage(WM_SETREDRAW, TRUE);
    EnableEditing(false);
    ::GetClientRect(Handle, &LaidOut);
    SetUp = true;
}

int TSoundListDialog::AddLine(const TSoundItem& item)
{
    return Lines.AddLine(item.GetNameText(), int(item.GetId()));
}

void TSoundListDialog::EnableEditing(bool enable)
{
    ::EnableWindow(GetDlgItem(IDB_SOUND_MODIFY), enable ? TRUE : FALSE);
    ::EnableWindow(GetDlgItem(IDB_SOUND_DELETE), enable ? TRUE : FALSE);
}

void TSoundListDialog::ShowRefusal(int controlId, const char* title, const char* text) const
{
    CXBalloonMsg::Show(title, text, GetDlgItem(controlId), Handle, owl::TModule::Program(),
                       TTI_ERROR);
}

void TSoundListDialog::SelectById(const TSoundItem* item)
{
    if (item != nullptr && Lines.SelectId(int(item->GetId())))
        EnableEditing(true);
}

void TSoundListDialog::SelectItem(int item)
{
    SelectById(List.FindById(item));
    ShowSelectionIn(Lines);
}

void TSoundListDialog::RegisterWithFindTag()
{
    SetModelessFindListFactory<TSoundList>(
        TFindListKind::Sounds,
        [](owl::TWindow* parent, TSoundList& list) -> std::unique_ptr<TSoundListDialog> {
            if (CurrentProject == nullptr || !CurrentProject->ProjectFile)
                return nullptr;
            return std::make_unique<TSoundListDialog>(parent, &list,
                                                      CurrentProject->ProjectFile.get());
        });
}

void TSoundListDialog::LbnSelChange() { EnableEditing(true); }

// A full list refuses at the button: its balloon tells why nothing happens.
// A cancelled add gives its id back, so that ids stay dense.
void TSoundListDialog::Add()
{
    const int id = List.HasFreeSlot() ? List.AllocateId() : TSoundList::NotFound;
    if (id == TSoundList::NotFound) {
        ShowRefusal(IDB_SOUND_ADD, "Add Sound", "The Sound List is full - can't add another.");
        return;
    }
    auto item = std::make_unique<TSoundItem>();
    item->SetId(std::uint32_t(id));
    if (TSoundConfigDialog(this, &List, item.get(), TSoundConfigDialog::AddMode, &ProjectFile)
            .Execute()
        == IDOK) {
        const TSoundItem& added = *item;
        if (List.Add(item.get())) {
            item.release();
            Lines.SetSelIndex(AddLine(added));
            EnableEditing(true);
        }
    } else {
        List.ReleaseId(id);
    }
    FocusControl(IDOK);
}

void TSoundListDialog::Modify()
{
    const int line = Lines.GetSelIndex();
    if (line < 0) {
        ShowRefusal(IDB_SOUND_MODIFY, "Modify Entry", "You must select an entry to modify.");
        return;
    }
    const int id = Lines.IdOfLine(line);
    const TSoundItem* item = List.FindById(id);
    const std::unique_ptr<TSoundItem> clone(item != nullptr ? item->Clone() : nullptr);
    if (clone != nullptr
        && TSoundConfigDialog(this, &List, clone.get(), TSoundConfigDialog::ModifyMode,
                              &ProjectFile)
                .Execute()
            == IDOK) {
        List.ReplaceById(id, *clone);
        Lines.DeleteString(line);
        Lines.SetSelIndex(AddLine(*clone));
    }
    FocusControl(IDOK);
}

void TSoundListDialog::Delete()
{
    const int line = Lines.GetSelIndex();
    if (line < 0) {
        ShowRefusal(IDB_SOUND_DELETE, "Delete Sound", "A Sound to be deleted must be selected.");
        return;
    }
    const std::wstring text = L"Do you want to delete: " + Lines.LineText(line);
    if (ShowMessageBoxW(Handle, text.c_str(), L"Delete Sound", MB_YESNO | MB_ICONQUESTION)
        == IDYES) {
        List.DeleteById(Lines.IdOfLine(line));
        if (Lines.DeleteLineSelectingPrevious(line) < 0)
            EnableEditing(false);
    }
    FocusControl(IDOK);
}

// The closing buttons follow the bottom edge, the editing buttons the right
// edge, and the list takes up the rest.
void TSoundListDialog::EvSize(UINT, int width, int height)
{
    if (!SetUp)
        return;
    FollowListDialogResize(Handle, LaidOut, width, height, IDL_SOUNDS, SoundListRightButtons);
}

LRESULT TSoundListDialog::EvGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    LimitTrackSizeByOkButton(Handle, *reinterpret_cast<MINMAXINFO*>(lParam), 4, 8);
    return 0;
}

// The rectangle is known only while the window exists, so it is written as
// the window goes.
void TSoundListDialog::EvDestroy()
{
    WriteWindowRectById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_SOUND_POS, Handle);
}
