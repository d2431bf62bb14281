// The alarm-point sheet's Setup page alone in a sheet of the test's, on a
// point bound to engine Mixer's items and a database of the test's: what
// the page shows, the close test's refusals in their order and what it
// stores, the enable rules and the enable condition, the notifications and
// the sound file's relative path.

#include "dialogs/alarms/AlarmPointSetupPage.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/Help.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"
#include "resources/dialogs/dynattr/DynAttrNotificationDialogIds.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "tags/ItemTypes.h"
#include "ui/FileDialogs.h"

#include "AlarmPointPageHost.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/FileNameDialogAnswer.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/TestProject.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using testing_support::Click;
using testing_support::ItemText;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::SetItemText;
using testing_support::WhenShown;

namespace {

constexpr const char* ApsNoSoundQuestion =
    "The 'Play Sound When Alarmed' option is checked,\nbut no global alarming sound has been "
    "configured.\n\nIf no global sound is configured, no sound will play.\nDo you want to "
    "continue? ";

// A project in a folder of the test's choosing.
class ApsProject : public testing_support::TestProject {
  public:
    explicit ApsProject(std::string folder) : Folder(std::move(folder)) {}
    const char* GetFolder() const override { return Folder.c_str(); }

  private:
    std::string Folder;
};

// The page in an open, modeless sheet on the point, compared with the
// database's names; engine Mixer holds an integer, a float and a discrete
// item, and the database a point "Pump" besides the edited "Tank".
class AlarmPointSetupPageTest : public testing::Test {
  protected:
    using TApsHost = TAlarmPointPageHost<TAlarmPointSetupPage>;

    AlarmPointSetupPageTest()
    {
        Mixer.AddItem("Count", 11, itInteger);
        Mixer.AddItem("Level", 12, itFloat);
        auto* pump = new TAlarmPoint(0);
        pump->SetWideName(L"Pump");
        Database.AddAlarmPoint(pump);
        auto* tank = new TAlarmPoint(0);
        tank->SetWideName(L"Tank");
        Database.AddAlarmPoint(tank);
        Point.SetId(tank->GetId());
        Point.SetWideName(L"Tank");
        Point.SetType(TTagValueKind::Controller);
    }

    // Opens the page anew on the point as it stands.
    void Open()
    {
        Host.reset();
        Host = std::make_unique<TApsHost>(Point, &Database);
    }

