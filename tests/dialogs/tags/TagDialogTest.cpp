// The tag picker driven as the user drives it, on a database strategy of an
// engine: what it offers by the value types and selection modes, the checks
// of element, bit and range on OK, what OK leaves in the tag, and a tag whose
// engine has gone.

#include "dialogs/tags/TagDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "foundation/system/File.h"
#include "foundation/text/IndexBitSet.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using testing_support::Choose;
using testing_support::ComboEntries;
using testing_support::ListEntries;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::ScopedSingleton;
using testing_support::StrategyFixture;
using testing_support::TempFolder;
using testing_support::TestEngines;
namespace category = testing_support::strategy_category;
namespace record = testing_support::strategy_record;
namespace kind = testing_support::strategy_kind;

namespace {

// The object a written tag names, and the one it is written to instead.
constexpr std::int32_t WrittenObjectId = 2147483640;

// Integers, a float, tables of ten and four elements, a chart, and a counter
// on a digital unit.
StrategyFixture PlantStrategy()
{
    // The tests quote these ids and lengths directly: object 10 for Speed, 16 for Flow, ten
    // elements for Recipe. Changing one here means changing their expectations too.
    StrategyFixture strategy;
    strategy.AddObject(category::NumericVariables, "Speed", 10)
        .Int32(record::VariableKind, kind::Integer);
    strategy.AddObject(category::NumericVariables, "Count64", 11)
        .Int32(record::VariableKind, kind::Integer64);
    strategy.AddObject(category::NumericVariables, "Temp", 12)
        .Int32(record::VariableKind, kind::Float);
    // Has the special id, so the last test can compare what OK stores for it in read and in write
    // mode.
    strategy.AddObject(category::NumericVariables, "Remote", WrittenObjectId)
        .Int32(record::VariableKind, kind::Integer);
    // The length decides the ranges filled in on OK: a start of 4 with no count leaves 10 - 4 = 6
    // elements.
    strategy.AddObject(category::NumericTables, "Recipe", 13)
        .Int32(record::VariableKind, kind::IntegerTable)
        .Int32(record::WidthOrLength, 10);
    strategy.AddObject(category::NumericTables, "Big64", 14)
        .Int32(record::VariableKind, kind::Integer64Table)
        .Int32(record::WidthOrLength, 4);
    strategy.AddObject(category::Charts, "Mixing", 15).Int32(record::AnalogKind, kind::Chart);
    // Flow names this unit by its id, 100, so the two numbers have to stay the same.
    strategy.AddObject(category::IoUnits, "Rack", 100)
        .UInt32(record::UnitKindLow, kind::DigitalUnit)
        .UInt16(record::UnitPort, 22001);
    // The only counter in the strategy, which is why choosing the Counter type can select an item
    // without a further click.
    strategy.AddObject(category::DigitalPoints, "Flow", 16)
        .Int32(record::PointFeature, kind::Counter)
        .Int32(record::PointUnit, 100);
    return strategy;
}

// Types into an edit as the user would: the dialog hears of the change.
void SetEdit(owl::TDialog& dialog, int id, const char* text)
{
    SetWindowTextA(dialog.GetDlgItem(id), text);
}

TIndexBitSet ValueTypeSet(std::initializer_list<int> types)
{
    // Sized for 18 value types. The highest one the tests put in is 16, so a larger type would
    // need a larger set.
    TIndexBitSet set(18);
    for (const int type : types)
        set.Set(type);
    return set;
}

// All four types together make a value picker, and the four below a discrete one. The caption test
// shows that 1 and 5 alone make neither, so dropping a type here would change the mode of the
// tests that use the list.
const std::initializer_list<int> ValuePicker = {1, 2, 5, 6};
const std::initializer_list<int> DiscretePicker = {15, 16, 1, 5};

// The project's strategy manager, counting the reads of a strategy file's
// stamp: each costs a strategy library a parse of the file.
class StampCountingMgr : public TStrategyMgr {
  public:
    bool StampStrategyFile(const daskel::TFile& file, TTimeDate& stamp, bool prompt) override
    {
        // Counted before the call is passed on, so a read that fails counts as well. Tests set the
        // counter back to 0 just before the step they measure.
        ++Stamps;
        return TStrategyMgr::StampStrategyFile(file, stamp, prompt);
    }

