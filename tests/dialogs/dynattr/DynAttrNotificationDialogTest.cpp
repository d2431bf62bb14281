// The notification dialog driven over its own template: the write each
// stored action opens on, the groups and the tag types each kind of write
// offers, what OK stores and refuses, and the tag pickers' modes: the
// dialog's own while it is open, the opener's again however it is left.

#include "dialogs/dynattr/DynAttrNotificationDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/DynAttrNotification.h"
#include "resources/dialogs/dynattr/DynAttrNotificationDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/tags/TagDialogIds.h"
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

#include <functional>
#include <memory>
#include <string>
#include <tuple>

using testing_support::Click;
using testing_support::FindThreadWindowWithControl;
using testing_support::HostileText;
using testing_support::MixerItems;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::ReadBackRecord;
using testing_support::TextOf;
using testing_support::Type;
using testing_support::WhenShown;

namespace {

constexpr const char* NotificationCaption = "Alarm Notification";

// The three modes, to set and compare at once.
struct NotificationModes {
    bool Write;
    bool Discrete;
    bool ReadClear;

    static NotificationModes Now() { return {WriteMode, DiscreteWriteMode, ReadClearMode}; }
    void Install() const
    {
        WriteMode = Write;
        DiscreteWriteMode = Discrete;
        ReadClearMode = ReadClear;
    }
    bool operator==(const NotificationModes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const NotificationModes& modes)
{
    return os << "write " << modes.Write << " discrete " << modes.Discrete << " read-clear "
              << modes.ReadClear;
}

// A notification's record holds the write and the value (reading sets the
// flag of the action read, which is the model's own).
void ExpectNotificationReadsBack(TDynAttrNotification& notification)
{
    const std::unique_ptr<TDynAttrNotification> read = ReadBackRecord(notification);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->notificationAction, notification.notificationAction);
    EXPECT_STREQ(read->valueText, notification.valueText);
    EXPECT_EQ(read->notificationValue, notification.notificationValue);
    EXPECT_TRUE(read->GetTag()->IsEqual(*notification.GetTag()));
}

// Engine Mixer with an integer item; the modes as the tests found them are
// given back.
class NotificationDialog : public testing_support::CurrentFileVersionFixture {
  protected:
    NotificationDialog()
    {
        Mixer.AddItem("Speed", 11, itInteger);
        Notification.SetTag(Mixer.NewTagOf("Speed"));
    }
    ~NotificationDialog() override { Found.Install(); }

