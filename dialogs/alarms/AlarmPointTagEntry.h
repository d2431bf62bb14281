#pragma once
// TAPTagEdit: the tag line of the alarm point's Setup page. It shows the
// tag's text and is never typed into: a left click switches the page
// between the line (text mode) and the quick entry through the engine,
// item and field combos that lie over the name and tag lines.

#include "owl/Edit.h"

class TAlarmPointSetupPage;

class TAPTagEdit : public owl::TEdit {
  public:
    TAPTagEdit(TAlarmPointSetupPage* page, int resourceId);

    // 1 while the line shows (and is read-only), 0 while the quick entry
    // shows in its place.
    bool IsTextMode() const { return textMode != 0; }
    // Flips the mode and makes the line read-only in text mode; the page
    // shows and hides the controls.
    void ToggleTextMode();

  protected:
    void SetupWindow() override;

  private:
    // The click is not passed on: it hides the line, which must not take
    // the focus from the quick entry.
    void EvLButtonDown(UINT modKeys, POINT point);

    unsigned char textMode = 1;
    TAlarmPointSetupPage& page;

    DECLARE_RESPONSE_TABLE(TAPTagEdit);
};
