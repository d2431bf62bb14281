// The Window menu of the running configurator: New..., Copy... and
// Delete... with Undo, More Windows..., Export Window... and Import
// Window... with its engine mapping, and one window carried through the
// Edit, Configure and Window menus from its making to its save.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "dynattr/AttrKinds.h"
#include "editor/MMIDrawWindow.h"
#include "editor/WindowExport.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/dynattr/DynAttrColorDialogIds.h"
#include "resources/dialogs/settings/ImportWindowControllerDlgIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/EngineDefinitions.h"
#include "support/ScannerEngine.h"
#include "support/StrategyFixture.h"
#include "support/WindowPropertiesFor.h"
#include "tags/ControllerList.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <iterator>
#include <set>
#include <string>

class ProgramRunWindow : public ProgramRunFixture {};

namespace {

// A project of twelve shown windows, "Window 1" to "Window 12", each with
// one rectangle.
void WriteTwelveWindowProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    for (int id = 0; id < 12; ++id) {
        auto properties = testing_support::WindowPropertiesFor(
            (L"Window " + std::to_wstring(id + 1)).c_str(), id);
        properties->Style |= WS_VISIBLE;
        properties->X = 20 * id;
        properties->Y = 15 * id;
        auto* window = new TMMIDrawWindow(nullptr, properties.get());
        TPicture contents(0);
        contents.Add(ProjectRectangle(0).release());
        window->SetContents(&contents);
        project.Drawings->Add(window);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
    }
    ASSERT_NE(project.WriteProjectFile(), 0);
}

} // namespace

// With twelve windows open, "More Windows..." lists them all; the window
// chosen eleventh in the list comes to the top.
TEST_F(ProgramRunWindow, BringsTheWindowChosenFromMoreWindowsToTheFront)
{
    const std::string path = Folder.In("Twelve.UUI");
    WriteTwelveWindowProject(path);
    ProgramUser user(path);
    ASSERT_NE(user.WaitForDrawWindow("Window 12"), nullptr);
    ASSERT_TRUE(user.CaptionShows(path));
    ASSERT_TRUE(ComesTrue([&] { return user.DrawWindows().size() == 12u; }));
    user.BringToFront();

    const HWND list = user.OpenDialog(CM_MORE_WINDOWS, "Bring Window To Front");
    ASSERT_NE(list, nullptr);
    const HWND names = GetDlgItem(list, 101);
    ASSERT_EQ(SendMessageA(names, LB_GETCOUNT, 0, 0), 12);
    const std::string chosen = ListEntryText(names, 10);
    ASSERT_FALSE(chosen.empty());
    const HWND window = user.DrawWindowTitled(chosen);
    ASSERT_NE(window, nullptr) << chosen;
    ASSERT_NE(user.DrawWindows().front(), window);
    SendMessageA(names, LB_SETCURSEL, 10, 0);
    PostMessageA(list, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(list));

    EXPECT_TRUE(ComesTrue([&] { return user.DrawWindows().front() == window; }))
        << "the chosen window is on top";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    user.BringToFront();
    user.CloseAsksToSave();
}

namespace {

// The window-settings dialog of the caption, once it shows, takes the name
// and OK; false when the dialog did not come.
bool NameWindowInDialog(ProgramUser& user, const char* caption, const char* name)
{
    const HWND dialog = user.WaitForDialog(caption);
    if (dialog == nullptr)
        return false;
    SendDlgItemMessageA(dialog, IDE_WINPROP_NAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

// A Window menu command whose window-settings dialog (by caption) names
// the window it makes; the window once the program has made it, null when
// the dialog or the window did not come.
HWND MakeWindowThroughMenu(ProgramUser& user, int command, const char* caption, const char* name)
{
    user.Choose(command);
    return NameWindowInDialog(user, caption, name) ? user.WaitForDrawWindow(name) : nullptr;
}

// Window > Delete... with the window of that name chosen and OK; false when
// the dialog did not come or does not list the window.
bool DeleteWindowThroughMenu(ProgramUser& user, const char* name)
{
    const HWND dialog = user.OpenDialog(CM_DELETE_WINDOW, "Delete Window(s)");
    if (dialog == nullptr)
        return false;
    const HWND list = GetDlgItem(dialog, IDL_WINDOW_DELETE);
    const LRESULT line =
        SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name));
    if (line == LB_ERR)
        return false;
    SendMessageA(list, LB_SETSEL, TRUE, line);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

// Copy... makes "Pumps 3" of the active window, Delete... takes it away and
// Undo brings it back.
void CopyDeleteAndRestore(ProgramUser& user)
{
    const HWND copy = MakeWindowThroughMenu(user, CM_COPY_WINDOW, "Copy Window", "Pumps 3");
    ASSERT_NE(copy, nullptr) << "Copy Window made no window";
    ASSERT_TRUE(DeleteWindowThroughMenu(user, "Pumps 3"));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(copy) == 0; })) << "the copy stayed";
    ASSERT_TRUE(user.Carry(CM_UNDO));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(copy) != 0; }))
        << "Undo did not bring the copy back";
}

} // namespace

