// The visibility and blink attribute editor driven as the user drives it:
// the state combos it opens with (two states on a GIF picture, none chosen
// for a state they cannot show), the value-kind groups, and on OK the
// states kept and the cut-offs and deadband stored or refused, an order
// error with a warning box.

#include "dialogs/dynattr/DynAttrVisibleBlinkDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "resources/dialogs/dynattr/DynAttrVisibleBlinkDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "dialogs/dynattr/EngineEditorTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>
#include <vector>

using testing_support::IsShown;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// Refusal text for cut-offs that do not rise strictly: equal neighbours are refused too. Speed
// gets it in a warning box, Big in a balloon.
constexpr const char* VisNotAscending = "Values must increase left to right.";
// The position in this list is the state's value, so tests compare CB_GETCURSEL directly with the
// vs constants. A GIF picture gets the first two entries, which is why those two must stay in
// front.
const std::vector<std::string> VisAllStates = {"Invisible", "Visible", "Slow Blink", "Med. Blink",
                                               "Fast Blink"};
// ON, OFF, then bands 1 to 5.
constexpr int VisStateCombos[] = {IDC_VISIBILITY_ON,         IDC_VISIBILITY_OFF,
                                  IDC_VISIBILITY_BAND_1,     IDC_VISIBILITY_BAND_1 + 1,
                                  IDC_VISIBILITY_BAND_1 + 2, IDC_VISIBILITY_BAND_1 + 3,
                                  IDC_VISIBILITY_BAND_5};

// Googletest builds a new fixture for each TEST_F, so each test starts with a fresh attribute
// bound to Speed. Inside a test that loops over cases, the same attribute is carried from one
// dialog to the next.
class VisibilityDialog : public testing_support::EngineEditorTest {
  protected:
    VisibilityDialog() { Bind("Speed"); }
    // GifVisibilityMode outlives the fixture. Resetting it in the destructor also covers a test
    // that an ASSERT ended early; otherwise later tests would open with two-state combos.
    ~VisibilityDialog() override { GifVisibilityMode = false; }

    void Bind(const char* name) { Attribute.SetTag(Mixer.NewTagOf(name)); }

    // Reads the list back from the control itself, in display order. CB_GETLBTEXT takes no buffer
    // length, so the buffer must hold the longest entry and its terminating null.
    static std::vector<std::string> Entries(HWND combo)
    {
        std::vector<std::string> entries;
        const int count = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            entries.emplace_back(text);
        }
        return entries;
    }

    // Gives the zero-based index of the selected entry, or CB_ERR when the combo has no selection,
    // which is how the tests recognise a state the list cannot show.
    static int Chosen(const TDynAttrVisibleBlinkDialog& dialog, int id)
    {
        return int(SendMessageA(Item(dialog, id), CB_GETCURSEL, 0, 0));
    }

    // The user's choice in a combo, told to the dialog as the combo tells it.
    static void Choose(const TDynAttrVisibleBlinkDialog& dialog, int id, int index)
    {
        // Selecting by message raises no CBN_SELCHANGE, unlike a user's choice, so the
        // notification has to be sent by hand afterwards. The selection goes first because a
        // handler would read the combo's current index.
        SendMessageA(Item(dialog, id), CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     LPARAM(Item(dialog, id)));
    }

    // Sets all four cut-offs and the deadband, so nothing left in the edits by an earlier case can
    // decide the result. SetWindowText is not held to an edit's text limit and also works on a
    // disabled edit, which lets tests put in text that a user could not type.
    static void Fill(const TDynAttrVisibleBlinkDialog& dialog,
                     const std::array<const char*, 4>& cutOffs, const char* deadband)
    {
        // Relies on the four cut-off edits having consecutive control ids, starting at
        // IDE_RANGE_CUTOFF_1.
        for (int i = 0; i < 4; ++i)
            SetWindowTextA(Item(dialog, IDE_RANGE_CUTOFF_1 + i), cutOffs[std::size_t(i)]);
        SetWindowTextA(Item(dialog, IDE_RANGE_DEADBAND), deadband);
    }

    // Declared in the fixture so that it outlives the dialogs, and the tests can inspect what OK
    // stored after the window is gone.
    TDynAttrVisibleBlink Attribute;
};

