#pragma once
// TOPCServerDialog: on which computer the primary scanner runs ("This
// Computer" or a remote one chosen from the network), how often its
// heartbeat is checked, and whether it reports items still awaiting their
// connection. It edits the project's runtime options, and stores into them
// only when every field passed its check on OK.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <string>

class TRunTimeSetup;

class TOPCServerDialog : public TMMIDialog {
  public:
    TOPCServerDialog(owl::TWindow* parent, TRunTimeSetup& options);

    // Refuses the location "No computer selected" and a heartbeat outside
    // 1 to 3600 seconds; else stores the location, the heartbeat and the
    // awaiting-connection flag.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TOPCServerDialog"; }

  protected:
    // The base's set-up, then the options: a location of none or "This
    // Computer" checks "This Computer".
    void SetupWindow() override;
    // With "This Computer" checked the location edit says so.
    virtual void OnThisComputer();

  private:
    // Picks a remote computer in the network browser; until one is picked
    // the location edit shows "No computer selected".
    void OnRemoteLocation();

    TRunTimeSetup& Options;
    std::string Location;
    owl::TEdit LocationEdit;
    owl::TRadioButton ThisComputer;
    owl::TEdit Heartbeat;
    owl::TCheckBox AwaitingConnection;

    DECLARE_RESPONSE_TABLE(TOPCServerDialog);
};
