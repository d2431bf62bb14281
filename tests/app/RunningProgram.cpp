/*
 * Starts the executable as a child process and keeps its process handle and id for the later
 * waits. Both constructors end in the wide one. A failed launch leaves the handle null, which the
 * destructor and the idle and exit waits check before they use it.
 */
#include "RunningProgram.h"

#include "foundation/text/TextBuffer.h"
#include "support/LaunchedPrograms.h"

#include <algorithm>
#include <vector>

std::string ProgramPath()
{
    std::string path = DASKEL_PROGRAM;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

RunningProgram::RunningProgram(const std::string& arguments)
    : RunningProgram(daskel::detail::AnsiToWide(arguments.c_str()))
{}

RunningProgram::RunningProgram(const std::wstring& arguments)
{
    std::wstring commandLine = L"\"" + daskel::detail::AnsiToWide(ProgramPath().c_str()) + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    // CreateProcessW may write into its command line, so it gets a mutable copy with its own
    // terminator.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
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
    // A zero timeout only asks whether the process still runs. Termination is asynchronous, so the
    // second wait gives it up to ten seconds before the handle is closed.
    if (WaitForSingleObject(Process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(Process, 1);
        WaitForSingleObject(Process, 10000);
    }
    CloseHandle(Process);
}

HWND RunningProgram::WaitForWindow(const char* className, const char* caption,
                                   DWORD limitMs) const
{
    return testing_support::WaitForProcessWindow(ProcessId, className, caption, limitMs);
}

bool RunningProgram::WaitForIdle(DWORD limitMs) const
{
    return Process != nullptr && WaitForInputIdle(Process, limitMs) == 0;
}

long RunningProgram::WaitForExit(DWORD limitMs)
{
    // An exit code of 0xFFFFFFFF also comes back as -1, since long has 32 bits on Windows.
    if (Process == nullptr || WaitForSingleObject(Process, limitMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(Process, &code);
    return static_cast<long>(code);
}
