// Converting SuperTrend log files between text and binary in place. The
// whole file is converted in memory and written to a temporary file, which
// then replaces the source in one move through the file-operation layer: a
// conversion that fails anywhere leaves the source as it was. Several files
// are converted all or none.

#include "foundation/system/ApplicationName.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccessA.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogFiles.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// A name beginning with a backslash lies in the project folder or in the
// log writer's own folder, joined as they are.
std::string ConvertFullName(const TSuperTrend& trend, const char* name)
{
    if (name[0] != '\\')
        return name;
    const TFileAccessA* log = trend.GetLogFile();
    if (log != nullptr && log->useProjectDirectory == 0)
        return std::string(log->logPath->GetPath()) + name;
    const TProjectContext* project = OpenProject();
    return std::string(project != nullptr ? project->GetFolder() : "") + name;
}

// The named log file open for reading, its full name into path; null after
// a box saying why it cannot be opened, which names the file after "->"
// when withName is set.
std::FILE* OpenConvertSource(const TSuperTrend& trend, const char* name, bool withName,
                             std::string& path)
{
    if (name == nullptr || *name == '\0')
        return nullptr;
    path = ConvertFullName(trend, name);
    std::FILE* file = OpenLogForReading(path.c_str());
    if (file == nullptr) {
        std::string text = SystemMessageText(GetLastError());
        if (withName)
            text += "->" + path;
        ShowMessageBox(GetFocus(), text.c_str(), ApplicationName(), MB_ICONEXCLAMATION);
    }
    return file;
}

// Whether the open log file is of the kind wanted; otherwise a box says so
// and the file is closed.
bool IsConvertKind(std::FILE*& file, bool wantText, const std::string& path)
{
    if (IsTextLogFile(file) == wantText)
        return true;
    CloseLogFile(file);
    ShowMessageBox(nullptr, wantText ? "Not a text log file!" : "Not a binary log file!",
                   path.c_str(), MB_ICONEXCLAMATION);
    return false;
}

// Every byte of the open log file.
std::string WholeLogContent(std::FILE* file)
{
    std::rewind(file);
    std::string content;
    char block[4096];
    for (std::size_t read; (read = std::fread(block, 1, sizeof block, file)) > 0;)
        content.append(block, read);
    return content;
}

// The records of a text log as binary records, their dates read in the
// order the file's own marker names (the project's when it has none). A
// time without milliseconds counts them as 0. False, with the number of the
// first line that is no record, when one is not.
bool TextLogRecords(std::FILE* source, std::string& out, int& badLine)
{
    std::rewind(source);
    char marker = LogDateMarker();
    std::string line;
    int number = 0;
    bool inHeader = true;
    while (ReadLogLine(source, line)) {
        ++number;
        if (line.empty())
            continue;
        if (inHeader && line[0] == '/') {
            if (IsDateOrderLine(line))
                marker = line[2];
            continue;
        }
        inHeader = false;
        TParsedLogLine parsed;
        FILETIME time;
        if (!ParseTextLogRecord(line.c_str(), marker == 'U', parsed, time)) {
            badLine = number;
            return false;
        }
        SuperTrendLogRecord record;
        record.Set(marker, parsed.Pen, time, parsed.Value);
        out.append(reinterpret_cast<const char*>(record.Bytes), sizeof record.Bytes);
    }
    return true;
}

// The records of a binary log as text lines under "//" and the first
// record's marker, each line's date in its record's order. Old 20-byte
// records are told from 16-byte ones as the historical view's loader tells
// them: by the CR LF that ends a 16-byte record.
std::string BinaryLogLines(std::FILE* source)
{
    std::rewind(source);
    std::string out;
    SuperTrendLogRecord record;
    while (ReadBinaryLogRecord(source, record)) {
        const FILETIME time = record.Time();
        SYSTEMTIME at;
        if (!FileTimeToSystemTime(&time, &at))
            GetLocalTime(&at);
        if (out.empty())
            out = std::string("//\r\n//") + record.Marker() + "\r\n";
        out += FormatTextLogRecord(record.Pen(), at, 6, record.Value(), record.Marker() == 'U');
        out += "\r\n";
    }
    return out;
}

