// The control-engine list dialog: its rows (sorted by name, the address cut
// for the list and for the engine), the preselection and the close check,
// Add with its strategy-file loop and its reserved id, Modify, Delete with
// the selection it leaves and the INI sections it drops only once the
// deletion takes effect, the layout on resize and the rectangle it leaves in
// the registry. The properties dialog is driven only through OK and Cancel.
//
// Every case is in one suite: the dialogs all write the same registry value
// as they close.

#include "dialogs/engines/ControllerListDialog.h"

#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/system/File.h"
#include "foundation/system/Registry.h"
#include "foundation/text/VantikString.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "resources/dialogs/engines/ControllerPropertiesIds.h"
#include "resources/foundation/StringIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/GmlStrategyFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// An engine of the list with its id reserved, as a project read from its
// file holds it.
TController* AddEngine(TControllerList& list, int id, const std::string& name,
                       const char* strategy = "")
{
    auto* engine = new TController;
    engine->SetId(id);
    engine->SetName(name.c_str());
    engine->SetStrategyFile(strategy);
    list.ReserveId(id);
    list.Add(engine);
    return engine;
}

using Row = std::array<std::string, 3>;

std::vector<Row> Rows(HWND list)
{
    std::vector<Row> rows;
    const int count = ListView_GetItemCount(list);
    for (int item = 0; item < count; ++item) {
        Row row;
        for (int column = 0; column < 3; ++column) {
            char text[300] = {};
            ListView_GetItemText(list, item, column, text, sizeof text);
            row[std::size_t(column)] = text;
        }
        rows.push_back(row);
    }
    return rows;
}

int Selected(HWND list) { return ListView_GetNextItem(list, -1, LVNI_SELECTED); }

