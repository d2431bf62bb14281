#include "trends/SuperTrendLogFiles.h"

#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "logs/FileAccessA.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"

#include <algorithm>
#include <cstring>

namespace {

// Ids of this size and more have only the four-digit extension.
constexpr int LfBase36Ids = 36 * 36;

// The extension of a file name, after its last '.'; empty without one.
std::string LfExtensionOf(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The files of the extension that the search path names, each inserted on
// top of the rows.
void LfAddFound(const daskel::TFile& search, bool withTimes,
                std::vector<TSuperTrendLogEntry>& rows)
{
    const std::size_t extension = std::strlen(search.GetExt());
    for (const std::string& name : FilesMatching(search.GetDir(), search.GetFileName())) {
        if (LfExtensionOf(name).size() != extension)
            continue;
        TSuperTrendLogEntry entry;
        entry.Name = name;
        if (withTimes) {
            std::FILE* file = OpenLogForReading((std::string(search.GetDir()) + "\\" + name).c_str());
            ReadFirstLogTime(file, entry.First);
            ReadLastLogTime(file, entry.Last);
            CloseLogFile(file);
        }
        rows.push_back(std::move(entry));
    }
}

} // namespace

std::string SuperTrendLogFolder(const TSuperTrend& trend)
{
    const TFileAccessA* log = trend.GetLogFile();
    std::string folder;
    if (log == nullptr || log->useProjectDirectory != 0) {
        const TProjectContext* project = OpenProject();
        folder = project != nullptr ? project->GetFolder() : "";
    } else if (log->logPath) {
        folder = log->logPath->GetPath();
    }
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string SuperTrendLogPlace(const TSuperTrend& trend)
{
    return SuperTrendLogFolder(trend) + "\\*";
}

std::vector<TSuperTrendLogEntry> ListSuperTrendLogs(const daskel::TFile& place, int id,
                                                    bool withTimes)
{
    std::vector<TSuperTrendLogEntry> rows;
    if (place.GetDir()[0] == '\0')
        return rows;
    daskel::TFile search;
    search.CopyFrom(&place);
    search.SetFileNameInDir("*");
    // Rows are gathered bottom-up, as the search finds them, and turned
    // over at the end: the later search's files stand on top.
    if (id >= 0 && id < LfBase36Ids) {
        search.SetNumberedExt36('T', id);
        LfAddFound(search, withTimes, rows);
    }
    search.SetNumberedExt('T', id);
    LfAddFound(search, withTimes, rows);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

bool HasSuperTrendLogs(const TSuperTrend& trend)
{
    const daskel::TFile place(SuperTrendLogPlace(trend).c_str());
    return !ListSuperTrendLogs(place, trend.GetSuperTrendId(), false).empty();
}
