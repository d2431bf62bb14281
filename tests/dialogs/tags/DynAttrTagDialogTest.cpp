// The tag part of the tag-bound attribute dialogs, driven over a template
// that carries only that part: the tag line and its inline picker, the
// field entries typed into the picker, the check on OK and what the
// hosting attribute list is told.

#include "dialogs/tags/AttributeListOwner.h"
#include "dialogs/tags/DynAttrTagDialog.h"

#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/RefreshTime.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagList.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/FocusRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ProjectEngines.h"
#include "support/ScopedSingleton.h"
#include "tags/StrategyMgrTestDoubles.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using testing_support::ComboEntries;
using testing_support::FocusRecorder;
using testing_support::IsShown;
using testing_support::MixerId;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::ProjectEngines;
using testing_support::Pump;
using testing_support::ScopedSingleton;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

// The page the attribute list hosting the dialog shows.
constexpr int OwnedPage = 3;
constexpr const char* TestTemplate = "TestTagBoundDialog";
// The inline picker's combos and their labels, shown in combo mode only.
constexpr int PickerIds[] = {IDC_PICKER_ENGINE, IDC_PICKER_ITEM, IDC_PICKER_FIELD,
                             IDT_PICKER_ENGINE, IDT_PICKER_ITEM, IDT_PICKER_FIELD};

// A tag-bound dialog as the attribute dialogs derive it: it offers the
// control-engine tag and reads its value as the test says. It notes every
// switch of the tag line it is told of.
class TestTagDialog : public TDynAttrTagDialog {
  public:
    TestTagDialog(owl::TWindow* parent, std::unique_ptr<TTag>& slot)
        : TDynAttrTagDialog(parent, TestTemplate, slot, 0, 1, 0)
    {
        TagTypeEnabled[ControlEngineTagType] = 1;
    }

    void UseValueKind(int kind)
    {
        ValueKind.Set(kind);
        ApplyValueKind();
    }

    void OnTagEditModeChanged(int mode) override
    {
        Modes.push_back(mode);
        TDynAttrTagDialog::OnTagEditModeChanged(mode);
    }

    HWND Item(int id) const { return GetDlgItem(id); }

    std::vector<int> Modes;
};

// The attribute list open program-wide for the life of the object.
struct OpenList {
    explicit OpenList(TAttributeListOwner& list) { SetOpenAttributeList(&list); }
    ~OpenList() { SetOpenAttributeList(nullptr); }
    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;
};

// The control a focus given to a combo box lands in: its edit field.
HWND FocusedControl(HWND focused)
{
    const HWND parent = GetParent(focused);
    char className[16] = "";
    GetClassNameA(parent, className, sizeof className);
    return lstrcmpiA(className, "ComboBox") == 0 ? parent : focused;
}

// How many of the boxes shown refused the tag text. A tag that passes
// builds its item addresses, whose failure for an engine without a
// definition is a box of its own.
long InvalidTagChanges(const MessageBoxRecorder& boxes)
{
    return std::count_if(boxes.Calls().begin(), boxes.Calls().end(), [](const auto& call) {
        return Narrow(call.Caption) == "Invalid Tag Change";
    });
}

// A click activates the dialog before the line receives it, as a real
// click does.
void ClickTagLine(const TestTagDialog& dialog)
{
    SetActiveWindow(dialog.GetHandle());
    SendMessageA(dialog.Item(IDE_TAG_LINE), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
}

// Picks the item in the picker as the user does, which lists its fields.
void PickItem(const TestTagDialog& dialog, const char* name)
{
    const HWND items = dialog.Item(IDC_PICKER_ITEM);
    SendMessageA(items, CB_SELECTSTRING, WPARAM(-1), LPARAM(name));
    SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_PICKER_ITEM, CBN_SELENDOK),
                 LPARAM(items));
}

// Engine Mixer with one item of each kind the tests pick.
class TagBoundDialog : public testing::Test {
  protected:
    TagBoundDialog()
    {
        AddItem("Speed", 11, itInteger);
        AddItem("Levels", 12, itIntegerTable, 10);
        AddItem("Temp", 14, itAnalogInputPoint);
        AddItem("Pump1", 15, itDigitalNonMultifunctionInputPoint);
        AddItem("Label", 16, itString);
        AddItem("Big", 13, itInteger64);
    }

