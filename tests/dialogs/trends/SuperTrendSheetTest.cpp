// The SuperTrend sheet and its pages, driven on a working copy: what each
// page shows, what its OK stores or refuses, the handlers that change the
// copy at once, and the id change that waits for the copy's installation.

#include "dialogs/trends/SuperTrendSheet.h"

#include "dialogs/trends/SuperTrendPensPage.h"
#include "dialogs/trends/SuperTrendSetupPage.h"
#include "dialogs/trends/SuperTrendYAxisFormatDialog.h"
#include "foundation/system/File.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccessA.h"
#include "owl/FrameWindow.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "resources/foundation/DialogIds.h"
#include "tags/ItemTypes.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The pages by tab.
enum : int { SetupTab, XAxisTab, YAxisTab, ZoomTab, HotKeysTab, Pens1Tab, Pens9Tab };

bool EnabledIn(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

class SuperTrendSheetTest : public testing::Test {
  protected:
    SuperTrendSheetTest() { Trend.SetSuperTrendId(5); }
    ~SuperTrendSheetTest() override
    {
        if (Sheet != nullptr && Sheet->IsWindow())
            Sheet->Destroy();
    }

    void Open()
    {
        Sheet = std::make_unique<TSuperTrendSheet>(nullptr, &Trend,
                                                   [this](TSuperTrend&) { ++PositionsShown; });
        ASSERT_TRUE(Sheet->Create());
    }
    // The page shown; false when the page left refused.
    bool Show(int tab) { return Sheet->SelectPage(tab); }
    owl::TPropertyPage& PageAt(int tab) const { return *Sheet->GetPages()[std::size_t(tab)]; }
    HWND Page(int tab) const { return PageAt(tab).GetHandle(); }
    HWND Item(int tab, int id) const { return GetDlgItem(Page(tab), id); }
    void Set(int tab, int id, const std::string& text) const { SetItemText(PageAt(tab), id, text); }
    std::string Text(int tab, int id) const { return ItemText(PageAt(tab), id); }
    // True when the sheet accepted and ended.
    bool Ok()
    {
        Press(*Sheet, IDOK);
        return !Sheet->IsWindow() && Sheet->GetReturnValue() == IDOK;
    }
    // The single balloon's title and text.
    std::pair<std::string, std::string> Balloon() const
    {
        if (Balloons.Calls().size() != 1)
            return {"balloons: " + std::to_string(Balloons.Calls().size()), ""};
        return {Narrow(Balloons.Calls()[0].Title), Narrow(Balloons.Calls()[0].Text)};
    }

    TSuperTrend Trend{10, 20, 310, 220, 1};
    std::unique_ptr<TSuperTrendSheet> Sheet;
    int PositionsShown = 0;
    BalloonRecorder Balloons;
};

// A project that centres dialogs over the window they belong to.
class CentringOverWindowProject : public TestProject {
  public:
    RECT DialogCentringRect() const override { return {0, -1, 0, -1}; }
};

} // namespace

// Centred over a window narrower than itself at an edge of the screen, the
// sheet still opens whole on the screen's work area, at either corner.
TEST_F(SuperTrendSheetTest, OpensOnTheScreenOverAWindowAtItsEdge)
{
    const CentringOverWindowProject project;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT& work = monitor.rcWork;
    owl::TFrameWindow frame(nullptr, "SuperTrend sheet test frame");
    ASSERT_TRUE(frame.Create());
    const POINT corners[] = {{work.left, work.top}, {work.right - 120, work.bottom - 80}};
    for (const POINT& corner : corners) {
        SCOPED_TRACE(testing::Message() << corner.x << ", " << corner.y);
        MoveWindow(frame.GetHandle(), corner.x, corner.y, 120, 80, FALSE);
        TSuperTrendSheet sheet(&frame, &Trend);
        ASSERT_TRUE(sheet.Create());
        RECT placed = {};
        GetWindowRect(sheet.GetHandle(), &placed);
        EXPECT_GE(placed.left, work.left);
        EXPECT_GE(placed.top, work.top);
        EXPECT_LE(placed.right, work.right);
        EXPECT_LE(placed.bottom, work.bottom);
        sheet.Destroy();
    }
}

