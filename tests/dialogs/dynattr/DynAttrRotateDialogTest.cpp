// The rotate attribute editor driven as the user drives it: it opens with
// the attribute's texts (empty anchors while not set) and on OK runs every
// check, so that the balloon and the focus left are those of the last field
// that failed; an end value outside the int range, or a 64-bit end value
// that fails, ends the checks at once.

#include "dialogs/dynattr/DynAttrRotateDialog.h"

#include "dynattr/DynAttrRotate.h"
#include "resources/dialogs/dynattr/DynAttrRotateDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"

#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include "dialogs/dynattr/EngineEditorTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>

using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// The edits in order: values at max CCW and CW, max CCW and CW rotations,
// horizontal and vertical anchors, deadband.
constexpr std::array<int, 7> RotateEdits = {
    IDE_ROTATE_VALUE_AT_MAX_CCW, IDE_ROTATE_VALUE_AT_MAX_CW, IDE_ROTATE_MAX_CCW, IDE_ROTATE_MAX_CW,
    IDE_ROTATE_ANCHOR_H,         IDE_ROTATE_ANCHOR_V,        IDE_ROTATE_DEADBAND};

// The base class is taken to supply the engine's items, the owner, the balloon recorder and the
// Item lookup, since none of them is declared here. The one Attribute lives as long as the test,
// so what an accepted OK stored is still there when the next dialog of the same test opens on it.
class RotateDialog : public testing_support::EngineEditorTest {
  protected:
    // Gives the attribute a new tag of the named item. It is called before a dialog is
    // constructed, because the item's type decides whether the end values are read as 32-bit or
    // 64-bit numbers.
    void Bind(const char* name) { Attribute.SetTag(Mixer.NewTagOf(name)); }

    // The texts go by position, so their order must be that of RotateEdits. SetWindowTextA is not
    // held to the limit of an edit, which restricts typing only; that is how a deadband of 15
    // characters can be put into an edit limited to 11.
    static void Fill(const TDynAttrRotateDialog& dialog, const std::array<const char*, 7>& texts)
    {
        for (std::size_t i = 0; i < RotateEdits.size(); ++i)
            SetWindowTextA(Item(dialog, RotateEdits[i]), texts[i]);
    }

    TDynAttrRotate Attribute;
};

TEST_F(RotateDialog, OpensWithTheTextsAndEmptyAnchorsWhileNotSet)
{
    Bind("Speed");
    {
        // The block ends this dialog before the attribute is changed below, so that the second
        // dialog reads the new anchors at its own set-up.
        TDynAttrRotateDialog dialog(&Owner, Attribute);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Rotate");
        EXPECT_EQ(dialog.GetHelpContextId(IDE_ROTATE_MAX_CW), 101381);
        EXPECT_EQ(TextOf(Item(dialog, IDT_PICKER_FIELD)), "Field / [Index]");
        EXPECT_EQ(TextOf(Item(dialog, IDE_ROTATE_ANCHOR_H)), "");
        EXPECT_EQ(TextOf(Item(dialog, IDE_ROTATE_ANCHOR_V)), "");
        EXPECT_EQ(TextOf(Item(dialog, IDE_ROTATE_DEADBAND)), "0");
        // The limit of 21 leaves room for the longest 64-bit end value, "-9223372036854775808",
        // which has 20 characters. The deadband alone is limited to 11.
        for (const int id : RotateEdits)
            EXPECT_EQ(SendMessageA(Item(dialog, id), EM_GETLIMITTEXT, 0, 0),
                      id == IDE_ROTATE_DEADBAND ? 11 : 21)
                << id;
        // Filling the edits at set-up must not count as a change by the user. The text set next
        // makes the edit report a change as typing would, and the owner is told exactly once.
        EXPECT_EQ(Owner.Modified, 0);
        SetWindowTextA(Item(dialog, IDE_ROTATE_MAX_CW), "5");
        EXPECT_EQ(Owner.Modified, 1);
    }
    // Once set, an anchor is shown as its number, with its sign. Zero would be a real anchor too,
    // which is why the state of not being set needs the empty text.
    Attribute.hAnchor = 5;
    Attribute.vAnchor = -7;
    SetFieldText(Attribute.valueAtMaxCwText, "12.5");
    TDynAttrRotateDialog dialog(&Owner, Attribute);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(Item(dialog, IDE_ROTATE_ANCHOR_H)), "5");
    EXPECT_EQ(TextOf(Item(dialog, IDE_ROTATE_ANCHOR_V)), "-7");
    EXPECT_EQ(TextOf(Item(dialog, IDE_ROTATE_VALUE_AT_MAX_CW)), "12.5");
}

// Each case: the item bound and the seven texts; either accepted (no
// balloon) or the number of balloons shown and the last one (control,
// title and, where given, text), whose control keeps the focus.
struct RotateOkCase {
    const char* Item;
    std::array<const char*, 7> Texts;
    // Zero marks an accepted case: the loop then expects the window to be closed and reads none of
    // the fields that follow.
    std::size_t Balloons;
    int LastAt;
    const char* Title;
    // Null leaves the text unchecked, while the title and the control are still compared.
    const char* Text;
};