    HWND Item(int id) const { return Host->Item(id); }
    void SetCheck(int id, bool checked) const
    {
        SendMessageA(Item(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // A sound file at C:\Plant\horn.wav, kept by its path relative to the
    // project folder.
    void UseRelativeHorn()
    {
        Point.Settings.SoundPathRelative = 1;
        Point.RelativeSoundPath = TVantikString(".\\horn.wav");
        Point.SoundFile = TVantikString("C:\\Plant\\horn.wav");
    }

    MixerItems Mixer;
    TAlarmPointDataBase Database;
    TAlarmPoint Point{0};
    BalloonRecorder Balloons;
    std::unique_ptr<TApsHost> Host;
};

} // namespace

// The page shows the point: name, type radio, deadband with two decimals,
// the Enable radio and condition text, the dialog, warning and sound
// switches; a zero deadband is an empty field, and the relative box is off
// without a sound file.
TEST_F(AlarmPointSetupPageTest, ShowsThePoint)
{
    Point.SetType(TTagValueKind::CurrentValue);
    Point.Settings.Deadband = 2.5F;
    Point.Settings.AlwaysEnabled = 0;
    Point.ConditionTag.Assign(&Mixer.Item("Count"));
    Point.Settings.ConditionOperator = TAlarmPoint::GreaterOrEqual;
    Point.Settings.ConditionValue = 4;
    Point.Settings.ShowDialogWhenAlarmed = 1;
    Point.Settings.ShowWarningState = 1;
    Open();
    EXPECT_EQ(testing_support::WideTextOf(Item(IDE_APS_NAME)), L"Tank");
    EXPECT_TRUE(Host->IsChecked(IDR_APS_CURRENT_VALUE));
    EXPECT_FALSE(Host->IsChecked(IDR_APS_DISCRETE));
    EXPECT_FALSE(Host->IsChecked(IDR_APS_CONTROLLER_STATUS));
    EXPECT_EQ(ItemText(Host->Page, IDT_APS_FIELD), "Field / [Index]");
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_DEADBAND), "2.50");
    EXPECT_TRUE(Host->IsChecked(IDR_APS_CONDITION));
    EXPECT_FALSE(Host->IsChecked(IDR_APS_ALWAYS_ENABLED));
    std::string condition;
    Point.DescribeEnableCondition(condition);
    EXPECT_FALSE(condition.empty());
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_CONDITION), condition);
    EXPECT_TRUE(Host->IsChecked(IDX_APS_SHOW_DIALOG));
    EXPECT_TRUE(Host->IsChecked(IDX_APS_WARNING_STATE));
    EXPECT_FALSE(Host->IsChecked(IDX_APS_PLAY_SOUND));
    EXPECT_FALSE(Host->IsEnabled(IDX_APS_RELATIVE_PATH));
    for (int id :
         {IDC_APS_ENGINE, IDC_APS_ITEM, IDC_APS_FIELD, IDT_APS_ENGINE, IDT_APS_ITEM, IDT_APS_FIELD})
        EXPECT_FALSE(IsWindowVisible(Item(id))) << id;

    Point.Settings.Deadband = 0;
    Point.SetType(TTagValueKind::Discrete);
    Open();
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_DEADBAND), "");
    EXPECT_EQ(ItemText(Host->Page, IDT_APS_FIELD), "Field / Bit");
    EXPECT_TRUE(Host->IsChecked(IDR_APS_DISCRETE));
}

// A notification's Enabled box is usable only while its tag is configured,
// and then shows the enabled bit; the close test stores each box.
TEST_F(AlarmPointSetupPageTest, NotificationBoxesFollowTheirTags)
{
    Point.SetType(TTagValueKind::CurrentValue);
    Point.AlarmNotification.SetTag(Mixer.NewTagOf("Count"));
    Point.AlarmNotification.Enable();
    Point.AckNotification.SetTag(Mixer.NewTagOf("Level"));
    Point.AckNotification.Disable();
    Open();
    EXPECT_TRUE(Host->IsChecked(IDX_APS_ALARM_ENABLED));
    EXPECT_FALSE(Host->IsChecked(IDX_APS_ACKNOWLEDGE_ENABLED));
    SetCheck(IDX_APS_ALARM_ENABLED, false);
    SetCheck(IDX_APS_ACKNOWLEDGE_ENABLED, true);

    // Controller status: the notifications do not apply, and the page closes
    // without a tag.
    Click(Item(IDR_APS_CONTROLLER_STATUS));
    EXPECT_EQ(Point.GetType(), TTagValueKind::Controller);
    ASSERT_TRUE(Host->Page.CanClose());
    EXPECT_EQ(Point.AlarmNotification.IsEnabled(), 0);
    EXPECT_EQ(Point.AckNotification.IsEnabled(), 1);
    EXPECT_EQ(Point.ClearNotification.IsEnabled(), 0);
}

