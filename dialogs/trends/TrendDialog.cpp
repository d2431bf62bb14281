/*
 * A dialog edits a trend in place: lists, check boxes and colour buttons act on the trend as soon
 * as they are used, while the name and the number edits wait for CanClose. Groups of like controls
 * are held in arrays, and handlers find an element by subtracting the group's first resource id
 * from the id received, so ids within a group must be consecutive and in array order. Pens are the
 * exception to editing in place, as their dialog works on a scratch copy that is copied back on
 * OK. CanClose goes on past unreadable numbers, to check further fields, but stops at values that
 * break a rule.
 */
#include "dialogs/trends/TrendDialog.h"

#include "dialogs/tags/TagFieldEntries.h"
#include "dialogs/trends/AxisRangeOrder.h"
#include "dialogs/trends/TrendPenDialog.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/trends/TrendDialogIds.h"
#include "tags/Tag.h"
#include "trends/Trend.h"
#include "trends/TrendPen.h"
#include "ui/EditReaders.h"
#include "ui/ListItemData.h"

#include <climits>
#include <string>

namespace {

constexpr int TrendNameChars = 78;
// The count edits take four characters, the range edits seven; the readers
// read one fewer than their buffer.
constexpr int TrendCountChars = 4;
constexpr int TrendRangeChars = 7;
constexpr int TrendCountBufferChars = 5;
constexpr int TrendRangeBufferChars = 8;
constexpr const char* TrendSpanTitle = "Time Span";
constexpr const char* TrendRangeMinTitle = "Vertical Label Range Min Value";

// The six axis counts, in the order OK reads them, with their fields and
// balloon titles.
struct TDivisionField {
    int Id;
    // A pointer to member lets one loop show or store the six counts in whichever settings object
    // it is given.
    int TTrendSettings::*Setting;
    const char* Title;
};
constexpr TDivisionField DivisionFieldTable[] = {
    {IDE_TREND_X_MAJOR, &TTrendSettings::XMajorDivisions, "Horizontal Major Divisions"},
    {IDE_TREND_X_MINOR, &TTrendSettings::XMinorDivisions, "Horizontal Minor Divisions"},
    {IDE_TREND_X_LABEL_INTERVAL, &TTrendSettings::XLabelInterval, "Horizontal Label Interval"},
    {IDE_TREND_Y_MAJOR, &TTrendSettings::YMajorDivisions, "Vertical Major Divisions"},
    {IDE_TREND_Y_MINOR, &TTrendSettings::YMinorDivisions, "Vertical Minor Divisions"},
    {IDE_TREND_Y_LABEL_INTERVAL, &TTrendSettings::YLabelInterval, "Vertical Label Interval"},
};

// The label-format boxes and the flags they set, hours first.
constexpr int TTrendSettings::*LabelFormatFlags[] = {
    &TTrendSettings::LabelHours, &TTrendSettings::LabelMinutes, &TTrendSettings::LabelSeconds};

// The trend's colour of each colour button, from the border's button on.
constexpr TTrend::TColorIndex TrendColorOfButton[] = {
    TTrend::BorderColor, TTrend::ChartColor,  TTrend::XMajorColor, TTrend::XMinorColor,
    TTrend::XLabelColor, TTrend::YMajorColor, TTrend::YMinorColor, TTrend::YLabelColor};

// Tells the horizontal axis controls by ranges of resource ids, so a control added inside one of
// these ranges gets the X-axis help as well.
bool IsTrendXAxisControl(int id)
{
    return (id >= IDE_TREND_X_MAJOR && id <= IDE_TREND_X_LABEL_INTERVAL)
        || (id >= IDB_TREND_X_MAJOR_COLOR && id <= IDB_TREND_X_LABEL_COLOR)
        || (id >= IDX_TREND_HOURS && id <= IDX_TREND_SECONDS) || id == IDC_TREND_X_LABELS;
}

bool IsTrendYAxisControl(int id)
{
    // The first range runs from the major divisions to the range maximum and so takes in the minor
    // divisions, the label interval and the range minimum.
    return (id >= IDE_TREND_Y_MAJOR && id <= IDE_TREND_Y_RANGE_MAX)
        || (id >= IDB_TREND_Y_MAJOR_COLOR && id <= IDB_TREND_Y_LABEL_COLOR)
        || id == IDC_TREND_Y_LABELS;
}

// Works in 64 bits because the edit takes four digits: 9999 hours are 35,996,400,000 ms, far
// beyond 32 bits. A unit that is none of the three leaves the number as it is, which counts it as
// milliseconds.
long long TrendSpanMs(long long span, int units)
{
    switch (units) {
        case TTrendSettings::Seconds:
            return span * 1000;
        case TTrendSettings::Minutes:
            return span * 60000;
        case TTrendSettings::Hours:
            return span * 3600000;
        default:
            return span;
    }
}

// A negative value shows as a large positive number, -1 as 4294967295, so no minus sign appears in
// a count field.
std::string TrendUnsignedText(int value) { return std::to_string(static_cast<unsigned>(value)); }

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TTrendDialog, TMMIDialog)
    EV_CBN_SELCHANGE(IDC_TREND_UNITS, UnitsChanged),
    EV_CBN_SELCHANGE(IDC_TREND_REFRESH, RefreshChanged),
    EV_CBN_SELCHANGE(IDC_TREND_X_LABELS, XLabelsChanged),
    EV_CBN_SELCHANGE(IDC_TREND_Y_LABELS, YLabelsChanged),
    EV_CBN_SELCHANGE(IDC_TREND_DISABLE, DisableChanged),
    EV_COMMAND_AND_ID(239, PenBoxClicked),
    EV_COMMAND_AND_ID(240, PenBoxClicked),
    EV_COMMAND_AND_ID(241, PenBoxClicked),
    EV_COMMAND_AND_ID(242, PenBoxClicked),
    EV_COMMAND_AND_ID(IDX_TREND_HOURS, LabelFormatClicked),
    EV_COMMAND_AND_ID(IDX_TREND_MINUTES, LabelFormatClicked),
    EV_COMMAND_AND_ID(IDX_TREND_SECONDS, LabelFormatClicked),
    EV_COMMAND_AND_ID(228, PenButtonClicked),
    EV_COMMAND_AND_ID(229, PenButtonClicked),
    EV_COMMAND_AND_ID(230, PenButtonClicked),
    EV_COMMAND_AND_ID(231, PenButtonClicked),
    EV_COMMAND_AND_ID(220, ColorClicked),
    EV_COMMAND_AND_ID(221, ColorClicked),
    EV_COMMAND_AND_ID(222, ColorClicked),
    EV_COMMAND_AND_ID(223, ColorClicked),
    EV_COMMAND_AND_ID(224, ColorClicked),
    EV_COMMAND_AND_ID(225, ColorClicked),
    EV_COMMAND_AND_ID(226, ColorClicked),
    EV_COMMAND_AND_ID(227, ColorClicked),
