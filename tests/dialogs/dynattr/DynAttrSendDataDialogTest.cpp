// The Send Value dialog driven over its own template: what OK refuses, with
// which balloon at which field, and what it stores, by the tag's value type
// (32-bit integer, 64-bit integer, float); hexadecimal entries; the set-up
// from an attribute; the source radios and what the owner is told.

#include "dialogs/dynattr/DynAttrSendDataDialog.h"

#include "dynattr/DynAttrSendData.h"
#include "resources/dialogs/dynattr/DynAttrSendDataDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagList.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>

using testing_support::Click;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::TextOf;
using testing_support::Type;

namespace {

// Equal limits get this text too: 10 and 10 are refused just as 11 and 10 are.
constexpr const char* OrderText = "Maximum Prompt Value must be greater than Minimum Prompt Value";
// Shown from 9223372036854775808 upwards; 9223372036854775807 itself is accepted. The lower bound
// works likewise, with -9223372036854775808 accepted.
constexpr const char* BelowMaximum = "Value must be less than 9223372036854775807";
constexpr const char* AboveMinimum = "Value must be greater than -9223372036854775808";
constexpr const char* HexBlank = "Hex value must not contain spaces";

// What OK answers: a balloon at a field, or the fields stored.
struct Outcome {
    // An Outcome written as {} keeps this 0 and so stands for an accepted OK, with no balloon
    // expected.
    int Control = 0; // 0: accepted
    const char* Title = "";
    const char* Text = nullptr; // null: the reader's own text, not checked
};

// Joins the two halves into one signed number. The high half is widened before the shift, since
// shifting a 32-bit number by 32 is undefined. High 0xFFFFFFFF with low 0 gives -4294967296.
std::int64_t Int64Of(const TInt64Value& value)
{
    return static_cast<std::int64_t>((std::uint64_t(value.High) << 32) | value.Low);
}

// Engine Mixer with a 32-bit integer, a float and a 64-bit integer item.
class SendDataDialog : public testing::Test {
  protected:
    // The item's type selects the reader under test: Speed is read as a 32-bit integer, Temp as a
    // float and Big as a 64-bit integer. The cases pick one by its name.
    SendDataDialog()
    {
        Mixer.AddItem("Speed", 11, itInteger);
        Mixer.AddItem("Temp", 14, itAnalogInputPoint);
        Mixer.AddItem("Big", 13, itInteger64);
    }

    // Has to come before the dialog is constructed, as each test does it, because the set-up
    // already depends on the type of the tag.
    void Bind(const char* name) { Attr.SetTag(Mixer.NewTagOf(name)); }

    HWND Control(const TDynAttrSendDataDialog& dialog, int id) const
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    void SetText(const TDynAttrSendDataDialog& dialog, int id, const char* text) const
    {
        SetWindowTextA(Control(dialog, id), text);
    }

    // OK's answer as the outcome; the balloon, when one came up, must be
    // the only one.
    void ExpectOutcome(TDynAttrSendDataDialog& dialog, const Outcome& expected,
                       const std::string& what)
    {
        // Balloons of earlier calls in the same test would otherwise break the check that there is
        // exactly one.
        Balloons.Clear();
        // CanClose runs the checks of OK and stores the fields, but leaves the window open. The
        // caller can therefore still read the edits afterwards.
        const bool accepted = dialog.CanClose();
        EXPECT_EQ(accepted, expected.Control == 0) << what;
        if (expected.Control == 0) {
            EXPECT_TRUE(Balloons.Calls().empty()) << what;
            return;
        }
        // A failed assertion leaves just this helper, and the calling test goes on with its next
        // statement. It is needed before the first call is read below.
        ASSERT_EQ(Balloons.Calls().size(), 1u) << what;
        const TBalloonCall& call = Balloons.Calls()[0];
        EXPECT_EQ(call.Control, Control(dialog, expected.Control)) << what;
        EXPECT_EQ(Narrow(call.Title), expected.Title) << what;
        // Null must not reach the comparison with a std::string; it marks the cases in which only
        // the control and the title are compared.
        if (expected.Text != nullptr) {
            EXPECT_EQ(Narrow(call.Text), expected.Text) << what;
        }
        EXPECT_EQ(call.Icon, UINT(TTI_ERROR)) << what;
    }