void ShowRenameFailure(const std::string& from, const std::string& to)
{
    char text[2 * MAX_PATH + 32];
    std::snprintf(text, sizeof text, "Unable to rename %s to %s", from.c_str(), to.c_str());
    ShowMessageBox(nullptr, text, "Rename File Error", MB_OK);
}

// The open log's records in the other format, in memory; false after a box
// saying why they cannot be converted.
bool ConvertedContent(std::FILE* source, const std::string& path, bool toText, std::string& content)
{
    if (toText) {
        content = BinaryLogLines(source);
        return true;
    }
    int badLine = 0;
    if (TextLogRecords(source, content, badLine))
        return true;
    char text[64];
    std::snprintf(text, sizeof text, "Line %d is not a log record.", badLine);
    ShowMessageBox(nullptr, text, path.c_str(), MB_ICONEXCLAMATION);
    return false;
}

// The named log's records in the other format, in memory, its full name
// into path; false after a box saying why it cannot be converted. A file
// that cannot be opened is named in the box when it is read as text.
bool ConvertedLogContent(const TSuperTrend& trend, const char* name, bool toText, std::string& path,
                         std::string& content)
{
    std::FILE* source = OpenConvertSource(trend, name, !toText, path);
    if (source == nullptr || !IsConvertKind(source, !toText, path))
        return false;
    const bool converted = ConvertedContent(source, path, toText, content);
    CloseLogFile(source);
    return converted;
}

// A file step of a conversion that failed, with the system's reason and
// the file it concerns.
void ShowConvertStepFailure(const std::string& path)
{
    const std::string text = SystemMessageText(GetLastError()) + "->" + path;
    ShowMessageBox(GetFocus(), text.c_str(), ApplicationName(), MB_ICONEXCLAMATION);
}

// The converted logs of one change of format on their way into place.
// Each log's new content waits in a temporary file beside it until every
// one is written; then each log's old content goes aside under a temporary
// name of its own and the new content takes its place. A step that fails
// puts back every log done so far. Whatever is left over goes with the
// object, but an old content that could not be put back.
class TConvertedLogs {
  public:
    TConvertedLogs() = default;
    ~TConvertedLogs()
    {
        for (const TLog& log : Logs)
            for (const std::string* file : {&log.Converted, &log.Kept})
                if (!file->empty())
                    FileOperations().Delete(file->c_str());
    }
    TConvertedLogs(const TConvertedLogs&) = delete;
    TConvertedLogs& operator=(const TConvertedLogs&) = delete;

    // The named log's new content written beside it; false after a box,
    // which names the file. A log that still holds what kept says its last
    // change left in it gets back the content it had before; any other is
    // converted.
    bool Stage(const TSuperTrend& trend, const std::string& name, bool toText,
               const TConvertedLogContent* kept)
    {
        std::string path;
        std::FILE* source = OpenConvertSource(trend, name.c_str(), true, path);
        if (source == nullptr)
            return false;
        const std::string held = WholeLogContent(source);
        TConvertedLogContent content{{}, held};
        if (kept != nullptr && held == kept->Held)
            content.Held = kept->Before;
        else if (!IsConvertKind(source, !toText, path)
                 || !ConvertedContent(source, path, toText, content.Held)) {
            CloseLogFile(source);
            return false;
        }
        CloseLogFile(source);
        Logs.push_back({path, {}, {}, std::move(content)});
        TLog& log = Logs.back();
        const HANDLE file = CreateTemporaryFor(path, log.Converted);
        if (file == INVALID_HANDLE_VALUE
            || !WriteAndClose(file, {{log.Content.Held.data(), DWORD(log.Content.Held.size())}})) {
            ShowConvertStepFailure(path);
            return false;
        }
        return true;
    }

