// The Read and Clear dialog driven over its own template: the properties
// listed (a stored one the list lacks added and chosen), the options each
// property shows, what OK stores, the texts cut to what the attribute
// keeps, and the browse that binds the tag to the property's read-and-clear
// field. What OK leaves comes back from the attribute's record.

#include "dialogs/dynattr/DynAttrReadClearDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/DynAttrReadClear.h"
#include "resources/dialogs/dynattr/DynAttrReadClearDialogIds.h"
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

#include <string>
#include <vector>

using testing_support::Choose;
using testing_support::Click;
using testing_support::ComboEntries;
using testing_support::ComboSelection;
using testing_support::ExpectRecordRoundTrips;
using testing_support::FindThreadWindowWithControl;
using testing_support::HostileText;
using testing_support::IsShown;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::Type;
using testing_support::WhenShown;

namespace {

// A property picked in the combo box sets the global ReadClearField and decides whether the dialog
// shows the two latch texts, the four number formats or neither. CanClose() then writes the
// property and its options into the attribute, and the browse button gives the tag the field that
// matches the property and the type of its item. The usual order is to bind a tag, create the
// dialog, choose, edit and close. ReadClearMode and ReadClearField are globals that outlive each
// dialog, so the fixture resets them.
const std::vector<std::string> ReadClearTenProperties = {
    "Counts",           "On time total",     "Off time total", "Latch (ON)", "Latch (OFF)",
    "On pulse measure", "Off pulse measure", "Period",         "Minimum",    "Maximum"};

// Each latch text is a label with its edit, and the four controls are expected to show or hide
// together.
constexpr int ReadClearTextIds[] = {IDT_READCLEAR_ON, IDE_READCLEAR_ON, IDT_READCLEAR_OFF,
                                    IDE_READCLEAR_OFF};
// The order matters: the position of a radio button here is the number GetNumberFormat() returns,
// from 0 for decimal to 3 for exponential. The cases use a format number directly as an index.
constexpr int ReadClearFormatIds[] = {IDR_READCLEAR_DECIMAL, IDR_READCLEAR_HEXADECIMAL,
                                      IDR_READCLEAR_BINARY, IDR_READCLEAR_EXPONENTIAL};

// Engine Mixer with a digital input point and two analog input points, one
// of them a high-density module's.
class ReadClearDialog : public testing_support::CurrentFileVersionFixture {
  protected:
    // The three items differ in type, and the browse test relies on that: for the same property,
    // "Dense" must lead to another field than "Level". Tests that don't bind a tag of their own
    // work on "Input".
    ReadClearDialog()
    {
        Mixer.AddItem("Input", 16, itDigitalInputPoint);
        Mixer.AddItem("Level", 17, itAnalogInputPoint);
        Mixer.AddItem("Dense", 18, itHighDensityAnalogInput);
        Attr.SetTag(Mixer.NewTagOf("Input"));
    }
    // Resetting in the destructor covers a test that a failed assertion ends early, so neither
    // global carries over into the next test.
    ~ReadClearDialog() override
    {
        ReadClearMode = false;
        ReadClearField = 0;
    }

    static HWND Control(const TDynAttrReadClearDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }

    // The property chosen from the list, as a click does it.
    static void ChooseProperty(const TDynAttrReadClearDialog& dialog, const char* text)
    {
        Choose(dialog.GetHandle(), IDC_READCLEAR_PROPERTY, text, true);
        // A combo box sends CBN_SELENDOK for a choice the user makes, not for one set with
        // CB_SETCURSEL, so the notification is sent by hand. As in a real one, the control id and
        // the code share WPARAM and the combo's handle is in LPARAM.
        SendMessageA(dialog.GetHandle(), WM_COMMAND,
                     MAKEWPARAM(IDC_READCLEAR_PROPERTY, CBN_SELENDOK),
                     LPARAM(Control(dialog, IDC_READCLEAR_PROPERTY)));
    }

    // Whether the texts, the number formats, both or neither show.
    static void ExpectOptions(const TDynAttrReadClearDialog& dialog, bool texts, bool formats,
                              const std::string& what)
    {
        // Both groups are checked on each call, so a group that should have been hidden is caught
        // as well as one that is missing. The id in the message tells which control was wrong.
        for (const int id : ReadClearTextIds)
            EXPECT_EQ(IsShown(Control(dialog, id)), texts) << what << " " << id;
        for (const int id : ReadClearFormatIds)
            EXPECT_EQ(IsShown(Control(dialog, id)), formats) << what << " " << id;
    }

    static bool Checked(const TDynAttrReadClearDialog& dialog, int id)
    {
        return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
    }

