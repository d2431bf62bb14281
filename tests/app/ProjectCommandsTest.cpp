// The main frame's project commands: New, Open and the recent projects,
// Close, Save, Save As, Project Path and Password Protect, with the save
// question before a project is replaced or closed, the undo history that
// only a replaced project takes with it, and the pointer tool a closed or
// replaced project leaves chosen.

#include "FrameTesting.h"

#include "app/RecentProjects.h"
#include "app/ToolBar.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "foundation/system/File.h"
#include "foundation/text/VantikStringW.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/security/PasswordDialogIds.h"
#include "resources/dialogs/settings/ShowProjectPathDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/TempFiles.h"
#include "trends/SnapshotDOMgr.h"
#include "ui/FileDialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The snapshot manager that the records of these cases copy.
const TSnapshotDOMgr EmptySnapshots;

using TList = std::vector<std::string>;

TList RecentList(const TestStartupKey& settings)
{
    const TRecentProjects recent(settings.Key());
    TList list;
    for (int i = 0; i < TRecentProjects::Count; ++i)
        list.push_back(recent.Entry(i));
    return list;
}

void SetRecentList(const TestStartupKey& settings, const TList& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        settings.Set(("MRU" + std::to_string(i)).c_str(), list[i]);
}

// The project commands' file dialog, which runs wide, answered with the
// path; Cancel for an empty one.
std::function<int(TFileNameDataW&)> Choose(const std::wstring& path)
{
    return [path](TFileNameDataW& data) {
        std::wcscpy(data.Ofn.lpstrFile, path.c_str());
        return path.empty() ? IDCANCEL : IDOK;
    };
}

std::function<int(TFileNameDataW&)> Choose(const std::string& path) { return Choose(Widen(path)); }

// A record the frame keeps with or without a window.
void RecordSomething(TConMainWindow& frame)
{
    ASSERT_TRUE(frame.RecordSnapshotUndo(&EmptySnapshots, "Configure Snapshot"));
    ASSERT_NE(frame.GetUndoManager(), nullptr);
}

} // namespace

