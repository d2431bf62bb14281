/*
 * Reads and writes the pieces of a trend log in its text and its binary form, and settles which
 * computer does the logging. IsTextLogFile picks the form; text then goes through SkipLogHeader,
 * ReadLogLine and ParseTextLogLine, while binary goes through ReadBinaryLogRecord or fixed byte
 * offsets. The stream's position is the state these functions share, so each relies on where the
 * one before left it. The logging decision is kept apart from this, in one file-wide variable.
 */
#include "trends/SuperTrendLog.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "resources/trends/SuperTrendStringIds.h"
#include "trends/SuperTrend.h"

#include <cstring>

namespace {

TLoggingComputer LoggingComputerState = TLoggingComputer::Undetermined;

// The computer's own name from the registry; false after a box saying why.
bool ReadLocalComputerName(std::string& name)
{
    // Both registry calls report through result, so a failed open and a failed read end in the
    // same message box.
    HKEY key = nullptr;
    LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                                "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName", 0,
                                KEY_READ, &key);
    if (result == ERROR_SUCCESS) {
        char value[101] = "";
        // One byte is held back: a registry string may be stored without its terminator, and the
        // code adds one at the returned size.
        DWORD size = sizeof value - 1;
        result = RegQueryValueExA(key, "ComputerName", nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        if (result == ERROR_SUCCESS) {
            value[size < sizeof value ? size : sizeof value - 1] = '\0';
            name = value;
            return true;
        }
    }
    ShowMessageBox(GetFocus(), SystemMessageText(DWORD(result)).c_str(), "SuperTrend RegOpenKeyEx",
                   MB_ICONEXCLAMATION);
    return false;
}

// Header lines are read up to this many characters.
constexpr int LogHeaderLineCharacters = 254;

// Copies the bytes instead of casting the pointer, because fields start at offsets such as 2 and
// 10, which are not aligned for FILETIME or float.
template <class T>
T LogRecordField(const std::uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Converts into a local first, so out keeps its earlier value when the date or time is not valid.
bool LogTimeOf(const TParsedLogLine& line, FILETIME& out)
{
    FILETIME time;
    if (!SystemTimeToFileTime(&line.Time, &time))
        return false;
    out = time;
    return true;
}

// The time of the text record at the current position.
void ReadTextRecordTime(std::FILE* file, FILETIME& out)
{
    std::string line;
    TParsedLogLine parsed;
    if (ReadLogLine(file, line) && ParseTextLogLine(line.c_str(), LogMonthFirst(), parsed) >= 7)
        LogTimeOf(parsed, out);
}

} // namespace

TLoggingComputer GetLoggingComputer() { return LoggingComputerState; }

TLoggingComputer LoggingComputerFor(bool thisComputerLogs, const char* configured,
                                    const char* localName)
{
    if (thisComputerLogs || configured == nullptr || *configured == '\0')
        return TLoggingComputer::ThisComputer;
    // The configured name must carry the two backslashes: for local name PC1, "\\pc1" is this
    // computer but a bare "PC1" counts as another one.
    const std::string local = std::string("\\\\") + (localName != nullptr ? localName : "");
    return lstrcmpiA(local.c_str(), configured) == 0 ? TLoggingComputer::ThisComputer
                                                     : TLoggingComputer::AnotherComputer;
}

void TSuperTrend::DetermineLoggingComputer()
{
    const TProjectContext* project = OpenProject();
    const bool thisLogs = project != nullptr && project->SuperTrendThisComputerLogs();
    const char* configured = project != nullptr ? project->SuperTrendLoggingComputer() : "";
    // Left empty when the registry is not asked; LoggingComputerFor then returns before it
    // compares names. If the lookup fails, the state stays as it was.
    std::string local;
    // The name is needed only when another computer may be meant.
    if (!thisLogs && *configured != '\0' && !ReadLocalComputerName(local))
        return;
    LoggingComputerState = LoggingComputerFor(thisLogs, configured, local.c_str());
}

FILETIME SuperTrendLogRecord::Time() const { return LogRecordField<FILETIME>(Bytes + 2); }

float SuperTrendLogRecord::Value() const { return LogRecordField<float>(Bytes + 10); }

// Layout: marker 0, pen 1, time 2 to 9, value 10 to 13, CR 14, LF 15. The pen is cut to one byte,
// so only 0 to 255 survive; 300 would be stored as 44.
void SuperTrendLogRecord::Set(char marker, int pen, const FILETIME& time, float value)
{
    Bytes[0] = std::uint8_t(marker);
    Bytes[1] = std::uint8_t(pen);
    std::memcpy(Bytes + 2, &time, sizeof time);
    std::memcpy(Bytes + 10, &value, sizeof value);
    Bytes[14] = '\r';
    Bytes[15] = '\n';
}

// Drops the two bytes after the pen and the last four, moving the time from offset 4 to 2 and the
// value from 12 to 10. Set adds the CR LF the old form lacks.
SuperTrendLogRecord SuperTrendLogRecord::FromOld(const std::uint8_t (&old)[OldSize])
{
    SuperTrendLogRecord record;
    record.Set(char(old[0]), old[1], LogRecordField<FILETIME>(old + 4),
               LogRecordField<float>(old + 12));
    return record;
}

void InitLogRecord(SuperTrendLogRecord& record)
{
    // Bytes 14 and 15 stay zero too, so the record lacks its CR LF ending until Set fills it in.
    std::memset(record.Bytes, 0, sizeof record.Bytes);
    record.Bytes[0] = 'U';
}

bool LogMonthFirst()
{
    const TProjectContext* project = OpenProject();
    return project == nullptr || project->DateFormatMonthFirst();
}

char LogDateMarker() { return LogMonthFirst() ? 'U' : 'N'; }

// Pen 3 on 5 March 2024 at 14:07:09.025 with value 12.5 and resolution 2 gives "3 03/05/2024
// 14:07:09.025 12.50" month first, and "3 05/03/2024 ..." day first.
std::string FormatTextLogRecord(int pen, const SYSTEMTIME& time, int resolution, float value,
                                bool monthFirst)
{
    char text[128];
    const int first = monthFirst ? time.wMonth : time.wDay;
    const int second = monthFirst ? time.wDay : time.wMonth;
    std::snprintf(text, sizeof text, "%d %02d/%02d/%d %02d:%02d:%02d.%03d %.*f", pen, first, second,
                  time.wYear, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds,
                  resolution, double(value));
    return text;
}

int ParseTextLogLine(const char* line, bool monthFirst, TParsedLogLine& out)
{
    short first = 0, second = 0, year = 0, hour = 0, minute = 0, secs = 0, ms = 0;
    int consumed = 0;
    // %n stores how far the scan got but is not counted in items, so a complete pen, date and time
    // gives 7. An empty line gives a negative result, answered as 0. With fewer than 7, Time and
    // Value are left alone, though Pen may already be set.
    int items = std::sscanf(line, "%d %hd/%hd/%hd %hd:%hd:%hd%n", &out.Pen, &first, &second, &year,
                            &hour, &minute, &secs, &consumed);
    if (items < 7)
        return items < 0 ? 0 : items;
    const char* rest = line + consumed;
    int tail = 0;
    // Milliseconds are tried only when a point directly follows the seconds. Without them rest
    // starts at the space before the value, so the point inside 12.50 is not mistaken for theirs.
    out.HasMilliseconds = *rest == '.' && std::sscanf(rest, ".%hd%n", &ms, &tail) == 1;
    if (out.HasMilliseconds) {
        ++items;
        rest += tail;
    }
    if (std::sscanf(rest, "%f", &out.Value) == 1)
        ++items;
    out.Time = {};
    out.Time.wYear = WORD(year);
    out.Time.wMonth = WORD(monthFirst ? first : second);
    out.Time.wDay = WORD(monthFirst ? second : first);
    out.Time.wHour = WORD(hour);
    out.Time.wMinute = WORD(minute);
    out.Time.wSecond = WORD(secs);
    out.Time.wMilliseconds = WORD(ms);
    return items;
}

bool ParseTextLogRecord(const char* line, bool monthFirst, TParsedLogLine& out, FILETIME& time)
{
    const int items = ParseTextLogLine(line, monthFirst, out);
    // The count alone is ambiguous: 8 can mean a value without milliseconds, or milliseconds
    // without a value. HasMilliseconds settles which total is a whole record, and the conversion
    // then rejects days such as 30 February.
    return items == (out.HasMilliseconds ? 9 : 8) && SystemTimeToFileTime(&out.Time, &time);
}

std::string BuildSuperTrendLogHeader(const TSuperTrend& trend, bool monthFirst)
{
    std::string header = TStringResource(IDS_SUPERTREND_LOG_WARNING).GetText();
    // IsDateOrderLine matches only a whole line, so the warning text must end with its own line
    // break for this marker to be found again.
    header += monthFirst ? "//U\r\n" : "//N\r\n";
    // Relies on the string ids from the format line to the fourth column being consecutive.
    for (int id = IDS_SUPERTREND_LOG_FORMAT; id <= IDS_SUPERTREND_LOG_COLUMN_4; ++id) {
        header += TStringResource(id).GetText();
        header += "\r\n";
    }
    for (int slot = 1; slot <= trend.GetPenCount(); ++slot) {
        const TSuperTrendPen& pen = trend.GetPen(slot);
        if (pen.GetName().Length() == 0)
            continue;
        char line[32];
        std::snprintf(line, sizeof line, "\r\n//  Pen %2d: ", slot);
        header += line;
        char name[TTag::NameBufferSize] = "";
        if (pen.GetTag() != nullptr)
            pen.GetTag()->GetTypedName(name, nullptr);
        header += name;
    }
    header += "\r\n\r\n";
    return header;
}

bool IsTextLogFile(std::FILE* file)
{
    if (file == nullptr)
        return false;
    const long position = std::ftell(file);
    int byte = 0;
    // In a file of 16-byte records this byte is the LF of the last but one. In 20-byte records it
    // is index 3 of the last, the second zero byte after the pen.
    if (std::fseek(file, -17, SEEK_END) == 0) {
        byte = std::fgetc(file);
    } else {
        // Too short for two binary records: a text log starts with its
        // header, a binary one with its marker.
        std::rewind(file);
        // Anything but a slash, an empty file included, becomes 0 so that the shared test below
        // answers binary.
        byte = std::fgetc(file) == '/' ? '/' : 0;
    }
    std::fseek(file, position, SEEK_SET);
    return byte != EOF && byte != '\n' && byte != '\0';
}

void SkipLogHeader(std::FILE* file)
{
    bool monthFirst = false;
    SkipLogHeader(file, monthFirst);
}

void SkipLogHeader(std::FILE* file, bool& monthFirst)
{
    std::string line;
    for (;;) {
        // Remembered before each read, so the first record line can be handed back unread to the
        // caller.
        const long start = std::ftell(file);
        if (!ReadLogLine(file, line)) {
            std::fseek(file, start, SEEK_SET);
            return;
        }
        // A blank line is CR LF: after the line end is cut it is empty.
        if (!line.empty() && line[0] != '/') {
            std::fseek(file, start, SEEK_SET);
            return;
        }
        if (IsDateOrderLine(line))
            monthFirst = line[2] == 'U';
    }
}

bool IsDateOrderLine(const std::string& line) { return line == "//U" || line == "//N"; }

// Use record only after a true answer, as a short read may already have overwritten part of it. A
// cut-off record at the end of the file is dropped.
bool ReadBinaryLogRecord(std::FILE* file, SuperTrendLogRecord& record)
{
    if (std::fread(record.Bytes, 1, SuperTrendLogRecord::Size, file) != SuperTrendLogRecord::Size)
        return false;
    if (record.Bytes[14] == '\r' || record.Bytes[15] == '\n')
        return true;
    std::uint8_t old[SuperTrendLogRecord::OldSize];
    // The 16 bytes already read are the start of an old record, so only its last four are still to
    // come.
    std::memcpy(old, record.Bytes, SuperTrendLogRecord::Size);
    constexpr std::size_t rest = SuperTrendLogRecord::OldSize - SuperTrendLogRecord::Size;
    if (std::fread(old + SuperTrendLogRecord::Size, 1, rest, file) != rest)
        return false;
    record = SuperTrendLogRecord::FromOld(old);
    return true;
}

bool ReadLogLine(std::FILE* file, std::string& text)
{
    char buffer[LogHeaderLineCharacters + 2];
    text.clear();
    // fgets takes at most 255 characters at a time, so a longer line is joined from pieces: 602
    // bytes with the line end arrive as 255, 255 and 92.
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        text += buffer;
        if (!text.empty() && text.back() == '\n')
            break;
    }
    // Tested before the line end is cut, so a blank line answers true with empty text and only the
    // end of the file answers false.
    if (text.empty())
        return false;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return true;
}