    void AddItem(const char* name, int objectId, int itemType, int tableLength = -1)
    {
        Mixer.AddItem(name, objectId, itemType, tableLength);
    }

    // The slot's tag bound to the item of Mixer.
    TQuelan200Tag& Bind(const char* name)
    {
        auto tag = std::make_unique<TQuelan200Tag>();
        tag->Assign(&Item(name));
        TQuelan200Tag& bound = *tag;
        Slot = std::move(tag);
        return bound;
    }

    TQuelan200Tag& Item(const char* name) { return Mixer.Item(name); }

    TQuelan200Tag& SlotTag() { return dynamic_cast<TQuelan200Tag&>(*Slot); }

    MixerItems Mixer;
    // The refresh groups the full picker offers.
    TRefreshTimeList Groups;
    ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> GroupsSet{Groups};
    BalloonRecorder Balloons;
    OwnerRecorder Owner{OwnedPage};
    std::unique_ptr<TTag> Slot = std::make_unique<TQuelan200Tag>();
};

TEST_F(TagBoundDialog, OpensInTextModeWithTheTagAndItsPicker)
{
    Bind("Temp").fieldKind = 102;
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());

    EXPECT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), "Mixer:Temp.Maximum");
    EXPECT_TRUE(IsShown(dialog.Item(IDE_TAG_LINE)));
    EXPECT_TRUE(IsShown(dialog.Item(IDT_TAG_LINE)));
    for (const int id : PickerIds)
        EXPECT_FALSE(IsShown(dialog.Item(id))) << id;
    EXPECT_EQ(ComboEntries(dialog.Item(IDC_TAG_TYPE)), std::vector<std::string>{"Quelan 200"});
    EXPECT_EQ(SendMessageA(dialog.Item(IDC_TAG_TYPE), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(TextOf(dialog.Item(IDT_PICKER_FIELD)), "Field / [Index]");
    EXPECT_EQ(ComboEntries(dialog.Item(IDC_PICKER_ENGINE)), std::vector<std::string>{"Mixer"});
    EXPECT_EQ(TextOf(dialog.Item(IDC_PICKER_ITEM)), "Temp");
    EXPECT_EQ(dialog.GetHelpContextId(IDC_PICKER_ITEM), 73729);
    // Filling the controls is no change the owner hears of.
    EXPECT_EQ(Owner.Modified, 0);
    EXPECT_TRUE(Balloons.Calls().empty());
}

// The owner changed the tag while the dialog shows it, here with an entry
// pending in the picker: Refresh shows the new tag on the tag line, drops
// the entry, lists the tag types once, leaves the dialog where it stands
// and tells the owner of no change.
TEST_F(TagBoundDialog, RefreshShowsTheTagTheOwnerPutInTheSlot)
{
    Bind("Temp").fieldKind = 102;
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());
    SetWindowPos(dialog.GetHandle(), nullptr, 37, 41, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ClickTagLine(dialog);
    SetWindowTextA(dialog.Item(IDC_PICKER_FIELD), "Min");
    Owner.Modified = 0;
    Bind("Speed");

    dialog.Refresh();
    Pump();

    EXPECT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), "Mixer:Speed");
    EXPECT_TRUE(IsShown(dialog.Item(IDE_TAG_LINE)));
    EXPECT_TRUE(IsShown(dialog.Item(IDT_TAG_LINE)));
    for (const int id : PickerIds)
        EXPECT_FALSE(IsShown(dialog.Item(id))) << id;
    EXPECT_EQ(TextOf(dialog.Item(IDC_PICKER_ITEM)), "Speed");
    EXPECT_EQ(ComboEntries(dialog.Item(IDC_TAG_TYPE)), std::vector<std::string>{"Quelan 200"});
    EXPECT_EQ(ComboEntries(dialog.Item(IDC_PICKER_ENGINE)), std::vector<std::string>{"Mixer"});
    EXPECT_EQ(SlotTag().fieldKind, 0) << "the pending entry is dropped";
    RECT placed = {};
    GetWindowRect(dialog.GetHandle(), &placed);
    EXPECT_EQ(placed.left, 37);
    EXPECT_EQ(placed.top, 41);
    EXPECT_EQ(Owner.Modified, 0);
}

