/*
 * Runs a topmost box with one status line that callers rewrite. Set-up finds the line's control
 * and raises the box, reading a flag that decides whether it is also shown.
 */
#include "ui/StatusBoxDialog.h"

#include "foundation/text/VantikString.h"
#include "ui/StatusLine.h"

TStatusBoxDialog::TStatusBoxDialog(owl::TWindow* parent, const char* templateName, int statusLineId,
                                   owl::TModule* module)
    : TMMIDialog(parent, templateName, module), StatusLineId(statusLineId)
{}

// The box stays above every window while the work it reports keeps the
// program busy.
void TStatusBoxDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    StatusLine = GetDlgItem(StatusLineId);
    SetWindowPos(GetHandle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | (ShownAtSetup ? SWP_SHOWWINDOW : SWP_NOACTIVATE));
}

bool TStatusBoxDialog::CreateHidden()
{
    // Set-up reads the flag while Create runs; it is restored even when creation fails, so a later
    // plain Create shows the box.
    ShownAtSetup = false;
    const bool created = Create();
    ShownAtSetup = true;
    return created;
}

void TStatusBoxDialog::SetStatusText(const char* text) { ShowStatusLine(Line(), text); }

void TStatusBoxDialog::SetStatusText(const TVantikString& text) { SetStatusText(text.GetText()); }
