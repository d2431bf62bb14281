#pragma once
// TSuperTrendYAxisFormatDialog: how a SuperTrend's Y-axis labels print
// numbers: in decimal form, exponential above and below optional
// thresholds, or exponential only, with 0 to 6 decimal places. It writes
// into the SuperTrend only on OK.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <string>

class TSuperTrend;

class TSuperTrendYAxisFormatDialog : public TMMIDialog {
  public:
    // The largest number of decimal places offered.
    static constexpr int MostDecimals = 6;

    // The SuperTrend stays the caller's.
    TSuperTrendYAxisFormatDialog(owl::TWindow* parent, TSuperTrend* trend);

    // The decimals (the stored count while none is selected), the format,
    // and outside "Exponential Only" the two switches and both thresholds.
    bool CanClose() override;
    const char* NameOf() const override { return "TSuperTrendYAxisFormatDialog"; }

    // A threshold's text with the decimals: fixed form with 0 to 6
    // decimals; any other count writes the value exactly in the shortest
    // form that reads back.
    static std::string ThresholdText(float value, int decimals);

  protected:
    void SetupWindow() override;

  private:
    void CmDecimal();
    void CmExponentialOnly();
    void CmAboveBox();
    void CmBelowBox();
    void CbnDecimalsChange();
    // Both thresholds read, each from its whole text; false after a
    // balloon.
    bool ReadThresholds(float& above, float& below);

    TSuperTrend* Trend;
    owl::TRadioButton Decimal;
    owl::TRadioButton ExponentialOnly;
    owl::TCheckBox AboveBox;
    owl::TCheckBox BelowBox;
    owl::TEdit Above;
    owl::TEdit Below;
    owl::TComboBox Decimals;

    DECLARE_RESPONSE_TABLE(TSuperTrendYAxisFormatDialog);
};