// A controller-status point uses neither tag nor notifications nor
// condition nor deadband; the other types use them all.
TEST_F(AlarmPointSetupPageTest, EnableRulesFollowTheType)
{
    const int ruled[] = {IDB_APS_PICK_TAG,
                         IDE_APS_TAG,
                         IDB_APS_ALARM,
                         IDB_APS_ACKNOWLEDGE,
                         IDB_APS_ALARM_CLEAR,
                         IDX_APS_ALARM_ENABLED,
                         IDX_APS_ACKNOWLEDGE_ENABLED,
                         IDX_APS_ALARM_CLEAR_ENABLED,
                         IDR_APS_ALWAYS_ENABLED,
                         IDR_APS_CONDITION,
                         IDE_APS_CONDITION,
                         IDB_APS_MODIFY_CONDITION,
                         IDE_APS_DEADBAND};
    Open();
    for (int id : ruled)
        EXPECT_FALSE(Host->IsEnabled(id)) << id;
    Click(Item(IDR_APS_DISCRETE));
    EXPECT_EQ(Point.GetType(), TTagValueKind::Discrete);
    for (int id : ruled)
        EXPECT_TRUE(Host->IsEnabled(id)) << id;
    Click(Item(IDR_APS_CURRENT_VALUE));
    EXPECT_EQ(Point.GetType(), TTagValueKind::CurrentValue);
    for (int id : ruled)
        EXPECT_TRUE(Host->IsEnabled(id)) << id;
    // The Enable radios set the always-enabled flag at once.
    Click(Item(IDR_APS_CONDITION));
    EXPECT_EQ(Point.Settings.AlwaysEnabled, 0);
    Click(Item(IDR_APS_ALWAYS_ENABLED));
    EXPECT_EQ(Point.Settings.AlwaysEnabled, 1);
}

// The close test of a controller-status point, one case at a time: the
// name (empty, its own, another point's), the deadband (left empty, typed,
// malformed, negative), and the question about a sound nobody configured.
TEST_F(AlarmPointSetupPageTest, CloseTestTable)
{
    struct CloseCase {
        const char* Description;
        const wchar_t* Name;
        const char* Deadband;
        bool PlaySound;
        bool ProjectSound;
        int Answer; // to the sound question; 0 when none is asked
        bool Closes;
        const char* BalloonTitle; // null: no balloon
        const char* BalloonText;
        int BalloonAt;
        float StoredDeadband;
    };
    // clang-format off
    const CloseCase cases[] = {
        {"empty name", L"", "", false, false, 0, false, "Alarm Point Name needed",
         "Name required for Controller Status Alarm Point", IDE_APS_NAME, 0.75F},
        {"another point's name", L"Pump", "", false, false, 0, false, "Alarm Point Name",
         "The name is already being used by another alarm point.", IDE_APS_NAME, 0.75F},
        {"its own name", L"Tank", "", false, false, 0, true, nullptr, nullptr, 0, 0.75F},
        {"a new name", L"Tank 2", "1.5", false, false, 0, true, nullptr, nullptr, 0, 1.5F},
        {"deadband 0", L"Tank", "0", false, false, 0, true, nullptr, nullptr, 0, 0.0F},
        {"deadband 0 left empty", L"Tank", nullptr, false, false, 0, true, nullptr, nullptr, 0,
         0.0F},
        {"malformed deadband", L"Tank", "1,5", false, false, 0, false, "Deadband",
         "Numeric value expected", IDE_APS_DEADBAND, 0.75F},
        {"negative deadband", L"Tank", "-1", false, false, 0, false, "Deadband",
         nullptr, IDE_APS_DEADBAND, 0.75F},
        {"no sound, answered Yes", L"Tank", "", true, false, IDYES, true, nullptr, nullptr, 0,
         0.75F},
        {"no sound, answered No", L"Tank", "", true, false, IDNO, false, nullptr, nullptr, 0,
         0.75F},
        {"the project's sound", L"Tank", "", true, true, 0, true, nullptr, nullptr, 0, 0.75F},
    };
    // clang-format on
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.Description);
        Point.SetWideName(L"Tank");
        // A null deadband text leaves the field as a zero deadband shows.
        Point.Settings.Deadband = c.Deadband != nullptr ? 0.75F : 0.0F;
        Open();
        SetWindowTextW(Item(IDE_APS_NAME), c.Name);
        if (c.Deadband != nullptr) {
            SetItemText(Host->Page, IDE_APS_DEADBAND, c.Deadband);
        } else {
            EXPECT_EQ(ItemText(Host->Page, IDE_APS_DEADBAND), "");
        }
        SetCheck(IDX_APS_PLAY_SOUND, c.PlaySound);
        TAlarmingSetup setup;
        setup.AlarmSound.SetFileName(c.ProjectSound ? "C:\\Sounds\\bell.wav" : "");
        SetProjectAlarmingSetup(&setup);
        Balloons.Clear();
        {
            MessageBoxRecorder boxes({c.Answer});
            EXPECT_EQ(Host->Page.CanClose(), c.Closes);
            ASSERT_EQ(boxes.Calls().size(), c.Answer != 0 ? 1u : 0u);
            if (c.Answer != 0) {
                EXPECT_EQ(Narrow(boxes.Calls()[0].Text), ApsNoSoundQuestion);
                EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "No Sound File is Configured");
                EXPECT_EQ(boxes.Calls()[0].Flags & (MB_YESNO | MB_ICONQUESTION),
                          UINT(MB_YESNO | MB_ICONQUESTION));
            }
        }
        SetProjectAlarmingSetup(nullptr);
        if (c.BalloonTitle != nullptr) {
            ASSERT_EQ(Balloons.Calls().size(), 1u);
            const TBalloonCall& call = Balloons.Calls()[0];
            EXPECT_EQ(Narrow(call.Title), c.BalloonTitle);
            if (c.BalloonText != nullptr) {
                EXPECT_EQ(Narrow(call.Text), c.BalloonText);
            }
            EXPECT_EQ(call.Control, Item(c.BalloonAt));
            EXPECT_EQ(call.Icon, UINT(TTI_ERROR));
        } else {
            EXPECT_TRUE(Balloons.Calls().empty());
        }
        EXPECT_EQ(Point.Settings.Deadband, c.StoredDeadband);
        if (c.Closes) {
            EXPECT_STREQ(Point.GetWideName(), c.Name);
        } else if (c.BalloonAt == IDE_APS_NAME) {
            EXPECT_STREQ(Point.GetWideName(), L"Tank") << "a refused name is not stored";
        }
        Host.reset();
    }
}