// The sheet's seven tabs in order; each page's Help opens its own topic.
TEST_F(SuperTrendSheetTest, PagesInOrderEachWithItsHelpTopic)
{
    Open();
    const struct {
        const char* Title;
        DWORD_PTR Topic;
    } pages[] = {{"Setup", 106701},    {"X-axis", 106702},   {"Y-axis", 106703},   {"Zoom", 106704},
                 {"Hot Keys", 106705}, {"Pens 1-8", 106706}, {"Pens 9-16", 106707}};
    HtmlHelpRecorder help;
    for (int tab = 0; tab < 7; ++tab) {
        SCOPED_TRACE(pages[tab].Title);
        EXPECT_EQ(SheetTabText(Sheet->GetHandle(), tab), pages[tab].Title);
        ASSERT_TRUE(Show(tab));
        Press(*Sheet, IDHELP);
        ASSERT_EQ(help.Calls().size(), std::size_t(tab + 1));
        EXPECT_EQ(help.Calls().back().Command, UINT(HH_HELP_CONTEXT));
        EXPECT_EQ(help.Calls().back().Data, pages[tab].Topic);
    }
    EXPECT_EQ(TextOf(Sheet->GetHandle()), "SuperTrend Setup");
    EXPECT_EQ(GetWindowLongA(Sheet->GetHandle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
}

// The Setup page shows the copy and stores it on OK; a refresh group
// outside the list selects nothing and stores 0; the position is shown on
// the window once.
TEST_F(SuperTrendSheetTest, SetupShowsAndStoresTheCopy)
{
    Trend.SetRefreshGroup(20);
    Trend.SetDisableScanning(2);
    Trend.SetDisplayMode(TSuperTrend::RealTime);
    Open();
    EXPECT_EQ(Text(SetupTab, IDB_STS_LOG_FILE), "Log To...");
    EXPECT_FALSE(EnabledIn(Page(SetupTab), IDB_STS_LOG_FILE));
    EXPECT_TRUE(IsItemChecked(PageAt(SetupTab), IDR_STS_REAL_TIME));
    EXPECT_EQ(Text(SetupTab, IDT_STS_ID), "0005");
    EXPECT_EQ(Text(SetupTab, IDE_STS_COMPUTER), "Local computer");
    EXPECT_EQ(ComboSelection(Item(SetupTab, IDC_STS_REFRESH)), "");
    EXPECT_EQ(ComboSelection(Item(SetupTab, IDC_STS_DISABLE)), "When Window Minimized");
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
             {IDE_STS_X, "10"}, {IDE_STS_Y, "20"}, {IDE_STS_W, "300"}, {IDE_STS_H, "200"}})
        EXPECT_EQ(Text(SetupTab, id), text) << id;

    Set(SetupTab, IDE_STS_X, "-5");
    Set(SetupTab, IDE_STS_W, "0");
    Choose(Page(SetupTab), IDC_STS_DISABLE, "Never", true);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Trend.GetRefreshGroup(), 0);
    EXPECT_EQ(Trend.GetDisableScanning(), 0);
    EXPECT_EQ(Trend.FirstCorner().X, -5);
    EXPECT_EQ(Trend.SecondCorner().X, -5);
    EXPECT_EQ(Trend.SecondCorner().Y, 220);
    EXPECT_EQ(PositionsShown, 1);
}

// X, Y, W and H are read in that order: the first that is not an integer
// is refused at its edit, those before it already read.
TEST_F(SuperTrendSheetTest, SetupRefusesTheFirstEntryThatIsNoInteger)
{
    const int order[] = {IDE_STS_X, IDE_STS_Y, IDE_STS_W, IDE_STS_H};
    for (const int bad : order) {
        SCOPED_TRACE(bad);
        Open();
        for (const int id : order)
            Set(SetupTab, id, id == bad ? "" : "7");
        for (const int id : order)
            if (id > bad)
                Set(SetupTab, id, "x");
        Balloons.Clear();
        EXPECT_FALSE(Ok());
        Balloons.ExpectOnlyError(Item(SetupTab, bad), "Setup", "Invalid Entry");
        EXPECT_EQ(PositionsShown, 0);
        Sheet->Destroy();
    }
}