// A new attribute: Current Value, ON Visible, OFF Invisible, every band
// Visible, deadband "0"; filling the controls is no change.
TEST_F(VisibilityDialog, ANewAttributeOpensInCurrentValueWithItsStates)
{
    TDynAttrVisibleBlinkDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Visibility/Blink");
    EXPECT_EQ(dialog.GetHelpContextId(IDE_RANGE_CUTOFF_1), 90119);
    EXPECT_FALSE(IsShown(Item(dialog, IDR_RANGE_CURRENT_ALARM)));
    EXPECT_FALSE(IsShown(Item(dialog, IDR_RANGE_LATCHED_ALARM)));
    EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_RANGE_CURRENT_VALUE), BST_CHECKED);
    EXPECT_EQ(TextOf(Item(dialog, IDT_PICKER_FIELD)), "Field / [Index]");
    EXPECT_EQ(TextOf(Item(dialog, IDE_RANGE_DEADBAND)), "0");
    for (const int id : VisStateCombos)
        EXPECT_EQ(Entries(Item(dialog, id)), VisAllStates) << id;
    // ON and OFF show their stored states even though Current Value leaves these combos disabled.
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_ON), vsVisible);
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_OFF), vsInvisible);
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_BAND_5), vsVisible);
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDC_VISIBILITY_ON)));
    EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_VISIBILITY_BAND_1)));
    EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDE_RANGE_DEADBAND)));
    // A cut-off keeps 21 characters, the deadband 11.
    EXPECT_EQ(SendMessageA(Item(dialog, IDE_RANGE_CUTOFF_1), EM_GETLIMITTEXT, 0, 0), 21);
    EXPECT_EQ(SendMessageA(Item(dialog, IDE_RANGE_DEADBAND), EM_GETLIMITTEXT, 0, 0), 11);
    // Setting an edit's text raises EN_CHANGE just as typing does, so a zero count means the
    // dialog did not report its own filling to the owner.
    EXPECT_EQ(Owner.Modified, 0);
}

// Each case: the item bound, the cut-offs and deadband typed; the edit
// refused at, with the balloon's title and text, or (no title) the
// warning box; 0 for accepted.
struct VisOkCase {
    const char* Item;
    std::array<const char*, 4> CutOffs;
    const char* Deadband;
    // A control id, which the test uses to find the window expected to have the focus.
    int RefusedAt;
    // For a refusal, null selects the warning box, whose caption is then fixed as "Cutoff Value";
    // otherwise this is the balloon's title.
    const char* Title;
    // Null beside a balloon title leaves the wording unchecked. A warning box case needs a text,
    // since it is compared without a null test.
    const char* Text;
};

