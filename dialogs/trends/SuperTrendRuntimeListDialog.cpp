#include "dialogs/trends/SuperTrendRuntimeListDialog.h"

#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/WaitCursor.h"
#include "resources/dialogs/trends/SuperTrendRuntimeListDialogIds.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogCsv.h"
#include "trends/SuperTrendLogFiles.h"
#include "ui/FolderDialog.h"

#include <cstdio>

namespace {

constexpr const char* StlTemplate = "SuperTrendRuntimeListDialog";
constexpr int StlNameWidth = 100;
constexpr int StlTimeWidth = 150;

// The time in the project's date order, with milliseconds; empty for a
// time that could not be read.
std::string StlTimeText(const FILETIME& time)
{
    SYSTEMTIME t{};
    if ((time.dwLowDateTime | time.dwHighDateTime) == 0 || !FileTimeToSystemTime(&time, &t))
        return "";
    const bool monthFirst = LogMonthFirst();
    char text[48];
    std::snprintf(text, sizeof text, "%02u/%02u/%u  %02u:%02u:%02u.%03u",
                  unsigned(monthFirst ? t.wMonth : t.wDay),
                  unsigned(monthFirst ? t.wDay : t.wMonth), unsigned(t.wYear), unsigned(t.wHour),
                  unsigned(t.wMinute), unsigned(t.wSecond), unsigned(t.wMilliseconds));
    return text;
}

// The folder without a trailing backslash, as rows' paths join it.
std::string StlFolder(std::string folder)
{
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendRuntimeListDialog, TMMIDialog)
    EV_BN_CLICKED(IDB_SUPERTREND_LOG_BROWSE, CmBrowse),
END_RESPONSE_TABLE;
// clang-format on

TSuperTrendRuntimeListDialog::TSuperTrendRuntimeListDialog(owl::TWindow* parent,
                                                           const TSuperTrend* superTrend,
                                                           std::string& result, int namesOnly,
                                                           int convertToCsv)
    : TSuperTrendRuntimeListDialog(parent, superTrend, &result, nullptr, namesOnly, convertToCsv)
{}

TSuperTrendRuntimeListDialog::TSuperTrendRuntimeListDialog(owl::TWindow* parent,
                                                           const TSuperTrend* superTrend,
                                                           std::vector<std::string>& chosen)
    : TSuperTrendRuntimeListDialog(parent, superTrend, nullptr, &chosen, 0, 0)
{}

TSuperTrendRuntimeListDialog::TSuperTrendRuntimeListDialog(owl::TWindow* parent,
                                                           const TSuperTrend* superTrend,
                                                           std::string* result,
                                                           std::vector<std::string>* chosen,
                                                           int namesOnly, int convertToCsv)
    : TMMIDialog(parent, StlTemplate), Trend(superTrend), Result(result), Chosen(chosen),
      NamesOnly(namesOnly), ConvertToCsv(convertToCsv), List(this, IDL_SUPERTREND_LOG_LIST)
{}

void TSuperTrendRuntimeListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    List.InsertColumn(0, "File Name", StlNameWidth);
    if (NamesOnly == 0) {
        List.InsertColumn(1, "Start Time", StlTimeWidth);
        List.InsertColumn(2, "End Time", StlTimeWidth);
    }
    const daskel::TFile place(SuperTrendLogPlace(*Trend).c_str());
    FillFileList(place);
}

void TSuperTrendRuntimeListDialog::FillFileList(const daskel::TFile& place)
{
    List.DeleteAllItems();
    Folder = place.GetDir();
    const std::vector<TSuperTrendLogEntry> files =
        ListSuperTrendLogs(place, Trend->GetSuperTrendId(), NamesOnly == 0);
    // Without redrawing, the list neither repaints nor scrolls per row.
    List.SendMessage(LVM_SETITEMCOUNT, WPARAM(files.size()));
    List.SendMessage(WM_SETREDRAW, FALSE);
    for (const TSuperTrendLogEntry& file : files) {
        const int row = List.InsertItem(List.GetItemCount(), file.Name.c_str());
        if (NamesOnly == 0) {
            List.SetItemText(row, 1, StlTimeText(file.First).c_str());
            List.SetItemText(row, 2, StlTimeText(file.Last).c_str());
        }
    }
    List.SendMessage(WM_SETREDRAW, TRUE);
    if (!files.empty())
        List.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void TSuperTrendRuntimeListDialog::CmBrowse()
{
    TVantikString chosen("");
    if (BrowseForFolder(chosen, TVantikString("Select Folder")) == 0)
        return;
    daskel::TFile place(SuperTrendLogPlace(*Trend).c_str());
    place.SetDir(StlFolder(chosen.GetText()).c_str());
    FillFileList(place);
}

std::vector<std::string> TSuperTrendRuntimeListDialog::SelectedPaths() const
{
    std::vector<std::string> paths;
    for (int row = List.GetNextSelected(); row >= 0; row = List.GetNextSelected(row))
        paths.push_back(Folder + "\\" + List.GetItemText(row, 0));
    return paths;
}

std::string TSuperTrendRuntimeListDialog::ViewedPath(const std::vector<std::string>& selected) const
{
    if (selected.size() == 1)
        return selected.front();
    const TWaitCursor wait;
    const std::string merged = Folder + "\\" + MergedLogName;
    return MergeSuperTrendLogs({selected.rbegin(), selected.rend()}, merged) ? merged : "";
}

bool TSuperTrendRuntimeListDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    const std::vector<std::string> selected = SelectedPaths();
    if (selected.empty())
        return false;
    if (Chosen != nullptr) {
        *Chosen = selected;
        return true;
    }
    const std::string path = ViewedPath(selected);
    if (path.empty())
        return false;
    if (ConvertToCsv != 0) {
        const TWaitCursor wait;
        const TProjectContext* project = OpenProject();
        ConvertSuperTrendLogToCsv(*Trend, path, project != nullptr ? project->GetFolder() : "");
    }
    *Result = path;
    return true;
}

bool ChooseSuperTrendLogsToConvert(owl::TWindow* parent, const TSuperTrend& trend,
                                   const std::string& caption, std::vector<std::string>& paths)
{
    std::vector<std::string> chosen;
    TSuperTrendRuntimeListDialog dialog(parent, &trend, chosen);
    dialog.SetCaption(caption.c_str());
    if (dialog.Execute() != IDOK)
        return false;
    paths = std::move(chosen);
    return true;
}
