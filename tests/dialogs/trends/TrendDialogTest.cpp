// The trend dialog: its lists by item data, the span's limits, the axis
// fields' refusals, the label format, the pens' boxes and the help by
// control.

#include "dialogs/trends/TrendDialog.h"

#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/TrendDialogIds.h"
#include "resources/dialogs/trends/TrendPenDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/RefreshTime.h"
#include "trends/Trend.h"
#include "trends/TrendPen.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

class TrendDialogTest : public testing::Test {
  protected:
    TrendDialogTest() { Mixer.AddItem("Level", 12, itFloat); }

    std::unique_ptr<TTrendDialog> Open()
    {
        auto dialog = std::make_unique<TTrendDialog>(nullptr, Trend);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    // A pen bound to Mixer's Level, switched on or off.
    void BindPen(int number, bool enabled)
    {
        TTrendPen& pen = *Trend.GetPen(number);
        pen.TagSlot().reset(Mixer.NewTagOf("Level"));
        if (enabled)
            pen.Enable();
        else
            pen.Disable();
    }
    static bool Enabled(const TTrendDialog& dialog, int id)
    {
        return IsWindowEnabled(ItemOf(dialog, id)) != FALSE;
    }

    MixerItems Mixer;
    TRefreshTimeList Groups;
    ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> GroupsSet{Groups};
    TTrend Trend{0, 0, 300, 200, 1};
    BalloonRecorder Balloons;
};

} // namespace

// The lists offer their entries in order and select the trend's values;
// a choice stores the entry's item data, not its position, at once.
TEST_F(TrendDialogTest, ListsStoreItemData)
{
    Trend.EditSettings().RefreshGroup = 4;
    Trend.SetDisableMode(TTrend::DisableMinimized);
    const auto dialog = Open();
    EXPECT_EQ(ComboEntries(ItemOf(*dialog, IDC_TREND_UNITS)),
              (std::vector<std::string>{"Seconds", "Minutes", "Hours"}));
    EXPECT_EQ(ComboEntries(ItemOf(*dialog, IDC_TREND_X_LABELS)),
              (std::vector<std::string>{"Top", "Bottom", "Top & Bottom", "None"}));
    EXPECT_EQ(ComboEntries(ItemOf(*dialog, IDC_TREND_Y_LABELS)),
              (std::vector<std::string>{"Left", "Right", "Right & Left", "None"}));
    EXPECT_EQ(ComboEntries(ItemOf(*dialog, IDC_TREND_DISABLE)),
              (std::vector<std::string>{"Never", "When Window Closed", "When Window Minimized",
                                        "Window Closed or Minimized"}));
    EXPECT_EQ(ComboEntries(ItemOf(*dialog, IDC_TREND_REFRESH)).size(), 14u);
    EXPECT_EQ(ComboSelection(ItemOf(*dialog, IDC_TREND_UNITS)), "Seconds");
    EXPECT_EQ(ComboSelection(ItemOf(*dialog, IDC_TREND_DISABLE)), "When Window Minimized");
    EXPECT_EQ(SendMessageA(ItemOf(*dialog, IDC_TREND_REFRESH), CB_GETCURSEL, 0, 0), 4);

    Choose(dialog->GetHandle(), IDC_TREND_UNITS, "Hours", true);
    Choose(dialog->GetHandle(), IDC_TREND_Y_LABELS, "Right & Left", true);
    Choose(dialog->GetHandle(), IDC_TREND_DISABLE, "Never", true);
    const TTrendSettings& settings = Trend.GetSettings();
    EXPECT_EQ(settings.TimeSpanUnits, TTrendSettings::Hours);
    EXPECT_EQ(settings.YLabelsPosition, TTrendSettings::YLabelsRightAndLeft);
    EXPECT_EQ(Trend.GetDisableMode(), int(TTrend::DisableNever));
    dialog->Destroy(IDCANCEL);
}

