#pragma once
// The program the launch tests start (built with the tests, in a folder
// whose path has a blank) and what they need to watch and end the
// processes they start.

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// The launch target's full path, and the path of its copy that the first
// word of that path names ("...\launch" + ".exe").
std::string LaunchTargetPath();
std::string LaunchDecoyPath();

// The lines the target wrote into the file (its own path, its arguments,
// "end"), waiting up to ten seconds for the last one; empty when it never
// came.
std::vector<std::string> WaitForTargetReport(const std::string& file);

// The visible top-level windows of the process, of the class and with the
// caption when they are given, top to bottom.
std::vector<HWND> ProcessWindows(DWORD processId, const char* className = nullptr,
                                 const char* caption = nullptr);
// The first visible top-level window of the process, of the class and with
// the caption when they are given, waiting up to the limit for it to appear;
// null when none did.
HWND WaitForProcessWindow(DWORD processId, const char* className = nullptr,
                          const char* caption = nullptr, DWORD limitMs = 10000);

// Ends the process when the object goes, unless it has ended already.
class ProcessEnder {
  public:
    explicit ProcessEnder(DWORD processId) : ProcessId(processId) {}
    ~ProcessEnder();
    ProcessEnder(const ProcessEnder&) = delete;
    ProcessEnder& operator=(const ProcessEnder&) = delete;

  private:
    DWORD ProcessId;
};

} // namespace testing_support