END_RESPONSE_TABLE;
// clang-format on

static_assert(IDB_TREND_PEN4 - IDB_TREND_PEN1 + 1 == TTrend::PenCount);
// Pen numbers come from subtracting the first id of a group, so each group needs as many ids as
// there are pens; a changed pen count stops the build here and not at run time.
static_assert(IDX_TREND_PEN4_ENABLED - IDX_TREND_PEN1_ENABLED + 1 == TTrend::PenCount);

TTrendDialog::TTrendDialog(owl::TWindow* parent, TTrend& trend)
    : TMMIDialog(parent, IDD_TREND), Trend(trend), Name(this, IDE_TREND_NAME),
      Span(this, IDE_TREND_SPAN, TrendCountChars + 1), RangeMin(this, IDE_TREND_Y_RANGE_MIN, TrendRangeChars + 1),
      RangeMax(this, IDE_TREND_Y_RANGE_MAX, TrendRangeChars + 1), Units(this, IDC_TREND_UNITS),
      Refresh(this, IDC_TREND_REFRESH), XLabels(this, IDC_TREND_X_LABELS),
      YLabels(this, IDC_TREND_Y_LABELS), Disable(this, IDC_TREND_DISABLE)
{
    // The edits follow the table's order, so the same index finds an edit, its setting and its
    // title in ShowFields and ReadDivisions.
    for (std::size_t field = 0; field < Divisions.size(); ++field)
        Divisions[field] =
            std::make_unique<owl::TEdit>(this, DivisionFieldTable[field].Id, TrendCountChars + 1);
    for (std::size_t box = 0; box < LabelFormat.size(); ++box)
        LabelFormat[box] = std::make_unique<owl::TCheckBox>(this, IDX_TREND_HOURS + int(box));
    for (std::size_t pen = 0; pen < PenBoxes.size(); ++pen)
        PenBoxes[pen] = std::make_unique<owl::TCheckBox>(this, IDX_TREND_PEN1_ENABLED + int(pen));
    // Each button is given the address of a colour inside the trend, so the trend must outlive the
    // dialog, and the order of TrendColorOfButton must match that of the button ids.
    for (std::size_t button = 0; button < Colors.size(); ++button)
        Colors[button] = std::make_unique<TColorButton>(this, IDB_TREND_BORDER_COLOR + int(button),
                                                        &trend.GetColor(TrendColorOfButton[button]));
}

