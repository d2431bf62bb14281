/*
 * Turns the bytes of an alarm log into lines of seven cleaned fields, and reads such a file into
 * memory. ParseAlarmLog picks the wide or the narrow line reader anew for each line; both return
 * the text as wide characters with the offset where the next line starts. SplitAlarmLogFields then
 * cuts the text at the delimiter and cleans each piece.
 */
#include "alarms/AlarmHistoryLog.h"

#include "foundation/text/TextBuffer.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr unsigned char AlarmLogCR = 0x0D;
constexpr unsigned char AlarmLogLF = 0x0A;

// One line's text and where the next line begins.
struct TAlarmLogLineSpan {
    std::wstring Text;
    std::size_t Next;
};

TAlarmLogLineSpan ReadWideAlarmLogLine(std::string_view bytes, std::size_t start)
{
    std::wstring text;
    std::size_t at = start;
    // Needs both bytes of a unit; a single byte left at the end is dropped.
    while (at + 1 < bytes.size()) {
        const auto unit = static_cast<wchar_t>(static_cast<unsigned char>(bytes[at])
                                               | static_cast<unsigned char>(bytes[at + 1]) << 8);
        at += 2;
        // Compares the whole unit, low byte first in the file, so a character such as U+010D,
        // stored as 0D 01, does not end the line.
        if (unit == AlarmLogCR) {
            if (at + 1 < bytes.size() && static_cast<unsigned char>(bytes[at]) == AlarmLogLF
                && bytes[at + 1] == 0)
                at += 2;
            return {text, at};
        }
        text += unit;
    }
    return {text, bytes.size()};
}

TAlarmLogLineSpan ReadNarrowAlarmLogLine(std::string_view bytes, std::size_t start)
{
    std::size_t end = bytes.find(static_cast<char>(AlarmLogCR), start);
    std::size_t next = bytes.size();
    if (end == std::string_view::npos) {
        end = bytes.size();
    } else {
        next = end + 1;
        if (next < bytes.size() && static_cast<unsigned char>(bytes[next]) == AlarmLogLF)
            ++next;
    }
    // The view is not zero-terminated, so the line is copied to get a terminated string for the
    // conversion.
    const std::string narrow(bytes.substr(start, end - start));
    return {daskel::detail::AnsiToWide(narrow.c_str()), next};
}

bool IsAlarmLogQuote(wchar_t c) { return c == L'"' || c == L'\''; }

// The field without the blank written after the delimiter and without its
// quotes.
std::wstring CleanAlarmLogField(std::wstring field, bool afterDelimiter)
{
    // The blank has to go before the quotes are looked for, since it stands in front of the
    // opening one: ' "High"' becomes '"High"' and then 'High'. Only one blank is removed.
    if (afterDelimiter && !field.empty() && field.front() == L' ')
        field.erase(0, 1);
    // Needs two characters, so a field that is a lone quote stays as it is.
    if (field.size() >= 2 && IsAlarmLogQuote(field.front()) && field.back() == field.front())
        field = field.substr(1, field.size() - 2);
    return field;
}

TAlarmLogLine SplitAlarmLogFields(const std::wstring& line, wchar_t delimiter)
{
    TAlarmLogLine fields;
    std::size_t start = 0;
    // For "a,b" the second field ends at 3 and start becomes 4, past the length, so the other five
    // fields stay empty. A start equal to the length still gives an empty field after a closing
    // delimiter.
    for (int i = 0; i < AlarmLogFieldCount && start <= line.size(); ++i) {
        // The last field takes the rest of the line, so delimiters inside a comment do not split
        // it.
        std::size_t end = i + 1 < AlarmLogFieldCount ? line.find(delimiter, start) : line.size();
        if (end == std::wstring::npos)
            end = line.size();
        fields[i] = CleanAlarmLogField(line.substr(start, end - start), i > 0);
        start = end + 1;
    }
    return fields;
}

} // namespace

std::vector<TAlarmLogLine> ParseAlarmLog(std::string_view bytes, char delimiter)
{
    const char delimiterText[2] = {delimiter, '\0'};
    // The delimiter goes through the same conversion as 8-bit lines, so that it matches in their
    // converted text; a comma stands in when the conversion gives no character.
    const std::wstring wideDelimiter = daskel::detail::AnsiToWide(delimiterText);
    const wchar_t fieldEnd = wideDelimiter.empty() ? L',' : wideDelimiter.front();
    std::vector<TAlarmLogLine> lines;
    std::size_t at = 0;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xFE)
        at = 2;
    while (at < bytes.size()) {
        // A line that starts with "1" is 31 00 in UTF-16 and has a second byte of 0. A single
        // remaining byte counts as 8-bit.
        const bool wide = at + 1 < bytes.size() && bytes[at + 1] == 0;
        TAlarmLogLineSpan line =
            wide ? ReadWideAlarmLogLine(bytes, at) : ReadNarrowAlarmLogLine(bytes, at);
        // Both readers move at least one byte on, so the loop ends.
        at = line.Next;
        if (!line.Text.empty())
            lines.push_back(SplitAlarmLogFields(line.Text, fieldEnd));
    }
    return lines;
}

bool ReadAlarmLogFile(const std::string& path, std::string& bytes)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // An empty file counts as a failed read. The upper limit keeps the size within the DWORD that
    // ReadFile takes.
    bool read = GetFileSizeEx(file, &size) != 0 && size.QuadPart > 0 && size.QuadPart < MAXDWORD;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        // A short read fails as well; bytes has then already been resized, so callers must go by
        // the result.
        read = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) != 0
            && got == bytes.size();
    }
    CloseHandle(file);
    return read;
}