    MixerItems Mixer;
    BalloonRecorder Balloons;
    MessageBoxRecorder Boxes;
    OwnerRecorder Owner;
    // Shared by all cases of a test and not reset between them, so a case that depends on a
    // starting value has to set it itself.
    TDynAttrSendData Attr;
};

TEST_F(SendDataDialog, TheFixedValueIsReadByTheTagsValueType)
{
    // For a 32-bit item hex digits are taken as the bits of the number, so 0xFFFFFFFF gives -1,
    // while the 64-bit item needs sixteen F digits for that. Leading zeros do not count towards
    // the limit: 0x00000000FF has ten digits and gives 255, but 0x100000000 with nine significant
    // ones is refused for Speed and gives 4294967296 for Big. A sign before 0x is refused, and so
    // is a blank, even at the end.
    const struct {
        const char* Item;
        const char* Input;
        Outcome Expected;
        const char* StoredText; // accepted: the value text, also the edit's
        // Compared for Speed and Temp only. For Big the expected number is taken from the stored
        // text, because a double cannot hold 9223372036854775807 exactly.
        double Value;           // accepted: the float (the 64-bit value is the text)
    } cases[] = {
        {"Speed", "", {IDE_SENDDATA_VALUE, "Value Field", "Integer required"}, "", 0},
        {"Speed", "   ", {IDE_SENDDATA_VALUE, "Value Field", "Integer required"}, "", 0},
        {"Speed", "-", {IDE_SENDDATA_VALUE, "Value Field"}, "", 0},
        {"Speed", "2147483648", {IDE_SENDDATA_VALUE, "Value Field"}, "", 0},
        {"Speed", "-2147483648", {}, "-2147483648", -2147483648.0},
        {"Speed", "0x1F", {}, "31", 31},
        {"Speed", "0X7fffffff", {}, "2147483647", 2147483647.0},
        {"Speed", "0xFFFFFFFF", {}, "-1", -1},
        {"Speed", "0x00000000FF", {}, "255", 255},
        {"Speed", "0x 1F", {IDE_SENDDATA_VALUE, "Send Value", HexBlank}, "", 0},
        {"Speed", "0x1F ", {IDE_SENDDATA_VALUE, "Send Value", HexBlank}, "", 0},
        {"Speed",
         "0x1G",
         {IDE_SENDDATA_VALUE, "Send Value", "Hex value must be 0x and 1 to 8 hex digits"},
         "",
         0},
        {"Speed",
         "0x",
         {IDE_SENDDATA_VALUE, "Send Value", "Hex value must be 0x and 1 to 8 hex digits"},
         "",
         0},
        {"Speed",
         "0x100000000",
         {IDE_SENDDATA_VALUE, "Send Value", "Hex value must be 0x and 1 to 8 hex digits"},
         "",
         0},
        {"Speed",
         "-0x10",
         {IDE_SENDDATA_VALUE, "Send Value", "Hex value must be 0x and 1 to 8 hex digits"},
         "",
         0},
        {"Temp", "", {IDE_SENDDATA_VALUE, "Value Field", "Numeric value required"}, "", 0},
        {"Temp", "1e39", {IDE_SENDDATA_VALUE, "Value Field"}, "", 0},
        {"Temp", "2.5", {}, "2.5", 2.5},
        {"Temp", "0x10", {}, "16", 16},
        {"Big", "", {IDE_SENDDATA_VALUE, "Send Value", "Value Required"}, "", 0},
        {"Big", "  ", {IDE_SENDDATA_VALUE, "Send Value", "Value Required"}, "", 0},
        {"Big", "abc", {IDE_SENDDATA_VALUE, "Send Value", "Integer required"}, "", 0},
        {"Big", "-", {IDE_SENDDATA_VALUE, "Send Value", "Integer required"}, "", 0},
        {"Big", "9223372036854775808", {IDE_SENDDATA_VALUE, "Value Too High", BelowMaximum}, "", 0},
        {"Big",
         "99999999999999999999",
         {IDE_SENDDATA_VALUE, "Value Too High", BelowMaximum},
         "",
         0},
        {"Big", "-9223372036854775809", {IDE_SENDDATA_VALUE, "Value too low", AboveMinimum}, "", 0},
        {"Big", "9223372036854775807", {}, "9223372036854775807", 9223372036854775807.0},
        {"Big", "4294967296", {}, "4294967296", 4294967296.0},
        {"Big", "0xFFFFFFFFFFFFFFFF", {}, "-1", -1},
        {"Big", "0x100000000", {}, "4294967296", 4294967296.0},
        {"Big",
         "0x10000000000000000",
         {IDE_SENDDATA_VALUE, "Send Value", "Hex value must be 0x and 1 to 16 hex digits"},
         "",
         0},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.Item) + " '" + c.Input + "'";
        // Both forms start at zero because the checks below expect the form that does not belong
        // to the tag's type to be still zero after OK.
        Attr.fixedInt64 = TInt64Value(0, 0);
        Attr.fixedValue = 0.0F;
        Bind(c.Item);
        TDynAttrSendDataDialog dialog(&Owner, Attr);
        ASSERT_TRUE(dialog.Create()) << what;
        SetText(dialog, IDE_SENDDATA_VALUE, c.Input);
        ExpectOutcome(dialog, c.Expected, what);
        // The remaining checks are about stored values, and a refused case names none.
        if (c.Expected.Control != 0)
            continue;
        // OK writes the decimal form back to the edit as well, so after "0x1F" the edit and the
        // attribute both read "31".
        EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_VALUE)), c.StoredText) << what;
        EXPECT_STREQ(Attr.fixedText.GetText(), c.StoredText) << what;
        if (std::string(c.Item) == "Big") {
            // An accepted case must give a stored text here, since std::stoll throws on an empty
            // one.
            EXPECT_EQ(Int64Of(Attr.fixedInt64), std::stoll(c.StoredText)) << what;
            EXPECT_EQ(Attr.fixedValue, 0.0F) << what;
        } else {
            // The expected value is narrowed to float like the stored one. 2147483647 has no exact
            // float and becomes 2147483648 on both sides.
            EXPECT_EQ(Attr.fixedValue, static_cast<float>(c.Value)) << what;
            EXPECT_EQ(Int64Of(Attr.fixedInt64), 0) << what;
        }
        // The source was left at the fixed value, so no prompt may be stored.
        EXPECT_EQ(Attr.promptForData, 0) << what;
    }
}

