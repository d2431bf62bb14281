#pragma once
// TSuperTrendSheet: the modal "SuperTrend Setup" sheet over a working copy
// of a SuperTrend: Setup, X-axis, Y-axis, Zoom, Hot Keys, Pens 1-8 and
// Pens 9-16. Every page edits the one copy; the caller installs it after
// IDOK and discards it otherwise. The Setup page's OK shows the copy's new
// position on the window that opened the sheet at once, through the
// caller's function, whatever the later pages answer.

#include "owl/PropertySheet.h"

#include <functional>
#include <memory>
#include <vector>

class TSuperTrend;
struct TSuperTrendLogSet;

class TSuperTrendSheet : public owl::TPropertySheet {
  public:
    // A "Help" button and no "Apply" button.
    static constexpr DWORD SheetFlags = PSH_HASHELP | PSH_NOAPPLYNOW;
    // Called with the working copy once the Setup page stored its position.
    using TShowPosition = std::function<void(TSuperTrend&)>;

    // The copy and the set stay the caller's; showPosition may be empty.
    // chosenLogs, when given, receives the log files the user chose at the
    // last change of the record format, which are to take that format when
    // the copy is installed.
    TSuperTrendSheet(owl::TWindow* parent, TSuperTrend* trend, TShowPosition showPosition = {},
                     TSuperTrendLogSet* chosenLogs = nullptr);
    // The window goes while the pages are whole.
    ~TSuperTrendSheet() override;

  protected:
    // The kit's set-up, then without the caption's help button, placed by
    // the project's option and kept on the screen.
    void SetupWindow() override;

  private:
    std::vector<std::unique_ptr<owl::TPropertyPage>> Pages;
};