// A trend stored in milliseconds shows no unit; the fields show the
// settings, the range signed.
TEST_F(TrendDialogTest, FieldsShowTheTrend)
{
    TTrendSettings& settings = Trend.EditSettings();
    settings.TimeSpanUnits = TTrendSettings::Milliseconds;
    settings.TimeSpan = 5000;
    settings.YMinimum = -40;
    settings.YMaximum = 160;
    Trend.GetTitle() = TVantikStringW(L"Boiler");
    const auto dialog = Open();
    EXPECT_EQ(ComboSelection(ItemOf(*dialog, IDC_TREND_UNITS)), "");
    EXPECT_EQ(ItemText(*dialog, IDE_TREND_NAME), "Boiler");
    EXPECT_EQ(ItemText(*dialog, IDE_TREND_SPAN), "5000");
    EXPECT_EQ(ItemText(*dialog, IDE_TREND_X_MAJOR), "4");
    EXPECT_EQ(ItemText(*dialog, IDE_TREND_Y_MINOR), "4");
    EXPECT_EQ(ItemText(*dialog, IDE_TREND_Y_RANGE_MIN), "-40");
    EXPECT_EQ(ItemText(*dialog, IDE_TREND_Y_RANGE_MAX), "160");
    dialog->Destroy(IDCANCEL);
}

// Fourteen days is the longest span, whatever the unit; the count field
// takes four digits.
TEST_F(TrendDialogTest, TimeSpanLimit)
{
    const struct {
        int Units;
        const char* Span;
        bool Accepted;
    } cases[] = {{TTrendSettings::Hours, "336", true},    {TTrendSettings::Hours, "337", false},
                 {TTrendSettings::Hours, "9999", false},  {TTrendSettings::Minutes, "9999", true},
                 {TTrendSettings::Seconds, "9999", true}, {TTrendSettings::Milliseconds, "9999", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Units) + " " + c.Span);
        Balloons.Clear();
        Trend.EditSettings().TimeSpanUnits = c.Units;
        const auto dialog = Open();
        SetItemText(*dialog, IDE_TREND_SPAN, c.Span);
        EXPECT_EQ(dialog->CanClose(), c.Accepted);
        EXPECT_EQ(Trend.GetSettings().TimeSpan, std::stoi(c.Span));
        if (!c.Accepted)
            Balloons.ExpectOnlyError(ItemOf(*dialog, IDE_TREND_SPAN), "Time Span",
                                     "Maximum Chart time span is 14 days.");
        dialog->Destroy(IDCANCEL);
    }
}

// A span of 0 is refused with its own balloon (two blanks in its title),
// before any other field is read.
TEST_F(TrendDialogTest, ZeroSpan)
{
    const auto dialog = Open();
    SetItemText(*dialog, IDE_TREND_SPAN, "0");
    SetItemText(*dialog, IDE_TREND_X_MAJOR, "x");
    EXPECT_FALSE(dialog->CanClose());
    Balloons.ExpectOnlyError(ItemOf(*dialog, IDE_TREND_SPAN), "Time  Span",
                             "Value must be greater than zero");
    dialog->Destroy(IDCANCEL);
}

// Unreadable division fields each show the reader's balloon and reading
// goes on; a count below 1 stops at its field. Fields disabled by the
// label positions are checked all the same.
TEST_F(TrendDialogTest, DivisionFields)
{
    {
        const auto dialog = Open();
        SetItemText(*dialog, IDE_TREND_X_MINOR, "ab");
        SetItemText(*dialog, IDE_TREND_Y_MAJOR, "cd");
        SetItemText(*dialog, IDE_TREND_Y_RANGE_MAX, "500");
        EXPECT_FALSE(dialog->CanClose());
        EXPECT_EQ(Balloons.Titles(), (std::vector<std::string>{"Horizontal Minor Divisions",
                                                             "Vertical Major Divisions"}));
        EXPECT_EQ(Trend.GetSettings().YMaximum, 500);
        dialog->Destroy(IDCANCEL);
    }
    Balloons.Clear();
    Trend.EditSettings().YLabelsPosition = TTrendSettings::LabelsNone;
    const auto dialog = Open();
    EXPECT_FALSE(Enabled(*dialog, IDE_TREND_Y_LABEL_INTERVAL));
    SetItemText(*dialog, IDE_TREND_Y_LABEL_INTERVAL, "0");
    SetItemText(*dialog, IDE_TREND_X_MAJOR, "9999");
    EXPECT_FALSE(dialog->CanClose());
    Balloons.ExpectOnlyError(ItemOf(*dialog, IDE_TREND_Y_LABEL_INTERVAL),
                             "Vertical Label Interval", "Value must be greater than 0.");
    EXPECT_EQ(Trend.GetSettings().XMajorDivisions, 9999);
    dialog->Destroy(IDCANCEL);
}

