#pragma once
// Starting other programs: a process from a command line, or a document
// opened by the shell. Tests record the starts instead of making them.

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
// Lets the shell apply the verb to the document, shown normally; true when
// it did.
bool ShellOpenDocument(const std::wstring& verb, const std::wstring& document);
// Opens the text file in the system folder's Notepad, started by its full
// path with the file quoted, so that neither a program of that name
// elsewhere on the search path nor a blank in the file's path can change
// what starts; true when it started.
bool StartNotepad(const std::string& file);
// The Notepad that StartNotepad starts, by its full path.
std::string NotepadProgramPath();
// Opens the document in WordPad ("write.exe" of the system folder) the same
// way; true when it started.
bool StartWordPad(const std::string& file);

// While a hook is set, every start is handed to it instead of being made,
// and its answer tells whether the start succeeded. An empty hook starts
// programs again.
using TProgramLaunchTestHook = std::function<bool(const TProgramLaunch&)>;
void SetProgramLaunchTestHook(TProgramLaunchTestHook hook);