    int Stamps = 0;
};

// Runs the picker on real lists, with a strategy file in a temporary folder and the engine list,
// strategy manager, type cache and refresh groups registered as the global ones. Two engines
// exist, and only North has a strategy.
class TagDialogTest : public testing::Test {
  protected:
    TagDialogTest()
    {
        // The modes are globals that the dialog and some tests change. Resetting them before and
        // after each test keeps the tests independent of their order.
        ResetModes();
        // The file is written before North is given its path, so the engine never points at a
        // strategy that is not there yet.
        PlantStrategy().WriteIn(Folder.Path(), "plant");
        North = Engines.AddNew(Definitions.Define("10.0.0.5", "10.0.0.6", 22001, 0, 0).c_str());
        North->GetStrategyFile()->SetPath(Folder.In("plant.idb").c_str());
        // An engine without a strategy, so that the picker does not choose
        // the only engine by itself.
        Engines.AddNew(Definitions.Name().c_str());
    }
    ~TagDialogTest() override { ResetModes(); }

    // A test that sets another global mode of the picker has to have it reset here, or the mode
    // carries over into the next test.
    static void ResetModes()
    {
        WriteMode = false;
        DiscreteWriteMode = false;
        ReadClearMode = false;
        ReadClearField = 0;
        DiscreteSelection = false;
        ValueSelection = false;
        BitInValueMode = false;
    }

    // A tag bound to the strategy's object of that type and name.
    std::unique_ptr<TQuelan200Tag> BoundTo(int itemType, const char* name)
    {
        // Goes through the manager's type lists, as a way to bind to the real entry. A missing
        // list or an unknown name ends in a null passed to Assign rather than in a dereference
        // here. Loading the lists can itself read stamps, so the counter is not 0 afterwards.
        auto tag = OnNorth();
        const TStrategyTypeLists* lists =
            Manager.GetTypeLists(North->GetId(), nullptr, false, false);
        const TTagList* list = lists != nullptr ? lists->FindTypeList(itemType) : nullptr;
        tag->Assign(list != nullptr ? list->TagListFindByName(name) : nullptr);
        // Set again after Assign, so the tag ends up on North whatever Assign did to the id.
        tag->engineId = North->GetId();
        return tag;
    }
    // An unbound tag of the engine with the strategy.
    std::unique_ptr<TQuelan200Tag> OnNorth()
    {
        auto tag = std::make_unique<TQuelan200Tag>();
        tag->engineId = North->GetId();
        return tag;
    }

    // Declared first and so destroyed last, after the lists and the manager that work on the
    // strategy inside it.
    TempFolder Folder{"TagDialog"};
    TestEngines Definitions;
    TControllerList Engines;
    StampCountingMgr Manager;
    TTypeListCache Cache;
    TRefreshTimeList Groups;
    // The four registrations follow the objects they register, so they are undone first and no
    // global is left pointing at a destroyed list.
    ScopedSingleton<TControllerList, GetControllerList, SetControllerList> EnginesSet{Engines};
    ScopedSingleton<TStrategyMgr, GetStrategyMgr, SetStrategyMgr> ManagerSet{Manager};
    ScopedSingleton<TTypeListCache, GetTypeListCache, SetTypeListCache> CacheSet{Cache};
    ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> GroupsSet{Groups};
    BalloonRecorder Balloons;
    // Points to the engine returned by Engines.AddNew; the constructor body fills it in before a
    // test runs.
    TController* North = nullptr;
};

} // namespace

// The set of allowed types alone decides the caption and both modes. The first two rows each turn
// on one mode, the last two neither.
TEST_F(TagDialogTest, TheCaptionAndSelectionModesFollowTheAllowedTypes)
{
    const struct {
        std::initializer_list<int> Allowed;
        const char* Caption;
        bool Discrete;
        bool Value;
    } cases[] = {
        {ValuePicker, "Value Tag Selection", false, true},
        {DiscretePicker, "Discrete Tag Selection", true, false},
        {{4, 7}, "String Tag Selection", false, false},
        {{1, 5}, "Tag Selection", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // What an earlier picker left: the constructor starts the discrete
        // mode over.
        DiscreteSelection = true;
        // Starts false so that true after the value row can only come from the dialog, just as the
        // discrete mode starts true to show that it is cleared.
        ValueSelection = false;
        TQuelan200Tag tag;
        // A named variable, because the dialog is given its address and the set has to outlive it.
        TIndexBitSet allowed = ValueTypeSet(c.Allowed);
        TTagDialog dialog(nullptr, &tag, &allowed, 0, 0, 0, 1, 0);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetCaption(), c.Caption);
        EXPECT_EQ(DiscreteSelection, c.Discrete);
        EXPECT_EQ(ValueSelection, c.Value);
    }
}

