// The position and slider attribute editor driven as the user drives it:
// its texts by orientation, the slider's hidden deadband, and on OK the
// values, movements and deadband stored or refused with a balloon at the
// edit, titled with the edit's label.

#include "dialogs/dynattr/DynAttrPositionDialog.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrPosition.h"
#include "resources/dialogs/dynattr/DynAttrPositionDialogIds.h"

#include "EndValueEditorTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using testing_support::BeyondFloatText;
using testing_support::EndValueEditorTest;
using testing_support::Int64RangeText;
using testing_support::IntRangeText;
using testing_support::IsShown;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// The tests open the position and slider editor on an attribute, write texts into its real edit
// controls, press OK, and check either the balloon that refused or the fields that were stored.
// The item bound to the attribute decides how the two end values are read, so the same digits may
// pass for one item and be refused for another. A dialog must be created before its controls can
// be reached, and the attribute must outlive it, because OK writes straight into that object.
// Orientation and the slider flag go to the dialog's constructor and choose its texts and whether
// the deadband shows.
constexpr const char* PositionLeftEqualsRight = "Value At Left: cannot be equal to Value At Right:";

// Mixer supplies the tags and Owner counts the changes that a dialog reports. Both are shared by
// the cases looped over inside one test, while gtest builds a new fixture for each test.
class PositionEditor : public EndValueEditorTest {
  protected:
    // Call this before building the dialog. The item named here sets the range that the value
    // cases expect: "Speed" refuses 3000000000, while "Big" takes 9000000000.
    void Bind(TDynAttrPosition& attribute, const char* name)
    {
        attribute.SetTag(Mixer.NewTagOf(name));
    }

    // GetDlgItem gives null until the dialog's window exists, which is why the tests assert
    // Create() before they come here.
    static HWND Item(const TDynAttrPositionDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    // The values at either end, the movements towards them, the deadband.
    static void Fill(const TDynAttrPositionDialog& dialog, const char* first, const char* second,
                     const char* firstMovement, const char* secondMovement, const char* deadband)
    {
        // Setting the text directly bypasses an edit's length limit, which holds for typed input
        // only. That is how a 25-digit value can reach a field limited to 21 characters.
        SetWindowTextA(Item(dialog, IDE_POSITION_FIRST_VALUE), first);
        SetWindowTextA(Item(dialog, IDE_POSITION_SECOND_VALUE), second);
        SetWindowTextA(Item(dialog, IDE_POSITION_FIRST_MOVEMENT), firstMovement);
        SetWindowTextA(Item(dialog, IDE_POSITION_SECOND_MOVEMENT), secondMovement);
        SetWindowTextA(Item(dialog, IDE_POSITION_DEADBAND), deadband);
    }

    // The kind stays horizontal even in the vertical cases, since labels and captions follow the
    // arguments given to the dialog. Values stored by an accepted case remain here for the next
    // case of the same test.
    TDynAttrPosition Position{HorizontalPositionKind};
};

// The four openers: positions and sliders of either orientation.
TEST_F(PositionEditor, NamesItsEndsByOrientationAndASliderHasNoDeadband)
{
    // A slider shares its labels and edge names with the position of the same orientation, so only
    // the caption and the state of the deadband tell the two apart.
    const struct {
        bool Vertical;
        bool Slider;
        const char* Caption;
        const char* Labels[4];
        const char* FirstEdge;
        const char* SecondEdge;
    } cases[] = {
        {false,
         false,
         "Dynamic Attribute - Horizontal Position",
         {"Value At Left:", "Value At Right:", "Movement Left:", "Movement Right:"},
         "Left",
         "Right"},
        {true,
         false,
         "Dynamic Attribute - Vertical Position",
         {"Value At Top:", "Value At Bottom:", "Movement Up:", "Movement Down:"},
         "Top",
         "Bottom"},
        {false,
         true,
         "Dynamic Attribute - Horizontal Slider",
         {"Value At Left:", "Value At Right:", "Movement Left:", "Movement Right:"},
         "Left",
         "Right"},
        {true,
         true,
         "Dynamic Attribute - Vertical Slider",
         {"Value At Top:", "Value At Bottom:", "Movement Up:", "Movement Down:"},
         "Top",
         "Bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // Built for each row but used only when the row asks for a slider. It is declared ahead of
        // the dialog so that it is destroyed after it.
        TDynAttrSlider slider(c.Vertical ? VerticalSliderKind : HorizontalSliderKind);
        TDynAttrPosition& attribute = c.Slider ? slider : Position;
        Bind(attribute, "Speed");
        TDynAttrPositionDialog dialog(&Owner, attribute, c.Vertical,
                                      TDynAttrPositionDialog::CaptionFor(c.Slider, c.Vertical),
                                      c.Slider, c.Slider ? 1 : 0);
        // A failed assertion leaves the test at once, so the checks below don't run against null
        // window handles.
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(TextOf(dialog.GetHandle()), c.Caption);
        const int labels[] = {IDT_POSITION_FIRST_VALUE, IDT_POSITION_SECOND_VALUE,
                              IDT_POSITION_FIRST_MOVEMENT, IDT_POSITION_SECOND_MOVEMENT};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TextOf(Item(dialog, labels[i])), c.Labels[i]);
        EXPECT_EQ(TextOf(Item(dialog, IDR_POSITION_FIRST_EDGE)), c.FirstEdge);
        EXPECT_EQ(TextOf(Item(dialog, IDR_POSITION_SECOND_EDGE)), c.SecondEdge);
        // A new attribute starts at the center. The storing test further down shows the other two
        // choices kept as 0 for the first edge and 2 for the second.
        EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_POSITION_CENTER), BST_CHECKED);
        EXPECT_EQ(dialog.GetHelpContextId(IDE_POSITION_FIRST_VALUE), 98312);
        // The movements open empty while the deadband opens as "0", so a new position can't be
        // accepted until both movements have been typed.
        EXPECT_EQ(TextOf(Item(dialog, IDE_POSITION_FIRST_MOVEMENT)), "");
        EXPECT_EQ(TextOf(Item(dialog, IDE_POSITION_DEADBAND)), "0");
        // For a slider the deadband's label and edit are disabled and the edit is hidden, yet the
        // edit still exists and holds its "0", which OK goes on to read. Comparing with 0 turns
        // the BOOL into a bool that can be matched with the flag.
        EXPECT_EQ(IsWindowEnabled(Item(dialog, IDT_POSITION_DEADBAND)) != 0, !c.Slider);
        EXPECT_EQ(IsWindowEnabled(Item(dialog, IDE_POSITION_DEADBAND)) != 0, !c.Slider);
        EXPECT_EQ(IsShown(Item(dialog, IDE_POSITION_DEADBAND)), !c.Slider);
        // This is checked before anything is typed, so a count above 0 would come from the dialog
        // filling its own controls.
        EXPECT_EQ(Owner.Modified, 0) << "filling the controls is no change";
        dialog.Destroy(IDCANCEL);
    }
}

