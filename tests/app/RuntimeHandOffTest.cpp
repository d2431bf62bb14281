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
#include "platform/DaskelRun/DaskelRun.h"
#include "project/ConProject.h"
#include "resources/app/MenuCommandIds.h"
#include "support/FailingFileOperations.h"
#include "support/LaunchRecorder.h"
#include "support/LaunchedPrograms.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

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
class RefusingLaunchSystem : public TLaunchSystem {
  public:
    RefusingLaunchSystem(DWORD frontError, DWORD mapError)
        : FrontError(frontError), MapError(mapError)
    {
        SetLaunchSystem(this);
    }
    ~RefusingLaunchSystem() override { SetLaunchSystem(nullptr); }

    bool BringToFront(HWND window, DWORD& error) override
    {
        if (FrontError == 0)
            return TLaunchSystem::BringToFront(window, error);
        error = FrontError;
        return false;
    }
    void* MapSharedBlock(HANDLE block, DWORD size, DWORD& error) override
    {
        if (MapError == 0)
            return TLaunchSystem::MapSharedBlock(block, size, error);
        error = MapError;
        return nullptr;
    }

  private:
    DWORD FrontError;
    DWORD MapError;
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
        DWORD FrontError;
        DWORD MapError;
        std::string Text;
        bool Read;
        bool Opened;
    };
    const Case cases[] = {
        {"block held", "", true, 0, 0, "CreateFileMapping Failed", false, false},
        {"late answer", "late 3000", false, 0, 0,
         "The runtime did not answer. The project was not handed over to it.", true, false},
        {"not to the front", "", false, ERROR_ACCESS_DENIED, 0,
         SystemMessageText(ERROR_ACCESS_DENIED), true, true},
        {"view not mapped", "", false, 0, ERROR_NOT_ENOUGH_MEMORY,
         SystemMessageText(ERROR_NOT_ENOUGH_MEMORY), false, false},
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
        // The open command, when posted, is handled before anything sent
        // later.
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