TEST_F(VisibilityDialog, OkChecksTheCutOffsAndTheDeadband)
{
    // Kept in a named string because the table stores pointers from its c_str(); it must live as
    // long as the cases.
    const std::string intRange =
        "Integer not within required range:\n -2147483648 <= value <= 2147483647";
    const char* int64Range = "Value must be between -9223372036854775808 and 9223372036854775807";
    const int cutOff2 = IDE_RANGE_CUTOFF_1 + 1;
    // An order error is reported at the right-hand edit of the first pair that does not rise: 10,
    // 20, 15, 30 stops at the third. Two accepted rows pin how order is judged. 1.25 and 1.5 would
    // both be 1 as integers, so integer readings alone cannot decide. 16777219 and 16777220 both
    // round to 16777220 as floats, so float readings alone cannot either. 1e39 is beyond the float
    // range and gets the "Cutoff Value" title, while 3000000000 is a valid float but too big for
    // an int and gets "Value error".
    const VisOkCase cases[] = {
        {"Speed", {"5", "4", "6", "7"}, "0", cutOff2, nullptr, VisNotAscending},
        {"Speed", {"10", "20", "15", "30"}, "0", IDE_RANGE_CUTOFF_1 + 2, nullptr, VisNotAscending},
        {"Speed", {"1.5", "1.5", "2", "3"}, "0", cutOff2, nullptr, VisNotAscending},
        {"Speed", {"1.25", "1.5", "2", "3"}, "0", 0, nullptr, nullptr},
        {"Speed", {"16777217", "16777218", "16777219", "16777220"}, "0", 0, nullptr, nullptr},
        {"Speed", {"-2147483648", "0", "1", "2147483647"}, "0", 0, nullptr, nullptr},
        // Each cut-off's int reading is checked right after its number.
        {"Speed",
         {"3000000000", "abc", "3", "4"},
         "0",
         IDE_RANGE_CUTOFF_1,
         "Value error",
         intRange.c_str()},
        {"Speed",
         {"1", "2", "3", "-2147483649"},
         "0",
         IDE_RANGE_CUTOFF_4,
         "Value error",
         intRange.c_str()},
        {"Speed",
         {"123456789012345678901234", "2", "3", "4"},
         "0",
         IDE_RANGE_CUTOFF_1,
         "Value error",
         intRange.c_str()},
        {"Speed", {"-", "2", "3", "4"}, "0", IDE_RANGE_CUTOFF_1, "Cutoff Value", nullptr},
        {"Speed", {"1e39", "2", "3", "4"}, "0", IDE_RANGE_CUTOFF_1, "Cutoff Value", nullptr},
        {"Speed", {"1", " ", "3", "4"}, "0", cutOff2, "Cutoff Value", "Numeric value required"},
        {"Speed",
         {"1", "2", "3", "4"},
         "",
         IDE_RANGE_DEADBAND,
         "Deadband",
         "Numeric value required"},
        {"Speed", {"1", "2", "3", "4"}, "1e39", IDE_RANGE_DEADBAND, "Deadband", nullptr},
        // 64-bit items keep the balloon for their order error.
        {"Big",
         {"-9223372036854775808", "3000000000", "9000000000", "9223372036854775807"},
         "0",
         0,
         nullptr,
         nullptr},
        {"Big", {"1", "2", "2", "4"}, "0", IDE_RANGE_CUTOFF_1 + 2, "Cutoff Value", VisNotAscending},
        {"Big",
         {"1", "2", "3", "9223372036854775808"},
         "0",
         IDE_RANGE_CUTOFF_4,
         "Value error",
         int64Range},
        {"Big",
         {"-9223372036854775809", "2", "3", "4"},
         "0",
         IDE_RANGE_CUTOFF_1,
         "Value error",
         int64Range},
        {"Big", {"", "2", "3", "4"}, "0", IDE_RANGE_CUTOFF_1, "Integer 64", "Integer required"},
        {"Big", {"1", "-", "3", "4"}, "0", cutOff2, "Integer 64", "Integer required"},
    };
    for (const VisOkCase& c : cases) {
        SCOPED_TRACE(std::string(c.Item) + " " + c.CutOffs[0] + " " + c.CutOffs[1] + " "
                     + c.CutOffs[2] + " " + c.CutOffs[3] + " / " + c.Deadband);
        // The balloon recorder belongs to the fixture and would carry calls over from the previous
        // case; the box recorder is created anew in each pass.
        Balloons.Clear();
        MessageBoxRecorder boxes;
        Bind(c.Item);
        TDynAttrVisibleBlinkDialog dialog(&Owner, Attribute);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, c.CutOffs, c.Deadband);
        Press(dialog, IDOK);
        if (c.RefusedAt == 0) {
            EXPECT_FALSE(dialog.IsWindow());
            EXPECT_TRUE(Balloons.Calls().empty());
            EXPECT_TRUE(boxes.Calls().empty());
            // An accepted OK has closed the window, so there are no controls left to look up and
            // nothing to destroy.
            continue;
        }
        EXPECT_TRUE(dialog.IsWindow());
        const HWND refused = Item(dialog, c.RefusedAt);
        if (c.Title == nullptr) {
            EXPECT_TRUE(Balloons.Calls().empty());
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Text);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Cutoff Value");
            // The icon styles share bits: MB_ICONEXCLAMATION contains the bit of MB_ICONQUESTION.
            // Masking the whole icon field and comparing for equality tells them apart.
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
            EXPECT_EQ(GetFocus(), refused);
            // The starting values are the reverse of a full selection, so they cannot pass by
            // themselves if EM_GETSEL fills in nothing. For a refused "4" the expected range is 0
            // to 1.
            DWORD start = 1;
            DWORD end = 0;
            SendMessageA(refused, EM_GETSEL, WPARAM(&start), LPARAM(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, DWORD(GetWindowTextLengthA(refused)));
        } else {
            EXPECT_TRUE(boxes.Calls().empty());
            ASSERT_EQ(Balloons.Calls().size(), 1u);
            EXPECT_EQ(Balloons.Calls()[0].Control, refused);
            EXPECT_EQ(GetFocus(), refused);
            EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), c.Title);
            if (c.Text != nullptr) {
                EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), c.Text);
            }
        }
        // A refused dialog is still open and has to be closed before the next case creates its
        // own.
        dialog.Destroy(IDCANCEL);
    }
}

