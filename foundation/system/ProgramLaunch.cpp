#include "foundation/system/ProgramLaunch.h"

#include "foundation/text/TextBuffer.h"

#include <windows.h>

#include <shellapi.h>

namespace {

TProgramLaunchTestHook TestHook;

TLaunchSystem OwnLaunchSystem;
TLaunchSystem* CurrentLaunchSystem = nullptr;

// How long ending a started program waits for it to go.
constexpr DWORD ProgramEndWaitMs = 5000;

const wchar_t* const NotepadProgram = L"notepad.exe";

std::wstring SystemProgram(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    std::wstring path(folder, length < MAX_PATH ? length : 0);
    return path + L"\\" + name;
}

// The system folder's program started with the file, both quoted.
bool StartSystemProgram(const wchar_t* name, const std::string& file)
{
    const std::wstring program = SystemProgram(name);
    return StartProcess(program,
                        L"\"" + program + L"\" \"" + daskel::detail::AnsiToWide(file.c_str()) + L"\"");
}

} // namespace

void SetProgramLaunchTestHook(TProgramLaunchTestHook hook) { TestHook = std::move(hook); }

bool StartProcess(const std::wstring& application, const std::wstring& commandLine)
{
    if (TestHook)
        return TestHook({application, commandLine, {}, {}});
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    // The system may write into the command line.
    std::wstring line = commandLine;
    if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), line.data(), nullptr,
                        nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool ShellOpenDocument(const std::wstring& verb, const std::wstring& document)
{
    if (TestHook)
        return TestHook({{}, {}, verb, document});
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, verb.c_str(), document.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

bool StartNotepad(const std::string& file) { return StartSystemProgram(NotepadProgram, file); }

std::string NotepadProgramPath()
{
    return daskel::detail::WideToAnsi(SystemProgram(NotepadProgram).c_str());
}

bool StartWordPad(const std::string& file) { return StartSystemProgram(L"write.exe", file); }

HANDLE TLaunchSystem::StartProgram(const std::string& program, DWORD& error)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        error = GetLastError();
        return nullptr;
    }
    CloseHandle(process.hThread);
    error = 0;
    return process.hProcess;
}

void TLaunchSystem::EndProgram(HANDLE process)
{
    // Ending is asynchronous: the wait lets the process's windows go before
    // anyone looks for them again.
    TerminateProcess(process, 0);
    WaitForSingleObject(process, ProgramEndWaitMs);
    CloseHandle(process);
}

HWND TLaunchSystem::FindWindowOfClass(const char* windowClass)
{
    return FindWindowA(windowClass, nullptr);
}

void TLaunchSystem::Sleep(DWORD milliseconds) { ::Sleep(milliseconds); }

void TLaunchSystem::WaitForMessages(DWORD milliseconds)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
}

DWORD TLaunchSystem::TickCount() { return GetTickCount(); }

TLaunchSystem& LaunchSystem()
{
    return CurrentLaunchSystem != nullptr ? *CurrentLaunchSystem : OwnLaunchSystem;
}

void SetLaunchSystem(TLaunchSystem* system) { CurrentLaunchSystem = system; }
