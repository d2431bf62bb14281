/*
 * Starts programs and documents, finds program files in a fixed list of folders, and runs helper
 * programs through a replaceable object. StartProcess and ShellOpenDocument are the two points
 * where a set test hook takes over; the Notepad, WordPad and StartProgramBesideSystem starts all
 * end in StartProcess and so reach the hook too. TLaunchSystem calls the system directly, and
 * tests replace it through SetLaunchSystem. The hook and the launch system pointer are plain
 * globals without a lock.
 */
#include "foundation/system/ProgramLaunch.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/ModulePath.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"

#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace {

TProgramLaunchTestHook TestHook;

TLaunchSystem OwnLaunchSystem;
// Borrowed, not owned: the object set here must outlive its use or be replaced by null first.
TLaunchSystem* CurrentLaunchSystem = nullptr;

// How long ending a started program waits for it to go.
constexpr DWORD ProgramEndWaitMs = 5000;

const wchar_t* const NotepadProgram = L"notepad.exe";

std::wstring SystemProgram(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // GetSystemDirectoryW answers the needed size when the buffer is too small, so a length of
    // MAX_PATH or more does not count characters in folder.
    std::wstring path(folder, length < MAX_PATH ? length : 0);
    return path + L"\\" + name;
}

// The system folder's program started with the file, both quoted.
bool StartSystemProgram(const wchar_t* name, const std::string& file)
{
    const std::wstring program = SystemProgram(name);
    // The path goes in twice: as the application, which fixes the file that runs, and as the
    // quoted first word of the command line, where a program expects its own name. The file then
    // arrives as the second word, even with blanks, as in "C:\My Notes\a.txt".
    return StartProcess(program,
                        L"\"" + program + L"\" \"" + daskel::detail::AnsiToWide(file.c_str()) + L"\"");
}

} // namespace

void SetProgramLaunchTestHook(TProgramLaunchTestHook hook) { TestHook = std::move(hook); }

bool StartProcess(const std::wstring& application, const std::wstring& commandLine)
{
    // A process start fills the first two fields of the record and leaves the verb and document
    // empty, which tells it from a shell open.
    if (TestHook)
        return TestHook({application, commandLine, {}, {}});
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    // The system may write into the command line.
    std::wstring line = commandLine;
    // A null application makes the system take the program from the first word of the command
    // line; an empty string would not do that.
    if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), line.data(), nullptr,
                        nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Closing both handles does not end the program; it only gives up this process's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// The shell's own box would name neither the document nor the program that
// asked; the caller reports the failure instead.
bool ShellOpenDocument(const std::wstring& verb, const std::wstring& document)
{
    if (TestHook)
        return TestHook({{}, {}, verb, document});
    SHELLEXECUTEINFOW open = {};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_FLAG_NO_UI;
    open.lpVerb = verb.c_str();
    open.lpFile = document.c_str();
    open.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&open) != FALSE;
}

bool StartNotepad(const std::string& file) { return StartSystemProgram(NotepadProgram, file); }

std::string NotepadProgramPath()
{
    return daskel::detail::WideToAnsi(SystemProgram(NotepadProgram).c_str());
}