TEST_F(RotateDialog, OkRunsEveryCheckAndStopsOnlyAtTheEndValues)
{
    // The cases below hold the pointer from c_str(), so this string has to outlive them and stay
    // unchanged.
    const std::string intRange =
        "Integer not within required range:\n -2147483648 <= value <= 2147483647";
    const char* int64Range = "Value must be between -9223372036854775808 and 9223372036854775807";
    const char* different = "Max CCW and Max CW Values must be different.";
    // The count tells which checks ran. With "10", "10", "-1", "x" and three blanks there are six
    // balloons: the equal end values, both rotations, both anchors and the deadband. With
    // "3000000000" and blanks there is one, so none of the blank fields was reached. The pair "10"
    // and "10.5" is accepted although both give the integer 10, so the comparison is not made on
    // the integers.
    const RotateOkCase cases[] = {
        {"Speed", {"10", "10.5", "90", "45", "0", "0", "0"}, 0, 0, nullptr, nullptr},
        {"Speed",
         {"-2147483648", "2147483647", "0", "0", "-1", "2147483647", "0.5"},
         0,
         0,
         nullptr,
         nullptr},
        // No tag value type is refused.
        {"Label", {"0", "100", "90", "90", "0", "0", "0"}, 0, 0, nullptr, nullptr},
        {"Speed",
         {"10", "10", "90", "90", "0", "0", "0"},
         1,
         IDE_ROTATE_VALUE_AT_MAX_CCW,
         "Rotate",
         different},
        {"Speed",
         {"0", "100", "90", "-5", "0", "0", "0"},
         1,
         IDE_ROTATE_MAX_CW,
         "Max CW Rotation",
         nullptr},
        {"Speed",
         {"0", "100", "1e39", "90", "0", "0", "0"},
         1,
         IDE_ROTATE_MAX_CCW,
         "Max CCW Rotation",
         nullptr},
        {"Speed",
         {"0", "100", "90", "90", "", "", "0"},
         2,
         IDE_ROTATE_ANCHOR_V,
         "Rotation Anchor Vertical Offset",
         "Integer required"},
        {"Speed",
         {"0", "100", "90", "90", "2147483648", "0", "0"},
         1,
         IDE_ROTATE_ANCHOR_H,
         "Rotation Anchor Horizontal Offset",
         nullptr},
        {"Speed",
         {"0", "100", "90", "90", "0", "0", "1e39"},
         1,
         IDE_ROTATE_DEADBAND,
         "Deadband",
         nullptr},
        {"Speed",
         {"0", "100", "90", "90", "0", "0", " "},
         1,
         IDE_ROTATE_DEADBAND,
         "Deadband",
         "Numeric value required"},
        // An end value outside the int range stops: the CW value first.
        {"Speed",
         {"3000000000", "1", "", "", "", "", ""},
         1,
         IDE_ROTATE_VALUE_AT_MAX_CCW,
         "Value error",
         intRange.c_str()},
        {"Speed",
         {"-3000000000", "-2147483649", "", "", "", "", ""},
         1,
         IDE_ROTATE_VALUE_AT_MAX_CW,
         "Value error",
         intRange.c_str()},
        {"Speed",
         {"-", "1", "", "", "", "", ""},
         2,
         IDE_ROTATE_VALUE_AT_MAX_CCW,
         "Value error",
         intRange.c_str()},
        // Every other failing check runs on: the last balloon stays.
        {"Speed",
         {"10", "10", "-1", "x", "", "", ""},
         6,
         IDE_ROTATE_DEADBAND,
         "Deadband",
         "Numeric value required"},
        {"Speed",
         {"", "", "90", "90", "0", "0", "0"},
         3,
         IDE_ROTATE_VALUE_AT_MAX_CCW,
         "Rotate",
         different},
        // 64-bit items: 64-bit end values, compared by the 64-bit library.
        {"Big", {"3000000000", "-3000000000", "90", "90", "0", "0", "0"}, 0, 0, nullptr, nullptr},
        {"Big",
         {"9223372036854775807", "9223372036854775807", "90", "90", "0", "0", "0"},
         1,
         IDE_ROTATE_VALUE_AT_MAX_CCW,
         "Rotate",
         different},
        {"Big",
         {"9223372036854775808", "1", "", "", "", "", ""},
         1,
         IDE_ROTATE_VALUE_AT_MAX_CCW,
         "Value error",
         int64Range},
        {"Big",
         {"1", "-9223372036854775809", "", "", "", "", ""},
         1,
         IDE_ROTATE_VALUE_AT_MAX_CW,
         "Value error",
         int64Range},
        {"Big",
         {"", "1", "", "", "", "", ""},
         1,
         IDE_ROTATE_VALUE_AT_MAX_CCW,
         "Integer 64",
         "Integer required"},
        {"Big",
         {"1", "1.5", "", "", "", "", ""},
         1,
         IDE_ROTATE_VALUE_AT_MAX_CW,
         "Integer 64",
         "Integer required"},
    };
    for (const RotateOkCase& c : cases) {
        // The brackets make blank and empty texts visible in a failure message, where several
        // cases differ in nothing else.
        std::string trace = c.Item;
        for (const char* text : c.Texts)
            trace += std::string(" [") + text + "]";
        SCOPED_TRACE(trace);
        // The recorder is shared by all cases, so without this the count would include the
        // balloons of earlier ones.
        Balloons.Clear();
        Bind(c.Item);
        // The attribute is not reset between cases, and the dialog may open with values stored by
        // an earlier one. Fill overwrites all seven edits, so nothing of them reaches the checks.
        TDynAttrRotateDialog dialog(&Owner, Attribute);
        ASSERT_TRUE(dialog.Create());
        Fill(dialog, c.Texts);
        Press(dialog, IDOK);
        EXPECT_EQ(Balloons.Calls().size(), c.Balloons);
        if (c.Balloons == 0) {
            EXPECT_FALSE(dialog.IsWindow());
            // An accepted case has no last balloon, and back() on an empty list would be
            // undefined.
            continue;
        }
        EXPECT_TRUE(dialog.IsWindow());
        // The count above is only an expectation and lets the test go on, so this assertion is
        // what protects back(). A failure here ends the whole test, not just the case.
        ASSERT_FALSE(Balloons.Calls().empty());
        const TBalloonCall& last = Balloons.Calls().back();
        EXPECT_EQ(last.Control, Item(dialog, c.LastAt));
        EXPECT_EQ(Narrow(last.Title), c.Title);
        // The null has to be kept from the comparison, as a std::string cannot be compared with a
        // null pointer.
        if (c.Text != nullptr) {
            EXPECT_EQ(Narrow(last.Text), c.Text);
        }
        EXPECT_EQ(GetFocus(), Item(dialog, c.LastAt));
        // A refused OK leaves the window open, so it is closed here before the next case opens its
        // own.
        dialog.Destroy(IDCANCEL);
    }
}