// The type radios write at once: Real-Time greys "Log To..." and every
// control of the Zoom page.
TEST_F(SuperTrendSheetTest, RealTimeGreysLogFileAndZoom)
{
    Trend.SetDisplayMode(TSuperTrend::Combined);
    Open();
    EXPECT_TRUE(EnabledIn(Page(SetupTab), IDB_STS_LOG_FILE));
    Click(Item(SetupTab, IDR_STS_REAL_TIME));
    EXPECT_EQ(Trend.GetDisplayMode(), TSuperTrend::RealTime);
    EXPECT_FALSE(EnabledIn(Page(SetupTab), IDB_STS_LOG_FILE));
    ASSERT_TRUE(Show(ZoomTab));
    for (const int id :
         {IDG_STZ_ZOOM, IDT_STZ_IN, IDE_STZ_IN_SPAN, IDC_STZ_OUT_MAJOR_UNIT, IDE_STZ_OUT_MINOR})
        EXPECT_FALSE(EnabledIn(Page(ZoomTab), id)) << id;
    ASSERT_TRUE(Show(SetupTab));
    Click(Item(SetupTab, IDR_STS_HISTORICAL));
    ASSERT_TRUE(Show(ZoomTab));
    EXPECT_TRUE(EnabledIn(Page(ZoomTab), IDE_STZ_IN_SPAN));
}

// A stored zoom span the checks refuse (a major division of 0 from a file)
// cannot be corrected while the page is disabled: the page then accepts and
// stores nothing, so the sheet can still be left and closed.
TEST_F(SuperTrendSheetTest, DisabledZoomPageAcceptsAndStoresNothing)
{
    Trend.SetDisplayMode(TSuperTrend::RealTime);
    Trend.GetZoomInSpan().MajorCount = 0;
    const XAxisSpan before = Trend.GetZoomInSpan();
    Open();
    ASSERT_TRUE(Show(ZoomTab));
    EXPECT_TRUE(Show(SetupTab));
    EXPECT_TRUE(Ok());
    EXPECT_TRUE(Balloons.Calls().empty());
    EXPECT_EQ(Trend.GetZoomInSpan(), before);
}

// A page never opened leaves its part of the copy as it was.
TEST_F(SuperTrendSheetTest, UnopenedPagesLeaveTheirFields)
{
    Trend.GetNormalSpan().SpanCount = 0;
    Trend.GetPen(3).SetActive(1);
    const XAxisSpan normal = Trend.GetNormalSpan();
    Open();
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Trend.GetNormalSpan(), normal);
    EXPECT_EQ(Trend.GetPen(3).GetActive(), 1) << "no bound tag, but the page was not shown";
}

// The X-axis checks, each case on a fresh sheet: the entries typed, then
// the balloon's title and text (none when accepted) and the edit it names.
TEST_F(SuperTrendSheetTest, XAxisChecks)
{
    const struct {
        const char* Span;
        const char* SpanUnit;
        const char* Major;
        const char* MajorUnit;
        const char* Minor;
        const char* Title;
        const char* Text;
        int At;
    } cases[] = {
        {"49", "Days", "1", "Days", "0", "", "", 0},
        {"50", "Days", "1", "Days", "0", "X-Axis Setup Page",
         "The maximum length of a SuperTrend view is 49 days.", IDE_STX_SPAN},
        {"1176", "Hours", "1", "Hours", "2", "", "", 0},
        {"1177", "Hours", "1", "Hours", "2", "X-Axis Setup Page",
         "The maximum length of a SuperTrend view is 49 days.", IDE_STX_SPAN},
        {"2", "Minutes", "120", "Seconds", "1", "", "", 0},
        {"2", "Minutes", "121", "Seconds", "1", "SuperTrend Configuration Dialog",
         "Major divisions cannot be greater than the overall time span.", IDE_STX_MAJOR},
        {"0", "Minutes", "1", "Seconds", "1", "X-Axis Setup Page",
         "Time Span values must be greater than zero", IDE_STX_SPAN},
        {"5", "Minutes", "0", "Seconds", "1", "X-Axis Setup Page",
         "Time Division values must be greater than zero", IDE_STX_MAJOR},
        {"5", "Minutes", "50", "Days", "1", "SuperTrend Configuration Dialog",
         "The maximum length of a SuperTrend view is 49 days.", IDE_STX_MAJOR},
        {"-1", "Minutes", "1", "Seconds", "1", "Value", "", IDE_STX_SPAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Span) + " " + c.SpanUnit + " / " + c.Major + " " + c.MajorUnit);
        Open();
        ASSERT_TRUE(Show(XAxisTab));
        Set(XAxisTab, IDE_STX_SPAN, c.Span);
        Choose(Page(XAxisTab), IDC_STX_SPAN_UNIT, c.SpanUnit, true);
        Set(XAxisTab, IDE_STX_MAJOR, c.Major);
        Choose(Page(XAxisTab), IDC_STX_MAJOR_UNIT, c.MajorUnit, true);
        Set(XAxisTab, IDE_STX_MINOR, c.Minor);
        Balloons.Clear();
        const bool accepted = Ok();
        EXPECT_EQ(accepted, *c.Title == '\0');
        if (accepted) {
            EXPECT_TRUE(Balloons.Calls().empty());
            EXPECT_EQ(Trend.GetNormalSpan().SpanCount, std::stoi(c.Span));
            EXPECT_EQ(Trend.GetNormalSpan().MajorCount, std::stoi(c.Major));
            continue;
        }
        ASSERT_EQ(Balloons.Calls().size(), 1u);
        EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), c.Title);
        if (*c.Text != '\0') {
            EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), c.Text);
        }
        EXPECT_EQ(Balloons.Calls()[0].Control, Item(XAxisTab, c.At));
        EXPECT_FALSE(Show(SetupTab)) << "the page keeps the user";
        Sheet->Destroy();
    }
}

