#pragma once
// The runtime setup sheet's "Control Engine" page: the colours graphics take
// while their engine is off line, the automatic synchronisation of the
// engines' clocks with this or another computer, the tooltips of
// engine-driven attributes and the read/write timeout. It shows the options
// copy when first displayed and writes the copy back when the sheet ends
// with OK; the colour buttons edit the copy's colours in place.

#include "dialogs/settings/SynchTimeFields.h"
#include "foundation/text/VantikString.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/PropertySheet.h"
#include "ui/ColorButton.h"

class TRunTimeSetup;

class TRuntimeSetupPage2 : public owl::TPropertyPage {
  public:
    TRuntimeSetupPage2(owl::TPropertySheet* sheet, TRunTimeSetup* copy);

    // Checks the synchronisation fields and the timeout; the first refusal
    // is shown at its field, which gets the focus, and keeps the sheet open.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    // The sheet's Help button.
    void Help() override;

  private:
    // The synchronisation fields are editable while auto synchronisation is
    // checked.
    void CmAutoSynch();
    // Picking "Remote Computer" browses the network for the computer.
    void CmRemoteComputer();
    void CmChooseColor(UINT buttonId);

    TRunTimeSetup& Copy;
    TColorButton LastKnownColor;
    TColorButton CommFailureColor;
    TColorButton DetachedColor;
    TColorButton NullPointerColor;
    owl::TCheckBox ColorChange;
    TSynchTimeFields SynchFields;
    owl::TCheckBox AutoSynch;
    owl::TCheckBox SynchAtStart;
    owl::TRadioButton LocalComputer;
    owl::TRadioButton RemoteComputer;
    owl::TEdit ComputerName;
    owl::TCheckBox Tooltips;
    owl::TCheckBox HintTextOnly;
    owl::TEdit Timeout;
    // The synchronisation computer as the page last took it.
    TVantikString Computer{16};

    DECLARE_RESPONSE_TABLE(TRuntimeSetupPage2);
};