// The value labels' range must rise from its minimum to its maximum, as the
// XY plot's axes must: anything else is refused at the minimum. An end the
// reader refused is not compared.
TEST_F(TrendDialogTest, LabelRangeMustRise)
{
    const struct {
        const char* Minimum;
        const char* Maximum;
        std::vector<std::string> Titles;
    } cases[] = {
        {"100", "0", {"Vertical Label Range Min Value"}},
        {"50", "50", {"Vertical Label Range Min Value"}},
        {"-40", "160", {}},
        {"100", "x", {"Vertical Label Range Max Value"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Minimum) + " to " + c.Maximum);
        Balloons.Clear();
        const auto dialog = Open();
        SetItemText(*dialog, IDE_TREND_Y_RANGE_MIN, c.Minimum);
        SetItemText(*dialog, IDE_TREND_Y_RANGE_MAX, c.Maximum);
        EXPECT_EQ(dialog->CanClose(), c.Titles.empty());
        EXPECT_EQ(Balloons.Titles(), c.Titles);
        EXPECT_EQ(Trend.GetSettings().YMinimum, std::stoi(c.Minimum));
        if (c.Titles.size() == 1 && c.Titles[0] == "Vertical Label Range Min Value") {
            Balloons.ExpectOnlyError(ItemOf(*dialog, IDE_TREND_Y_RANGE_MIN), c.Titles[0].c_str(),
                                     "Minimum value must be less than maximum value");
            EXPECT_EQ(GetFocus(), ItemOf(*dialog, IDE_TREND_Y_RANGE_MIN));
        }
        dialog->Destroy(IDCANCEL);
    }
}

// Time labels need a field unless there are none; the boxes follow the
// position and write at once.
TEST_F(TrendDialogTest, LabelFormat)
{
    const auto dialog = Open();
    for (const int id : {IDX_TREND_HOURS, IDX_TREND_MINUTES, IDX_TREND_SECONDS})
        Click(ItemOf(*dialog, id));
    const TTrendSettings& settings = Trend.GetSettings();
    EXPECT_EQ(settings.LabelHours + settings.LabelMinutes + settings.LabelSeconds, 0);
    EXPECT_FALSE(dialog->CanClose());
    Balloons.ExpectOnlyError(ItemOf(*dialog, IDOK), "Trend Configuration",
                             "Must Select Horizontal Label Format");
    Choose(dialog->GetHandle(), IDC_TREND_X_LABELS, "None", true);
    EXPECT_EQ(settings.XLabelsPosition, TTrendSettings::LabelsNone);
    for (const int id : {IDX_TREND_HOURS, IDX_TREND_SECONDS, IDE_TREND_X_LABEL_INTERVAL})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    EXPECT_TRUE(dialog->CanClose());
    Choose(dialog->GetHandle(), IDC_TREND_X_LABELS, "Top", true);
    EXPECT_TRUE(Enabled(*dialog, IDX_TREND_MINUTES));
    Click(ItemOf(*dialog, IDX_TREND_MINUTES));
    EXPECT_EQ(settings.LabelMinutes, 1);
    dialog->Destroy(IDCANCEL);
}

// A pen's box is offered only for a configured tag and shows whether the
// pen is on; a click switches the pen.
TEST_F(TrendDialogTest, PenBoxes)
{
    BindPen(0, true);
    BindPen(1, false);
    const auto dialog = Open();
    EXPECT_TRUE(IsItemChecked(*dialog, IDX_TREND_PEN1_ENABLED));
    EXPECT_TRUE(Enabled(*dialog, IDX_TREND_PEN1_ENABLED + 1));
    EXPECT_FALSE(IsItemChecked(*dialog, IDX_TREND_PEN1_ENABLED + 1));
    EXPECT_FALSE(Enabled(*dialog, IDX_TREND_PEN1_ENABLED + 2));
    Click(ItemOf(*dialog, IDX_TREND_PEN1_ENABLED));
    Click(ItemOf(*dialog, IDX_TREND_PEN1_ENABLED + 1));
    EXPECT_EQ(Trend.GetPen(0)->IsEnabled(), 0);
    EXPECT_EQ(Trend.GetPen(1)->IsEnabled(), 1);
    dialog->Destroy(IDCANCEL);
}

