#include "ui/ProjectProgressDialog.h"

#include "resources/foundation/DialogIds.h"

TRTProjectProgressDialog::TRTProjectProgressDialog(owl::TWindow* parent, owl::TModule* module)
    : TMMIDialog(parent, IDD_PROJECT_PROGRESS, module)
{}

HWND TRTProjectProgressDialog::StatusLine() const
{
    return GetHandle() != nullptr ? ::GetDlgItem(GetHandle(), IDT_PROJECT_PROGRESS_STATUS) : nullptr;
}

void TRTProjectProgressDialog::SetStatusText(const char* text)
{
    if (const HWND line = StatusLine()) {
        SetWindowTextA(line, "");
        SetWindowTextA(line, text != nullptr ? text : "");
        UpdateWindow(line);
    }
}

void TRTProjectProgressDialog::SetStatusTextW(const wchar_t* text)
{
    if (const HWND line = StatusLine()) {
        SetWindowTextW(line, L"");
        SetWindowTextW(line, text != nullptr ? text : L"");
        UpdateWindow(line);
    }
}