TEST_F(SendDataDialog, ThePromptsLimitsAreReadByTheTagsValueType)
{
    // The limits are compared as signed numbers after conversion: 0xFFFFFFFF and 0 are in order
    // for Speed, as -1 is less than 0. For Big, 4294967297 and 4294967296 have the same high half
    // and differ by 1 in the low one, so a comparison of high halves, or of floats, would call
    // them equal. The title tells which check refused: bad hex and 64-bit numbers give "Minimum
    // Value" or "Maximum Value", the others the longer field titles.
    const struct {
        const char* Item;
        const char* Minimum;
        const char* Maximum;
        Outcome Expected;
        // The defaults let a refused case leave out both stored texts, which are not looked at
        // then.
        const char* MinimumText = "";
        const char* MaximumText = "";
    } cases[] = {
        {"Speed", "10", "10", {IDE_SENDDATA_MAXIMUM, "Prompt Maximum Value Field", OrderText}},
        {"Speed", "11", "10", {IDE_SENDDATA_MAXIMUM, "Prompt Maximum Value Field", OrderText}},
        {"Speed",
         "",
         "5",
         {IDE_SENDDATA_MINIMUM, "Prompt Minimum Value Field", "Integer required"}},
        {"Speed",
         "1",
         "",
         {IDE_SENDDATA_MAXIMUM, "Prompt Maximum Value Field", "Integer required"}},
        {"Speed", "0x10", "0x20", {}, "16", "32"},
        {"Speed", "0xFFFFFFFF", "0", {}, "-1", "0"},
        {"Speed",
         "0x1G",
         "5",
         {IDE_SENDDATA_MINIMUM, "Minimum Value", "Hex value must be 0x and 1 to 8 hex digits"}},
        {"Speed", "1", "0x 5", {IDE_SENDDATA_MAXIMUM, "Maximum Value", HexBlank}},
        {"Temp", "1.5", "1.5", {IDE_SENDDATA_MAXIMUM, "Prompt Maximum Value Field", OrderText}},
        {"Temp", "-1e39", "1", {IDE_SENDDATA_MINIMUM, "Prompt Minimum Value Field"}},
        // Limits of a float tag are not hexadecimal.
        {"Temp", "0x10", "20", {IDE_SENDDATA_MINIMUM, "Prompt Minimum Value Field"}},
        {"Temp", "-2.5", "7", {}, "-2.5", "7"},
        {"Big", "", "5", {IDE_SENDDATA_MINIMUM, "Minimum Value", "Value Required"}},
        {"Big", "5", "", {IDE_SENDDATA_MAXIMUM, "Maximum Value", "Value Required"}},
        {"Big", "x", "5", {IDE_SENDDATA_MINIMUM, "Minimum Value", "Integer required"}},
        {"Big", "1", "9223372036854775808", {IDE_SENDDATA_MAXIMUM, "Maximum Value", BelowMaximum}},
        {"Big", "-9223372036854775809", "1", {IDE_SENDDATA_MINIMUM, "Minimum Value", AboveMinimum}},
        {"Big", "5", "5", {IDE_SENDDATA_MAXIMUM, "Prompt Maximum Value Field", OrderText}},
        {"Big",
         "4294967297",
         "4294967296",
         {IDE_SENDDATA_MAXIMUM, "Prompt Maximum Value Field", OrderText}},
        {"Big",
         "-9223372036854775808",
         "9223372036854775807",
         {},
         "-9223372036854775808",
         "9223372036854775807"},
        {"Big",
         "0x8000000000000000",
         "0x7FFFFFFFFFFFFFFF",
         {},
         "-9223372036854775808",
         "9223372036854775807"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.Item) + " '" + c.Minimum + "' '" + c.Maximum + "'";
        Bind(c.Item);
        TDynAttrSendDataDialog dialog(&Owner, Attr);
        ASSERT_TRUE(dialog.Create()) << what;
        // Makes the prompt the source, so that OK takes the limits and the message and stores 1 in
        // promptForData.
        Click(Control(dialog, IDR_SENDDATA_PROMPT));
        SetText(dialog, IDE_SENDDATA_MINIMUM, c.Minimum);
        SetText(dialog, IDE_SENDDATA_MAXIMUM, c.Maximum);
        SetText(dialog, IDE_SENDDATA_MESSAGE, "Enter speed");
        ExpectOutcome(dialog, c.Expected, what);
        if (c.Expected.Control != 0)
            continue;
        EXPECT_STREQ(Attr.minText.GetText(), c.MinimumText) << what;
        EXPECT_STREQ(Attr.maxText.GetText(), c.MaximumText) << what;
        if (std::string(c.Item) == "Big") {
            // The texts are already in decimal here, also where hex was typed, so they can be read
            // back as plain numbers: 0x8000000000000000 was stored as "-9223372036854775808".
            EXPECT_EQ(Int64Of(Attr.minInt64), std::stoll(c.MinimumText)) << what;
            EXPECT_EQ(Int64Of(Attr.maxInt64), std::stoll(c.MaximumText)) << what;
        } else {
            // Limits of a 32-bit integer tag are kept as floats, like those of a float tag.
            EXPECT_EQ(Attr.minValue, std::stof(c.MinimumText)) << what;
            EXPECT_EQ(Attr.maxValue, std::stof(c.MaximumText)) << what;
        }
        // The message is stored as wide text, while the edit was filled with narrow text.
        EXPECT_EQ(Narrow(Attr.message.GetText()), "Enter speed") << what;
        EXPECT_EQ(Attr.promptForData, 1) << what;
    }
}

