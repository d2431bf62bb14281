/*
 * Watches and ends processes that tests start. Waiting is polling: a report file is reread, or the
 * top-level windows are enumerated again, until the result appears or the limit runs out. The
 * window search passes its filters and its result list to the enumeration callback through one
 * struct on the caller's stack.
 */
#include "support/LaunchedPrograms.h"

#include "support/TempFiles.h"

#include <algorithm>
#include <cstring>

namespace testing_support {

namespace {

constexpr DWORD WaitLimitMs = 10000;
constexpr DWORD PollMs = 20;

std::string WindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

struct WindowSearch {
    DWORD ProcessId;
    const char* ClassName;
    const char* Caption;
    std::vector<HWND> Found;
};

bool HasText(HWND window, int (*read)(HWND, LPSTR, int), const char* wanted)
{
    if (wanted == nullptr)
        return true;
    // Text longer than 255 characters arrives cut, so only shorter wanted texts can match.
    char text[256] = "";
    read(window, text, sizeof text);
    return std::strcmp(text, wanted) == 0;
}

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.ProcessId && IsWindowVisible(window)
        && HasText(window, GetClassNameA, search.ClassName)
        && HasText(window, GetWindowTextA, search.Caption))
        search.Found.push_back(window);
    // TRUE keeps the enumeration going, so every matching window is collected, not just the first.
    return TRUE;
}

} // namespace

std::string LaunchTargetPath() { return WindowsPath(DASKEL_LAUNCH_TARGET); }

std::string LaunchDecoyPath() { return WindowsPath(DASKEL_LAUNCH_DECOY); }

std::vector<std::string> WaitForTargetReport(const std::string& file)
{
    for (DWORD waited = 0; waited < WaitLimitMs; waited += PollMs) {
        const std::vector<std::string> lines = LinesOf(file);
        // A last line of "end" marks a complete report; a missing or half-written file is read
        // again after the pause.
        if (!lines.empty() && lines.back() == "end")
            return lines;
        Sleep(PollMs);
    }
    return {};
}

std::vector<HWND> ProcessWindows(DWORD processId, const char* className, const char* caption)
{
    WindowSearch search{processId, className, caption, {}};
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND WaitForProcessWindow(DWORD processId, const char* className, const char* caption,
                          DWORD limitMs)
{
    for (DWORD waited = 0; waited < limitMs; waited += PollMs) {
        const std::vector<HWND> found = ProcessWindows(processId, className, caption);
        if (!found.empty())
            return found.front();
        Sleep(PollMs);
    }
    return nullptr;
}

ProcessEnder::~ProcessEnder()
{
    // Terminating and waiting each need their own access right on the handle.
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, ProcessId);
    if (process == nullptr)
        return;
    TerminateProcess(process, 0);
    // TerminateProcess only starts the ending, so the wait lets the process be gone before the
    // test goes on.
    WaitForSingleObject(process, WaitLimitMs);
    CloseHandle(process);
}

} // namespace testing_support
