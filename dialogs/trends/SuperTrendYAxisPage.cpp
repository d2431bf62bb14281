/*
 * A property page sets up the Y axis of a SuperTrend: its divisions, its scaling and whether grid
 * lines and labels take the pen's colour. The scaling choice governs the rest, for the pen colour
 * buttons can be used only with pen scaling and the default range is read only with default
 * scaling. The click handlers first set the radio buttons and then call UpdateSwatches, which
 * derives the state of the colour buttons from them. CanClose reads the edits from the top down
 * and returns at the first one refused.
 */
#include "dialogs/trends/SuperTrendYAxisPage.h"

#include "dialogs/trends/SuperTrendYAxisFormatDialog.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TrendNumber.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "trends/SuperTrend.h"

namespace {

constexpr const char* YAxisTitle = "Y-Axis Setup Page";
constexpr const char* LimitTitle = "? Value";
constexpr int LimitChars = 30;
constexpr int RangeControls[] = {IDE_STY_MIN, IDE_STY_MAX, IDT_STY_MIN, IDT_STY_MAX};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendYAxisPage, TSuperTrendPage)
    EV_BN_CLICKED(IDR_STY_DEFAULT_SCALING, CmDefaultScaling),
    EV_BN_CLICKED(IDR_STY_PEN_SCALING, CmPenScaling),
    EV_BN_CLICKED(IDR_STY_MAJOR_PEN, UpdateMajorSwatch),
    EV_BN_CLICKED(IDR_STY_MINOR_PEN, UpdateMinorSwatch),
    EV_BN_CLICKED(IDR_STY_LABEL_PEN, UpdateLabelSwatch),
    EV_BN_CLICKED(IDX_STY_LOGARITHMIC, CmLogarithmic),
    EV_BN_CLICKED(IDB_STY_MAJOR_COLOR, CmMajorColor),
    EV_BN_CLICKED(IDB_STY_MINOR_COLOR, CmMinorColor),
    EV_BN_CLICKED(IDB_STY_LABEL_COLOR, CmLabelColor),
    EV_BN_CLICKED(IDB_STY_FORMAT, CmLabelFormat),
END_RESPONSE_TABLE;
// clang-format on

TSuperTrendYAxisPage::TSuperTrendYAxisPage(owl::TPropertySheet* sheet, TSuperTrend* trend)
    : TSuperTrendPage(sheet, trend, IDD_ST_YAXIS, "Y-axis", HelpTopic, true),
      MajorDivisions(this, IDE_STY_MAJOR), MinorDivisions(this, IDE_STY_MINOR),
      DefaultMax(this, IDE_STY_MAX), DefaultMin(this, IDE_STY_MIN),
      DefaultScaling(this, IDR_STY_DEFAULT_SCALING), PenScaling(this, IDR_STY_PEN_SCALING),
      Logarithmic(this, IDX_STY_LOGARITHMIC), MajorOwn(this, IDR_STY_MAJOR_OWN),
      MajorPen(this, IDR_STY_MAJOR_PEN), MinorOwn(this, IDR_STY_MINOR_OWN),
      MinorPen(this, IDR_STY_MINOR_PEN), LabelOwn(this, IDR_STY_LABEL_OWN),
      LabelPen(this, IDR_STY_LABEL_PEN),
      MajorColor(this, IDB_STY_MAJOR_COLOR, &trend->GetColor(TSuperTrend::YMajorColor)),
      MinorColor(this, IDB_STY_MINOR_COLOR, &trend->GetColor(TSuperTrend::YMinorColor)),
      LabelColor(this, IDB_STY_LABEL_COLOR, &trend->GetColor(TSuperTrend::YLabelColor))
{}