// The limits out of order: the maximum gets the focus with its text selected.
TEST_F(SendDataDialog, LimitsOutOfOrderSelectTheMaximum)
{
    Bind("Speed");
    TDynAttrSendDataDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    Click(Control(dialog, IDR_SENDDATA_PROMPT));
    SetText(dialog, IDE_SENDDATA_MINIMUM, "10");
    // Equal limits are enough to be out of order, as the maximum has to be greater.
    SetText(dialog, IDE_SENDDATA_MAXIMUM, "10");
    // CanClose is called directly, without a click or key that would activate the dialog. The
    // window is made active first, so that the focus can be seen on one of its edits.
    SetActiveWindow(dialog.GetHandle());
    EXPECT_FALSE(dialog.CanClose());
    EXPECT_EQ(GetFocus(), Control(dialog, IDE_SENDDATA_MAXIMUM));
    DWORD start = 0;
    DWORD end = 0;
    // The message writes both ends of the selection through the pointers. From 0 to 2 is the whole
    // of "10".
    SendMessageA(Control(dialog, IDE_SENDDATA_MAXIMUM), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
}

// The value edit is converted at OK whatever the source; with the prompt
// chosen a blank in it refuses OK.
TEST_F(SendDataDialog, AHexValueLeftBehindThePromptIsStillConverted)
{
    // The refused entry stays in the edit as typed, so the user can correct it; the accepted one
    // is replaced by its decimal form although the prompt is the source.
    for (const auto& [input, accepted, shown] :
         {std::tuple{"0x1F", true, "31"}, std::tuple{"0x 1F", false, "0x 1F"}}) {
        Bind("Speed");
        TDynAttrSendDataDialog dialog(&Owner, Attr);
        ASSERT_TRUE(dialog.Create());
        SetText(dialog, IDE_SENDDATA_VALUE, input);
        // The value is entered before the source is switched, since choosing the prompt disables
        // the value edit.
        Click(Control(dialog, IDR_SENDDATA_PROMPT));
        // These limits are valid and in order, so a refusal can come from the value edit alone.
        SetText(dialog, IDE_SENDDATA_MINIMUM, "1");
        SetText(dialog, IDE_SENDDATA_MAXIMUM, "2");
        EXPECT_EQ(dialog.CanClose(), accepted) << input;
        EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_VALUE)), shown) << input;
    }
}