TEST_F(TagBoundDialog, ATagOfAnEngineThatIsGoneShowsItsTextWithTheWritersError)
{
    Bind("Speed").engineId = 9;
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), "<Undefined>:Speed");
    ASSERT_EQ(Balloons.Calls().size(), 1u);
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), "Tag Error");
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), "Tag's Control Engine ID, 9, no longer valid.");
    EXPECT_EQ(Balloons.Calls()[0].Control, dialog.Item(IDE_TAG_LINE));
}

// The items offered are those whose value type the value kind allows,
// directly or through one of their fields.
TEST_F(TagBoundDialog, TheValueKindDecidesTheItemsOffered)
{
    using Items = std::vector<std::string>;
    const struct {
        int Kind;
        Items Offered;
        const char* FieldLabel;
    } cases[] = {
        {TTagValueKind::CurrentValue, Items{"Speed", "Levels", "Temp", "Big"}, "Field / [Index]"},
        {TTagValueKind::Discrete, Items{"Speed", "Levels", "Pump1", "Big"}, "Field / Bit"},
        {TTagValueKind::String, Items{"Label"}, "Field / [Index]"},
    };
    for (const auto& c : cases) {
        Bind("Speed");
        TestTagDialog dialog(&Owner, Slot);
        ASSERT_TRUE(dialog.Create());
        dialog.UseValueKind(c.Kind);
        EXPECT_EQ(ComboEntries(dialog.Item(IDC_PICKER_ITEM)), c.Offered) << c.Kind;
        EXPECT_EQ(TextOf(dialog.Item(IDT_PICKER_FIELD)), c.FieldLabel) << c.Kind;
        // In text mode the field picker stays hidden.
        EXPECT_FALSE(IsShown(dialog.Item(IDC_PICKER_FIELD))) << c.Kind;
    }
}

// An item offered only through one of its fields is left out when an item
// of the same name, ignoring case, is listed already.
TEST_F(TagBoundDialog, AnItemOfferedByItsFieldIsListedOnceByName)
{
    AddItem("TEMP", 17, itInteger);
    Bind("Speed");
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());
    dialog.UseValueKind(TTagValueKind::CurrentValue);

    const std::vector<std::string> entries = ComboEntries(dialog.Item(IDC_PICKER_ITEM));
    const auto temps = std::count_if(entries.begin(), entries.end(), [](const std::string& e) {
        return lstrcmpiA(e.c_str(), "temp") == 0;
    });
    EXPECT_EQ(temps, 1);
    EXPECT_NE(std::find(entries.begin(), entries.end(), "TEMP"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Levels"), entries.end());
}

// A click on the tag line enters combo mode: the line and its label give
// way to the picker, and the focus goes to the item, or to the engine when
// an unbound tag has more engines than one to choose from.
TEST_F(TagBoundDialog, AClickOnTheTagLineEntersThePicker)
{
    using EngineList = std::initializer_list<std::pair<int, const char*>>;
    const struct {
        const char* What;
        EngineList Configured;
        const char* Bound; // null: an unbound tag
        int Focused;
        const char* Engine;
        const char* Item;
    } cases[] = {
        {"one engine, bound", {{MixerId, "Mixer"}}, "Temp", IDC_PICKER_ITEM, "Mixer", "Temp"},
        {"one engine, unbound", {{MixerId, "Mixer"}}, nullptr, IDC_PICKER_ITEM, "Mixer", "Speed"},
        {"two engines, bound",
         {{2, "Line"}, {MixerId, "Mixer"}},
         "Temp",
         IDC_PICKER_ITEM,
         "Mixer",
         "Temp"},
        {"two engines, unbound",
         {{2, "Line"}, {MixerId, "Mixer"}},
         nullptr,
         IDC_PICKER_ENGINE,
         "Line",
         ""},
        {"no engine", {}, nullptr, IDC_PICKER_ENGINE, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ProjectEngines engines(c.Configured);
        if (c.Bound != nullptr)
            Bind(c.Bound);
        else
            Slot = std::make_unique<TQuelan200Tag>();
        TestTagDialog dialog(&Owner, Slot);
        ASSERT_TRUE(dialog.Create());
        const FocusRecorder focus;
        ClickTagLine(dialog);
        Pump();

        EXPECT_EQ(dialog.Modes, std::vector<int>{TTagEdit::ComboMode});
        EXPECT_FALSE(IsShown(dialog.Item(IDE_TAG_LINE)));
        EXPECT_FALSE(IsShown(dialog.Item(IDT_TAG_LINE)));
        for (const int id : PickerIds)
            EXPECT_TRUE(IsShown(dialog.Item(id))) << id;
        EXPECT_EQ(FocusedControl(focus.Last()), dialog.Item(c.Focused));
        EXPECT_EQ(TextOf(dialog.Item(IDC_PICKER_ENGINE)), c.Engine);
        EXPECT_EQ(TextOf(dialog.Item(IDC_PICKER_ITEM)), c.Item);
        if (c.Configured.size() == 0) {
            EXPECT_TRUE(ComboEntries(dialog.Item(IDC_PICKER_ENGINE)).empty());
            EXPECT_TRUE(ComboEntries(dialog.Item(IDC_PICKER_ITEM)).empty());
        }
    }
}

// Back in text mode through the "?" button's focus, the picker's entry is
// applied (the tag keeps its refresh group, which the inline picker does not
// offer), the tag line tells the dialog, and the dialog tells the list that
// hosts it (its page) and the open list (page 0).
TEST_F(TagBoundDialog, ReturningToTextModeAppliesThePickerAndTellsTheOwner)
{
    TQuelan200Tag& tag = Bind("Temp");
    tag.fieldKind = 1;
    tag.refreshGroup = 4;
    const OpenList open(Owner);
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());
    ClickTagLine(dialog);
    Owner.Modified = 0;
    Owner.Refreshed.clear();

    SetWindowTextA(dialog.Item(IDC_PICKER_FIELD), "Max");
    SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDB_TAG_BROWSE, BN_SETFOCUS),
                 LPARAM(dialog.Item(IDB_TAG_BROWSE)));

    EXPECT_EQ(dialog.Modes, (std::vector<int>{TTagEdit::ComboMode, TTagEdit::TextMode}));
    EXPECT_TRUE(IsShown(dialog.Item(IDE_TAG_LINE)));
    EXPECT_FALSE(IsShown(dialog.Item(IDC_PICKER_ITEM)));
    EXPECT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), "Mixer:Temp.Maximum");
    EXPECT_EQ(SlotTag().fieldKind, 102);
    EXPECT_EQ(SlotTag().refreshGroup, 4);
    EXPECT_EQ(Owner.Modified, 1);
    EXPECT_EQ(Owner.Refreshed, (std::vector<int>{OwnedPage, 0}));
}

