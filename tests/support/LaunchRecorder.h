#pragma once
// Records the programs a test would start and answers whether each started
// (the next queued answer, true when none is left; a start answered false
// fails as one whose file is missing, ERROR_FILE_NOT_FOUND), while it lives;
// and the Notepad the program starts.

#include "foundation/system/ProgramLaunch.h"

#include <windows.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

// Notepad of the system folder, as a start of it names it.
inline std::wstring SystemNotepad()
{
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\notepad.exe";
}

class LaunchRecorder {
  public:
    explicit LaunchRecorder(std::deque<bool> answers = {}) : Answers(std::move(answers))
    {
        SetProgramLaunchTestHook([this](const TProgramLaunch& launch) {
            Recorded.push_back(launch);
            if (Answers.empty())
                return true;
            const bool answer = Answers.front();
            Answers.pop_front();
            if (!answer)
                SetLastError(ERROR_FILE_NOT_FOUND);
            return answer;
        });
    }
    ~LaunchRecorder() { SetProgramLaunchTestHook({}); }
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    const std::vector<TProgramLaunch>& Calls() const { return Recorded; }

  private:
    std::deque<bool> Answers;
    std::vector<TProgramLaunch> Recorded;
};
