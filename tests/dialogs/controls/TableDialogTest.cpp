// The table dialogs driven by ids and commands over a table of a database
// strategy's engine: the slot buttons and their tips, a column configured
// through the tag picker, the column dialog's set-up and close checks, its
// password and removal, and what the table dialog's OK keeps.

#include "dialogs/controls/ConfigureTableDialog.h"
#include "dialogs/controls/TableDialog.h"

#include "controls/Table.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "owl/ChooseFontDialog.h"
#include "resources/dialogs/controls/ConfigureTableDialogIds.h"
#include "resources/dialogs/controls/TableDialogIds.h"
#include "resources/dialogs/security/PasswordDialogIds.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/StrategyMgr.h"
#include "tags/TypeListCache.h"
#include "ui/PasswordScramble.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testing_support::Choose;
using testing_support::Click;
using testing_support::ComboSelection;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::ScopedSingleton;
using testing_support::StrategyFixture;
using testing_support::TempFolder;
using testing_support::TestEngines;
using testing_support::TextOf;
using testing_support::WhenShown;
using testing_support::WideTextOf;
namespace category = testing_support::strategy_category;
namespace record = testing_support::strategy_record;
namespace kind = testing_support::strategy_kind;

namespace {

// The strategy record and every tag from BoundTag carry this number, which is how the tags refer
// to the table in the written file. Changing it in one place only would leave the tags pointing at
// no object.
constexpr int RecipeId = 13;

// The table has 10 integers. Cases that need other sizes or types change only the tag's fields, so
// a count of 10241 or a float type never has a counterpart in this file.
StrategyFixture RecipeStrategy()
{
    StrategyFixture strategy;
    strategy.AddObject(category::NumericTables, "Recipe", RecipeId)
        .Int32(record::VariableKind, kind::IntegerTable)
        .Int32(record::WidthOrLength, 10);
    return strategy;
}

// A missing control also reads as disabled, because GetDlgItem then gives a null handle and
// IsWindowEnabled returns FALSE for it.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// True when the modeless dialog has closed.
bool Closed(const owl::TDialog& dialog) { return !IsWindow(dialog.GetHandle()); }

// The fixture writes a strategy, points one engine at it and puts a table in an owner window.
// Tests then go one of two ways: through Open and a slot button, which changes the table itself,
// or through OpenColumn, which runs the column dialog on a column the test holds and can inspect.
// The order of the members matters, because later ones refer to earlier ones and are destroyed
// before them.
class TableDialogTest : public testing::Test {
  protected:
    TableDialogTest()
    {
        // The name "plant" has to match the "plant.idb" path given to the engine below.
        RecipeStrategy().WriteIn(Folder.Path(), "plant");
        North = Engines.AddNew(Definitions.Define("10.0.0.5", "", 22001, 0, 0).c_str());
        North->GetStrategyFile()->SetPath(Folder.In("plant.idb").c_str());
        // The style goes in before Create, since it is an attribute the window is created with.
        // WS_POPUP lets the owner stand without a parent.
        Owner.Attr().Style = WS_POPUP | WS_VISIBLE;
        Owner.MoveWindow(0, 0, 300, 300);
        // This is EXPECT and not ASSERT because the fatal form returns from the function, which
        // googletest does not allow in a constructor.
        EXPECT_TRUE(Owner.Create());
        Table = std::make_unique<TTable>(&Owner, 0, 0, 280, 120, 1);
    }

