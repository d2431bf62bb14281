#pragma once
// Handing a saved project to the runtime program: a running runtime (found
// by its window class) reads the project's path from a named shared-memory
// block while it answers a sent message, and is then told to open it; with
// none running, the runtime program is started with the quoted path. The
// block, the lookup and the send go through the launch system, starts
// through StartProcess, so tests can drive either.

#include <windows.h>

#include <string>

class TRuntimeHandOff {
  public:
    // How long a running runtime may take to read the block before the
    // hand-off is given up.
    static constexpr DWORD DefaultAnswerLimitMs = 30000;

    explicit TRuntimeHandOff(HWND owner, DWORD answerLimitMs = DefaultAnswerLimitMs)
        : Owner(owner), AnswerLimitMs(answerLimitMs)
    {
    }

    // Hands the project file's full path to the runtime; every failure is
    // shown where it happens.
    void HandOver(const std::string& projectPath) const;

    // The command line a new runtime is started with.
    static std::string CommandLineFor(const std::string& projectPath);

  private:
    void HandToRunning(HWND runtime, const std::string& projectPath) const;
    // Writes the path into the block and has the runtime read it; false
    // after a message when the runtime did not take it.
    bool PassThroughBlock(HWND runtime, HANDLE block, const std::string& projectPath) const;
    void StartRuntime(const std::string& projectPath) const;
    // The system's text for the error; whatFailed for a failure without
    // an error code.
    void ShowSystemError(DWORD error, const char* whatFailed) const;

    HWND Owner;
    DWORD AnswerLimitMs;
};
