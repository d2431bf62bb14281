/*
 * Edits the titles, axes, colours, options and pens of an XY plot. The constructor builds the
 * colour buttons and option boxes from the tables below, and SetupWindow fills the controls from
 * the plot. Pen and colour clicks find their row by control id; a pen click opens the pen's own
 * dialog on the same plot. CanClose writes the fields back in order and stops at the first
 * refusal, so the fields before it are already stored by then.
 */
#include "dialogs/trends/XYPlotDialog.h"

#include "dialogs/trends/AxisRangeOrder.h"
#include "dialogs/trends/XYPlotConfigureDialog.h"
#include "foundation/text/TrendNumber.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/trends/XYPlotDialogIds.h"
#include "tags/Tag.h"
#include "trends/XYPlot.h"
#include "ui/InputChecks.h"

#include <string>

namespace {

constexpr int XYTitleChars = 510;
// The Y range edits are read up to this many characters.
constexpr int XYRangeChars = 22;
constexpr const char* XYRefusalTitle = "X-Y Plot";

// The colour buttons and the plot's colours they edit.
struct TXYColorButton {
    int Id;
    TXYPlot::TColorIndex Color;
};
// A row's position is also its button's index in Colors: the constructor creates the buttons in
// this order and ColorClicked relies on it. The table therefore needs at least as many rows as
// Colors has elements.
constexpr TXYColorButton XYColorButtons[] = {
    {IDB_XY_BORDER_COLOR, TXYPlot::BorderColor},  {IDB_XY_BACKGROUND_COLOR, TXYPlot::BackgroundColor},
    {IDB_XY_CHART_COLOR, TXYPlot::ChartColor},    {IDB_XY_X_MAJOR_COLOR, TXYPlot::XMajorColor},
    {IDB_XY_X_MINOR_COLOR, TXYPlot::XMinorColor}, {IDB_XY_Y_MAJOR_COLOR, TXYPlot::YMajorColor},
    {IDB_XY_Y_MINOR_COLOR, TXYPlot::YMinorColor},
};

// The option boxes and the flags they store, in the order OK stores them.
struct TXYFlagBox {
    int Id;
    int TXYPlotSettings::*Flag;
};
// Rows pair with Flags by index. The member pointers let SetupWindow and CanClose run one loop
// each, so a further option needs a row here and a matching element in Flags.
constexpr TXYFlagBox XYFlagBoxes[] = {
    {IDX_XY_LABELS_LEFT, &TXYPlotSettings::LabelsOnLeft},
    {IDX_XY_LABELS_RIGHT, &TXYPlotSettings::LabelsOnRight},
    {IDX_XY_LABELS_TOP, &TXYPlotSettings::LabelsOnTop},
    {IDX_XY_LABELS_BOTTOM, &TXYPlotSettings::LabelsOnBottom},
    {IDX_XY_RANGE_CHANGE, &TXYPlotSettings::AllowRangeChange},
};

// The pen buttons, by pen.
constexpr int XYPenButtons[] = {IDB_XY_PEN1, IDB_XY_PEN2, IDB_XY_PEN3,
                                IDB_XY_PEN4, IDB_XY_PEN5, IDB_XY_PEN6};

// The result is a string that owns its characters, because the formatting buffer ends with this
// call.
std::string XYRangeText(float value)
{
    char text[TrendNumberSize];
    FormatTrendNumber(value, text, 0);
    return text;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TXYPlotDialog, TMMIDialog)
    EV_COMMAND_AND_ID(IDB_XY_PEN1, PenClicked),
    EV_COMMAND_AND_ID(IDB_XY_PEN2, PenClicked),
    EV_COMMAND_AND_ID(IDB_XY_PEN3, PenClicked),
    EV_COMMAND_AND_ID(IDB_XY_PEN4, PenClicked),
    EV_COMMAND_AND_ID(IDB_XY_PEN5, PenClicked),
    EV_COMMAND_AND_ID(IDB_XY_PEN6, PenClicked),
    EV_COMMAND_AND_ID(IDB_XY_BORDER_COLOR, ColorClicked),
    EV_COMMAND_AND_ID(IDB_XY_CHART_COLOR, ColorClicked),
    EV_COMMAND_AND_ID(IDB_XY_BACKGROUND_COLOR, ColorClicked),
    EV_COMMAND_AND_ID(IDB_XY_X_MAJOR_COLOR, ColorClicked),
    EV_COMMAND_AND_ID(IDB_XY_X_MINOR_COLOR, ColorClicked),
    EV_COMMAND_AND_ID(IDB_XY_Y_MAJOR_COLOR, ColorClicked),
    EV_COMMAND_AND_ID(IDB_XY_Y_MINOR_COLOR, ColorClicked),
END_RESPONSE_TABLE;
// clang-format on

static_assert(std::size(XYPenButtons) == TXYPlot::PenCount);

TXYPlotDialog::TXYPlotDialog(owl::TWindow* parent, TXYPlot& plot)
    : TMMIDialog(parent, IDD_XY_PLOT), Plot(plot), Title(this, IDE_XY_TITLE),
      XMajor(this, IDE_XY_X_MAJOR), XMinor(this, IDE_XY_X_MINOR), XMinimum(this, IDE_XY_X_MIN),
      XMaximum(this, IDE_XY_X_MAX), YMajor(this, IDE_XY_Y_MAJOR), YMinor(this, IDE_XY_Y_MINOR),
      YMinimum(this, IDE_XY_Y_MIN, XYRangeChars + 1), YMaximum(this, IDE_XY_Y_MAX, XYRangeChars + 1)
{
    // Each button is given the address of the plot's own colour, not a copy, so the plot must
    // outlive the dialog.
    for (std::size_t button = 0; button < Colors.size(); ++button)
        Colors[button] = std::make_unique<TColorButton>(this, XYColorButtons[button].Id,
                                                        &plot.GetColor(XYColorButtons[button].Color));
    for (std::size_t box = 0; box < Flags.size(); ++box)
        Flags[box] = std::make_unique<owl::TCheckBox>(this, XYFlagBoxes[box].Id);
    // The box ids are computed, not listed: pen 0 uses IDX_XY_PEN1_SHOWN and pen 5 that id plus 5,
    // so the six resource ids must stay consecutive.
    for (std::size_t pen = 0; pen < PenBoxes.size(); ++pen)
        PenBoxes[pen] = std::make_unique<owl::TCheckBox>(this, IDX_XY_PEN1_SHOWN + int(pen));
}

TXYPlotDialog::~TXYPlotDialog() = default;

void TXYPlotDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    const wchar_t* title = Plot.GetTitle().GetText();
    // The title is wide text and goes straight to the Windows call, as CanClose reads it back; a
    // title without text shows as empty.
    SetWindowTextW(Title.GetHandle(), title != nullptr ? title : L"");
    const TXYPlotSettings& settings = Plot.GetSettings();
    XMajor.SetText(std::to_string(settings.XMajorDivisions).c_str());
    XMinor.SetText(std::to_string(settings.XMinorDivisions).c_str());
    XMinimum.SetText(std::to_string(settings.XMinimum).c_str());
    XMaximum.SetText(std::to_string(settings.XMaximum).c_str());
    YMajor.SetText(std::to_string(settings.YMajorDivisions).c_str());
    YMinor.SetText(std::to_string(settings.YMinorDivisions).c_str());
    YMinimum.SetText(XYRangeText(settings.YMinimum).c_str());
    YMaximum.SetText(XYRangeText(settings.YMaximum).c_str());
    for (std::size_t box = 0; box < Flags.size(); ++box)
        Flags[box]->SetCheck(settings.*XYFlagBoxes[box].Flag != 0 ? BST_CHECKED : BST_UNCHECKED);
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen) {
        // The X value alone decides the tick. CanClose gives X and Y the same state, so the two
        // agree after an accepted OK.
        const TXYValue* x = Plot.GetPenXValue(pen);
        PenBoxes[std::size_t(pen)]->SetCheck(x != nullptr && x->IsInUse() != 0 ? BST_CHECKED
                                                                               : BST_UNCHECKED);
    }
}

