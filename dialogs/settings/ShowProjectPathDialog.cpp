#include "dialogs/settings/ShowProjectPathDialog.h"

#include "owl/WorkArea.h"
#include "project/FolderBrowser.h"
#include "resources/dialogs/settings/ShowProjectPathDialogIds.h"
#include "ui/DialogLayout.h"

#include <utility>

namespace {

// What the dialog's width grows by beyond the text's overhang.
constexpr int WidthAllowance = 36;

// The text's width in pixels, in the font the label draws with.
int TextWidth(HWND label, const std::string& text)
{
    const HDC dc = GetDC(label);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return extent.cx;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TShowProjectPathDialog, TMMIDialog)
    EV_COMMAND(IDB_OPEN_PROJECT_FOLDER, CmOpenFolder),
END_RESPONSE_TABLE;
// clang-format on

TShowProjectPathDialog::TShowProjectPathDialog(owl::TWindow* parent, std::string folder)
    : TMMIDialog(parent, IDD_SHOW_PROJECT_PATH), Folder(std::move(folder)),
      FolderLabel(this, IDT_PROJECT_FOLDER)
{}

void TShowProjectPathDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    FolderLabel.SetText(Folder.c_str());
    FitLabelToFolder();
}

// The dialog moves left by the whole growth and widens by as much, so that
// the label fits in it and its right edge stays where it was.
void TShowProjectPathDialog::FitLabelToFolder()
{
    const HWND label = FolderLabel.GetHandle();
    const int textWidth = TextWidth(label, Folder);
    const RECT labelRect = RectInParent(label);
    if (labelRect.right - labelRect.left >= textWidth)
        return;
    RECT dialog = {};
    GetWindowRect(Handle, &dialog);
    const int growth = textWidth - (dialog.right - dialog.left) + WidthAllowance;
    SetWindowPos(label, nullptr, 0, 0, textWidth, labelRect.bottom - labelRect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(Handle, nullptr, dialog.left - growth, dialog.top,
                 dialog.right - dialog.left + growth, dialog.bottom - dialog.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    owl::KeepInWorkArea(Handle);
}

void TShowProjectPathDialog::CmOpenFolder() { OpenFolderInExplorer((Folder + "\\").c_str()); }

int TShowProjectPathDialog::GetHelpContextId(int) const { return 0; }
