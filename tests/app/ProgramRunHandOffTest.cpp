// The running configurator hands its project, in a folder whose path has
// blanks, to the runtime's stand-in (a running one, minimised, then none,
// which it starts), lists the dynamic attributes of all its windows in
// Notepad (or tells once that the list's file cannot be made), and exports
// it through the file dialog.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "foundation/system/ModulePath.h"
#include "platform/DaskelRun/DaskelRun.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"
#include "support/LaunchedPrograms.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using testing_support::Holds;
using testing_support::ProcessEnder;
using testing_support::ReadWholeFile;

namespace {

std::string Utf16Of(const std::string& text)
{
    std::string bytes;
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The top-level window of the class whose process the program started.
HWND ChildWindowOfClass(DWORD parentProcess, const char* className)
{
    struct TSearch {
        DWORD Parent;
        const char* Class;
        HWND Found;
    } search = {parentProcess, className, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) {
            auto& found = *reinterpret_cast<TSearch*>(data);
            char name[64] = "";
            GetClassNameA(window, name, sizeof name);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (_stricmp(name, found.Class) == 0 && process != found.Parent) {
                found.Found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Dynamic Attributes..., Select All, OK: whether the chooser came and
// closed.
bool ReportAllWindows(ProgramUser& user)
{
    const HWND chooser = user.OpenDialog(CM_DYNAMIC_ATTRIBUTE_REPORT, "Select Window");
    if (chooser == nullptr)
        return false;
    ClickControl(chooser, IDB_ALL_WINDOWS_SELECT_ALL);
    return user.Answer(chooser, IDOK);
}

class ProgramRunHandOff : public ProgramRunFixture {
  protected:
    void SetUp() override
    {
        ProgramRunFixture::SetUp();
        CreateDirectoryA(Folder.In("Plant Dir").c_str(), nullptr);
        WriteProject(Path);
        SetEnvironmentVariableA(daskel_run::LogVariable, Folder.In("runtime.log").c_str());
        SetEnvironmentVariableA(daskel_run::ScriptVariable, Folder.In("script.txt").c_str());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA(daskel_run::LogVariable, nullptr);
        SetEnvironmentVariableA(daskel_run::ScriptVariable, nullptr);
    }

    std::string RuntimeLog() const { return ReadWholeFile(Folder.In("runtime.log")); }

    const std::string Path = Folder.In("Plant Dir\\Plant.UUI");
};

} // namespace

// A running runtime, minimised, is restored and reads the saved project's
// path, then is told to open it; with none running, the program starts the
// one beside itself with the quoted path.
TEST_F(ProgramRunHandOff, HandsTheSavedProjectToTheRuntime)
{
    testing_support::WriteWholeFile(Folder.In("script.txt"), "minimised");
    const std::string standIn =
        FolderOfPath(ModuleFileNameA(nullptr)) + "\\" + daskel_run::ProgramName;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(standIn.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const ProcessEnder ender(process.dwProcessId);
    const HWND runtime =
        testing_support::WaitForProcessWindow(process.dwProcessId, daskel_run::WindowClass);
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(ComesTrue([&] { return IsIconic(runtime) != 0; }));

    ProgramUser user(Path);
    ASSERT_TRUE(user.OpenedProjectInFront());
    EXPECT_TRUE(user.Carry(CM_SAVE_AND_LOAD_RUNTIME));
    EXPECT_TRUE(ComesTrue([&] { return Holds(RuntimeLog(), "command 24332"); }));
    EXPECT_TRUE(Holds(RuntimeLog(), ("block " + Path + "\r\n").c_str()));
    EXPECT_FALSE(IsIconic(runtime));
    PostMessageA(runtime, WM_CLOSE, 0, 0);
    ASSERT_TRUE(ComesTrue([&] { return FindWindowA(daskel_run::WindowClass, nullptr) == nullptr; }));

    testing_support::WriteWholeFile(Folder.In("script.txt"), "");
    EXPECT_TRUE(user.Carry(CM_SAVE_AND_LOAD_RUNTIME));
    EXPECT_TRUE(ComesTrue([&] {
        return Holds(RuntimeLog(), ("started DaskelRun.basic.exe \"" + Path + "\"").c_str());
    }));
    const HWND started = FindWindowA(daskel_run::WindowClass, nullptr);
    ASSERT_NE(started, nullptr);
    DWORD startedProcess = 0;
    GetWindowThreadProcessId(started, &startedProcess);
    const ProcessEnder startedEnder(startedProcess);
    PostMessageA(started, WM_CLOSE, 0, 0);
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Dynamic Attributes..., Select All, OK: every window's banner in
// TagInfo4.txt beside the project, which Notepad shows.
TEST_F(ProgramRunHandOff, ListsTheDynamicAttributesOfAllWindowsInNotepad)
{
    ProgramUser user(Path);
    ASSERT_TRUE(user.OpenedProjectInFront());
    ASSERT_TRUE(ReportAllWindows(user));
    HWND notepad = nullptr;
    EXPECT_TRUE(ComesTrue([&] {
        notepad = ChildWindowOfClass(user.Program().GetProcessId(), "Notepad");
        return notepad != nullptr;
    }));
    const std::string report = ReadWholeFile(Folder.In("Plant Dir\\TagInfo4.txt"));
    for (const char* window : {"Window: Boiler", "Window: Pumps", "Window: Alarms", "AlarmPoints"})
        EXPECT_NE(report.find(Utf16Of(window)), std::string::npos) << window;
    if (notepad != nullptr) {
        DWORD notepadProcess = 0;
        GetWindowThreadProcessId(notepad, &notepadProcess);
        const ProcessEnder ender(notepadProcess);
        PostMessageA(notepad, WM_CLOSE, 0, 0);
    }
    EXPECT_FALSE(user.CloseAsksToSave());
}

// A TagInfo4.txt that cannot be made (a folder holds its name) is told in
// one box, with the file's path; no other box follows and Notepad does not
// start.
TEST_F(ProgramRunHandOff, AReportFileThatCannotBeMadeIsToldOnce)
{
    const std::string report = Folder.In("Plant Dir\\TagInfo4.txt");
    ASSERT_TRUE(CreateDirectoryA(report.c_str(), nullptr));
    ProgramUser user(Path);
    ASSERT_TRUE(user.OpenedProjectInFront());
    ASSERT_TRUE(ReportAllWindows(user));
    const std::wstring text = user.AnswerBox("View Dynamic Attributes", IDOK);
    const std::wstring told = L"Unable to create output file " + std::wstring(report.begin(), report.end());
    EXPECT_EQ(text.substr(0, told.size()), told);
    EXPECT_TRUE(user.Program().WaitForIdle());
    EXPECT_EQ(user.Program().WaitForWindow("#32770", "View Dynamic Attributes", 2000), nullptr)
        << "a second box came";
    EXPECT_EQ(ChildWindowOfClass(user.Program().GetProcessId(), "Notepad"), nullptr);
    EXPECT_FALSE(user.CloseAsksToSave());
}

// Export Project... through the file dialog writes the settings and every
// window into the file named. A Close Project posted as the dialog goes,
// while the export runs, waits for its end: the file is whole and the
// project closes after it.
TEST_F(ProgramRunHandOff, ExportsTheProjectThroughTheFileDialog)
{
    ProgramUser user(Path);
    ASSERT_TRUE(user.OpenedProjectInFront());
    const std::string exported = Folder.In("Plant Dir\\Plant export.txt");
    const HWND dialog = user.OpenDialog(CM_EXPORT_PROJECT, "Export Project As");
    ASSERT_TRUE(user.AnswerFileDialog("Export Project As", exported));
    ASSERT_TRUE(Closes(dialog));
    user.Choose(CM_CLOSE_PROJECT);
    EXPECT_TRUE(ComesTrue([&] {
        return ReadWholeFile(exported).find(Utf16Of("Window: Alarms")) != std::string::npos;
    }));
    EXPECT_TRUE(user.Program().WaitForIdle());
    const std::string text = ReadWholeFile(exported);
    EXPECT_EQ(text.find(Utf16Of("Project Name: " + Path + "\r\n")), 0u);
    EXPECT_NE(text.find(Utf16Of("Windows (Total: 3)")), std::string::npos);
    for (const char* window : {"Window: Boiler", "Window: Pumps", "Window: Alarms"})
        EXPECT_NE(text.find(Utf16Of(window)), std::string::npos) << window;
    EXPECT_TRUE(ComesTrue([&] {
        char caption[512] = "";
        GetWindowTextA(user.Frame(), caption, sizeof caption);
        return std::string(caption).find("Plant.UUI") == std::string::npos;
    })) << "the project stayed open";
    EXPECT_FALSE(user.CloseAsksToSave());
}