    // Every staged log in place; false, after a box, with every log as it
    // was.
    bool PutInPlace()
    {
        for (std::size_t i = 0; i < Logs.size(); ++i) {
            TLog& log = Logs[i];
            if (!SetAside(log)) {
                ShowConvertStepFailure(log.Path);
                PutBack(i);
                return false;
            }
            if (!FileOperations().Replace(log.Converted.c_str(), log.Path.c_str())) {
                ShowConvertStepFailure(log.Path);
                PutBack(i + 1);
                return false;
            }
            log.Converted.clear();
        }
        return true;
    }

    // The logs in place handed to the set, as the files converted into the
    // format, with their contents.
    void MoveInto(TSuperTrendLogSet& logs, bool asText)
    {
        logs.Paths.clear();
        logs.Contents.clear();
        for (TLog& log : Logs) {
            logs.Paths.push_back(log.Path);
            logs.Contents.push_back(std::move(log.Content));
        }
        logs.AsText = asText;
    }

  private:
    struct TLog {
        std::string Path;
        // The new content; empty once in place.
        std::string Converted;
        // The old content, set aside; empty while in place.
        std::string Kept;
        // The new content and the one the log held.
        TConvertedLogContent Content;
    };

    // The log's old content moved to a temporary name of its own.
    static bool SetAside(TLog& log)
    {
        const HANDLE file = CreateTemporaryFor(log.Path, log.Kept);
        return file != INVALID_HANDLE_VALUE && FileOperations().Close(file)
            && FileOperations().Replace(log.Path.c_str(), log.Kept.c_str());
    }

    // The old contents of the first count logs back in place. One that
    // cannot be put back stays under its temporary name, which the box
    // names.
    void PutBack(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            TLog& log = Logs[i];
            if (!log.Kept.empty() && !FileOperations().Replace(log.Kept.c_str(), log.Path.c_str()))
                ShowRenameFailure(log.Kept, log.Path);
            log.Kept.clear();
        }
    }

    std::vector<TLog> Logs;
};

// Writes content to the temporary name and moves it over the source; the
// temporary file is removed when any step fails. A failed move says so.
bool ReplaceConvertedLog(const std::string& source, const std::string& content)
{
    const std::string temporary = ConvertTemporaryName(source);
    const HANDLE file = FileOperations().Create(temporary.c_str(), CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = WriteAndClose(file, {{content.data(), DWORD(content.size())}});
    if (written && FileOperations().Replace(temporary.c_str(), source.c_str()))
        return true;
    if (written)
        ShowRenameFailure(temporary, source);
    FileOperations().Delete(temporary.c_str());
    return false;
}

} // namespace

std::string ConvertTemporaryName(const std::string& fullName)
{
    std::string temporary = fullName;
    const std::size_t dot = fullName.find_last_of('.');
    const std::size_t folder = fullName.find_last_of("\\/");
    if (dot != std::string::npos && (folder == std::string::npos || dot > folder)
        && dot + 1 < fullName.size())
        temporary[dot + 1] = 'X';
    if (_stricmp(temporary.c_str(), fullName.c_str()) == 0)
        temporary = fullName + 'X';
    return temporary;
}

bool TSuperTrend::ConvertLogToBinary(const char* name) const
{
    std::string path;
    std::string records;
    return ConvertedLogContent(*this, name, false, path, records)
        && ReplaceConvertedLog(path, records);
}

bool TSuperTrend::ConvertLogToText(const char* name) const
{
    std::string path;
    std::string lines;
    return ConvertedLogContent(*this, name, true, path, lines) && ReplaceConvertedLog(path, lines);
}

bool ConvertSuperTrendLogs(const TSuperTrend& trend, TSuperTrendLogSet& logs, bool toText)
{
    const bool kept = logs.AsText != toText && logs.Contents.size() == logs.Paths.size();
    TConvertedLogs converted;
    for (std::size_t i = 0; i < logs.Paths.size(); ++i)
        if (!converted.Stage(trend, logs.Paths[i], toText, kept ? &logs.Contents[i] : nullptr))
            return false;
    if (!converted.PutInPlace())
        return false;
    converted.MoveInto(logs, toText);
    return true;
}
