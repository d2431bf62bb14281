// The hand-off of a saved project to the runtime program, against the
// runtime's stand-in (found by its window class on the display, so this
// suite runs alone), and Save Project and Load Runtime's one save.

#include "FrameTesting.h"
#include "app/RuntimeHandOff.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/ModulePath.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/system/WideFilePath.h"
#include "platform/DaskelRun/DaskelRun.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/app/MenuCommandIds.h"
#include "ui/FileDialogs.h"
#include "support/CommonDialogRecorder.h"
#include "support/FailingFileOperations.h"
#include "support/LaunchRecorder.h"
#include "support/LaunchedPrograms.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The stand-in's log and script in a folder of the test's own, named by the
// variables a runtime started from now on inherits; the runtime started
// here is ended with the object.
class RuntimeStandIn {
  public:
    RuntimeStandIn() : Folder("RuntimeHandOff")
    {
        SetEnvironmentVariableA(daskel_run::LogVariable, LogPath().c_str());
        SetEnvironmentVariableA(daskel_run::ScriptVariable, Folder.In("script.txt").c_str());
    }
    ~RuntimeStandIn()
    {
        if (Window != nullptr)
            PostMessageA(Window, WM_CLOSE, 0, 0);
        Ender.reset();
        SetEnvironmentVariableA(daskel_run::LogVariable, nullptr);
        SetEnvironmentVariableA(daskel_run::ScriptVariable, nullptr);
    }
    RuntimeStandIn(const RuntimeStandIn&) = delete;
    RuntimeStandIn& operator=(const RuntimeStandIn&) = delete;

    // Starts the stand-in beside the tests with the script's line; its
    // window, null when it never came.
    HWND Start(const std::string& script)
    {
        WriteWholeFile(Folder.In("script.txt"), script);
        const std::string program =
            FolderOfPath(ModuleFileNameA(nullptr)) + "\\" + daskel_run::ProgramName;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        std::string line = "\"" + program + "\"";
        if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process))
            return nullptr;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        Ender = std::make_unique<ProcessEnder>(process.dwProcessId);
        for (int i = 0; i < 500 && Window == nullptr; ++i) {
            Window = FindWindowA(daskel_run::WindowClass, nullptr);
            if (Window == nullptr || !Holds(Log(), "started"))
                Window = nullptr, Sleep(20);
        }
        return Window;
    }

    std::string LogPath() const { return Folder.In("runtime.log"); }
    std::string Log() const { return ReadWholeFile(LogPath()); }
    // Waits, bounded, for the text in the log, serving this thread's
    // messages meanwhile.
    bool WaitFor(const char* text) const
    {
        for (int i = 0; i < 250; ++i) {
            if (Holds(Log(), text))
                return true;
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
            Sleep(20);
        }
        return false;
    }

  private:
    TempFolder Folder;
    std::unique_ptr<ProcessEnder> Ender;
    HWND Window = nullptr;
};

bool BlockNameIsFree()
{
    const HANDLE block = OpenFileMappingA(FILE_MAP_READ, FALSE, daskel_run::BlockName);
    if (block == nullptr)
        return true;
    CloseHandle(block);
    return false;
}

// The system's launch system, but the runtime's window cannot be brought to
// the front, or the block cannot be mapped, with the error given.
// Refuses the steps given an error (0: a failure without a code); the
// others as the system answers.
class RefusingLaunchSystem : public TLaunchSystem {
  public:
    RefusingLaunchSystem(std::optional<DWORD> frontError, std::optional<DWORD> mapError)
        : FrontError(frontError), MapError(mapError)
    {
        SetLaunchSystem(this);
    }
    ~RefusingLaunchSystem() override { SetLaunchSystem(nullptr); }

    bool BringToFront(HWND window, DWORD& error) override
    {
        if (!FrontError)
            return TLaunchSystem::BringToFront(window, error);
        error = *FrontError;
        return false;
    }
    void* MapSharedBlock(HANDLE block, DWORD size, DWORD& error) override
    {
        if (!MapError)
            return TLaunchSystem::MapSharedBlock(block, size, error);
        error = *MapError;
        return nullptr;
    }

