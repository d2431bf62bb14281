#include "ui/PrintDialogs.h"

#include "owl/PrintDialog.h"
#include "ui/CommonDialogErrors.h"

namespace {

// Runs the kit's print dialog for the owner's window object; a failure is
// reported under the dialog's name.
bool RunPrintDialog(HWND owner, owl::TPrintData& data, const char* name)
{
    if (owl::TPrintDialog(owl::TWindow::GetWindowPtr(owner), data).Execute() == IDOK)
        return true;
    ReportCommonDialogFailure(owner, name, data.Error);
    return false;
}

} // namespace

HDC ShowPrintDialog(HWND owner)
{
    owl::TPrintData data;
    data.Flags = PD_RETURNDC;
    return RunPrintDialog(owner, data, "Print dialog") ? data.DC : nullptr;
}

void ShowPrintSetupDialog(HWND owner)
{
    owl::TPrintData data;
    data.Flags = PD_PRINTSETUP;
    RunPrintDialog(owner, data, "Print Setup dialog");
}
