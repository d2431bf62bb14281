#include "app/RuntimeHandOff.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/ui/MessageBox.h"
#include "owl/LongRun.h"
#include "platform/DaskelRun/DaskelRun.h"

#include <cstring>

namespace {

// The calls other threads (the runtime's reading of the block) make to
// this thread's windows, before the open command is posted and after it.
// Only sent messages are served: the hand-off is a command of the frame,
// and no input may run another command inside it.
void DrainOwnMessages() { owl::ServeSentMessages(); }

} // namespace

std::string TRuntimeHandOff::CommandLineFor(const std::string& projectPath)
{
    return std::string(daskel_run::ProgramName) + " \"" + projectPath + "\"";
}

void TRuntimeHandOff::HandOver(const std::string& projectPath) const
{
    const HWND runtime = LaunchSystem().FindWindowOfClass(daskel_run::WindowClass);
    if (runtime != nullptr)
        HandToRunning(runtime, projectPath);
    else
        StartRuntime(projectPath);
}

void TRuntimeHandOff::ShowSystemError(DWORD error, const char* whatFailed) const
{
    ShowMessageBox(Owner, SystemMessageText(error, whatFailed).c_str(), "", 0);
}

// A runtime that cannot be brought to the front is still handed the project.
void TRuntimeHandOff::HandToRunning(HWND runtime, const std::string& projectPath) const
{
    TLaunchSystem& system = LaunchSystem();
    DWORD error = 0;
    if (!system.BringToFront(runtime, error))
        ShowSystemError(error, "The runtime could not be brought to the front.");
    const HANDLE block =
        system.CreateSharedBlock(daskel_run::BlockName, daskel_run::BlockSize, error);
    if (block == nullptr || error == ERROR_ALREADY_EXISTS) {
        // Another hand-off still holds the name.
        ShowMessageBox(Owner, "CreateFileMapping Failed", "", 0);
        if (block != nullptr)
            CloseHandle(block);
        return;
    }
    const bool taken = PassThroughBlock(runtime, block, projectPath);
    // Closed before the open command, so that the name is free for the next
    // hand-off.
    CloseHandle(block);
    if (!taken)
        return;
    DrainOwnMessages();
    PostMessageA(runtime, WM_COMMAND, daskel_run::OpenProjectCommand, 0);
    DrainOwnMessages();
}

bool TRuntimeHandOff::PassThroughBlock(HWND runtime, HANDLE block,
                                       const std::string& projectPath) const
{
    TLaunchSystem& system = LaunchSystem();
    DWORD error = 0;
    auto* view = static_cast<char*>(system.MapSharedBlock(block, daskel_run::BlockSize, error));
    if (view == nullptr) {
        ShowSystemError(error, "The project could not be passed to the runtime.");
        return false;
    }
    const std::size_t length =
        projectPath.size() < daskel_run::BlockSize ? projectPath.size() : daskel_run::BlockSize - 1;
    std::memcpy(view, projectPath.data(), length);
    view[length] = '\0';
    UnmapViewOfFile(view);
    // A runtime that hangs in the read would hang this program with it.
    if (!system.SendWithLimit(runtime, daskel_run::ReadBlockMessage, AnswerLimitMs)) {
        ShowMessageBox(Owner,
                       "The runtime did not answer. The project was not handed over to it.",
                       ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// The program is looked for where a search from the current folder would
// not reach: a program of its name in a project's folder never runs.
void TRuntimeHandOff::StartRuntime(const std::string& projectPath) const
{
    const std::string commandLine = CommandLineFor(projectPath);
    StartProgramBesideSystem(Owner, daskel_run::ProgramName, commandLine, commandLine);
}
