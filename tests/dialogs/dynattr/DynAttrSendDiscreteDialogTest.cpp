// The Send Discrete dialog driven over its own template: the fixed actions
// each tag takes or refuses (balloon at the action, focus on the browse),
// Toggle greyed for a tag that cannot toggle, the prompt's texts cut to
// what the attribute keeps, the set-up from an attribute and what the owner
// is told. What OK leaves comes back from the attribute's record.

#include "dialogs/dynattr/DynAttrSendDiscreteDialog.h"

#include "dynattr/DynAttrSendDiscrete.h"
#include "resources/dialogs/dynattr/DynAttrSendDiscreteDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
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
using testing_support::Pump;
using testing_support::TextOf;
using testing_support::Type;

namespace {

// Expected balloon texts for a tag that refuses the chosen fixed action. Clear, Reverse and Direct
// share the second one: the cases below expect it for actions 1, 3 and 4 on both Command and Flow.
constexpr const char* SendDiscreteCannotSet = "This tag cannot be set with a discrete value";
constexpr const char* SendDiscreteCannotClear = "This tag cannot be cleard with a discrete value";
constexpr const char* SendDiscreteCannotToggle = "This tag cannot be toggled with a discrete value";

// The position in this array is the number the attribute stores in fixedAction: 0 Set, 1 Clear, 2
// Toggle, 3 Reverse, 4 Direct. The tests use one index both to find the radio and to check the
// stored value, so the order must follow the attribute's numbers.
constexpr int SendDiscreteActionIds[] = {IDR_SENDDISCRETE_SET, IDR_SENDDISCRETE_CLEAR,
                                         IDR_SENDDISCRETE_TOGGLE, IDR_SENDDISCRETE_REVERSE,
                                         IDR_SENDDISCRETE_DIRECT};

// Engine Mixer with an integer, I/O units that set and clear but cannot
// toggle (item types 8 to 11, 38, 42, 43 on their discrete fields), an
// engine command that can only be set, and a float that takes no discrete.
class SendDiscreteDialog : public testing_support::CurrentFileVersionFixture {
  protected:
    // Fills the mixer before each test body, but binds no tag: a test calls Bind first and builds
    // its dialog after that.
    SendDiscreteDialog()
    {
        Mixer.AddItem("Speed", 11, itInteger);
        const struct {
            const char* Name;
            int Type;
            int Field;
        } units[] = {{"Unit8", itDigitalNonMultifunctionIoUnit, 14},
                     {"Unit9", itDigitalIoUnit, 14},
                     {"Unit10", itAnalogIoUnit, 16},
                     {"Unit11", itMotionControlIoUnit, 70},
                     {"Unit38", itDigitalRemoteSimpleIoUnit, 14},
                     {"Unit42", itAnalogDigitalIoUnit, 76},
                     {"Unit43", itDigital64IoUnit, 76},
                     {"Command", itControlEngine, 62}};
        int id = 20;
        // The eight units get the ids 20 to 27, which stay clear of Speed's 11 and Flow's 40. The
        // field kind goes on the item after AddItem, because that call takes just a name, an id
        // and a type.
        for (const auto& unit : units) {
            Mixer.AddItem(unit.Name, id++, unit.Type);
            Mixer.Item(unit.Name).fieldKind = unit.Field;
        }
        Mixer.AddItem("Flow", 40, itFloat);
    }

    // Gives the attribute a new tag on the named item. The other fields of the attribute keep
    // their values, so a test that loops over items must reset by itself whatever an earlier OK
    // stored.
    void Bind(const char* name) { Attr.SetTag(Mixer.NewTagOf(name)); }

