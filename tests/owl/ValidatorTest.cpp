// Validators: which texts they accept, and how an edit uses them: keys
// refused as typed, the text checked on OK and when the focus leaves for
// another control, the refusal shown as the validator's message.

#include "ControlsTestIds.h"
#include "support/DialogDriving.h"
#include "support/FocusRecorder.h"
#include "support/MessageBoxRecorder.h"

#include "owl/Dialog.h"
#include "owl/Edit.h"
#include "owl/Validator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Set is the text handed to the TFilterValidator constructor. Valid is the answer expected from
// both IsValid and IsValidInput.
struct FilterCase {
    const char* Set;
    const char* Text;
    bool Valid;
};

// Valid is the answer expected from IsValid alone; IsValidInput is looser and is checked apart
// from the table.
struct RangeCase {
    long Minimum;
    long Maximum;
    const char* Text;
    bool Valid;
};

} // namespace

// A '-' between two characters spans a range: "a-cx" takes a, b, c and x, so "d" is refused. That
// '-' is not itself in the set, which is why "0-9:" refuses "1-2". Empty text holds no wrong
// character and passes.
TEST(KitValidator, FilterAcceptsExactlyItsCharacterSet)
{
    // clang-format off
    const FilterCase cases[] = {
        {"0-9:", "12:30", true},
        {"0-9:", "", true},
        {"0-9:", "12a", false},
        {"0-9:", "1-2", false},
        {"0-9", "0123456789", true},
        {"0-9", "12:30", false},
        {"a-cx", "abcx", true},
        {"a-cx", "d", false},
        {"-a-c", "-ab", true},        // a leading '-' stands for itself
        {"0-9+-", "-12+", true},      // and so does a trailing one
        {"0-9+-", "1 2", false},
    };
    // clang-format on
    for (const FilterCase& c : cases) {
        const owl::TFilterValidator validator(c.Set);
        // A filter judges characters only, so finished text and text still being typed must get
        // the same answer.
        EXPECT_EQ(validator.IsValid(c.Text), c.Valid) << c.Set << " / " << c.Text;
        EXPECT_EQ(validator.IsValidInput(c.Text), c.Valid) << c.Set << " / " << c.Text;
    }
}

TEST(KitValidator, RangeAcceptsWholeNumbersWithinItsBounds)
{
    // The lowest bound is written as a subtraction because 2147483648 does not fit a 32-bit long,
    // and the minus sign would be applied only after the literal was read.
    const RangeCase cases[] = {
        {1, 300, "1", true},
        {1, 300, "300", true},
        {1, 300, "+20", true},
        {1, 300, "0", false},
        {1, 300, "301", false},
        {1, 300, "", false},
        {1, 300, "20x", false},
        {1, 300, " 20", false},
        {1, 300, "+", false},
        {-5, 5, "-5", true},
        {-5, 5, "-6", false},
        {-5, 5, "+-5", false},
        {0, 1000000, "1000000", true},
        {0, 1000000, "99999999999999999999", false}, // too large for a long: not wrapped
        {-2147483647 - 1, 2147483647, "-2147483648", true},
    };
    for (const RangeCase& c : cases) {
        const owl::TRangeValidator validator(c.Minimum, c.Maximum);
        EXPECT_EQ(validator.IsValid(c.Text), c.Valid)
            << c.Minimum << ".." << c.Maximum << " / " << c.Text;
    }
    // While a number is being typed only its characters count. "-+12" passes as input although it
    // is no number, whereas the '.' in "1.5" can never belong to a whole number.
    const owl::TRangeValidator validator(0, 10);
    EXPECT_TRUE(validator.IsValidInput("-+12"));
    EXPECT_FALSE(validator.IsValidInput("1.5"));
}

TEST(KitValidator, RangeMessageNamesTheBounds)
{
    EXPECT_EQ(owl::TRangeValidator(1, 300).ErrorText(), "Value is not in the range 1 to 300.");
    EXPECT_EQ(owl::TRangeValidator(-5, 0).ErrorText(), "Value is not in the range -5 to 0.");
}