// Each case: vertical or not, the item bound and the five edits; either the
// balloon (control, title and, where given, text) or OK.
struct PositionCase {
    bool Vertical;
    const char* Item;
    const char* First;
    const char* Second;
    const char* FirstMovement;
    const char* SecondMovement;
    const char* Deadband;
    int BalloonAt; // 0: accepted
    const char* Title;
    const char* Text;
};

// A refusal for a missing or malformed entry, or for equal ends, is titled with the label of its
// edit, or "Deadband". A value outside the integer range is titled "Value error" instead, and so
// is text such as "abc" for a 64-bit item.
TEST_F(PositionEditor, OkChecksValuesMovementsAndDeadband)
{
    // Equality isn't judged on rounded or truncated numbers. As floats, 16777217 and 16777216 are
    // the same number, since 2^24 + 1 has no float of its own, yet "Ratio" accepts the pair;
    // "Speed" likewise accepts 10.5 against 10. The limits are probed one step outside:
    // -2147483649 lies just below int and -9223372036854775809 just below the 64-bit range, while
    // the exact ends of both ranges pass. 1e39 exceeds the largest float, about 3.4e38.
    const PositionCase cases[] = {
        {false, "Speed", "0", "100", "10", "20", "0", 0, nullptr, nullptr},
        // A new position: the movements are required.
        {false, "Speed", "0", "100", "", "", "0", IDE_POSITION_FIRST_MOVEMENT,
         "Movement Left:", "Integer required"},
        {true, "Speed", "0", "100", "10", "", "0", IDE_POSITION_SECOND_MOVEMENT,
         "Movement Down:", "Integer required"},
        {false, "Speed", "0", "100", "-1", "20", "0", IDE_POSITION_FIRST_MOVEMENT,
         "Movement Left:", "Integer must be 0 or greater"},
        {false, "Speed", "0", "100", "0", "99999", "0", 0, nullptr, nullptr},
        // Equal values, in the labels of the orientation.
        {true, "Speed", "0", "0", "10", "20", "0", IDE_POSITION_FIRST_VALUE,
         "Value At Top:", "Value At Top: cannot be equal to Value At Bottom:"},
        {false, "Speed", "2.5", "2.5", "10", "20", "0", IDE_POSITION_FIRST_VALUE,
         "Value At Left:", PositionLeftEqualsRight},
        {false, "Speed", "10.5", "10", "10", "20", "0", 0, nullptr, nullptr},
        // Floats that are one, integer readings that are not.
        {false, "Ratio", "16777217", "16777216", "10", "20", "0", 0, nullptr, nullptr},
        {false, "Speed", "", "100", "10", "20", "0", IDE_POSITION_FIRST_VALUE,
         "Value At Left:", "Numeric value required"},
        {true, "Speed", "0", "  ", "10", "20", "0", IDE_POSITION_SECOND_VALUE,
         "Value At Bottom:", "Numeric value required"},
        {false, "Speed", "-", "100", "10", "20", "0", IDE_POSITION_FIRST_VALUE,
         "Value At Left:", "Numeric value expected"},
        {false, "Speed", "0", "1e39", "10", "20", "0", IDE_POSITION_SECOND_VALUE,
         "Value At Right:", BeyondFloatText},
        {false, "Speed", "3000000000", "0", "10", "20", "0", IDE_POSITION_FIRST_VALUE,
         "Value error", IntRangeText},
        {false, "Speed", "0", "-2147483649", "10", "20", "0", IDE_POSITION_SECOND_VALUE,
         "Value error", IntRangeText},
        {false, "Speed", "-2147483648", "2147483647", "10", "20", "0", 0, nullptr, nullptr},
        // Read by its first 21 characters, an integer far beyond int.
        {false, "Speed", "1234567890123456789012345", "0", "10", "20", "0",
         IDE_POSITION_FIRST_VALUE, "Value error", IntRangeText},
        {false, "Speed", "0", "100", "10", "20", "", IDE_POSITION_DEADBAND, "Deadband",
         "Numeric value required"},
        {false, "Speed", "0", "100", "10", "20", "1e39", IDE_POSITION_DEADBAND, "Deadband",
         BeyondFloatText},
        // 64-bit items: 64-bit values, equal by the library.
        {false, "Big", "1", "9000000000", "10", "20", "0", 0, nullptr, nullptr},
        {false, "Big", "9000000000", "9000000000", "10", "20", "0", IDE_POSITION_FIRST_VALUE,
         "Value At Left:", PositionLeftEqualsRight},
        {false, "Big", "", "1", "10", "20", "0", IDE_POSITION_FIRST_VALUE,
         "Value At Left:", "Integer required"},
        {false, "Big", "abc", "1", "10", "20", "0", IDE_POSITION_FIRST_VALUE, "Value error",
         Int64RangeText},
        {true, "Big", "1", "-9223372036854775809", "10", "20", "0", IDE_POSITION_SECOND_VALUE,
         "Value error", Int64RangeText},
        {false, "Big", "9223372036854775807", "-9223372036854775808", "10", "20", "0", 0, nullptr,
         nullptr},
    };
    for (const PositionCase& c : cases) {
        // The trace carries the item and all five texts, so a failure inside ExpectOk can be
        // matched to its row.
        SCOPED_TRACE(std::string(c.Item) + " " + c.First + " / " + c.Second + " moves "
                     + c.FirstMovement + " / " + c.SecondMovement + " deadband " + c.Deadband
                     + (c.Vertical ? " vertical" : ""));
        // Position still holds what earlier accepted rows stored. Binding the row's item again and
        // filling all five edits keeps those leftovers out of the result.
        Bind(Position, c.Item);
        TDynAttrPositionDialog dialog(&Owner, Position, c.Vertical,
                                      TDynAttrPositionDialog::CaptionFor(false, c.Vertical), false,
                                      0);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, c.First, c.Second, c.FirstMovement, c.SecondMovement, c.Deadband);
        ExpectOk(dialog, c.BalloonAt, c.Title, c.Text);
    }
}

