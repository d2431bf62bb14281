#pragma once
// A SuperTrend's log files as a whole: the folder they lie in, the files of
// its id there with the times of their first and last records, and several
// of them merged into one file that the historical view shows.
//
// A log file's extension is 'T' and the SuperTrend's id: two base-36
// characters for ids up to 1295 ("T05"), and four decimal digits ("T0005")
// for every id.

#include <windows.h>

#include <string>
#include <vector>

namespace daskel {
class TFile;
}

class TSuperTrend;

// The folder of the SuperTrend's log files, without a trailing backslash:
// the open project's folder when its log settings use the project
// directory, else the folder those settings hold as their path (the
// log-file dialog stores the folder itself there). Empty when neither is
// known.
std::string SuperTrendLogFolder(const TSuperTrend& trend);

// A path in that folder, as the listing below takes it: its directory part
// names the folder.
std::string SuperTrendLogPlace(const TSuperTrend& trend);

// One log file as the list shows it. A time that could not be read is zero.
struct TSuperTrendLogEntry {
    std::string Name;
    FILETIME First{};
    FILETIME Last{};
};

// The log files of the id in the folder that place's directory part names,
// in the order the list shows them: those of the four-digit extension, then
// those of the base-36 one, each in the reverse of the order the directory
// search finds them. A name whose extension is longer than the one searched
// (T05A for T05) is left out. withTimes reads each file's first and last
// record time; a file that cannot be opened keeps zero times. An empty
// folder lists nothing.
std::vector<TSuperTrendLogEntry> ListSuperTrendLogs(const daskel::TFile& place, int id,
                                                    bool withTimes);
// Whether the SuperTrend's log folder holds a log file of its id.
bool HasSuperTrendLogs(const TSuperTrend& trend);

// The file the merge writes, in the folder of the merged logs.
inline constexpr const char* MergedLogName = "SuperTrendTemp";

// Writes the logs one after the other as the file at target, in place of
// an earlier one: the first whole, each further one without its header
// lines. All must be of one kind, text or binary; empty files count as
// either. Copied in blocks, so a merge of any size holds little memory.
// False, after a message box saying why, when the kinds differ or a file
// cannot be read or written; target then stays as it was.
bool MergeSuperTrendLogs(const std::vector<std::string>& sources, const std::string& target);

// One converted log file's contents: the one its conversion left in it,
// and the one it held before, in the other format.
struct TConvertedLogContent {
    std::string Held;
    std::string Before;
};

// Log files of a SuperTrend and a record format: text (AsText) or binary.
// A record-format change chooses the files that are to take the new format
// when the change is installed; once installed, the files it converted,
// the format they are in and each file's two contents. The contents are
// kept while the set lives, so that a change back gives every file the
// bytes it held (its header lines, its times as they were written) rather
// than a conversion of the conversion.
struct TSuperTrendLogSet {
    std::vector<std::string> Paths;
    bool AsText = true;
    std::vector<TConvertedLogContent> Contents;
};

// Converts the set's log files into the format, all of them or none: each
// file's new content is made in memory and written to a temporary file
// beside it, and only when every one is written do they take the files'
// places, each file's old content kept aside until all are in place, so
// that a step that fails puts every file back as it was. A file of a set
// converted into the other format that still holds what that conversion
// left in it gets back the content it held before; any other is converted
// as the single-file conversions convert it (TSuperTrend::ConvertLogToText):
// a name beginning with a backslash lies in the log writer's folder, and a
// file of the other kind than the conversion reads is refused. On success
// the set holds the files' full paths, the format and their contents;
// false, with the set as it was, after a box saying why, naming the file,
// on any failure.
bool ConvertSuperTrendLogs(const TSuperTrend& trend, TSuperTrendLogSet& logs, bool toText);