// OK through the sheet: a refusal keeps the sheet open on the page, an
// accepted page lets it end.
TEST_F(AlarmPointSetupPageTest, OkEndsTheSheetOnlyWhenThePageAccepts)
{
    Open();
    SetWindowTextW(Item(IDE_APS_NAME), L"Pump");
    EXPECT_FALSE(Host->Ok());
    EXPECT_TRUE(Host->Sheet.IsWindow());
    Host->ExpectRefusedAt(Balloons, IDE_APS_NAME, "Alarm Point Name");
    SetWindowTextW(Item(IDE_APS_NAME), L"Tank");
    EXPECT_TRUE(Host->Ok());
}

// The play-sound, dialog, warning and relative switches are stored; the
// sound line is the point's sound file, or with the relative box its
// relative path, made absolute from the project folder.
TEST_F(AlarmPointSetupPageTest, StoresSwitchesAndSound)
{
    const ApsProject project("C:\\Plant");
    Point.SoundFile = TVantikString("C:\\Plant\\Sounds\\horn.wav");
    Open();
    EXPECT_TRUE(Host->IsEnabled(IDX_APS_RELATIVE_PATH));
    SetCheck(IDX_APS_SHOW_DIALOG, true);
    SetCheck(IDX_APS_WARNING_STATE, true);
    SetCheck(IDX_APS_PLAY_SOUND, true);
    Click(Item(IDX_APS_RELATIVE_PATH));
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_SOUND_FILE), ".\\Sounds\\horn.wav");
    EXPECT_FALSE(Host->IsEnabled(IDE_APS_SOUND_FILE));
    ASSERT_TRUE(Host->Page.CanClose());
    EXPECT_EQ(Point.Settings.ShowDialogWhenAlarmed, 1);
    EXPECT_EQ(Point.Settings.ShowWarningState, 1);
    EXPECT_EQ(Point.Settings.PlaySoundWhenAlarmed, 1);
    EXPECT_EQ(Point.Settings.SoundPathRelative, 1);
    EXPECT_STREQ(Point.RelativeSoundPath.GetText(), ".\\Sounds\\horn.wav");
    EXPECT_STREQ(Point.SoundFile.GetText(), "C:\\Plant\\Sounds\\horn.wav");

    // Reopened, the line shows the relative path; unchecked, the full one.
    Open();
    EXPECT_TRUE(Host->IsChecked(IDX_APS_RELATIVE_PATH));
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_SOUND_FILE), ".\\Sounds\\horn.wav");
    Click(Item(IDX_APS_RELATIVE_PATH));
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_SOUND_FILE), "C:\\Plant\\Sounds\\horn.wav");
    EXPECT_TRUE(Host->IsEnabled(IDE_APS_SOUND_FILE));
    // Clear empties the line; the point has no sound file after the close.
    Click(Item(IDB_APS_CLEAR_SOUND));
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_SOUND_FILE), "");
    MessageBoxRecorder boxes({IDYES});
    ASSERT_TRUE(Host->Page.CanClose());
    EXPECT_STREQ(Point.SoundFile.GetText(), "");
    EXPECT_EQ(Point.Settings.SoundPathRelative, 0);
}