// A unit outside the list (Milliseconds from a file) selects nothing and is
// kept, with its milliseconds, when the page stores the span.
TEST_F(SuperTrendSheetTest, UnlistedUnitIsKept)
{
    XAxisSpan& normal = Trend.GetNormalSpan();
    normal.SpanUnit.Set(TimerUnit::Milliseconds);
    normal.SpanCount = 90000;
    normal.SpanMilliseconds = 90000;
    Open();
    ASSERT_TRUE(Show(XAxisTab));
    EXPECT_EQ(ComboSelection(Item(XAxisTab, IDC_STX_SPAN_UNIT)), "");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Trend.GetNormalSpan().SpanUnit.Get(), TimerUnit::Milliseconds);
    EXPECT_EQ(Trend.GetNormalSpan().SpanMilliseconds, 90000u);
}

// The zero zoom spans name different titles; 0 minor divisions pass.
TEST_F(SuperTrendSheetTest, ZoomZeroSpansAndMinorDivisions)
{
    Trend.SetDisplayMode(TSuperTrend::Historical);
    const struct {
        int Id;
        const char* Title;
    } cases[] = {{IDE_STZ_IN_SPAN, "Zoom Page"},
                 {IDE_STZ_OUT_SPAN, "SuperTrend Configuration Dialog"},
                 {IDE_STZ_IN_MINOR, ""}};
    const XAxisSpan in = Trend.GetZoomInSpan();
    const XAxisSpan out = Trend.GetZoomOutSpan();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        Trend.GetZoomInSpan() = in;
        Trend.GetZoomOutSpan() = out;
        Open();
        ASSERT_TRUE(Show(ZoomTab));
        Set(ZoomTab, c.Id, "0");
        Balloons.Clear();
        const bool accepted = Ok();
        EXPECT_EQ(accepted, *c.Title == '\0');
        if (accepted) {
            EXPECT_EQ(Trend.GetZoomInSpan().MinorDivisions, 0);
            continue;
        }
        EXPECT_EQ(Balloon(),
                  std::make_pair(std::string(c.Title),
                                 std::string("Time Span values must be greater than zero")));
        Sheet->Destroy();
    }
}

// Default scaling with equal limits is refused at the minimum; a limit of
// more than thirty digits that the page wrote reads back unchanged.
TEST_F(SuperTrendSheetTest, YAxisDefaultRange)
{
    Trend.SetUseDefaultScaling(1);
    Open();
    ASSERT_TRUE(Show(YAxisTab));
    Set(YAxisTab, IDE_STY_MIN, "10");
    Set(YAxisTab, IDE_STY_MAX, "10");
    EXPECT_FALSE(Ok());
    EXPECT_EQ(Balloon(),
              std::make_pair(std::string("Value Error"),
                             std::string("Maximum Value must be greater than Minimum Value")));
    EXPECT_EQ(Balloons.Calls()[0].Control, Item(YAxisTab, IDE_STY_MIN));
    Sheet->Destroy();

    Trend.SetDefaultRange(-1e30f, 3e38f);
    Open();
    ASSERT_TRUE(Show(YAxisTab));
    Balloons.Clear();
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Trend.GetDefaultMinimum(), -1e30f);
    EXPECT_EQ(Trend.GetDefaultMaximum(), 3e38f);
}

