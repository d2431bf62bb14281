// The Send String dialog driven over its own template: the set-up from an
// attribute (the hide box from the stored flag whatever the source), the
// source radios and their fields, the texts cut to what the attribute
// keeps, and what OK stores. What OK leaves comes back from the
// attribute's record.

#include "dialogs/dynattr/DynAttrSendStringDialog.h"

#include "dynattr/DynAttrSendString.h"
#include "resources/dialogs/dynattr/DynAttrSendStringDialogIds.h"
#include "tags/ItemTypes.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "dialogs/dynattr/OperatorEditorTesting.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using testing_support::Click;
using testing_support::ExpectRecordRoundTrips;
using testing_support::HostileText;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::TextOf;
using testing_support::Type;

namespace {

// Engine Mixer with a string item.
class SendStringDialog : public testing_support::CurrentFileVersionFixture {
  protected:
    // Unlike the discrete fixture, this one binds its tag here, so a test can build its dialog at
    // once.
    SendStringDialog()
    {
        Mixer.AddItem("Label", 12, itString);
        Attr.SetTag(Mixer.NewTagOf("Label"));
    }

    static HWND Control(const TDynAttrSendStringDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    static bool Checked(const TDynAttrSendStringDialog& dialog, int id)
    {
        return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
    }

    MixerItems Mixer;
    BalloonRecorder Balloons;
    MessageBoxRecorder Boxes;
    OwnerRecorder Owner;
    // As the last member it is destroyed first, before the Mixer whose item its tag was made from.
    TDynAttrSendString Attr;
};

// Opens a dialog on untouched fields and accepts it without any input, which checks the start
// values and that OK does not alter them.
TEST_F(SendStringDialog, ANewAttributeOpensOnAnEmptyFixedText)
{
    TDynAttrSendStringDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Send String");
    EXPECT_EQ(dialog.GetHelpContextId(IDE_SENDSTRING_FIXED_TEXT), 110593);
    EXPECT_TRUE(Checked(dialog, IDR_SENDSTRING_FIXED));
    EXPECT_FALSE(Checked(dialog, IDR_SENDSTRING_PROMPT));
    EXPECT_FALSE(Checked(dialog, IDX_SENDSTRING_HIDE));
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDSTRING_FIXED_TEXT)), "");
    // The texts and buttons set up by Create must not reach the owner as changes.
    EXPECT_EQ(Owner.Modified, 0);
    // No content is checked: empty texts are stored as they are.
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_TRUE(Balloons.Calls().empty());
    // 0 stands for the fixed text and 1 for the prompt, here and in the cases of the next test.
    EXPECT_EQ(Attr.promptForData, 0);
    EXPECT_STREQ(Attr.fixedString.GetText(), "");
    EXPECT_EQ(Attr.hideCharacters, 0);
    ExpectRecordRoundTrips(Attr);
}

// The hide box shows the stored flag with either source, and OK keeps it: a
// flag ticked for the prompt survives a switch back to the fixed text.
TEST_F(SendStringDialog, TheHideFlagIsKeptWithEitherSource)
{
    // The first three cases press OK on what was opened. The fourth starts at source 0 and hide 0,
    // ticks the box under the prompt, returns to the fixed text and must store 0 and 1. The fifth
    // starts at 0 and 1 and moves to the prompt, which must store 1 and 1.
    const struct {
        int Source;
        int Hide;
        int ClickedSource; // 0: none
        bool TickInPrompt;
        int StoredSource;
        int StoredHide;
    } cases[] = {
        {0, 1, 0, false, 0, 1},
        {1, 1, 0, false, 1, 1},
        {1, 0, 0, false, 1, 0},
        {0, 0, IDR_SENDSTRING_FIXED, true, 0, 1},
        {0, 1, IDR_SENDSTRING_PROMPT, false, 1, 1},
    };
    for (const auto& c : cases) {
        const std::string what = "source " + std::to_string(c.Source) + " hide "
            + std::to_string(c.Hide) + " clicked " + std::to_string(c.ClickedSource);
        // The attribute is shared by the cases and each accepted dialog writes to it, so both
        // fields are set anew before the next dialog reads them.
        Attr.promptForData = c.Source;
        Attr.hideCharacters = c.Hide;
        TDynAttrSendStringDialog dialog(&Owner, Attr);
        ASSERT_TRUE(dialog.Create()) << what;
        // The box must show the flag even when the source is the fixed text and the box itself is
        // greyed.
        EXPECT_EQ(Checked(dialog, IDX_SENDSTRING_HIDE), c.Hide != 0) << what;
        if (c.TickInPrompt) {
            // The prompt comes first because the hide box is greyed with the fixed source and
            // could not be ticked there.
            Click(Control(dialog, IDR_SENDSTRING_PROMPT));
            Click(Control(dialog, IDX_SENDSTRING_HIDE));
        }
        // This comes after the tick, so the fourth case leaves the prompt with the box ticked and
        // the stored flag shows whether the tick outlived the switch.
        if (c.ClickedSource != 0)
            Click(Control(dialog, c.ClickedSource));
        ASSERT_TRUE(dialog.CanClose()) << what;
        EXPECT_EQ(Attr.promptForData, c.StoredSource) << what;
        EXPECT_EQ(Attr.hideCharacters, c.StoredHide) << what;
        ExpectRecordRoundTrips(Attr);
    }
}