// A relative sound line that was cleared leaves the point without a sound
// file, rather than with the project folder as one.
TEST_F(AlarmPointSetupPageTest, ClearedRelativeSoundLeavesNoFile)
{
    const ApsProject project("C:\\Plant");
    UseRelativeHorn();
    Open();
    Click(Item(IDB_APS_CLEAR_SOUND));
    ASSERT_TRUE(Host->IsChecked(IDX_APS_RELATIVE_PATH));
    ASSERT_TRUE(Host->Page.CanClose());
    EXPECT_STREQ(Point.SoundFile.GetText(), "");
    EXPECT_STREQ(Point.RelativeSoundPath.GetText(), "");
}

// A sound file on another drive than the project has no relative path: the
// box says so and is unchecked again.
TEST_F(AlarmPointSetupPageTest, SoundOnAnotherDriveStaysAbsolute)
{
    const ApsProject project("C:\\Plant");
    Point.SoundFile = TVantikString("D:\\Sounds\\horn.wav");
    Open();
    MessageBoxRecorder boxes;
    Click(Item(IDX_APS_RELATIVE_PATH));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Path must begin with the same prefix");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Make Relative Path Failed");
    EXPECT_FALSE(Host->IsChecked(IDX_APS_RELATIVE_PATH));
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_SOUND_FILE), "D:\\Sounds\\horn.wav");
    EXPECT_TRUE(Host->IsEnabled(IDE_APS_SOUND_FILE));
    ASSERT_TRUE(Host->Page.CanClose());
    EXPECT_EQ(Point.Settings.SoundPathRelative, 0);
    EXPECT_STREQ(Point.SoundFile.GetText(), "D:\\Sounds\\horn.wav");
}

