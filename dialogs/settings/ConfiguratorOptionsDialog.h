#pragma once
// TConfiguratorOptionsDialog: "Configurator Options", the frame's start-up
// option, the project's editor options and where dialogs and message boxes
// are centred, edited in a TConfiguratorOptions record the caller fills and
// stores. The list of places is live only when the computer has more than
// one monitor; with one it is greyed but still shows the stored choice.
//
// A stored monitor that this computer does not have (the project was set up
// on another one) selects no entry; OK then keeps the stored placement
// unless the user picks an entry.
//
// Control 107 (no control of the template carries it) asks the parent frame
// to reset the list dialogs' saved positions, as the View menu does.

#include "graphics/model/MathRect.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "ui/MMIDialog.h"

// The options the dialog edits, in the order of its boxes. The placement:
// a monitor's rectangle, top and bottom -1 over the configurator's window,
// -2 over all monitors, all 0 while unset.
struct TConfiguratorOptions {
    int ReloadPrevious = 0;
    int AutoIncrementVersion = 0;
    int SearchGroupedObjects = 0;
    int WindowScrollBars = 0;
    int OlderDynamicAttributeDialogs = 0;
    TMathRect DialogPlacement{0, 0, 0, 0};

    bool operator==(const TConfiguratorOptions& other) const;
    bool operator!=(const TConfiguratorOptions& other) const { return !(*this == other); }
};

class TConfiguratorOptionsDialog : public TMMIDialog {
  public:
    // options stays the caller's; OK writes into it.
    TConfiguratorOptionsDialog(owl::TWindow* parent, TConfiguratorOptions* options);

    // The boxes and the chosen place into the record; always accepts.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TConfiguratorOptionsDialog"; }

  protected:
    // The boxes from the record, the list filled and its entry selected: the
    // stored monitor's, else the configurator window's for -1, else the
    // overall centre.
    void SetupWindow() override;

  private:
    // Passes the reset of the list dialogs' positions on to the frame.
    void CmResetDialogPositions();
    void FillMonitorList();
    // The index of the first monitor entry whose monitor has the rectangle;
    // -1 when none has.
    int FindMonitorIndex(const TMathRect& rect) const;

    TConfiguratorOptions& Options;
    owl::TCheckBox LoadPrevious;
    owl::TCheckBox AutoIncrementVersion;
    owl::TCheckBox SearchGrouped;
    owl::TCheckBox WindowScrollBars;
    owl::TCheckBox OlderDialogs;
    owl::TComboBox CentreOn;

    DECLARE_RESPONSE_TABLE(TConfiguratorOptionsDialog);
};
