// The colour attribute editor driven as the user drives it: it opens on the
// attribute's value kind, switches its groups with the radio buttons, and
// on OK stores the cut-offs and the hysteresis or refuses them with a
// balloon at the edit.

#include "dialogs/dynattr/DynAttrColorDialog.h"

#include "dynattr/DynAttrColor.h"
#include "resources/dialogs/dynattr/DynAttrColorDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagList.h"
#include "ui/ColorDialog.h"

#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"

#include "dialogs/dynattr/EngineEditorTesting.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using testing_support::IsShown;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::ScopedSingleton;
using testing_support::TextOf;

namespace {

// The check is strict: in the table below 10, 10 is refused just as 20, 15 is, so equal neighbours
// count as not increasing.
constexpr const char* NotAscending = "Values must increase left to right.";
// The bounds of a signed 64-bit integer. A value one past either end gets this same text.
constexpr const char* Int64Range =
    "Value must be between -9223372036854775808 and 9223372036854775807";

// Holds the one attribute that every dialog of a test edits in place. GoogleTest builds a new
// fixture for each TEST_F, but a test that opens several dialogs in turn carries over whatever the
// earlier ones stored.
class ColorDialog : public testing_support::EngineEditorTest {
  protected:
    // The attribute's tag bound to the item of Mixer.
    void Bind(const char* name) { Attribute.SetTag(Mixer.NewTagOf(name)); }

    // Writes all five edits, so nothing left in the attribute by an earlier dialog shows through.
    // SetWindowTextA also reaches disabled edits and is not held back by an edit's text limit,
    // which the tests of Discrete and of the kept lengths rely on.
    static void Fill(const TDynAttrColorDialog& dialog, const std::array<const char*, 4>& cutOffs,
                     const char* hysteresis)
    {
        // The ids of the four cut-off edits have to be consecutive for this sum to find them.
        for (int i = 0; i < 4; ++i)
            SetWindowTextA(Item(dialog, IDE_COLOR_CUTOFF_1 + i), cutOffs[std::size_t(i)]);
        SetWindowTextA(Item(dialog, IDE_COLOR_HYSTERESIS), hysteresis);
    }

    // The dialogs are constructed on this object and change it directly, so as a fixture member it
    // outlives each dialog a test opens.
    TDynAttrColor Attribute{1};
};

// Covers the state before any input: the controls that show, the texts they start with, and an OK
// pressed with nothing typed.
TEST_F(ColorDialog, ANewAttributeOpensInCurrentValueQuietlyAndRefusesEmptyCutOffs)
{
    Bind("Speed");
    TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase + 1);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Fill Color");
    EXPECT_EQ(dialog.GetHelpContextId(IDE_COLOR_CUTOFF_1), 99334);
    EXPECT_FALSE(IsShown(Item(dialog, IDR_COLOR_CURRENT_ALARM)));
    EXPECT_FALSE(IsShown(Item(dialog, IDR_COLOR_LATCHED_ALARM)));
    EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_COLOR_CURRENT_VALUE), BST_CHECKED);
    EXPECT_EQ(TextOf(Item(dialog, IDT_PICKER_FIELD)), "Field / [Index]");
    EXPECT_EQ(TextOf(Item(dialog, IDE_COLOR_HYSTERESIS)), "0");
    EXPECT_TRUE(IsShown(Item(dialog, IDB_COLOR_BAND_1)));
    EXPECT_FALSE(IsShown(Item(dialog, IDB_COLOR_ON)));
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDT_COLOR_ON)));
    // Filling the editor's own controls is no change either.
    EXPECT_EQ(Owner.Modified, 0);

    // All four cut-offs are empty here, yet just one balloon is expected, at the first: checking
    // stops at the first refusal.
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog.IsWindow());
    ASSERT_EQ(Balloons.Calls().size(), 1u);
    EXPECT_EQ(Balloons.Calls()[0].Control, Item(dialog, IDE_COLOR_CUTOFF_1));
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), "Cutoff Value");
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), "Numeric value required");
}

// Each case: the item bound, the four cut-offs and the hysteresis typed;
// either the balloon (control, title and, where given, text) or OK.
struct OkCase {
    const char* Item;
    std::array<const char*, 4> CutOffs;
    const char* Hysteresis;
    int BalloonAt; // 0: accepted
    const char* Title;
    const char* Text;
};

