// The View menu of the running configurator: the menu bar and the toolbox
// hidden and shown, the grid and snap toggled and configured, and the
// dynamic attributes report of the selection (Ctrl+A).

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynObjInterface.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/editing/EditingDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class ProgramRunView : public ProgramRunFixture {};

namespace {

// A project of two windows, Boiler and Pumps, each with one rectangle;
// Boiler's carries a Windows attribute that opens Pumps.
void WriteViewReportProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    int id = 0;
    for (const wchar_t* name : {L"Boiler", L"Pumps"}) {
        auto properties = testing_support::WindowPropertiesFor(name, id);
        properties->Style |= WS_VISIBLE;
        auto* window = new TMMIDrawWindow(nullptr, properties.get());
        TPicture contents(0);
        auto rectangle = ProjectRectangle(0);
        if (id == 0) {
            auto* windows = new TDynAttrPopWindow;
            windows->AddItem(new TPopWindowItem(1, WindowOpen));
            rectangle->GetOrCreateInterface().SetOperatorAttr(windows);
        }
        contents.Add(rectangle.release());
        window->SetContents(&contents);
        project.Drawings->Add(window);
        ASSERT_EQ(project.WriteWindowFile(window), -1);
        ++id;
    }
    ASSERT_NE(project.WriteProjectFile(), 0);
}

std::vector<std::string> ViewReportLines(HWND dialog)
{
    const HWND list = GetDlgItem(dialog, 101);
    std::vector<std::string> lines;
    const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry)
        lines.push_back(ListEntryText(list, entry));
    return lines;
}

} // namespace

// A click selects Boiler's rectangle and Ctrl+A lists its Windows attribute:
// the heading, the window it opens and the closing dashes; OK closes the
// list and nothing is left to save.
TEST_F(ProgramRunView, ListsTheSelectedRectanglesAttributesOnCtrlA)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteViewReportProject(path);
    if (HasFatalFailure())
        return;
    ProgramUser user(path);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    const POINT centre = {275, 215};
    ASSERT_TRUE(ComesTrue([&] { return IsWindowVisible(window) && Exposed(window, centre); }));
    user_input::ClickAt(window, centre);
    user_input::TypeKey('A', true);
    const HWND dialog = user.WaitForDialog("Dynamic Attributes");
    ASSERT_NE(dialog, nullptr) << "Ctrl+A opened no list";

    const std::vector<std::string> lines = ViewReportLines(dialog);
    const auto has = [&lines](const std::function<bool(const std::string&)>& match) {
        return std::any_of(lines.begin(), lines.end(), match);
    };
    EXPECT_TRUE(
        has([](const std::string& line) { return line.rfind("Rectangle X = 250", 0) == 0; }));
    EXPECT_TRUE(has([](const std::string& line) {
        return line == "      Operator-Driven Dynamic Attribute:  ";
    }));
    EXPECT_TRUE(has([](const std::string& line) {
        return line.rfind("Pumps ", 0) == 0 && line.find(": Open") != std::string::npos;
    }));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], std::string(40, '-'));

    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the list";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}

namespace {

// The one window's grid as the saved project holds it.
struct ViewSavedGrid {
    int X = -1;
    int Y = -1;
    int Shown = -1;
    int Snap = -1;
};

bool ReadViewSavedGrid(const std::string& path, ViewSavedGrid& grid)
{
    TConProject project;
    if (project.Open(path.c_str(), nullptr) != -1 || project.Drawings->Count() != 1)
        return false;
    const TWindowProperties* properties = project.Drawings->First()->GetProperties();
    if (properties == nullptr || properties->Grid == nullptr)
        return false;
    grid = {properties->Grid->X, properties->Grid->Y, properties->ViewGrid, properties->SnapToGrid};
    return true;
}

} // namespace

// View > Hide Menu Bar takes the menu bar away and the Esc key brings it
// back; Hide Toolbox hides the palette and Show Toolbox shows it again.
// Show Grid on the new window without a grid shows one of 5 by 5 and Turn
// Snap On snaps to it, both saved with the window; given again, both are
// off in the next save. Configure Grid's dialog sets 12 by 16, shown.
TEST_F(ProgramRunView, HidesTheMenuBarUntilEscAndTogglesTheGridAndSnap)
{
    const std::string path = Folder.In("ViewCommands.UUI");
    ProgramUser user;
    ASSERT_NE(user.NewProjectInFront(path), nullptr);
    const HWND frame = user.Frame();
    ASSERT_NE(GetMenu(frame), nullptr);
    ASSERT_TRUE(user.Carry(CM_TOGGLE_MENU_BAR));
    EXPECT_TRUE(ComesTrue([&] { return GetMenu(frame) == nullptr; })) << "the menu bar stayed";
    user_input::TypeKey(VK_ESCAPE);
    EXPECT_TRUE(ComesTrue([&] { return GetMenu(frame) != nullptr; }))
        << "Esc did not bring the menu bar back";
    const HWND palette = user.WaitForPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(user.Carry(CM_TOGGLE_TOOLBOX));
    EXPECT_FALSE(IsWindowVisible(palette));
    ASSERT_TRUE(user.Carry(CM_TOGGLE_TOOLBOX));
    EXPECT_TRUE(IsWindowVisible(palette));

    for (const int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(user.Carry(CM_TOGGLE_GRID));
        ASSERT_TRUE(user.Carry(CM_TOGGLE_SNAP));
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        ViewSavedGrid saved;
        ASSERT_TRUE(ReadViewSavedGrid(path, saved));
        EXPECT_EQ(saved.X, 5);
        EXPECT_EQ(saved.Y, 5);
        EXPECT_EQ(saved.Shown, shown);
        EXPECT_EQ(saved.Snap, shown);
    }

    const HWND dialog = user.OpenDialog(CM_CONFIGURE_GRID, "Grid Sizes");
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDE_GRID_X, "12");
    SetDlgItemTextA(dialog, IDE_GRID_Y, "16");
    CheckDlgButton(dialog, IDX_GRID_SHOW, BST_CHECKED);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 LPARAM(GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(Closes(dialog));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    ViewSavedGrid configured;
    ASSERT_TRUE(ReadViewSavedGrid(path, configured));
    EXPECT_EQ(configured.X, 12);
    EXPECT_EQ(configured.Y, 16);
    EXPECT_EQ(configured.Shown, 1);
    EXPECT_EQ(configured.Snap, 0);
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