    // Members are destroyed in reverse order, so Attr with its tag goes before the Mixer that
    // supplied the tag.
    MixerItems Mixer;
    BalloonRecorder Balloons;
    MessageBoxRecorder Boxes;
    OwnerRecorder Owner;
    TDynAttrReadClear Attr;
};

TEST_F(ReadClearDialog, ANewAttributeOpensOnCountsInDecimal)
{
    TDynAttrReadClearDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Read and Clear");
    EXPECT_EQ(dialog.GetHelpContextId(IDC_READCLEAR_PROPERTY), 91015);
    EXPECT_EQ(ComboEntries(Control(dialog, IDC_READCLEAR_PROPERTY)), ReadClearTenProperties);
    EXPECT_EQ(ComboSelection(Control(dialog, IDC_READCLEAR_PROPERTY)), "Counts");
    // Opening alone sets the global to 3, the code of "Counts", before any property has been
    // chosen.
    EXPECT_EQ(ReadClearField, 3);
    ExpectOptions(dialog, false, true, "new");
    EXPECT_TRUE(Checked(dialog, IDR_READCLEAR_DECIMAL));
    EXPECT_EQ(Owner.Modified, 0);
    // CanClose() is called directly, and the stored values can be read right after it returns; no
    // IDOK press is needed for them to reach the attribute.
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_EQ(Attr.feature, 3);
    EXPECT_EQ(Attr.GetNumberFormat(), 0);
    ExpectRecordRoundTrips(Attr);
}

// Each property shows its options; OK stores the property with its format
// or its texts.
TEST_F(ReadClearDialog, EachPropertyShowsItsOptionsAndOkStoresThem)
{
    // The codes have gaps, running from 3 to 9 and then 11, 101 and 102, so a property's code
    // can't be worked out from its place in the list.
    const struct {
        const char* Property;
        int Code;
        bool Texts;
        int Format; // the radio clicked, by format; -1: none
    } cases[] = {
        {"Counts", 3, false, 2},
        {"On time total", 4, false, 1},
        {"Off time total", 5, false, 3},
        {"Latch (ON)", 6, true, -1},
        {"Latch (OFF)", 7, true, -1},
        {"On pulse measure", 8, false, 0},
        {"Off pulse measure", 9, false, 1},
        {"Period", 11, false, 2},
        {"Minimum", 101, false, 3},
        {"Maximum", 102, false, 1},
    };
    for (const auto& c : cases) {
        // Each row gets a new attribute, because a format or text stored by one row would
        // otherwise be the starting state of the next.
        TDynAttrReadClear attr;
        attr.SetTag(Mixer.NewTagOf("Input"));
        TDynAttrReadClearDialog dialog(&Owner, attr);
        ASSERT_TRUE(dialog.Create()) << c.Property;
        // Owner is shared by all rows, so its count is taken after creation and only the rise
        // caused by the choice is tested.
        const int before = Owner.Modified;
        ChooseProperty(dialog, c.Property);
        EXPECT_GT(Owner.Modified, before) << c.Property;
        EXPECT_EQ(ReadClearField, c.Code) << c.Property;
        ExpectOptions(dialog, c.Texts, !c.Texts, c.Property);
        if (c.Texts) {
            EXPECT_EQ(TextOf(Control(dialog, IDE_READCLEAR_ON)), "On") << c.Property;
            EXPECT_EQ(TextOf(Control(dialog, IDE_READCLEAR_OFF)), "Off") << c.Property;
            // Only the off text is changed. It must come back as "Closed" for the latch rows,
            // while the format rows must still have the default "Off".
            SetWindowTextA(Control(dialog, IDE_READCLEAR_OFF), "Closed");
        } else {
            // The -1 of the latch rows never gets here as an index, since those rows take the
            // branch above.
            Click(Control(dialog, ReadClearFormatIds[c.Format]));
        }
        ASSERT_TRUE(dialog.CanClose()) << c.Property;
        EXPECT_EQ(attr.feature, c.Code) << c.Property;
        EXPECT_EQ(attr.GetNumberFormat(), c.Texts ? 0 : c.Format) << c.Property;
        EXPECT_EQ(attr.GetOffText(), c.Texts ? L"Closed" : L"Off") << c.Property;
        ExpectRecordRoundTrips(attr);
    }
}

// An emptied text leaves the stored one; a long one keeps what the
// attribute holds.
TEST_F(ReadClearDialog, TheLatchTextsKeepWhatTheAttributeHolds)
{
    Attr.feature = 6;
    Attr.SetOnText(L"Running");
    TDynAttrReadClearDialog dialog(&Owner, Attr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(ComboSelection(Control(dialog, IDC_READCLEAR_PROPERTY)), "Latch (ON)");
    EXPECT_EQ(TextOf(Control(dialog, IDE_READCLEAR_ON)), "Running");
    // Left empty on purpose: after CanClose() the attribute must still say "Running".
    SetWindowTextA(Control(dialog, IDE_READCLEAR_ON), "");
    // One character more than the 62 that the edit and the attribute keep, so exactly the last one
    // has to be dropped.
    const std::string typed = HostileText(63);
    // The edit opens with a text already in it, so it is emptied before typing; otherwise that
    // text would use up part of the 62 characters.
    SetWindowTextA(Control(dialog, IDE_READCLEAR_OFF), "");
    Type(Control(dialog, IDE_READCLEAR_OFF), typed);
    EXPECT_EQ(TextOf(Control(dialog, IDE_READCLEAR_OFF)), typed.substr(0, 62));
    ASSERT_TRUE(dialog.CanClose());
    EXPECT_EQ(Attr.GetOnText(), L"Running");
    EXPECT_EQ(Narrow(Attr.GetOffText()), typed.substr(0, 62));
    ExpectRecordRoundTrips(Attr);
}

// A stored property the list does not offer is listed after the others and
// chosen, and OK keeps it; a property of a file (no list) gets the ten.
TEST_F(ReadClearDialog, AStoredPropertyTheListLacksIsListedAndKept)
{
    // Of the codes outside the list, 10, 12 and 13 still show the number formats, while 50 shows
    // neither group.
    const struct {
        int Stored;
        bool Formats;
    } cases[] = {{10, true}, {12, true}, {13, true}, {50, false}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.Stored);
        Attr.feature = c.Stored;
        TDynAttrReadClearDialog dialog(&Owner, Attr);
        ASSERT_TRUE(dialog.Create()) << what;
        const std::vector<std::string> entries =
            ComboEntries(Control(dialog, IDC_READCLEAR_PROPERTY));
        // This has to stop the test on a mismatch, because the next check steps ten entries into
        // the vector and would run past the end of a shorter one.
        ASSERT_EQ(entries.size(), 11u) << what;
        EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 10),
                  ReadClearTenProperties)
            << what;
        // The ten listed properties take indexes 0 to 9, so index 10 is the added entry, and it is
        // the one selected.
        EXPECT_EQ(SendMessageA(Control(dialog, IDC_READCLEAR_PROPERTY), CB_GETCURSEL, 0, 0), 10)
            << what;
        // The item data of an entry is its property code, which lets an added entry be identified
        // without relying on its text.
        EXPECT_EQ(SendMessageA(Control(dialog, IDC_READCLEAR_PROPERTY), CB_GETITEMDATA, 10, 0),
                  c.Stored)
            << what;
        ExpectOptions(dialog, false, c.Formats, what);
        ASSERT_TRUE(dialog.CanClose()) << what;
        EXPECT_EQ(Attr.feature, c.Stored) << what;
    }
}

