#pragma once
// TSuperTrendPage: what the pages of the SuperTrend sheet share. Each page
// edits the sheet's working copy of the SuperTrend: it fills its controls in
// SetupWindow and stores them in CanClose, which the sheet's OK runs on
// every page that has been shown. A page that checks on leaving keeps the
// user on it while CanClose refuses. The sheet's Help button opens the
// page's own topic.

#include "owl/PropertySheet.h"

#include <string>

namespace owl {
class TEdit;
}
class TSuperTrend;

class TSuperTrendPage : public owl::TPropertyPage {
  public:
    // The sheet and the SuperTrend stay the caller's.
    TSuperTrendPage(owl::TPropertySheet* sheet, TSuperTrend* trend, int templateId,
                    const char* title, int helpContext, bool checksOnLeaving);

    int GetHelpContext() const { return HelpContext; }

  protected:
    bool KillActive() override;
    void Help() override;
    // The error balloon at the edit under the title; the edit gets the focus
    // when asked. Answers false, the refusal of CanClose.
    bool Refuse(owl::TEdit& edit, const char* title, const char* text, bool focus = true) const;

    TSuperTrend* Trend;

  private:
    int HelpContext;
    bool ChecksOnLeaving;
};

// The characters a reader needs to take an edit's whole text, at least the
// given count: numbers the dialogs wrote must read back unchanged.
int WholeTextChars(const owl::TEdit& edit, int atLeast);
