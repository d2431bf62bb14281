/*
 * Two OWL dialogs for printing: one whose Cancel ends the print run, and one that sets up a
 * printer choice.
 */
#include "editor/PrinterDialogs.h"

#include "editor/GPrinter.h"
#include "resources/editor/PrintingIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TAbortDlg, owl::TDialog)
    EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;
// clang-format on

TAbortDlg::TAbortDlg(owl::TWindow* parent, TGPrinter* printer)
    : TDialog(parent, IDD_PRINT_ABORT), Printer(printer)
{}

void TAbortDlg::SetupWindow()
{
    TDialog::SetupWindow();
    SetFocus(Handle);
}

void TAbortDlg::CmCancel()
{
    Printer->Abort();
    // Cleared before the run is ended and the window closed, so that nothing reached from those
    // calls finds this dialog through the global.
    gAbortDialog = nullptr;
    Printer->EndPrintRun();
    CloseWindow(IDCANCEL);
}

TChooseDlg::TChooseDlg(owl::TWindow* parent, void* transferBuffer)
    : TDialog(parent, IDD_CHOOSE_PRINTER)
{
    SetTransferBuffer(transferBuffer, 0);
}