TEST_F(TagDialogTest, ADeletedEngineIsReportedOnceAndTheTagCleared)
{
    // Made before the dialog, so a message box raised while it opens is recorded instead of
    // waiting for a user.
    const MessageBoxRecorder boxes;
    auto tag = BoundTo(1, "Speed");
    // The binding is real at first; only the engine id is then changed to one that neither engine
    // has.
    tag->engineId = 7;
    TIndexBitSet allowed = ValueTypeSet(ValuePicker);
    TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 0, 0, 1, 0);
    ASSERT_TRUE(dialog.Create());
    // Choosing an engine runs the checks of the tag again.
    const HWND engines = dialog.GetDlgItem(IDL_TAG_ENGINES);
    // LB_SETCURSEL does not notify the parent, so the selection change has to be sent by hand for
    // the dialog to react as it would to a click.
    SendMessageA(engines, LB_SETCURSEL, 0, 0);
    SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(IDL_TAG_ENGINES, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(engines));

    // One box in total: the check on opening reports the engine, and the check caused by choosing
    // an engine stays silent.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Tag's control engine ID, 7, invalid.\nTag will be cleared.");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Tag Error");
    // A cleared tag has object id -1 and an empty name, but not an empty engine: it takes on
    // North, the engine just selected.
    EXPECT_EQ(tag->objectId, -1);
    EXPECT_STREQ(tag->GetName(), "");
    EXPECT_EQ(tag->engineId, North->GetId());
}

// The open checks the tag, and so does the first update of the lists: a tag
// whose object is gone from the strategy is reported once all the same.
TEST_F(TagDialogTest, ATagWhoseObjectIsGoneIsReportedOnce)
{
    const MessageBoxRecorder boxes;
    auto tag = BoundTo(1, "Speed");
    // Name and id both have to be wrong. With the name intact the check would renew the id, as the
    // stamp test shows, and there would be nothing to report.
    tag->SetName("Vanished");
    tag->objectId = 99999;
    TIndexBitSet allowed = ValueTypeSet(ValuePicker);
    TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 0, 0, 1, 0);
    ASSERT_TRUE(dialog.Create());

    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Unable to locate Tag");
}

