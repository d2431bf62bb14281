/*
 * A modal dialog edits the label format of a SuperTrend's Y axis: two radio buttons, two optional
 * thresholds and a list of decimal places. SetupWindow calls the radio buttons' own click handlers
 * to bring the controls into their first state, so opening the dialog and clicking share one set
 * of rules. A new choice of decimals only rewrites the two threshold texts. The SuperTrend is
 * changed in CanClose alone, by a single SetLabelFormat call on either of its two paths.
 */
#include "dialogs/trends/SuperTrendYAxisFormatDialog.h"

#include "dialogs/trends/SuperTrendPage.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "trends/SuperTrend.h"

#include <cstdio>

namespace {

constexpr int ThresholdChars = 63;
constexpr const char* AboveTitle = "Value is Over..";
constexpr const char* BelowTitle = "Value is Under..";

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendYAxisFormatDialog, TMMIDialog)
    EV_BN_CLICKED(IDR_STF_DECIMAL, CmDecimal),
    EV_BN_CLICKED(IDR_STF_EXPONENTIAL, CmExponentialOnly),
    EV_BN_CLICKED(IDX_STF_ABOVE, CmAboveBox),
    EV_BN_CLICKED(IDX_STF_BELOW, CmBelowBox),
    EV_CBN_SELCHANGE(IDC_STF_DECIMALS, CbnDecimalsChange),
END_RESPONSE_TABLE;
// clang-format on

TSuperTrendYAxisFormatDialog::TSuperTrendYAxisFormatDialog(owl::TWindow* parent, TSuperTrend* trend)
    : TMMIDialog(parent, IDD_ST_YAXIS_FORMAT), Trend(trend), Decimal(this, IDR_STF_DECIMAL),
      ExponentialOnly(this, IDR_STF_EXPONENTIAL), AboveBox(this, IDX_STF_ABOVE),
      BelowBox(this, IDX_STF_BELOW), Above(this, IDE_STF_ABOVE), Below(this, IDE_STF_BELOW),
      Decimals(this, IDC_STF_DECIMALS)
{}

// Builds the printf format first and then prints with it: 2 decimals give "%.2f", and 12.5 becomes
// "12.50". Nine significant digits, used for a count out of range, are enough to bring a float
// back unchanged.
std::string TSuperTrendYAxisFormatDialog::ThresholdText(float value, int decimals)
{
    char format[12];
    if (decimals >= 0 && decimals <= MostDecimals)
        std::snprintf(format, sizeof format, "%%.%df", decimals);
    else
        std::snprintf(format, sizeof format, "%%.9g");
    // The first call only measures, because fixed form can be long: the largest float has 39
    // digits before the point. The second call gets one more than the text's size to cover the
    // terminating null.
    const int length = std::snprintf(nullptr, 0, format, double(value));
    std::string text(std::size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, double(value));
    return text;
}

void TSuperTrendYAxisFormatDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    const int decimals = Trend->GetDecimalPlaces();
    Above.SetText(ThresholdText(Trend->GetUpperThreshold(), decimals).c_str());
    Below.SetText(ThresholdText(Trend->GetLowerThreshold(), decimals).c_str());
    // A stored format other than 0 or 1 runs neither handler and leaves the radio buttons as they
    // were.
    if (Trend->GetLabelFormat() == 0)
        CmDecimal();
    else if (Trend->GetLabelFormat() == 1)
        CmExponentialOnly();
    for (int count = 0; count <= MostDecimals; ++count)
        Decimals.AddString(std::to_string(count).c_str());
    // The index in the list equals the number of decimals, which the other methods rely on. For a
    // stored count outside 0 to 6 nothing is selected, and CanClose then keeps that count.
    Decimals.SetSelIndex(decimals >= 0 && decimals <= MostDecimals ? decimals : -1);
}

void TSuperTrendYAxisFormatDialog::CmDecimal()
{
    Decimal.Check();
    ExponentialOnly.Uncheck();
    // Both edits start disabled and are opened again below only where the SuperTrend's stored
    // switch is on.
    owl::EnableControl(Above, false);
    owl::EnableControl(Below, false);
    owl::EnableControl(AboveBox, true);
    owl::EnableControl(BelowBox, true);
    if (Trend->GetExponentialAbove() != 0) {
        AboveBox.Check();
        owl::EnableControl(Above, true);
    }
    if (Trend->GetExponentialBelow() != 0) {
        BelowBox.Check();
        owl::EnableControl(Below, true);
    }
}

void TSuperTrendYAxisFormatDialog::CmExponentialOnly()
{
    Decimal.Uncheck();
    ExponentialOnly.Check();
    // The casts give the list one element type, since check boxes and edits have different pointer
    // types.
    for (owl::TWindow* control :
         {static_cast<owl::TWindow*>(&AboveBox), static_cast<owl::TWindow*>(&BelowBox),
          static_cast<owl::TWindow*>(&Above), static_cast<owl::TWindow*>(&Below)})
        owl::EnableControl(*control, false);
}

void TSuperTrendYAxisFormatDialog::CmAboveBox() { owl::EnableControl(Above, AboveBox.IsChecked()); }
void TSuperTrendYAxisFormatDialog::CmBelowBox() { owl::EnableControl(Below, BelowBox.IsChecked()); }

bool TSuperTrendYAxisFormatDialog::ReadThresholds(float& above, float& below)
{
    // The lower threshold is read only after the upper one passed, so a wrong upper text gives one
    // balloon, not two.
    return ReadWholeFloat(Handle, Above, above, ThresholdChars, AboveTitle)
        && ReadWholeFloat(Handle, Below, below, ThresholdChars, BelowTitle);
}

void TSuperTrendYAxisFormatDialog::CbnDecimalsChange()
{
    float above = 0;
    float below = 0;
    const int decimals = Decimals.GetSelIndex();
    // Both numbers must be readable before either text is replaced, otherwise the edits would show
    // different numbers of decimals.
    if (decimals < 0 || !ReadThresholds(above, below))
        return;
    // The rounded text becomes the value that OK reads: 1.236 shown with 2 decimals turns into
    // 1.24, and going back to 3 decimals gives 1.240.
    Above.SetText(ThresholdText(above, decimals).c_str());
    Below.SetText(ThresholdText(below, decimals).c_str());
}

bool TSuperTrendYAxisFormatDialog::CanClose()
{
    const int selected = Decimals.GetSelIndex();
    const int decimals = selected >= 0 ? selected : Trend->GetDecimalPlaces();
    const int format = ExponentialOnly.IsChecked() ? 1 : 0;
    float above = Trend->GetUpperThreshold();
    float below = Trend->GetLowerThreshold();
    if (format == 1) {
        // The edits are disabled in this format, so their texts are not read and cannot hold up
        // OK; the stored switches and thresholds are handed back unchanged.
        Trend->SetLabelFormat(format, Trend->GetExponentialAbove(), Trend->GetExponentialBelow(),
                              above, below, decimals);
        return true;
    }
    const int aboveOn = AboveBox.IsChecked() ? 1 : 0;
    const int belowOn = BelowBox.IsChecked() ? 1 : 0;
    // Both thresholds are read whatever the two boxes say, and nothing is stored until both have
    // passed.
    if (!ReadThresholds(above, below))
        return false;
    Trend->SetLabelFormat(format, aboveOn, belowOn, above, below, decimals);
    return true;
}