// Each edit takes what the attribute keeps; the fixed text is stored only
// with the fixed source.
TEST_F(SendStringDialog, TheTextsTakeWhatTheAttributeKeeps)
{
    // A marker that tells whether OK has written the fixed text: it must survive the first
    // CanClose and be replaced by the second.
    Attr.fixedString.Set("Kept");
    TDynAttrSendStringDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    // One character more than the 127 the attribute keeps, so the test hits the limit exactly.
    const std::string fixed = HostileText(128);
    // The edit opens with "Kept" in it. Left there, its four characters would use up part of the
    // limit and the typed text would be cut sooner.
    SetWindowTextA(Control(dialog, IDE_SENDSTRING_FIXED_TEXT), "");
    Type(Control(dialog, IDE_SENDSTRING_FIXED_TEXT), fixed);
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDSTRING_FIXED_TEXT)), fixed.substr(0, 127));
    // The message edit is greyed until the prompt is chosen, so the source is switched before
    // typing.
    Click(Control(dialog, IDR_SENDSTRING_PROMPT));
    const std::string message = HostileText(63);
    Type(Control(dialog, IDE_SENDSTRING_MESSAGE), message);
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDSTRING_MESSAGE)), message.substr(0, 30));

    ASSERT_TRUE(dialog.CanClose());
    EXPECT_EQ(Attr.promptForData, 1);
    // The fixed edit holds the 127 typed characters at this point, but the source is the prompt,
    // so the attribute's text is untouched.
    EXPECT_STREQ(Attr.fixedString.GetText(), "Kept");
    EXPECT_EQ(Narrow(Attr.message.GetText()), message.substr(0, 30));
    ExpectRecordRoundTrips(Attr);

    // CanClose stores without closing the window, so the same dialog goes through a second time.
    // The fixed edit still has its text from before the switch, and now it is stored.
    Click(Control(dialog, IDR_SENDSTRING_FIXED));
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_EQ(Attr.promptForData, 0);
    EXPECT_EQ(std::string(Attr.fixedString.GetText()), fixed.substr(0, 127));
    ExpectRecordRoundTrips(Attr);
}

TEST_F(SendStringDialog, TheSetUpShowsTheAttributeAndTheSourceItsFields)
{
    Attr.promptForData = 1;
    Attr.fixedString.Set("Pump A");
    Attr.message.Set(L"Name the batch");
    TDynAttrSendStringDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(Checked(dialog, IDR_SENDSTRING_PROMPT));
    // The fixed text is shown although the prompt is the source, so that switching the source
    // brings it up without loss.
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDSTRING_FIXED_TEXT)), "Pump A");
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDSTRING_MESSAGE)), "Name the batch");
    EXPECT_EQ(Owner.Modified, 0);
    const int fixedIds[] = {IDT_SENDSTRING_FIXED_TEXT, IDE_SENDSTRING_FIXED_TEXT};
    // The hide box belongs to the prompt's fields: it is greyed with the fixed text, though its
    // flag is kept.
    const int promptIds[] = {IDT_SENDSTRING_MESSAGE, IDE_SENDSTRING_MESSAGE, IDX_SENDSTRING_HIDE};
    // 0 means no click, so the first pass checks the state as opened, on the prompt; the last pass
    // returns to it.
    for (const int clicked : {0, IDR_SENDSTRING_FIXED, IDR_SENDSTRING_PROMPT}) {
        const bool fixed = clicked == IDR_SENDSTRING_FIXED;
        const int before = Owner.Modified;
        if (clicked != 0) {
            Click(Control(dialog, clicked));
            EXPECT_GT(Owner.Modified, before) << clicked;
        }
        for (const int id : fixedIds)
            EXPECT_EQ(IsWindowEnabled(Control(dialog, id)) != FALSE, fixed) << id;
        for (const int id : promptIds)
            EXPECT_EQ(IsWindowEnabled(Control(dialog, id)) != FALSE, !fixed) << id;
    }
    // The prompt is chosen now and the fixed edit is greyed, but text set by the program still
    // changes it, and the owner must hear of both edits.
    for (const int id : {IDE_SENDSTRING_FIXED_TEXT, IDE_SENDSTRING_MESSAGE}) {
        const int before = Owner.Modified;
        SetWindowTextA(Control(dialog, id), "x");
        EXPECT_GT(Owner.Modified, before) << id;
    }
    const int before = Owner.Modified;
    // This click needs the prompt as the source, which the last pass of the loop over the sources
    // has left chosen.
    Click(Control(dialog, IDX_SENDSTRING_HIDE));
    EXPECT_GT(Owner.Modified, before);
}

} // namespace