// The open checks the tag and reads the engine's lists; the first update of
// the lists checks again only a tag the first check changed, and each
// selection of another item checks the new one.
TEST_F(TagDialogTest, TheStrategyStampIsReadAgainOnlyForAChangedTag)
{
    const struct {
        const char* Name;
        int StaleObjectId;
        // Two reads are the check of the tag and the reading of the lists. A stale id adds a
        // third, because the tag changed and is checked again.
        int OpenStamps;
    } cases[] = {
        {"a tag the check leaves alone", -1, 2},
        {"a tag whose object id the check renews", 99, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const MessageBoxRecorder boxes;
        auto tag = BoundTo(1, "Speed");
        if (c.StaleObjectId >= 0)
            tag->objectId = c.StaleObjectId;
        TIndexBitSet allowed = ValueTypeSet(ValuePicker);
        TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 0, 0, 1, 0);
        // Set to 0 only now, so that neither the binding of the tag nor the dialog's constructor
        // counts toward the opening.
        Manager.Stamps = 0;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(Manager.Stamps, c.OpenStamps);
        // Either way the tag ends known in the strategy, its item selected.
        EXPECT_EQ(tag->objectId, 10);
        const HWND names = dialog.GetDlgItem(IDL_TAG_ITEM_NAMES);
        // The position is looked up by the name, so the check does not depend on how the list is
        // ordered.
        EXPECT_EQ(SendMessageA(names, LB_GETCURSEL, 0, 0),
                  SendMessageA(names, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Speed")));

        Manager.Stamps = 0;
        Choose(dialog.GetHandle(), IDL_TAG_ITEM_NAMES, "Remote");
        // Picking another item costs a single read, for the check of the new tag.
        EXPECT_EQ(Manager.Stamps, 1);
        EXPECT_STREQ(tag->GetName(), "Remote");
        // Renewing an id is done silently; only a tag that cannot be found brings up a box.
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

// The strategy does contain a chart, so its absence from the discrete list is the picker's doing.
// The 64-bit types come after it in the value list and must still appear, so the filter has to
// skip the chart rather than stop there.
TEST_F(TagDialogTest, ADiscretePickerNeverOffersChartsButTheTypesAfterThem)
{
    const struct {
        const char* What;
        std::initializer_list<int> Allowed;
        std::vector<std::string> Types;
    } cases[] = {
        {"value",
         ValuePicker,
         {"Integer", "Float", "Integer Table", "Digital Input Point", "Counter", "Chart",
          "Control Engine", "Integer 64", "Integer 64 Table"}},
        {"discrete",
         DiscretePicker,
         {"Integer", "Integer Table", "Digital Non-Multifunction I/O Unit", "Digital Input Point",
          "Control Engine", "Integer 64", "Integer 64 Table"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // An unbound tag with an engine is enough to fill the type list, without an item being
        // selected first.
        auto tag = OnNorth();
        TIndexBitSet allowed = ValueTypeSet(c.Allowed);
        TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 0, 0, 1, 0);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(ListEntries(dialog.GetDlgItem(IDL_TAG_ITEM_TYPES)), c.Types);
    }
}

// Follows one pick from type to item, field and refresh group, then reads the result from the tag
// the caller passed in.
TEST_F(TagDialogTest, PickingAnItemBindsTheTagWithTheFieldThatMakesItAValue)
{
    auto tag = OnNorth();
    // Differs from the group chosen below, so the 5 at the end can only come from the combo box.
    tag->refreshGroup = 2;
    TIndexBitSet allowed = ValueTypeSet(ValuePicker);
    TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 0, 0, 1, 0);
    ASSERT_TRUE(dialog.Create());
    Choose(dialog.GetHandle(), IDL_TAG_ITEM_TYPES, "Counter");
    // The only counter is chosen by itself; its counts are its value.
    EXPECT_EQ(ListEntries(dialog.GetDlgItem(IDL_TAG_ITEM_NAMES)), std::vector<std::string>{"Flow"});
    EXPECT_EQ(ComboEntries(dialog.GetDlgItem(IDC_TAG_FIELD)), std::vector<std::string>{"Counts"});
    Choose(dialog.GetHandle(), IDC_TAG_REFRESH, "Group 5 (1 sec)", true);
    Press(dialog, IDOK);
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    // Choosing "Counter" gives the tag item type 18, though 18 is not among the allowed value
    // types: those are about values, and a counter qualifies through its counts.
    EXPECT_EQ(tag->itemType, 18);
    EXPECT_EQ(tag->objectId, 16);
    EXPECT_STREQ(tag->GetName(), "Flow");
    // Field 3 is the one listed as "Counts", the same number the read-and-clear test asks for.
    EXPECT_EQ(tag->fieldKind, 3);
    EXPECT_EQ(tag->engineId, North->GetId());
    EXPECT_EQ(tag->refreshGroup, 5);
}

// Bits open in the discrete rows only, elements for tables unless locked. Ranges follow the flag
// for Recipe, but for the 64-bit table they follow the picker: closed in the discrete row with the
// flag at 1, open in the value row with it at 0.
TEST_F(TagDialogTest, TheEditsOpenByItemTypeAndPicker)
{
    const struct {
        const char* What;
        std::initializer_list<int> Allowed;
        int RangesAllowed;
        int LockElement;
        int ItemType;
        const char* Name;
        bool Bit;
        bool Element;
        bool Range;
    } cases[] = {
        {"discrete integer", DiscretePicker, 1, 0, 1, "Speed", true, false, false},
        {"discrete table", DiscretePicker, 1, 0, 5, "Recipe", true, true, true},
        {"discrete table, element locked", DiscretePicker, 1, 1, 5, "Recipe", true, false, true},
        {"discrete 64-bit table", DiscretePicker, 1, 0, 45, "Big64", true, true, false},
        {"value 64-bit table", ValuePicker, 0, 0, 45, "Big64", false, true, true},
        {"value table without ranges", ValuePicker, 0, 0, 5, "Recipe", false, true, false},
        {"value float", ValuePicker, 1, 0, 2, "Temp", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto tag = BoundTo(c.ItemType, c.Name);
        TIndexBitSet allowed = ValueTypeSet(c.Allowed);
        TTagDialog dialog(nullptr, tag.get(), &allowed, 0, c.RangesAllowed, 0, 1, c.LockElement);
        ASSERT_TRUE(dialog.Create());
        const auto enabled = [&dialog](int id) {
            return IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE;
        };
        EXPECT_EQ(enabled(IDE_TAG_BIT), c.Bit);
        EXPECT_EQ(enabled(IDE_TAG_ELEMENT), c.Element);
        EXPECT_EQ(enabled(IDE_TAG_START), c.Range);
        EXPECT_EQ(enabled(IDE_TAG_COUNT), c.Range);
    }
}

// A range and a single element are alternatives, so the dialog reacts while the start is being
// typed and does not wait for OK.
TEST_F(TagDialogTest, ARangeStartGreysTheBitAndTheElementUntilItIsEmptied)
{
    auto tag = BoundTo(5, "Recipe");
    TIndexBitSet allowed = ValueTypeSet(DiscretePicker);
    TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 1, 0, 1, 0);
    ASSERT_TRUE(dialog.Create());
    const auto enabled = [&dialog](int id) {
        return IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE;
    };
    SetEdit(dialog, IDE_TAG_START, "1");
    EXPECT_FALSE(enabled(IDE_TAG_BIT));
    EXPECT_FALSE(enabled(IDE_TAG_ELEMENT));
    SetEdit(dialog, IDE_TAG_START, "");
    // Emptying the start gives back the element only. The bit stays disabled, although a discrete
    // picker opens a table with it enabled.
    EXPECT_FALSE(enabled(IDE_TAG_BIT));
    EXPECT_TRUE(enabled(IDE_TAG_ELEMENT));
}

// The upper limit follows the width of the integer: 63 for type 44, 31 for type 1. Each pair of
// rows takes the last valid bit and the first one past it.
TEST_F(TagDialogTest, ABitIsTakenWithinTheRangeOfItsInteger)
{
    const struct {
        int ItemType;
        const char* Name;
        const char* Bit;
        bool Taken;
    } cases[] = {
        {44, "Count64", "63", true},
        {44, "Count64", "64", false},
        {1, "Speed", "31", true},
        {1, "Speed", "32", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " bit " + c.Bit);
        Balloons.Clear();
        auto tag = BoundTo(c.ItemType, c.Name);
        TIndexBitSet allowed = ValueTypeSet(DiscretePicker);
        TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 0, 0, 1, 0);
        ASSERT_TRUE(dialog.Create());
        EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDE_TAG_BIT)));
        SetEdit(dialog, IDE_TAG_BIT, c.Bit);
        Press(dialog, IDOK);
        if (c.Taken) {
            EXPECT_EQ(dialog.GetReturnValue(), IDOK);
            EXPECT_EQ(tag->bitIndex, std::stoi(c.Bit));
            EXPECT_TRUE(Balloons.Calls().empty());
            continue;
        }
        // A refused bit leaves the dialog open, with the balloon at the bit edit.
        EXPECT_TRUE(IsWindow(dialog.GetHandle()));
        ASSERT_EQ(Balloons.Calls().size(), 1u);
        EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), "Invalid Bit Selection.");
        // The upper bound is part of the message, so the same refusal reads differently for the
        // two widths.
        EXPECT_EQ(Narrow(Balloons.Calls()[0].Text),
                  std::string("Unsigned Character not within required range:\n 0 <= value <= ")
                      + (c.ItemType == 44 ? "63" : "31"));
        EXPECT_EQ(Balloons.Calls()[0].Control, dialog.GetDlgItem(IDE_TAG_BIT));
    }
}