    static HWND Control(const TDynAttrSendDiscreteDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    static bool Checked(const TDynAttrSendDiscreteDialog& dialog, int id)
    {
        return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
    }

    MixerItems Mixer;
    BalloonRecorder Balloons;
    MessageBoxRecorder Boxes;
    OwnerRecorder Owner;
    // Declared last and so destroyed first: the attribute and its tag are gone before the Mixer
    // that the tag was made from.
    TDynAttrSendDiscrete Attr;
};

TEST_F(SendDiscreteDialog, EachFixedActionNeedsATagThatTakesIt)
{
    // Action is an index into SendDiscreteActionIds and, where the case is accepted, also the
    // value expected in fixedAction. The units have no row for action 2, since Toggle is greyed
    // for them and could not be clicked.
    const struct {
        int Action;
        const char* Item;
        const char* Refusal; // null: accepted
    } cases[] = {
        {0, "Speed", nullptr},
        {1, "Speed", nullptr},
        {2, "Speed", nullptr},
        {3, "Speed", nullptr},
        {4, "Speed", nullptr},
        {0, "Unit8", nullptr},
        {1, "Unit9", nullptr},
        {3, "Unit10", nullptr},
        {4, "Unit11", nullptr},
        {1, "Unit38", nullptr},
        {3, "Unit42", nullptr},
        {4, "Unit43", nullptr},
        {0, "Command", nullptr},
        {1, "Command", SendDiscreteCannotClear},
        {2, "Command", SendDiscreteCannotToggle},
        {3, "Command", SendDiscreteCannotClear},
        {4, "Command", SendDiscreteCannotClear},
        {0, "Flow", SendDiscreteCannotSet},
        {1, "Flow", SendDiscreteCannotClear},
        {2, "Flow", SendDiscreteCannotToggle},
        {4, "Flow", SendDiscreteCannotClear},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.Item) + " action " + std::to_string(c.Action);
        Bind(c.Item);
        // All cases share one attribute, so the action is put back to Set each time. After {4,
        // "Unit43"} it holds 4; without the reset the next dialog would open on Direct, and a
        // refused case could not show that it left the attribute alone.
        Attr.fixedAction = TDynAttrSendDiscrete::Set;
        TDynAttrSendDiscreteDialog dialog(&Owner, Attr);
        ASSERT_TRUE(dialog.Create()) << what;
        const HWND radio = Control(dialog, SendDiscreteActionIds[c.Action]);
        Click(radio);
        // Stops the test if the click did not take, as CanClose would then judge another action
        // than the one the case names.
        ASSERT_TRUE(Checked(dialog, SendDiscreteActionIds[c.Action])) << what;
        // GetFocus answers for windows of the calling thread, so the dialog is made active before
        // the refusal moves the focus.
        SetActiveWindow(dialog.GetHandle());
        // Drops what was recorded up to here, so that the checks below see just the balloons of
        // this CanClose.
        Balloons.Clear();
        // CanClose is called directly instead of pressing OK. It checks and stores, yet the window
        // stays, so the focus and the radio can still be looked at after a refusal.
        EXPECT_EQ(dialog.CanClose(), c.Refusal == nullptr) << what;
        Pump();
        if (c.Refusal == nullptr) {
            EXPECT_TRUE(Balloons.Calls().empty()) << what;
            EXPECT_EQ(Attr.fixedAction, c.Action) << what;
            EXPECT_EQ(Attr.promptForData, 0) << what;
            {
                // ExpectRecordRoundTrips does not know the case, so the trace adds its name to a
                // failure inside it. The braces end the trace with the call.
                SCOPED_TRACE(what);
                ExpectRecordRoundTrips(Attr);
            }
            continue;
        }
        // The balloon belongs to the radio that was clicked, while the focus goes elsewhere, to
        // the tag's browse button.
        Balloons.ExpectOnlyError(radio, "Send Discrete Dialog", c.Refusal);
        EXPECT_EQ(GetFocus(), Control(dialog, IDB_TAG_BROWSE)) << what;
        // A refusal stores nothing: in {1, "Command"} the Clear radio is checked in the dialog,
        // but the attribute still holds Set.
        EXPECT_EQ(Attr.fixedAction, TDynAttrSendDiscrete::Set) << what;
    }
}

// With the prompt any tag will do, and the fixed action stays as stored;
// each text keeps what the attribute holds of it, however much is typed.
TEST_F(SendDiscreteDialog, ThePromptTakesAnyTagAndCutsItsTexts)
{
    // Flow is the float that the test above sees refused for Set, Clear, Toggle and Direct, so a
    // CanClose that succeeds here shows that the prompt skips the tag check.
    Bind("Flow");
    // A value other than Set, so that an action kept as stored can be told from one reset to the
    // start value.
    Attr.fixedAction = TDynAttrSendDiscrete::Reverse;
    TDynAttrSendDiscreteDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    Click(Control(dialog, IDR_SENDDISCRETE_PROMPT));
    // Longer than both limits, 30 for the message and 15 for the two button texts. It is typed,
    // not set, because the limit of a Windows edit control does not act on text put in with
    // SetWindowText.
    const std::string typed = HostileText(63);
    for (const int id :
         {IDE_SENDDISCRETE_MESSAGE, IDE_SENDDISCRETE_SET_TEXT, IDE_SENDDISCRETE_CLEAR_TEXT})
        Type(Control(dialog, id), typed);
    // The cut is seen in the edits before CanClose runs, so it happens while typing and not when
    // the texts are stored.
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDISCRETE_MESSAGE)), typed.substr(0, 30));
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDISCRETE_SET_TEXT)), typed.substr(0, 15));
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDISCRETE_CLEAR_TEXT)), typed.substr(0, 15));
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_TRUE(Balloons.Calls().empty());
    EXPECT_EQ(Attr.promptForData, 1);
    EXPECT_EQ(Attr.fixedAction, TDynAttrSendDiscrete::Reverse);
    // The attribute keeps these texts as wide characters, while the typed text is narrow; Narrow
    // brings both to one form for the comparison.
    EXPECT_EQ(Narrow(Attr.message.GetText()), typed.substr(0, 30));
    EXPECT_EQ(Narrow(Attr.setText.GetText()), typed.substr(0, 15));
    EXPECT_EQ(Narrow(Attr.clearText.GetText()), typed.substr(0, 15));
    ExpectRecordRoundTrips(Attr);
}