// Logarithmic reaches the SuperTrend and all 17 pens at once, and locks
// the scaling, the default range and the major divisions.
TEST_F(SuperTrendSheetTest, LogarithmicReachesEveryPen)
{
    Open();
    ASSERT_TRUE(Show(YAxisTab));
    Click(Item(YAxisTab, IDX_STY_LOGARITHMIC));
    EXPECT_TRUE(Trend.IsLogarithmic());
    for (int pen = 0; pen <= TSuperTrend::PenCount; ++pen)
        EXPECT_TRUE(Trend.GetPen(pen).IsLogarithmic()) << pen;
    for (const int id : {IDE_STY_MAJOR, IDR_STY_DEFAULT_SCALING, IDE_STY_MIN})
        EXPECT_FALSE(EnabledIn(Page(YAxisTab), id)) << id;
    EXPECT_TRUE(EnabledIn(Page(YAxisTab), IDE_STY_MINOR));
}

// Pen scaling frees the "Active Pen Color" buttons; a pen-coloured major
// grid disables its swatch, and "Color" again does not enable it.
TEST_F(SuperTrendSheetTest, SwatchesFollowOnlyTheirPenButtons)
{
    Trend.SetUseDefaultScaling(1);
    Open();
    ASSERT_TRUE(Show(YAxisTab));
    EXPECT_FALSE(EnabledIn(Page(YAxisTab), IDR_STY_MAJOR_PEN));
    Click(Item(YAxisTab, IDR_STY_PEN_SCALING));
    EXPECT_EQ(Trend.GetUseDefaultScaling(), 0);
    EXPECT_TRUE(EnabledIn(Page(YAxisTab), IDR_STY_MAJOR_PEN));
    Click(Item(YAxisTab, IDR_STY_MAJOR_PEN));
    EXPECT_FALSE(EnabledIn(Page(YAxisTab), IDB_STY_MAJOR_COLOR));
    Click(Item(YAxisTab, IDR_STY_MAJOR_OWN));
    EXPECT_FALSE(EnabledIn(Page(YAxisTab), IDB_STY_MAJOR_COLOR));
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Trend.GetYMajorUsesPenColor(), 0);
}

// Zoom In with Ctrl, Shift and F5 stores code 116 and modifiers 6, shown
// again on reselection; commands 12 to 14 are not offered.
TEST_F(SuperTrendSheetTest, HotKeysWriteAtOnce)
{
    Open();
    ASSERT_TRUE(Show(HotKeysTab));
    const std::vector<std::string> commands = ListEntries(Item(HotKeysTab, IDL_STK_COMMANDS));
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(commands.back(), "Log - Forward Screen");
    EXPECT_EQ(ComboEntries(Item(HotKeysTab, IDC_STK_KEY)).size(), 93u);
    Click(Item(HotKeysTab, IDX_STK_CTRL));
    EXPECT_EQ(Trend.GetHotKeyModifiers(0), 0) << "no command selected";
    Choose(Page(HotKeysTab), IDL_STK_COMMANDS, "Zoom In");
    EXPECT_FALSE(IsItemChecked(PageAt(HotKeysTab), IDX_STK_CTRL));
    Click(Item(HotKeysTab, IDX_STK_CTRL));
    Click(Item(HotKeysTab, IDX_STK_SHIFT));
    Choose(Page(HotKeysTab), IDC_STK_KEY, "F5", true);
    EXPECT_EQ(Trend.GetHotKey(0), 116);
    EXPECT_EQ(Trend.GetHotKeyModifiers(0), 6);
    Choose(Page(HotKeysTab), IDL_STK_COMMANDS, "Zoom Out");
    EXPECT_EQ(ComboSelection(Item(HotKeysTab, IDC_STK_KEY)), "<None>");
    Choose(Page(HotKeysTab), IDL_STK_COMMANDS, "Zoom In");
    EXPECT_TRUE(IsItemChecked(PageAt(HotKeysTab), IDX_STK_CTRL));
    EXPECT_TRUE(IsItemChecked(PageAt(HotKeysTab), IDX_STK_SHIFT));
    EXPECT_EQ(ComboSelection(Item(HotKeysTab, IDC_STK_KEY)), "F5");
}