// The first OK in combo mode applies the picker and keeps the dialog open;
// the next one checks the text and closes.
TEST_F(TagBoundDialog, TheFirstOkInComboModeDoesNotClose)
{
    Bind("Speed");
    MessageBoxRecorder boxes;
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(dialog.IsPickerShown());
    ClickTagLine(dialog);
    EXPECT_TRUE(dialog.IsPickerShown());
    Press(dialog, IDOK);
    ASSERT_TRUE(dialog.IsWindow());
    EXPECT_FALSE(dialog.IsPickerShown());
    EXPECT_EQ(dialog.Modes, (std::vector<int>{TTagEdit::ComboMode, TTagEdit::TextMode}));
    EXPECT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), "Mixer:Speed");
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    EXPECT_EQ(InvalidTagChanges(boxes), 0);
    EXPECT_EQ(SlotTag().objectId, 11);
    EXPECT_STREQ(SlotTag().GetEngineName(), "Mixer");
}

TEST_F(TagBoundDialog, ABlankTagLineIsRefusedWithABalloon)
{
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), "");
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog.IsWindow());
    ASSERT_EQ(Balloons.Calls().size(), 1u);
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), "Control Engine");
    EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), "Control Engine Name is required");
    EXPECT_EQ(Balloons.Calls()[0].Control, dialog.Item(IDE_TAG_LINE));
}

// An empty engine or item leaves the tag as it was and the text unchecked.
TEST_F(TagBoundDialog, AnEmptyItemInThePickerLeavesTheTag)
{
    Bind("Speed");
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());
    ClickTagLine(dialog);
    SendMessageA(dialog.Item(IDC_PICKER_ITEM), CB_SETCURSEL, WPARAM(-1), 0);
    dialog.ApplyFieldText();
    EXPECT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), "Mixer:Speed");
    // The line was not checked, so OK closes without asking the strategy.
    Mixer.Strategies.Lists.clear();
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(SlotTag().objectId, 11);
}

