// The trend pen dialog: its caption by pen number, what it shows, and OK,
// whose steps all run whatever an earlier one refused.

#include "dialogs/trends/TrendPenDialog.h"

#include "graphics/model/MMIPen.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/TrendPenDialogIds.h"
#include "tags/ItemTypes.h"
#include "trends/TrendPen.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

class TrendPenDialogTest : public testing::Test {
  protected:
    TrendPenDialogTest() { Mixer.AddItem("Level", 12, itFloat); }

    // The dialog open on the pen, bound to Mixer's Level.
    std::unique_ptr<TTrendPenDialog> Open(TTrendPen& pen)
    {
        pen.TagSlot().reset(Mixer.NewTagOf("Level"));
        auto dialog = std::make_unique<TTrendPenDialog>(nullptr, pen);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }
    // The pen's range and width typed in.
    static void Fill(const TTrendPenDialog& dialog, const char* maximum, const char* minimum,
                     const char* width)
    {
        SetItemText(dialog, IDE_TPEN_MAXIMUM, maximum);
        SetItemText(dialog, IDE_TPEN_MINIMUM, minimum);
        SetItemText(dialog, IDE_TPEN_WIDTH, width);
    }

    MixerItems Mixer;
    BalloonRecorder Balloons;
};

} // namespace

// Pens 0 to 3 name themselves; any other number shows pen 1. A pen numbered
// -1 shows no width; the others show theirs unsigned.
TEST_F(TrendPenDialogTest, CaptionAndFields)
{
    const struct {
        int Number;
        const char* Caption;
        const char* Width;
    } cases[] = {{0, "Trend Pen #1 Configuration", "1"}, {1, "Trend Pen #2 Configuration", "1"},
                 {2, "Trend Pen #3 Configuration", "1"}, {3, "Trend Pen #4 Configuration", "1"},
                 {-1, "Trend Pen #1 Configuration", ""}, {7, "Trend Pen #1 Configuration", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        TTrendPen pen(c.Number);
        pen.SetMaxText("250");
        pen.SetMinText("-5");
        const auto dialog = Open(pen);
        EXPECT_EQ(TextOf(dialog->GetHandle()), c.Caption);
        EXPECT_EQ(ItemText(*dialog, IDE_TPEN_MAXIMUM), "250");
        EXPECT_EQ(ItemText(*dialog, IDE_TPEN_MINIMUM), "-5");
        EXPECT_EQ(ItemText(*dialog, IDE_TPEN_WIDTH), c.Width);
        EXPECT_EQ(dialog->GetHelpContextId(IDE_TPEN_WIDTH), 75782);
        EXPECT_EQ(dialog->GetHelpContextId(-1), 75782);
        dialog->Destroy(IDCANCEL);
    }
}

// OK stores the texts, values and width as typed; zero and negative widths
// are taken.
TEST_F(TrendPenDialogTest, OkStoresThePen)
{
    for (const char* width : {"0", "-3", "4"}) {
        SCOPED_TRACE(width);
        TTrendPen pen(1);
        const auto dialog = Open(pen);
        Fill(*dialog, "120.5", "-20", width);
        EXPECT_TRUE(dialog->CanClose());
        EXPECT_STREQ(pen.GetMaxText(), "120.5");
        EXPECT_STREQ(pen.GetMinText(), "-20");
        EXPECT_FLOAT_EQ(pen.GetMaxValue(), 120.5F);
        EXPECT_FLOAT_EQ(pen.GetMinValue(), -20.0F);
        EXPECT_EQ(pen.GetLinePen()->GetWidth(), std::stoi(width));
        EXPECT_TRUE(Balloons.Calls().empty());
        dialog->Destroy(IDCANCEL);
    }
}

// A minimum not below the maximum is refused at the minimum with the
// "Value Error" balloon. A refused end (empty, or beyond the float range)
// shows the reader's balloon alone, naming that end: the minimum and width
// are still read, but not compared with a maximum the field does not show.
TEST_F(TrendPenDialogTest, RefusalsRunEveryStep)
{
    const struct {
        const char* Maximum;
        const char* Minimum;
        std::vector<std::string> Titles;
        float MinimumValue;
    } cases[] = {
        {"50", "50", {"Value Error"}, 50.0F},
        {"", "20", {"Maximum Value"}, 20.0F},
        {"", "150", {"Maximum Value"}, 150.0F},
        {"1e999", "0", {"Maximum Value"}, 0.0F},
        {"200", "-1e999", {"Minimum Value"}, -1.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Maximum) + "/" + c.Minimum);
        Balloons.Clear();
        TTrendPen pen(0);
        pen.SetMaxText("100");
        pen.SetMaxValue(100.0F);
        const auto dialog = Open(pen);
        Fill(*dialog, c.Maximum, c.Minimum, "6");
        EXPECT_FALSE(dialog->CanClose());
        EXPECT_EQ(Balloons.Titles(), c.Titles);
        EXPECT_FLOAT_EQ(pen.GetMinValue(), c.MinimumValue);
        EXPECT_EQ(pen.GetLinePen()->GetWidth(), 6);
        const TBalloonCall& last = Balloons.Calls().back();
        if (c.Titles.back() == "Value Error") {
            EXPECT_EQ(Narrow(last.Text), "Maximum Value must be greater than Minimum Value");
            EXPECT_EQ(last.Control, ItemOf(*dialog, IDE_TPEN_MINIMUM));
        }
        dialog->Destroy(IDCANCEL);
    }
}

