// The SuperTrend pen dialog on a copy of a pen: what it shows, the checks
// of its OK in their order, the deadband it holds for its owner, and the
// bit choice it allows while the full tag picker runs.

#include "dialogs/trends/SuperTrendPenDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/SuperTrendSheetIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendPen.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

class SuperTrendPenDialogTest : public testing::Test {
  protected:
    SuperTrendPenDialogTest()
    {
        Mixer.AddItem("Count", 11, itInteger);
        Pen.SetNumber(3);
        Pen.TagSlot().reset(Mixer.NewTagOf("Count"));
        Pen.GetName().Assign(L"Flow", 0);
    }

    std::unique_ptr<TSuperTrendPenDialog> Open()
    {
        auto dialog = std::make_unique<TSuperTrendPenDialog>(nullptr, &Pen, &Trend,
                                                             IDS_ST_PEN_CAPTION_BASE + 3);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    static bool Enabled(const TSuperTrendPenDialog& dialog, int id)
    {
        return IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE;
    }

    MixerItems Mixer;
    TSuperTrend Trend{0, 0, 300, 200, 1};
    TSuperTrendPen Pen;
    BalloonRecorder Balloons;
};

} // namespace

// A new pen's values under the default label format; the run-time box
// names what the trend type lets the operator do.
TEST_F(SuperTrendPenDialogTest, ShowsTheNewPen)
{
    Pen.GetName().Assign(L"", 0);
    for (const int type : {TSuperTrend::Combined, TSuperTrend::Historical}) {
        Trend.SetDisplayMode(type);
        const auto dialog = Open();
        EXPECT_EQ(TextOf(dialog->GetHandle()), "SuperTrend Pen 3");
        const std::pair<int, const char*> texts[] = {
            {IDE_STD_NAME, ""},        {IDE_STD_MAX, "100.000"},   {IDE_STD_MIN, "0.000"},
            {IDE_STD_WIDTH, "2"},      {IDE_STD_MARKER_SIZE, "2"}, {IDE_STD_RESOLUTION, "6"},
            {IDE_STD_FORCE_COUNT, "0"}};
        for (const auto& [id, text] : texts)
            EXPECT_EQ(ItemText(*dialog, id), text) << id;
        EXPECT_EQ(ComboSelection(dialog->GetDlgItem(IDC_STD_FORCE_UNIT)), "Minutes");
        EXPECT_TRUE(IsItemChecked(*dialog, IDX_STD_MARKER));
        EXPECT_TRUE(IsItemChecked(*dialog, IDR_STD_NONE));
        EXPECT_FALSE(IsItemChecked(*dialog, IDX_STD_CANNOT_HIDE));
        for (const int id : {IDE_STD_DEADBAND, IDE_STD_FORCE_COUNT, IDC_STD_FORCE_UNIT})
            EXPECT_FALSE(Enabled(*dialog, id)) << id;
        EXPECT_EQ(ItemText(*dialog, IDX_STD_CANNOT_HIDE),
                  type == TSuperTrend::Historical ? "Cannot Hide" : "Cannot Disable");
        dialog->Destroy();
    }
}

// Each refusal of OK: the fields typed, a logarithmic pen or not, then the
// balloon's title, text (unchecked when empty) and field; an empty title is
// an accepted OK.
TEST_F(SuperTrendPenDialogTest, OkChecksInOrder)
{
    struct TCase {
        std::vector<std::pair<int, const char*>> Typed;
        bool Logarithmic;
        int Radio;
        const char* Title;
        const char* Text;
        int At;
    };
    const TCase cases[] = {
        {{{IDE_STD_WIDTH, "1001"}}, false, 0, "Line Width", "", IDE_STD_WIDTH},
        {{{IDE_STD_MARKER_SIZE, "1001"}}, false, 0, "Marker Size", "", IDE_STD_MARKER_SIZE},
        {{{IDE_STD_MAX, "-1"}, {IDE_STD_MIN, "-5"}},
         true,
         0,
         "Value Error",
         "Maximum value must be not be less than 0 for logarithmic plots.",
         IDE_STD_MAX},
        {{{IDE_STD_MAX, "50"}, {IDE_STD_MIN, "50"}},
         false,
         0,
         "Value Error",
         "Maximum Value must be greater than Minimum Value",
         IDE_STD_MIN},
        {{{IDE_STD_MAX, "10"}, {IDE_STD_MIN, "-1"}},
         true,
         0,
         "Value Error",
         "Minimum value must be not be less than 0 for logarithmic plots.",
         IDE_STD_MIN},
        {{{IDE_STD_MAX, "10"}, {IDE_STD_MIN, "0"}}, true, 0, "", "", 0},
        {{{IDE_STD_NAME, ""}}, false, 0, "SuperTrend Pen 3", "Pen Name is required", IDE_STD_NAME},
        {{{IDE_STD_DEADBAND, "-1"}},
         false,
         IDR_STD_VALUE,
         "Deadband Value Error",
         "Please enter a positive deadband value",
         IDE_STD_DEADBAND},
        {{{IDE_STD_FORCE_COUNT, "-3"}},
         false,
         IDR_STD_DISCRETE,
         "Invalid Value",
         "Value must be a whole number >= 0",
         IDE_STD_FORCE_COUNT},
        {{{IDE_STD_RESOLUTION, "8"}},
         false,
         0,
         "Floating Point Resolution",
         "",
         IDE_STD_RESOLUTION},
        {{{IDE_STD_RESOLUTION, "-"}},
         false,
         0,
         "Floating Point Resolution",
         "",
         IDE_STD_RESOLUTION},
        {{{IDE_STD_RESOLUTION, "7"}}, false, 0, "", "", 0},
    };
    TSuperTrendPen original;
    original.CopyFrom(&Pen);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed.front().second);
        Pen.CopyFrom(&original);
        Pen.SetLogarithmic(c.Logarithmic);
        const auto dialog = Open();
        if (c.Radio != 0)
            Click(dialog->GetDlgItem(c.Radio));
        for (const auto& [id, text] : c.Typed)
            SetItemText(*dialog, id, text);
        Balloons.Clear();
        const bool accepted = dialog->CanClose();
        EXPECT_EQ(accepted, *c.Title == '\0');
        if (!accepted) {
            ASSERT_EQ(Balloons.Calls().size(), 1u);
            EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), c.Title);
            if (*c.Text != '\0') {
                EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), c.Text);
            }
            EXPECT_EQ(Balloons.Calls()[0].Control, dialog->GetDlgItem(c.At));
        }
        dialog->Destroy();
    }
}

