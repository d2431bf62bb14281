// The alarm point's tag entry driven under Xvfb on the Setup page of a real
// sheet, with engine Mixer's items: the quick entry opened by a click on
// the tag line, its field list emptied by typing and refilled on focus, its
// commit, and the "?" picker's name fill.

#include "dialogs/alarms/AlarmPointSheet.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/TagValueKind.h"
#include "foundation/text/VantikString.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "dialogs/alarms/AlarmTagItems.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using testing_support::ComboEntries;
using testing_support::ComboSelection;
using testing_support::IsShown;
using testing_support::MixerItems;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

// The Setup page of an open, modeless sheet on a Current Value point.
class AlarmTagEntry : public testing::Test {
  protected:
    AlarmTagEntry()
    {
        AddAlarmTagItems(Mixer);
        Point.SetType(TTagValueKind::CurrentValue);
    }

    void Bind(const char* item) { Point.TagSlot().reset(Mixer.NewTagOf(item)); }
    void Open() { ASSERT_TRUE(Sheet.Create()); }
    HWND Page() const { return Sheet.GetPages()[0]->GetHandle(); }
    HWND Item(int id) const { return GetDlgItem(Page(), id); }
    // The click; the focus it sends on is left posted. Tests run side by
    // side on one display, where the focus may come and go at any message
    // the thread takes, so none is taken until the case looks at it.
    void ClickTagLine()
    {
        SendMessageA(Item(IDE_APS_TAG), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    }
    // The control the page sent the focus on to, taken from the queue.
    HWND FocusSentTo()
    {
        MSG message{};
        if (!PeekMessageA(&message, Page(), WM_NEXTDLGCTL, WM_NEXTDLGCTL, PM_REMOVE))
            return nullptr;
        return reinterpret_cast<HWND>(message.wParam);
    }
    void Notify(int id, int code)
    {
        SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(id, code), LPARAM(Item(id)));
    }
    TQuelan200Tag& PointTag() { return dynamic_cast<TQuelan200Tag&>(*Point.GetTag()); }

    MixerItems Mixer;
    TAlarmPoint Point{0};
    TAlarmPointDataBase Database;
    TAlarmPointSheet Sheet{nullptr, &Point, &Database};
};

} // namespace

// One engine and a tag not configured: the quick entry opens on the engine
// and the first item in its place over the name and tag lines.
TEST_F(AlarmTagEntry, ANewPointOpensOnTheOnlyEngineAndTheFirstItem)
{
    Open();
    EXPECT_EQ(ComboEntries(Item(IDC_APS_ENGINE)), std::vector<std::string>{"Mixer"});
    // The string and the discrete input give no value; the analog point is
    // listed for its fields.
    EXPECT_EQ(ComboEntries(Item(IDC_APS_ITEM)),
              (std::vector<std::string>{"Levels", "Speed", "Temp"}));
    ClickTagLine();
    EXPECT_EQ(ComboSelection(Item(IDC_APS_ENGINE)), "Mixer");
    EXPECT_EQ(ComboSelection(Item(IDC_APS_ITEM)), "Levels");
    for (const int id : {IDE_APS_TAG, IDE_APS_NAME, IDT_APS_NAME})
        EXPECT_FALSE(IsShown(Item(id))) << id;
    for (const int id :
         {IDC_APS_ENGINE, IDC_APS_ITEM, IDC_APS_FIELD, IDT_APS_ENGINE, IDT_APS_ITEM, IDT_APS_FIELD})
        EXPECT_TRUE(IsShown(Item(id))) << id;
    EXPECT_EQ(FocusSentTo(), Item(IDC_APS_ITEM));
}

