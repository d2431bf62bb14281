// The XY plot dialog and its pen dialog: what they show, the table choice
// and its element limit, and OK's reading of every field, numbers beyond
// the int and float ranges included.

#include "dialogs/trends/XYPlotConfigureDialog.h"
#include "dialogs/trends/XYPlotDialog.h"

#include "resources/dialogs/tags/TagDialogIds.h"
#include "resources/dialogs/trends/XYPlotConfigureDialogIds.h"
#include "resources/dialogs/trends/XYPlotDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "trends/XYPlot.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

class XYPlotDialogsTest : public testing::Test {
  protected:
    XYPlotDialogsTest()
    {
        Mixer.AddItem("Levels", 14, itFloatTable);
        Mixer.AddItem("Flows", 15, itIntegerTable);
    }

    // The pen's X (or Y) value bound to the table item with the range.
    void BindTable(int pen, bool x, const char* item, int count)
    {
        TXYValue* value = x ? Plot.GetPenXValue(pen) : Plot.GetPenYValue(pen);
        TQuelan200Tag* tag = Mixer.NewTagOf(item);
        tag->rangeStart = 0;
        tag->rangeCount = count;
        value->TagSlot().reset(tag);
    }
    const TQuelan200Tag* XTag(int pen) const
    {
        return dynamic_cast<const TQuelan200Tag*>(Plot.GetPenXValue(pen)->GetTag());
    }
    template <class TDialog, class... Args>
    std::unique_ptr<TDialog> Open(Args... args)
    {
        auto dialog = std::make_unique<TDialog>(nullptr, Plot, args...);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    // Answers the tag picker with the start and count typed and OK, or
    // with Cancel.
    static WhenShown AnswerPicker(std::string start, std::string count, int answer = IDOK)
    {
        return WhenShown(
            "the tag picker",
            [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDL_TAG_ITEM_NAMES); },
            [=](HWND picker) {
                SetWindowTextA(GetDlgItem(picker, IDE_TAG_START), start.c_str());
                SetWindowTextA(GetDlgItem(picker, IDE_TAG_COUNT), count.c_str());
                Press(picker, answer);
            });
    }

    MixerItems Mixer;
    TRefreshTimeList Groups;
    ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> GroupsSet{Groups};
    TXYPlot Plot{nullptr, 0, 0, 300, 200, 1};
    BalloonRecorder Balloons;
};

} // namespace

// The caption names the pen from 1; the fields show its tables, width and
// flags.
TEST_F(XYPlotDialogsTest, PenDialogShowsThePen)
{
    BindTable(2, true, "Levels", 10);
    TXYPlotPen& pen = Plot.EditPen(2);
    pen.Width = 3;
    pen.ConnectingLines = 1;
    const auto dialog = Open<TXYPlotConfigureDialog>(2);
    EXPECT_EQ(TextOf(dialog->GetHandle()), "Configure XY Pen 3");
    EXPECT_EQ(ItemText(*dialog, IDE_XYPEN_X_TABLE), "Levels");
    EXPECT_EQ(ItemText(*dialog, IDE_XYPEN_Y_TABLE), "");
    EXPECT_EQ(ItemText(*dialog, IDE_XYPEN_WIDTH), "3");
    EXPECT_FALSE(IsItemChecked(*dialog, IDX_XYPEN_LEGEND));
    EXPECT_TRUE(IsItemChecked(*dialog, IDX_XYPEN_LINES));
    EXPECT_EQ(dialog->GetHelpContextId(IDE_XYPEN_WIDTH), 4502);
    dialog->Destroy(IDCANCEL);
}