// A movement edit takes five characters: a sixth typed is dropped.
TEST_F(PositionEditor, AMovementTakesFiveCharacters)
{
    Bind(Position, "Speed");
    TDynAttrPositionDialog dialog(&Owner, Position, false,
                                  TDynAttrPositionDialog::CaptionFor(false, false), false, 0);
    ASSERT_TRUE(dialog.Create());
    const HWND movement = Item(dialog, IDE_POSITION_FIRST_MOVEMENT);
    // The digits go in as WM_CHAR because the edit applies its limit to typed characters, and
    // SetWindowTextA would let all six through. SendMessageA returns only after each character is
    // handled, so the text can be read straight away.
    for (const char digit : std::string("123456"))
        SendMessageA(movement, WM_CHAR, WPARAM(digit), 0);
    EXPECT_EQ(TextOf(movement), "12345");
    // Twenty-one characters leave room for the longest 64-bit value, "-9223372036854775808", which
    // takes 20 with its sign.
    EXPECT_EQ(SendMessageA(Item(dialog, IDE_POSITION_FIRST_VALUE), EM_GETLIMITTEXT, 0, 0), 21);
    EXPECT_EQ(SendMessageA(Item(dialog, IDE_POSITION_DEADBAND), EM_GETLIMITTEXT, 0, 0), 11);
}