namespace {

// A shown dialog with a timeout edit (range 1 to 300), a time edit (filter
// "0-9:") and a plain edit, and where the focus was put.
class ValidatedEdits : public ::testing::Test {
  protected:
    // Range starts at "20", inside 1 to 300, so a test that wants a refusal has to spoil the value
    // itself. A failed Create ends the set-up, and the test body does not run.
    void SetUp() override
    {
        Range.SetValidator(std::make_unique<owl::TRangeValidator>(1, 300));
        Filter.SetValidator(std::make_unique<owl::TFilterValidator>("0-9:"));
        ASSERT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
        SetWindowTextA(Range, "20");
    }

    // Narrows the text one character at a time, which is enough for the ASCII messages compared
    // here. An index past the recorded calls throws from at().
    static std::string Message(const MessageBoxRecorder& boxes, std::size_t i)
    {
        const std::wstring& text = boxes.Calls().at(i).Text;
        return std::string(text.begin(), text.end());
    }

    // Members are built in this order and destroyed in reverse: the recorder is there before the
    // dialog and outlives it, and the dialog is there before the edits that take its address.
    FocusRecorder FocusGiven;
    owl::TDialog Dialog{nullptr, IDD_CTL_VALIDATE};
    // The 4 counts the terminator, so the edit takes three typed characters, just enough for
    // "300".
    owl::TEdit Range{&Dialog, IDE_CTL_RANGE, 4};
    owl::TEdit Filter{&Dialog, IDE_CTL_FILTER};
    owl::TEdit Other{&Dialog, IDE_CTL_OTHER};
};

} // namespace

TEST_F(ValidatedEdits, TypedKeysTheValidatorRefusesAreDropped)
{
    SetFocus(Filter);
    // The keys are judged one by one: 'a' and 'x' are dropped, and the rest joins up as "12:30".
    Type(Filter, "12a:3x0");
    EXPECT_EQ(TextOf(Filter), "12:30");

    Filter.SetSelection(0, -1); // a key replaces the selection
    Type(Filter, "7");
    EXPECT_EQ(TextOf(Filter), "7");

    SetFocus(Range);
    Range.SetSelection(0, -1);
    // The '2' replaces the selected "20", the '.' is refused without disturbing the text, and the
    // '5' is added: "25".
    Type(Range, "2.5");
    EXPECT_EQ(TextOf(Range), "25");

    // Backspace arrives as a character as well, one outside the digits and signs, and must still
    // erase the '5'.
    SendMessageA(Range, WM_CHAR, VK_BACK, 1); // control keys still work
    EXPECT_EQ(TextOf(Range), "2");
}

TEST_F(ValidatedEdits, OkRefusesAnOutOfRangeValueWithTheValidatorsMessage)
{
    MessageBoxRecorder boxes;
    SetFocus(Dialog.GetDlgItem(IDOK)); // as a click on it does
    // Setting the text directly bypasses the key check, so the wrong value is still there when OK
    // is pressed.
    SetWindowTextA(Range, "500");
    Press(Dialog, IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Message(boxes, 0), "Value is not in the range 1 to 300.");
    EXPECT_EQ(boxes.Calls().back().Owner, Dialog.GetHandle());
    EXPECT_TRUE(Dialog.IsWindow()) << "the dialog stays open";
    EXPECT_EQ(FocusGiven.Last(), Range.GetHandle());
    // Preset to -1 so that the 0 and 3 expected below can only have come from GetSelection.
    int start = -1;
    int end = -1;
    Range.GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3) << "the whole entry is selected";

    SetWindowTextA(Range, "300");
    Press(Dialog, IDOK);
    // Still one call in all: the accepted 300 raised no second message.
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_FALSE(Dialog.IsWindow());
    EXPECT_EQ(Dialog.GetReturnValue(), IDOK);
}

