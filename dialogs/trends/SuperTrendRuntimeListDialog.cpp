/*
 * Lists the log files of one SuperTrend and hands back the path of the selected one. SetupWindow
 * builds a search pattern from LogFolder and LogExtension, and AddFile opens each match briefly to
 * read its first and last record times. CanClose joins the same folder with the name in the
 * selected row, and ChooseSuperTrendLogsToConvert wraps the dialog for callers that want a vector
 * of paths.
 */
#include "dialogs/trends/SuperTrendRuntimeListDialog.h"

#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "logs/FileAccessA.h"
#include "resources/dialogs/trends/SuperTrendRuntimeListDialogIds.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"

#include <cstdio>

namespace {

constexpr const char* StlTemplate = "SuperTrendRuntimeListDialog";
constexpr int StlNameWidth = 140;
constexpr int StlTimeWidth = 125;

// The time in the project's date order; empty for a file without records.
std::string StlTimeText(const FILETIME& time)
{
    SYSTEMTIME t{};
    // A zero time marks a file without records and must be caught here, since FileTimeToSystemTime
    // would turn it into a valid date in 1601.
    if ((time.dwLowDateTime | time.dwHighDateTime) == 0 || !FileTimeToSystemTime(&time, &t))
        return "";
    // With the marker 'U' the fifth of March begins 03/05, otherwise 05/03. The time is printed as
    // converted, with no shift to local time.
    const bool monthFirst = LogDateMarker() == 'U';
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04u %02u:%02u:%02u",
                  unsigned(monthFirst ? t.wMonth : t.wDay),
                  unsigned(monthFirst ? t.wDay : t.wMonth), unsigned(t.wYear), unsigned(t.wHour),
                  unsigned(t.wMinute), unsigned(t.wSecond));
    return text;
}

} // namespace

// The three numbers are ignored. Path is held as a reference, so the caller's string must outlive
// the dialog.
TSuperTrendRuntimeListDialog::TSuperTrendRuntimeListDialog(owl::TWindow* parent,
                                                           const TSuperTrend* trend,
                                                           std::string& path, int, int, int)
    : TMMIDialog(parent, StlTemplate), Trend(trend), Path(path), List(this, IDC_SUPERTREND_LOG_LIST)
{}

std::string TSuperTrendRuntimeListDialog::LogExtension(int id)
{
    constexpr const char* Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string digits;
    unsigned value = unsigned(id < 0 ? 0 : id);
    // Digits come out lowest first and are put in front: 46 leaves 10, 'A', then 1, giving "T1A".
    // The loop runs once even for 0, which gives "T0"; a negative id is treated as 0.
    do {
        digits.insert(digits.begin(), Digits[value % 36]);
        value /= 36;
    } while (value != 0);
    return "T" + digits;
}

std::string TSuperTrendRuntimeListDialog::LogFolder(const TSuperTrend& trend)
{
    std::string folder;
    if (const TFileAccessA* log = trend.GetLogFile())
        folder = log->logPath->GetDir();
    if (folder.empty() && OpenProject() != nullptr)
        folder = OpenProject()->GetFolder();
    // An empty folder stays empty, because a lone backslash would point at the root of the drive.
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

void TSuperTrendRuntimeListDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List.SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    List.InsertColumn(0, "File", StlNameWidth);
    List.InsertColumn(1, "First Record", StlTimeWidth);
    List.InsertColumn(2, "Last Record", StlTimeWidth);
    const std::string pattern = LogFolder(*Trend) + "*." + LogExtension(Trend->GetSuperTrendId());
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    // Without a match the list stays empty, and CanClose then refuses OK because no row can be
    // selected.
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            AddFile(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void TSuperTrendRuntimeListDialog::AddFile(const std::string& name)
{
    FILETIME first{};
    FILETIME last{};
    std::FILE* file = OpenLogForReading((LogFolder(*Trend) + name).c_str());
    ReadFirstLogTime(file, first);
    ReadLastLogTime(file, last);
    CloseLogFile(file);
    const int row = List.InsertItem(List.GetItemCount(), name.c_str());
    List.SetItemText(row, 1, StlTimeText(first).c_str());
    List.SetItemText(row, 2, StlTimeText(last).c_str());
}

bool TSuperTrendRuntimeListDialog::CanClose()
{
    const int row = List.GetNextSelected();
    if (row < 0)
        return false;
    Path = LogFolder(*Trend) + List.GetItemText(row, 0);
    return true;
}

bool ChooseSuperTrendLogsToConvert(owl::TWindow* parent, const TSuperTrend& trend,
                                   const std::string& caption, std::vector<std::string>& paths)
{
    std::string path;
    TSuperTrendRuntimeListDialog dialog(parent, &trend, path, 0, 0, 0);
    dialog.SetCaption(caption.c_str());
    if (dialog.Execute() != IDOK)
        return false;
    // Whatever the caller's vector held is replaced by the single path; on Cancel it is left
    // untouched.
    paths.assign(1, path);
    return true;
}