  private:
    std::optional<DWORD> FrontError;
    std::optional<DWORD> MapError;
};

const char* const PlantPath = "C:\\Plant Dir\\Plant.UUI";

} // namespace

// Without a running runtime the program beside this one is started with
// the quoted path; a start that fails names the current folder and the
// command line.
TEST(RuntimeHandOff, WithoutARuntimeTheProgramBesideThisOneStarts)
{
    ASSERT_EQ(FindWindowA(daskel_run::WindowClass, nullptr), nullptr);
    const std::wstring program =
        ModuleFileNameW(nullptr).substr(0, ModuleFileNameW(nullptr).rfind(L'\\') + 1)
        + L"DaskelRun.basic.exe";
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts);
        LaunchRecorder launches({starts});
        MessageBoxRecorder boxes;
        TRuntimeHandOff(nullptr).HandOver(PlantPath);
        ASSERT_EQ(launches.Calls().size(), 1u);
        EXPECT_EQ(launches.Calls()[0].Application, program);
        EXPECT_EQ(launches.Calls()[0].CommandLine,
                  L"DaskelRun.basic.exe \"C:\\Plant Dir\\Plant.UUI\"");
        ASSERT_EQ(boxes.Calls().size(), starts ? 0u : 1u);
        if (starts)
            continue;
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Cannot open " + CurrentFolder() + "\\DaskelRun.basic.exe \"" + PlantPath + "\"");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), ApplicationName());
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
}

// A minimised runtime is restored, reads the path from the block, is then
// told to open it, and the block's name is free again for the next
// hand-off, which a path of 259 characters fills to its terminator.
TEST(RuntimeHandOff, ARunningRuntimeIsRestoredAndReadsTheBlock)
{
    RuntimeStandIn runtime;
    const HWND window = runtime.Start("minimised");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(IsIconic(window));
    LaunchRecorder launches;
    MessageBoxRecorder boxes;
    TRuntimeHandOff(nullptr).HandOver(PlantPath);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(Holds(runtime.Log(), "block C:\\Plant Dir\\Plant.UUI\r\n"));
    EXPECT_TRUE(runtime.WaitFor("command 24332"));
    const std::string log = runtime.Log();
    EXPECT_LT(log.find("block "), log.find("command 24332"));
    EXPECT_TRUE(BlockNameIsFree());

    const std::string longPath = "C:\\" + std::string(252, 'p') + ".UUI";
    ASSERT_EQ(longPath.size(), 259u);
    TRuntimeHandOff(nullptr).HandOver(longPath);
    EXPECT_TRUE(Holds(runtime.Log(), ("block " + longPath + "\r\n").c_str()));
    EXPECT_TRUE(launches.Calls().empty());
    EXPECT_TRUE(boxes.Calls().empty());
}