// The same move to Other is tried twice: with "0" it is refused and the focus returns to Range,
// with "45" it goes through and no message is added.
TEST_F(ValidatedEdits, LeavingTheFieldChecksItAndTakesTheFocusBack)
{
    MessageBoxRecorder boxes;
    SetFocus(Range);
    SetWindowTextA(Range, "0");
    SetFocus(Other);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Message(boxes, 0), "Value is not in the range 1 to 300.");
    EXPECT_EQ(FocusGiven.Last(), Range.GetHandle());

    SetWindowTextA(Range, "45");
    SetFocus(Other);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(FocusGiven.Last(), Other.GetHandle());
}

// Both fields are wrong and Filter has the focus. OK refuses Range first, and giving Range the
// focus takes it from Filter, whose "1a" must not raise a second message on the way. Once Range
// holds 5, the next OK gets as far as Filter.
TEST_F(ValidatedEdits, OneRefusalAtATime)
{
    MessageBoxRecorder boxes;
    SetFocus(Filter);
    SetWindowTextA(Filter, "1a");
    SetWindowTextA(Range, "0");
    Press(Dialog, IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u) << "taking the focus back checks no other field";
    EXPECT_EQ(Message(boxes, 0), "Value is not in the range 1 to 300.");
    EXPECT_EQ(FocusGiven.Last(), Range.GetHandle());

    SetWindowTextA(Range, "5");
    Press(Dialog, IDOK);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(Message(boxes, 1), "Invalid character in input");
    EXPECT_EQ(FocusGiven.Last(), Filter.GetHandle());
}

TEST_F(ValidatedEdits, CancelAndOtherWindowsTakeTheFocusUnchecked)
{
    MessageBoxRecorder boxes;
    SetFocus(Range);
    SetWindowTextA(Range, "0");
    // Range still holds the refused "0", yet moving to Cancel must leave the focus there;
    // otherwise the user could not get out of the dialog without correcting the field.
    SetFocus(Dialog.GetDlgItem(IDCANCEL));
    EXPECT_EQ(FocusGiven.Last(), Dialog.GetDlgItem(IDCANCEL));

    SetFocus(Range);
    // A top-level window without an owner stands for any window outside the dialog. Losing the
    // focus to it is not leaving the field for another control.
    HWND elsewhere = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                     nullptr, nullptr, nullptr);
    SetFocus(elsewhere);
    DestroyWindow(elsewhere);
    EXPECT_TRUE(boxes.Calls().empty());

    Press(Dialog, IDCANCEL);
    EXPECT_TRUE(boxes.Calls().empty()) << "Cancel closes without asking";
    EXPECT_FALSE(Dialog.IsWindow());
}

// With Range disabled, a refusal would put the user before a value that cannot be edited, so OK
// closes the dialog although 0 is out of range.
TEST_F(ValidatedEdits, AFieldTheUserCannotCorrectDoesNotHoldTheDialog)
{
    MessageBoxRecorder boxes;
    SetWindowTextA(Range, "0");
    EnableWindow(Range, FALSE);
    Press(Dialog, IDOK);
    EXPECT_FALSE(Dialog.IsWindow());
    EXPECT_TRUE(boxes.Calls().empty());
}

// A null validator takes the old one away, so "x", which the range would refuse, no longer stops
// OK.
TEST_F(ValidatedEdits, RemovingTheValidatorStopsTheChecks)
{
    MessageBoxRecorder boxes;
    Range.SetValidator(nullptr);
    SetWindowTextA(Range, "x");
    Press(Dialog, IDOK);
    EXPECT_FALSE(Dialog.IsWindow());
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(ValidatedEdits, TextLimitCountsTheTerminator)
{
    EXPECT_EQ(Range.SendMessage(EM_GETLIMITTEXT), 3);
    // Clears the "20" from SetUp, which would take up two of the three places. All five digits are
    // valid input, so only the limit can stop the last two.
    SetWindowTextA(Range, "");
    SetFocus(Range);
    Type(Range, "12345");
    EXPECT_EQ(TextOf(Range), "123");
}