// On OK the element 3 and a range value of 2 are both present. The balloon appears at the range
// edit concerned, not at the element.
TEST_F(TagDialogTest, ARangeAndAnElementExcludeEachOther)
{
    const struct {
        int Edit;
        const char* Title;
        const char* Text;
    } cases[] = {
        {IDE_TAG_START, "Start Index", "Start Index and Element are mutually exclusive"},
        {IDE_TAG_COUNT, "Num Elements", "Num Elements and Element are mutually exclusive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        Balloons.Clear();
        auto tag = BoundTo(5, "Recipe");
        TIndexBitSet allowed = ValueTypeSet(ValuePicker);
        TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 1, 0, 1, 0);
        ASSERT_TRUE(dialog.Create());
        // Filled in first because a range value can disable this edit; its text stays in place and
        // is still seen on OK.
        SetEdit(dialog, IDE_TAG_ELEMENT, "3");
        SetEdit(dialog, c.Edit, "2");
        Press(dialog, IDOK);
        EXPECT_TRUE(IsWindow(dialog.GetHandle()));
        ASSERT_EQ(Balloons.Calls().size(), 1u);
        EXPECT_EQ(Narrow(Balloons.Calls()[0].Title), c.Title);
        EXPECT_EQ(Narrow(Balloons.Calls()[0].Text), c.Text);
        EXPECT_EQ(Balloons.Calls()[0].Control, dialog.GetDlgItem(c.Edit));
    }
}