void TSuperTrendYAxisPage::SetupWindow()
{
    TSuperTrendPage::SetupWindow();
    SetDlgItemInt(Handle, IDE_STY_MAJOR, UINT(Trend->GetYMajorDivisions()), TRUE);
    SetDlgItemInt(Handle, IDE_STY_MINOR, UINT(Trend->GetYMinorDivisions()), TRUE);
    char text[TrendNumberSize];
    FormatTrendNumber(Trend->GetDefaultMinimum(), text, 0);
    DefaultMin.SetText(text);
    FormatTrendNumber(Trend->GetDefaultMaximum(), text, 0);
    DefaultMax.SetText(text);
    Logarithmic.SetCheck(Trend->IsLogarithmic() ? BST_CHECKED : BST_UNCHECKED);
    // This must follow the SetCheck above, because it reads the box and writes its state to the
    // SuperTrend; called earlier, it could overwrite the stored flag.
    ApplyLogarithmic();
    const bool byDefault = Trend->GetUseDefaultScaling() != 0;
    DefaultScaling.SetCheck(byDefault ? BST_CHECKED : BST_UNCHECKED);
    PenScaling.SetCheck(byDefault ? BST_UNCHECKED : BST_CHECKED);
    EnableDefaultRange(byDefault);
    // The table holds references to the page's own buttons, so the loop below treats the three
    // rows alike.
    const struct {
        owl::TRadioButton& Own;
        owl::TRadioButton& Pen;
        bool UsesPen;
    } rows[] = {{MajorOwn, MajorPen, Trend->GetYMajorUsesPenColor() != 0},
                {MinorOwn, MinorPen, Trend->GetYMinorUsesPenColor() != 0},
                {LabelOwn, LabelPen, Trend->GetYLabelUsesPenColor() != 0}};
    for (const auto& row : rows) {
        // Default scaling overrides a stored pen choice: with the flag at 1 and default scaling
        // on, the row shows its own colour and the pen button is disabled. CanClose reads the
        // buttons, so OK would then store 0 for that row.
        const bool pen = !byDefault && row.UsesPen;
        row.Own.SetCheck(pen ? BST_UNCHECKED : BST_CHECKED);
        row.Pen.SetCheck(pen ? BST_CHECKED : BST_UNCHECKED);
        owl::EnableControl(row.Pen, !byDefault);
    }
    // The swatches look at the pen buttons, so they come after the loop that sets these.
    UpdateSwatches();
}

void TSuperTrendYAxisPage::EnableDefaultRange(bool enable)
{
    for (const int id : RangeControls)
        EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE);
}

void TSuperTrendYAxisPage::UpdateMajorSwatch()
{
    // A row drawn in the pen's colour has no use for a colour of its own, so its colour button is
    // disabled.
    owl::EnableControl(MajorColor, !MajorPen.IsChecked());
}
void TSuperTrendYAxisPage::UpdateMinorSwatch()
{
    owl::EnableControl(MinorColor, !MinorPen.IsChecked());
}
void TSuperTrendYAxisPage::UpdateLabelSwatch()
{
    owl::EnableControl(LabelColor, !LabelPen.IsChecked());
}

void TSuperTrendYAxisPage::UpdateSwatches()
{
    UpdateMajorSwatch();
    UpdateMinorSwatch();
    UpdateLabelSwatch();
}

void TSuperTrendYAxisPage::ApplyLogarithmic()
{
    const bool logarithmic = Logarithmic.IsChecked();
    // The locked controls are the range with its labels, both scaling buttons and the major
    // divisions; the minor divisions stay open on a logarithmic axis.
    for (const int id : {IDT_STY_MAX, IDT_STY_MIN, IDE_STY_MAX, IDE_STY_MIN, IDR_STY_PEN_SCALING,
                         IDR_STY_DEFAULT_SCALING, IDE_STY_MAJOR})
        EnableWindow(GetDlgItem(id), logarithmic ? FALSE : TRUE);
    Trend->SetLogarithmic(logarithmic);
}

void TSuperTrendYAxisPage::CmLogarithmic() { ApplyLogarithmic(); }