TEST_F(ColorDialog, OkChecksTheCutOffsAndTheHysteresis)
{
    // The table keeps a bare pointer into this string, so it has to be a named local that lives as
    // long as the rows.
    const std::string intRange =
        "Integer not within required range:\n -2147483648 <= value <= 2147483647";
    // An order fault is reported at the right-hand edit of the pair: 10, 20, 15 points at the
    // third. Neither number form can judge the order alone: 1.25 and 1.5 are both 1 as ints yet
    // pass, while 16777219 and 16777220 both round to 16777220 as floats and pass too. 1e39 is
    // beyond the largest float; for Big the same text is refused as not being an integer.
    const OkCase cases[] = {
        {"Speed", {"10", "10", "20", "30"}, "0", IDE_COLOR_CUTOFF_2, "Cutoff Value", NotAscending},
        {"Speed", {"10", "20", "15", "30"}, "0", IDE_COLOR_CUTOFF_3, "Cutoff Value", NotAscending},
        {"Speed", {"1.5", "1.25", "2", "3"}, "0", IDE_COLOR_CUTOFF_2, "Cutoff Value", NotAscending},
        {"Speed", {"1.25", "1.5", "2", "3"}, "0", 0, nullptr, nullptr},
        // Consecutive ints that floats cannot tell apart, on either side.
        {"Speed", {"16777217", "16777218", "16777219", "16777220"}, "0", 0, nullptr, nullptr},
        {"Ratio", {"-20000000", "-19999999", "0", "1"}, "0", 0, nullptr, nullptr},
        {"Speed", {"3000000000", "1", "2", "3"}, "0", IDE_COLOR_CUTOFF_1, "Value error",
         intRange.c_str()},
        {"Speed", {"1", "2", "3", "-"}, "0", IDE_COLOR_CUTOFF_4, "Cutoff Value", nullptr},
        {"Speed", {"1e39", "2", "3", "4"}, "0", IDE_COLOR_CUTOFF_1, "Cutoff Value", nullptr},
        {"Speed", {"1", "  ", "3", "4"}, "0", IDE_COLOR_CUTOFF_2, "Cutoff Value",
         "Numeric value required"},
        {"Speed", {"1", "2", "3", "4"}, "", IDE_COLOR_HYSTERESIS, "Deadband",
         "Numeric value required"},
        {"Speed", {"1", "2", "3", "4"}, "x", IDE_COLOR_HYSTERESIS, "Deadband", nullptr},
        // 64-bit items: 64-bit cut-offs, which must be integers.
        {"Big", {"3000000000", "3000000001", "9000000000", "9223372036854775807"}, "0", 0, nullptr,
         nullptr},
        {"Big", {"1", "2", "3", "9223372036854775808"}, "0", IDE_COLOR_CUTOFF_4, "Value error",
         Int64Range},
        {"Big", {"-9223372036854775809", "2", "3", "4"}, "0", IDE_COLOR_CUTOFF_1, "Value error",
         Int64Range},
        {"Big", {"1", "2", "2", "4"}, "0", IDE_COLOR_CUTOFF_3, "Cutoff Value", NotAscending},
        {"Big", {"", "2", "3", "4"}, "0", IDE_COLOR_CUTOFF_1, "Integer 64", "Integer required"},
        {"Big", {"-", "2", "3", "4"}, "0", IDE_COLOR_CUTOFF_1, "Integer 64", "Integer required"},
        {"Big", {"1", "abc", "3", "4"}, "0", IDE_COLOR_CUTOFF_2, "Integer 64", "Integer required"},
        {"Big", {"1", "2", "1e39", "4"}, "0", IDE_COLOR_CUTOFF_3, "Integer 64", "Integer required"},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(std::string(c.Item) + " " + c.CutOffs[0] + " " + c.CutOffs[1] + " " +
                     c.CutOffs[2] + " " + c.CutOffs[3] + " / " + c.Hysteresis);
        // The recorder belongs to the fixture and gathers calls across rows; without this the
        // count of one below would fail from the second refusal on.
        Balloons.Clear();
        // The item is bound before the dialog opens, because the same text can pass or fail by
        // item: 3000000000 is out of range for Speed and accepted for Big.
        Bind(c.Item);
        TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, c.CutOffs, c.Hysteresis);
        Press(dialog, IDOK);
        if (c.BalloonAt == 0) {
            EXPECT_FALSE(dialog.IsWindow());
            EXPECT_TRUE(Balloons.Calls().empty());
            // An accepted OK has already closed the window, so there is nothing left to destroy.
            continue;
        }
        EXPECT_TRUE(dialog.IsWindow());
        // ASSERT rather than EXPECT, since the lines after it index the first call.
        ASSERT_EQ(Balloons.Calls().size(), 1u);
        EXPECT_EQ(Balloons.Calls()[0].Control, Item(dialog, c.BalloonAt));
        // Compared without a null check, so every row that expects a balloon must give a title;
        // the text alone may be left out.
        EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), c.Title);
        if (c.Text != nullptr) {
            EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), c.Text);
        }
        // A refused dialog is still open and has to go before the next row opens one on the same
        // owner and attribute.
        dialog.Destroy(IDCANCEL);
    }
}

