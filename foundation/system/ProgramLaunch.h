#pragma once
// Starting other programs: a process from a command line, or a document
// opened by the shell. Tests record the starts instead of making them.

#include <windows.h>

#include <functional>
#include <string>

// A start as it would be made: for a process, the program file (empty when
// the command line alone names it) and the command line; for a shell open,
// the verb and the document.
struct TProgramLaunch {
    std::wstring Application;
    std::wstring CommandLine;
    std::wstring Verb;
    std::wstring Document;
};

// Starts the process shown normally; true when it started.
bool StartProcess(const std::wstring& application, const std::wstring& commandLine);
// Lets the shell apply the verb to the document, shown normally, without
// the shell's own error box; true when it did. On false the system's error
// code is left for GetLastError, for the caller to report.
bool ShellOpenDocument(const std::wstring& verb, const std::wstring& document);
// Opens the text file in the system folder's Notepad, started by its full
// path with the file quoted, so that neither a program of that name
// elsewhere on the search path nor a blank in the file's path can change
// what starts; true when it started.
bool StartNotepad(const std::string& file);
// The Notepad that StartNotepad starts, by its full path.
std::string NotepadProgramPath();
// The program file of the name, looked for in this program's folder, the
// system folders and the folders of PATH, in that order, and never in the
// current folder (nor through a relative PATH entry, which names it), so
// that a file of that name planted beside a project never runs; empty when
// there is none.
std::string FindProgramBesideSystem(const std::string& name);
// Starts the program file of the name that FindProgramBesideSystem finds
// with the command line, which names the program first. When there is none,
// or it does not start, "Cannot open " with the current folder, a backslash
// and shownName (what the user knows the start by) is shown, captioned with
// the application's name, owned by owner; false then.
bool StartProgramBesideSystem(HWND owner, const std::string& name, const std::string& commandLine,
                              const std::string& shownName);
// Opens the document in WordPad ("write.exe" of the system folder) the same
// way; true when it started.
bool StartWordPad(const std::string& file);

// While a hook is set, every start is handed to it instead of being made,
// and its answer tells whether the start succeeded; a hook that answers
// false sets the error code of its failure (SetLastError). An empty hook
// starts programs again.
using TProgramLaunchTestHook = std::function<bool(const TProgramLaunch&)>;
void SetProgramLaunchTestHook(TProgramLaunchTestHook hook);

// A helper program that this program starts, waits for and ends: the
// process handle is kept to end it later. TLaunchSystem holds the calls
// that start and end it, find its window and wait on the clock, so that
// tests can fail a start, find windows and drive the clock instead of
// sleeping. Starts made here do not go through the start hook above.
class TLaunchSystem {
  public:
    virtual ~TLaunchSystem() = default;
    // Starts the program file with no command line, no inherited handles,
    // default creation flags and this process's current folder; the
    // process handle (the first thread's handle is closed at once), or null
    // with the system's error code in error.
    virtual HANDLE StartProgram(const std::string& program, DWORD& error);
    // Ends the process with exit code 0, waits a little for it to go, and
    // closes the handle.
    virtual void EndProgram(HANDLE process);
    // The top-level window of the class, null when there is none.
    virtual HWND FindWindowOfClass(const char* windowClass);
    // Restores the window when it is minimised and brings it to the
    // foreground; false, with the system's error code, when it cannot.
    virtual bool BringToFront(HWND window, DWORD& error);
    // A named block of shared memory in the page file, read and write: its
    // handle, with ERROR_ALREADY_EXISTS in error when the name was taken
    // already; null with the system's error code when none was made.
    virtual HANDLE CreateSharedBlock(const char* name, DWORD size, DWORD& error);
    // The block's view for reading and writing (UnmapViewOfFile frees it);
    // null with the system's error code.
    virtual void* MapSharedBlock(HANDLE block, DWORD size, DWORD& error);
    // Sends the message and waits at most the limit for the window's answer,
    // giving up at once on a window that does not take messages; false when
    // no answer came.
    virtual bool SendWithLimit(HWND window, UINT message, DWORD limitMs);
    virtual void Sleep(DWORD milliseconds);
    // Returns when a message arrives for this thread or the time has passed.
    virtual void WaitForMessages(DWORD milliseconds);
    // The system's millisecond tick count; spans between two counts are
    // taken modulo 2^32 (TickSpan).
    virtual DWORD TickCount();
};

// The launch system in use: the system's own unless a test has set one.
TLaunchSystem& LaunchSystem();
// Sets the launch system; null restores the system's own.
void SetLaunchSystem(TLaunchSystem* system);