// A slider's OK reads its stored deadband from the hidden edit: a new
// slider's "0" passes, a stored text that is no number is refused.
TEST_F(PositionEditor, ASliderChecksItsStoredDeadband)
{
    for (const char* stored : {"0", "x"}) {
        SCOPED_TRACE(stored);
        TDynAttrSlider slider(VerticalSliderKind);
        Bind(slider, "Speed");
        // The text has to be in the attribute before the dialog is created, because the hidden
        // edit is filled from it and nothing here writes to that edit later.
        SetFieldText(slider.deadbandText, stored);
        TDynAttrPositionDialog dialog(&Owner, slider, true,
                                      TDynAttrPositionDialog::CaptionFor(true, true), true, 1);
        ASSERT_TRUE(dialog.Create());
        // The deadband is left out on purpose, so that OK meets the stored text. The first pair is
        // spelled out because the list's element type is deduced from it; the braced entries after
        // it convert to that type.
        for (const auto& [id, text] : {std::pair{IDE_POSITION_FIRST_VALUE, "0"},
                                       {IDE_POSITION_SECOND_VALUE, "100"},
                                       {IDE_POSITION_FIRST_MOVEMENT, "10"},
                                       {IDE_POSITION_SECOND_MOVEMENT, "20"}})
            SetWindowTextA(Item(dialog, id), text);
        if (stored[0] == '0')
            ExpectOk(dialog, 0, nullptr, nullptr);
        else
            ExpectOk(dialog, IDE_POSITION_DEADBAND, "Deadband", "Numeric value expected");
        // Holds for both rows: an accepted "0" is stored as it was, and a refused "x" stays in the
        // attribute untouched.
        EXPECT_STREQ(slider.deadbandText, stored);
    }
}

// What OK leaves: the texts as typed beside their values in the tag's
// form, the movements and the reference; the next opening shows them.
TEST_F(PositionEditor, OkStoresTheValuesInTheTagsFormAndShowsThemAgain)
{
    Bind(Position, "Speed");
    {
        // The inner scope ends the dialog before the stored fields are examined and before
        // Position is bound to another item.
        TDynAttrPositionDialog dialog(&Owner, Position, false,
                                      TDynAttrPositionDialog::CaptionFor(false, false), false, 0);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, "-5.5", "120", "15", "30", "0.5");
        // BM_CLICK acts like a mouse click, so the radio button is selected and its parent is
        // notified as well.
        SendMessageA(Item(dialog, IDR_POSITION_SECOND_EDGE), BM_CLICK, 0, 0);
        Press(dialog, IDOK);
        // A window still open would mean OK was refused, and the checks below would then be
        // reading old values.
        ASSERT_FALSE(dialog.IsWindow());
    }
    EXPECT_STREQ(Position.valueAtLeftText, "-5.5");
    // -5.5, 120 and 0.5 have exact binary forms, so comparing floats for equality is sound here.
    EXPECT_EQ(Position.valueAtLeft, -5.5F);
    EXPECT_EQ(Position.valueAtRight, 120.0F);
    EXPECT_EQ(Position.movementLeft, 15);
    EXPECT_EQ(Position.movementRight, 30);
    EXPECT_EQ(Position.deadband, 0.5F);
    EXPECT_EQ(Position.reference, 2);

    Bind(Position, "Big");
    {
        TDynAttrPositionDialog dialog(&Owner, Position, false,
                                      TDynAttrPositionDialog::CaptionFor(false, false), false, 0);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, "1", "9000000000", "15", "30", "0");
        SendMessageA(Item(dialog, IDR_POSITION_FIRST_EDGE), BM_CLICK, 0, 0);
        Press(dialog, IDOK);
        ASSERT_FALSE(dialog.IsWindow());
    }
    EXPECT_EQ(Position.valueAtLeft64, TInt64Value(0, 1));
    // The value is held as a high and a low 32-bit half: 2 * 4294967296 + 410065408 = 9000000000.
    EXPECT_EQ(Position.valueAtRight64, TInt64Value(2, 410065408));
    EXPECT_EQ(Position.reference, 0);

    // Position is still bound to "Big" and no edit is filled this time, so whatever the controls
    // show comes from the attribute.
    TDynAttrPositionDialog again(&Owner, Position, false,
                                 TDynAttrPositionDialog::CaptionFor(false, false), false, 0);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(TextOf(Item(again, IDE_POSITION_SECOND_VALUE)), "9000000000");
    EXPECT_EQ(TextOf(Item(again, IDE_POSITION_FIRST_MOVEMENT)), "15");
    EXPECT_EQ(IsDlgButtonChecked(again.GetHandle(), IDR_POSITION_FIRST_EDGE), BST_CHECKED);
}

} // namespace