// A pen whose dialog ends with OK is ticked when its X table tag is
// configured; a box is never cleared here.
void TXYPlotDialog::PenClicked(UINT id)
{
    int pen = 0;
    // The position of the id in XYPenButtons is the pen number; an id that is not in the table
    // ends the search at PenCount and is ignored.
    while (pen < TXYPlot::PenCount && XYPenButtons[pen] != int(id))
        ++pen;
    if (pen == TXYPlot::PenCount)
        return;
    TXYPlotConfigureDialog dialog(this, Plot, pen);
    if (dialog.Execute() != IDOK)
        return;
    // The X value is looked up after the dialog has run, since choosing a table there can replace
    // the tag it holds.
    const TXYValue* x = Plot.GetPenXValue(pen);
    if (x != nullptr && x->GetTag() != nullptr && x->GetTag()->IsConfigured())
        PenBoxes[std::size_t(pen)]->Check();
}

void TXYPlotDialog::ColorClicked(UINT id)
{
    for (std::size_t button = 0; button < Colors.size(); ++button)
        if (XYColorButtons[button].Id == int(id))
            Colors[button]->CmChooseColor();
}

std::optional<int> TXYPlotDialog::FieldInteger(const owl::TEdit& edit) const
{
    return WholeInteger(edit.GetText().c_str());
}