TEST_F(ReadClearDialog, AnAttributeReadFromAFileListsTheTenProperties)
{
    // The streamable_init constructor is the one OWL uses for objects about to be read from a
    // stream. No stream is read here; the tag and the property are set by hand on an object built
    // that way.
    TDynAttrReadClear read{owl::streamable_init{}};
    read.SetTag(Mixer.NewTagOf("Input"));
    read.feature = 102;
    TDynAttrReadClearDialog dialog(&Owner, read);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(ComboEntries(Control(dialog, IDC_READCLEAR_PROPERTY)), ReadClearTenProperties);
    EXPECT_EQ(ComboSelection(Control(dialog, IDC_READCLEAR_PROPERTY)), "Maximum");
}

// The browse binds the tag to the property's field: the minimum and maximum
// of a high-density module have their own.
TEST_F(ReadClearDialog, TheBrowseBindsThePropertysField)
{
    // Minimum leads to field 123 for an ordinary analog point and to 125 for a high-density one;
    // maximum leads to 124 and 126 in the same way.
    const struct {
        const char* Item;
        const char* Property;
        int Field;
    } cases[] = {
        {"Dense", "Minimum", 125},
        {"Level", "Minimum", 123},
        {"Dense", "Maximum", 126},
        {"Level", "Maximum", 124},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.Item) + " " + c.Property;
        TDynAttrReadClear attr;
        attr.SetTag(Mixer.NewTagOf(c.Item));
        // Switched on before the dialog is built. No other test here sets it, and the fixture's
        // destructor switches it off again.
        ReadClearMode = true;
        TDynAttrReadClearDialog dialog(&Owner, attr);
        ASSERT_TRUE(dialog.Create()) << what;
        ChooseProperty(dialog, c.Property);
        // Set up before the browse button is pressed, because the picker appears during that press
        // and has to be answered while the press is still under way.
        const WhenShown picker(
            "the tag picker",
            [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDL_TAG_ITEM_NAMES); },
            [&c](HWND box) {
                // A high-density module's point is named by module and point.
                if (std::string(c.Item) == "Dense") {
                    SetWindowTextA(GetDlgItem(box, IDE_TAG_ELEMENT), "1");
                    SetWindowTextA(GetDlgItem(box, IDE_TAG_BIT), "1");
                }
                Press(box, IDOK);
            });
        const int before = Owner.Modified;
        Press(dialog, IDB_TAG_BROWSE);
        EXPECT_TRUE(picker.Done()) << what;
        const auto* tag = dynamic_cast<const TQuelan200Tag*>(attr.GetTag());
        // The cast gives null both for a missing tag and for one of another class, so this must
        // hold before the field is read.
        ASSERT_NE(tag, nullptr) << what;
        EXPECT_EQ(tag->fieldKind, c.Field) << what;
        // The browse changes the field the tag reads but must leave it on the same item.
        EXPECT_EQ(std::string(tag->GetName()), c.Item) << what;
        EXPECT_GT(Owner.Modified, before) << what;
        // Closed without OK: the new tag was already in the attribute once the browse returned.
        dialog.Destroy(IDCANCEL);
    }
}

} // namespace