    // A column on the strategy's integer table, or on an item of the type.
    void AddColumn(int slot, const std::wstring& title, int itemType = 5, int count = 10)
    {
        // This fills the slot without any dialog, so columnEnabled, which the column dialog's OK
        // would set to 1, is set by hand. The tests fill slots from 0 upwards without gaps.
        TTableDynAttr column(Table.get());
        column.description->Assign(title.c_str(), 0);
        column.SetTag(BoundTag(itemType, count));
        column.columnEnabled = 1;
        Table->SetColumn(slot, &column);
    }
    // Returns a new heap tag that the callers here pass straight to a column's SetTag. The type
    // and count are not checked against the strategy, which lets a test pose as a float table (6)
    // or a 64-bit one (45) on the same integer object.
    TQuelan200Tag* BoundTag(int itemType, int count) const
    {
        auto* tag = new TQuelan200Tag;
        tag->engineId = North->GetId();
        tag->objectId = RecipeId;
        tag->SetName("Recipe");
        tag->itemType = itemType;
        tag->rangeStart = 0;
        tag->rangeCount = count;
        return tag;
    }
    std::wstring Title(int slot) const
    {
        const TTableDynAttr* column = Table->GetTableDynAttr(slot);
        return column != nullptr ? column->description->GetText() : L"<none>";
    }

    // May be called again within a test: the new dialog is built first, then the assignment
    // deletes the previous one. A failed ASSERT leaves only this function, not the test that
    // called it.
    void Open()
    {
        Dialog = std::make_unique<TTableDialog>(nullptr, *Table);
        ASSERT_TRUE(Dialog->Create());
        Dialog->Show(SW_SHOW);
    }
    // Relies on the slot buttons having consecutive ids, so slot 2 is IDB_TABLE_SLOT_FIRST + 2.
    HWND SlotButton(int slot) const { return Dialog->GetDlgItem(IDB_TABLE_SLOT_FIRST + slot); }
    std::set<int> EnabledSlots() const
    {
        std::set<int> slots;
        // Visits all slots rather than stopping at the first disabled one, so a button enabled
        // beyond a gap also shows up in the comparison.
        for (int slot = 0; slot < TTable::SlotCount; ++slot)
            if (IsWindowEnabled(SlotButton(slot)))
                slots.insert(slot);
        return slots;
    }
    // The column dialog on a working copy of the slot's column.
    std::unique_ptr<TConfigureTableDialog> OpenColumn(TTableDynAttr& column, int slot)
    {
        // The dialog writes its results into the column passed in, so that column must outlive it.
        // Tests declare the column first, which makes the dialog go first at the end of the scope.
        auto dialog = std::make_unique<TConfigureTableDialog>(nullptr, *Table, column, slot);
        EXPECT_TRUE(dialog->Create());
        dialog->Show(SW_SHOW);
        return dialog;
    }
    void ExpectBalloon(HWND control, const char* text) const
    {
        Balloons.ExpectOnlyError(control, "Configure Table", text);
    }

    TempFolder Folder{"TableDialog"};
    TestEngines Definitions;
    TControllerList Engines;
    TStrategyMgr Manager;
    TTypeListCache Cache;
    TRefreshTimeList Groups;
    // These four take references to the objects above and so must stay below them; otherwise the
    // objects would be gone before the singletons let go of them.
    ScopedSingleton<TControllerList, GetControllerList, SetControllerList> EnginesSet{Engines};
    ScopedSingleton<TStrategyMgr, GetStrategyMgr, SetStrategyMgr> ManagerSet{Manager};
    ScopedSingleton<TTypeListCache, GetTypeListCache, SetTypeListCache> CacheSet{Cache};
    ScopedSingleton<TRefreshTimeList, GetRefreshTimeList, SetRefreshTimeList> GroupsSet{Groups};
    BalloonRecorder Balloons;
    TController* North = nullptr;
    owl::TWindow Owner{nullptr, "Table owner"};
    // Table stands after its owner window and before Dialog, which holds a reference to it.
    // Destruction in reverse order therefore ends the dialog first, then the table, then the
    // owner.
    std::unique_ptr<TTable> Table;
    std::unique_ptr<TTableDialog> Dialog;
};

} // namespace