// Selects a row as a click on it does, telling the dialog.
void ClickRow(const TControllerListDialog& dialog, int item)
{
    const HWND list = dialog.GetDlgItem(IDC_CONTROLLER_LIST);
    ListView_SetItemState(list, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    NMHDR header = {list, IDC_CONTROLLER_LIST, UINT(NM_CLICK)};
    dialog.SendMessage(WM_NOTIFY, IDC_CONTROLLER_LIST, LPARAM(&header));
}

bool Enabled(const TControllerListDialog& dialog, int id)
{
    return IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE;
}

// The control's own visibility: the dialog itself is never shown.
bool Visible(const TControllerListDialog& dialog, int id)
{
    return (GetWindowLongA(dialog.GetDlgItem(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// A control's rectangle in its dialog's client area.
RECT PlaceOf(const TControllerListDialog& dialog, int id)
{
    RECT rect;
    GetWindowRect(dialog.GetDlgItem(id), &rect);
    MapWindowPoints(nullptr, dialog.GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Answers the properties dialog that the list dialog opens with a button.
class PropertiesAnswer {
  public:
    PropertiesAnswer(const TControllerListDialog& owner, int button)
        : Driver(
            "Control Engine Properties", [button](HWND dialog) { Press(dialog, button); },
            [&owner](HWND dialog) { return GetWindow(dialog, GW_OWNER) == owner.GetHandle(); })
    {}

    bool Done() const { return Driver.Done(); }

  private:
    WhenShown Driver;
};

// Answers each strategy-file dialog with the next path (an empty one
// cancels) and keeps what it was shown.
struct StrategyFileAnswers {
    explicit StrategyFileAnswers(std::deque<std::string> paths) : Paths(std::move(paths)) {}

    std::deque<std::string> Paths;
    std::vector<std::string> Folders;
    std::string Title;
    std::string Filter;
    std::string DefaultExtension;
    CommonDialogRecorder<TFileNameDialogW> Recorder{[this](TFileNameDataW& data) {
        Folders.push_back(
            Narrow(data.Ofn.lpstrInitialDir != nullptr ? data.Ofn.lpstrInitialDir : L""));
        Title = Narrow(data.Ofn.lpstrTitle);
        Filter = Narrow(std::wstring(data.Ofn.lpstrFilter, 32));
        DefaultExtension = Narrow(data.Ofn.lpstrDefExt);
        const std::string path = Paths.empty() ? "" : Paths.front();
        if (!Paths.empty())
            Paths.pop_front();
        std::wcscpy(data.Ofn.lpstrFile, Widen(path).c_str());
        return path.empty() ? IDCANCEL : IDOK;
    }};
};

std::string IniSection(const std::string& ini, const char* engine)
{
    char text[200] = {};
    GetPrivateProfileSectionA(("ControllerInfo - " + std::string(engine)).c_str(), text,
                              sizeof text, ini.c_str());
    return text;
}

} // namespace

// An empty list closes on OK without a balloon and hands back the empty
// name; Replace and Delete are greyed.
TEST(ControllerListDialog, EmptyListClosesOnOkAndEmptiesTheName)
{
    TControllerList engines;
    TVantikString name("CE1");
    BalloonRecorder balloons;
    TControllerListDialog dialog(nullptr, &engines, 1, "", 0, &name, nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(Enabled(dialog, IDB_CONTROLLER_MODIFY));
    EXPECT_FALSE(Enabled(dialog, IDB_CONTROLLER_DELETE));
    Press(dialog, IDOK);
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    EXPECT_STREQ(name.GetText(), "");
    EXPECT_TRUE(balloons.Calls().empty());
}

// The preset name is found without regard to case; the missing-engine
// marker says so at the list; any other unknown name selects nothing
// quietly. OK then needs a selection, in selection mode too, where the
// editing buttons are hidden.
TEST(ControllerListDialog, PreselectsTheGivenNameAndNeedsASelectionOnOk)
{
    const struct {
        const char* Preset;
        int SelectionMode;
        int Selected; // row; -1 none
        bool MarkerBalloon;
    } cases[] = {
        {"line-two", 0, 1, false},
        {"~!@#$%invalidcontroller!", 1, -1, true},
        {"Line-Nine", 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Preset);
        TControllerList engines;
        AddEngine(engines, 4, "Line-Two");
        AddEngine(engines, 2, "Line-One");
        TVantikString name(c.Preset);
        BalloonRecorder balloons;
        TControllerListDialog dialog(nullptr, &engines, 1, "", c.SelectionMode, &name, nullptr);
        ASSERT_TRUE(dialog.Create());
        const HWND list = dialog.GetDlgItem(IDC_CONTROLLER_LIST);
        EXPECT_EQ(Selected(list), c.Selected);
        for (const int id : {IDB_CONTROLLER_ADD, IDB_CONTROLLER_MODIFY, IDB_CONTROLLER_DELETE})
            EXPECT_EQ(Visible(dialog, id), c.SelectionMode == 0) << "button " << id;
        EXPECT_EQ(Enabled(dialog, IDB_CONTROLLER_MODIFY), c.Selected >= 0);
        if (c.MarkerBalloon) {
            ASSERT_EQ(balloons.Calls().size(), 1u);
            const TBalloonCall& shown = balloons.Calls()[0];
            EXPECT_EQ(shown.Control, list);
            EXPECT_EQ(shown.Title, L"Control Engine Status Dynamic Attribute");
            EXPECT_EQ(shown.Text,
                      L"The control engine configured for this dynamic attribute no longer "
                      L"exists.\r\nThe dynamic attribute will be cleared unless a configured "
                      L"control engine is selected");
            EXPECT_EQ(shown.Icon, UINT(TTI_ERROR));
        } else {
            EXPECT_TRUE(balloons.Calls().empty());
        }
        balloons.Clear();

        Press(dialog, IDOK);
        if (c.Selected >= 0) {
            EXPECT_FALSE(dialog.IsWindow());
            EXPECT_STREQ(name.GetText(), "Line-Two");
            continue;
        }
        EXPECT_TRUE(dialog.IsWindow());
        ASSERT_EQ(balloons.Calls().size(), 1u);
        const TBalloonCall& shown = balloons.Calls()[0];
        EXPECT_EQ(shown.Control, dialog.GetDlgItem(IDCANCEL));
        EXPECT_EQ(shown.Title, L"Control Engine List");
        EXPECT_EQ(shown.Text, L"Please select a control engine or press Cancel");
        EXPECT_EQ(shown.Icon, UINT(TTI_INFO));
        EXPECT_STREQ(name.GetText(), c.Preset);
        ClickRow(dialog, 0);
        Press(dialog, IDOK);
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_STREQ(name.GetText(), "Line-One");
    }
}

// Rows come sorted by name whatever the slot order, carry the engine id, and
// show the strategy file's name. The primary address is read afresh from
// the engine definitions: the list shows 22 characters of it and the engine
// keeps 24, also when the address fills the definition's whole field.
TEST(ControllerListDialog, RowsAreSortedByNameAndShowTheAddressCut)
{
    const std::string longest(300, '7');
    const struct {
        std::string Address;
        const char* Shown;
        const char* Kept;
    } cases[] = {
        {"10.20.30.40", "10.20.30.40", "10.20.30.40"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuv", "abcdefghijklmnopqrstuvwx"},
        {longest, "7777777777777777777777", "777777777777777777777777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Address);
        TestEngines definitions;
        const std::string defined = definitions.Define(c.Address, "", 0, 0, 0);
        TControllerList engines;
        AddEngine(engines, 7, "Zulu", "C:\\Plant\\Zulu Line.idb");
        const TController* engine = AddEngine(engines, 3, defined, "D:\\Line1.GML");
        AddEngine(engines, 9, "alpha");
        TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        const HWND list = dialog.GetDlgItem(IDC_CONTROLLER_LIST);
        EXPECT_EQ(Rows(list),
                  (std::vector<Row>{{"alpha", "", ""},
                                    {defined, c.Shown, "Line1.GML"},
                                    {"Zulu", "", "Zulu Line.idb"}}));
        for (const auto& [row, id] : {std::pair{0, 9}, std::pair{1, 3}, std::pair{2, 7}}) {
            LVITEMA item = {};
            item.mask = LVIF_PARAM;
            item.iItem = row;
            ListView_GetItem(list, &item);
            EXPECT_EQ(item.lParam, id) << "row " << row;
        }
        EXPECT_STREQ(engine->GetLastAddress(), c.Kept);
        dialog.Destroy();
    }
}

// The rows stand as a sorted list filled in the engines' slot order holds
// them, however the names compare (case, digits, a shared beginning), each
// with its engine id; a row selected is the name OK hands back.
TEST(ControllerListDialog, RowsStandAsTheSortedListPlacesThemInSlotOrder)
{
    const std::vector<std::string> names = {"b2",        "B10",       "alpha",  "Zeta",
                                            "beta",      "10.0.0.2",  "10.0.0.10", "Alpha2",
                                            "line_4",    "Line-3",    "z",      "BETA1"};
    TControllerList engines;
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        AddEngine(engines, int(slot) * 3 + 1, names[slot]);
    TVantikString chosen("");
    TControllerListDialog dialog(nullptr, &engines, 0, "", 0, &chosen, nullptr);
    ASSERT_TRUE(dialog.Create());
    const HWND list = dialog.GetDlgItem(IDC_CONTROLLER_LIST);

    const HWND filled = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_SORTASCENDING,
                                        0, 0, 100, 100, dialog.GetHandle(), nullptr, nullptr,
                                        nullptr);
    LVCOLUMNA column = {};
    SendMessageA(filled, LVM_INSERTCOLUMNA, 0, LPARAM(&column));
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = int(slot);
        item.pszText = const_cast<char*>(names[slot].c_str());
        item.lParam = LPARAM(slot * 3 + 1);
        SendMessageA(filled, LVM_INSERTITEMA, 0, LPARAM(&item));
    }
    ASSERT_EQ(ListView_GetItemCount(list), int(names.size()));
    for (int row = 0; row < int(names.size()); ++row) {
        char shown[64] = {}, expected[64] = {};
        ListView_GetItemText(list, row, 0, shown, sizeof shown);
        ListView_GetItemText(filled, row, 0, expected, sizeof expected);
        EXPECT_STREQ(shown, expected) << "row " << row;
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        LVITEMA expectedItem = item;
        ListView_GetItem(list, &item);
        ListView_GetItem(filled, &expectedItem);
        EXPECT_EQ(item.lParam, expectedItem.lParam) << "row " << row;
    }
    DestroyWindow(filled);

    ClickRow(dialog, 4);
    EXPECT_EQ(Selected(list), 4);
    const std::string fifth = Rows(list)[4][0];
    EXPECT_TRUE(dialog.CanClose());
    EXPECT_STREQ(chosen.GetText(), fifth.c_str());
    dialog.Destroy();
}

// Modify and Delete need a selected row, and Add a free slot: each refusal
// is a balloon at its button.
TEST(ControllerListDialog, RefusesEditsThatHaveNothingToWorkOn)
{
    const struct {
        int Engines;
        int Button;
        const wchar_t* Title;
        const wchar_t* Text;
    } cases[] = {
        {2, IDB_CONTROLLER_MODIFY, L"Modify Control Engine",
         L"You must select a control engine to modify."},
        {2, IDB_CONTROLLER_DELETE, L"Delete Control Engine",
         L"You must select a control engine to delete."},
        {TControllerList::SlotCount, IDB_CONTROLLER_ADD, L"Add Control Engine",
         L"Control engine array full, can't add another."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        TControllerList engines;
        for (int id = 0; id < c.Engines; ++id)
            AddEngine(engines, id, "E" + std::to_string(id));
        BalloonRecorder balloons;
        TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        Press(dialog, c.Button);
        ASSERT_EQ(balloons.Calls().size(), 1u);
        const TBalloonCall& shown = balloons.Calls()[0];
        EXPECT_EQ(shown.Control, dialog.GetDlgItem(c.Button));
        EXPECT_EQ(shown.Title, c.Title);
        EXPECT_EQ(shown.Text, c.Text);
        EXPECT_EQ(shown.Icon, UINT(TTI_ERROR));
        EXPECT_EQ(engines.Count(), c.Engines);
        dialog.Destroy();
    }
}

// Delete asks first (with the warning about severed tags under the strategy
// option), then selects the row at the same index, the new last row, or
// nothing once the list is empty, and greys Replace and Delete then.
TEST(ControllerListDialog, DeleteAsksThenSelectsTheNextRow)
{
    const struct {
        int Engines;
        int Deleted; // row
        int Answer;
        int StrategyOption;
        int Selected; // row afterwards; -1 none
    } cases[] = {
        {3, 1, IDYES, 1, 1},
        {3, 2, IDYES, 0, 1},
        {1, 0, IDYES, 1, -1},
        {2, 1, IDNO, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Engines << " rows, row " << c.Deleted);
        TControllerList engines;
        for (int id = 0; id < c.Engines; ++id)
            AddEngine(engines, id, "E" + std::to_string(id));
        MessageBoxRecorder boxes({c.Answer});
        TControllerListDialog dialog(nullptr, &engines, c.StrategyOption, "", 0, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        const HWND list = dialog.GetDlgItem(IDC_CONTROLLER_LIST);
        ClickRow(dialog, c.Deleted);
        Press(dialog, IDB_CONTROLLER_DELETE);

        ASSERT_EQ(boxes.Calls().size(), 1u);
        const std::wstring name = L"E" + std::to_wstring(c.Deleted);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  (c.StrategyOption ? L"Warning:  Deleting will result in all connections to "
                                      L"tags from this control engine being irretrievably "
                                      L"severed.\n\nDo you want to delete: "
                                    : L"Do you want to delete: ")
                      + name);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Delete Control Engine");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_YESNO | MB_ICONEXCLAMATION),
                  UINT(MB_YESNO | MB_ICONEXCLAMATION));
        const bool deleted = c.Answer == IDYES;
        EXPECT_EQ(engines.FindById(c.Deleted) == nullptr, deleted);
        EXPECT_EQ(ListView_GetItemCount(list), c.Engines - (deleted ? 1 : 0));
        EXPECT_EQ(Selected(list), c.Selected);
        EXPECT_EQ(Enabled(dialog, IDB_CONTROLLER_MODIFY), c.Selected >= 0);
        EXPECT_EQ(Enabled(dialog, IDB_CONTROLLER_DELETE), c.Selected >= 0);
        if (deleted) {
            EXPECT_EQ(engines.AllocateId(), c.Deleted) << "the id is free again";
        }
        dialog.Destroy();
    }
}

// A deleted engine's strategy stamps leave the project INI file only when
// the deletion takes effect: when the caller installs the edited copy after
// OK, or at once in selection mode, which edits the project's own list. A
// cancelled dialog leaves the file alone.
TEST(ControllerListDialog, DeletedEngineSectionsGoOnlyWhenTheDeletionTakesEffect)
{
    const struct {
        const char* What;
        int SelectionMode;
        int Button;
        bool Installed; // the caller applies the deletions
        bool SectionKept;
    } cases[] = {
        {"cancelled", 0, IDCANCEL, false, true},
        {"installed", 0, IDOK, true, false},
        {"selection mode, cancelled", 1, IDCANCEL, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TempFile ini("[ControllerInfo - Line1]\r\nName=Line1\r\n"
                           "[ControllerInfo - Line2]\r\nName=Line2\r\n");
        TControllerList engines;
        AddEngine(engines, 1, "Line1");
        AddEngine(engines, 2, "Line2");
        MessageBoxRecorder boxes({IDYES});
        TControllerListDialog dialog(nullptr, &engines, 1, ini.Name().c_str(), c.SelectionMode,
                                     nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        ClickRow(dialog, 0);
        Press(dialog, IDB_CONTROLLER_DELETE);
        EXPECT_EQ(IniSection(ini.Name(), "Line1").empty(), c.SelectionMode != 0);
        Press(dialog, c.Button);
        EXPECT_FALSE(dialog.IsWindow());
        if (c.Installed)
            dialog.ApplyDeletedEngineSections();
        EXPECT_EQ(IniSection(ini.Name(), "Line1"), c.SectionKept ? "Name=Line1" : "");
        EXPECT_EQ(IniSection(ini.Name(), "Line2"), "Name=Line2");
    }
}

// Add asks for the strategy file, opening in the folder of the selected
// engine's strategy, else of the last row's, else in none; a file of another
// type than GML or IDB is refused and the dialog asks again; Cancel ends Add.
TEST(ControllerListDialog, AddAsksForAStrategyFileUntilOneIsChosen)
{
    const struct {
        const char* What;
        std::vector<const char*> Strategies; // one engine each
        int Selected;
        std::deque<std::string> Answers;
        std::vector<std::string> Folders;
    } cases[] = {
        {"empty list", {}, -1, {""}, {""}},
        {"selected row", {"C:\\A\\x.idb", "C:\\B\\y.idb"}, 0, {""}, {"C:\\A"}},
        {"last row", {"C:\\A\\x.idb", "C:\\B\\C\\y.idb"}, -1, {""}, {"C:\\B\\C"}},
        {"not a strategy", {}, -1, {"C:\\Plant\\Line.txt", ""}, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TControllerList engines;
        for (std::size_t i = 0; i < c.Strategies.size(); ++i)
            AddEngine(engines, int(i), "E" + std::to_string(i), c.Strategies[i]);
        StrategyFileAnswers files(c.Answers);
        MessageBoxRecorder boxes;
        TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        if (c.Selected >= 0)
            ClickRow(dialog, c.Selected);
        Press(dialog, IDB_CONTROLLER_ADD);

        EXPECT_EQ(files.Folders, c.Folders);
        EXPECT_EQ(files.Title, "Strategy File Name Selection");
        EXPECT_EQ(files.Filter, std::string("Corvane Strategy (*.idb)\0*.IDB\0\0", 32));
        EXPECT_EQ(files.DefaultExtension, "IDB");
        EXPECT_EQ(boxes.Calls().size(), c.Folders.size() - 1);
        for (const TMessageBoxCall& box : boxes.Calls()) {
            EXPECT_EQ(box.Text, L"Not a Quelan Strategy!");
            EXPECT_EQ(box.Caption, L"Severe Warning!");
            EXPECT_EQ(box.Flags & MB_TYPEMASK, UINT(MB_OK));
        }
        EXPECT_EQ(engines.Count(), int(c.Strategies.size()));
        dialog.Destroy();
    }
}

// A strategy file named outside the ANSI code page is refused with the
// message naming it, and Add ends without an engine.
TEST(ControllerListDialog, AddRefusesAStrategyNamedOutsideTheCodePage)
{
    TControllerList engines;
    TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
    ASSERT_TRUE(dialog.Create());
    ExpectChoiceRefused(L"C:\\Plant\\Line \u03a9.GML", [&] { Press(dialog, IDB_CONTROLLER_ADD); });
    EXPECT_EQ(engines.Count(), 0);
    dialog.Destroy();
}

// A strategy of GML in capitals passes; the new engine takes the name its
// strategy keeps and the lowest free id. On OK it joins the list, selected,
// and the project's engines count as changed; on Cancel the id it held is
// free again.
TEST(ControllerListDialog, AddedEngineJoinsTheListOnlyOnOk)
{
    const TempFolder folder("EngineListAdd");
    GmlStrategyFixture strategy;
    strategy.EngineName("PLANT");
    const std::string written = strategy.WriteIn(folder.Path(), "Line");
    const std::string path = written.substr(0, written.size() - 3) + "GML";
    for (const int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        TConProject project;
        project.ScannerTagsNeedRegeneration = 0;
        TControllerList engines;
        AddEngine(engines, 0, "CE0");
        AddEngine(engines, 2, "CE2");
        StrategyFileAnswers files({path});
        TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        {
            PropertiesAnswer properties(dialog, button);
            Press(dialog, IDB_CONTROLLER_ADD);
            EXPECT_TRUE(properties.Done());
        }
        const HWND list = dialog.GetDlgItem(IDC_CONTROLLER_LIST);
        const TController* added = engines.FindById(1);
        if (button == IDOK) {
            ASSERT_NE(added, nullptr);
            EXPECT_STREQ(added->GetName(), "PLANT");
            EXPECT_STREQ(added->GetStrategyFile()->GetPath(), path.c_str());
            EXPECT_EQ(Rows(list)[std::size_t(Selected(list))][0], "PLANT");
            EXPECT_TRUE(Enabled(dialog, IDB_CONTROLLER_DELETE));
            EXPECT_EQ(project.ScannerTagsNeedRegeneration, 1);
            EXPECT_EQ(engines.AllocateId(), 3);
        } else {
            EXPECT_EQ(added, nullptr);
            EXPECT_EQ(ListView_GetItemCount(list), 2);
            EXPECT_EQ(project.ScannerTagsNeedRegeneration, 0);
            EXPECT_EQ(engines.AllocateId(), 1) << "the new engine's id is free again";
        }
        dialog.Destroy();
    }
}

// The new engine takes the lowest id that no engine holds and no tag of the
// project names: the tags of a deleted engine keep its id (0 here) and must
// not come to name the newcomer. An id the user types is taken as typed.
TEST(ControllerListDialog, AddTakesAnIdThatNoTagNamesUnlessOneIsTyped)
{
    const TempFolder folder("EngineListIds");
    const std::string path = GmlStrategyFixture().WriteIn(folder.Path(), "Line");
    for (const std::string typed : {"", "0"}) {
        SCOPED_TRACE(typed);
        TConProject project;
        auto* window = new TMMIDrawWindow(nullptr, WindowPropertiesFor(L"Window", 1).get());
        window->MarkContentsLoaded();
        auto* tag = new TQuelan200Tag;
        tag->engineId = 0;
        tag->itemType = itInteger;
        tag->objectId = 2;
        tag->SetName("nInt2");
        auto* visibility = new TDynAttrVisibleBlink;
        visibility->SetTag(tag);
        auto* rectangle = new TRectangle(10, 10, 30, 20, 1);
        rectangle->GetOrCreateInterface().SetEngineAttr(visibility);
        window->GetContents()->Add(rectangle);
        project.Drawings->Add(window);
        TControllerList engines;
        AddEngine(engines, 1, "CE1");
        StrategyFileAnswers files({path});
        TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        {
            WhenShown properties(
                "Control Engine Properties",
                [&](HWND engine) {
                    if (!typed.empty())
                        SetDlgItemTextA(engine, IDE_ENGINE_ID, typed.c_str());
                    Press(engine, IDOK);
                },
                [&dialog](HWND engine) {
                    return GetWindow(engine, GW_OWNER) == dialog.GetHandle();
                });
            Press(dialog, IDB_CONTROLLER_ADD);
            EXPECT_TRUE(properties.Done());
        }
        const TController* added = engines.FindByName("PLANT");
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetId(), typed.empty() ? 2 : 0);
        dialog.Destroy();
    }
}

// Modify, by its button or a double-click, edits a copy of the selected
// engine; OK puts the copy in the engine's place and its row, selected, in
// the list, and marks the engines changed and every window modified; Cancel
// leaves all as it was.
TEST(ControllerListDialog, ModifyReplacesTheEngineByTheEditedCopyOnOk)
{
    const struct {
        int Button;
        bool DoubleClick;
    } cases[] = {{IDOK, false}, {IDCANCEL, false}, {IDOK, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Button << (c.DoubleClick ? " double-click" : ""));
        TConProject project;
        project.ScannerTagsNeedRegeneration = 0;
        auto* window = new TMMIDrawWindow(nullptr, WindowPropertiesFor(L"Window", 1).get());
        project.Drawings->Add(window);
        TControllerList engines;
        AddEngine(engines, 5, "CE5");
        AddEngine(engines, 8, "CE8");
        TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        const HWND list = dialog.GetDlgItem(IDC_CONTROLLER_LIST);
        ClickRow(dialog, 1);
        {
            PropertiesAnswer properties(dialog, c.Button);
            if (c.DoubleClick) {
                NMHDR header = {list, IDC_CONTROLLER_LIST, UINT(NM_DBLCLK)};
                dialog.SendMessage(WM_NOTIFY, IDC_CONTROLLER_LIST, LPARAM(&header));
            } else {
                Press(dialog, IDB_CONTROLLER_MODIFY);
            }
            EXPECT_TRUE(properties.Done());
        }
        const TController* engine = engines.FindById(8);
        ASSERT_NE(engine, nullptr);
        EXPECT_STREQ(engine->GetName(), "CE8");
        EXPECT_EQ(engines.Count(), 2);
        EXPECT_EQ(Rows(list)[std::size_t(Selected(list))][0], "CE8");
        EXPECT_EQ(project.ScannerTagsNeedRegeneration, c.Button == IDOK ? 1 : 0);
        EXPECT_EQ(window->IsModified(), c.Button == IDOK ? 1 : 0);
        dialog.Destroy();
    }
}

// A resize moves OK, Cancel and Help with the bottom edge and the editing
// buttons with the right edge (they stay hidden in selection mode), grows
// the list by as much, and gives each column a third of it. The dialog
// shrinks no further than four OK buttons wide and eight high.
TEST(ControllerListDialog, ResizeMovesTheButtonsAndGrowsTheList)
{
    constexpr int dx = 60;
    constexpr int dy = 40;
    for (const int selectionMode : {0, 1}) {
        SCOPED_TRACE(selectionMode);
        TControllerList engines;
        AddEngine(engines, 1, "CE1");
        TControllerListDialog dialog(nullptr, &engines, 1, "", selectionMode, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create());
        const RECT ok = PlaceOf(dialog, IDOK);
        const RECT help = PlaceOf(dialog, IDHELP);
        const RECT editing = PlaceOf(dialog, IDB_CONTROLLER_DELETE);
        const RECT list = PlaceOf(dialog, IDC_CONTROLLER_LIST);
        RECT frame;
        GetWindowRect(dialog.GetHandle(), &frame);
        SetWindowPos(dialog.GetHandle(), nullptr, 0, 0, frame.right - frame.left + dx,
                     frame.bottom - frame.top + dy, SWP_NOMOVE | SWP_NOZORDER);

        EXPECT_EQ(PlaceOf(dialog, IDOK).top, ok.top + dy);
        EXPECT_EQ(PlaceOf(dialog, IDOK).left, ok.left);
        EXPECT_EQ(PlaceOf(dialog, IDHELP).top, help.top + dy);
        EXPECT_TRUE(Visible(dialog, IDOK));
        EXPECT_EQ(PlaceOf(dialog, IDB_CONTROLLER_DELETE).left,
                  selectionMode ? editing.left : editing.left + dx);
        EXPECT_EQ(PlaceOf(dialog, IDB_CONTROLLER_DELETE).top, editing.top);
        EXPECT_EQ(Visible(dialog, IDB_CONTROLLER_DELETE), selectionMode == 0);
        const RECT grown = PlaceOf(dialog, IDC_CONTROLLER_LIST);
        EXPECT_EQ(grown.right - grown.left, list.right - list.left + dx);
        EXPECT_EQ(grown.bottom - grown.top, list.bottom - list.top + dy);
        RECT client;
        GetClientRect(dialog.GetDlgItem(IDC_CONTROLLER_LIST), &client);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(ListView_GetColumnWidth(dialog.GetDlgItem(IDC_CONTROLLER_LIST), column),
                      client.right / 3);

        MINMAXINFO limits = {};
        dialog.SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, 4 * (ok.right - ok.left));
        EXPECT_EQ(limits.ptMinTrackSize.y, 8 * (ok.bottom - ok.top));
        dialog.Destroy();
    }
}

// The dialog's window rectangle goes to the registry as it closes: left,
// top, width and height.
TEST(ControllerListDialog, ClosingWritesTheWindowRectangle)
{
    TControllerList engines;
    WriteRegistryStringById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_CLIST_POS, "none");
    TControllerListDialog dialog(nullptr, &engines, 1, "", 0, nullptr, nullptr);
    ASSERT_TRUE(dialog.Create());
    MoveWindow(dialog.GetHandle(), 123, 45, 401, 302, FALSE);
    Press(dialog, IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    char text[64] = {};
    ReadRegistryValueById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_CLIST_POS, text, sizeof text);
    EXPECT_STREQ(text, "123,45,401,302");
}