// OK stores the width, 1 for an empty or zero one, and the two flags.
TEST_F(XYPlotDialogsTest, PenDialogOk)
{
    const struct {
        const char* Width;
        int Stored;
    } cases[] = {{"", 1}, {"0", 1}, {"7", 7}, {"99999999999", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        const auto dialog = Open<TXYPlotConfigureDialog>(0);
        SetItemText(*dialog, IDE_XYPEN_WIDTH, c.Width);
        Click(ItemOf(*dialog, IDX_XYPEN_LEGEND));
        EXPECT_TRUE(dialog->CanClose());
        EXPECT_EQ(Plot.GetPen(0).Width, c.Stored);
        EXPECT_EQ(Plot.GetPen(0).RuntimeLegend, 1);
        EXPECT_EQ(Plot.GetPen(0).ConnectingLines, 0);
        Plot.EditPen(0).RuntimeLegend = 0;
        dialog->Destroy(IDCANCEL);
    }
}

// A table of up to 10240 elements is taken into the value's tag and shown;
// more, or no count, is refused with a box and the tag stays as it was.
// The choice holds even when the pen dialog is then cancelled.
TEST_F(XYPlotDialogsTest, TableChoice)
{
    const struct {
        const char* Start;
        const char* Count;
        int Stored;
        const char* Refusal;
    } cases[] = {{"0", "10240", 10240, nullptr},
                 {"0", "10241", 5, "Number of table elements must be <= 10240"},
                 {"1", "", 5, "Invalid Number of Table Elements Selection"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        BindTable(1, true, "Levels", 5);
        const auto dialog = Open<TXYPlotConfigureDialog>(1);
        // The picker's OK builds the tag's item addresses, which an engine
        // without a definition answers with a box of its own.
        MessageBoxRecorder boxes;
        {
            const WhenShown picker = AnswerPicker(c.Start, c.Count);
            Press(*dialog, IDB_XYPEN_X_CHOOSE);
            EXPECT_TRUE(picker.Done());
        }
        std::vector<std::string> refusals;
        for (const auto& call : boxes.Calls())
            if (Narrow(call.Caption) == "XY Plot")
                refusals.push_back(Narrow(call.Text));
        EXPECT_EQ(XTag(1)->rangeCount, c.Stored);
        if (c.Refusal != nullptr) {
            EXPECT_EQ(refusals, std::vector<std::string>{c.Refusal});
            EXPECT_EQ(ItemText(*dialog, IDE_XYPEN_X_TABLE), "Levels");
        } else {
            EXPECT_TRUE(refusals.empty());
            EXPECT_EQ(ItemText(*dialog, IDE_XYPEN_X_TABLE), XTag(1)->GetName());
        }
        dialog->Destroy(IDCANCEL);
        EXPECT_EQ(XTag(1)->rangeCount, c.Stored);
    }
}

// A value without a tag gets a control-engine tag for the picker; a
// cancelled picker shows no table.
TEST_F(XYPlotDialogsTest, TableChoiceCancelled)
{
    Plot.GetPenYValue(4)->TagSlot().reset();
    const auto dialog = Open<TXYPlotConfigureDialog>(4);
    const WhenShown picker = AnswerPicker("", "", IDCANCEL);
    Press(*dialog, IDB_XYPEN_Y_CHOOSE);
    EXPECT_TRUE(picker.Done());
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(Plot.GetPenYValue(4)->GetTag());
    EXPECT_NE(tag, nullptr);
    EXPECT_EQ(ItemText(*dialog, IDE_XYPEN_Y_TABLE), "");
    dialog->Destroy(IDCANCEL);
}

// The plot dialog shows the settings, the Y range as trend numbers and the
// pens' shown flags.
TEST_F(XYPlotDialogsTest, PlotDialogShowsThePlot)
{
    TXYPlotSettings& settings = Plot.EditSettings();
    settings.XMinimum = -20;
    settings.YMaximum = 12500.0F;
    settings.LabelsOnRight = 1;
    Plot.GetPenXValue(3)->SetInUse(1);
    Plot.GetTitle() = TVantikStringW(L"Flow Map");
    const auto dialog = Open<TXYPlotDialog>();
    EXPECT_EQ(ItemText(*dialog, IDE_XY_TITLE), "Flow Map");
    EXPECT_EQ(ItemText(*dialog, IDE_XY_X_MIN), "-20");
    EXPECT_EQ(ItemText(*dialog, IDE_XY_X_MAJOR), "5");
    EXPECT_EQ(ItemText(*dialog, IDE_XY_Y_MIN), "0");
    EXPECT_EQ(ItemText(*dialog, IDE_XY_Y_MAX), "12500");
    EXPECT_TRUE(IsItemChecked(*dialog, IDX_XY_LABELS_RIGHT));
    EXPECT_TRUE(IsItemChecked(*dialog, IDX_XY_RANGE_CHANGE));
    EXPECT_TRUE(IsItemChecked(*dialog, IDX_XY_PEN1_SHOWN + 3));
    EXPECT_FALSE(IsItemChecked(*dialog, IDX_XY_PEN1_SHOWN));
    EXPECT_FALSE(IsShown(ItemOf(*dialog, IDX_XY_SHOW_GRID)));
    EXPECT_EQ(dialog->GetHelpContextId(IDE_XY_TITLE), 4002);
    dialog->Destroy(IDCANCEL);
}

// Each refusal is a balloon at its field: counts below 1 (an empty or
// out-of-range text reads as 0), X limits that are not ints, empty ranges.
TEST_F(XYPlotDialogsTest, PlotDialogRefusals)
{
    const struct {
        int Id;
        const char* Text;
        int At;
        const char* Refusal;
    } cases[] = {
        {IDE_XY_X_MAJOR, "", IDE_XY_X_MAJOR, "Major divisions must be > 0"},
        {IDE_XY_X_MAJOR, "4294967297", IDE_XY_X_MAJOR, "Major divisions must be > 0"},
        {IDE_XY_X_MINOR, "0", IDE_XY_X_MINOR, "Minor divisions must be > 0"},
        {IDE_XY_X_MIN, "1.5", IDE_XY_X_MIN, "Integer Value required"},
        {IDE_XY_X_MAX, "2147483648", IDE_XY_X_MAX, "Integer Value required"},
        {IDE_XY_Y_MAJOR, "0", IDE_XY_Y_MAJOR, "Divisions must be > 0"},
        {IDE_XY_Y_MINOR, "", IDE_XY_Y_MINOR, "Divisions must be > 0"},
        {IDE_XY_X_MAX, "0", IDE_XY_X_MIN, "Minimum value must be less than maximum value"},
        {IDE_XY_Y_MAX, "-1", IDE_XY_Y_MIN, "Minimum value must be less than maximum value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Id) + " " + c.Text);
        Balloons.Clear();
        Plot.EditSettings() = TXYPlotSettings{};
        const auto dialog = Open<TXYPlotDialog>();
        SetItemText(*dialog, IDE_XY_X_MIN, "0");
        SetItemText(*dialog, c.Id, c.Text);
        EXPECT_FALSE(dialog->CanClose());
        Balloons.ExpectOnlyError(ItemOf(*dialog, c.At), "X-Y Plot", c.Refusal);
        dialog->Destroy(IDCANCEL);
    }
}

// The X range 0 to 1 and the whole int range pass; a Y limit that is not a
// finite float reads as 0.
TEST_F(XYPlotDialogsTest, PlotDialogRanges)
{
    const struct {
        const char* XMinimum;
        const char* XMaximum;
        const char* YMinimum;
        int XMin;
        int XMax;
    } cases[] = {{"0", "1", "abc", 0, 1},
                 {"-2147483648", "2147483647", "1e39", INT_MIN, INT_MAX},
                 {"-5", "5", "nan", -5, 5},
                 {"-5", "5", "inf", -5, 5},
                 {"-5", "5", "-3.5", -5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.YMinimum);
        const auto dialog = Open<TXYPlotDialog>();
        SetItemText(*dialog, IDE_XY_X_MIN, c.XMinimum);
        SetItemText(*dialog, IDE_XY_X_MAX, c.XMaximum);
        SetItemText(*dialog, IDE_XY_Y_MIN, c.YMinimum);
        SetItemText(*dialog, IDE_XY_Y_MAX, "5");
        EXPECT_TRUE(dialog->CanClose());
        const TXYPlotSettings& settings = Plot.GetSettings();
        EXPECT_EQ(settings.XMinimum, c.XMin);
        EXPECT_EQ(settings.XMaximum, c.XMax);
        EXPECT_FLOAT_EQ(settings.YMinimum, std::string(c.YMinimum) == "-3.5" ? -3.5F : 0.0F);
        EXPECT_FLOAT_EQ(settings.YMaximum, 5.0F);
        dialog->Destroy(IDCANCEL);
    }
    EXPECT_TRUE(Balloons.Calls().empty());
}

// OK stores the title, the label and range-change flags and, per pen, both
// values' shown flags from its box, a pen without tables included.
TEST_F(XYPlotDialogsTest, PlotDialogStoresFlags)
{
    Plot.GetPenXValue(5)->SetInUse(1);
    Plot.GetPenYValue(5)->SetInUse(1);
    const auto dialog = Open<TXYPlotDialog>();
    SetItemText(*dialog, IDE_XY_TITLE, "Flow Map");
    Click(ItemOf(*dialog, IDX_XY_PEN1_SHOWN + 1));
    Click(ItemOf(*dialog, IDX_XY_PEN1_SHOWN + 5));
    Click(ItemOf(*dialog, IDX_XY_LABELS_TOP));
    Click(ItemOf(*dialog, IDX_XY_RANGE_CHANGE));
    ASSERT_TRUE(dialog->CanClose());
    EXPECT_EQ(Narrow(Plot.GetTitle().GetText()), "Flow Map");
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen) {
        const int shown = pen == 1 ? 1 : 0;
        EXPECT_EQ(Plot.GetPenXValue(pen)->IsInUse(), shown) << pen;
        EXPECT_EQ(Plot.GetPenYValue(pen)->IsInUse(), shown) << pen;
    }
    EXPECT_EQ(Plot.GetSettings().LabelsOnTop, 1);
    EXPECT_EQ(Plot.GetSettings().AllowRangeChange, 0);
    dialog->Destroy(IDCANCEL);
}

// A pen dialog ended with OK ticks the pen's box when its X table is
// configured; without one the box stays as it was.
TEST_F(XYPlotDialogsTest, PenButtonsTickConfiguredPens)
{
    BindTable(0, true, "Levels", 10);
    const auto dialog = Open<TXYPlotDialog>();
    for (const int id : {IDB_XY_PEN1, IDB_XY_PEN2}) {
        const WhenShown pen(id == IDB_XY_PEN1 ? "Configure XY Pen 1" : "Configure XY Pen 2",
                            [](HWND box) { Press(box, IDOK); });
        Press(*dialog, id);
        EXPECT_TRUE(pen.Done());
    }
    EXPECT_TRUE(IsItemChecked(*dialog, IDX_XY_PEN1_SHOWN));
    EXPECT_FALSE(IsItemChecked(*dialog, IDX_XY_PEN1_SHOWN + 1));
    EXPECT_EQ(Plot.GetPenXValue(0)->IsInUse(), 0);
    dialog->Destroy(IDCANCEL);
}