// A configured tag opens on its item with its fields; typing in the item
// empties the field list, and the focus on the field combo fills it again.
TEST_F(AlarmTagEntry, TypingEmptiesTheFieldListAndTheFocusRefillsIt)
{
    Bind("Temp");
    PointTag().fieldKind = 102;
    Open();
    ClickTagLine();
    EXPECT_EQ(ComboSelection(Item(IDC_APS_ITEM)), "Temp");
    const std::vector<std::string> fields = ComboEntries(Item(IDC_APS_FIELD));
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(ComboSelection(Item(IDC_APS_FIELD)), "Maximum");

    SetWindowTextA(Item(IDC_APS_ITEM), "Te");
    Notify(IDC_APS_ITEM, CBN_EDITCHANGE);
    EXPECT_TRUE(ComboEntries(Item(IDC_APS_FIELD)).empty());
    SendMessageA(Item(IDC_APS_ITEM), CB_SELECTSTRING, WPARAM(-1), LPARAM("Temp"));
    Notify(IDC_APS_FIELD, CBN_SETFOCUS);
    EXPECT_EQ(ComboEntries(Item(IDC_APS_FIELD)), fields);
}

// The "?" button's focus commits the quick entry: the index typed is the
// tag's, and the tag line shows the tag again.
TEST_F(AlarmTagEntry, TheButtonsFocusCommitsTheQuickEntry)
{
    Open();
    ClickTagLine();
    SendMessageA(Item(IDC_APS_ITEM), CB_SELECTSTRING, WPARAM(-1), LPARAM("Levels"));
    SetWindowTextA(Item(IDC_APS_FIELD), "[2-5]");
    Notify(IDB_APS_PICK_TAG, BN_SETFOCUS);

    EXPECT_TRUE(IsShown(Item(IDE_APS_TAG)));
    EXPECT_FALSE(IsShown(Item(IDC_APS_ITEM)));
    EXPECT_STREQ(PointTag().GetName(), "Levels");
    EXPECT_EQ(PointTag().rangeStart, 2);
    EXPECT_EQ(PointTag().rangeCount, 4);
    EXPECT_EQ(TextOf(Item(IDE_APS_TAG)), "Mixer:Levels[2-5]");
}

// The picker's tag fills an empty name and leaves a name that is there.
TEST_F(AlarmTagEntry, ThePickerFillsAnEmptyNameAndKeepsAnother)
{
    for (const char* name : {"", "Line speed"}) {
        SCOPED_TRACE(name);
        Bind("Speed");
        TAlarmPointSheet sheet(nullptr, &Point, &Database);
        ASSERT_TRUE(sheet.Create());
        const HWND page = sheet.GetPages()[0]->GetHandle();
        SetDlgItemTextA(page, IDE_APS_NAME, name);
        // The picker's OK builds the tag's item addresses, which an engine
        // without an address refuses in a box of its own.
        MessageBoxRecorder boxes;
        const WhenShown picker("Value Tag Selection", [](HWND box) { Press(box, IDOK); });
        Press(page, IDB_APS_PICK_TAG);
        EXPECT_TRUE(picker.Done());
        const std::string expected = *name != '\0' ? name : "Mixer:Speed";
        EXPECT_EQ(TextOf(GetDlgItem(page, IDE_APS_NAME)), expected);
        EXPECT_EQ(TextOf(GetDlgItem(page, IDE_APS_TAG)), "Mixer:Speed");
    }
}

// A tag whose display name runs to 259 characters, as its name operations
// may write it, parts longer than any the split reads included.
class ApteLongNamedTag : public TQuelan200Tag {
  public:
    bool FormatName(char* out, int size, int, TVantikString*) const override
    {
        const std::string name = std::string(200, 'E') + ":" + std::string(58, 'T');
        std::snprintf(out, std::size_t(size), "%s", name.c_str());
        return true;
    }
};

// The whole name shows in the tag line.
TEST_F(AlarmTagEntry, TheTagLineShowsTheWholeName)
{
    Point.TagSlot() = std::make_unique<ApteLongNamedTag>();
    Open();
    EXPECT_EQ(TextOf(Item(IDE_APS_TAG)), std::string(200, 'E') + ":" + std::string(58, 'T'));
}

// A tag whose engine is gone reports it in a warning box, and its text still
// shows.
TEST_F(AlarmTagEntry, ATagOfAnEngineThatIsGoneIsShownAfterItsWarning)
{
    Bind("Speed");
    PointTag().engineId = 9;
    MessageBoxRecorder boxes;
    Open();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(testing_support::Narrow(boxes.Calls()[0].Caption), "Tag Error");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONWARNING));
    EXPECT_EQ(TextOf(Item(IDE_APS_TAG)), "<Undefined>:Speed");
}
