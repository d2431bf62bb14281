// Converting a SuperTrend log file between text and binary in place. The
// whole file is converted in memory and written to a temporary file, which
// then replaces the source in one move through the file-operation layer: a
// conversion that fails anywhere leaves the source as it was.

#include "foundation/system/ApplicationName.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccessA.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"

#include <cstring>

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

// The named log file open for reading when it is of the kind wanted, its
// full name into path; null after a box saying why it is not. A file that
// cannot be opened is named after "->" in the box when withName is set.
std::FILE* OpenConvertSource(const TSuperTrend& trend, const char* name, bool wantText,
                             bool withName, std::string& path)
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
        return nullptr;
    }
    if (IsTextLogFile(file) != wantText) {
        CloseLogFile(file);
        ShowMessageBox(nullptr, wantText ? "Not a text log file!" : "Not a binary log file!",
                       path.c_str(), MB_ICONEXCLAMATION);
    }
    return file;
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
    if (written) {
        char text[2 * MAX_PATH + 32];
        std::snprintf(text, sizeof text, "Unable to rename %s to %s", temporary.c_str(),
                      source.c_str());
        ShowMessageBox(nullptr, text, "Rename File Error", MB_OK);
    }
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
    std::FILE* source = OpenConvertSource(*this, name, true, true, path);
    if (source == nullptr)
        return false;
    std::string records;
    int badLine = 0;
    const bool read = TextLogRecords(source, records, badLine);
    CloseLogFile(source);
    if (!read) {
        char text[64];
        std::snprintf(text, sizeof text, "Line %d is not a log record.", badLine);
        ShowMessageBox(nullptr, text, path.c_str(), MB_ICONEXCLAMATION);
        return false;
    }
    return ReplaceConvertedLog(path, records);
}

bool TSuperTrend::ConvertLogToText(const char* name) const
{
    std::string path;
    std::FILE* source = OpenConvertSource(*this, name, false, false, path);
    if (source == nullptr)
        return false;
    const std::string lines = BinaryLogLines(source);
    CloseLogFile(source);
    return ReplaceConvertedLog(path, lines);
}
