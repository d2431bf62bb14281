/*
 * Two dialogs choose windows from a set and hand the choice back through a result set. The shared
 * base fills the list by visibility and serves the selection buttons; each derived class gives its
 * template and the visibility it wants. The choice is copied to the result in CanClose, as its
 * last step, so a refused OK adds nothing. The close dialog also preselects the active window and
 * insists on a selection.
 */
#include "dialogs/settings/WindowOpenCloseDialogs.h"

#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "project/Drawings.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"

namespace {

constexpr int OpenWindowsHelp = 86019;
constexpr int CloseWindowsHelp = 88067;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TWindowShowPickDialog, TMMIDialog)
    EV_COMMAND(IDB_WINDOW_SELECT_ALL, CmSelectAll),
    EV_COMMAND(IDB_WINDOW_DESELECT_ALL, CmDeselectAll),
    EV_COMMAND(IDB_WINDOW_INVERSE, CmInverse),
END_RESPONSE_TABLE;
// clang-format on

TWindowShowPickDialog::TWindowShowPickDialog(owl::TWindow* parent, const char* templateName,
                                             bool listVisible, const TDrawings* windows,
                                             TSubDrawings* result)
    : TMMIDialog(parent, templateName), ListVisible(listVisible), Windows(windows), Result(result)
{}

// A window is open while it is shown, and closed while it is hidden or not
// made.
void TWindowShowPickDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List.Attach(GetDlgItem(IDL_WINDOW_PICK));
    if (Windows != nullptr)
        List.Fill(*Windows, [this](const TMMIDrawWindow& window) {
            // For the open dialog ListVisible is false, so a hidden window gives true != false and
            // is listed. For the close dialog it is true, so a shown window gives false != true
            // and is listed.
            return window.IsHidden() != ListVisible;
        });
}

void TWindowShowPickDialog::AppendChosen() const
{
    // Without a set or a result the choice is dropped and the dialog can still close. Windows are
    // added to what the result already holds.
    if (Windows != nullptr && Result != nullptr)
        List.AppendChosen(*Windows, *Result);
}

void TWindowShowPickDialog::CmSelectAll() { List.SelectAll(true); }

void TWindowShowPickDialog::CmDeselectAll() { List.SelectAll(false); }

void TWindowShowPickDialog::CmInverse() { List.Inverse(); }

TWindowOpenDialog::TWindowOpenDialog(owl::TWindow* parent, const TDrawings* windows,
                                     TSubDrawings* result)
    : TWindowShowPickDialog(parent, IDD_WINDOW_OPEN, false, windows, result)
{}

int TWindowOpenDialog::GetHelpContextId(int) const { return OpenWindowsHelp; }

bool TWindowOpenDialog::CanClose()
{
    AppendChosen();
    return true;
}

TWindowCloseDialog::TWindowCloseDialog(owl::TWindow* parent, const TDrawings* windows,
                                       TSubDrawings* result)
    : TWindowShowPickDialog(parent, IDD_WINDOW_CLOSE, true, windows, result)
{}

int TWindowCloseDialog::GetHelpContextId(int) const { return CloseWindowsHelp; }

// The line is found by the list's exact search, which does not mind letter
// case; an active window that is not listed selects nothing.
void TWindowCloseDialog::SetupWindow()
{
    // The base fills the list first; the search below would find nothing in an empty one.
    TWindowShowPickDialog::SetupWindow();
    const TEditorFrame* frame = EditorFrame();
    const TConDrawWindow* active = frame != nullptr ? frame->GetActiveDrawWindow() : nullptr;
    if (active == nullptr || active->GetCaptionW() == nullptr)
        return;
    // The start index -1 searches the whole list from the top. Where several lines share the
    // caption, the first one is selected, whichever window it stands for.
    const LRESULT line = SendMessageW(List.GetHandle(), LB_FINDSTRINGEXACT, WPARAM(-1),
                                      reinterpret_cast<LPARAM>(active->GetCaptionW()));
    if (line != LB_ERR)
        List.SetSel(int(line), true);
}

bool TWindowCloseDialog::CanClose()
{
    // Tested before AppendChosen, so the result stays as it was while the dialog remains open.
    if (List.GetSelCount() == 0) {
        CXBalloonMsg::Show("Close Window", "No window(s) selected!", List.GetHandle(), Handle,
                           owl::TModule::Program(), TTI_ERROR);
        return false;
    }
    AppendChosen();
    return true;
}
