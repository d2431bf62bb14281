#pragma once
// Records the help requests a test causes and answers them, so that no test
// ever opens a help window.

#include "ui/HtmlHelp.h"

#include <vector>

class HtmlHelpRecorder {
  public:
    HtmlHelpRecorder();
    ~HtmlHelpRecorder();
    HtmlHelpRecorder(const HtmlHelpRecorder&) = delete;
    HtmlHelpRecorder& operator=(const HtmlHelpRecorder&) = delete;

    const std::vector<THtmlHelpCall>& Calls() const { return Recorded; }
    // The help window the following requests answer with: none at first,
    // as when the control or the help file is missing.
    void AnswerWith(HWND window) { Answer = window; }

  private:
    std::vector<THtmlHelpCall> Recorded;
    HWND Answer = nullptr;
};

// The hook every test program starts with: a help request nobody expected
// is reported as a test failure and opens nothing.
void InstallUnexpectedHtmlHelpHook();
