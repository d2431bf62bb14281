// The trigger dialog on triggers bound to engine Mixer's items: the mode
// each trigger opens in, the mode, transition and operator written into the
// trigger at once, the tag types each mode accepts, the value OK stores and
// refuses, the help topic each owner's caption chooses, and the owners'
// protocol of editing a copy.

#include "dialogs/settings/TriggerDialog.h"

#include "dynattr/Trigger.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "tags/ItemTypes.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using testing_support::Click;
using testing_support::ComboEntries;
using testing_support::ComboSelection;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

constexpr const char* TriggerSoundCaption = "Sound Start Trigger Configuration";
constexpr const char* TriggerValueBalloonTitle = "A Trigger Condition Value required";

// Engine Mixer with an item of each value type the cases bind.
class TriggerDialogTest : public testing::Test {
  protected:
    TriggerDialogTest()
    {
        Mixer.AddItem("Count", 11, itInteger);
        Mixer.AddItem("Level", 12, itFloat);
        Mixer.AddItem("Label", 13, itString);
    }

    // A new trigger bound to the item.
    std::unique_ptr<TTrigger> TriggerOn(const char* item)
    {
        auto trigger = std::make_unique<TTrigger>(0);
        trigger->TagSlot().reset(Mixer.NewTagOf(item));
        return trigger;
    }

    static HWND Item(const TTriggerDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }
    static bool Checked(const TTriggerDialog& dialog, int id)
    {
        return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
    }
    static bool Enabled(const TTriggerDialog& dialog, int id)
    {
        return IsWindowEnabled(Item(dialog, id)) != FALSE;
    }

    MixerItems Mixer;
    BalloonRecorder Balloons;
};

} // namespace

// A new trigger opens in Current Value mode under the owner's caption, with
// the six operators in order, ">" selected and an empty value; the
// transition controls are greyed. OK then asks for the value.
TEST_F(TriggerDialogTest, NewTriggerOpensOnTheComparison)
{
    const std::unique_ptr<TTrigger> trigger = TriggerOn("Count");
    TTriggerDialog dialog(nullptr, TriggerSoundCaption, trigger.get());
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), TriggerSoundCaption);
    EXPECT_EQ(ComboEntries(Item(dialog, IDC_TRIGGER_OPERATOR)),
              (std::vector<std::string>{">", "=", "<", ">=", "<=", "not ="}));
    EXPECT_EQ(ComboSelection(Item(dialog, IDC_TRIGGER_OPERATOR)), ">");
    EXPECT_EQ(TextOf(Item(dialog, IDE_TRIGGER_VALUE)), "");
    EXPECT_TRUE(Checked(dialog, IDR_TRIGGER_CURRENT_VALUE));
    EXPECT_FALSE(Checked(dialog, IDR_TRIGGER_DISCRETE));
    for (const int id : {IDG_TRIGGER_VALUE, IDC_TRIGGER_OPERATOR, IDE_TRIGGER_VALUE})
        EXPECT_TRUE(Enabled(dialog, id)) << id;
    for (const int id : {IDG_TRIGGER_DISCRETE, IDR_TRIGGER_ON, IDR_TRIGGER_OFF})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_EQ(SendMessageA(Item(dialog, IDE_TRIGGER_VALUE), EM_GETLIMITTEXT, 0, 0), 12);
    EXPECT_FALSE(dialog.CanClose());
    Balloons.ExpectOnlyError(Item(dialog, IDE_TRIGGER_VALUE), TriggerValueBalloonTitle,
                             "Numeric value required");
}