namespace {

bool IsProgramFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A folder that bears the program's name exists too, so existence alone is not enough.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A folder given by its full path: a drive and a backslash, or a network
// share. Anything else is taken from the current folder.
bool IsFullFolder(const std::string& folder)
{
    return (folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/'))
           || (folder.size() >= 2 && folder[0] == '\\' && folder[1] == '\\');
}

std::string SystemFolder(UINT(WINAPI* read)(LPSTR, UINT))
{
    char folder[MAX_PATH] = {};
    const UINT length = read(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

std::string PathVariable()
{
    // With no buffer the call answers the size including the NUL; the second call answers the
    // length without it. A second answer not below size means the value no longer fits, and an
    // empty text is returned.
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (size == 0)
        return {};
    std::string value(size, '\0');
    const DWORD length = GetEnvironmentVariableA("PATH", value.data(), size);
    value.resize(length < size ? length : 0);
    return value;
}

} // namespace

std::string FindProgramBesideSystem(const std::string& name)
{
    const std::string windows = SystemFolder(GetWindowsDirectoryA);
    // The order is the search order. If the Windows folder cannot be read, windows is empty and
    // the third entry becomes "\System", which IsFullFolder turns down below.
    std::vector<std::string> folders = {FolderOfPath(ModuleFileNameA(nullptr)),
                                        SystemFolder(GetSystemDirectoryA), windows + "\\System",
                                        windows};
    const std::string path = PathVariable();
    // Start passes the size only after the last entry: "C:\A;D:\B" has 9 characters, so start goes
    // 0, 5, 10. An empty PATH or a doubled semicolon yields an empty folder, which the full-path
    // test skips.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(';', start);
        if (end == std::string::npos)
            end = path.size();
        std::string folder = path.substr(start, end - start);
        // Quotes around an entry are not part of the folder's name and would make the full-path
        // test fail.
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
            folder = folder.substr(1, folder.size() - 2);
        folders.push_back(folder);
        start = end + 1;
    }
    for (std::string folder : folders) {
        if (!IsFullFolder(folder))
            continue;
        // IsFullFolder has passed, so the folder has at least two characters and back() is valid.
        // A drive root such as "C:\" already ends in a backslash and gets no second one.
        if (folder.back() != '\\' && folder.back() != '/')
            folder += '\\';
        if (IsProgramFile(folder + name))
            return folder + name;
    }
    return {};
}

bool StartProgramBesideSystem(HWND owner, const std::string& name, const std::string& commandLine,
                              const std::string& shownName)
{
    const std::string program = FindProgramBesideSystem(name);
    // A program that is not found and one that fails to start both fall through to the same
    // message.
    if (!program.empty()
        && StartProcess(daskel::detail::AnsiToWide(program.c_str()),
                        daskel::detail::AnsiToWide(commandLine.c_str())))
        return true;
    const std::string text = "Cannot open " + CurrentFolder() + "\\" + shownName;
    ShowMessageBox(owner, text.c_str(), ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
    return false;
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
    // Only the process handle is handed on; the caller owns it until it passes it to EndProgram,
    // which closes it.
    CloseHandle(process.hThread);
    error = 0;
    return process.hProcess;
}

void TLaunchSystem::EndProgram(HANDLE process)
{
    // Ending is asynchronous: the wait lets the process's windows go before
    // anyone looks for them again.
    TerminateProcess(process, 0);
    // The result is not looked at: after at most five seconds the handle is closed either way, and
    // the caller must not use it again.
    WaitForSingleObject(process, ProgramEndWaitMs);
    CloseHandle(process);
}

HWND TLaunchSystem::FindWindowOfClass(const char* windowClass)
{
    return FindWindowA(windowClass, nullptr);
}

bool TLaunchSystem::BringToFront(HWND window, DWORD& error)
{
    // Bringing a minimised window to the foreground does not restore it, so that is done first.
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    // SetForegroundWindow may fail without setting an error code. Clearing it first keeps an
    // earlier call's code from being reported, so false can come with error 0.
    SetLastError(0);
    if (SetForegroundWindow(window)) {
        error = 0;
        return true;
    }
    error = GetLastError();
    return false;
}

HANDLE TLaunchSystem::CreateSharedBlock(const char* name, DWORD size, DWORD& error)
{
    const HANDLE block =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    // Read on success as well, because a name already taken gives a valid handle; that block keeps
    // its existing size, whatever size was asked for.
    error = GetLastError();
    return block;
}

void* TLaunchSystem::MapSharedBlock(HANDLE block, DWORD size, DWORD& error)
{
    void* view = MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, size);
    error = view != nullptr ? 0 : GetLastError();
    return view;
}

bool TLaunchSystem::SendWithLimit(HWND window, UINT message, DWORD limitMs)
{
    DWORD_PTR result = 0;
    // The return value tells whether the window answered; the answer itself lands in result and is
    // dropped, so a window that answers 0 still counts as true.
    return SendMessageTimeoutA(window, message, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, limitMs,
                               &result)
           != 0;
}

// The leading colons reach the system's function; without them the method would call itself.
void TLaunchSystem::Sleep(DWORD milliseconds) { ::Sleep(milliseconds); }

void TLaunchSystem::WaitForMessages(DWORD milliseconds)
{
    // Nothing is taken from the queue, so the caller must fetch the messages itself. Input that an
    // earlier look at the queue has already seen does not end the wait.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
}

DWORD TLaunchSystem::TickCount() { return GetTickCount(); }

TLaunchSystem& LaunchSystem()
{
    return CurrentLaunchSystem != nullptr ? *CurrentLaunchSystem : OwnLaunchSystem;
}

void SetLaunchSystem(TLaunchSystem* system) { CurrentLaunchSystem = system; }