TEST_F(SendDiscreteDialog, ANewAttributeOpensOnTheFixedSet)
{
    Bind("Speed");
    TDynAttrSendDiscreteDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Send Discrete");
    EXPECT_EQ(dialog.GetHelpContextId(IDR_SENDDISCRETE_SET), 109569);
    EXPECT_TRUE(Checked(dialog, IDR_SENDDISCRETE_FIXED));
    EXPECT_FALSE(Checked(dialog, IDR_SENDDISCRETE_PROMPT));
    EXPECT_TRUE(Checked(dialog, IDR_SENDDISCRETE_SET));
    for (const int id :
         {IDE_SENDDISCRETE_MESSAGE, IDE_SENDDISCRETE_SET_TEXT, IDE_SENDDISCRETE_CLEAR_TEXT})
        EXPECT_EQ(TextOf(Control(dialog, id)), "") << id;
    // Filling the controls during Create must not count as a change by the user, or the owner
    // would take an untouched attribute for a modified one.
    EXPECT_EQ(Owner.Modified, 0);
}

// A stored action the attribute cannot hold, and Toggle on a tag that
// cannot toggle, open on Set; Toggle is greyed for such a tag, also after
// a visit to the prompt.
TEST_F(SendDiscreteDialog, AnActionTheTagOrTheAttributeCannotHoldOpensOnSet)
{
    // 7 and -1 lie outside the actions 0 to 4, and Unit8 cannot take a stored 2, so these open on
    // 0. Unit11 keeps its 3 although Toggle is greyed. Command shows its stored 2 with Toggle
    // enabled, even though OK refuses that action for it: greying and refusing are separate rules.
    const struct {
        const char* Item;
        int Stored;
        int Shown;
        bool ToggleEnabled;
    } cases[] = {
        {"Speed", 7, 0, true},   {"Speed", -1, 0, true},  {"Speed", 2, 2, true},
        {"Speed", 4, 4, true},   {"Unit8", 2, 0, false},  {"Unit42", 2, 0, false},
        {"Unit11", 3, 3, false}, {"Command", 2, 2, true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.Item) + " stored " + std::to_string(c.Stored);
        Bind(c.Item);
        Attr.fixedAction = c.Stored;
        TDynAttrSendDiscreteDialog dialog(&Owner, Attr);
        ASSERT_TRUE(dialog.Create()) << what;
        // Goes through all five radios, so that a second checked one fails as surely as a missing
        // one.
        for (int action = 0; action < 5; ++action)
            EXPECT_EQ(Checked(dialog, SendDiscreteActionIds[action]), action == c.Shown)
                << what << " " << action;
        const HWND toggle = Control(dialog, IDR_SENDDISCRETE_TOGGLE);
        EXPECT_EQ(IsWindowEnabled(toggle) != FALSE, c.ToggleEnabled) << what;
        // The prompt greys Toggle whatever the tag. Going back to the fixed source must ask the
        // tag again: for Speed the radio goes enabled, greyed, enabled, for Unit8 it stays greyed
        // throughout.
        Click(Control(dialog, IDR_SENDDISCRETE_PROMPT));
        EXPECT_FALSE(IsWindowEnabled(toggle)) << what;
        Click(Control(dialog, IDR_SENDDISCRETE_FIXED));
        EXPECT_EQ(IsWindowEnabled(toggle) != FALSE, c.ToggleEnabled) << what;
    }
}

