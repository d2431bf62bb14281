#pragma once
// The stack walker of the crash handlers: every line it produces is appended
// to an abort-log file in the common application-data folder.

#include "foundation/system/StackWalker.h"

#include <string>

class TAbortLogWalker : public TStackWalker {
  public:
    // The log files of the two crash handlers.
    static constexpr const char* GlobalHandlerLog = "Daskel_Configurator_Basic_GEHS.txt";
    static constexpr const char* VectoredHandlerLog = "Daskel_Configurator_Basic_VEHS.txt";
    // Below the common application-data folder.
    static constexpr const char* LogFolder = "\\Vantik\\Orvento\\Daskel\\Configurator\\Basic";

    TAbortLogWalker(const char* logFileName, int options, const char* symbolPath, DWORD processId,
                    HANDLE process);
    // All options.
    TAbortLogWalker(const char* logFileName, DWORD processId, HANDLE process);

    // Appends the text and CR LF to the log file, opened anew for each line;
    // a line that cannot be written is dropped. The first call makes the
    // log folder, and reports in a message box when it cannot.
    void OnOutput(const char* text) override;

    // The log file's full path; empty until the first line.
    const std::string& GetLogPath() const { return LogPath; }

  private:
    std::string LogFileName;
    std::string LogPath;
};

// The folder of the abort logs and the crash reports: LogFolder below the
// common application-data folder.
std::string AbortLogFolder();
