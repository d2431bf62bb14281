#pragma once
// TPrintDialog: the common print dialog, or with PD_PRINTSETUP the print
// set-up dialog.

#include "owl/CommonDialog.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

namespace owl {

// The print dialog's data between runs: the chosen printer (DEVNAMES) and
// its settings (DEVMODE), both movable global memory that the record owns.
class TPrintData {
  public:
    TPrintData() = default;
    ~TPrintData();
    TPrintData(const TPrintData&) = delete;
    TPrintData& operator=(const TPrintData&) = delete;

    // Preselects a printer by its driver, device and output port names.
    void SetDevNames(const char* driver, const char* device, const char* output);
    // The names of the chosen printer; empty without one.
    std::string GetDriverName() const;
    std::string GetDeviceName() const;
    std::string GetOutputName() const;

    // PD_ flags as PrintDlg takes them.
    DWORD Flags = 0;
    // The extended error of a failed run (CommDlgExtendedError); 0 after OK
    // or a plain cancel.
    DWORD Error = 0;
    // The printer's device context after OK with PD_RETURNDC; the caller
    // deletes it.
    HDC DC = nullptr;
    HGLOBAL DevMode = nullptr;
    HGLOBAL DevNames = nullptr;

  private:
    // The name at one of the DEVNAMES offsets.
    std::string DevNamesText(WORD DEVNAMES::*offset) const;
};

class TPrintDialog : public TCommonDialog<TPrintData> {
  public:
    TPrintDialog(TWindow* parent, TData& data) : TCommonDialog(parent, data) {}

  protected:
    int Show(HWND owner) override;
};

} // namespace owl
