#pragma once
// TSuperTrendRemoteLoggingDialog: which runtime logs the project's
// SuperTrend data, the one on this computer or the one on a named other
// computer, which the network browser may pick. It edits the owner's copy
// of the project's choice, Browse included: the project changes only when
// the owner installs the copy after OK.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

class TSuperTrendLogging;

class TSuperTrendRemoteLoggingDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 17001;

    // The choice stays the caller's.
    TSuperTrendRemoteLoggingDialog(owl::TWindow* parent, TSuperTrendLogging& logging);

    int GetHelpContextId(int) const override { return HelpContext; }
    // This computer, or the name typed or browsed: not empty and not
    // "Local Computer".
    bool CanClose() override;
    const char* NameOf() const override { return "TSuperTrendRemoteLoggingDialog"; }

    // The name field and Browse follow the chosen button.
    virtual void UpdateControls();

  protected:
    void SetupWindow() override;

  private:
    void CmBrowse();
    void Refuse(const char* text);

    TSuperTrendLogging& Logging;
    owl::TRadioButton Local;
    owl::TRadioButton Remote;
    owl::TEdit Computer;

    DECLARE_RESPONSE_TABLE(TSuperTrendRemoteLoggingDialog);
};
