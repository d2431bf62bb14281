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

// A required float (whole float range) read from the edit's whole text, and
// at least atLeast characters of it, so that a number the dialog wrote
// reads back unchanged however many digits it has; the text read goes into
// text when given. False after the reader's balloon.
bool ReadWholeFloat(HWND owner, owl::TEdit& edit, float& value, int atLeast, const char* title,
                    std::string* text = nullptr);
// A required unsigned count of at most 19 digits, refused under "Value";
// stored as it is read. False after the reader's balloon.
bool ReadCount(HWND owner, owl::TEdit& edit, int& count);
