#include "RunningProgram.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD PollMs = 20;

struct WindowSearch {
    DWORD ProcessId;
    const char* ClassName;
    const char* Caption;
    HWND Found;
};

BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.ProcessId || !IsWindowVisible(window))
        return TRUE;
    char name[128] = "";
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, search.ClassName) != 0)
        return TRUE;
    if (search.Caption != nullptr) {
        char caption[256] = "";
        GetWindowTextA(window, caption, sizeof caption);
        if (std::strcmp(caption, search.Caption) != 0)
            return TRUE;
    }
    search.Found = window;
    return FALSE;
}

} // namespace

std::string ProgramPath()
{
    std::string path = DASKEL_PROGRAM;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

RunningProgram::RunningProgram(const std::string& arguments)
{
    std::string commandLine = "\"" + ProgramPath() + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return;
    CloseHandle(info.hThread);
    Process = info.hProcess;
    ProcessId = info.dwProcessId;
}

RunningProgram::~RunningProgram()
{
    if (Process == nullptr)
        return;
    if (WaitForSingleObject(Process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(Process, 1);
        WaitForSingleObject(Process, 10000);
    }
    CloseHandle(Process);
}

HWND RunningProgram::WaitForWindow(const char* className, const char* caption,
                                   DWORD limitMs) const
{
    for (DWORD waited = 0; waited < limitMs; waited += PollMs) {
        WindowSearch search{ProcessId, className, caption, nullptr};
        EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
        if (search.Found != nullptr)
            return search.Found;
        Sleep(PollMs);
    }
    return nullptr;
}

long RunningProgram::WaitForExit(DWORD limitMs)
{
    if (Process == nullptr || WaitForSingleObject(Process, limitMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(Process, &code);
    return static_cast<long>(code);
}