struct EntryCase {
    int Kind;
    const char* Item;
    const char* Entry;
    const char* Text; // the tag line afterwards
    bool Refused;
};

// Field entries typed into the picker set the tag's index, bit or field;
// one whose number the tag cannot hold is refused with the Invalid Tag
// Change box and leaves the tag as it was.
TEST_F(TagBoundDialog, TheFieldEntrySetsIndexBitOrField)
{
    const EntryCase cases[] = {
        {TTagValueKind::Discrete, "Levels", "[3].BIT4", "Mixer:Levels[3].BIT04", false},
        {TTagValueKind::CurrentValue, "Levels", "[0-9]", "Mixer:Levels[0-9]", false},
        {TTagValueKind::Discrete, "Speed", "12", "Mixer:Speed.BIT12", false},
        {TTagValueKind::CurrentValue, "Temp", "Val", "Mixer:Temp.Value", false},
        {TTagValueKind::Discrete, "Levels", "[3].BIT256", "Mixer:Levels[4]", true},
        {TTagValueKind::Discrete, "Speed", "300", "Mixer:Levels[4]", true},
        {TTagValueKind::CurrentValue, "Levels", "[0-2147483647]", "Mixer:Levels[4]", true},
        {TTagValueKind::CurrentValue, "Levels", "[99999999999]", "Mixer:Levels[4]", true},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Entry);
        Bind("Levels").elementIndex = 4;
        MessageBoxRecorder boxes;
        TestTagDialog dialog(&Owner, Slot);
        ASSERT_TRUE(dialog.Create());
        dialog.UseValueKind(c.Kind);
        ClickTagLine(dialog);
        PickItem(dialog, c.Item);
        SetWindowTextA(dialog.Item(IDC_PICKER_FIELD), c.Entry);
        dialog.ApplyFieldText();

        EXPECT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), c.Text);
        ASSERT_EQ(boxes.Calls().size(), c.Refused ? 1u : 0u);
        if (c.Refused) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Invalid Tag Change");
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
            EXPECT_STREQ(SlotTag().GetName(), "Levels");
            EXPECT_EQ(SlotTag().elementIndex, 4);
        }
    }
}

// OK checks the line the picker wrote against the strategy: a bit beyond
// the item's width, or a range that runs backwards, is refused with the
// Invalid Tag Change box and keeps the dialog open.
TEST_F(TagBoundDialog, TheCheckOnOkRefusesWhatTheItemCannotHold)
{
    const struct {
        const char* Item;
        int Kind;
        const char* Entry;
        const char* Text;
        bool Closes;
    } cases[] = {
        {"Big", TTagValueKind::Discrete, "40", "Mixer:Big.BIT40", true},
        {"Speed", TTagValueKind::Discrete, "40", "Mixer:Speed.BIT40", false},
        {"Levels", TTagValueKind::CurrentValue, "[5-7]", "Mixer:Levels[5-7]", true},
        {"Levels", TTagValueKind::CurrentValue, "[5-2]", "Mixer:Levels[5-2]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Bind(c.Item);
        MessageBoxRecorder boxes;
        TestTagDialog dialog(&Owner, Slot);
        ASSERT_TRUE(dialog.Create());
        dialog.UseValueKind(c.Kind);
        ClickTagLine(dialog);
        SetWindowTextA(dialog.Item(IDC_PICKER_FIELD), c.Entry);
        Press(dialog, IDOK);
        ASSERT_EQ(TextOf(dialog.Item(IDE_TAG_LINE)), c.Text);
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.IsWindow(), !c.Closes);
        EXPECT_EQ(InvalidTagChanges(boxes), c.Closes ? 0 : 1);
    }
}

