// The runtime setup sheet's I/O Unit Tags page inside a sheet of the test's
// own, on a project whose engines' strategies the test gives: which units
// become rows and how they are ordered and checked, the check-all button,
// and how OK rebuilds the engines' via-engine unit sets after the firmware
// question.

#include "dialogs/settings/RuntimeSetupPage4.h"

#include "foundation/system/Help.h"
#include "project/ConProject.h"
#include "resources/dialogs/settings/RuntimeSetupPage4Ids.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/TypeListCache.h"

#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <deque>
#include <string>
#include <vector>

using testing_support::ClickListCheckBox;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::PressListSpace;
using testing_support::TextOf;

namespace {

constexpr const char* Rts4FirmwareQuestion =
    "Accessing I/O Unit information via the controller requires controller firmware version "
    "R7.0a or higher. Do you want to continue?";

struct TRts4UnitSpec {
    int ItemType;
    const char* Name;
    int ObjectId;
    std::uint64_t Model;
};

// A project with engines whose strategies hold the units given.
struct TRts4UnitProject {
    void AddEngine(int id, const char* name, std::vector<TRts4UnitSpec> units,
                   bool hasStrategy = true)
    {
        auto* engine = new TController;
        engine->SetId(id);
        engine->SetName(name);
        GetControllerList()->Add(engine);
        if (!hasStrategy)
            return;
        TStrategyTypeLists& lists = Strategies.ListsOf(id);
        for (const TRts4UnitSpec& spec : units) {
            auto* unit = new TQuelan200Tag;
            unit->itemType = spec.ItemType;
            unit->SetName(spec.Name);
            unit->objectId = spec.ObjectId;
            unit->unitMask = std::uint32_t(spec.Model);
            unit->unitMaskHigh = std::uint32_t(spec.Model >> 32);
            EXPECT_TRUE(lists.AddObject(unit)) << spec.Name;
        }
    }
    TController& Engine(int id) const { return *GetControllerList()->FindById(id); }

    TConProject Project;
    TestStrategyMgr Strategies;
};

// The page alone in a sheet of the test's, open and modeless.
struct TRts4UnitsPage {
    TRts4UnitsPage()
        : Sheet(nullptr, "Runtime Setup", 0, false, PSH_NOAPPLYNOW | PSH_HASHELP),
          Page(&Sheet, nullptr)
    {
        EXPECT_TRUE(Sheet.Create());
    }
    ~TRts4UnitsPage() { Sheet.Destroy(); }

    HWND List() const { return GetDlgItem(Page.GetHandle(), IDL_RTS4_UNITS); }
    HWND Button() const { return GetDlgItem(Page.GetHandle(), IDB_RTS4_CHECK_ALL); }
    int Rows() const { return int(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0)); }
    std::string Row(int row) const
    {
        char text[128] = "";
        LVITEMA item = {};
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(List(), LVM_GETITEMTEXTA, row, LPARAM(&item));
        return text;
    }
    int RowOf(const char* text) const
    {
        for (int row = 0; row < Rows(); ++row)
            if (Row(row) == text)
                return row;
        ADD_FAILURE() << text;
        return -1;
    }
    // The list is virtual: the page keeps the rows' data.
    LPARAM Data(int row) const { return Page.GetRowData(row); }
    bool Checked(int row) const { return ListView_GetCheckState(List(), row) != 0; }
    // As the user does it: Space on the row when its check is to change.
    void Check(const char* text, bool checked) const
    {
        const int row = RowOf(text);
        if (Checked(row) != checked)
            PressListSpace(List(), row);
        EXPECT_EQ(Checked(row), checked) << text;
    }
    std::vector<bool> Checks() const
    {
        std::vector<bool> checks;
        for (int row = 0; row < Rows(); ++row)
            checks.push_back(Checked(row));
        return checks;
    }
    bool Ok()
    {
        Press(Sheet, IDOK);
        return !Sheet.IsWindow() && Sheet.GetReturnValue() == IDOK;
    }

    owl::TPropertySheet Sheet;
    TRuntimeSetupPage4 Page;
};

// Engine A (id 5) and engine B (id 3), B reading its unit 9 through the
// engine; engine C (id 7) has no strategy.
void AddRts4UnitEngines(TRts4UnitProject& project)
{
    project.AddEngine(5, "A",
                      {
                          {42, "AD1", 0x12345, 0},
                          {43, "D64", 7, 0},
                          {8, "DIG", 11, 0x100},
                          {8, "DIG2", 12, 0x200},
                          {10, "AN1", 13, 1},
                          {10, "AN2", 14, 0x2000000},
                          {10, "AN3", 15, 0},
                          {10, "AN4", 16, 0x100000001},
                          {42 + 256, "PTR", 17, 0},
                          {9, "OTHER", 18, 0},
                      });
    project.AddEngine(3, "B", {{42, "U1", 9, 0}});
    project.Engine(3).AddViaEngineIoUnit(9);
    project.AddEngine(7, "C", {}, false);
}

} // namespace