// "&Modify..." edits the condition as a trigger: its value shows without
// decimals, OK stores tag, operator and value and checks "Condition:". The
// point that was always enabled is conditional once the page closes, as the
// radio it shows says.
TEST_F(AlarmPointSetupPageTest, ModifiedConditionCountsAtClose)
{
    Point.SetType(TTagValueKind::CurrentValue);
    Point.SetTag(Mixer.NewTagOf("Level"));
    Point.ConditionTag.Assign(&Mixer.Item("Count"));
    Point.Settings.ConditionOperator = TAlarmPoint::LessThan;
    Point.Settings.ConditionValue = 7.0F;
    Open();
    ASSERT_TRUE(Host->IsChecked(IDR_APS_ALWAYS_ENABLED));
    std::string shownValue;
    const WhenShown trigger("Alarm Point Conditional Enabling Setup", [&](HWND dialog) {
        shownValue = testing_support::TextOf(GetDlgItem(dialog, IDE_TRIGGER_VALUE));
        SetDlgItemTextA(dialog, IDE_TRIGGER_VALUE, "12");
        SendMessageA(GetDlgItem(dialog, IDC_TRIGGER_OPERATOR), CB_SETCURSEL, 3, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TRIGGER_OPERATOR, CBN_SELCHANGE),
                     LPARAM(GetDlgItem(dialog, IDC_TRIGGER_OPERATOR)));
        Press(dialog, IDOK);
    });
    Click(Item(IDB_APS_MODIFY_CONDITION));
    ASSERT_TRUE(trigger.Done());
    EXPECT_EQ(shownValue, "7");
    EXPECT_EQ(Point.Settings.ConditionOperator, TAlarmPoint::GreaterOrEqual);
    EXPECT_EQ(Point.Settings.ConditionValue, 12.0F);
    EXPECT_TRUE(Host->IsChecked(IDR_APS_CONDITION));
    EXPECT_FALSE(Host->IsChecked(IDR_APS_ALWAYS_ENABLED));
    std::string condition;
    Point.DescribeEnableCondition(condition);
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_CONDITION), condition);
    EXPECT_EQ(Point.Settings.AlwaysEnabled, 1) << "only the radios change the flag";

    ASSERT_TRUE(Host->Page.CanClose());
    EXPECT_EQ(Point.Settings.AlwaysEnabled, 0);
}

// The sheet's Help button opens the alarm-point pages' topic.
TEST_F(AlarmPointSetupPageTest, HelpOpensTheAlarmPointTopic)
{
    Open();
    HtmlHelpRecorder help;
    PropSheet_PressButton(Host->Sheet.GetHandle(), PSBTN_HELP);
    testing_support::Pump();
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(16002));
}

// A point of another type has a tag: an empty tag line is refused first,
// whatever else the page holds.
TEST_F(AlarmPointSetupPageTest, EmptyTagIsRefused)
{
    Point.SetType(TTagValueKind::Discrete);
    Open();
    SetWindowTextW(Item(IDE_APS_NAME), L"");
    EXPECT_FALSE(Host->Page.CanClose());
    Balloons.ExpectOnlyError(Item(IDE_APS_TAG), "No Tag Selected", "Alarm Point Tag needed");
}

// Browse opens the sound files in the line's folder (the project's when
// the line is empty) and takes the chosen file as an absolute path; Cancel
// changes nothing.
TEST_F(AlarmPointSetupPageTest, BrowseTakesTheChosenSound)
{
    const ApsProject project("C:\\Plant");
    UseRelativeHorn();
    Open();
    FileNameDialogAnswer files;
    const auto& seen = files.Seen();
    Click(Item(IDB_APS_BROWSE_SOUND));
    EXPECT_EQ(seen.Title, "Select a Sound File");
    EXPECT_EQ(seen.Extension, "WAV");
    EXPECT_EQ(seen.Folder, ".\\") << "the line's text up to its last backslash";
    EXPECT_EQ(
        seen.Filter,
        (std::vector<std::string>{".WAV Files (*.WAV)", "*.WAV", ".MID Files (*.MID)", "*.MID"}));
    EXPECT_TRUE(Host->IsChecked(IDX_APS_RELATIVE_PATH));
    EXPECT_STREQ(Point.SoundFile.GetText(), "C:\\Plant\\horn.wav");

    Click(Item(IDB_APS_CLEAR_SOUND));
    Click(Item(IDB_APS_BROWSE_SOUND));
    EXPECT_EQ(seen.Folder, "C:\\Plant");

    SetItemText(Host->Page, IDE_APS_SOUND_FILE, "E:\\Alarms\\old.wav");
    files.Answer = "E:\\Alarms\\siren.wav";
    Click(Item(IDB_APS_BROWSE_SOUND));
    EXPECT_EQ(seen.Folder, "E:\\Alarms");
    EXPECT_EQ(ItemText(Host->Page, IDE_APS_SOUND_FILE), files.Answer);
    EXPECT_FALSE(Host->IsChecked(IDX_APS_RELATIVE_PATH));
    EXPECT_TRUE(Host->IsEnabled(IDX_APS_RELATIVE_PATH));
    EXPECT_TRUE(Host->IsEnabled(IDE_APS_SOUND_FILE));
    EXPECT_EQ(Point.Settings.SoundPathRelative, 0);
    EXPECT_STREQ(Point.RelativeSoundPath.GetText(), "");
    EXPECT_STREQ(Point.SoundFile.GetText(), "E:\\Alarms\\siren.wav");
}