// One typed cut-off is kept in several forms at once: as text, as float and as int, or for a
// 64-bit item as two 32-bit halves.
TEST_F(ColorDialog, OkStoresTheCutOffsByTheTagsValueForm)
{
    Bind("Speed");
    {
        TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, {"-20000000", "-19999999", "2.5", "30000000"}, "1.5");
        Press(dialog, IDOK);
        ASSERT_FALSE(dialog.IsWindow());
    }
    // As floats these two would both be -20000000; the int form is what keeps them apart.
    EXPECT_EQ(Attribute.intLimits[0], -20000000);
    EXPECT_EQ(Attribute.intLimits[1], -19999999);
    // The fraction is lost in the int form, 2.5 giving 2, and survives in the float form checked
    // next.
    EXPECT_EQ(Attribute.intLimits[2], 2);
    EXPECT_EQ(Attribute.limits[2], 2.5F);
    EXPECT_STREQ(Attribute.LimitText(3), "30000000");
    EXPECT_EQ(Attribute.deadband, 1.5F);

    // The same attribute is now bound to a 64-bit item, so the second dialog opens on the values
    // stored by the first.
    Bind("Big");
    {
        TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, {"-9223372036854775808", "-1", "4294967296", "9223372036854775807"}, "0");
        Press(dialog, IDOK);
        ASSERT_FALSE(dialog.IsWindow());
    }
    // The value is split into halves of 32 bits: the lowest, 0x8000000000000000, gives low 0 and
    // high 0x80000000; -1 has all bits set in both; 4294967296 is 2 to the 32nd, so low 0 and high
    // 1.
    EXPECT_EQ(Attribute.int64LimitLow[0], 0u);
    EXPECT_EQ(Attribute.int64LimitHigh[0], 0x80000000u);
    EXPECT_EQ(Attribute.int64LimitLow[1], 0xFFFFFFFFu);
    EXPECT_EQ(Attribute.int64LimitHigh[1], 0xFFFFFFFFu);
    EXPECT_EQ(Attribute.int64LimitLow[2], 0u);
    EXPECT_EQ(Attribute.int64LimitHigh[2], 1u);
    EXPECT_EQ(Attribute.int64LimitHigh[3], 0x7FFFFFFFu);
}

// The edits take what is kept: 21 characters of a cut-off, 11 of the
// hysteresis; a longer hysteresis set from outside is read by its first 11.
TEST_F(ColorDialog, TheEditsTakeWhatIsKept)
{
    Bind("Speed");
    TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
    ASSERT_TRUE(dialog.Create());
    // Enough for the longest 64-bit value, -9223372036854775808, which takes 20 characters with
    // its sign.
    EXPECT_EQ(SendMessageA(Item(dialog, IDE_COLOR_CUTOFF_1), EM_GETLIMITTEXT, 0, 0), 21);
    EXPECT_EQ(SendMessageA(Item(dialog, IDE_COLOR_HYSTERESIS), EM_GETLIMITTEXT, 0, 0), 11);
    // The limit of an edit holds for typing, not for SetWindowTextA, so all 15 characters get in
    // and the dialog itself has to cut them.
    Fill(dialog, {"1", "2", "3", "4"}, "1.2345678901234");
    Press(dialog, IDOK);
    ASSERT_FALSE(dialog.IsWindow());
    EXPECT_STREQ(Attribute.deadbandText->GetText(), "1.234567890");
}

