#pragma once
// The running program's help requests, as the end-to-end tests read them:
// the tests' help control is registered in the system's place while the
// object lives, and the program started meanwhile writes each request to a
// file of the test's folder.

#include "support/TempFiles.h"

#include <windows.h>

#include <string>

class ProgramHelpRecorder {
  public:
    explicit ProgramHelpRecorder(const testing_support::TempFolder& folder);
    ~ProgramHelpRecorder();
    ProgramHelpRecorder(const ProgramHelpRecorder&) = delete;
    ProgramHelpRecorder& operator=(const ProgramHelpRecorder&) = delete;

    // The requests so far, one "command data" a line.
    std::string Requests() const { return testing_support::ReadWholeFile(Record); }

  private:
    void SetValue(const std::string& value);

    std::string Record;
    HKEY Key = nullptr;
    bool HadValue = false;
    std::string Saved;
};