// A new pen holds empty texts and -1 for both values: OK without typing is
// refused at both ends.
TEST_F(TrendPenDialogTest, NewPenNeedsItsRange)
{
    TTrendPen pen(2);
    const auto dialog = Open(pen);
    SetItemText(*dialog, IDE_TPEN_WIDTH, "1");
    EXPECT_FALSE(dialog->CanClose());
    EXPECT_EQ(Balloons.Titles(), (std::vector<std::string>{"Maximum Value", "Minimum Value"}));
    dialog->Destroy(IDCANCEL);
}

namespace {

// Entries added to the inline picker's item list while one lives: every
// CB_ADDSTRING sent to a control of the picker's item id on this thread.
class ItemAddCounter {
  public:
    ItemAddCounter()
        : Hook(SetWindowsHookExA(WH_CALLWNDPROC, &Count, nullptr, GetCurrentThreadId()))
    {
        Added = 0;
    }
    ~ItemAddCounter() { UnhookWindowsHookEx(Hook); }
    ItemAddCounter(const ItemAddCounter&) = delete;
    ItemAddCounter& operator=(const ItemAddCounter&) = delete;

    static inline int Added = 0;

  private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == CB_ADDSTRING
            && GetDlgCtrlID(message->hwnd) == IDC_PICKER_ITEM)
            ++Added;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK Hook;
};

} // namespace

// The pen reads its tag's current value: the inline picker lists exactly the
// items whose value that kind reads (no digital point, no string), and lists
// them once: no entry is added that the user does not see.
TEST_F(TrendPenDialogTest, ListsTheCurrentValueItemsOnce)
{
    Mixer.AddItem("Speed", 11, itInteger);
    Mixer.AddItem("Levels", 13, itIntegerTable, 10);
    Mixer.AddItem("Pump1", 15, itDigitalNonMultifunctionInputPoint);
    Mixer.AddItem("Label", 16, itString);
    TTrendPen pen(0);
    const ItemAddCounter adds;
    const auto dialog = Open(pen);
    const std::vector<std::string> listed = ComboEntries(ItemOf(*dialog, IDC_PICKER_ITEM));
    EXPECT_EQ(listed, (std::vector<std::string>{"Level", "Levels", "Speed"}));
    EXPECT_EQ(ItemText(*dialog, IDC_PICKER_ITEM), "Level");
    EXPECT_EQ(ItemAddCounter::Added, int(listed.size()));
    dialog->Destroy(IDCANCEL);
}
