#include "ui/MMIDialog.h"

#include "foundation/system/Help.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/ui/MessageBox.h"
#include "ui/HtmlHelp.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TMMIDialog, owl::TDialog)
    EV_WM_ENTERIDLE,
    EV_COMMAND(IDHELP, CmHelp),
    EV_WM_KEYDOWN,
END_RESPONSE_TABLE;
// clang-format on

TMMIDialog::TMMIDialog(owl::TWindow* parent, const char* templateName, owl::TModule* module)
    : TDialog(parent, templateName, module)
{}

TMMIDialog::TMMIDialog(owl::TWindow* parent, int templateId, owl::TModule* module)
    : TDialog(parent, templateId, module)
{}

int TMMIDialog::GetHelpContextId(int) const { return 0; }

// WM_NEXTDLGCTL, rather than SetFocus, also makes a push button the default
// one.
int TMMIDialog::FocusControl(int controlId)
{
    const HWND control = GetDlgItem(controlId);
    if (control == nullptr)
        return 0;
    return PostMessageA(Handle, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void TMMIDialog::SetupWindow()
{
    TDialog::SetupWindow();
    if (!GetTitle().empty())
        SetWindowTextA(Handle, GetTitle().c_str());
    // A set-up run again on the open window leaves it where it stands.
    if (PlacedWindow != Handle) {
        PlacedWindow = Handle;
        Place();
    }
}

void TMMIDialog::Place()
{
    const TProjectContext* project = OpenProject();
    if (project == nullptr || GetParentO() == nullptr)
        return;
    const RECT option = project->DialogCentringRect();
    if (option.top == -1 && option.bottom == -1) {
        if (HWND frame = MainFrameHandle(); frame != nullptr)
            CentreOverWindow(Handle, frame);
        return;
    }
    CentreWindowByOption(Handle, GetParentH());
}

void TMMIDialog::ShowHelp(int context, UINT fallbackCommand)
{
    if (context != 0)
        HtmlHelp(GetDesktopWindow(), HelpFilePath.c_str(), HH_HELP_CONTEXT, DWORD_PTR(context));
    else
        HtmlHelp(GetDesktopWindow(), HelpFilePath.c_str(), fallbackCommand, 0);
}

// The modal loop of a dialog owned by this one is idle: F1 held down is
// handed to that dialog as a key press, which a dialog of this kind answers
// with help.
void TMMIDialog::EvEnterIdle(UINT source, HWND window)
{
    if (source == MSGF_DIALOGBOX && GetKeyState(VK_F1) < 0)
        PostMessageA(window, WM_KEYDOWN, VK_F1, 0);
}

void TMMIDialog::EvKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_F1)
        ShowHelp(GetHelpContextId(GetDlgCtrlID(GetFocus())), HH_DISPLAY_INDEX);
}

void TMMIDialog::CmHelp()
{
    ShowHelp(GetHelpContextId(-1), HH_DISPLAY_TOPIC);
    FocusControl(IDOK);
}