// The result is false in every case, so a reader can return this call directly and both report the
// problem and stop the close.
bool TXYPlotDialog::Refuse(const owl::TEdit& edit, const char* text) const
{
    CXBalloonMsg::Show(XYRefusalTitle, text, edit.GetHandle(), Handle, owl::TModule::Program(),
                       TTI_ERROR);
    ::SetFocus(edit.GetHandle());
    return false;
}

bool TXYPlotDialog::ReadCount(const owl::TEdit& edit, int& setting, const char* text)
{
    // Unreadable text counts as 0 and so meets the same refusal as a typed 0. The setting is
    // written before the test and holds the refused number until the next attempt.
    setting = FieldInteger(edit).value_or(0);
    return setting >= 1 || Refuse(edit, text);
}

bool TXYPlotDialog::ReadInteger(const owl::TEdit& edit, int& setting)
{
    const std::optional<int> value = FieldInteger(edit);
    // Unlike ReadCount, this leaves the setting untouched on a refusal and sets no lower limit,
    // because an axis may start at 0 or below.
    if (!value)
        return Refuse(edit, "Integer Value required");
    setting = *value;
    return true;
}

float TXYPlotDialog::FieldFloat(const owl::TEdit& edit) const
{
    // Text with no leading finite number reads as 0 without a refusal, so two empty Y fields reach
    // the order check as 0 and 0.
    return LeadingFiniteFloat(edit.GetText().c_str()).value_or(0.0F);
}

bool TXYPlotDialog::CanClose()
{
    wchar_t title[XYTitleChars + 1] = L"";
    // The size passed includes the terminator, so at most 510 characters of the title are kept.
    // The title is stored before the checks and stays stored if one of them refuses.
    GetWindowTextW(Title.GetHandle(), title, XYTitleChars + 1);
    Plot.GetTitle() = TVantikStringW(title);
    TXYPlotSettings& settings = Plot.EditSettings();
    // The || chain ends at the first reader that fails, so one balloon appears at a time and the
    // later fields keep their old settings.
    if (!ReadCount(XMajor, settings.XMajorDivisions, "Major divisions must be > 0")
        || !ReadCount(XMinor, settings.XMinorDivisions, "Minor divisions must be > 0")
        || !ReadInteger(XMinimum, settings.XMinimum) || !ReadInteger(XMaximum, settings.XMaximum)
        || !ReadCount(YMajor, settings.YMajorDivisions, "Divisions must be > 0")
        || !ReadCount(YMinor, settings.YMinorDivisions, "Divisions must be > 0"))
        return false;
    settings.YMinimum = FieldFloat(YMinimum);
    settings.YMaximum = FieldFloat(YMaximum);
    // The order is checked only after all four ends are stored, X before Y; a problem is reported
    // at the minimum field of the axis concerned.
    if (!CheckAxisRangeOrder(settings.XMinimum, settings.XMaximum, XMinimum.GetHandle(), Handle,
                             XYRefusalTitle)
        || !CheckAxisRangeOrder(settings.YMinimum, settings.YMaximum, YMinimum.GetHandle(), Handle,
                                XYRefusalTitle))
        return false;
    // The option flags and pen states are written only once every check has passed, so a refused
    // close leaves them as they were.
    for (std::size_t box = 0; box < Flags.size(); ++box)
        settings.*XYFlagBoxes[box].Flag = Flags[box]->IsChecked() ? 1 : 0;
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen) {
        const int shown = PenBoxes[std::size_t(pen)]->IsChecked() ? 1 : 0;
        // Both values of a pen take the state of its single box; a pen may lack either value, so
        // null is skipped.
        for (TXYValue* value : {Plot.GetPenXValue(pen), Plot.GetPenYValue(pen)})
            if (value != nullptr)
                value->SetInUse(shown);
    }
    return true;
}
