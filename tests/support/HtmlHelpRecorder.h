#pragma once
// Records the help requests a test causes and answers them, so that no test
// ever opens a help window.

#include "ui/HtmlHelp.h"

#include <string>
#include <vector>

class HtmlHelpRecorder {
  public:
    HtmlHelpRecorder();
    ~HtmlHelpRecorder();
    HtmlHelpRecorder(const HtmlHelpRecorder&) = delete;
    HtmlHelpRecorder& operator=(const HtmlHelpRecorder&) = delete;

    const std::vector<THtmlHelpCall>& Calls() const { return Recorded; }
    // The help window each request is answered with from now on; null,
    // as at first, for none opened.
    void AnswerWith(HWND window) { Answer = window; }

  private:
    std::vector<THtmlHelpCall> Recorded;
    HWND Answer = nullptr;
};

// The one request recorded: made on the desktop window, for the help file,
// with the command and its data.
void ExpectOneHelpRequest(const HtmlHelpRecorder& help, const std::string& file, UINT command,
                          DWORD_PTR data);

// The hook every test program starts with: a help request nobody expected
// is reported as a test failure and opens nothing.
void InstallUnexpectedHtmlHelpHook();
