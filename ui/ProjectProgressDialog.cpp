/*
 * Binds the status box to the project progress template and its line, and adds wide text for that
 * line.
 */
#include "ui/ProjectProgressDialog.h"

#include "resources/ui/ProjectProgressIds.h"
#include "ui/StatusLine.h"

TRTProjectProgressDialog::TRTProjectProgressDialog(owl::TWindow* parent, owl::TModule* module)
    : TStatusBoxDialog(parent, IDD_PROJECT_PROGRESS, IDT_PROJECT_PROGRESS_STATUS, module)
{}

void TRTProjectProgressDialog::SetStatusTextW(const wchar_t* text)
{
    ShowStatusLineW(Line(), text);
}