TEST_F(SendDiscreteDialog, TheSetUpShowsTheAttributeAndTheSourceItsFields)
{
    Bind("Speed");
    Attr.promptForData = 1;
    // Stored beside the prompt on purpose: the Clear radio must show as checked although the
    // action radios are greyed with this source.
    Attr.fixedAction = TDynAttrSendDiscrete::Clear;
    Attr.message.Set(L"Open the valve?");
    Attr.setText.Set(L"Open");
    Attr.clearText.Set(L"Shut");
    TDynAttrSendDiscreteDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(Checked(dialog, IDR_SENDDISCRETE_PROMPT));
    EXPECT_FALSE(Checked(dialog, IDR_SENDDISCRETE_FIXED));
    EXPECT_TRUE(Checked(dialog, IDR_SENDDISCRETE_CLEAR));
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDISCRETE_MESSAGE)), "Open the valve?");
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDISCRETE_SET_TEXT)), "Open");
    EXPECT_EQ(TextOf(Control(dialog, IDE_SENDDISCRETE_CLEAR_TEXT)), "Shut");
    EXPECT_EQ(Owner.Modified, 0);

    // The labels are listed with their edits, as both are greyed together.
    const int promptIds[] = {IDT_SENDDISCRETE_MESSAGE,    IDE_SENDDISCRETE_MESSAGE,
                             IDT_SENDDISCRETE_SET_TEXT,   IDE_SENDDISCRETE_SET_TEXT,
                             IDT_SENDDISCRETE_CLEAR_TEXT, IDE_SENDDISCRETE_CLEAR_TEXT};
    // 0 means no click and checks the state as opened, which is the prompt. Then each source is
    // clicked in turn, ending on the prompt again.
    for (const int clicked : {0, IDR_SENDDISCRETE_FIXED, IDR_SENDDISCRETE_PROMPT}) {
        const bool fixed = clicked == IDR_SENDDISCRETE_FIXED;
        const int before = Owner.Modified;
        if (clicked != 0) {
            Click(Control(dialog, clicked));
            // Just a rise is asked for, since one click may reach the owner more than once.
            EXPECT_GT(Owner.Modified, before) << clicked;
        }
        for (const int id : SendDiscreteActionIds)
            EXPECT_EQ(IsWindowEnabled(Control(dialog, id)) != FALSE, fixed) << id;
        for (const int id : promptIds)
            EXPECT_EQ(IsWindowEnabled(Control(dialog, id)) != FALSE, !fixed) << id;
    }
    // Every text and every action tells the owner.
    for (const int id :
         {IDE_SENDDISCRETE_MESSAGE, IDE_SENDDISCRETE_SET_TEXT, IDE_SENDDISCRETE_CLEAR_TEXT}) {
        const int before = Owner.Modified;
        SetWindowTextA(Control(dialog, id), "x");
        EXPECT_GT(Owner.Modified, before) << id;
    }
    // The loop above left the prompt chosen and the action radios greyed, so the fixed source must
    // come back before they can be clicked.
    Click(Control(dialog, IDR_SENDDISCRETE_FIXED));
    // Clear is the checked action here and Set is clicked first, so each click in the array's
    // order moves to a radio that was not checked. Speed can toggle, which leaves all five
    // enabled.
    for (const int id : SendDiscreteActionIds) {
        const int before = Owner.Modified;
        Click(Control(dialog, id));
        EXPECT_GT(Owner.Modified, before) << id;
    }
}

} // namespace