TEST_F(VisibilityDialog, OkStoresTheCutOffsTheDeadbandAndTheBandStates)
{
    TDynAttrVisibleBlinkDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    // The deadband given has 15 characters; the first 11, "1.234567890", are what OK stores.
    Fill(dialog, {"-20000000", "2.5", "3", "30000000"}, "1.2345678901234");
    // Band n has the control id IDC_VISIBILITY_BAND_1 + n - 1 and the state rangeStates[n - 1].
    // Bands 2 and 4 are left alone, and band 2 is later checked to be still Visible.
    Choose(dialog, IDC_VISIBILITY_BAND_1, vsInvisible);
    Choose(dialog, IDC_VISIBILITY_BAND_1 + 2, vsMediumBlink);
    Choose(dialog, IDC_VISIBILITY_BAND_5, vsFastBlink);
    // A lower bound, one for each combo chosen, because changes to the filled edits are counted by
    // the same owner.
    EXPECT_GE(Owner.Modified, 3);
    Press(dialog, IDOK);
    ASSERT_FALSE(dialog.IsWindow());
    EXPECT_EQ(Attribute.intLimits[0], -20000000);
    EXPECT_EQ(Attribute.limits[1], 2.5F);
    EXPECT_EQ(Attribute.intLimits[1], 2);
    EXPECT_STREQ(Attribute.LimitText(3), "30000000");
    EXPECT_STREQ(Attribute.deadbandText->GetText(), "1.234567890");
    EXPECT_EQ(Attribute.rangeStates[0].Get(), vsInvisible);
    EXPECT_EQ(Attribute.rangeStates[1].Get(), vsVisible);
    EXPECT_EQ(Attribute.rangeStates[2].Get(), vsMediumBlink);
    EXPECT_EQ(Attribute.rangeStates[4].Get(), vsFastBlink);
}

// Discrete enables the ON and OFF combos; OK stores their states and the
// cut-off texts as they stand, unchecked.
TEST_F(VisibilityDialog, DiscreteStoresItsStatesWithoutCheckingTheCutOffs)
{
    TDynAttrVisibleBlinkDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDR_RANGE_DISCRETE);
    // The kind is already in the attribute before OK is pressed; the radio does not wait for it.
    EXPECT_EQ(Attribute.valueKind.Get(), TTagValueKind::Discrete);
    EXPECT_EQ(TextOf(Item(dialog, IDT_PICKER_FIELD)), "Field / Bit");
    EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_VISIBILITY_ON)));
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDC_VISIBILITY_BAND_1)));
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDE_RANGE_CUTOFF_1)));
    EXPECT_FALSE(IsWindowEnabled(Item(dialog, IDE_RANGE_DEADBAND)));
    Choose(dialog, IDC_VISIBILITY_ON, vsFastBlink);
    // An empty text, "-" and "1e39" are each refused under Current Value, so acceptance here shows
    // that Discrete skips those checks.
    Fill(dialog, {"abc", "", "-", "1e39"}, "");
    Press(dialog, IDOK);
    ASSERT_FALSE(dialog.IsWindow());
    EXPECT_TRUE(Balloons.Calls().empty());
    EXPECT_EQ(Attribute.onState.Get(), vsFastBlink);
    EXPECT_EQ(Attribute.offState.Get(), vsInvisible);
    EXPECT_STREQ(Attribute.LimitText(0), "abc");
}

