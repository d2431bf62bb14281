// "RGB Color": a primary's button shows its values and OK stores them; a
// value above 255, an empty field or a letter keeps the dialog open with
// the colour unchanged; the button of a primary the colour matches is
// checked at set-up, and none for another colour.

#include "dialogs/common/RGBDialog.h"

#include "graphics/color/MMIColor.h"
#include "resources/dialogs/common/ColorDialogsIds.h"

#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Drives a modeless TRGBDialog through its controls and compares what they show with the colour it
// edits. Open sets Color and creates a dialog holding its address, so a test has to call it before
// using the other helpers. Fields and CheckedPrimaries then read the live controls, while Color
// itself shows what OK stored or a refused OK left alone.
class RGBDialogTest : public testing::Test {
  protected:
    // May be called again within one test: the new dialog is constructed first, and the assignment
    // then destroys the previous one.
    void Open(int red, int green, int blue)
    {
        Color = TMMIColor(red, green, blue);
        Dialog = std::make_unique<TRGBDialog>(nullptr, &Color);
        ASSERT_TRUE(Dialog->Create());
    }

    std::vector<std::string> Fields() const
    {
        return {TextOf(Dialog->GetDlgItem(IDE_RGB_RED)), TextOf(Dialog->GetDlgItem(IDE_RGB_GREEN)),
                TextOf(Dialog->GetDlgItem(IDE_RGB_BLUE))};
    }

    // Walks the ids from white to yellow, which must be consecutive; the result is in id order and
    // empty when no button is checked.
    std::vector<int> CheckedPrimaries() const
    {
        std::vector<int> checked;
        for (int id = IDR_RGB_WHITE; id <= IDR_RGB_YELLOW; ++id)
            if (IsDlgButtonChecked(Dialog->GetHandle(), id) == BST_CHECKED)
                checked.push_back(id);
        return checked;
    }

    // Declared before Dialog so that it is destroyed after it, as the dialog points to it.
    TMMIColor Color{0, 0, 0};
    std::unique_ptr<TRGBDialog> Dialog;
};

TEST_F(RGBDialogTest, MagentaShowsItsValuesAndOkStoresThem)
{
    Open(10, 20, 30);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(Dialog->GetHelpContextId(-1), 49153);
    Press(*Dialog, IDR_RGB_MAGENTA);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"255", "0", "255"}));
    // Taken while the window exists, so that IsWindow can test that same window after OK.
    const HWND dialog = Dialog->GetHandle();
    Press(*Dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ((std::vector<int>{Color.Red(), Color.Green(), Color.Blue()}),
              (std::vector<int>{255, 0, 255}));
}

TEST_F(RGBDialogTest, BadValueKeepsTheDialogOpenAndTheColour)
{
    struct Case {
        int Field;
        const char* Text;
    };
    // Each case spoils one field and leaves the other two valid, so the refusal comes from that
    // field alone; 256 is the first value past the limit.
    for (const Case& c :
         {Case{IDE_RGB_GREEN, "256"}, Case{IDE_RGB_BLUE, ""}, Case{IDE_RGB_RED, "x"}}) {
        SCOPED_TRACE(c.Text);
        Open(1, 2, 3);
        SetDlgItemTextA(Dialog->GetHandle(), c.Field, c.Text);
        Press(*Dialog, IDOK);
        EXPECT_TRUE(IsWindow(Dialog->GetHandle()));
        EXPECT_EQ((std::vector<int>{Color.Red(), Color.Green(), Color.Blue()}),
                  (std::vector<int>{1, 2, 3}));
        Press(*Dialog, IDCANCEL);
    }
}

TEST_F(RGBDialogTest, MatchingPrimaryIsCheckedAtSetUp)
{
    struct Case {
        int Red, Green, Blue;
        std::vector<int> Checked;
    };
    const Case cases[] = {{0, 255, 255, {IDR_RGB_CYAN}},
                          {255, 255, 0, {IDR_RGB_YELLOW}},
                          {0, 0, 0, {IDR_RGB_BLACK}},
                          {12, 200, 255, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Red);
        Open(c.Red, c.Green, c.Blue);
        EXPECT_EQ(CheckedPrimaries(), c.Checked);
        Press(*Dialog, IDCANCEL);
    }
}

} // namespace