// A checked box on a pen without a bound tag stays off; Clear gives the pen
// a new pen's settings but keeps its number and its deadband.
TEST_F(SuperTrendSheetTest, PenRows)
{
    TSuperTrendPen& pen = Trend.GetPen(5);
    pen.GetName().Assign(L"Flow", 0);
    pen.GetColor() = TMMIColor(1, 2, 3);
    pen.SetActive(1);
    Trend.SetDeadband(5, 2.5f, false);
    Open();
    ASSERT_TRUE(Show(Pens1Tab));
    EXPECT_EQ(Text(Pens1Tab, 5003), "Flow");
    EXPECT_TRUE(IsItemChecked(PageAt(Pens1Tab), 5004));
    Click(Item(Pens1Tab, 2004));
    Press(Page(Pens1Tab), 5005);
    EXPECT_EQ(Text(Pens1Tab, 5003), "");
    EXPECT_FALSE(IsItemChecked(PageAt(Pens1Tab), 5004));
    EXPECT_EQ(pen.GetNumber(), 5);
    EXPECT_EQ(pen.GetColor().GetValue(), RGB(255, 255, 255));
    EXPECT_EQ(Trend.GetDeadband(5), 2.5f);
    ASSERT_TRUE(Show(Pens9Tab));
    EXPECT_EQ(Trend.GetPen(2).GetActive(), 0) << "no bound tag";
    EXPECT_TRUE(IsItemChecked(PageAt(Pens1Tab), 2004)) << "the box is left as it is";
}

// "Modify..." runs the pen dialog on a copy of the pen: Cancel leaves the
// pen and its deadband; OK takes the copy and the deadband chosen, and
// enables the pen whatever its box showed.
TEST_F(SuperTrendSheetTest, ModifyTakesThePenWithItsDeadband)
{
    MixerItems mixer;
    mixer.AddItem("Count", 11, itInteger);
    TSuperTrendPen& pen = Trend.GetPen(2);
    pen.TagSlot().reset(mixer.NewTagOf("Count"));
    pen.GetName().Assign(L"Flow", 0);
    Trend.SetDeadband(2, 4.0f, false);
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        Open();
        ASSERT_TRUE(Show(Pens1Tab));
        const WhenShown dialog("SuperTrend Pen 2", [answer](HWND box) {
            SetWindowTextA(GetDlgItem(box, IDE_STD_NAME), "Level");
            Click(GetDlgItem(box, IDR_STD_DISCRETE));
            Press(box, answer);
        });
        Press(Page(Pens1Tab), 2001);
        EXPECT_TRUE(dialog.Done());
        const bool ok = answer == IDOK;
        EXPECT_EQ(Narrow(pen.GetName().GetText()), ok ? "Level" : "Flow");
        EXPECT_EQ(pen.GetActive(), ok ? 1 : 0);
        EXPECT_EQ(Text(Pens1Tab, 2003), ok ? "Level" : "Flow");
        EXPECT_EQ(IsItemChecked(PageAt(Pens1Tab), 2004), ok);
        EXPECT_EQ(Trend.GetDeadband(2), ok ? 0.5f : 4.0f);
        EXPECT_EQ(Trend.GetDeadbandDiscrete(2), ok ? 1 : 0);
        Sheet->Destroy();
    }
}

// The label format dialog: 0 places rewrites 1000.0 as "1000";
// "Exponential Only" keeps the thresholds' settings; a stored count
// outside 0..6 selects nothing and is kept on OK.
TEST_F(SuperTrendSheetTest, LabelFormatDialog)
{
    {
        TSuperTrendYAxisFormatDialog dialog(nullptr, &Trend);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(ItemText(dialog, IDE_STF_ABOVE), "1000.000");
        Choose(dialog.GetHandle(), IDC_STF_DECIMALS, "0", true);
        EXPECT_EQ(ItemText(dialog, IDE_STF_ABOVE), "1000");
        EXPECT_EQ(ItemText(dialog, IDE_STF_BELOW), "-1000");
        Click(dialog.GetDlgItem(IDR_STF_EXPONENTIAL));
        EXPECT_TRUE(dialog.CanClose());
        EXPECT_EQ(Trend.GetLabelFormat(), 1);
        EXPECT_EQ(Trend.GetDecimalPlaces(), 0);
        EXPECT_EQ(Trend.GetUpperThreshold(), 1000.0f);
        dialog.Destroy();
    }
    Trend.SetLabelFormat(0, 1, 0, 1e30f, -5.0f, -1);
    TSuperTrendYAxisFormatDialog dialog(nullptr, &Trend);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(ComboSelection(dialog.GetDlgItem(IDC_STF_DECIMALS)), "");
    EXPECT_TRUE(dialog.CanClose());
    EXPECT_EQ(Trend.GetDecimalPlaces(), -1);
    EXPECT_EQ(Trend.GetUpperThreshold(), 1e30f);
    EXPECT_EQ(Trend.GetExponentialAbove(), 1);
    dialog.Destroy();
}