// A GIF picture takes "Invisible" and "Visible" only, in all seven combos;
// a blink it cannot show leaves its combo without a choice and is kept.
TEST_F(VisibilityDialog, AGifPictureOffersTwoStatesAndKeepsABlinkItCannotShow)
{
    Attribute.valueKind.Set(TTagValueKind::Discrete);
    Attribute.onState = vsSlowBlink;
    Attribute.rangeStates[3] = vsFastBlink;
    // Has to be set before Create, which fills the combos.
    GifVisibilityMode = true;
    TDynAttrVisibleBlinkDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    for (const int id : VisStateCombos)
        EXPECT_EQ(Entries(Item(dialog, id)),
                  std::vector<std::string>(VisAllStates.begin(), VisAllStates.begin() + 2))
            << id;
    // Slow Blink would be index 2, but the shortened list ends at index 1, so nothing is selected.
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_ON), CB_ERR);
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_OFF), vsInvisible);
    // Changing OFF while ON has no selection shows that OK writes the chosen state and leaves the
    // unchosen one as it was.
    Choose(dialog, IDC_VISIBILITY_OFF, vsVisible);
    Press(dialog, IDOK);
    ASSERT_FALSE(dialog.IsWindow());
    EXPECT_EQ(Attribute.onState.Get(), vsSlowBlink);
    EXPECT_EQ(Attribute.offState.Get(), vsVisible);
    EXPECT_EQ(Attribute.rangeStates[3].Get(), vsFastBlink);
}

// States outside 0..4 from a damaged file (read as none) open without a
// choice, and OK keeps them as they were.
TEST_F(VisibilityDialog, StatesOutsideTheListOpenUnchosenAndAreKept)
{
    // Set directly on the attribute, since the combos offer no such values. Both -1 and 7 are
    // expected to read back as vsNone.
    Attribute.onState = TVisibilityState(-1);
    Attribute.rangeStates[0] = TVisibilityState(7);
    Attribute.rangeStates[4] = TVisibilityState(-1);
    TDynAttrVisibleBlinkDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_ON), CB_ERR);
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_BAND_1), CB_ERR);
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_BAND_5), CB_ERR);
    EXPECT_EQ(Chosen(dialog, IDC_VISIBILITY_BAND_1 + 1), vsVisible);
    // The attribute is still in Current Value, where OK checks the cut-offs, so rising numbers are
    // needed for it to reach the storing of states.
    Fill(dialog, {"1", "2", "3", "4"}, "0");
    Press(dialog, IDOK);
    ASSERT_FALSE(dialog.IsWindow());
    EXPECT_EQ(Attribute.onState.Get(), vsNone);
    EXPECT_EQ(Attribute.rangeStates[0].Get(), vsNone);
    EXPECT_EQ(Attribute.rangeStates[4].Get(), vsNone);
    EXPECT_EQ(Attribute.rangeStates[1].Get(), vsVisible);
}

// An alarm kind keeps its hidden radio and the groups as the template has
// them; the deadband edit is a change the list hears of.
TEST_F(VisibilityDialog, AnAlarmKindOpensWithItsHiddenRadio)
{
    Attribute.valueKind.Set(TTagValueKind::LatchedAlarm);
    TDynAttrVisibleBlinkDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_RANGE_LATCHED_ALARM), BST_CHECKED);
    // Both groups are enabled here, whereas Current Value disables the ON combo and Discrete
    // disables the bands.
    EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_VISIBILITY_ON)));
    EXPECT_TRUE(IsWindowEnabled(Item(dialog, IDC_VISIBILITY_BAND_1)));
    const int before = Owner.Modified;
    SetWindowTextA(Item(dialog, IDE_RANGE_DEADBAND), "2");
    EXPECT_EQ(Owner.Modified, before + 1);
    // Blank cut-offs and a blank deadband would stop OK under Current Value; with an alarm kind
    // the dialog closes all the same.
    Fill(dialog, {"", "x", "", ""}, "");
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
}

} // namespace