// Each failure on the way to a running runtime is shown; what follows it
// is as the table says: a block held by another hand-off sends nothing, a
// runtime that does not answer within the limit gets no open command, and
// one that cannot be brought to the front still gets the project.
TEST(RuntimeHandOff, AFailedStepIsShownAndStopsWhatNeedsIt)
{
    struct Case {
        const char* Name;
        const char* Script;
        bool HoldBlock;
        std::optional<DWORD> FrontError;
        std::optional<DWORD> MapError;
        std::string Text;
        bool Read;
        bool Opened;
    };
    const Case cases[] = {
        {"block held", "", true, {}, {}, "CreateFileMapping Failed", false, false},
        {"late answer", "late 3000", false, {}, {},
         "The runtime did not answer. The project was not handed over to it.", true, false},
        {"not to the front", "", false, ERROR_ACCESS_DENIED, {},
         SystemMessageText(ERROR_ACCESS_DENIED), true, true},
        {"not to the front, no error code", "", false, 0, {},
         "The runtime could not be brought to the front.", true, true},
        {"view not mapped", "", false, {}, ERROR_NOT_ENOUGH_MEMORY,
         SystemMessageText(ERROR_NOT_ENOUGH_MEMORY), false, false},
        {"view not mapped, no error code", "", false, {}, 0,
         "The project could not be passed to the runtime.", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RuntimeStandIn runtime;
        ASSERT_NE(runtime.Start(c.Script), nullptr);
        const HANDLE held = c.HoldBlock ? CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr,
                                                             PAGE_READWRITE, 0, 260, "VantikDisplay")
                                        : nullptr;
        RefusingLaunchSystem system(c.FrontError, c.MapError);
        MessageBoxRecorder boxes;
        TRuntimeHandOff(nullptr, 300).HandOver(PlantPath);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Text);
        // What the runtime should have done is waited for: a message sent
        // later is served before a posted one, so a round trip does not
        // show that a posted command was handled. What it should not have
        // done is looked for after a round trip.
        if (c.Read) {
            EXPECT_TRUE(runtime.WaitFor("block "));
        }
        if (c.Opened) {
            EXPECT_TRUE(runtime.WaitFor("command 24332"));
        }
        SendMessageTimeoutA(FindWindowA(daskel_run::WindowClass, nullptr), WM_NULL, 0, 0,
                            SMTO_NORMAL, 10000, nullptr);
        EXPECT_EQ(Holds(runtime.Log(), "block "), c.Read);
        EXPECT_EQ(Holds(runtime.Log(), "command 24332"), c.Opened);
        if (held != nullptr)
            CloseHandle(held);
        EXPECT_TRUE(BlockNameIsFree());
    }
}

namespace {

class RuntimeHandOffFrame : public FrameTest {};

// Counts the project files put in place: one per save.
class ProjectFileCount : public FailingFileOperations {
  public:
    ProjectFileCount(const std::string& projectFile, FileFault fault)
        : FailingFileOperations(fault), ProjectFile(projectFile)
    {
    }
    bool Replace(const char* from, const char* to) override
    {
        const bool replaced = FailingFileOperations::Replace(from, to);
        Placed += replaced && _stricmp(to, ProjectFile.c_str()) == 0 ? 1 : 0;
        return replaced;
    }

    int Placed = 0;

  private:
    std::string ProjectFile;
};

} // namespace

// Save Project and Load Runtime saves an unmodified, a modified and a
// regeneration-pending project once each before the hand-off, which starts
// the runtime with the saved path; a failed save hands nothing over.
TEST_F(RuntimeHandOffFrame, SavesOnceThenHandsOver)
{
    TempFolder folder("HandOffSave");
    const std::string plant = folder.In("Plant.UUI");
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    TConProject& project = *frame.Project();
    project.ProjectFile->SetPath(plant.c_str());
    struct Case {
        const char* Name;
        bool Modify;
        bool Regenerate;
        int FailAt;
    };
    const Case cases[] = {
        {"unmodified", false, false, 0},
        {"modified", true, false, 0},
        {"regeneration pending", false, true, 0},
        {"failed save", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Modify)
            project.SetModified();
        project.ScannerTagsNeedRegeneration = c.Regenerate ? 1 : 0;
        ProjectFileCount files(plant, {c.FailAt, ERROR_ACCESS_DENIED, CreateStep});
        LaunchRecorder launches;
        MessageBoxRecorder boxes;
        {
            InstalledFileOperations installed(files);
            Send(CM_SAVE_AND_LOAD_RUNTIME);
        }
        if (c.FailAt != 0) {
            EXPECT_TRUE(files.Failed());
            EXPECT_EQ(files.Placed, 0);
            EXPECT_TRUE(launches.Calls().empty());
            continue;
        }
        EXPECT_EQ(files.Placed, 1);
        EXPECT_FALSE(project.IsModified());
        // The regeneration tells the user it may take a while.
        ASSERT_EQ(boxes.Calls().size(), c.Regenerate ? 1u : 0u);
        if (c.Regenerate) {
            EXPECT_TRUE(Holds(Narrow(boxes.Calls()[0].Text), "regenerate all IO Scanner"));
        }
        ASSERT_EQ(launches.Calls().size(), 1u);
        EXPECT_EQ(Narrow(launches.Calls()[0].CommandLine),
                  TRuntimeHandOff::CommandLineFor(plant));
    }
}