TEST_F(SendDataDialog, ASixtyFourBitValueIsShownForASixtyFourBitTagOnly)
{
    const struct {
        const char* Item;
        const char* Shown;
    } cases[] = {{"Big", "-4294967296"}, {"Temp", "2.5"}, {"Speed", "2.5"}};
    for (const auto& c : cases) {
        Bind(c.Item);
        // The text and the 64-bit number are set to different values, so what the edit shows tells
        // which of them was read. High 0xFFFFFFFF with low 0 is -4294967296.
        Attr.fixedText.Set("2.5");
        Attr.fixedInt64 = TInt64Value(0xFFFFFFFF, 0);
        TDynAttrSendDataDialog dialog(&Owner, Attr);
        ASSERT_TRUE(dialog.Create()) << c.Item;
        EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_VALUE)), c.Shown) << c.Item;
    }
    // OK after a float tag keeps the number shown.
    Bind("Temp");
    TDynAttrSendDataDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    // Nothing is edited before OK, and the 64-bit number left in the attribute must not find its
    // way into the text or the float.
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_STREQ(Attr.fixedText.GetText(), "2.5");
    EXPECT_EQ(Attr.fixedValue, 2.5F);
}

TEST_F(SendDataDialog, TheSetUpShowsTheAttribute)
{
    Bind("Speed");
    // Both start at 1, the choices other than Fixed and Set, so that a dialog which ignored the
    // attribute and opened on its first radios would fail.
    Attr.promptForData = 1;
    Attr.offsetMode = 1;
    Attr.fixedText.Set("7");
    // The limits are in order and lie in the int range, because OK is expected to accept them
    // unchanged further down.
    Attr.minText.Set("-3");
    Attr.maxText.Set("9");
    Attr.message.Set(L"How fast?");
    TDynAttrSendDataDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Send Value");
    EXPECT_EQ(dialog.GetHelpContextId(IDE_SENDDATA_VALUE), 100356);
    EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_SENDDATA_FIXED), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_SENDDATA_PROMPT), UINT(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_SENDDATA_SET), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_SENDDATA_OFFSET), UINT(BST_CHECKED));
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_VALUE)), "7");
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_MINIMUM)), "-3");
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_MAXIMUM)), "9");
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_MESSAGE)), "How fast?");
    // OK keeps the source and destination; Set and Fixed give 0 again.
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_EQ(Attr.promptForData, 1);
    EXPECT_EQ(Attr.offsetMode, 1);
    // The same dialog is used again, as CanClose left it open. Changing both radios shows that OK
    // writes the 0 as well as the 1.
    Click(Control(dialog, IDR_SENDDATA_SET));
    Click(Control(dialog, IDR_SENDDATA_FIXED));
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_EQ(Attr.promptForData, 0);
    EXPECT_EQ(Attr.offsetMode, 0);
}

