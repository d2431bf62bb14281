/*
 * Edits one pen through controls filled in SetupWindow and read back in CanClose, field by field
 * in a fixed order that ends at the first refusal. Fields that passed are already in the pen by
 * then, so the pen handed in must be a copy that the caller drops on cancel. The deadband belongs
 * to the SuperTrend and is looked up by the pen's number; the choice stays in the dialog until the
 * owner fetches it after OK. The deadband buttons also decide whether forced logging can be
 * entered.
 */
#include "dialogs/trends/SuperTrendPenDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "dialogs/trends/SuperTrendPage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TrendNumber.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLabel.h"
#include "trends/SuperTrendPen.h"
#include "ui/EditReaders.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int PenIntChars = 20;
constexpr int PenFloatChars = 30;
constexpr int ForceCountChars = 63;
constexpr int PenResolutionChars = 2;
constexpr int PenNameChars = 255;
constexpr int MaxResolution = 7;
// Kept together with the discrete flag. SetupWindow tests the flag first, so this value is not
// shown in the deadband edit.
constexpr float DiscreteDeadbandValue = 0.5f;

// The digits typed after the first point; 0 without one.
int DecimalsTyped(const std::string& text)
{
    // Counts the characters behind the point, trailing zeros included: "12.50" has 5 characters
    // with the point at index 2, giving 5 - 2 - 1 = 2, while "100" and "5." both give 0.
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendPenDialog, TDynAttrTagDialog)
    EV_BN_CLICKED(IDR_STD_NONE, CmNoDeadband),
    EV_BN_CLICKED(IDR_STD_DISCRETE, CmDiscreteDeadband),
    EV_BN_CLICKED(IDR_STD_VALUE, CmValueDeadband),
    EV_BN_CLICKED(IDB_STD_COLOR, CmColor),
END_RESPONSE_TABLE;
// clang-format on

TSuperTrendPenDialog::TSuperTrendPenDialog(owl::TWindow* parent, TSuperTrendPen* pen,
                                           TSuperTrend* trend, int captionId)
    : TDynAttrTagDialog(parent, IDD_ST_PEN, pen->TagSlot(), 1, 0, 0), Pen(*pen), Trend(*trend),
      Caption(TStringResource(captionId).GetText()),
      ColorButton(this, IDB_STD_COLOR, &pen->GetColor()), MaxEdit(this, IDE_STD_MAX),
      MinEdit(this, IDE_STD_MIN), WidthEdit(this, IDE_STD_WIDTH),
      MarkerSizeEdit(this, IDE_STD_MARKER_SIZE), MarkerBox(this, IDX_STD_MARKER),
      NoDeadband(this, IDR_STD_NONE), DiscreteDeadband(this, IDR_STD_DISCRETE),
      ValueDeadband(this, IDR_STD_VALUE), DeadbandEdit(this, IDE_STD_DEADBAND),
      CannotHideBox(this, IDX_STD_CANNOT_HIDE), ForceCountEdit(this, IDE_STD_FORCE_COUNT),
      ForceUnitList(this, IDC_STD_FORCE_UNIT), ResolutionEdit(this, IDE_STD_RESOLUTION, 1)
{
    // The caption is kept as a member because CanClose uses it again as the balloon title for a
    // missing name.
    SetCaption(Caption.c_str());
    TagTypeEnabled[ControlEngineTagType] = 1;
}