// Missing parts of a range are completed from the table's ten elements: an empty start becomes 0,
// and an empty count runs to the end, so a start of 4 gives 10 - 4 = 6. With both empty the range
// is the whole table.
TEST_F(TagDialogTest, AWholeTableGetsItsFullRangeOnOk)
{
    const struct {
        const char* Start;
        const char* Count;
        int RangeStart;
        int RangeCount;
    } cases[] = {
        {"", "", 0, 10},
        {"4", "", 4, 6},
        {"", "3", 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("start '") + c.Start + "' count '" + c.Count + "'");
        auto tag = BoundTo(5, "Recipe");
        TIndexBitSet allowed = ValueTypeSet(ValuePicker);
        TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 1, 0, 1, 0);
        ASSERT_TRUE(dialog.Create());
        SetEdit(dialog, IDE_TAG_START, c.Start);
        SetEdit(dialog, IDE_TAG_COUNT, c.Count);
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.GetReturnValue(), IDOK);
        // -1 means that no single element is chosen, which has to hold whenever a range is set.
        EXPECT_EQ(tag->elementIndex, -1);
        EXPECT_EQ(tag->rangeStart, c.RangeStart);
        EXPECT_EQ(tag->rangeCount, c.RangeCount);
        EXPECT_STRNE(tag->GetItemAddress(), "");
    }
}

// The field to read and clear narrows all three lists: types and items without it are not offered
// at all, rather than being refused on OK.
TEST_F(TagDialogTest, ReadAndClearOffersOnlyItemsWithItsField)
{
    const struct {
        int Field;
        std::vector<std::string> Types;
        std::vector<std::string> Names;
        std::vector<std::string> Fields;
    } cases[] = {
        {3, {"Digital Input Point", "Counter"}, {"Flow"}, {"Counts"}},
        // No item offers the counter's read-and-clear field.
        {110, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        // Both globals are set before the dialog is constructed. The second pass overwrites the
        // field, and the fixture resets the two afterwards.
        ReadClearMode = true;
        ReadClearField = c.Field;
        auto tag = OnNorth();
        TIndexBitSet allowed = ValueTypeSet({9, 1, 15, 2});
        TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 0, 0, 1, 0);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(ListEntries(dialog.GetDlgItem(IDL_TAG_ITEM_TYPES)), c.Types);
        EXPECT_EQ(ListEntries(dialog.GetDlgItem(IDL_TAG_ITEM_NAMES)), c.Names);
        EXPECT_EQ(ComboEntries(dialog.GetDlgItem(IDC_TAG_FIELD)), c.Fields);
        // With nothing offered no item can be selected, so only the first row has a field to
        // compare.
        if (!c.Names.empty()) {
            EXPECT_EQ(tag->fieldKind, c.Field);
        }
    }
}

// Opens the same tag twice and presses OK without touching anything, so the only difference
// between the passes is WriteMode.
TEST_F(TagDialogTest, AWrittenTagOfTheRemoteObjectIsWrittenToTheOneBelow)
{
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "write mode" : "read");
        WriteMode = write;
        auto tag = BoundTo(1, "Remote");
        // Confirms that binding keeps the id as it is, so a different id at the end comes from the
        // dialog.
        ASSERT_EQ(tag->objectId, WrittenObjectId);
        TIndexBitSet allowed = ValueTypeSet(ValuePicker);
        TTagDialog dialog(nullptr, tag.get(), &allowed, 0, 0, 0, 1, 0);
        ASSERT_TRUE(dialog.Create());
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.GetReturnValue(), IDOK);
        // In write mode the id ends up four lower, 2147483640 - 4 = 2147483636; in read mode it is
        // unchanged.
        EXPECT_EQ(tag->objectId, write ? 2147483636 : WrittenObjectId);
    }
}