// A sound file named outside the ANSI code page is refused with the
// message naming it; the point's sound and its relative form stay.
TEST_F(AlarmPointSetupPageTest, BrowseRefusesANameOutsideTheCodePage)
{
    const ApsProject project("C:\\Plant");
    UseRelativeHorn();
    Open();
    testing_support::ExpectChoiceRefused(L"E:\\Alarms\\sir\u03a9n.wav",
                                         [&] { Click(Item(IDB_APS_BROWSE_SOUND)); });
    EXPECT_TRUE(Host->IsChecked(IDX_APS_RELATIVE_PATH));
    EXPECT_STREQ(Point.SoundFile.GetText(), "C:\\Plant\\horn.wav");
}

// Each notification button edits a copy under its caption: Cancel leaves
// the point's notification alone; OK takes the copy, and the box follows
// the copy's tag.
TEST_F(AlarmPointSetupPageTest, NotificationButtonsEditCopies)
{
    Point.SetType(TTagValueKind::CurrentValue);
    Point.AlarmNotification.SetTag(Mixer.NewTagOf("Level"));
    Point.AlarmNotification.Enable();
    Open();
    const struct {
        int Button;
        const char* Caption;
        TDynAttrNotification* Notification;
    } buttons[] = {
        {IDB_APS_ALARM, "Alarm Notification", &Point.AlarmNotification},
        {IDB_APS_ACKNOWLEDGE, "Acknowledge Notification", &Point.AckNotification},
        {IDB_APS_ALARM_CLEAR, "Alarm Clear Notification", &Point.ClearNotification},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Caption);
        const std::unique_ptr<TDynAttrNotification> before(b.Notification->Clone());
        const WhenShown cancel(b.Caption, [](HWND dialog) {
            SetDlgItemTextA(dialog, IDE_NOTIFICATION_VALUE, "3");
            Press(dialog, IDCANCEL);
        });
        Click(Item(b.Button));
        ASSERT_TRUE(cancel.Done());
        EXPECT_TRUE(b.Notification->IsEqual(*before));
    }
    SetCheck(IDX_APS_ALARM_ENABLED, false);
    const WhenShown ok("Alarm Notification", [](HWND dialog) {
        SetDlgItemTextA(dialog, IDE_NOTIFICATION_VALUE, "3");
        Press(dialog, IDOK);
    });
    Click(Item(IDB_APS_ALARM));
    ASSERT_TRUE(ok.Done());
    EXPECT_EQ(Point.AlarmNotification.notificationValue, 3.0F);
    EXPECT_TRUE(Host->IsEnabled(IDX_APS_ALARM_ENABLED));
    EXPECT_TRUE(Host->IsChecked(IDX_APS_ALARM_ENABLED)) << "the copy's enabled bit";
}

