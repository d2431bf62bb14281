#pragma once
// TSuperTrendRuntimeListDialog: the SuperTrend's log files, those of its
// log folder whose extension is 'T' and the SuperTrend's id in base 36, each
// with the times of its first and last record. OK takes the selected file's
// path into the caller's string.

#include "owl/ListViewCtrl.h"
#include "ui/MMIDialog.h"

#include <string>
#include <vector>

class TSuperTrend;

class TSuperTrendRuntimeListDialog : public TMMIDialog {
  public:
    // The trend and path stay the caller's. The two numbers and the option
    // choose what a fuller list offers; this one lists every file.
    TSuperTrendRuntimeListDialog(owl::TWindow* parent, const TSuperTrend* trend, std::string& path,
                                 int a, int b, int option);

    // "T" and the id in base 36, upper case: 37 gives "T11".
    static std::string LogExtension(int id);
    // The folder the SuperTrend's log files lie in, ending in a backslash:
    // its log's directory, else the open project's folder.
    static std::string LogFolder(const TSuperTrend& trend);

    // A file must be selected.
    bool CanClose() override;
    const char* NameOf() const override { return "TSuperTrendRuntimeListDialog"; }

  protected:
    void SetupWindow() override;

  private:
    void AddFile(const std::string& name);

    const TSuperTrend* Trend;
    std::string& Path;
    owl::TListViewCtrl List;
};

// Runs the list modally under the caption; on OK the chosen files' full
// paths, top row first, and true; Cancel answers false.
bool ChooseSuperTrendLogsToConvert(owl::TWindow* parent, const TSuperTrend& trend,
                                   const std::string& caption, std::vector<std::string>& paths);
