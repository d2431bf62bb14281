#pragma once
// TDlgStrategyNotFoundError: the notice that a control engine's strategy
// file cannot be found. It shows the text as its caption and the file's path
// as its message; OK is its normal end, and "Ignore All Missing Strategy
// Files" ends it as Cancel, which the project takes as the wish to hear of no
// further missing files.

#include "ui/MMIDialog.h"

#include <string>

class TDlgStrategyNotFoundError : public TMMIDialog {
  public:
    TDlgStrategyNotFoundError(owl::TWindow* parent, const char* caption, const char* message);

    const char* NameOf() const override { return "TDlgStrategyNotFoundError"; }

  protected:
    // The base's set-up, then the caption and the message.
    void SetupWindow() override;

  private:
    std::string Caption;
    std::string Message;
};

// Runs the notice modally over the owner; true when it ended with OK. The
// program's shell installs it as the project's missing-strategy notice.
bool ShowStrategyNotFoundError(owl::TWindow* owner, const char* text, const char* path);
