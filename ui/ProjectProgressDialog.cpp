#include "ui/ProjectProgressDialog.h"

#include "resources/foundation/DialogIds.h"
#include "ui/StatusLine.h"

TRTProjectProgressDialog::TRTProjectProgressDialog(owl::TWindow* parent, owl::TModule* module)
    : TMMIDialog(parent, IDD_PROJECT_PROGRESS, module)
{}

HWND TRTProjectProgressDialog::StatusLine() const
{
    return GetHandle() != nullptr ? ::GetDlgItem(GetHandle(), IDT_PROJECT_PROGRESS_STATUS)
                                  : nullptr;
}

void TRTProjectProgressDialog::SetStatusText(const char* text)
{
    ShowStatusLine(StatusLine(), text);
}

void TRTProjectProgressDialog::SetStatusTextW(const wchar_t* text)
{
    ShowStatusLineW(StatusLine(), text);
}