    static HWND Control(const TDynAttrNotificationDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    static bool Checked(const TDynAttrNotificationDialog& dialog, int id)
    {
        return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
    }

    NotificationModes Found = NotificationModes::Now();
    MixerItems Mixer;
    BalloonRecorder Balloons;
    MessageBoxRecorder Boxes;
    OwnerRecorder Owner;
    TDynAttrNotification Notification;
};

// Each stored action opens on its write; the other kind's radios are
// greyed. OK without a change stores the action again.
TEST_F(NotificationDialog, EachActionOpensOnItsWrite)
{
    const struct {
        int Stored;
        int Write;
        bool Discrete;
        int StoredAgain;
    } cases[] = {
        {0, IDR_NOTIFICATION_VALUE_SET, false, 0}, {1, IDR_NOTIFICATION_OFFSET, false, 1},
        {2, IDR_NOTIFICATION_CLEAR, true, 2},      {3, IDR_NOTIFICATION_TOGGLE, true, 3},
        {4, IDR_NOTIFICATION_SET, true, 4},        {9, IDR_NOTIFICATION_VALUE_SET, false, 0},
    };
    for (const auto& c : cases) {
        const std::string what = "action " + std::to_string(c.Stored);
        Notification.notificationAction = c.Stored;
        std::copy_n("2.5", 4, Notification.valueText);
        TDynAttrNotificationDialog dialog(&Owner, NotificationCaption, Notification);
        ASSERT_TRUE(dialog.Create()) << what;
        EXPECT_EQ(TextOf(dialog.GetHandle()), NotificationCaption) << what;
        EXPECT_EQ(dialog.GetHelpContextId(IDE_NOTIFICATION_VALUE), 103428) << what;
        for (const int id : {IDR_NOTIFICATION_VALUE_SET, IDR_NOTIFICATION_OFFSET,
                             IDR_NOTIFICATION_SET, IDR_NOTIFICATION_CLEAR, IDR_NOTIFICATION_TOGGLE})
            EXPECT_EQ(Checked(dialog, id), id == c.Write) << what << " " << id;
        EXPECT_EQ(Checked(dialog, IDR_NOTIFICATION_DISCRETE), c.Discrete) << what;
        EXPECT_EQ(Checked(dialog, IDR_NOTIFICATION_CURRENT_VALUE), !c.Discrete) << what;
        for (const int id : {IDR_NOTIFICATION_SET, IDR_NOTIFICATION_CLEAR, IDR_NOTIFICATION_TOGGLE})
            EXPECT_EQ(IsWindowEnabled(Control(dialog, id)) != FALSE, c.Discrete) << what << id;
        for (const int id :
             {IDR_NOTIFICATION_VALUE_SET, IDR_NOTIFICATION_OFFSET, IDE_NOTIFICATION_VALUE})
            EXPECT_EQ(IsWindowEnabled(Control(dialog, id)) != FALSE, !c.Discrete) << what << id;
        EXPECT_EQ(TextOf(Control(dialog, IDE_NOTIFICATION_VALUE)), "2.5") << what;
        ASSERT_TRUE(dialog.CanClose()) << what;
        EXPECT_EQ(Notification.notificationAction, c.StoredAgain) << what;
        ExpectNotificationReadsBack(Notification);
    }
}

// The value must be a number of at most 21 characters; the action is
// stored even when the value is refused.
TEST_F(NotificationDialog, TheValueMustBeANumber)
{
    const struct {
        const char* Typed;
        bool Accepted;
        const char* Text;
    } cases[] = {
        {"", false, "Numeric value required"},
        {"   ", false, "Numeric value required"},
        {"abc", false, nullptr},
        {"-12.5", true, "-12.5"},
        {"1e3", true, "1e3"},
    };
    for (const auto& c : cases) {
        Notification.notificationAction = TDynAttrNotification::naSet;
        Notification.notificationValue = 7.0F;
        TDynAttrNotificationDialog dialog(&Owner, NotificationCaption, Notification);
        ASSERT_TRUE(dialog.Create()) << c.Typed;
        Click(Control(dialog, IDR_NOTIFICATION_OFFSET));
        SetWindowTextA(Control(dialog, IDE_NOTIFICATION_VALUE), c.Typed);
        Balloons.Clear();
        EXPECT_EQ(dialog.CanClose(), c.Accepted) << c.Typed;
        EXPECT_EQ(Notification.notificationAction, TDynAttrNotification::naOffset) << c.Typed;
        if (!c.Accepted) {
            ASSERT_EQ(Balloons.Calls().size(), 1u) << c.Typed;
            EXPECT_EQ(Balloons.Calls()[0].Control, Control(dialog, IDE_NOTIFICATION_VALUE));
            EXPECT_EQ(testing_support::Narrow(Balloons.Calls()[0].Title), "Value Field");
            if (c.Text != nullptr) {
                EXPECT_EQ(testing_support::Narrow(Balloons.Calls()[0].Text), c.Text);
            }
            EXPECT_EQ(Notification.notificationValue, 7.0F) << c.Typed;
            continue;
        }
        EXPECT_STREQ(Notification.valueText, c.Text);
        EXPECT_EQ(Notification.notificationValue, std::stof(c.Text));
        ExpectNotificationReadsBack(Notification);
    }
    // The edit takes what the notification keeps.
    TDynAttrNotificationDialog dialog(&Owner, NotificationCaption, Notification);
    ASSERT_TRUE(dialog.Create());
    SetWindowTextA(Control(dialog, IDE_NOTIFICATION_VALUE), "");
    Type(Control(dialog, IDE_NOTIFICATION_VALUE), HostileText(63));
    EXPECT_EQ(TextOf(Control(dialog, IDE_NOTIFICATION_VALUE)), HostileText(21));
}

// A discrete write offers the picker discrete and integer tags, a value
// write value tags; the pickers' modes follow.
TEST_F(NotificationDialog, TheKindOfWriteChoosesTheTagsOffered)
{
    TDynAttrNotificationDialog dialog(&Owner, NotificationCaption, Notification);
    ASSERT_TRUE(dialog.Create());
    for (const auto& [clicked, caption, modes] :
         {std::tuple{IDR_NOTIFICATION_DISCRETE, "Discrete Tag Selection",
                     NotificationModes{true, true, false}},
          std::tuple{IDR_NOTIFICATION_CURRENT_VALUE, "Value Tag Selection",
                     NotificationModes{true, false, false}}}) {
        Click(Control(dialog, clicked));
        EXPECT_EQ(NotificationModes::Now(), modes) << caption;
        std::string shown;
        const WhenShown picker(
            "the tag picker",
            [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDL_TAG_ITEM_NAMES); },
            [&shown](HWND box) {
                shown = TextOf(box);
                Press(box, IDCANCEL);
            });
        Press(dialog, IDB_TAG_BROWSE);
        EXPECT_TRUE(picker.Done()) << caption;
        EXPECT_EQ(shown, caption);
    }
    // Discrete writes: Set, Clear, Toggle store 4, 2, 3.
    Click(Control(dialog, IDR_NOTIFICATION_DISCRETE));
    for (const auto& [radio, action] : {std::pair{IDR_NOTIFICATION_SET, 4},
                                        {IDR_NOTIFICATION_CLEAR, 2},
                                        {IDR_NOTIFICATION_TOGGLE, 3}}) {
        Click(Control(dialog, radio));
        ASSERT_TRUE(dialog.CanClose());
        EXPECT_EQ(Notification.notificationAction, action);
    }
}

// Run modally and left by OK, Cancel, the close box, or a refused OK and
// then Cancel: the modes the opener had come back each time, and while the
// dialog is open they are its own, a refused OK included.
TEST_F(NotificationDialog, TheOpenersModesComeBackHoweverTheDialogIsLeft)
{
    const NotificationModes opener{false, false, true};
    const struct {
        const char* Way;
        std::function<void(HWND)> Leave;
        int Result;
    } ways[] = {
        {"OK", [](HWND box) { Press(box, IDOK); }, IDOK},
        {"Cancel", [](HWND box) { Press(box, IDCANCEL); }, IDCANCEL},
        {"close box", [](HWND box) { SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
        {"refused OK, then Cancel",
         [](HWND box) {
             SetWindowTextA(GetDlgItem(box, IDE_NOTIFICATION_VALUE), "");
             Press(box, IDOK);
             EXPECT_TRUE(IsWindowVisible(box));
             EXPECT_EQ(NotificationModes::Now(), (NotificationModes{true, false, false}));
             Press(box, IDCANCEL);
         },
         IDCANCEL},
    };
    for (const auto& way : ways) {
        std::copy_n("1", 2, Notification.valueText);
        opener.Install();
        NotificationModes whileOpen{};
        const WhenShown driver(NotificationCaption, [&](HWND box) {
            whileOpen = NotificationModes::Now();
            way.Leave(box);
        });
        TDynAttrNotificationDialog dialog(&Owner, NotificationCaption, Notification);
        EXPECT_EQ(dialog.Execute(), way.Result) << way.Way;
        EXPECT_TRUE(driver.Done()) << way.Way;
        EXPECT_EQ(whileOpen, (NotificationModes{true, false, false})) << way.Way;
        EXPECT_EQ(NotificationModes::Now(), opener) << way.Way;
    }
}

} // namespace