// The configured slots and the first free one are offered, the configured
// ones under their titles.
TEST_F(TableDialogTest, SlotButtonsOfferTheConfiguredSlotsAndTheNextFreeOne)
{
    // Both cases run on the same table, so the empty one has to come first. With no columns only
    // slot 0 is enabled; with two, slots 0 and 1 are joined by the free slot 2.
    const struct {
        std::vector<std::wstring> Titles;
        std::set<int> Enabled;
        std::vector<std::wstring> Texts;
    } cases[] = {
        {{}, {0}, {L"Table 1...", L"Table 2...", L"Table 3..."}},
        {{L"Flow", L"Level"}, {0, 1, 2}, {L"Flow", L"Level", L"Table 3..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Titles.size());
        for (std::size_t slot = 0; slot < c.Titles.size(); ++slot)
            AddColumn(int(slot), c.Titles[slot]);
        Open();
        EXPECT_EQ(EnabledSlots(), c.Enabled);
        for (std::size_t slot = 0; slot < c.Texts.size(); ++slot)
            EXPECT_EQ(WideTextOf(SlotButton(int(slot))), c.Texts[slot]);
        // Closes this case's window now; the object itself lives until the next Open replaces it
        // or the fixture ends.
        Dialog->Destroy();
    }
}

// The balloon tips of the slot buttons ask the dialog for their text: the
// typed name of the slot's tag, else "<Not Configured>".
TEST_F(TableDialogTest, SlotTipsNameTheColumnsTag)
{
    AddColumn(0, L"Flow");
    Open();
    HWND tips = nullptr;
    // A tooltip is a top-level window owned by the dialog, not a child of it, so it cannot be
    // fetched by id. It is found among the thread's windows by its class and its owner.
    for (const HWND window : testing_support::ThreadWindows(GetCurrentThreadId())) {
        char name[64] = "";
        GetClassNameA(window, name, sizeof name);
        if (std::strcmp(name, TOOLTIPS_CLASSA) == 0
            && GetWindow(window, GW_OWNER) == Dialog->GetHandle())
            tips = window;
    }
    ASSERT_NE(tips, nullptr);
    EXPECT_NE(GetWindowLongA(tips, GWL_STYLE) & TTS_BALLOON, 0);
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), TTable::SlotCount);

    char typed[TTag::NameBufferSize] = "";
    Table->GetTableDynAttr(0)->GetTag()->GetTypedName(typed, nullptr);
    // An empty typed name would make the comparison for slot 0 meaningless, so it is ruled out
    // first.
    ASSERT_NE(std::string(typed), "");
    for (const auto& [slot, text] :
         {std::pair{0, std::string(typed)}, std::pair{1, std::string("<Not Configured>")}}) {
        // Plays the tooltip's own request for text, without hovering the mouse. The button's
        // window handle serves as the tool id, which is how the dialog can tell the slots apart.
        // The structure starts zeroed, so a text pointer that is not null afterwards was set by
        // the dialog.
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = tips;
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(SlotButton(slot));
        info.hdr.code = TTN_GETDISPINFOA;
        SendMessageA(Dialog->GetHandle(), WM_NOTIFY, info.hdr.idFrom,
                     reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(info.lpszText, nullptr);
        EXPECT_EQ(std::string(info.lpszText), text) << slot;
    }
}

// A new column: the picked tag names the empty description and the column
// is stored enabled in its slot, even with Enabled cleared. A cancelled
// pick leaves the tag as it was.
TEST_F(TableDialogTest, APickedTagFillsAnEmptyDescription)
{
    Open();
    std::wstring description;
    // Makes the same complete and valid choice for either answer, so the cancelled and the
    // accepted pick differ only in the button pressed.
    const auto pick = [&](HWND picker, int answer) {
        Choose(picker, IDL_TAG_ENGINES, North->GetName());
        Choose(picker, IDL_TAG_ITEM_TYPES, "Integer Table");
        Choose(picker, IDL_TAG_ITEM_NAMES, "Recipe");
        SetDlgItemTextA(picker, IDE_TAG_START, "0");
        SetDlgItemTextA(picker, IDE_TAG_COUNT, "10");
        Press(picker, answer);
    };
    // Handlers are set up before the Press that opens their dialog, because that Press comes back
    // only after the dialog has been answered. The picker's handlers sit inside this one, as the
    // picker opens from the column dialog.
    const WhenShown column("Configure Tables", [&](HWND box) {
        {
            // The inner block ends this handler before the next one for the same "Tag Selection"
            // title is set up, so the two never wait for the same window.
            const WhenShown cancelled("Tag Selection",
                                      [&](HWND picker) { pick(picker, IDCANCEL); });
            Press(box, IDB_TABLE_COLUMN_BROWSE);
            EXPECT_TRUE(cancelled.Done());
            EXPECT_EQ(TextOf(GetDlgItem(box, IDE_TABLE_COLUMN_TAG)), "");
            EXPECT_EQ(WideTextOf(GetDlgItem(box, IDE_TABLE_COLUMN_DESCRIPTION)), L"");
        }
        const WhenShown picked("Tag Selection", [&](HWND picker) { pick(picker, IDOK); });
        Press(box, IDB_TABLE_COLUMN_BROWSE);
        EXPECT_TRUE(picked.Done());
        // Read here because the edit control no longer exists once OK has closed the box.
        description = WideTextOf(GetDlgItem(box, IDE_TABLE_COLUMN_DESCRIPTION));
        EXPECT_NE(TextOf(GetDlgItem(box, IDE_TABLE_COLUMN_TAG)), "");
        EXPECT_FALSE(Enabled(box, IDB_TABLE_COLUMN_DELETE)) << "a new column has nothing to delete";
        // The box starts ticked for a new column, so one click clears it; the stored column is
        // still expected to have columnEnabled 1.
        Click(GetDlgItem(box, IDX_TABLE_COLUMN_ENABLED));
        Press(box, IDOK);
    });
    Press(*Dialog, IDB_TABLE_SLOT_FIRST);
    ASSERT_TRUE(column.Done());
    EXPECT_EQ(description, L"Recipe");
    const TTableDynAttr* stored = Table->GetTableDynAttr(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Title(0), L"Recipe");
    EXPECT_EQ(stored->columnEnabled, 1);
    EXPECT_EQ(stored->tableNumber, 1);
    EXPECT_EQ(static_cast<const TQuelan200Tag*>(stored->GetTag())->rangeCount, 10);
    EXPECT_EQ(WideTextOf(SlotButton(0)), L"Recipe");
    EXPECT_EQ(EnabledSlots(), (std::set<int>{0, 1}));
}

// OK refuses, with a balloon, a column without a tag, a table of more than
// 10240 elements (an unset count too) and a toggle bit outside the item's
// bits; other items store no toggle bit.
TEST_F(TableDialogTest, TheColumnDialogChecksTagElementsAndToggleBit)
{
    // A null Refusal means that OK is accepted and StoredBit is compared; otherwise RefusedAt
    // names the control the balloon points at. The limits are tried from both sides: 10241
    // elements are refused while 10240 pass, and bit 32 is refused on a 32-bit integer while 31
    // passes. A float table ignores the typed 99 and stores -1.
    const struct {
        const char* Name;
        bool Bound;
        int ItemType;
        int Count;
        const char* Bit;
        const char* Refusal;
        int RefusedAt;
        int StoredBit;
    } cases[] = {
        {"no tag", false, 5, 10, "0", "Please select a tag or click Cancel.", IDE_TABLE_COLUMN_TAG,
         0},
        {"unset count", true, 5, -1, "0", "Number of table elements must be <= 10240", IDOK, 0},
        {"too many", true, 5, 10241, "0", "Number of table elements must be <= 10240", IDOK, 0},
        {"integer bit 32", true, 5, 10240, "32", "Invalid Bit Selection.", IDOK, 0},
        {"integer bit 31", true, 5, 10240, "31", nullptr, 0, 31},
        {"integer 64 bit 63", true, 45, 10, "63", nullptr, 0, 63},
        {"float", true, 6, 10, "99", nullptr, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The recorder lives for the whole test, so a balloon from the case before would otherwise
        // still be there when ExpectOnlyError looks for a single one.
        Balloons.Clear();
        TTableDynAttr column(Table.get());
        column.description->Assign(L"Level", 0);
        if (c.Bound)
            column.SetTag(BoundTag(c.ItemType, c.Count));
        const auto dialog = OpenColumn(column, 0);
        SetDlgItemTextA(dialog->GetHandle(), IDE_TABLE_COLUMN_TOGGLE_BIT, c.Bit);
        Press(*dialog, IDOK);
        if (c.Refusal != nullptr) {
            EXPECT_FALSE(Closed(*dialog));
            ExpectBalloon(dialog->GetDlgItem(c.RefusedAt), c.Refusal);
            dialog->Destroy();
        } else {
            EXPECT_TRUE(Closed(*dialog));
            EXPECT_EQ(column.toggleBit, c.StoredBit);
        }
    }
}

// Decimal places are offered for float tables; a stored number the list
// does not hold (7 to 9) leaves it without a choice and OK keeps the number,
// one out of bounds shows 3.
TEST_F(TableDialogTest, DecimalPlacesOutsideTheListAreKept)
{
    // Stored 8 selects nothing, and OK must not take the empty choice for a new value. Stored 12
    // is replaced by 3 already when shown, and that 3 is then kept. The integer table keeps its 2
    // although the list is disabled.
    const struct {
        int ItemType;
        int Stored;
        const char* Shown;
        int Kept;
    } cases[] = {
        {6, 4, "4", 4},
        {6, 8, "", 8},
        {6, 12, "3", 3},
        {5, 2, "2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        TTableDynAttr column(Table.get());
        column.description->Assign(L"Level", 0);
        column.SetTag(BoundTag(c.ItemType, 10));
        // Set before the dialog is opened, because the list's selection is made from it during
        // set-up.
        column.decimalPlaces = c.Stored;
        const auto dialog = OpenColumn(column, 0);
        EXPECT_EQ(Enabled(dialog->GetHandle(), IDC_TABLE_COLUMN_DECIMALS), c.ItemType == 6);
        EXPECT_EQ(ComboSelection(dialog->GetDlgItem(IDC_TABLE_COLUMN_DECIMALS)), c.Shown);
        Press(*dialog, IDOK);
        ASSERT_TRUE(Closed(*dialog));
        EXPECT_EQ(column.decimalPlaces, c.Kept);
    }
}

// OK in the password dialog stores the typed text scrambled; Cancel keeps
// the password stored before.
TEST_F(TableDialogTest, TheEditPasswordIsStoredScrambledAndCancelKeepsIt)
{
    TTableDynAttr column(Table.get());
    column.description->Assign(L"Level", 0);
    column.SetTag(BoundTag(5, 10));
    // The password button is available only for a column that may be edited, which the ASSERT
    // below confirms.
    column.allowEdit = 1;
    ScramblePasswordW(L"old", *column.editPassword);
    const auto dialog = OpenColumn(column, 0);
    ASSERT_TRUE(Enabled(dialog->GetHandle(), IDB_TABLE_COLUMN_PASSWORD));

    // The cases run in order on one open dialog, and each Stored value is what the steps so far
    // leave behind: "old" survives the first Cancel, OK makes it "secret", and the last Cancel
    // leaves "secret".
    const struct {
        int Answer;
        const wchar_t* Typed;
        const wchar_t* Stored;
    } cases[] = {
        {IDCANCEL, L"new", L"old"},
        {IDOK, L"secret", L"secret"},
        {IDCANCEL, L"other", L"secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.Typed));
        std::wstring offered;
        const WhenShown prompt("Enter Table Edit Password", [&](HWND box) {
            // Taken before the next line overwrites the field, so it holds what the prompt itself
            // put there.
            offered = WideTextOf(GetDlgItem(box, IDE_PASSWORD));
            SetWindowTextW(GetDlgItem(box, IDE_PASSWORD), c.Typed);
            SetWindowTextW(GetDlgItem(box, IDE_PASSWORD_CONFIRM), c.Typed);
            Press(box, c.Answer);
        });
        Press(*dialog, IDB_TABLE_COLUMN_PASSWORD);
        ASSERT_TRUE(prompt.Done());
        TVantikStringW expected;
        ScramblePasswordW(c.Stored, expected);
        // The column dialog is still open and its OK is never pressed, so this also shows that the
        // prompt's OK writes to the column directly.
        EXPECT_STREQ(column.editPassword->GetText(), expected.GetText());
        EXPECT_NE(offered, L"") << "the prompt starts with the clear text";
    }
}

// Delete Table asks with the whole title, however long; Yes removes the
// column at once, the later ones move down, and the buttons follow.
TEST_F(TableDialogTest, DeleteTableRemovesTheColumnAndTheLaterOnesMoveDown)
{
    // With this title the question is 14 + 254 + 2 = 270 characters long, so text cut to a
    // 256-character buffer would fail the comparison below.
    const std::wstring longTitle(254, L'x');
    // The column count before each addition is the next free slot, so the four titles land in
    // slots 0 to 3.
    for (const auto& title :
         {std::wstring(L"A"), std::wstring(L"B"), longTitle, std::wstring(L"D")})
        AddColumn(int(Table->CountColumns()), title);
    Open();
    const MessageBoxRecorder boxes({IDYES});
    const WhenShown column("Configure Tables",
                           [&](HWND box) { Press(box, IDB_TABLE_COLUMN_DELETE); });
    // Opens the third column, the one with the long title. Removing it leaves 3 columns, D moves
    // from slot 3 to slot 2, and slot 3 becomes the free one with its default caption again.
    Press(*Dialog, IDB_TABLE_SLOT_FIRST + 2);
    ASSERT_TRUE(column.Done());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Delete table '" + longTitle + L"'?");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Delete Table");
    EXPECT_EQ(Table->CountColumns(), 3);
    EXPECT_EQ(Title(2), L"D");
    EXPECT_EQ(WideTextOf(SlotButton(2)), L"D");
    EXPECT_EQ(WideTextOf(SlotButton(3)), L"Table 4...");
    EXPECT_EQ(EnabledSlots(), (std::set<int>{0, 1, 2, 3}));
}

// An emptied description asks whether the column is to be cleared: No keeps
// the dialog open, Yes removes the column.
TEST_F(TableDialogTest, AnEmptiedDescriptionRemovesTheColumnAfterYes)
{
    AddColumn(0, L"A");
    AddColumn(1, L"B");
    Open();
    // The answers are used in order: the first OK in the column dialog meets No, the second Yes.
    const MessageBoxRecorder boxes({IDNO, IDYES});
    bool keptOpen = false;
    const WhenShown column("Configure Tables", [&](HWND box) {
        SetDlgItemTextW(box, IDE_TABLE_COLUMN_DESCRIPTION, L"");
        Press(box, IDOK);
        // Has to be read between the two presses, as the second one closes the box.
        keptOpen = IsWindowVisible(box) != FALSE;
        Press(box, IDOK);
    });
    Press(*Dialog, IDB_TABLE_SLOT_FIRST);
    ASSERT_TRUE(column.Done());
    EXPECT_TRUE(keptOpen);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "No Description is set.  The table will be cleared. OK to proceed?");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Configure Table");
    EXPECT_EQ(Table->CountColumns(), 1);
    EXPECT_EQ(Title(0), L"B");
}

// A column changed through its dialog makes OK forget the stored widths, so
// the list view spreads them anew; a cancelled column dialog keeps them.
TEST_F(TableDialogTest, AChangedColumnResetsTheStoredWidths)
{
    AddColumn(0, L"Level");
    Table->ResetListView();
    // Creating the list view gives the columns real widths; without this there would be no stored
    // width to keep or forget.
    Table->CreateListView();
    const int indexWidth = Table->GetStoredColumnWidth(0);
    ASSERT_GT(indexWidth, 0);
    // Cancel must come first, since OK resets the width that the Cancel case compares with.
    // Nothing is edited in either round: OK in the column dialog alone counts as a change.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        Open();
        const WhenShown column("Configure Tables", [&](HWND box) { Press(box, answer); });
        Press(*Dialog, IDB_TABLE_SLOT_FIRST);
        ASSERT_TRUE(column.Done());
        // The table dialog is closed with OK in both rounds, so only the answer to the column
        // dialog can make the difference. A stored width of -1 stands for a forgotten one.
        Press(*Dialog, IDOK);
        ASSERT_TRUE(Closed(*Dialog));
        EXPECT_EQ(Table->GetStoredColumnWidth(0), answer == IDOK ? -1 : indexWidth);
    }
}

// Relative offsets change at once; the index title and the header flag on
// OK.
TEST_F(TableDialogTest, OkKeepsTheIndexTitleAndHeaderFont)
{
    Open();
    SetDlgItemTextW(Dialog->GetHandle(), IDE_TABLE_INDEX_TITLE, L"Row");
    Click(Dialog->GetDlgItem(IDX_TABLE_HEADER_FONT));
    Click(Dialog->GetDlgItem(IDX_TABLE_RELATIVE_OFFSETS));
    // Checked before OK to tell the two kinds of setting apart: the offsets have already reached
    // the table, while the header flag, clicked just before, still reads 0.
    EXPECT_EQ(Table->GetRelativeOffsets(), 1);
    EXPECT_EQ(Table->GetUseFontForHeader(), 0);
    Press(*Dialog, IDOK);
    ASSERT_TRUE(Closed(*Dialog));
    EXPECT_STREQ(Table->GetIndexTitle().GetText(), L"Row");
    EXPECT_EQ(Table->GetUseFontForHeader(), 1);
}

// Font... edits the table's font; a table without one says so.
TEST_F(TableDialogTest, FontChoosesTheTablesFontOrReportsItsLack)
{
    Open();
    LOGFONTA courier = {};
    courier.lfHeight = -20;
    std::strcpy(courier.lfFaceName, "Courier New");
    // Stands in for the common font dialog: the callback checks what it was given, writes Courier
    // New as the user's choice and answers OK. It stays in place to the end of the test, so the
    // last check can show that the table without a font never opened the chooser.
    const CommonDialogRecorder<owl::TChooseFontDialog> fonts([&](owl::TChooseFontData& data) {
        EXPECT_EQ(
            data.Flags,
            DWORD(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL));
        // CF_INITTOLOGFONTSTRUCT makes the chooser start from LogFont, so the table's current font
        // must already be in it.
        EXPECT_STREQ(data.LogFont.lfFaceName, "Arial");
        data.LogFont = courier;
        return IDOK;
    });
    Press(*Dialog, IDB_TABLE_FONT);
    ASSERT_NE(Table->GetFont(), nullptr);
    EXPECT_STREQ(Table->GetFont()->GetLogFont().lfFaceName, "Courier New");
    Dialog->Destroy();

    // A default-constructed table has no font, which is the state this half needs.
    TTable fontless;
    TTableDialog dialog(nullptr, fontless);
    ASSERT_TRUE(dialog.Create());
    const MessageBoxRecorder boxes;
    Press(dialog, IDB_TABLE_FONT);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Table font error");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), ApplicationName());
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONHAND, UINT(MB_ICONHAND));
    EXPECT_EQ(fonts.Calls().size(), 1u);
}