TEST_F(SendDataDialog, TheSourceEnablesItsFieldsAndTellsTheOwner)
{
    Bind("Speed");
    TDynAttrSendDataDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    // The static labels are listed with their edits, since each is enabled and disabled together
    // with the field it names.
    const int fixedIds[] = {IDT_SENDDATA_VALUE, IDE_SENDDATA_VALUE};
    const int promptIds[] = {IDT_SENDDATA_MESSAGE, IDE_SENDDATA_MESSAGE, IDT_SENDDATA_MINIMUM,
                             IDE_SENDDATA_MINIMUM, IDT_SENDDATA_MAXIMUM, IDE_SENDDATA_MAXIMUM};
    // As opened, then each radio clicked.
    for (const int clicked : {0, IDR_SENDDATA_PROMPT, IDR_SENDDATA_FIXED}) {
        // As opened, with 0, counts as the fixed source, because a new attribute does not prompt.
        const bool prompt = clicked == IDR_SENDDATA_PROMPT;
        const int before = Owner.Modified;
        if (clicked != 0) {
            Click(Control(dialog, clicked));
            // Tested as greater, not as one more: a single action may tell the owner more than
            // once, and just the telling matters here.
            EXPECT_GT(Owner.Modified, before) << clicked;
        }
        for (const int id : fixedIds)
            EXPECT_EQ(IsWindowEnabled(Control(dialog, id)) != FALSE, !prompt) << id;
        for (const int id : promptIds)
            EXPECT_EQ(IsWindowEnabled(Control(dialog, id)) != FALSE, prompt) << id;
    }
    // Every edit's change is told; the destination radios tell nothing.
    for (const int id :
         {IDE_SENDDATA_VALUE, IDE_SENDDATA_MESSAGE, IDE_SENDDATA_MINIMUM, IDE_SENDDATA_MAXIMUM}) {
        const int before = Owner.Modified;
        // Setting a text makes the edit report a change even while it is disabled, so the prompt's
        // edits can be tried although the fixed source is chosen.
        SetText(dialog, id, "1");
        EXPECT_GT(Owner.Modified, before) << id;
    }
    // Taken anew after the edits, so that their notices are not put down to the radio.
    const int before = Owner.Modified;
    Click(Control(dialog, IDR_SENDDATA_OFFSET));
    EXPECT_EQ(Owner.Modified, before);
}

// The message takes 30 characters, all of which are kept.
TEST_F(SendDataDialog, TheUserMessageTakesThirtyCharacters)
{
    Bind("Speed");
    TDynAttrSendDataDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    Click(Control(dialog, IDR_SENDDATA_PROMPT));
    // One character more than the edit takes, so that the last one, "4", has to be dropped.
    const std::string typed = "abcdefghijklmnopqrstuvwxyz01234";
    ASSERT_EQ(typed.size(), 31u);
    // Typed and not set, because setting the text of a window passes by the limit of the edit.
    Type(Control(dialog, IDE_SENDDATA_MESSAGE), typed);
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_MESSAGE)), typed.substr(0, 30));
    // The numbers take 21 characters.
    Type(Control(dialog, IDE_SENDDATA_MINIMUM), "1234567890123456789012");
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDATA_MINIMUM)).size(), 21u);
    // The 21 digits left by the typing are far outside the int range and would make OK refuse, so
    // both limits are replaced by valid ones.
    SetText(dialog, IDE_SENDDATA_MINIMUM, "1");
    SetText(dialog, IDE_SENDDATA_MAXIMUM, "2");
    ASSERT_TRUE(dialog.CanClose());
    // The stored message is compared at its full 30 characters, so a shorter buffer behind the
    // edit would show here.
    EXPECT_EQ(Narrow(Attr.message.GetText()), typed.substr(0, 30));
}

} // namespace