// Window > New... makes "Pumps", Copy... copies it as "Pumps 3", Delete...
// takes the copy away and Edit > Undo brings it back.
TEST_F(ProgramRunWindow, MakesCopiesDeletesAndRestoresWindowsThroughTheWindowMenu)
{
    ProgramUser user;
    ASSERT_NE(user.MakeNewProject(Folder.In("Pumps.UUI")), nullptr);

    const HWND pumps = MakeWindowThroughMenu(user, CM_NEW_WINDOW, "New Window", "Pumps");
    ASSERT_NE(pumps, nullptr) << "New Window made no window";
    EXPECT_TRUE(ComesTrue([&] { return IsWindowVisible(pumps) != 0; }));

    ASSERT_NO_FATAL_FAILURE(CopyDeleteAndRestore(user));
    EXPECT_TRUE(IsWindow(pumps));
    EXPECT_TRUE(user.CloseAsksToSave()) << "the new windows are not saved";
}

// Export Window... writes the active window to the chosen ".ixw" file
// without its id; Import Window... reads it back into the engine mapping
// dialog, whose Cancel leaves the project as it was.
TEST_F(ProgramRunWindow, ExportsTheActiveWindowAndImportsItUpToTheEngineMapping)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);

    const std::string exported = Folder.In("Boiler.ixw");
    user.Choose(CM_EXPORT_WINDOW);
    ASSERT_TRUE(user.AnswerFileDialog("Export Window As", exported));
    ComesTrue([&] { return daskel::TFile(exported.c_str()).Exists() != 0; }, 10000);
    {
        TConProject reading;
        TWindowFileObjects read;
        ASSERT_EQ(ReadExportedWindowFile(exported.c_str(), read), TExportedWindowRead::Read);
        EXPECT_STREQ(read.Properties->Name, L"Boiler");
        EXPECT_EQ(read.Properties->WindowId, TWindowProperties::NoWindowId);
        ASSERT_EQ(read.Contents->GetCount(), 1);
        EXPECT_EQ(read.Contents->At(0)->IsA(), TypeId::TRectangle);
    }

    user.Choose(CM_IMPORT_WINDOW);
    ASSERT_TRUE(user.AnswerFileDialog("Import Window", exported));
    const HWND mapping = user.WaitForDialog("Choose Imported Window Control Engines");
    ASSERT_NE(mapping, nullptr);
    PostMessageA(mapping, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Closes(mapping));
    EXPECT_EQ(user.DrawWindowTitled("Imported Window"), nullptr);
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing was changed";
}

namespace {

// Edit Dynamic Attributes on the selected rectangle: its Fill Color bound
// to «Speed» of the named engine through the page's picker, applied by
// the row's tick, then OK.
void ColourOnSpeed(ProgramUser& user, const std::string& engine)
{
    const HWND dialog = user.OpenDialog(CM_EDIT_DYNAMIC_ATTRIBUTES, AttributesCaption);
    ASSERT_NE(dialog, nullptr) << "Edit Dynamic Attributes opened no dialog";
    const HWND page = ShowEngineRow(dialog, FillColorKind, "Fill Color");
    ASSERT_NE(page, nullptr) << "the Fill Color page is not shown";
    // A click on the tag line, its release included: the line would keep
    // the mouse.
    const HWND tagLine = GetDlgItem(page, IDE_TAG_LINE);
    SendMessageA(tagLine, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageA(tagLine, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(GetDlgItem(page, IDC_PICKER_ITEM)) != 0; }))
        << "the tag line opened no picker";
    ASSERT_NO_FATAL_FAILURE(ChooseInCombo(page, IDC_PICKER_ENGINE, engine.c_str()));
    ASSERT_NO_FATAL_FAILURE(ChooseInCombo(page, IDC_PICKER_ITEM, "Speed"));
    // The page's OK takes the picker back to the tag line, as the row's tick
    // would before it applies the page.
    SendMessageA(page, WM_COMMAND, IDOK, LPARAM(GetDlgItem(page, IDOK)));
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(GetDlgItem(page, IDC_PICKER_ITEM)) == 0; }))
        << "the picker stayed";
    // A new colour follows the Current Value, whose cut-offs it needs.
    const char* const cutOffs[] = {"10", "20", "30", "40"};
    const int cutOffEdits[] = {IDE_COLOR_CUTOFF_1, IDE_COLOR_CUTOFF_2, IDE_COLOR_CUTOFF_3,
                               IDE_COLOR_CUTOFF_4};
    for (std::size_t i = 0; i < std::size(cutOffs); ++i)
        SetDlgItemTextA(page, cutOffEdits[i], cutOffs[i]);
    ASSERT_TRUE(Handled(dialog));
    // The row's name again gives the list the focus and keeps the page; a
    // second click there within the double-click time would be a double
    // click.
    Sleep(GetDoubleClickTime() + 100);
    ShowEngineRow(dialog, FillColorKind, "Fill Color");
    ASSERT_TRUE(ComesTrue([&] { return ShownPage(dialog) == page; }));
    ASSERT_TRUE(TickSelectedRow(dialog)) << "the Fill Color page was refused";
    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";
}