TEST_F(RotateDialog, OkStoresEveryFieldInTheFormsOfTheTag)
{
    Bind("Speed");
    {
        TDynAttrRotateDialog dialog(&Owner, Attribute);
        ASSERT_TRUE(dialog.Create());
        // The values are chosen to tell the stored forms apart: 10.5 has a fraction that the
        // integer form loses, and the deadband is longer than its edit allows.
        Fill(dialog, {"10", "10.5", "90", "45.5", "0", "-12", "1.2345678901234"});
        Press(dialog, IDOK);
        ASSERT_FALSE(dialog.IsWindow());
    }
    EXPECT_STREQ(Attribute.valueAtMaxCwText, "10.5");
    // Each end value is kept as text, as a float and as an integer. The integer drops the
    // fraction, so 10.5 gives 10 and the two integers are equal here while the floats differ.
    EXPECT_EQ(Attribute.valueAtMaxCcw, 10.0F);
    EXPECT_EQ(Attribute.valueAtMaxCw, 10.5F);
    EXPECT_EQ(Attribute.valueAtMaxCcwInt, 10);
    EXPECT_EQ(Attribute.valueAtMaxCwInt, 10);
    EXPECT_STREQ(Attribute.maxCwRotationText, "45.5");
    EXPECT_EQ(Attribute.maxCwRotation, 45.5F);
    EXPECT_EQ(Attribute.maxCcwRotation, 90.0F);
    // A typed 0 is stored as the anchor 0; leaving the anchor empty would have made OK refuse.
    EXPECT_EQ(Attribute.hAnchor, 0);
    EXPECT_EQ(Attribute.vAnchor, -12);
    // The deadband is read by its first 11 characters.
    EXPECT_STREQ(Attribute.deadbandText, "1.234567890");
    EXPECT_EQ(Attribute.deadband, 1.23456789F);

    // The same attribute is bound to a 64-bit item, so the end values still hold the texts of the
    // first half until OK replaces them.
    Bind("Big");
    {
        TDynAttrRotateDialog dialog(&Owner, Attribute);
        ASSERT_TRUE(dialog.Create());
        // The blanks around the second number are accepted and are not part of the stored text.
        Fill(dialog, {"-9223372036854775808", " 4294967296 ", "90", "90", "0", "0", "0"});
        Press(dialog, IDOK);
        ASSERT_FALSE(dialog.IsWindow());
    }
    // The first argument is the high half and the second the low half: the smallest 64-bit number
    // has just its top bit set, and 4294967296 is 1 in the high half with 0 in the low half.
    EXPECT_EQ(Attribute.valueAtMaxCcw64, TInt64Value(0x80000000u, 0u));
    EXPECT_EQ(Attribute.valueAtMaxCw64, TInt64Value(1u, 0u));
    EXPECT_STREQ(Attribute.valueAtMaxCcwText, "-9223372036854775808");
    EXPECT_STREQ(Attribute.valueAtMaxCwText, "4294967296");
}

} // namespace