// Units of the four I/O unit types become rows "engine : unit", sorted by
// text: pointers, models 0x100 and 0x200, analog units of other models
// than 1 and 0x2000000 and other item types are left out. A unit in its
// engine's set is unchecked; the row's data keeps the whole object id.
// Each engine's lists are cached for the project.
TEST(RuntimeSetupPage4, ListsTheEnginesUnits)
{
    TRts4UnitProject project;
    AddRts4UnitEngines(project);
    TRts4UnitsPage open;
    std::vector<std::string> rows;
    for (int row = 0; row < open.Rows(); ++row)
        rows.push_back(open.Row(row));
    EXPECT_EQ(rows,
              (std::vector<std::string>{"A : AD1", "A : AN1", "A : AN2", "A : D64", "B : U1"}));
    EXPECT_EQ(open.Checks(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(TextOf(open.Button()), "UnCheck All");
    const LPARAM data = open.Data(open.RowOf("A : AD1"));
    EXPECT_EQ(TRuntimeSetupPage4::RowEngineId(data), 5);
    EXPECT_EQ(TRuntimeSetupPage4::RowObjectId(data), 0x12345);
    EXPECT_NE(GetTypeListCache()->Get(5), nullptr);
    EXPECT_NE(GetTypeListCache()->Get(3), nullptr);
}

// Without engines the list is empty, the button reads "Check All" and OK
// accepts without a question.
TEST(RuntimeSetupPage4, NoEnginesNoRows)
{
    TRts4UnitProject project;
    TRts4UnitsPage open;
    EXPECT_EQ(open.Rows(), 0);
    EXPECT_EQ(TextOf(open.Button()), "Check All");
    MessageBoxRecorder boxes;
    EXPECT_TRUE(open.Ok());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(project.Project.ScannerTagsNeedRegeneration, 0);
}

// The button checks every row and offers "Uncheck All", then unchecks every
// row and offers "Check All"; OK stores the rows so.
TEST(RuntimeSetupPage4, CheckAllTogglesEveryRow)
{
    TRts4UnitProject project;
    AddRts4UnitEngines(project);
    TRts4UnitsPage open;
    const struct {
        const char* Before;
        bool Checked;
        const char* After;
    } clicks[] = {{"UnCheck All", false, "Check All"},
                  {"Check All", true, "Uncheck All"},
                  {"Uncheck All", false, "Check All"}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.Before);
        EXPECT_EQ(TextOf(open.Button()), click.Before);
        Press(open.Page, IDB_RTS4_CHECK_ALL);
        EXPECT_EQ(open.Checks(), std::vector<bool>(5, click.Checked));
        EXPECT_EQ(TextOf(open.Button()), click.After);
    }
    // OK takes the rows as the button left them.
    MessageBoxRecorder boxes({IDYES});
    EXPECT_TRUE(open.Ok());
    for (const int unit : {0x12345, 7, 13, 14})
        EXPECT_TRUE(project.Engine(5).IsViaEngineIoUnit(unit)) << unit;
    EXPECT_TRUE(project.Engine(3).IsViaEngineIoUnit(9));
}

// A click on a row's check box and Space on the focused row each toggle
// that row alone, and the button follows: "Check All" once no row is
// checked, "UnCheck All" again as soon as one is. OK stores the rows so.
TEST(RuntimeSetupPage4, ClickAndSpaceToggleOneRow)
{
    TRts4UnitProject project;
    AddRts4UnitEngines(project);
    TRts4UnitsPage open;
    // Rows: A : AD1, A : AN1, A : AN2, A : D64, B : U1.
    const struct {
        const char* Row;
        bool Click;
        std::vector<bool> Checks;
        const char* Button;
    } steps[] = {
        {"B : U1", true, {true, true, true, true, true}, "UnCheck All"},
        {"B : U1", false, {true, true, true, true, false}, "UnCheck All"},
        {"A : AD1", true, {false, true, true, true, false}, "UnCheck All"},
        {"A : AN1", false, {false, false, true, true, false}, "UnCheck All"},
        {"A : AN2", true, {false, false, false, true, false}, "UnCheck All"},
        {"A : D64", true, {false, false, false, false, false}, "Check All"},
        {"A : D64", false, {false, false, false, true, false}, "UnCheck All"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.Row) + (step.Click ? " clicked" : " Space"));
        const int row = open.RowOf(step.Row);
        if (step.Click)
            ASSERT_TRUE(ClickListCheckBox(open.List(), row));
        else
            PressListSpace(open.List(), row);
        EXPECT_EQ(open.Checks(), step.Checks);
        EXPECT_EQ(TextOf(open.Button()), step.Button);
    }
    const int b = open.RowOf("B : U1");

    // A click on the row's text selects it and leaves its check alone.
    RECT label = {};
    ListView_GetItemRect(open.List(), b, &label, LVIR_LABEL);
    const LPARAM at = MAKELPARAM((label.left + label.right) / 2, (label.top + label.bottom) / 2);
    SendMessageA(open.List(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(open.List(), WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(open.Checked(b));
    EXPECT_EQ(ListView_GetNextItem(open.List(), -1, LVNI_SELECTED), b);

    MessageBoxRecorder boxes({IDYES});
    EXPECT_TRUE(open.Ok());
    EXPECT_TRUE(project.Engine(5).IsViaEngineIoUnit(0x12345));
    EXPECT_FALSE(project.Engine(5).IsViaEngineIoUnit(7));
    EXPECT_TRUE(project.Engine(3).IsViaEngineIoUnit(9));
}

// Typing a row's first letters moves the focus to it, as in any list.
TEST(RuntimeSetupPage4, TypingFindsTheRow)
{
    TRts4UnitProject project;
    AddRts4UnitEngines(project);
    TRts4UnitsPage open;
    SendMessageA(open.List(), WM_CHAR, 'b', 1);
    EXPECT_EQ(ListView_GetNextItem(open.List(), -1, LVNI_FOCUSED), open.RowOf("B : U1"));
}

// With a unit unchecked OK asks the firmware question first: No keeps the
// sheet open and changes no engine; Yes puts each unchecked unit's whole
// object id into its engine's set and marks the project's engine data
// changed, which empties the strategy cache.
TEST(RuntimeSetupPage4, UncheckedUnitsAskFirstAndNoChangesNothing)
{
    TRts4UnitProject project;
    AddRts4UnitEngines(project);
    TRts4UnitsPage open;
    open.Check("A : AD1", false);
    {
        MessageBoxRecorder boxes({IDNO});
        EXPECT_FALSE(open.Ok());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), Rts4FirmwareQuestion);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "I/O Unit Tags");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_YESNO));
    }
    EXPECT_FALSE(project.Engine(5).IsViaEngineIoUnit(0x12345));
    EXPECT_TRUE(project.Engine(3).IsViaEngineIoUnit(9));
    EXPECT_EQ(project.Project.ScannerTagsNeedRegeneration, 0);
    EXPECT_NE(GetTypeListCache()->Get(5), nullptr);

    MessageBoxRecorder boxes({IDYES});
    EXPECT_TRUE(open.Ok());
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(project.Engine(5).IsViaEngineIoUnit(0x12345));
    EXPECT_FALSE(project.Engine(5).IsViaEngineIoUnit(0x2345));
    EXPECT_FALSE(project.Engine(5).IsViaEngineIoUnit(7));
    EXPECT_TRUE(project.Engine(3).IsViaEngineIoUnit(9));
    EXPECT_EQ(project.Project.ScannerTagsNeedRegeneration, 1);
    EXPECT_FALSE(GetTypeListCache()->HasAny());
}