// Discrete does not use the cut-offs, so texts that Current Value would refuse are stored as they
// stand.
TEST_F(ColorDialog, DiscreteShowsItsColoursAndStoresTheTextsUnchecked)
{
    Bind("Speed");
    TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase + 2);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDR_COLOR_DISCRETE);
    // The radio button writes the kind to the attribute at once, before OK.
    EXPECT_EQ(Attribute.valueKind.Get(), TTagValueKind::Discrete);
    EXPECT_EQ(TextOf(Item(dialog, IDT_PICKER_FIELD)), "Field / Bit");
    EXPECT_TRUE(IsShown(Item(dialog, IDB_COLOR_ON)));
    EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDT_COLOR_ON)));
    EXPECT_FALSE(IsShown(Item(dialog, IDB_COLOR_BAND_5)));
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDE_COLOR_CUTOFF_1)));
    EXPECT_GT(Owner.Modified, 0);
    // Under Current Value each of these texts, and the empty hysteresis, would bring up a balloon.
    Fill(dialog, {"abc", "", "-", "1e39"}, "");
    Press(dialog, IDOK);
    ASSERT_FALSE(dialog.IsWindow());
    EXPECT_TRUE(Balloons.Calls().empty());
    EXPECT_STREQ(Attribute.LimitText(0), "abc");
    EXPECT_STREQ(Attribute.LimitText(3), "1e39");
}

// The value kind decides the tag value types OK accepts.
TEST_F(ColorDialog, OkRefusesATagOfAValueTypeTheKindDoesNotRead)
{
    // Ratio appears under both kinds, refused by Discrete and accepted by Current Value, so the
    // pair decides and not the item alone.
    const struct {
        int Kind;
        const char* Item;
        bool Accepted;
    } cases[] = {
        {TTagValueKind::Discrete, "Ratio", false},
        {TTagValueKind::Discrete, "Speed", true},
        {TTagValueKind::CurrentValue, "Label", false},
        {TTagValueKind::CurrentValue, "Ratio", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        // Made anew for each case, so the count of boxes starts from zero.
        MessageBoxRecorder boxes;
        Bind(c.Item);
        // Set before the dialog is created, as the dialog opens on the kind it finds in the
        // attribute.
        Attribute.valueKind.Set(c.Kind);
        TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
        ASSERT_TRUE(dialog.Create());
        // Valid, ascending cut-offs, so that a refusal can come from the tag alone.
        Fill(dialog, {"1", "2", "3", "4"}, "0");
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.IsWindow(), !c.Accepted);
        EXPECT_EQ(boxes.Calls().size(), c.Accepted ? 0u : 1u);
        if (!c.Accepted) {
            // A refused tag puts the focus on the tag line, where the user has to correct it.
            EXPECT_EQ(GetFocus(), Item(dialog, IDE_TAG_LINE));
            dialog.Destroy(IDCANCEL);
        }
    }
}

TEST_F(ColorDialog, AnAlarmKindOpensWithItsHiddenRadioAndTheTemplatesGroups)
{
    for (const int kind : {TTagValueKind::CurrentAlarm, TTagValueKind::LatchedAlarm}) {
        Bind("Speed");
        Attribute.valueKind.Set(kind);
        TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
        ASSERT_TRUE(dialog.Create());
        const int radio = kind == TTagValueKind::CurrentAlarm ? IDR_COLOR_CURRENT_ALARM
                                                              : IDR_COLOR_LATCHED_ALARM;
        EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), radio), BST_CHECKED);
        EXPECT_FALSE(IsShown(Item(dialog, radio)));
        // Both groups are visible here, whereas Current Value hides the on colour and Discrete
        // hides the bands.
        EXPECT_TRUE(IsShown(Item(dialog, IDB_COLOR_ON)));
        EXPECT_TRUE(IsShown(Item(dialog, IDB_COLOR_BAND_1)));
        dialog.Destroy(IDCANCEL);
    }
}