// Window > Export Window... of the active window to the file, then Import
// Window... of it: the imported engine mapped onto the current list's row,
// the window named in Window Properties.
void ExportAndImport(ProgramUser& user, const std::string& file, int currentRow, const char* name)
{
    user.Choose(CM_EXPORT_WINDOW);
    ASSERT_TRUE(user.AnswerFileDialog("Export Window As", file));
    ASSERT_TRUE(ComesTrue([&] { return daskel::TFile(file.c_str()).Exists() != 0; }))
        << "nothing was exported";
    user.BringToFront();

    user.Choose(CM_IMPORT_WINDOW);
    ASSERT_TRUE(user.AnswerFileDialog("Import Window", file));
    const HWND mapping = user.WaitForDialog("Choose Imported Window Control Engines");
    ASSERT_NE(mapping, nullptr) << "Import Window offered no engine mapping";
    const HWND imported = GetDlgItem(mapping, IDL_IWC_IMPORTED);
    ASSERT_EQ(SendMessageA(imported, LVM_GETITEMCOUNT, 0, 0), 1);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(imported, 0));
    ASSERT_TRUE(ComesTrue([&] { return SelectedRow(imported) == 0; }));
    const HWND current = GetDlgItem(mapping, IDL_IWC_CURRENT);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(current, currentRow));
    ASSERT_TRUE(ComesTrue([&] { return SelectedRow(current) == currentRow; }));
    ASSERT_TRUE(ClickToClose(mapping, IDOK)) << "the mapping was refused";
    ASSERT_TRUE(NameWindowInDialog(user, "Window Properties", name));
    ASSERT_NE(user.WaitForDrawWindow(name), nullptr) << "the import made no window";
    user.BringToFront();
}

} // namespace

// A project of two engines, A and B, and no window, through the program's
// menus: Window > New... "Pumps", a rectangle whose Fill Color Edit Dynamic
// Attributes... binds to A; Replace... over the entire project moves it to
// B; Export Window... and Import Window... with B mapped make "Pumps 2";
// Control Engine(s)... adds a third engine and Configurator Options...
// sets Search Grouped Objects; Copy... makes "Pumps 3", which Delete...
// takes away and Undo brings back. Saved and read again, the project has
// the three windows, every rectangle on B, the third engine and the option.
TEST_F(ProgramRunWindow, BuildsAWindowAndCarriesItThroughTheEditConfigureAndWindowMenus)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"StrategyA", "StrategyB"});
    SettleEngines(made.Project());
    ASSERT_NE(made.Project().WriteProjectFile(), 0);
    const std::string nameA = made.EngineName(0);
    const std::string nameB = made.EngineName(1);
    // The mapping dialog lists the project's engines by id.
    ASSERT_LT(made.Engine(0).Id(), made.Engine(1).Id());
    testing_support::TestEngines definitions;
    const std::string added = definitions.Define("10.0.0.6", "", 22001, 0, 0);
    const std::string strategy =
        testing_support::StrategyFixture().WriteIn(Folder.Path(), "Second");

    ProgramUser user(path);
    ASSERT_TRUE(user.OpenedProjectInFront());

    const HWND pumps = MakeWindowThroughMenu(user, CM_NEW_WINDOW, "New Window", "Pumps");
    ASSERT_NE(pumps, nullptr) << "New Window made no window";
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(pumps) != 0; }));
    user.BringToFront();
    user.DrawWithTool(pumps, CM_TOOL_RECTANGLE, {20, 20}, {80, 60});
    ASSERT_NO_FATAL_FAILURE(ColourOnSpeed(user, nameA));

    ASSERT_NO_FATAL_FAILURE(ReplaceEngineOverProject(user, nameA, nameB));
    ASSERT_NO_FATAL_FAILURE(ExportAndImport(user, Folder.In("Pumps.ixw"), 1, "Pumps 2"));

    ASSERT_NO_FATAL_FAILURE(AddEngine(user, strategy, added));
    ASSERT_NO_FATAL_FAILURE(SearchGroupedObjects(user));

    ASSERT_NO_FATAL_FAILURE(CopyDeleteAndRestore(user));
    user.BringToFront();

    ASSERT_NO_FATAL_FAILURE(SaveThroughRenaming(user, path, added));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    std::set<std::wstring> windows;
    for (int i = 0; i < reopened.Drawings->Count(); ++i) {
        TMMIDrawWindow* window = reopened.Drawings->At(i);
        windows.insert(window->GetProperties()->Name);
        EXPECT_EQ(SavedFillColorEngine(path, window->GetWindowId()), made.Engine(1).Id())
            << "window " << window->GetWindowId();
    }
    EXPECT_EQ(windows, (std::set<std::wstring>{L"Pumps", L"Pumps 2", L"Pumps 3"}));
    EXPECT_EQ(reopened.ControllerList->Count(), 3);
    EXPECT_NE(reopened.ControllerList->FindByName(added.c_str()), nullptr);
    EXPECT_EQ(reopened.GetSearchGroupedObjects(), 1);
}