// With every unit checked OK asks nothing and empties every set; the
// project is marked only when a row differs from what the page showed.
TEST(RuntimeSetupPage4, AllCheckedEmptiesTheSets)
{
    const struct {
        bool ViaBefore;
        bool Marked;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ViaBefore);
        TRts4UnitProject project;
        project.AddEngine(3, "B", {{42, "U1", 9, 0}});
        if (c.ViaBefore)
            project.Engine(3).AddViaEngineIoUnit(9);
        project.Engine(3).AddViaEngineIoUnit(1234);
        TRts4UnitsPage open;
        open.Check("B : U1", true);
        MessageBoxRecorder boxes;
        EXPECT_TRUE(open.Ok());
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_FALSE(project.Engine(3).IsViaEngineIoUnit(9));
        EXPECT_FALSE(project.Engine(3).IsViaEngineIoUnit(1234));
        EXPECT_EQ(project.Project.ScannerTagsNeedRegeneration, c.Marked ? 1 : 0);
    }
}

// The sheet's Help button opens the runtime setup topic.
TEST(RuntimeSetupPage4, HelpOpensTheRuntimeSetupTopic)
{
    TRts4UnitProject project;
    TRts4UnitsPage open;
    HtmlHelpRecorder help;
    Press(open.Sheet, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(137217));
    EXPECT_EQ(help.Calls()[0].File, HelpFilePath);
}