void TSuperTrendYAxisPage::CmDefaultScaling()
{
    Trend->SetUseDefaultScaling(1);
    EnableDefaultRange(true);
    // The order matters at the end only: with the pen buttons cleared, UpdateSwatches finds none
    // checked and opens all three colour buttons.
    for (owl::TRadioButton* pen : {&MajorPen, &MinorPen, &LabelPen})
        pen->Uncheck();
    for (owl::TRadioButton* own : {&MajorOwn, &MinorOwn, &LabelOwn})
        own->Check();
    for (owl::TRadioButton* pen : {&MajorPen, &MinorPen, &LabelPen})
        owl::EnableControl(*pen, false);
    UpdateSwatches();
}

void TSuperTrendYAxisPage::CmPenScaling()
{
    Trend->SetUseDefaultScaling(0);
    EnableDefaultRange(false);
    // The pen buttons only become available here. Rows that CmDefaultScaling set to their own
    // colour stay so until the user picks the pen.
    for (owl::TRadioButton* pen : {&MajorPen, &MinorPen, &LabelPen})
        owl::EnableControl(*pen, true);
    UpdateSwatches();
}

// The temporary dialog lives until Execute returns. It writes an accepted format into the
// SuperTrend itself, so the result needs no handling here.
void TSuperTrendYAxisPage::CmLabelFormat() { TSuperTrendYAxisFormatDialog(this, Trend).Execute(); }

bool TSuperTrendYAxisPage::ReadDivisions(owl::TEdit& edit, int& divisions, const char* zeroText)
{
    // Refuse supplies the false result for a count of 0, so the one expression both shows the
    // balloon and fails the read.
    return ReadCount(Handle, edit, divisions)
        && (divisions != 0 || Refuse(edit, YAxisTitle, zeroText));
}

bool TSuperTrendYAxisPage::CanClose()
{
    Trend->SetLogarithmic(Logarithmic.IsChecked());
    // The locals start from the stored counts because SetYDivisions takes both at once; while the
    // major count is being read, the old minor count goes along with it.
    int major = Trend->GetYMajorDivisions();
    int minor = Trend->GetYMinorDivisions();
    const bool divisions =
        ReadDivisions(MajorDivisions, major, "Major Divisions must be greater than zero");
    Trend->SetYDivisions(major, minor);
    if (!divisions)
        return false;
    const bool minorRead =
        ReadDivisions(MinorDivisions, minor, "Minor Divisions must be greater than zero");
    Trend->SetYDivisions(major, minor);
    if (!minorRead)
        return false;
    if (DefaultScaling.IsChecked()) {
        Trend->SetUseDefaultScaling(1);
        // Starting from the stored limits lets SetDefaultRange below pass the old maximum along
        // with a newly read minimum.
        float minimum = Trend->GetDefaultMinimum();
        float maximum = Trend->GetDefaultMaximum();
        const bool minimumRead =
            ReadWholeFloat(Handle, DefaultMin, minimum, LimitChars, LimitTitle);
        Trend->SetDefaultRange(minimum, maximum);
        // The maximum is read only if the minimum could be, so one attempt brings up a balloon for
        // at most one of the two.
        if (!minimumRead || !ReadWholeFloat(Handle, DefaultMax, maximum, LimitChars, LimitTitle))
            return false;
        Trend->SetDefaultRange(minimum, maximum);
        // Equal limits are refused too: 0 and 100 pass, 10 and 10 do not. Written as a negated
        // "less than", the test also refuses a NaN, for which each comparison is false.
        if (!(minimum < maximum))
            return Refuse(DefaultMin, TStringResource(IDS_ST_VALUE_ERROR).GetText(),
                          TStringResource(IDS_ST_MAX_ABOVE_MIN).GetText(), false);
    } else if (PenScaling.IsChecked()) {
        // The range edits are not read with pen scaling, so the stored default range remains for a
        // later return to default scaling.
        Trend->SetUseDefaultScaling(0);
    }
    // The arguments run major, label, minor, unlike the major, minor, label order used elsewhere
    // on this page; swapping the last two would still compile.
    Trend->SetUsesPenColor(MajorPen.IsChecked() ? 1 : 0, LabelPen.IsChecked() ? 1 : 0,
                           MinorPen.IsChecked() ? 1 : 0);
    return true;
}
