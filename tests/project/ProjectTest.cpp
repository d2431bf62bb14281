// The project object: a new project's values, the project-wide objects it
// publishes while it lives, window ids, the open-window order, the project
// password and what the configurator's project closes when it goes.

#include "project/ConProject.h"

#include "alarms/EventMessageLog.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/IdMgr.h"
#include "logs/FileAccess.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"

#include "ProjectGlobals.h"

#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

using namespace testing_support;

namespace {

// Each test builds a TConProject on the stack, drives one part of it and checks the result through
// its public members, real windows or an INI file on disk. The project publishes itself through
// globals such as CurrentProject while it lives, so a test holds one project at a time. Where the
// effects of destruction matter, the project sits in an inner block and the checks follow the
// closing brace. Steps within a test build on each other, so later expectations depend on the
// state left by earlier ones.
TEST(Project, ANewProjectsValues)
{
    TConProject project;
    EXPECT_STREQ(project.ProjectFile->GetPath(), "(Untitled)");
    EXPECT_EQ(project.Modified, 0);
    EXPECT_EQ(project.UseLocalMachine, 1u);
    EXPECT_STREQ(project.LoggingMachine->GetText(), "");
    // COLORREF is laid out as 0x00BBGGRR, so 0xFFFFFF is white.
    for (const COLORREF colour : project.CustomColors)
        EXPECT_EQ(colour, COLORREF(0xFFFFFF));
    EXPECT_EQ(project.Password.Length(), 0);
    EXPECT_EQ(project.ReservedValue, -1);
    EXPECT_EQ(project.DialogCentring.Left(), 0);
    EXPECT_EQ(project.DialogCentring.Top(), -1);
    EXPECT_EQ(project.DialogCentring.Right(), 0);
    EXPECT_EQ(project.DialogCentring.Bottom(), -1);
    EXPECT_EQ(project.ScannerTagsCurrent, 1);
    EXPECT_STREQ(project.GetLoginUserFile(), "");
    EXPECT_EQ(project.DeletedWindows->Count(), 0);
    EXPECT_STREQ(project.NameOf(), "TConProject");
    EXPECT_EQ(project.IsA(), 10909);
}

TEST(Project, NoWindowEverGetsId391)
{
    TConProject project;
    std::set<int> ids;
    int id = -1;
    // Allocate returns 0 once no id is left, which ends the loop, and otherwise puts the new id
    // into its argument.
    while (project.WindowIds->Allocate(id) != 0)
        ids.insert(id);
    // The set counts distinct ids. The numbers 1 to 4999 without 391 would give only 4998, so one
    // allocated id lies outside that range.
    EXPECT_EQ(ids.size(), 4999u);
    EXPECT_EQ(ids.count(391), 0u);
    EXPECT_EQ(ids.count(4999), 1u);
}

TEST(Project, PublishesItsProjectWideObjectsWhileItLives)
{
    {
        TConProject project;
        EXPECT_EQ(CurrentProject, &project);
        ExpectGlobalsValid(project);
        EXPECT_NE(CurrentFileVersion, nullptr);
    }
    EXPECT_EQ(CurrentProject, nullptr);
    // The getters return unrelated pointer types; converting them to const void* lets one loop
    // check them. They are called here, after the project's destructor has run.
    for (const void* global : std::initializer_list<const void*>{
             GetControllerList(), GetHistoricLogList(), GetRefreshTimeList(),
             GetWindowManagerList(), GetAppMangList(), GetRecipeManagerList(), GetSoundList(),
             GetStrategyMgr(), GetAlarmPointDataBase(), GetAlarmDataBase(), GetSnapshotDOMgr(),
             GetLoginUserGroupManager(), GetTrendMgr(), GetSuperTrendMgr(), GetProjectAlarmingSetup(),
             CurrentFileVersion})
        EXPECT_EQ(global, nullptr);
}

// Shown windows that are not minimized come first, the later in the
// project first; minimized ones follow; hidden ones are left out.
TEST(Project, OpenWindowsFollowTheirState)
{
    TConProject project;
    std::vector<TMMIDrawWindow*> windows;
    for (const int id : {1, 2, 3, 4}) {
        // The owner returned by WindowPropertiesFor lives only until the end of this statement, so
        // the properties are there for the constructor alone.
        auto* window = new TMMIDrawWindow(nullptr, WindowPropertiesFor(L"Screen", id).get());
        // Set before Create. The style lacks WS_VISIBLE, so a window stays hidden until ShowWindow
        // is called on it.
        window->Attr().Style = WS_OVERLAPPEDWINDOW;
        project.Drawings->Add(window);
        ASSERT_TRUE(window->Create());
        windows.push_back(window);
    }
    ShowWindow(windows[0]->GetHandle(), SW_SHOWNOACTIVATE);
    ShowWindow(windows[1]->GetHandle(), SW_SHOWMINNOACTIVE);
    ShowWindow(windows[2]->GetHandle(), SW_SHOWNOACTIVATE);
    // windows[3] stays hidden.

    const auto order = [&project] {
        std::vector<int> ids;
        for (int index = 0; index < project.OpenWindows->Count(); ++index)
            ids.push_back(project.OpenWindows->At(index)->GetWindowId());
        return ids;
    };
    project.RebuildOpenWindowList();
    // Windows 3 and 1 are shown normally and the later one leads; 2 is minimized and follows; 4 is
    // hidden.
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));

    ShowWindow(windows[0]->GetHandle(), SW_HIDE);
    project.UpdateOpenWindowOrder(windows[0]);
    EXPECT_EQ(order(), (std::vector<int>{3, 2}));
    ShowWindow(windows[1]->GetHandle(), SW_SHOWNOACTIVATE);
    project.UpdateOpenWindowOrder(windows[1]);
    // An update moves the restored window to the front, ahead of 3, although it comes earlier in
    // the project. A full rebuild would order the same windows 3, 2.
    EXPECT_EQ(order(), (std::vector<int>{2, 3}));
    ShowWindow(windows[3]->GetHandle(), SW_SHOWMINNOACTIVE);
    project.UpdateOpenWindowOrder(windows[3]);
    // Window 4 was not in the list before; the update adds it at the end because it is minimized.
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 4}));
}