// Binary mode keeps CR LF and byte offsets exact, which the seeks from the end need. The update
// mode also demands an existing file that may be written.
std::FILE* OpenLogForReading(const char* path) { return std::fopen(path, "r+b"); }

void CloseLogFile(std::FILE*& file)
{
    if (file != nullptr)
        std::fclose(file);
    // The caller's pointer is cleared, so closing it a second time does nothing.
    file = nullptr;
}

void ReadFirstLogTime(std::FILE* file, FILETIME& out)
{
    if (file == nullptr)
        return;
    const bool text = IsTextLogFile(file);
    // IsTextLogFile puts the caller's position back, so the start must be sought here.
    std::rewind(file);
    if (text) {
        SkipLogHeader(file);
        ReadTextRecordTime(file, out);
    } else {
        // Sixteen bytes are enough for either form, since the time ends by byte 12 even in an old
        // record.
        std::uint8_t bytes[SuperTrendLogRecord::Size];
        if (std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes)
            out = LogRecordField<FILETIME>(bytes + (bytes[2] != 0 || bytes[3] != 0 ? 2 : 4));
    }
    std::rewind(file);
}

void ReadLastLogTime(std::FILE* file, FILETIME& out)
{
    if (file == nullptr)
        return;
    const bool text = IsTextLogFile(file);
    if (text) {
        // Back from before the last line end to the start of the last line.
        long at = 0;
        // Starting two bytes before the end steps over the final CR LF. With "AB", CR LF, "CD", CR
        // LF the search starts at 6 and stops at 4, where "CD" begins.
        if (std::fseek(file, -2, SEEK_END) == 0) {
            at = std::ftell(file);
            while (at > 0) {
                std::fseek(file, at - 1, SEEK_SET);
                if (std::fgetc(file) == '\n')
                    break;
                --at;
            }
        }
        std::fseek(file, at, SEEK_SET);
        ReadTextRecordTime(file, out);
        return;
    }
    std::uint8_t bytes[SuperTrendLogRecord::OldSize];
    // The last 20 bytes hold either one old record, or the final four bytes of one 16-byte record
    // and the whole next one. In the second case CR LF sits at 2 and 3, the record starts at 4 and
    // its time at 6.
    if (std::fseek(file, -SuperTrendLogRecord::OldSize, SEEK_END) == 0
        && std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes) {
        if (bytes[2] == '\r' && bytes[3] == '\n')
            out = LogRecordField<FILETIME>(bytes + 6);
        else if (bytes[2] == 0 && bytes[3] == 0)
            out = LogRecordField<FILETIME>(bytes + 4);
        else
            out = LogRecordField<FILETIME>(bytes + 2);
        return;
    }
    // A single record, shorter than 20 bytes.
    std::uint8_t record[SuperTrendLogRecord::Size];
    std::rewind(file);
    if (std::fread(record, 1, sizeof record, file) == sizeof record)
        out = LogRecordField<FILETIME>(record + 2);
}