// On an integer tag the comparison's value must be one the tag can hold,
// judged exactly at both ends of its range (a float holds neither end, and
// rounds the values just beyond them onto the ends), and refused at the edit
// otherwise; what is taken is stored as the field shows it. A float tag
// takes any float.
TEST_F(TriggerDialogTest, AnIntegerTagTakesOnlyValuesItCanHold)
{
    Mixer.AddItem("Counts", 14, itIntegerTable, 10);
    Mixer.AddItem("Total", 15, itInteger64);
    Mixer.AddItem("Totals", 16, itInteger64Table, 10);
    const char* const int32Range =
        "Numeric value not within the tag's range:\n -2147483648 <= value <= 2147483647";
    const char* const int64Range = "Numeric value not within the tag's range:\n "
                                   "-9223372036854775808 <= value <= 9223372036854775807";
    const struct {
        const char* Item;
        const char* Typed;
        const char* Refusal;
    } cases[] = {
        {"Count", "2147483647", nullptr},       {"Count", "2147483646.5", nullptr},
        {"Count", "2147483647.5", int32Range},  {"Count", "2147483648", int32Range},
        {"Count", "2147483700", int32Range},    {"Count", "2147483776", int32Range},
        {"Count", "2147483800", int32Range},    {"Count", "-2147483648", nullptr},
        {"Count", "-2147483649", int32Range},   {"Count", "-2147483700", int32Range},
        {"Count", "2.1474836e9", nullptr},      {"Count", "2.1474837e9", int32Range},
        {"Count", "999999999999", int32Range},  {"Counts", "2147483647", nullptr},
        {"Counts", "2147483648", int32Range},   {"Counts", "-2147483649", int32Range},
        {"Total", "2147483648", nullptr},       {"Total", "-99999999999", nullptr},
        {"Total", "9.2233720e18", nullptr},     {"Total", "9.2233721e18", int64Range},
        {"Total", "-9.223372e18", nullptr},     {"Total", "-9.224e18", int64Range},
        {"Totals", "9.2233721e18", int64Range}, {"Totals", "999999999999", nullptr},
        {"Level", "999999999999", nullptr},     {"Level", "9.2233721e18", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Item) + " " + c.Typed);
        const std::unique_ptr<TTrigger> trigger = TriggerOn(c.Item);
        TTriggerDialog dialog(nullptr, TriggerSoundCaption, trigger.get());
        ASSERT_TRUE(dialog.Create());
        SetWindowTextA(Item(dialog, IDE_TRIGGER_VALUE), c.Typed);
        Balloons.Clear();
        EXPECT_EQ(dialog.CanClose(), c.Refusal == nullptr);
        if (c.Refusal != nullptr) {
            Balloons.ExpectOnlyError(Item(dialog, IDE_TRIGGER_VALUE), TriggerValueBalloonTitle,
                                     c.Refusal);
            EXPECT_STREQ(trigger->GetValueText(), "");
            EXPECT_EQ(trigger->GetValue(), -1.0F);
        } else {
            EXPECT_STREQ(trigger->GetValueText(), c.Typed);
            EXPECT_EQ(trigger->GetValue(), std::strtof(c.Typed, nullptr));
        }
    }
}

// The comparison's value: none, blanks and text are refused at the edit
// under the dialog's title; a number of up to 12 characters is stored whole
// with its value.
TEST_F(TriggerDialogTest, TheValueMustBeANumber)
{
    const struct {
        const char* Typed;
        const char* Refusal;
        float Value;
    } cases[] = {
        {"", "Numeric value required", 0},        {"   ", "Numeric value required", 0},
        {"abc", "Numeric value expected", 0},     {"-12.5", nullptr, -12.5F},
        {"123456789.25", nullptr, 123456789.25F}, {"1e3", nullptr, 1000.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        const std::unique_ptr<TTrigger> trigger = TriggerOn("Level");
        TTriggerDialog dialog(nullptr, TriggerSoundCaption, trigger.get());
        ASSERT_TRUE(dialog.Create());
        SetWindowTextA(Item(dialog, IDE_TRIGGER_VALUE), c.Typed);
        Balloons.Clear();
        if (c.Refusal != nullptr) {
            EXPECT_FALSE(dialog.CanClose());
            Balloons.ExpectOnlyError(Item(dialog, IDE_TRIGGER_VALUE), TriggerValueBalloonTitle,
                                     c.Refusal);
            EXPECT_STREQ(trigger->GetValueText(), "");
            EXPECT_EQ(trigger->GetValue(), -1.0F);
            continue;
        }
        ASSERT_TRUE(dialog.CanClose());
        EXPECT_STREQ(trigger->GetValueText(), c.Typed);
        EXPECT_EQ(trigger->GetValue(), c.Value);
    }
}

// The mode, transition and operator clicks go into the trigger at once and
// the controls follow it; the Off flag survives a round through Current
// Value. In Discrete mode OK leaves the value alone, whatever the edit says.
TEST_F(TriggerDialogTest, ClicksGoIntoTheTrigger)
{
    const std::unique_ptr<TTrigger> trigger = TriggerOn("Count");
    trigger->SetValueText("7.5");
    trigger->SetValue(7.5F);
    TTriggerDialog dialog(nullptr, TriggerSoundCaption, trigger.get());
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(Item(dialog, IDE_TRIGGER_VALUE)), "7.5");
    testing_support::Choose(dialog.GetHandle(), IDC_TRIGGER_OPERATOR, "not =", true);
    EXPECT_EQ(trigger->GetOperator().Get(), 5);

    Click(Item(dialog, IDR_TRIGGER_DISCRETE));
    EXPECT_EQ(trigger->GetValueKind(), TTagValueKind::Discrete);
    EXPECT_TRUE(Checked(dialog, IDR_TRIGGER_ON));
    EXPECT_FALSE(Checked(dialog, IDR_TRIGGER_OFF));
    for (const int id : {IDG_TRIGGER_DISCRETE, IDR_TRIGGER_ON, IDR_TRIGGER_OFF})
        EXPECT_TRUE(Enabled(dialog, id)) << id;
    for (const int id : {IDG_TRIGGER_VALUE, IDC_TRIGGER_OPERATOR, IDE_TRIGGER_VALUE})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    Click(Item(dialog, IDR_TRIGGER_OFF));
    EXPECT_EQ(trigger->GetOffTransition(), 1);
    Click(Item(dialog, IDR_TRIGGER_CURRENT_VALUE));
    EXPECT_EQ(trigger->GetValueKind(), TTagValueKind::CurrentValue);
    EXPECT_TRUE(Checked(dialog, IDR_TRIGGER_OFF));
    Click(Item(dialog, IDR_TRIGGER_DISCRETE));
    EXPECT_TRUE(Checked(dialog, IDR_TRIGGER_OFF));
    EXPECT_FALSE(Checked(dialog, IDR_TRIGGER_ON));
    Click(Item(dialog, IDR_TRIGGER_ON));
    EXPECT_EQ(trigger->GetOffTransition(), 0);

    SetWindowTextA(Item(dialog, IDE_TRIGGER_VALUE), "not a number");
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_TRUE(Balloons.Calls().empty());
    EXPECT_STREQ(trigger->GetValueText(), "7.5");
    EXPECT_EQ(trigger->GetValue(), 7.5F);
}

