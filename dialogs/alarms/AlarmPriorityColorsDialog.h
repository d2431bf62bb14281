#pragma once
// TAlarmPriorityColorsDialog: the alarm colour and the warning colour of
// each of the nine priority levels of the alarming options, as colour
// buttons that edit the options in place: a colour accepted in the chooser
// is the options' at once, and neither OK nor Cancel adds anything, so an
// opener that wants Cancel to undo passes a copy.

#include "ui/ColorButton.h"
#include "ui/MMIDialog.h"

#include <array>
#include <memory>

class TAlarmingSetup;

class TAlarmPriorityColorsDialog : public TMMIDialog {
  public:
    // setup: not owned; its priority colours are edited in place.
    TAlarmPriorityColorsDialog(owl::TWindow* parent, TAlarmingSetup* setup);
    ~TAlarmPriorityColorsDialog() override;

    const char* NameOf() const override { return "TAlarmPriorityColorsDialog"; }

  protected:
    void SetupWindow() override;

  private:
    // The alarm colours' buttons, then the warning colours', each in
    // priority order, as their ids run.
    static constexpr int ButtonCount = 18;

    TMMIColor* ColorOf(int button) const;
    // A click on a colour button opens its chooser.
    void CmChooseColor(UINT buttonId);

    TAlarmingSetup* Setup;
    std::array<std::unique_ptr<TColorButton>, ButtonCount> Buttons;

    DECLARE_RESPONSE_TABLE(TAlarmPriorityColorsDialog);
};