// The recent projects: nine paths, the newest first, and the tenth slot a
// removal from a full list reads.
TEST(RecentProjects, AddFindMoveAndRemoveKeepTheListInOrder)
{
    using TList = std::vector<std::string>;
    struct Case {
        const char* Name;
        TList Before;
        std::function<void(TRecentProjects&)> Change;
        TList After;
    };
    const TList full = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"};
    const Case cases[] = {
        {"a tenth project drops the oldest",
         full,
         [](TRecentProjects& r) { r.Record("new"); },
         {"new", "p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"}},
        {"a listed project moves to the top",
         full,
         [](TRecentProjects& r) { r.Record("p3"); },
         {"p3", "p0", "p1", "p2", "p4", "p5", "p6", "p7", "p8"}},
        {"the top stays",
         {"p0", "p1"},
         [](TRecentProjects& r) { r.Record("p0"); },
         {"p0", "p1", "", "", "", "", "", "", ""}},
        {"letter case counts",
         {"p0"},
         [](TRecentProjects& r) { r.Record("P0"); },
         {"P0", "p0", "", "", "", "", "", "", ""}},
        {"removal moves the later ones up",
         full,
         [](TRecentProjects& r) { r.Remove("p4"); },
         {"p0", "p1", "p2", "p3", "p5", "p6", "p7", "p8", ""}},
        {"removal stops at the first empty one",
         {"p0", "p1", "", "p3"},
         [](TRecentProjects& r) { r.Remove("p0"); },
         {"p1", "", "", "p3", "", "", "", "", ""}},
        {"every copy goes",
         {"p0", "x", "p2", "x"},
         [](TRecentProjects& r) { r.Remove("x"); },
         {"p0", "p2", "", "", "", "", "", "", ""}},
        {"an unlisted path changes nothing",
         {"p0", "p1"},
         [](TRecentProjects& r) { r.Remove("p9"); },
         {"p0", "p1", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestStartupKey settings;
        TRecentProjects recent(settings.Key());
        for (std::size_t i = 0; i < c.Before.size(); ++i)
            settings.Set(("MRU" + std::to_string(i)).c_str(), c.Before[i]);
        c.Change(recent);
        TList after;
        for (int i = 0; i < TRecentProjects::Count; ++i)
            after.push_back(recent.Entry(i));
        EXPECT_EQ(after, c.After);
        EXPECT_EQ(settings.Text("MRU9"), "");
    }
}

// Open Project: a chosen project opens with the full menu and goes to the
// top of the recent projects; a recent entry whose file is gone is
// reported and leaves the list; a file that is no project, or an empty one,
// is named and leaves the frame without one.
TEST_F(FrameTest, OpenProjectOpensRecordsOrForgets)
{
    TempFolder folder("FrameOpen");
    const std::string good = folder.In("Good.UUI");
    WriteProjectFile(good);
    const std::string gone = folder.In("Gone.UUI");
    const std::string damaged = folder.In("Damaged.UUI");
    const std::string empty = folder.In("Empty.UUI");
    for (const auto& [path, text] : {std::pair{damaged, "not a project"}, std::pair{empty, ""}}) {
        const HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, text, DWORD(std::strlen(text)), &written, nullptr);
        CloseHandle(file);
    }
    Settings.Set("MRU0", gone);
    Settings.Set("MRU1", damaged);
    TTestFrame& frame = StartWithoutProject();
    const TRecentProjects recent(Settings.Key());

    {
        // The entry "&1 path" of the File menu.
        const HMENU menu = GetMenu(frame.GetHandle());
        frame.SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu));
        MessageBoxRecorder boxes;
        frame.SendMessage(WM_COMMAND, CM_OPEN_RECENT_FIRST, 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Error Opening Project");
        EXPECT_EQ(recent.Entry(0), damaged);
        EXPECT_EQ(CurrentProject, nullptr);
    }
    for (const std::string& unreadable : {damaged, empty}) {
        SCOPED_TRACE(unreadable);
        CommonDialogRecorder<TFileNameDialogW> dialog(Choose(unreadable));
        MessageBoxRecorder boxes;
        frame.SendMessage(WM_COMMAND, CM_OPEN_PROJECT, 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const TMessageBoxCall& box = boxes.Calls()[0];
        EXPECT_NE((box.Caption + box.Text).find(Widen(unreadable)), std::wstring::npos)
            << "the reader names the file it cannot read";
        EXPECT_EQ(CurrentProject, nullptr);
        EXPECT_TRUE(ShowsShortMenu(frame.GetHandle()));
        EXPECT_EQ(recent.Entry(0), "");
    }
    {
        std::string title;
        CommonDialogRecorder<TFileNameDialogW> dialog([&](TFileNameDataW& data) {
            title = Narrow(data.Ofn.lpstrTitle);
            EXPECT_NE(data.Ofn.Flags & OFN_FILEMUSTEXIST, 0u);
            std::wcscpy(data.Ofn.lpstrFile, Widen(good).c_str());
            return IDOK;
        });
        frame.SendMessage(WM_COMMAND, CM_OPEN_PROJECT, 0);
        EXPECT_EQ(title, "Open Project");
        ASSERT_NE(frame.Project(), nullptr);
        EXPECT_STREQ(frame.Project()->ProjectFile->GetPath(), good.c_str());
        EXPECT_TRUE(ShowsProjectMenu(frame.GetHandle()));
        EXPECT_EQ(CaptionOf(frame.GetHandle()), FrameTitle + (" " + good));
        EXPECT_EQ(recent.Entry(0), good);
    }
}

// New Project: a new file gets a project with one untitled window, then its
// control engines are offered; an existing file is refused; Cancel with a
// never saved project keeps it but forgets the active window.
TEST_F(FrameTest, NewProjectStartsWithOneUntitledWindow)
{
    TempFolder folder("FrameNew");
    const std::string existing = folder.In("Existing.UUI");
    WriteProjectFile(existing);
    const std::string fresh = folder.In("Fresh.UUI");
    TTestFrame& frame = StartWithoutProject();
    std::string answer;
    CommonDialogRecorder<TFileNameDialogW> dialog([&](TFileNameDataW& data) {
        EXPECT_STREQ(data.Ofn.lpstrTitle, L"New Project");
        std::wcscpy(data.Ofn.lpstrFile, Widen(answer).c_str());
        return answer.empty() ? IDCANCEL : IDOK;
    });

    answer = existing;
    {
        MessageBoxRecorder boxes;
        frame.SendMessage(WM_COMMAND, CM_NEW_PROJECT, 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Cannot create a new project over an existing project");
        EXPECT_EQ(CurrentProject, nullptr);
    }

    // The new project starts a new history.
    ASSERT_TRUE(frame.RecordSnapshotUndo(&EmptySnapshots, "Configure Snapshot"));
    ASSERT_NE(frame.GetUndoManager(), nullptr);
    answer = fresh;
    TMMIDrawWindow* shownFirst = nullptr;
    WhenShown engines("Control Engines", [&](HWND dialog) {
        shownFirst = frame.Project()->Drawings->First();
        Press(dialog, IDCANCEL);
    });
    frame.SendMessage(WM_COMMAND, CM_NEW_PROJECT, 0);
    EXPECT_TRUE(engines.Done());
    EXPECT_EQ(frame.GetUndoManager(), nullptr);
    ASSERT_NE(frame.Project(), nullptr);
    EXPECT_STREQ(frame.Project()->ProjectFile->GetPath(), fresh.c_str());
    EXPECT_EQ(CaptionOf(frame.GetHandle()), FrameTitle + (" " + fresh));
    EXPECT_TRUE(ShowsProjectMenu(frame.GetHandle()));
    ASSERT_EQ(frame.Project()->Drawings->Count(), 1);
    TMMIDrawWindow* window = frame.Project()->Drawings->First();
    EXPECT_EQ(frame.GetActiveDrawWindow(), window);
    EXPECT_EQ(window->GetTitleW(), L"(Untitled)");
    EXPECT_TRUE(window->IsLoaded());
    EXPECT_NE(window->IsModified(), 0);
    EXPECT_NE(GetWindowLongA(window->GetHandle(), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(shownFirst, window);

    // Cancelled while the project was never saved, after the save question
    // was answered No.
    frame.Project()->ProjectFile->SetPath("(Untitled)");
    answer.clear();
    MessageBoxRecorder boxes({IDNO});
    frame.SendMessage(WM_COMMAND, CM_NEW_PROJECT, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Save Project");
    EXPECT_NE(frame.Project(), nullptr);
    EXPECT_EQ(frame.GetActiveDrawWindow(), nullptr);
    EXPECT_TRUE(ShowsShortMenu(frame.GetHandle()));
}

// New Project, Open Project and Save As refuse a path the ANSI code page
// cannot hold (in a folder named "Ω"), naming it as it was chosen; the
// 8-bit name it would be fitted to ("O") is never used: the frame keeps its
// project, nothing is written and the recent projects stay.
TEST_F(FrameTest, APathTheCodePageCannotHoldIsRefusedNamingIt)
{
    TempFolder folder("FrameOmega");
    const std::string plant = folder.In("Plant.UUI");
    WriteProjectFile(plant);
    const std::wstring omega = Widen(folder.In("")) + L"\u03a9";
    TTestFrame& frame = StartWithoutProject();
    {
        CommonDialogRecorder<TFileNameDialogW> dialog(Choose(plant));
        frame.SendMessage(WM_COMMAND, CM_OPEN_PROJECT, 0);
        ASSERT_NE(frame.Project(), nullptr);
    }
    const struct {
        const char* Name;
        UINT Command;
        std::wstring Chosen;
    } cases[] = {
        {"New Project", CM_NEW_PROJECT, omega + L"\\New.UUI"},
        {"Open Project", CM_OPEN_PROJECT, omega + L"\\Other.UUI"},
        {"Save As", CM_SAVE_PROJECT_AS, omega + L"\\Copy.UUI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CommonDialogRecorder<TFileNameDialogW> dialog(Choose(c.Chosen));
        MessageBoxRecorder boxes;
        frame.SendMessage(WM_COMMAND, c.Command, 0);
        EXPECT_EQ(dialog.Calls().size(), 1u);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_NE(boxes.Calls()[0].Text.find(L"\n" + c.Chosen + L"\n"), std::wstring::npos);
        ASSERT_NE(frame.Project(), nullptr);
        EXPECT_STREQ(frame.Project()->ProjectFile->GetPath(), plant.c_str());
        EXPECT_EQ(CaptionOf(frame.GetHandle()), FrameTitle + (" " + plant));
        EXPECT_EQ(RecentList(Settings)[0], plant);
        EXPECT_EQ(folder.Entries(), (std::set<std::string>{"Plant.UUI"}));
    }
}

// The frame's other file commands keep their paths as 8-bit text too: a
// file chosen under a name the code page cannot hold is refused with the
// message naming it, and nothing is read, written or changed.
TEST_F(FrameTest, AFileNamedOutsideTheCodePageIsRefusedByEveryFileCommand)
{
    StartWithoutProject();
    TConDrawWindow& window = *GiveProject({1}).front();
    Frame->ActivateDrawWindow(0, 1);
    window.GetContents()->Add(new TRectangle(10, 10, 40, 30, 1));
    SelectAt(window, {0});
    const TempFolder folder("FileChoiceRefusal");
    const struct {
        const char* Command;
        UINT Id;
        const wchar_t* Name;
    } cases[] = {
        {"Copy Symbol to File", CM_COPY_TO_FILE, L"Pump \u03a9.SMB"},
        {"Paste Symbol from File", CM_PASTE_FROM_FILE, L"Pump \u03a9.SMB"},
        {"Import MetaFile", CM_IMPORT_METAFILE, L"Pump \u03a9.EMF"},
        {"Import JPEG", CM_IMPORT_JPEG, L"Pump \u03a9.JPG"},
        {"Import GIF", CM_IMPORT_GIF, L"Pump \u03a9.GIF"},
        {"Import PNG", CM_IMPORT_PNG, L"Pump \u03a9.PNG"},
        {"Export Window", CM_EXPORT_WINDOW, L"Pump \u03a9.ixw"},
        {"Import Window", CM_IMPORT_WINDOW, L"Pump \u03a9.ixw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        const std::size_t undoSteps = UndoSteps(*Frame);
        ExpectChoiceRefused(Widen(folder.Path()) + L"\\" + c.Name, [&] { Send(c.Id); });
        EXPECT_TRUE(folder.Entries().empty()) << "nothing written";
        EXPECT_EQ(Frame->Project()->Drawings->Count(), 1) << "no window imported";
        EXPECT_EQ(window.GetContents()->GetCount(), 1) << "nothing pasted or imported";
        EXPECT_EQ(UndoSteps(*Frame), undoSteps);
        EXPECT_EQ(Frame->GetActiveDrawWindow(), &window);
    }
}

// A project opened goes to the top of the recent projects: a listed one
// moves up from its place, a new one pushes the oldest out.
TEST_F(FrameTest, OpeningAProjectPutsItOnTopOfTheRecentProjects)
{
    TempFolder folder("FrameRecent");
    const std::string plant = folder.In("Plant.UUI");
    WriteProjectFile(plant);
    const TList others = {"A.UUI", "B.UUI", "C.UUI", "D.UUI", "E.UUI",
                          "F.UUI", "G.UUI", "H.UUI", "I.UUI"};
    struct Case {
        const char* Name;
        TList Before;
        // The recent entry chosen; -1 chooses the file in the dialog.
        int Entry;
        TList After;
    };
    const Case cases[] = {
        {"MRU3 chosen",
         {"A.UUI", "B.UUI", "C.UUI", plant, "E.UUI"},
         3,
         {plant, "A.UUI", "B.UUI", "C.UUI", "E.UUI", "", "", "", ""}},
        {"a tenth project",
         others,
         -1,
         {plant, "A.UUI", "B.UUI", "C.UUI", "D.UUI", "E.UUI", "F.UUI", "G.UUI", "H.UUI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestStartupKey settings;
        SetRecentList(settings, c.Before);
        TTestFrame frame(settings.Key());
        ASSERT_TRUE(frame.Create());
        CommonDialogRecorder<TFileNameDialogW> dialog(Choose(plant));
        frame.SendMessage(WM_COMMAND,
                          c.Entry < 0 ? CM_OPEN_PROJECT : CM_OPEN_RECENT_FIRST + c.Entry, 0);
        ASSERT_NE(frame.Project(), nullptr);
        EXPECT_STREQ(frame.Project()->ProjectFile->GetPath(), plant.c_str());
        EXPECT_EQ(RecentList(settings), c.After);
    }
}

// A recent entry whose file is gone is reported and leaves the list, also
// one as long as a path may be, which its menu item cannot show whole; the
// open project and its history stay.
TEST_F(FrameTest, AGoneRecentProjectIsReportedAndLeavesTheList)
{
    TempFolder folder("FrameGone");
    const std::string stem = folder.In("");
    const std::string longest = stem + std::string(MAX_PATH - 1 - stem.size() - 4, 'p') + ".UUI";
    ASSERT_EQ(longest.size(), std::size_t(MAX_PATH - 1));
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    RecordSomething(frame);
    for (const std::string& gone : {folder.In("Gone.UUI"), longest}) {
        SCOPED_TRACE(gone.size());
        SetRecentList(Settings, {"A.UUI", gone, "C.UUI"});
        const HMENU menu = GetMenu(frame.GetHandle());
        frame.SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu));
        MessageBoxRecorder boxes;
        frame.SendMessage(WM_COMMAND, CM_OPEN_RECENT_FIRST + 1, 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Selected directory does not contain an Daskel Project file.");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Error Opening Project");
        EXPECT_EQ(RecentList(Settings), (TList{"A.UUI", "C.UUI", "", "", "", "", "", "", ""}));
        EXPECT_NE(frame.Project(), nullptr);
        ASSERT_NE(frame.GetUndoManager(), nullptr);
        EXPECT_TRUE(frame.GetUndoManager()->CanUndo());
    }
}

// Only a project that is replaced takes the undo history with it: an Open
// whose file dialog is cancelled keeps it, an Open that replaces the
// project starts a new one.
TEST_F(FrameTest, OpenProjectKeepsTheHistoryUntilTheProjectIsReplaced)
{
    TempFolder folder("FrameHistory");
    const std::string plant = folder.In("Plant.UUI");
    WriteProjectFile(plant);
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    RecordSomething(frame);
    {
        CommonDialogRecorder<TFileNameDialogW> dialog(Choose(""));
        frame.SendMessage(WM_COMMAND, CM_OPEN_PROJECT, 0);
        EXPECT_NE(frame.GetUndoManager(), nullptr);
    }
    CommonDialogRecorder<TFileNameDialogW> dialog(Choose(plant));
    frame.SendMessage(WM_COMMAND, CM_OPEN_PROJECT, 0);
    EXPECT_EQ(frame.GetUndoManager(), nullptr);
    EXPECT_STREQ(frame.Project()->ProjectFile->GetPath(), plant.c_str());
}

// The password is shown in clear for editing under the project's caption;
// OK stores it scrambled, warns and marks the project modified; Cancel
// leaves the password and the mark as they were.
TEST_F(FrameTest, PasswordProtectStoresTheConfirmedPasswordOnly)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({});
    TConProject& project = *frame.Project();
    project.StorePassword(L"Old");
    project.ClearModified();
    struct Case {
        int Button;
        const wchar_t* Entry;
        const wchar_t* Password;
        bool Warned;
    };
    for (const Case& c : {Case{IDCANCEL, L"New", L"Old", false}, Case{IDOK, L"New", L"New", true},
                          Case{IDOK, L"", L"", true}}) {
        SCOPED_TRACE(c.Button);
        std::wstring shown;
        WhenShown driver("Enter Project Password", [&](HWND dialog) {
            shown = WideTextOf(GetDlgItem(dialog, IDE_PASSWORD));
            for (const int id : {IDE_PASSWORD, IDE_PASSWORD_CONFIRM})
                SetWindowTextW(GetDlgItem(dialog, id), c.Entry);
            Press(dialog, c.Button);
        });
        MessageBoxRecorder boxes;
        const int wasModified = project.Modified;
        frame.SendMessage(WM_COMMAND, CM_PASSWORD_PROTECT, 0);
        ASSERT_TRUE(driver.Done());
        EXPECT_TRUE(project.PasswordMatches(c.Password));
        EXPECT_EQ(project.Password.Length() == 0, *c.Password == L'\0');
        EXPECT_EQ(project.Modified, c.Warned ? 1 : wasModified);
        ASSERT_EQ(boxes.Calls().size(), c.Warned ? 1u : 0u);
        if (c.Warned) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Project Password Warning");
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text).substr(0, 46),
                      "Warning! Securely keep track of your password!");
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
        if (c.Button == IDCANCEL) {
            EXPECT_EQ(shown, L"Old");
        }
    }
}

// Project Path shows the project's folder; without a project nothing opens.
TEST_F(FrameTest, ProjectPathShowsTheProjectsFolder)
{
    TTestFrame& frame = StartWithoutProject();
    frame.SendMessage(WM_COMMAND, CM_PROJECT_PATH, 0);

    GiveProject({});
    frame.Project()->ProjectFile->SetPath("C:\\Plant\\Line 1\\Boiler.UUI");
    std::string shown;
    WhenShown driver("Project Path", [&](HWND dialog) {
        shown = TextOf(GetDlgItem(dialog, IDT_PROJECT_FOLDER));
        Press(dialog, IDOK);
    });
    frame.SendMessage(WM_COMMAND, CM_PROJECT_PATH, 0);
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(shown, "C:\\Plant\\Line 1");
}

// A folder whose label is wider than the screen: the dialog, widened to the
// left for it, stays inside its monitor's work area, its caption and the
// folder's start shown.
TEST_F(FrameTest, ProjectPathOfAFolderWiderThanTheScreenStaysOnIt)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({});
    const std::string folder = "C:\\" + std::string(240, 'W');
    frame.Project()->ProjectFile->SetPath((folder + "\\Plant.UUI").c_str());
    RECT dialogRect = {};
    RECT labelRect = {};
    RECT area = {};
    WhenShown driver(
        "the Project Path dialog",
        [] { return FindThreadWindow(GetCurrentThreadId(), "Project Path"); },
        [&](HWND dialog) {
            GetWindowRect(dialog, &dialogRect);
            GetWindowRect(GetDlgItem(dialog, IDT_PROJECT_FOLDER), &labelRect);
            MONITORINFO monitor = {};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
            area = monitor.rcWork;
            Press(dialog, IDOK);
        });
    frame.SendMessage(WM_COMMAND, CM_PROJECT_PATH, 0);
    ASSERT_TRUE(driver.Done());
    EXPECT_GT(labelRect.right - labelRect.left, area.right - area.left) << "wider than the screen";
    EXPECT_GE(dialogRect.left, area.left);
    EXPECT_GE(dialogRect.top, area.top);
    EXPECT_LE(dialogRect.bottom, area.bottom);
    EXPECT_GE(labelRect.left, area.left) << "the folder's start shows";
}

// Every command that would drop a modified project asks first whether to
// save it; Cancel leaves the project, its active window and the undo
// history as they were, asks for no file and, for the frame's closing,
// writes no setting.
TEST_F(FrameTest, CancelInTheSaveQuestionKeepsTheProject)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject* project = frame.Project();
    project->SetModified();
    RecordSomething(frame);
    SetRecentList(Settings, {"A.UUI"});
    const struct {
        const char* Name;
        std::function<void()> Run;
    } cases[] = {
        {"New", [&] { frame.SendMessage(WM_COMMAND, CM_NEW_PROJECT, 0); }},
        {"Open", [&] { frame.SendMessage(WM_COMMAND, CM_OPEN_PROJECT, 0); }},
        {"a recent project", [&] { frame.SendMessage(WM_COMMAND, CM_OPEN_RECENT_FIRST, 0); }},
        {"Close", [&] { frame.SendMessage(WM_COMMAND, CM_CLOSE_PROJECT, 0); }},
        {"closing the frame", [&] { EXPECT_FALSE(frame.CanClose()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MessageBoxRecorder boxes({IDCANCEL});
        c.Run();
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Project modified. Do you wish to save?");
        EXPECT_EQ(frame.Project(), project);
        EXPECT_NE(frame.GetActiveDrawWindow(), nullptr);
        ASSERT_NE(frame.GetUndoManager(), nullptr);
        EXPECT_TRUE(frame.GetUndoManager()->CanUndo());
        EXPECT_EQ(Settings.Text("Project Name"), "");
        EXPECT_EQ(RecentList(Settings)[0], "A.UUI");
    }
}

// Close Project answered No drops the project: no project, no active
// window, the short menu and a caption without a path. Without a project
// it does nothing.
TEST_F(FrameTest, CloseProjectLeavesTheFrameWithoutOne)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.InstallAlternateMenu();
    frame.ActivateDrawWindow(0, 1);
    frame.Project()->SetModified();
    {
        MessageBoxRecorder boxes({IDNO});
        frame.SendMessage(WM_COMMAND, CM_CLOSE_PROJECT, 0);
        EXPECT_EQ(boxes.Calls().size(), 1u);
    }
    EXPECT_EQ(CurrentProject, nullptr);
    EXPECT_EQ(frame.GetActiveDrawWindow(), nullptr);
    EXPECT_TRUE(ShowsShortMenu(frame.GetHandle()));
    EXPECT_EQ(CaptionOf(frame.GetHandle()), "Daskel Configurator Basic");
    frame.SendMessage(WM_COMMAND, CM_CLOSE_PROJECT, 0);
    EXPECT_EQ(CurrentProject, nullptr);
}

// Closing a project, or replacing it with a new one, chooses the pointer
// tool: the new project starts with it, in the palette and in its window.
TEST_F(FrameTest, ClosingOrReplacingAProjectChoosesThePointerTool)
{
    TempFolder folder("FrameTool");
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    for (const bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "closed, then a new one" : "replaced by a new one");
        frame.SendMessage(WM_COMMAND, CM_TOOL_LINE, 0);
        ASSERT_EQ(frame.GetCurrentTool(), CM_TOOL_LINE);
        MessageBoxRecorder boxes({IDNO, IDNO});
        if (closedFirst) {
            frame.SendMessage(WM_COMMAND, CM_CLOSE_PROJECT, 0);
            ASSERT_EQ(CurrentProject, nullptr);
        }
        const std::string fresh = folder.In(closedFirst ? "Closed.UUI" : "Replaced.UUI");
        CommonDialogRecorder<TFileNameDialogW> dialog(Choose(fresh));
        WhenShown engines("Control Engines", [](HWND shown) { Press(shown, IDCANCEL); });
        frame.SendMessage(WM_COMMAND, CM_NEW_PROJECT, 0);
        ASSERT_NE(frame.Project(), nullptr);
        ASSERT_STREQ(frame.Project()->ProjectFile->GetPath(), fresh.c_str());
        EXPECT_EQ(frame.GetCurrentTool(), CM_TOOL_SELECT);
        EXPECT_EQ(frame.GetToolPalette()->GetSelectedTool(), CM_TOOL_SELECT);
        ASSERT_NE(frame.GetActiveDrawWindow(), nullptr);
        EXPECT_EQ(frame.GetActiveDrawWindow()->GetTool(), CM_TOOL_SELECT);
    }
}

// Save puts the project on top of the recent projects. With "Auto
// Increment Version on Save" a modified project is saved as its next
// version, which it then continues as, and the user is told where; with
// nothing modified the save is an ordinary one. Save As tells the new path
// the same way.
TEST_F(FrameTest, SaveWritesInPlaceOrAsTheNextVersion)
{
    TempFolder folder("FrameSave");
    const std::string plant = folder.In("Plant.UUI");
    const std::string version1 = folder.In("Backup-1\\Plant_1.UUI");
    const std::string copy = folder.In("Copy.UUI");
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    TConProject& project = *frame.Project();
    project.ProjectFile->SetPath(plant.c_str());
    project.SetModified();
    CommonDialogRecorder<TFileNameDialogW> dialog(Choose(copy));
    const char* const savedAs =
        "Project, including any modifications, saved as\n%s\n\nSubsequent modifications will be "
        "applied to this project.";
    struct Step {
        const char* Name;
        UINT Command;
        bool AutoIncrement;
        bool Modify;
        std::string Path;
        bool Told;
    };
    const Step steps[] = {
        {"in place", CM_SAVE_PROJECT, false, false, plant, false},
        {"nothing modified", CM_SAVE_PROJECT, true, false, plant, false},
        {"the next version", CM_SAVE_PROJECT, true, true, version1, true},
        {"Save As", CM_SAVE_PROJECT_AS, false, false, copy, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        project.SetAutoIncrementVersion(step.AutoIncrement ? 1 : 0);
        if (step.Modify)
            project.SetModified();
        MessageBoxRecorder boxes;
        frame.SendMessage(WM_COMMAND, step.Command, 0);
        EXPECT_FALSE(project.IsModified());
        EXPECT_EQ(std::string(project.ProjectFile->GetPath()), step.Path);
        EXPECT_TRUE(daskel::TFile(step.Path.c_str()).Exists() != 0);
        EXPECT_EQ(RecentList(Settings)[0], step.Path);
        EXPECT_EQ(CaptionOf(frame.GetHandle()).find(step.Path) != std::string::npos, step.Told);
        ASSERT_EQ(boxes.Calls().size(), step.Told ? 1u : 0u);
        if (!step.Told)
            continue;
        std::string text = savedAs;
        text.replace(text.find("%s"), 2, step.Path);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), text);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Save As Complete");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(folder.Entries().count("Backup-2"), 0u);
}

// A project enters the recent projects only from where it is on the disk:
// a save that fails leaves a new project out of the list (where its entry
// would open nothing), Save As cancelled on it too; once it is saved, Save
// and Save As record it.
TEST_F(FrameTest, TheRecentProjectsTakeAProjectOnlyWhereItIsOnTheDisk)
{
    TempFolder folder("FrameRecentSaved");
    const std::string plant = folder.In("Line\\Plant.UUI");
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    TConProject& project = *frame.Project();
    project.ProjectFile->SetPath(plant.c_str());
    project.SetModified();
    SetRecentList(Settings, {"A.UUI"});
    const struct {
        const char* Name;
        UINT Command;
        bool FolderMade;
        TList After;
    } steps[] = {
        {"a failed save", CM_SAVE_PROJECT, false, {"A.UUI", "", "", "", "", "", "", "", ""}},
        {"Save As cancelled", CM_SAVE_PROJECT_AS, false,
         {"A.UUI", "", "", "", "", "", "", "", ""}},
        {"a save", CM_SAVE_PROJECT, true, {plant, "A.UUI", "", "", "", "", "", "", ""}},
        {"Save As cancelled, saved before", CM_SAVE_PROJECT_AS, true,
         {plant, "A.UUI", "", "", "", "", "", "", ""}},
    };
    CommonDialogRecorder<TFileNameDialogW> dialog(Choose(std::string()));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.FolderMade)
            folder.AddFolder("Line");
        MessageBoxRecorder boxes;
        frame.SendMessage(WM_COMMAND, step.Command, 0);
        EXPECT_EQ(RecentList(Settings), step.After);
    }
}