// Each mode accepts the tag types it can read; another is refused with the
// "Incorrect Tag Base Type" box and the focus on the tag line.
TEST_F(TriggerDialogTest, EachModeAcceptsItsTagTypes)
{
    const struct {
        const char* Item;
        int Mode;
        bool Accepted;
    } cases[] = {
        {"Label", TTagValueKind::Discrete, false}, {"Label", TTagValueKind::CurrentValue, false},
        {"Level", TTagValueKind::Discrete, false}, {"Level", TTagValueKind::CurrentValue, true},
        {"Count", TTagValueKind::Discrete, true},  {"Count", TTagValueKind::CurrentValue, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Item) + " " + std::to_string(c.Mode));
        const std::unique_ptr<TTrigger> trigger = TriggerOn(c.Item);
        trigger->SetValueKind(c.Mode);
        trigger->SetValueText("1");
        TTriggerDialog dialog(nullptr, TriggerSoundCaption, trigger.get());
        ASSERT_TRUE(dialog.Create());
        SetWindowTextA(Item(dialog, IDE_TRIGGER_VALUE), "1");
        MessageBoxRecorder boxes;
        EXPECT_EQ(dialog.CanClose(), c.Accepted);
        if (c.Accepted) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Incorrect Tag Base Type");
        testing_support::Pump();
        EXPECT_EQ(GetFocus(), Item(dialog, IDE_TAG_LINE));
    }
}

// The caption chooses the help topic: the alarm point's for its
// conditional enabling, the triggers' for every other owner.
TEST_F(TriggerDialogTest, TheCaptionChoosesTheHelpTopic)
{
    const struct {
        const char* Caption;
        int Topic;
    } cases[] = {
        {"Application Manager Trigger Selection", 74756},
        {"Window Manager Start Trigger Configuration", 74756},
        {"Historical Log Start Trigger Configuration", 74756},
        {"Historical Log Stop Trigger Configuration", 74756},
        {"Sound Start Trigger Configuration", 74756},
        {"Sound Stop Trigger Configuration", 74756},
        {"Recipe Trigger Configuration", 74756},
        {"File Trigger", 74756},
        {"Configure Snapshot Trigger", 74756},
        {"Alarm Point Conditional Enabling Setup", 17003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        const std::unique_ptr<TTrigger> trigger = TriggerOn("Count");
        TTriggerDialog dialog(nullptr, c.Caption, trigger.get());
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetHelpContextId(IDE_TRIGGER_VALUE), c.Topic);
        HtmlHelpRecorder help;
        Press(dialog, 9);
        ASSERT_EQ(help.Calls().size(), 1u);
        EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(c.Topic));
    }
}

// The owners edit a copy: OK enables it when its tag is configured (not for
// the window manager) and copies it back; Cancel after a change of mode
// leaves the owner's trigger as it was.
TEST_F(TriggerDialogTest, OwnersEditACopy)
{
    const struct {
        bool Ok;
        bool EnableConfigured;
        bool Enabled;
        int Kind;
    } cases[] = {
        {true, true, true, TTagValueKind::Discrete},
        {true, false, false, TTagValueKind::Discrete},
        {false, true, false, TTagValueKind::CurrentValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Ok) + " " + std::to_string(c.EnableConfigured));
        const std::unique_ptr<TTrigger> trigger = TriggerOn("Count");
        trigger->Disable();
        const WhenShown edit(TriggerSoundCaption, [&c](HWND dialog) {
            Click(GetDlgItem(dialog, IDR_TRIGGER_DISCRETE));
            Press(dialog, c.Ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(EditTriggerCopy(nullptr, TriggerSoundCaption, *trigger, c.EnableConfigured),
                  c.Ok);
        EXPECT_TRUE(edit.Done());
        EXPECT_EQ(trigger->IsEnabled() != 0, c.Enabled);
        EXPECT_EQ(trigger->GetValueKind(), c.Kind);
    }
}