TEST(Project, ThePasswordIsKeptScrambled)
{
    TConProject project;
    project.StorePassword(L"Pump42");
    // Scrambling keeps the length, so the six characters of Pump42 stay six.
    ASSERT_EQ(project.Password.Length(), 6);
    EXPECT_STRNE(project.Password.GetText(), L"Pump42");
    // The wrong entries differ by case, by a missing last character, by an extra one and by being
    // empty, so a comparison that ignores case or stops at the shorter text would fail.
    const struct {
        const wchar_t* Entry;
        bool Matches;
    } cases[] = {{L"Pump42", true}, {L"pump42", false}, {L"Pump4", false}, {L"Pump421", false},
                 {L"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(project.PasswordMatches(c.Entry), c.Matches) << c.Entry;

    // UnscramblePassword changes its argument in place, so it gets a separate string object.
    TVantikStringW shown(project.Password);
    TMMIProject::UnscramblePassword(shown);
    EXPECT_STREQ(shown.GetText(), L"Pump42");

    project.StorePassword(L"");
    EXPECT_EQ(project.Password.Length(), 0);
}

TEST(Project, LoginUserFilesTakeTheGivenTexts)
{
    TConProject project;
    const TVantikString file("C:\\Runtime\\Users.dat");
    project.SetLoginUserFile(&file);
    // A null text is accepted and reads back as an empty string, not as a null pointer.
    project.SetLoginUserBackupFile(nullptr);
    EXPECT_STREQ(project.GetLoginUserFile(), "C:\\Runtime\\Users.dat");
    EXPECT_STREQ(project.GetLoginUserBackupFile(), "");
}

// The window settings go to both sections of the project INI file, the
// configurator's and the runtime's; the editor reads its own.
TEST(Project, WindowSettingsUseBothSectionsOfTheIniFile)
{
    // Declared before the project, so the folder is destroyed after it.
    TempFolder folder("ProjectIni");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    const std::wstring ini = [&folder] {
        const std::string path = folder.In("Plant.INI");
        return std::wstring(path.begin(), path.end());
    }();
    const auto value = [&ini](const wchar_t* section) {
        wchar_t text[64] = {};
        // The default "none" comes back when the section or key is missing, which is how the
        // removal is recognised below.
        GetPrivateProfileStringW(section, L"X", L"none", text, 64, ini.c_str());
        return std::wstring(text);
    };

    TWindowProperties properties;
    // Id 46 appears in the section names as 1a, which is 46 in base 36: 1 x 36 + 10.
    properties.WindowId = 46;
    properties.X = 120;
    project.SaveWindowSettings(&properties);
    EXPECT_EQ(value(L"W1a-CON"), L"120");
    EXPECT_EQ(value(L"W1a-RT"), L"120");

    // The sections get different values, so the 9 loaded below can come only from the CON section,
    // not from RT or from the 120 still in the properties.
    WritePrivateProfileStringW(L"W1a-RT", L"X", L"7", ini.c_str());
    WritePrivateProfileStringW(L"W1a-CON", L"X", L"9", ini.c_str());
    project.LoadWindowSettings(&properties);
    EXPECT_EQ(properties.X, 9);

    project.RemoveWindowSettings(&properties);
    EXPECT_EQ(value(L"W1a-CON"), L"none");
    EXPECT_EQ(value(L"W1a-RT"), L"none");
}

// Started without a log folder, the event log names its file after the
// project file: Line1.UUI logs its events into Line1.MSG beside it.
TEST(Project, TheEventLogIsNamedAfterTheProjectFile)
{
    TConProject project;
    // The path must be set before Start, which derives the log's name from it when given no
    // folder.
    project.ProjectFile->SetPath("C:\\Plant\\Line1.UUI");
    project.EventLog->Start(nullptr, &project);
    EXPECT_STREQ(project.EventLog->GetLogFile().logPath->GetPath(), "C:\\Plant\\Line1.MSG");
}

// A draw window that counts its destruction.
class CountedWindow : public TMMIDrawWindow {
  public:
    explicit CountedWindow(int& destroyed) : TMMIDrawWindow(nullptr, WindowPropertiesFor(L"Deleted", 5).get()), Destroyed(destroyed) {}
    // Overrides a virtual destructor, so deleting the window through a base pointer is counted
    // too.
    ~CountedWindow() override { ++Destroyed; }

  private:
    // Refers to the test's own counter, which must outlive the window.
    int& Destroyed;
};

// The configurator's project deletes the windows deleted since the last
// save and closes Symbol Factory when it goes.
TEST(Project, TheConfiguratorsProjectClosesWhatItLeaves)
{
    int destroyed = 0;
    // A hidden top-level window with this title takes the part of the running program.
    const HWND symbolFactory =
        CreateWindowA("STATIC", "Symbol Factory", WS_OVERLAPPED, 0, 0, 100, 80, nullptr, nullptr,
                      GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(symbolFactory, nullptr);
    {
        TConProject project;
        project.DeletedWindows->Add(new CountedWindow(destroyed));
    }
    // Exactly 1: the window is deleted, and not twice.
    EXPECT_EQ(destroyed, 1);
    // No messages are pumped between the end of the block and this check, so the window must be
    // gone by the time the project's destructor returns.
    EXPECT_FALSE(IsWindow(symbolFactory));
}

} // namespace
