#pragma once
// The "Windows/Dialogs" page of the runtime setup sheet: where the runtime
// centres its dialogs (over its main window, over all monitors, or on one
// monitor) and whether its windows show scroll bars.
//
// A monitor the options name that this computer does not have (the project
// was set up on another one) is shown as "Center of Runtime Window", but
// kept as it is unless the user picks an entry: editing elsewhere does not
// lose the runtime's choice.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/PropertySheet.h"

class TRunTimeSetup;

class TRuntimeSetupPage5 : public owl::TPropertyPage {
  public:
    // The copy stays the sheet's caller's.
    TRuntimeSetupPage5(owl::TPropertySheet* sheet, TRunTimeSetup* copy);

    // Stores the chosen centring and the scroll-bar option; always accepts.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The entry chosen into the options: its monitor's rectangle as the
    // system reports it now, or the choice's code in top and bottom.
    void StoreChosenCentring();
    void CbnCentringPicked() { Picked = true; }

    TRunTimeSetup& Copy;
    owl::TComboBox Centring;
    owl::TCheckBox ScrollBars;
    // The options name a monitor that no entry shows.
    bool Unmatched = false;
    // The user chose an entry of the list.
    bool Picked = false;

    DECLARE_RESPONSE_TABLE(TRuntimeSetupPage5);
};
