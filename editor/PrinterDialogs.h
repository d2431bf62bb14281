#pragma once
// The printer's own dialogs: the box shown while a document prints, and a
// printer choice.

#include "owl/Dialog.h"

class TGPrinter;

// "Printing in Progress" with Cancel, modeless over the windows the
// printer's run holds. Cancel stops the printer's job and gives the windows
// back their input at once; the document ends at its next page.
class TAbortDlg : public owl::TDialog {
  public:
    TAbortDlg(owl::TWindow* parent, TGPrinter* printer);

    void CmCancel();

  protected:
    void SetupWindow() override;

  private:
    TGPrinter* Printer;

    DECLARE_RESPONSE_TABLE(TAbortDlg);
};

// The installed printers in a list, over the caller's transfer buffer. Of
// its controls (a label, the list, OK and Cancel) the kit transfers none, so
// the buffer is declared empty: the dialog reads and writes none of it.
class TChooseDlg : public owl::TDialog {
  public:
    TChooseDlg(owl::TWindow* parent, void* transferBuffer);
};