TTrendDialog::~TTrendDialog() = default;

int TTrendDialog::GetHelpContextId(int controlId) const
{
    // Controls of neither axis, such as the name, the span and the pens, fall through to the
    // general topic.
    if (IsTrendXAxisControl(controlId))
        return XAxisHelp;
    if (IsTrendYAxisControl(controlId))
        return YAxisHelp;
    return TrendHelp;
}

void TTrendDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // The lists and fields are filled once the base class has set up the window. The two enable
    // calls below look at the stored settings and not at the lists, so they do not depend on a
    // selection.
    FillLists();
    ShowFields();
    EnableXLabelControls();
    EnableYLabelControls();
    const TTrendSettings& settings = Trend.GetSettings();
    for (std::size_t box = 0; box < LabelFormat.size(); ++box)
        LabelFormat[box]->SetCheck(settings.*LabelFormatFlags[box] != 0 ? BST_CHECKED
                                                                         : BST_UNCHECKED);
    for (int pen = 0; pen < TTrend::PenCount; ++pen) {
        // A pen's box can be used only if the slot holds a pen whose tag is configured; the checks
        // run in this order because each one uses the pointer tested before it.
        const TTrendPen* held = Trend.GetPen(pen);
        const bool configured = held != nullptr && held->GetTag() != nullptr
            && held->GetTag()->IsConfigured();
        owl::EnableControl(*PenBoxes[std::size_t(pen)], configured);
        if (configured)
            ShowPenBox(pen);
    }
}

void TTrendDialog::FillLists()
{
    const TTrendSettings& settings = Trend.GetSettings();
    // Each list is filled before its stored value is looked up in it. The lookup goes by item
    // data, and StoreSelection later writes the same data back, so the setting does not depend on
    // an entry's position.
    AddItemsWithData(Units, {"Seconds", "Minutes", "Hours"}, TTrendSettings::Seconds);
    SelectItemData(Units, settings.TimeSpanUnits);
    FillRefreshGroupList(Refresh);
    SelectItemData(Refresh, settings.RefreshGroup);
    AddItemsWithData(XLabels, {"Top", "Bottom", "Top & Bottom", "None"});
    SelectItemData(XLabels, settings.XLabelsPosition);
    AddItemsWithData(YLabels, {"Left", "Right", "Right & Left", "None"});
    SelectItemData(YLabels, settings.YLabelsPosition);
    AddItemsWithData(Disable, {"Never", "When Window Closed", "When Window Minimized",
                               "Window Closed or Minimized"});
    SelectItemData(Disable, Trend.GetDisableMode());
}

void TTrendDialog::ShowFields()
{
    const TTrendSettings& settings = Trend.GetSettings();
    const wchar_t* name = Trend.GetTitle().GetText();
    // The title may have no text, in which case the field is set to an empty string. The wide call
    // matches the wide characters of the title.
    SetWindowTextW(Name.GetHandle(), name != nullptr ? name : L"");
    Span.SetText(TrendUnsignedText(settings.TimeSpan).c_str());
    for (std::size_t field = 0; field < Divisions.size(); ++field)
        Divisions[field]->SetText(TrendUnsignedText(settings.*DivisionFieldTable[field].Setting).c_str());
    // The range limits are printed as signed numbers, unlike the counts above, because a label
    // range may start below zero.
    RangeMax.SetText(std::to_string(settings.YMaximum).c_str());
    RangeMin.SetText(std::to_string(settings.YMinimum).c_str());
}

void TTrendDialog::EnableXLabelControls()
{
    // Without labels on the horizontal axis, the format boxes and the interval have no effect to
    // set and are disabled.
    const bool shown = Trend.GetSettings().XLabelsPosition != TTrendSettings::LabelsNone;
    for (const auto& box : LabelFormat)
        owl::EnableControl(*box, shown);
    ::EnableWindow(GetDlgItem(IDE_TREND_X_LABEL_INTERVAL), shown ? TRUE : FALSE);
}

void TTrendDialog::EnableYLabelControls()
{
    // The vertical range limits are locked along with the interval, since they describe the labels
    // that are switched off.
    const bool shown = Trend.GetSettings().YLabelsPosition != TTrendSettings::LabelsNone;
    for (const int id : {IDE_TREND_Y_LABEL_INTERVAL, IDE_TREND_Y_RANGE_MIN, IDE_TREND_Y_RANGE_MAX})
        ::EnableWindow(GetDlgItem(id), shown ? TRUE : FALSE);
}