// Choosing Current Value for a point that kept a controller-status priority
// in its HiHi level shows 0 in the Value page's HiHi and Hi priorities, once
// that page has been made; another priority leaves them.
TEST_F(AlarmPointSetupPageTest, CurrentValueResetsStatusPriorities)
{
    for (const int hiHi : {99999, 12345, 7}) {
        SCOPED_TRACE(hiHi);
        Point.SetType(TTagValueKind::Controller);
        Point.Settings.CommFailurePriority = 12345;
        Point.Settings.LevelPriorities[TAlarmPoint::HiHiLevel] = hiHi;
        owl::TPropertySheet sheet(nullptr, "Alarm Point", 0, false, PSH_NOAPPLYNOW | PSH_HASHELP);
        TAlarmPointSetupPage page(&sheet, &Point, &Database);
        owl::TPropertyPage discrete(&sheet, "APS_OTHER_STAND_IN");
        owl::TPropertyPage value(&sheet, "APS_VALUE_STAND_IN");
        ASSERT_TRUE(sheet.Create());
        ASSERT_TRUE(sheet.SelectPage(2));
        ASSERT_TRUE(sheet.SelectPage(0));
        SetDlgItemTextA(value.GetHandle(), IDE_APV_HIHI_PRIORITY, "50");
        SetDlgItemTextA(value.GetHandle(), IDE_APV_HI_PRIORITY, "40");
        Click(GetDlgItem(page.GetHandle(), IDR_APS_CURRENT_VALUE));
        const bool reset = hiHi != 7;
        EXPECT_EQ(ItemText(value, IDE_APV_HIHI_PRIORITY), reset ? "0" : "50");
        EXPECT_EQ(ItemText(value, IDE_APV_HI_PRIORITY), reset ? "0" : "40");
        EXPECT_EQ(Point.GetType(), TTagValueKind::CurrentValue);
        sheet.Destroy();
    }
}

// The tag part of the close test, by point type and tag: an open quick
// entry is committed and keeps the sheet open once, an empty tag line and a
// tag of a type the point does not take are refused, an allowed one passes.
TEST_F(AlarmPointSetupPageTest, CloseTestOfTheTag)
{
    struct TagCase {
        const char* Description;
        int Type;
        const char* Item; // null: no tag
        bool QuickEntryOpen;
        bool Closes;
        bool TypeBox;
    };
    // clang-format off
    const TagCase cases[] = {
        {"open quick entry", TTagValueKind::Discrete, "Count", true, false, false},
        {"empty tag", TTagValueKind::Discrete, nullptr, false, false, false},
        {"float on a discrete point", TTagValueKind::Discrete, "Level", false, false, true},
        {"integer on a discrete point", TTagValueKind::Discrete, "Count", false, true, false},
        {"float on a value point", TTagValueKind::CurrentValue, "Level", false, true, false},
    };
    // clang-format on
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.Description);
        Point.SetType(c.Type);
        Point.SetTag(c.Item != nullptr ? Mixer.NewTagOf(c.Item) : new TQuelan200Tag);
        Open();
        if (c.QuickEntryOpen) {
            SendMessageA(Item(IDE_APS_TAG), WM_LBUTTONDOWN, MK_LBUTTON, 0);
            ASSERT_TRUE(IsWindowVisible(Item(IDC_APS_ITEM)));
        }
        Balloons.Clear();
        MessageBoxRecorder boxes;
        EXPECT_EQ(Host->Page.CanClose(), c.Closes);
        EXPECT_EQ(boxes.Calls().size(), c.TypeBox ? 1u : 0u);
        if (c.TypeBox) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Incorrect Tag Base Type");
        }
        if (c.Item == nullptr) {
            Balloons.ExpectOnlyError(Item(IDE_APS_TAG), "No Tag Selected",
                                     "Alarm Point Tag needed");
        } else {
            EXPECT_TRUE(Balloons.Calls().empty());
        }
        if (c.QuickEntryOpen) {
            EXPECT_FALSE(IsWindowVisible(Item(IDC_APS_ITEM)));
            EXPECT_TRUE(IsWindowVisible(Item(IDE_APS_TAG)));
            EXPECT_EQ(ItemText(Host->Page, IDE_APS_TAG).rfind("Mixer:Count", 0), 0u)
                << ItemText(Host->Page, IDE_APS_TAG);
            EXPECT_TRUE(Host->Page.CanClose()) << "the next OK goes on";
        }
        Host.reset();
    }
}