// OK while the inline picker shows applies it and leaves the cut-offs
// unread; the next OK checks them.
TEST_F(ColorDialog, OkInThePickerOnlyAppliesIt)
{
    // The applied tag builds its item addresses, which an engine without a
    // definition answers with a box.
    MessageBoxRecorder boxes;
    Bind("Speed");
    TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
    ASSERT_TRUE(dialog.Create());
    Fill(dialog, {"1", "2", "3", "4"}, "0");
    SetActiveWindow(dialog.GetHandle());
    // The press is sent straight to the tag line, and button down alone opens the picker.
    SendMessageA(Item(dialog, IDE_TAG_LINE), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ASSERT_TRUE(dialog.IsPickerShown());
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_FALSE(dialog.IsPickerShown());
    // The expected side is a std::string so that the characters are compared and not two pointers.
    EXPECT_EQ(Attribute.LimitText(0), std::string());
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_STREQ(Attribute.LimitText(0), "1");
}

// Each colour button edits its own colour of the attribute in place; only a
// colour that changed is a change the list hears of.
TEST_F(ColorDialog, EachColourButtonEditsItsColourOfTheAttribute)
{
    Bind("Speed");
    // Points at the owning pointers instead of copying them, so each check reads the colour the
    // attribute holds at that moment.
    const std::pair<int, const std::unique_ptr<TMMIColor>*> buttons[] = {
        {IDB_COLOR_ON, &Attribute.onColor},
        {IDB_COLOR_OFF, &Attribute.offColor},
        {IDB_COLOR_BAND_1, &Attribute.rangeColors[0]},
        {IDB_COLOR_BAND_1 + 2, &Attribute.rangeColors[2]},
        {IDB_COLOR_BAND_5, &Attribute.rangeColors[4]},
    };
    COLORREF answer = RGB(0, 0, 0);
    CommonDialogRecorder<TColorDialog> chooser([&](TChooseColorData& data) {
        data.Choice.rgbResult = answer;
        return IDOK;
    });
    TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
    ASSERT_TRUE(dialog.Create());
    for (const auto& [id, color] : buttons) {
        SCOPED_TRACE(id);
        // Black is what the colours start as, so confirming it changes nothing and the owner must
        // not be told.
        answer = RGB(0, 0, 0);
        const int quiet = Owner.Modified;
        Press(dialog, id);
        EXPECT_EQ(Owner.Modified, quiet) << "the same colour again";
        // The id goes into the colour to tell the buttons apart, and 10 and 20 make sure it
        // differs from black. RGB keeps only the low byte of the id, here and in the expected
        // value alike.
        answer = RGB(10, 20, id);
        Press(dialog, id);
        EXPECT_EQ((*color)->GetValue(), RGB(10, 20, id));
        EXPECT_EQ(Owner.Modified, quiet + 1);
    }
    // Two presses for each of the five buttons, ten calls: the chooser opens even when the colour
    // ends up the same.
    EXPECT_EQ(chooser.Calls().size(), 2 * std::size(buttons));
    // The button of this band was never pressed, so a change here would mean that another one
    // wrote to the wrong colour.
    EXPECT_EQ(Attribute.rangeColors[1]->GetValue(), RGB(0, 0, 0));
}

// Discrete and Current Value have the open attribute list refresh its
// rows; the alarm kinds change the attribute alone. A typed cut-off is a
// change.
TEST_F(ColorDialog, TheValueKindButtonsTellTheOpenList)
{
    Bind("Speed");
    OwnerRecorder list{1};
    // Held in an optional so that the registration can be ended in the middle of the test, while
    // the dialog is still open.
    std::optional<ScopedSingleton<TAttributeListOwner, OpenAttributeList, SetOpenAttributeList>>
        open(std::in_place, list);
    TDynAttrColorDialog dialog(&Owner, Attribute, TDynAttrColorDialog::CaptionBase);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDR_COLOR_DISCRETE);
    Press(dialog, IDR_COLOR_CURRENT_VALUE);
    // One entry for each of the two presses; the latched alarm press further down must leave the
    // count at two.
    EXPECT_EQ(list.Refreshed, (std::vector<int>{1, 1}));
    EXPECT_EQ(Attribute.valueKind.Get(), TTagValueKind::CurrentValue);
    Press(dialog, IDR_COLOR_LATCHED_ALARM);
    EXPECT_EQ(Attribute.valueKind.Get(), TTagValueKind::LatchedAlarm);
    EXPECT_EQ(list.Refreshed.size(), 2u);
    open.reset();

    // The radio buttons may already have raised the count, so the edit is measured from here.
    const int before = Owner.Modified;
    // Setting the text makes the edit send its change notification, as typing would, and one such
    // change has to reach the owner exactly once.
    SetWindowTextA(Item(dialog, IDE_COLOR_CUTOFF_3), "7");
    EXPECT_EQ(Owner.Modified, before + 1);
}

} // namespace
