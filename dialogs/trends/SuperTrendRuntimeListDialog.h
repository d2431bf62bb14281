#pragma once
// TSuperTrendRuntimeListDialog: the log files of one SuperTrend in its log
// folder, or in a folder chosen with "Browse...", each with the times of its
// first and last record; several rows may be selected. It serves two
// owners:
// - viewing (the SuperTrend's historical view): OK hands back one path, the
//   chosen file's, or, for several, that of the file they are merged into
//   ("SuperTrendTemp" in the listed folder, the bottom row's file first);
//   with convertToCsv set that file is also written as a CSV table in the
//   project folder.
// - conversion (a change of the record format): OK hands back the chosen
//   files' paths, each on its own, the top row's first.

#include "owl/ListViewCtrl.h"
#include "ui/MMIDialog.h"

#include <string>
#include <vector>

namespace daskel {
class TFile;
}

class TSuperTrend;

class TSuperTrendRuntimeListDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 106800;

    // Viewing. The SuperTrend and result stay the caller's; result changes
    // only on OK. namesOnly leaves the two time columns out.
    TSuperTrendRuntimeListDialog(owl::TWindow* parent, const TSuperTrend* superTrend,
                                 std::string& result, int namesOnly, int convertToCsv);
    // Conversion: OK puts the chosen paths into chosen.
    TSuperTrendRuntimeListDialog(owl::TWindow* parent, const TSuperTrend* superTrend,
                                 std::vector<std::string>& chosen);

    int GetHelpContextId(int) const override { return HelpContext; }
    // A row must be selected; a merge that fails keeps the dialog open.
    bool CanClose() override;
    const char* NameOf() const override { return "TSuperTrendRuntimeListDialog"; }

  protected:
    void SetupWindow() override;

  private:
    TSuperTrendRuntimeListDialog(owl::TWindow* parent, const TSuperTrend* superTrend,
                                 std::string* result, std::vector<std::string>* chosen,
                                 int namesOnly, int convertToCsv);

    // The SuperTrend's files in the folder that place's directory part
    // names, the top row selected and focused.
    void FillFileList(const daskel::TFile& place);
    void CmBrowse();
    // The paths of the selected rows, the top row's first.
    std::vector<std::string> SelectedPaths() const;
    // The one path the historical view shows: the file, or the selected
    // files merged; empty after a failed merge.
    std::string ViewedPath(const std::vector<std::string>& selected) const;

    const TSuperTrend* Trend;
    std::string* Result;
    std::vector<std::string>* Chosen;
    int NamesOnly;
    int ConvertToCsv;
    // The folder listed; every row's path is built from it.
    std::string Folder;
    owl::TListViewCtrl List;

    DECLARE_RESPONSE_TABLE(TSuperTrendRuntimeListDialog);
};

// Runs the list of the SuperTrend's files for a conversion modally under
// the caption; on OK the chosen files' paths, the top row's first, are in
// paths and the answer is true. Cancel leaves paths alone.
bool ChooseSuperTrendLogsToConvert(owl::TWindow* parent, const TSuperTrend& trend,
                                   const std::string& caption, std::vector<std::string>& paths);