// OK takes the deadband into the dialog, not into the SuperTrend: a
// refusal after it and Cancel leave the SuperTrend's deadband as it was.
// "No Deadband" clears the forced logging.
TEST_F(SuperTrendPenDialogTest, DeadbandIsHeldForTheOwner)
{
    Trend.SetDeadband(3, 4.0f, false);
    {
        const auto dialog = Open();
        EXPECT_TRUE(IsItemChecked(*dialog, IDR_STD_VALUE));
        EXPECT_EQ(ItemText(*dialog, IDE_STD_DEADBAND), "4");
        Click(dialog->GetDlgItem(IDR_STD_DISCRETE));
        SetItemText(*dialog, IDE_STD_RESOLUTION, "9");
        EXPECT_FALSE(dialog->CanClose());
        EXPECT_EQ(Trend.GetDeadband(3), 4.0f);
        EXPECT_EQ(Trend.GetDeadbandDiscrete(3), 0);
        SetItemText(*dialog, IDE_STD_RESOLUTION, "5");
        EXPECT_TRUE(dialog->CanClose());
        EXPECT_EQ(dialog->GetDeadband().Value, 0.5f);
        EXPECT_TRUE(dialog->GetDeadband().Discrete);
        EXPECT_EQ(Trend.GetDeadband(3), 4.0f);
        dialog->Destroy();
    }
    Pen.SetForceLogging(5, TSuperTrendPen::flHours);
    const auto dialog = Open();
    Click(dialog->GetDlgItem(IDR_STD_NONE));
    SetItemText(*dialog, IDE_STD_FORCE_COUNT, "12");
    EXPECT_TRUE(dialog->CanClose());
    EXPECT_EQ(dialog->GetDeadband().Value, 0.0f);
    EXPECT_EQ(Pen.GetForceLogInterval(), 0);
    EXPECT_EQ(Pen.GetForceLogUnit(), TSuperTrendPen::flMinutes);
    dialog->Destroy();
}

// A range of more than thirty digits in fixed form reads back exactly on
// an unchanged OK; the decimals typed are counted.
TEST_F(SuperTrendPenDialogTest, WholeTextsReadBack)
{
    Pen.SetRange(-3e30f, 1e31f);
    const auto dialog = Open();
    EXPECT_GT(ItemText(*dialog, IDE_STD_MAX).size(), 30u);
    ASSERT_TRUE(dialog->CanClose());
    EXPECT_EQ(Pen.GetMaximum(), 1e31f);
    EXPECT_EQ(Pen.GetMinimum(), -3e30f);
    EXPECT_EQ(Pen.GetMaximumDecimals(), 3);
    dialog->Destroy();
}

// "?" lets the picker offer an integer's bits only while it runs; a pen
// without a name then takes the tag's.
TEST_F(SuperTrendPenDialogTest, BrowseAllowsBitsWhileThePickerRuns)
{
    Pen.GetName().Assign(L"", 0);
    const auto dialog = Open();
    bool bitsWhileShown = false;
    const WhenShown picker("Value Tag Selection", [&bitsWhileShown](HWND box) {
        bitsWhileShown = BitInValueMode;
        Press(box, IDCANCEL);
    });
    Press(*dialog, IDB_TAG_BROWSE);
    EXPECT_TRUE(picker.Done());
    EXPECT_TRUE(bitsWhileShown);
    EXPECT_FALSE(BitInValueMode);
    EXPECT_EQ(ItemText(*dialog, IDE_STD_NAME), ItemText(*dialog, IDE_TAG_LINE));
    dialog->Destroy();
}

// Help opens the pen dialog's topic.
TEST_F(SuperTrendPenDialogTest, HelpOpensItsTopic)
{
    const auto dialog = Open();
    HtmlHelpRecorder help;
    Press(*dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(106750));
    dialog->Destroy();
}