// A pen's dialog edits a scratch pen: Cancel keeps the trend's, OK copies
// it back, and a pen given its first tag is switched on with its box.
TEST_F(TrendDialogTest, PenDialog)
{
    Trend.GetPen(2)->Disable();
    const auto dialog = Open();
    {
        const WhenShown cancel("Trend Pen #3 Configuration", [](HWND pen) {
            SetWindowTextA(GetDlgItem(pen, IDE_TPEN_MAXIMUM), "77");
            Press(pen, IDCANCEL);
        });
        Press(*dialog, IDB_TREND_PEN1 + 2);
        EXPECT_TRUE(cancel.Done());
    }
    EXPECT_STREQ(Trend.GetPen(2)->GetMaxText(), "");
    // The tag taken builds its item addresses, which an engine without a
    // definition answers with a box of its own.
    const MessageBoxRecorder boxes;
    const WhenShown ok("Trend Pen #3 Configuration", [](HWND pen) {
        SetActiveWindow(pen);
        SendMessageA(GetDlgItem(pen, IDE_TAG_LINE), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        const HWND engines = GetDlgItem(pen, IDC_PICKER_ENGINE);
        SendMessageA(engines, CB_SELECTSTRING, WPARAM(-1), LPARAM("Mixer"));
        SendMessageA(pen, WM_COMMAND, MAKEWPARAM(IDC_PICKER_ENGINE, CBN_SELENDOK), LPARAM(engines));
        const HWND items = GetDlgItem(pen, IDC_PICKER_ITEM);
        SendMessageA(items, CB_SELECTSTRING, WPARAM(-1), LPARAM("Level"));
        SendMessageA(pen, WM_COMMAND, MAKEWPARAM(IDC_PICKER_ITEM, CBN_SELENDOK), LPARAM(items));
        SetWindowTextA(GetDlgItem(pen, IDE_TPEN_MAXIMUM), "77");
        SetWindowTextA(GetDlgItem(pen, IDE_TPEN_MINIMUM), "7");
        SetWindowTextA(GetDlgItem(pen, IDE_TPEN_WIDTH), "2");
        Press(pen, IDOK);
        if (IsWindow(pen) && IsWindowVisible(pen))
            Press(pen, IDOK);
    });
    Press(*dialog, IDB_TREND_PEN1 + 2);
    ASSERT_TRUE(ok.Done());
    const TTrendPen& pen = *Trend.GetPen(2);
    EXPECT_STREQ(pen.GetMaxText(), "77");
    EXPECT_EQ(pen.GetLinePen()->GetWidth(), 2);
    ASSERT_NE(pen.GetTag(), nullptr);
    EXPECT_TRUE(pen.GetTag()->IsConfigured());
    EXPECT_EQ(pen.IsEnabled(), 1);
    EXPECT_TRUE(Enabled(*dialog, IDX_TREND_PEN1_ENABLED + 2));
    EXPECT_TRUE(IsItemChecked(*dialog, IDX_TREND_PEN1_ENABLED + 2));
    dialog->Destroy(IDCANCEL);
}

// The axis controls answer their own help contexts.
TEST_F(TrendDialogTest, HelpByControl)
{
    const auto dialog = Open();
    for (const int id : {204, 205, 206, 222, 223, 224, 236, 237, 238, 302})
        EXPECT_EQ(dialog->GetHelpContextId(id), 76808) << id;
    for (const int id : {207, 208, 209, 210, 211, 225, 226, 227, 303})
        EXPECT_EQ(dialog->GetHelpContextId(id), 76809) << id;
    for (const int id : {201, 202, 220, 221, 228, 239, 300, 301, 304, 1, -1})
        EXPECT_EQ(dialog->GetHelpContextId(id), 76810) << id;
    dialog->Destroy(IDCANCEL);
}
