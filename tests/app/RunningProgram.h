#pragma once
// The configurator itself, started as its own process for the tests that
// drive the real program: its windows are found among that process's own
// windows only, and it is ended when the object goes if it has not ended.

#include <windows.h>

#include <string>

class RunningProgram {
  public:
    // Starts the program with the command line's arguments (empty for
    // none); 8-bit ones are in the ANSI code page.
    explicit RunningProgram(const std::string& arguments = {});
    explicit RunningProgram(const std::wstring& arguments);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return Process != nullptr; }
    DWORD GetProcessId() const { return ProcessId; }

    // The first visible top-level window of the process with the class
    // name, and, when a caption is given, that caption; null when none
    // shows within the limit.
    HWND WaitForWindow(const char* className, const char* caption = nullptr,
                       DWORD limitMs = 20000) const;
    // Waits for the process to end; its exit code, or -1 when it did not
    // end within the limit.
    long WaitForExit(DWORD limitMs = 20000);
    // Waits until the program waits for input with none left to handle;
    // whether it did within the limit.
    bool WaitForIdle(DWORD limitMs = 10000) const;

  private:
    HANDLE Process = nullptr;
    DWORD ProcessId = 0;
};

// The program's full path.
std::string ProgramPath();