void TTrendDialog::ShowPenBox(int pen)
{
    const TTrendPen* held = Trend.GetPen(pen);
    // An empty slot and a pen that is switched off both show as an unchecked box.
    PenBoxes[std::size_t(pen)]->SetCheck(held != nullptr && held->IsEnabled() != 0 ? BST_CHECKED
                                                                                   : BST_UNCHECKED);
}

// A selection change stores the entry's item data; a list left without a
// selection changes nothing.
void TTrendDialog::StoreSelection(const owl::TComboBox& list, int& setting)
{
    // A negative result stands for no selection, so an item data value below zero could not be
    // stored through this method.
    const int data = SelectedEntryData(list);
    if (data >= 0)
        setting = data;
}

void TTrendDialog::UnitsChanged() { StoreSelection(Units, Trend.EditSettings().TimeSpanUnits); }

void TTrendDialog::RefreshChanged() { StoreSelection(Refresh, Trend.EditSettings().RefreshGroup); }

void TTrendDialog::XLabelsChanged()
{
    // The setting must be stored first, because the enable method reads it from the trend and
    // would otherwise act on the previous position.
    StoreSelection(XLabels, Trend.EditSettings().XLabelsPosition);
    EnableXLabelControls();
}

void TTrendDialog::YLabelsChanged()
{
    StoreSelection(YLabels, Trend.EditSettings().YLabelsPosition);
    EnableYLabelControls();
}

void TTrendDialog::DisableChanged()
{
    // The mode is reached through a getter and a setter, so a local copy stands in for the field.
    // It starts with the current mode, which is what gets written back if nothing is selected.
    int mode = Trend.GetDisableMode();
    StoreSelection(Disable, mode);
    Trend.SetDisableMode(mode);
}

void TTrendDialog::LabelFormatClicked(UINT id)
{
    // The id counted from the hours box picks both the flag and the check box: the minutes box
    // gives 1 and so LabelMinutes.
    const auto box = std::size_t(int(id) - IDX_TREND_HOURS);
    Trend.EditSettings().*LabelFormatFlags[box] = LabelFormat[box]->IsChecked() ? 1 : 0;
}

void TTrendDialog::PenBoxClicked(UINT id)
{
    // The numeric ids in the response table must be those of the pen boxes, otherwise this
    // subtraction would give an index outside the arrays.
    const int pen = int(id) - IDX_TREND_PEN1_ENABLED;
    TTrendPen* held = Trend.GetPen(pen);
    if (held == nullptr)
        return;
    if (PenBoxes[std::size_t(pen)]->IsChecked())
        held->Enable();
    else
        held->Disable();
}

// The pen dialog edits a scratch copy; OK copies it back, and a pen that
// receives its first tag is switched on.
void TTrendDialog::PenButtonClicked(UINT id)
{
    const int pen = int(id) - IDB_TREND_PEN1;
    TTrendPen* held = Trend.GetPen(pen);
    if (held == nullptr)
        return;
    TTrendPen scratch(pen);
    scratch.CopyFrom(held);
    // This is noted before the dialog runs, since the dialog edits the scratch pen and could give
    // it a tag.
    const bool wasConfigured = scratch.GetTag() != nullptr && scratch.GetTag()->IsConfigured();
    TTrendPenDialog dialog(this, scratch);
    if (dialog.Execute() == IDOK) {
        // Only an accepted dialog reaches the trend's pen; after Cancel the scratch copy is
        // dropped and the pen keeps its settings.
        held->CopyFrom(&scratch);
        if (!wasConfigured)
            held->Enable();
    }
    // SetupWindow left the box disabled for a pen without a configured tag, so it is opened here
    // once there is one.
    if (held->GetTag() != nullptr && held->GetTag()->IsConfigured())
        owl::EnableControl(*PenBoxes[std::size_t(pen)], true);
    // The copy and the Enable call can both change whether the pen is on, so the box is brought up
    // to date last.
    ShowPenBox(pen);
}

void TTrendDialog::ColorClicked(UINT id)
{
    Colors[std::size_t(int(id) - IDB_TREND_BORDER_COLOR)]->CmChooseColor();
}

void TTrendDialog::Refuse(HWND control, const char* title, const char* text) const
{
    // This only shows the balloon; callers that want the user back in the field set the focus
    // themselves.
    CXBalloonMsg::Show(title, text, control, Handle, owl::TModule::Program(), TTI_ERROR);
}