// A project as long as a path may be (259 characters), the length in its
// name or in its folder, and one of 257 characters whose window's file has
// the 259: Save Project and Load Runtime saves it, leaving nothing beside
// its files, and starts the runtime's stand-in with it; opened again, it is
// saved and handed to that runtime through the block.
TEST_F(RuntimeHandOffFrame, AProjectOfTheLongestPathIsSavedReopenedAndHandedOver)
{
    TempFolder folder("HandOffLong");
    const std::string root = folder.In("");
    const struct {
        const char* Name;
        std::string Project;
        bool WithWindow;
    } cases[] = {
        {"long name", root + std::string(MAX_PATH - 1 - root.size() - 4, 'p') + ".UUI", false},
        {"long folder", root + std::string(MAX_PATH - 1 - root.size() - 10, 'f') + "\\Plant.UUI",
         false},
        {"window file of 259 characters",
         root + std::string(MAX_PATH - 3 - root.size() - 10, 'w') + "\\Plant.UUI", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string projectFolder = c.Project.substr(0, c.Project.rfind('\\'));
        ASSERT_TRUE(projectFolder.size() < root.size()
                    || CreateDirectoryW(WideFilePath(projectFolder.c_str()).c_str(), nullptr));
        StartWithoutProject();
        if (c.WithWindow)
            GiveProject({1})[0]->SetModified();
        else
            GiveProject({});
        Frame->Project()->ProjectFile->SetPath(c.Project.c_str());
        ASSERT_STREQ(Frame->Project()->ProjectFile->GetPath(), c.Project.c_str());
        Frame->Project()->SetModified();
        const std::string stem = c.Project.substr(projectFolder.size() + 1);
        const std::string base = stem.substr(0, stem.size() - 3);
        std::set<std::string> saved{stem, base + "INI"};
        if (c.WithWindow)
            saved.insert(base + "W0001");
        const auto saveAndHandOver = [&] {
            MessageBoxRecorder boxes;
            Send(CM_SAVE_AND_LOAD_RUNTIME);
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_FALSE(Frame->Project()->IsModified());
            const std::vector<std::string> files = FilesMatching(projectFolder, "*");
            EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), saved);
        };

        RuntimeStandIn runtime;
        saveAndHandOver();
        EXPECT_TRUE(runtime.WaitFor(
            ("started " + TRuntimeHandOff::CommandLineFor(c.Project) + "\r\n").c_str()));
        HWND started = nullptr;
        for (int i = 0; i < 250 && started == nullptr; ++i, Sleep(20))
            started = FindWindowA(daskel_run::WindowClass, nullptr);
        ASSERT_NE(started, nullptr);
        DWORD startedProcess = 0;
        GetWindowThreadProcessId(started, &startedProcess);
        const ProcessEnder ender(startedProcess);

        CommonDialogRecorder<TFileNameDialogW> open([&c](TFileNameDataW& data) {
            std::wcscpy(data.Ofn.lpstrFile, Widen(c.Project).c_str());
            return IDOK;
        });
        {
            MessageBoxRecorder boxes;
            Send(CM_OPEN_PROJECT);
            EXPECT_TRUE(boxes.Calls().empty());
        }
        ASSERT_NE(Frame->Project(), nullptr);
        EXPECT_STREQ(Frame->Project()->ProjectFile->GetPath(), c.Project.c_str());
        EXPECT_EQ(Frame->Project()->Drawings->Count(), c.WithWindow ? 1 : 0);
        saveAndHandOver();
        EXPECT_TRUE(runtime.WaitFor(("block " + c.Project + "\r\n").c_str()));
        EXPECT_TRUE(runtime.WaitFor("command 24332"));
        PostMessageA(started, WM_CLOSE, 0, 0);
    }
}
