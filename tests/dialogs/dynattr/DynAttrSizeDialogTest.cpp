// The size attribute editor driven as the user drives it: its texts by
// orientation, what it shows of the attribute, and on OK the percents, the
// values (numbers, or 64-bit integers for a 64-bit item) and the deadband
// stored or refused with a balloon at the edit.

#include "dialogs/dynattr/DynAttrSizeDialog.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrSize.h"
#include "resources/dialogs/dynattr/DynAttrSizeDialogIds.h"

#include "EndValueEditorTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using testing_support::BeyondFloatText;
using testing_support::EndValueEditorTest;
using testing_support::Int64RangeText;
using testing_support::IntRangeText;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// Expected when the maximum does not exceed the minimum. Equal values are refused too, and the
// balloon is at the maximum edit.
constexpr const char* SizeNotAbove = "Maximum value must be greater than minimum value.";
// Both ends are allowed: the cases accept 0 and 1000 and refuse -1 and 1001. The line break is
// part of the expected text.
constexpr const char* SizePercentRange = "Integer not within required range:\n 0 <= value <= 1000";

// The mixer, the owner recorder and ExpectOk come from the base fixture. This class adds the
// attribute and the access to the dialog's edits.
class SizeEditor : public EndValueEditorTest {
  protected:
    // The dialog treats values by the type of the bound item, so the tests bind before they build
    // the dialog.
    void Bind(const char* name) { Attribute.SetTag(Mixer.NewTagOf(name)); }

    static HWND Item(const TDynAttrSizeDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    // The five edits: maximum and minimum value, maximum and minimum
    // percent, deadband.
    static void Fill(const TDynAttrSizeDialog& dialog, const char* maxValue, const char* minValue,
                     const char* maxPercent, const char* minPercent, const char* deadband)
    {
        // Sets the texts instead of typing them, which passes by the edits' length limits. That is
        // how a maximum of 25 digits gets into an edit limited to 21. All five edits are written,
        // so nothing shown from an earlier case remains.
        SetWindowTextA(Item(dialog, IDE_SIZE_MAX_VALUE), maxValue);
        SetWindowTextA(Item(dialog, IDE_SIZE_MIN_VALUE), minValue);
        SetWindowTextA(Item(dialog, IDE_SIZE_MAX_PERCENT), maxPercent);
        SetWindowTextA(Item(dialog, IDE_SIZE_MIN_PERCENT), minPercent);
        SetWindowTextA(Item(dialog, IDE_SIZE_DEADBAND), deadband);
    }

    // One attribute serves all dialogs of a test, so what an accepted dialog stores is what the
    // next one opens with.
    TDynAttrSize Attribute{HorizontalSizeKind};
};

TEST_F(SizeEditor, NamesAWidthOrAHeightAndShowsTheAttribute)
{
    const struct {
        bool Vertical;
        const char* Caption;
        const char* MaxPercent;
        const char* MinPercent;
        const char* FirstEdge;
        const char* SecondEdge;
    } cases[] = {
        {false, "Dynamic Attribute - Width", "Max Percent Width:", "Min Percent Width:", "Left",
         "Right"},
        {true, "Dynamic Attribute - Height", "Max Percent Height:", "Min Percent Height:", "Top",
         "Bottom"},
    };
    Bind("Speed");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // The last argument alone picks the wording. The attribute is the same in both passes and
        // keeps its horizontal kind even when the dialog speaks of heights.
        TDynAttrSizeDialog dialog(&Owner, Attribute, c.Vertical);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(TextOf(dialog.GetHandle()), c.Caption);
        EXPECT_EQ(TextOf(Item(dialog, IDT_SIZE_MAX_PERCENT)), c.MaxPercent);
        EXPECT_EQ(TextOf(Item(dialog, IDT_SIZE_MIN_PERCENT)), c.MinPercent);
        EXPECT_EQ(TextOf(Item(dialog, IDR_SIZE_FIRST_EDGE)), c.FirstEdge);
        EXPECT_EQ(TextOf(Item(dialog, IDR_SIZE_SECOND_EDGE)), c.SecondEdge);
        EXPECT_EQ(dialog.GetHelpContextId(IDE_SIZE_MAX_VALUE), 102406);
        // A new attribute: no percents, deadband "0", anchored at the centre.
        EXPECT_EQ(TextOf(Item(dialog, IDE_SIZE_MAX_PERCENT)), "");
        EXPECT_EQ(TextOf(Item(dialog, IDE_SIZE_DEADBAND)), "0");
        EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_SIZE_CENTER), BST_CHECKED);
        // The first element is written as a std::pair so that the type of the list can be deduced;
        // the others convert to it. A value edit's 21 characters leave room for the 20 of
        // -9223372036854775808, and a percent edit's 4 are just enough for 1000.
        for (const auto& [id, limit] : {std::pair{IDE_SIZE_MAX_VALUE, 21},
                                        {IDE_SIZE_MIN_VALUE, 21},
                                        {IDE_SIZE_MAX_PERCENT, 4},
                                        {IDE_SIZE_MIN_PERCENT, 4},
                                        {IDE_SIZE_DEADBAND, 11}})
            EXPECT_EQ(SendMessageA(Item(dialog, id), EM_GETLIMITTEXT, 0, 0), limit) << id;
        EXPECT_EQ(Owner.Modified, 0) << "filling the controls is no change";
        // Exact counts are asked for here: one changed text is one notice to the owner, and the
        // pressed radio adds a second.
        SetWindowTextA(Item(dialog, IDE_SIZE_MIN_VALUE), "3");
        EXPECT_EQ(Owner.Modified, 1);
        Press(dialog, IDR_SIZE_SECOND_EDGE);
        EXPECT_EQ(Owner.Modified, 2);
        // The owner recorder outlives the dialog, and the next pass expects to find 0 after its
        // Create.
        Owner.Modified = 0;
        // Ended with Destroy and not with OK, because the second pass uses the same attribute and
        // expects it to be still new.
        dialog.Destroy(IDCANCEL);
    }
}