void TSuperTrendPenDialog::SetupWindow()
{
    TDynAttrTagDialog::SetupWindow();
    SetDlgItemInt(Handle, IDE_STD_WIDTH, UINT(Pen.GetLineWidth()), TRUE);
    SetDlgItemInt(Handle, IDE_STD_MARKER_SIZE, UINT(Pen.GetMarkerSize()), TRUE);
    const int decimals = Trend.GetDecimalPlaces();
    MaxEdit.SetText(SuperTrendLabelText(Pen.GetMaximum(), Trend, decimals).c_str());
    MinEdit.SetText(SuperTrendLabelText(Pen.GetMinimum(), Trend, decimals).c_str());
    const wchar_t* name = Pen.GetName().GetText();
    SetWindowTextW(GetDlgItem(IDE_STD_NAME), name != nullptr ? name : L"");
    MarkerBox.SetCheck(Pen.GetMarkerShown() != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(Handle, IDE_STD_FORCE_COUNT, UINT(Pen.GetForceLogInterval()), TRUE);
    ForceUnitList.AddString("Minutes");
    ForceUnitList.AddString("Hours");
    ForceUnitList.SetSelIndex(Pen.GetForceLogUnit());
    // The SuperTrend finds the deadband by pen number, so the copy must carry the number of the
    // pen it stands for.
    const int number = Pen.GetNumber();
    Deadband = {Trend.GetDeadband(number), Trend.GetDeadbandDiscrete(number) != 0};
    // The flag goes before the value, since a discrete deadband has a value of its own. Without
    // the flag, exactly 0 means no deadband and another value is shown as text.
    if (Deadband.Discrete) {
        DiscreteDeadband.Check();
        EnableDeadbandControls(false, true);
    } else if (Deadband.Value == 0.0f) {
        NoDeadband.Check();
        EnableDeadbandControls(false, false);
    } else {
        ValueDeadband.Check();
        char text[TrendNumberSize];
        FormatTrendNumber(Deadband.Value, text, 0);
        DeadbandEdit.SetText(text);
    }
    CannotHideBox.SetCaption(Trend.GetDisplayMode() == TSuperTrend::Historical ? "Cannot Hide"
                                                                               : "Cannot Disable");
    // The box states the opposite of what the pen stores: it is ticked when GetCanHide is 0, and
    // CanClose turns it round again.
    CannotHideBox.SetCheck(Pen.GetCanHide() == 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(Handle, IDE_STD_RESOLUTION, UINT(Pen.GetLogResolution()), TRUE);
    ValueKind.Set(TTagValueKind::CurrentValue);
    ApplyValueKind();
    ShowTag();
}

void TSuperTrendPenDialog::ShowTag()
{
    TDynAttrTagDialog::ShowTag();
    SetAllowedTypes({vtInteger, vtIntegerTable, vtFloat, vtFloatTable, vtDiscrete});
}

void TSuperTrendPenDialog::OnTagEditModeChanged(int mode)
{
    ShowWindow(GetDlgItem(IDE_STD_NAME), mode != 0 ? SW_SHOW : SW_HIDE);
}

std::wstring TSuperTrendPenDialog::NameText() const
{
    const HWND edit = GetDlgItem(IDE_STD_NAME);
    // One more character than the length leaves room for the terminator, and the second resize
    // drops it: "Flow" needs 5 and ends at 4. An empty edit yields an empty string, which is what
    // CmBrowseTag and CanClose test for.
    std::wstring text(std::size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
    return text;
}

void TSuperTrendPenDialog::CmBrowseTag()
{
    // The mode is on just while the base's picker runs and must go off again before any of the
    // returns below.
    BitInValueMode = true;
    TDynAttrTagDialog::CmBrowseTag();
    BitInValueMode = false;
    // A name already typed is kept, so picking another tag does not rename the pen.
    if (!NameText().empty())
        return;
    // The cast gives null for no tag as well as for a tag of another type; the name then stays
    // blank and CanClose will ask for one.
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(Pen.GetTag());
    wchar_t name[PenNameChars + 1] = L"";
    if (tag != nullptr)
        tag->GetNameW(name, PenNameChars + 1, nullptr);
    SetWindowTextW(GetDlgItem(IDE_STD_NAME), name);
}

// The deadband edit and the forced logging controls switch separately: no deadband turns both off,
// a discrete one allows forced logging alone, and a value allows both.
void TSuperTrendPenDialog::EnableDeadbandControls(bool value, bool forcing)
{
    owl::EnableControl(DeadbandEdit, value);
    owl::EnableControl(ForceCountEdit, forcing);
    owl::EnableControl(ForceUnitList, forcing);
}

void TSuperTrendPenDialog::CmNoDeadband() { EnableDeadbandControls(false, false); }
void TSuperTrendPenDialog::CmDiscreteDeadband() { EnableDeadbandControls(false, true); }
void TSuperTrendPenDialog::CmValueDeadband() { EnableDeadbandControls(true, true); }

bool TSuperTrendPenDialog::Refuse(HWND control, const char* title, const char* text, bool focus)
{
    ShowBalloonAt(control, title, text);
    if (focus)
        ::SetFocus(control);
    return false;
}

bool TSuperTrendPenDialog::CanClose()
{
    if (!TDynAttrTagDialog::CanClose())
        return false;
    int width = Pen.GetLineWidth();
    const int widthRead =
        ReadField(Handle, WidthEdit, width,
                  TFieldRead<int>(PenIntChars, "Line Width").Required().Range(1, 1000));
    // The width goes into the pen before the result of the read is tested; the marker size and the
    // resolution below are handled the same way.
    Pen.SetLineWidth(width);
    if (widthRead == 0)
        return false;
    int markerSize = Pen.GetMarkerSize();
    const int sizeRead =
        ReadField(Handle, MarkerSizeEdit, markerSize,
                  TFieldRead<int>(PenIntChars, "Marker Size").Required().Range(0, 1000));
    Pen.SetMarkerSize(markerSize);
    if (sizeRead == 0)
        return false;
    const TStringResource valueError(IDS_ST_VALUE_ERROR);
    float maximum = Pen.GetMaximum();
    std::string maximumText;
    if (!ReadWholeFloat(Handle, MaxEdit, maximum, PenFloatChars, "Maximum Value", &maximumText))
        return false;
    // Zero passes here, yet no logarithmic range ending at 0 gets through: a minimum of 0 fails
    // the comparison below and a minimum of -1 fails the logarithmic check after it.
    if (Pen.IsLogarithmic() && maximum < 0)
        return Refuse(MaxEdit.GetHandle(), valueError.GetText(),
                      TStringResource(IDS_ST_LOG_MAX).GetText(), true);
    float minimum = Pen.GetMinimum();
    std::string minimumText;
    if (!ReadWholeFloat(Handle, MinEdit, minimum, PenFloatChars, "Minimum Value", &minimumText))
        return false;
    // Equal limits are refused too, so 5 to 5 is no range. The range is stored further down, once
    // both limits and the fields between have passed.
    if (minimum >= maximum)
        return Refuse(MinEdit.GetHandle(), valueError.GetText(),
                      TStringResource(IDS_ST_MAX_ABOVE_MIN).GetText(), false);
    if (Pen.IsLogarithmic() && minimum < 0)
        return Refuse(MinEdit.GetHandle(), valueError.GetText(),
                      TStringResource(IDS_ST_LOG_MIN).GetText(), true);
    // The decimals come from the typed text because the numbers cannot tell them: "10.00" and "10"
    // read as the same float but give 2 and 0.
    Pen.SetDecimals(DecimalsTyped(maximumText), DecimalsTyped(minimumText));
    const std::wstring name = NameText();
    if (name.empty())
        return Refuse(GetDlgItem(IDE_STD_NAME), Caption.c_str(), "Pen Name is required", true);
    Pen.GetName().Assign(name.c_str(), 0);
    Pen.SetMarkerShown(MarkerBox.IsChecked() ? 1 : 0);
    if (DiscreteDeadband.IsChecked()) {
        Deadband = {DiscreteDeadbandValue, true};
    } else if (ValueDeadband.IsChecked()) {
        float value = 0;
        if (!ReadWholeFloat(Handle, DeadbandEdit, value, PenFloatChars, "Deadband Value")) {
            ::SetFocus(DeadbandEdit.GetHandle());
            return false;
        }
        if (value < 0)
            return Refuse(DeadbandEdit.GetHandle(), "Deadband Value Error",
                          "Please enter a positive deadband value", true);
        Deadband = {value, false};
    } else {
        Deadband = {0.0f, false};
        // Without a deadband there is no forced logging. Resetting the controls keeps the display
        // in step with what is stored, and the count read below finds this 0.
        ForceCountEdit.SetText("0");
        ForceUnitList.SetSelIndex(TSuperTrendPen::flMinutes);
    }
    Pen.SetCanHide(CannotHideBox.IsChecked() ? 0 : 1);
    char countText[ForceCountChars + 1] = "";
    GetWindowTextA(ForceCountEdit.GetHandle(), countText, ForceCountChars + 1);
    // Text that does not start with a number reads as 0, so a blank count is accepted as 0.
    const int count = std::atoi(countText);
    if (count < 0)
        return Refuse(ForceCountEdit.GetHandle(), "Invalid Value",
                      "Value must be a whole number >= 0", true);
    const int unit = ForceUnitList.GetSelIndex();
    // With no unit selected the index is negative and the pen keeps the unit it had.
    Pen.SetForceLogging(NoDeadband.IsChecked() ? 0 : count,
                        unit >= 0 ? unit : Pen.GetForceLogUnit());
    Pen.SetRange(minimum, maximum);
    int resolution = Pen.GetLogResolution();
    const int resolutionRead =
        ReadField(Handle, ResolutionEdit, resolution,
                  TFieldRead<int>(PenResolutionChars, "Floating Point Resolution")
                      .Required()
                      .Range(0, MaxResolution));
    Pen.SetLogResolution(resolution);
    // The resolution is the last field, so its result alone decides here whether the dialog
    // closes.
    return resolutionRead != 0;
}