// OK checks the tag line as it stands after a switch to the picker and
// back. An index part it cannot read (a range whose count overflows, empty
// brackets) keeps the dialog open and the tag as it was without the Invalid
// Tag Change box, which the picker's field entry shows for such numbers. A
// readable one is taken.
TEST_F(TagBoundDialog, AnIndexTheLineCannotReadIsRefusedWithoutABox)
{
    const struct {
        const char* Line;
        bool Closes;
    } cases[] = {
        {"Mixer:Levels[0-2147483647]", false},
        {"Mixer:Levels[]", false},
        {"Mixer:Levels[5-7]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        Bind("Levels");
        MessageBoxRecorder boxes;
        TestTagDialog dialog(&Owner, Slot);
        ASSERT_TRUE(dialog.Create());
        ClickTagLine(dialog);
        ClickTagLine(dialog);
        ASSERT_TRUE(IsShown(dialog.Item(IDE_TAG_LINE)));
        SetWindowTextA(dialog.Item(IDE_TAG_LINE), c.Line);
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.IsWindow(), !c.Closes);
        EXPECT_EQ(InvalidTagChanges(boxes), 0);
        EXPECT_EQ(SlotTag().rangeStart, c.Closes ? 5 : -1);
        EXPECT_EQ(SlotTag().rangeCount, c.Closes ? 3 : -1);
    }
}

// The "?" button opens the full picker on a copy of the tag: OK puts the
// picker's copy in the slot, Cancel keeps the tag. Either way the dialog
// hides its own inline picker, never that of another tag-bound dialog open
// at the same time, shows the tag, and the open list hears of it.
TEST_F(TagBoundDialog, TheBrowseKeepsThePickersCopyOnOkAndHidesOnlyItsOwnPicker)
{
    const OpenList open(Owner);
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        Bind("Speed");
        std::unique_ptr<TTag> otherSlot = std::make_unique<TQuelan200Tag>();
        TestTagDialog browsing(&Owner, Slot);
        TestTagDialog builtLast(&Owner, otherSlot);
        ASSERT_TRUE(browsing.Create());
        ASSERT_TRUE(builtLast.Create());
        // One after the other, each picker taking the focus it is given.
        for (const TestTagDialog* dialog : {&browsing, &builtLast}) {
            ClickTagLine(*dialog);
            Pump();
        }
        Owner.Refreshed.clear();
        const auto before = reinterpret_cast<std::uintptr_t>(Slot.get());
        MessageBoxRecorder boxes;
        const WhenShown picker("Value Tag Selection", [answer](HWND box) {
            const HWND groups = GetDlgItem(box, IDC_TAG_REFRESH);
            SendMessageA(groups, CB_SETCURSEL, 2, 0);
            SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_TAG_REFRESH, CBN_SELCHANGE),
                         LPARAM(groups));
            Press(box, answer);
        });
        Press(browsing, IDB_TAG_BROWSE);

        EXPECT_TRUE(picker.Done());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Slot.get()) == before, answer == IDCANCEL);
        EXPECT_EQ(SlotTag().refreshGroup, answer == IDOK ? 2 : 0);
        EXPECT_EQ(SlotTag().objectId, 11);
        EXPECT_EQ(TextOf(browsing.Item(IDE_TAG_LINE)), "Mixer:Speed");
        EXPECT_TRUE(IsShown(browsing.Item(IDE_TAG_LINE)));
        for (const int id : {IDC_PICKER_ENGINE, IDC_PICKER_ITEM, IDC_PICKER_FIELD}) {
            EXPECT_FALSE(IsShown(browsing.Item(id))) << id;
            EXPECT_TRUE(IsShown(builtLast.Item(id))) << id;
        }
        EXPECT_EQ(Owner.Refreshed, std::vector<int>{0});
    }
}

// Shift, Ctrl and Alt held during a double click on the caption show the
// tag's engine id.
TEST_F(TagBoundDialog, TheCaptionDoubleClickWithThreeKeysShowsTheEngineId)
{
    Bind("Speed");
    TestTagDialog dialog(&Owner, Slot);
    ASSERT_TRUE(dialog.Create());
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    for (const bool altHeld : {false, true}) {
        BYTE state[256];
        std::copy(std::begin(keys), std::end(keys), state);
        state[VK_SHIFT] = state[VK_CONTROL] = 0x80;
        state[VK_MENU] = altHeld ? 0x80 : 0;
        SetKeyboardState(state);
        MessageBoxRecorder boxes;
        SendMessageA(dialog.GetHandle(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
        SetKeyboardState(keys);
        ASSERT_EQ(boxes.Calls().size(), altHeld ? 1u : 0u) << altHeld;
        if (altHeld) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Control engine for\nMixer:Speed\nis 5");
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Tag Control Engine ID");
        }
    }
}

} // namespace