bool TTrendDialog::CheckSpanLimit()
{
    const TTrendSettings& settings = Trend.GetSettings();
    // The units were stored when their list changed and the span just before this call, so both
    // are current. 336 hours make 1,209,600,000 ms, exactly 14 days, and pass; 337 hours do not.
    if (TrendSpanMs(settings.TimeSpan, settings.TimeSpanUnits) <= MaxSpanMs)
        return true;
    Refuse(Span.GetHandle(), TrendSpanTitle, "Maximum Chart time span is 14 days.");
    ::SetFocus(Span.GetHandle());
    // Selecting the whole text lets the next key typed replace the refused number.
    Span.SetSelection(0, -1);
    return false;
}

// Two kinds of failure are kept apart: an unreadable entry clears closable and the loop goes on,
// while a number that is not positive ends it with false. The caller therefore has to look at both
// the result and closable.
bool TTrendDialog::ReadDivisions(bool& closable)
{
    TTrendSettings& settings = Trend.EditSettings();
    // The loop covers all six counts, including a label interval that is disabled because its axis
    // shows no labels.
    for (std::size_t field = 0; field < Divisions.size(); ++field) {
        const TDivisionField& entry = DivisionFieldTable[field];
        owl::TEdit& edit = *Divisions[field];
        int value = 0;
        if (ReadField(Handle, edit, value,
                      TFieldRead<int>(TrendCountBufferChars, entry.Title).Required())
            == 0) {
            closable = false;
            // The setting keeps its earlier value, and the remaining fields are still read and
            // stored.
            continue;
        }
        settings.*entry.Setting = value;
        if (value <= 0) {
            Refuse(edit.GetHandle(), entry.Title, "Value must be greater than 0.");
            ::SetFocus(edit.GetHandle());
            return false;
        }
    }
    return true;
}

bool TTrendDialog::ReadRangeLimit(owl::TEdit& edit, const char* title, int& setting)
{
    int value = 0;
    if (ReadField(Handle, edit, value, TFieldRead<int>(TrendRangeBufferChars, title).Required())
        == 0)
        return false;
    // The setting is written only after a successful read, so an unreadable limit leaves the
    // stored one in place.
    setting = value;
    return true;
}

bool TTrendDialog::CanClose()
{
    wchar_t name[TrendNameChars + 1] = L"";
    // The buffer holds 78 characters and the terminator; a longer name is cut at that length.
    GetWindowTextW(Name.GetHandle(), name, TrendNameChars + 1);
    Trend.GetTitle() = TVantikStringW(name);
    TTrendSettings& settings = Trend.EditSettings();
    bool closable = true;
    int span = 0;
    if (ReadField(Handle, Span, span,
                  TFieldRead<int>(TrendCountBufferChars, TrendSpanTitle).Required())
        == 0)
        closable = false;
    else
        settings.TimeSpan = span;
    // This tests the stored span, not the local one: after an unreadable entry it looks at the
    // earlier value, and the limit check below does the same.
    if (settings.TimeSpan <= 0) {
        Refuse(Span.GetHandle(), "Time  Span", "Value must be greater than zero");
        ::SetFocus(Span.GetHandle());
        return false;
    }
    // The span limit is tested first, so a chart that is too long is reported before the divisions
    // are read.
    if (!CheckSpanLimit() || !ReadDivisions(closable))
        return false;
    // Both limits are read into variables before they are tested; joined by && in one condition,
    // an unreadable maximum would keep the minimum from being read.
    const bool maximumRead =
        ReadRangeLimit(RangeMax, "Vertical Label Range Max Value", settings.YMaximum);
    const bool minimumRead = ReadRangeLimit(RangeMin, TrendRangeMinTitle, settings.YMinimum);
    // The order of the limits is compared only when both were read just now, since a new limit
    // against an old one could give a misleading message.
    if (!maximumRead || !minimumRead)
        closable = false;
    else if (!CheckAxisRangeOrder(settings.YMinimum, settings.YMaximum, RangeMin.GetHandle(),
                                  Handle, TrendRangeMinTitle))
        return false;
    // Labels that are shown need at least one of hours, minutes and seconds. With the position set
    // to None the flags may all be 0, as their boxes are then disabled.
    if (settings.XLabelsPosition != TTrendSettings::LabelsNone && settings.LabelHours == 0
        && settings.LabelMinutes == 0 && settings.LabelSeconds == 0) {
        // The balloon points at the OK button because the missing choice belongs to three boxes
        // and not to one field.
        Refuse(GetDlgItem(IDOK), "Trend Configuration", "Must Select Horizontal Label Format");
        closable = false;
    }
    // This is false if an earlier step cleared it, so an unreadable field keeps the dialog open
    // even though the fields after it were accepted.
    return closable;
}
