#pragma once
// TMessageLogDialog: "Event Log Configuration". It edits the event-log
// settings it is given, the caller's copy, as the user acts: "Enabled" says
// whether the event-log file is written, "File Setup..." edits that file's
// settings. The database record button and its box stay hidden.

#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "ui/MMIDialog.h"

class TEventMessageLog;

class TMessageLogDialog : public TMMIDialog {
  public:
    TMessageLogDialog(owl::TWindow* parent, TEventMessageLog* eventLog);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TMessageLogDialog"; }

  protected:
    void SetupWindow() override;

  private:
    // The log file's settings in their dialog, on a clone that OK copies
    // back, so Cancel leaves them as they were.
    void OnFileSetup();
    // The box's state is the log file's enabled flag at once.
    void OnEnabled();

    TEventMessageLog& EventLog;
    owl::TButton FileSetup;
    owl::TCheckBox Enabled;
    owl::TButton DatabaseRecord;
    owl::TCheckBox DatabaseEnabled;

    DECLARE_RESPONSE_TABLE(TMessageLogDialog);
};