// Each case: the item bound and the five edits; either the balloon
// (control, title and, where given, text) or OK.
struct SizeCase {
    const char* Item;
    const char* MaxValue;
    const char* MinValue;
    const char* MaxPercent;
    const char* MinPercent;
    const char* Deadband;
    int BalloonAt; // 0: accepted
    const char* Title;
    const char* Text;
};

// Runs rows of input through OK. They also fix the order of the checks: with both values and both
// percents empty, the balloon is at the maximum percent, so percents come before values.
TEST_F(SizeEditor, OkChecksPercentsValuesAndDeadband)
{
    // Percents need not rise: 0 over 1000 is accepted. For values one rising reading is enough.
    // 10.5 over 10 passes as floats, though both read as the integer 10. 16777217 over 16777216
    // passes as integers, though both round to the same float. 4.1 over 4.9 fails, since the
    // floats fall and the integers are both 4. 3000000000 fits a float but not an int, so it is a
    // range error.
    const SizeCase cases[] = {
        // A new attribute: the percents first, both required.
        {"Speed", "", "", "", "", "0", IDE_SIZE_MAX_PERCENT, "Maximum Percent", "Integer required"},
        {"Speed", "10", "0", "50", "", "0", IDE_SIZE_MIN_PERCENT, "Minimum Percent",
         "Integer required"},
        {"Speed", "10", "0", "1001", "0", "0", IDE_SIZE_MAX_PERCENT, "Maximum Percent",
         SizePercentRange},
        {"Speed", "10", "0", "50", "-1", "0", IDE_SIZE_MIN_PERCENT, "Minimum Percent",
         SizePercentRange},
        {"Speed", "10", "0", "5x", "0", "0", IDE_SIZE_MAX_PERCENT, "Maximum Percent",
         "Integer expected"},
        {"Speed", "10", "0", "0", "1000", "0", 0, nullptr, nullptr},
        {"Speed", "10", "0", "1000", "0", "0", 0, nullptr, nullptr},
        // Numbers: either the floats or the integer readings must rise.
        {"Speed", "10.5", "10", "100", "0", "0", 0, nullptr, nullptr},
        {"Speed", "10", "10", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Maximum Value", SizeNotAbove},
        {"Speed", "4.1", "4.9", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Maximum Value", SizeNotAbove},
        {"Ratio", "16777217", "16777216", "100", "0", "0", 0, nullptr, nullptr},
        {"Speed", "", "0", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Maximum Value",
         "Numeric value required"},
        {"Speed", "10", "  ", "100", "0", "0", IDE_SIZE_MIN_VALUE, "Minimum Value",
         "Numeric value required"},
        {"Speed", "-", "0", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Maximum Value",
         "Numeric value expected"},
        {"Speed", "1e39", "0", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Maximum Value",
         BeyondFloatText},
        {"Speed", "3000000000", "0", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Value error",
         IntRangeText},
        {"Speed", "10", "-2147483649", "100", "0", "0", IDE_SIZE_MIN_VALUE, "Value error",
         IntRangeText},
        {"Speed", "2147483647", "-2147483648", "100", "0", "0", 0, nullptr, nullptr},
        // Read by its first 21 characters, an integer far beyond int.
        {"Speed", "1234567890123456789012345", "0", "100", "0", "0", IDE_SIZE_MAX_VALUE,
         "Value error", IntRangeText},
        {"Speed", "10", "0", "100", "0", "", IDE_SIZE_DEADBAND, "Deadband",
         "Numeric value required"},
        {"Speed", "10", "0", "100", "0", "x", IDE_SIZE_DEADBAND, "Deadband",
         "Numeric value expected"},
        // 64-bit items: 64-bit values compared by the library.
        {"Big", "9000000000", "1", "100", "0", "0", 0, nullptr, nullptr},
        {"Big", "-1", "-9223372036854775808", "100", "0", "0", 0, nullptr, nullptr},
        {"Big", "9000000000", "9000000000", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Maximum Value",
         SizeNotAbove},
        {"Big", "1", "2", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Maximum Value", SizeNotAbove},
        {"Big", "", "1", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Integer 64", "Integer required"},
        {"Big", "9223372036854775808", "1", "100", "0", "0", IDE_SIZE_MAX_VALUE, "Value error",
         Int64RangeText},
        {"Big", "5", "-9223372036854775809", "100", "0", "0", IDE_SIZE_MIN_VALUE, "Value error",
         Int64RangeText},
        {"Big", "5", "1", "100", "0", "", IDE_SIZE_DEADBAND, "Deadband", "Numeric value required"},
    };
    for (const SizeCase& c : cases) {
        // Names the item and all five texts, as many rows differ in a single field.
        SCOPED_TRACE(std::string(c.Item) + " " + c.MaxValue + " / " + c.MinValue + " % "
                     + c.MaxPercent + " / " + c.MinPercent + " deadband " + c.Deadband);
        Bind(c.Item);
        // Built anew for each row, since an accepted OK closes the dialog.
        TDynAttrSizeDialog dialog(&Owner, Attribute, false);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, c.MaxValue, c.MinValue, c.MaxPercent, c.MinPercent, c.Deadband);
        ExpectOk(dialog, c.BalloonAt, c.Title, c.Text);
    }
}

// What OK leaves: the texts as typed beside their values in the tag's
// form, the percents and the anchor; the next opening shows the texts.
TEST_F(SizeEditor, OkStoresTheValuesInTheTagsFormAndShowsThemAgain)
{
    // Speed takes the number form: each value is kept as its text, as a float and as an integer.
    Bind("Speed");
    {
        TDynAttrSizeDialog dialog(&Owner, Attribute, true);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, "10.5", "-3", "250", "0", "1.25");
        // With the vertical wording the first edge is Top; it is stored as reference 0, and the
        // second edge below as 2.
        SendMessageA(Item(dialog, IDR_SIZE_FIRST_EDGE), BM_CLICK, 0, 0);
        Press(dialog, IDOK);
        // Stops here if OK was refused, as the attribute would then hold nothing of what was
        // filled in.
        ASSERT_FALSE(dialog.IsWindow());
    }
    EXPECT_STREQ(Attribute.maxValueText, "10.5");
    // Exact comparison works because 10.5, -3 and 1.25 have exact float forms. The integer reading
    // beside it drops the fraction, so 10.5 gives 10.
    EXPECT_EQ(Attribute.maxValue, 10.5F);
    EXPECT_EQ(Attribute.maxValueInt, 10);
    EXPECT_EQ(Attribute.minValue, -3.0F);
    EXPECT_EQ(Attribute.minValueInt, -3);
    EXPECT_EQ(Attribute.maxPercent, 250);
    EXPECT_EQ(Attribute.minPercent, 0);
    EXPECT_STREQ(Attribute.deadbandText, "1.25");
    EXPECT_EQ(Attribute.deadband, 1.25F);
    EXPECT_EQ(Attribute.reference, 0);

    // The same attribute goes on to a 64-bit item, still holding the integers 10 and -3 from the
    // first dialog.
    Bind("Big");
    {
        TDynAttrSizeDialog dialog(&Owner, Attribute, false);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, "9000000000", "1", "100", "20", "0");
        SendMessageA(Item(dialog, IDR_SIZE_SECOND_EDGE), BM_CLICK, 0, 0);
        Press(dialog, IDOK);
        ASSERT_FALSE(dialog.IsWindow());
    }
    // The pair is the high and the low 32 bits: 2 * 4294967296 + 410065408 = 9000000000.
    EXPECT_EQ(Attribute.maxValue64, TInt64Value(2, 410065408));
    EXPECT_EQ(Attribute.minValue64, TInt64Value(0, 1));
    // With a 64-bit item the plain integers are set to 0, so the 10 and -3 of the earlier tag do
    // not linger beside the new values.
    EXPECT_EQ(Attribute.maxValueInt, 0);
    EXPECT_EQ(Attribute.minValueInt, 0);
    EXPECT_EQ(Attribute.reference, 2);

    // A third dialog on the attribute as stored: it must show the typed texts, the percents and
    // the chosen edge without any input.
    TDynAttrSizeDialog again(&Owner, Attribute, false);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(TextOf(Item(again, IDE_SIZE_MAX_VALUE)), "9000000000");
    EXPECT_EQ(TextOf(Item(again, IDE_SIZE_MIN_VALUE)), "1");
    EXPECT_EQ(TextOf(Item(again, IDE_SIZE_MAX_PERCENT)), "100");
    EXPECT_EQ(TextOf(Item(again, IDE_SIZE_MIN_PERCENT)), "20");
    EXPECT_EQ(IsDlgButtonChecked(again.GetHandle(), IDR_SIZE_SECOND_EDGE), BST_CHECKED);
}

} // namespace
