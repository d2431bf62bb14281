// The historic log's CSV record: one header line, then the whole
// configuration as comma-closed fields. The fragments of the log file, the
// tags, the triggers and the notification are their classes' own.

#include "trends/HistoricLog.h"

#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/CsvField.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccess.h"
#include "resources/alarms/AlarmPointImportStringIds.h"
#include "resources/tags/TagTextStringIds.h"
#include "resources/trends/HistoricLogCsvStringIds.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLogPoint.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each formatted piece of the record goes through a buffer of this size.
constexpr int CsvScratch = 1024;
// The log's own fields are read into a buffer of this size: a longer field
// is refused like a missing one.
constexpr int LogCsvFieldSize = 512;
constexpr DWORD ImportPauseMilliseconds = 5;

// Gives Sleep the plain signature of TImportPause; its own calling convention and parameter type
// do not match that pointer.
void SleepPause(unsigned milliseconds) { Sleep(milliseconds); }

THistoricLog::TImportPause ImportPause = &SleepPause;

void Pause() { ImportPause(ImportPauseMilliseconds); }

// Always answers false, so a failing reader can show the message and return in one statement.
bool ImportFailure(int messageId)
{
    const std::string caption =
        daskel::detail::WideToAnsi(StringResourceTextW(IDS_HISTLOG_IMPORT_ERROR).c_str());
    const std::string text = daskel::detail::WideToAnsi(StringResourceTextW(messageId).c_str());
    ShowMessageBox(GetFocus(), text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
    return false;
}

// The whole file as wide text: 8-bit text in the ANSI code page when its
// last byte is a comma, else UTF-16. False when it cannot be read.
bool ReadRecordFile(const wchar_t* fileName, std::wstring& text)
{
    const HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    std::vector<char> bytes;
    DWORD read = 0;
    // Each step runs only if the one before succeeded. The size limit of 1 GiB keeps the cast to
    // DWORD exact, the comma expression lets resize, which returns nothing, stand in the chain,
    // and an empty file skips ReadFile and counts as read.
    const bool ok = GetFileSizeEx(file, &size) != 0 && size.QuadPart < 0x40000000
        && (bytes.resize(static_cast<std::size_t>(size.QuadPart)), true)
        && (bytes.empty()
            || ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) != 0);
    CloseHandle(file);
    if (!ok)
        return false;
    bytes.resize(read);
    // UTF-16 text that ends in a comma has the bytes 2C 00, so its last byte is 0 and it is not
    // mistaken for 8-bit text.
    if (!bytes.empty() && bytes.back() == ',') {
        bytes.push_back('\0');
        text = daskel::detail::AnsiToWide(bytes.data());
    } else {
        // Pairs are joined low byte first: 41 00 becomes L'A'. An odd last byte is dropped, and a
        // byte order mark stays as the first character, in the header line that ImportCsv skips.
        text.assign(bytes.size() / 2, L'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i])
                                           | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return true;
}

// A required number of the log: an empty field is a record that ends too
// early, a field that is no number the number message.
bool ReadLogNumber(wchar_t** cursor, int& value)
{
    wchar_t field[LogCsvFieldSize];
    if (ReadCsvFieldW(cursor, field, LogCsvFieldSize) <= 0)
        return ImportFailure(IDS_TAG_UNEXPECTED_END);
    wchar_t* end = nullptr;
    // The 64-bit parse lets the range test see values an int cannot hold: 3000000000 is refused
    // rather than cut. Only a field without leading digits counts as no number, so "12x" reads as
    // 12.
    const long long number = std::wcstoll(field, &end, 10);
    if (end == field || number < INT_MIN || number > INT_MAX)
        return ImportFailure(IDS_POINT_DEADBAND);
    value = static_cast<int>(number);
    return true;
}

void ExportAttribute(TDynamicAttr* attribute, void* line)
{
    attribute->ExportTag(*static_cast<THugeBufferW*>(line));
}

} // namespace

void THistoricLog::SetImportPause(TImportPause pause)
{
    ImportPause = pause != nullptr ? pause : &SleepPause;
}

// The point title is repeated once per point, so the header of a log with three points carries it
// three times.
void THistoricLog::WriteCsvHeader(THugeBufferW& out) const
{
    out.Append(StringResourceTextW(IDS_HISTLOG_CSV_LOG).c_str());
    const std::wstring point = StringResourceTextW(IDS_HISTLOG_CSV_POINT);
    const int points = Interface ? Interface->CountEngineAttrs() : 0;
    for (int i = 0; i < points; ++i)
        out.Append(point.c_str());
    out.Append(StringResourceTextW(IDS_HISTLOG_CSV_TRIGGERS).c_str());
    out.Append(StringResourceTextW(IDS_HISTLOG_CSV_NOTIFICATION).c_str());
    out.Append(L"\r\n");
}

// Replaces whatever the buffer held. ImportCsv reads by position, so a change in the order of
// fields here needs the same change there. The point count precedes the points because the import
// loop needs it first. The log id and samples per refresh are not among the log's own fields, and
// an import leaves them as they were.
void THistoricLog::ExportCsv(THugeBufferW& out) const
{
    out.Clear();
    WriteCsvHeader(out);
    AppendReportFormat(out, CsvScratch, L"%ls,%d,", GetNameText(), RefreshGroup);
    LogFile->ExportCsv(out);
    AppendReportFormat(out, CsvScratch, L"%d,", Interface ? Interface->CountEngineAttrs() : 0);
    if (Interface) {
        Interface->ForEachEngineAttr(&ExportAttribute, &out);
        Interface->ForEachOtherObject(&ExportAttribute, &out);
    }
    AppendReportFormat(out, CsvScratch, L"%d,%ld,", StopMode, static_cast<long>(StopSampleCount));
    if (Interface)
        Interface->ForEachFirstOperatorAttr(&ExportAttribute, &out);
}

bool THistoricLog::ImportCsv(const wchar_t* fileName)
{
    std::wstring text;
    if (fileName == nullptr || !ReadRecordFile(fileName, text)) {
        TStringResource format(IDS_HISTLOG_OPEN_FAILED);
        // Room for the format, a path of MAX_PATH characters at up to two ANSI bytes each, and the
        // terminator; snprintf cuts a longer path.
        std::vector<char> message(std::strlen(format.GetText()) + 2 * MAX_PATH + 1);
        std::snprintf(message.data(), message.size(), format.GetText(),
                      daskel::detail::WideToAnsi(fileName != nullptr ? fileName : L"").c_str());
        const std::string caption =
            daskel::detail::WideToAnsi(StringResourceTextW(IDS_HISTLOG_IMPORT_ERROR).c_str());
        ShowMessageBox(GetFocus(), message.data(), caption.c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
    // The header line ends at the first line feed; a file without one holds
    // no record.
    const std::size_t lineEnd = text.find(L'\n');
    if (lineEnd == std::wstring::npos)
        return ImportFailure(IDS_TAG_UNEXPECTED_END);
    // The cursor points into text's own buffer, so text must stay unchanged until the import ends.
    // If the line feed was the last character, the cursor stands on the terminating null.
    wchar_t* cursor = text.data() + lineEnd + 1;

    wchar_t field[LogCsvFieldSize];
    if (ReadCsvFieldW(&cursor, field, LogCsvFieldSize) <= 0)
        return ImportFailure(IDS_TAG_UNEXPECTED_END);
    const wchar_t* name = field;
    while (*name == L'\r' || *name == L'\n')
        ++name;
    SetName(name);
    Pause();

    int number = 0;
    if (!ReadLogNumber(&cursor, number))
        return false;
    RefreshGroup = number;
    // The tag fields that follow the log file's are passed over unread; without the skip, the
    // point count would be taken from one of them.
    if (!LogFile->ImportCsv(&cursor) || !SkipCsvFieldsW(&cursor, TQuelan200Tag::CsvFieldCount))
        return ImportFailure(IDS_TAG_UNEXPECTED_END);
    int points = 0;
    if (!ReadLogNumber(&cursor, points))
        return false;
    for (int i = 0; i < points; ++i) {
        Pause();
        int id = 0;
        // Ids are given out in file order, not read from the record. With PointIdCount at 1000, a
        // 1001st point ends the import.
        if (PointIds->Allocate(id) == 0)
            return ImportFailure(IDS_TAG_UNEXPECTED_END);
        auto point = std::make_unique<THistoricLogPoint>(id);
        if (!point->ImportCsv(&cursor)) {
            // The id goes back because the point never reached the container; points read earlier
            // stay in the log.
            PointIds->Release(id);
            return ImportFailure(IDS_TAG_UNEXPECTED_END);
        }
        GetOrCreateInterface().SetEngineAttr(point.release());
        Pause();
    }
    // The triggers are filled in place, start before stop, and are not created here, which is why
    // the log must already hold the defaults.
    for (const int key : {StartTriggerKey, StopTriggerKey}) {
        TTrigger* trigger = GetTrigger(key);
        if (trigger == nullptr || !trigger->ImportCsv(&cursor))
            return ImportFailure(IDS_TAG_UNEXPECTED_END);
        Pause();
    }
    if (!ReadLogNumber(&cursor, number))
        return false;
    StopMode = number;
    if (!ReadLogNumber(&cursor, number))
        return false;
    StopSampleCount = number;
    Pause();
    auto* notification =
        Interface ? dynamic_cast<TDynAttrNotification*>(Interface->GetOperatorAttr(0, 0)) : nullptr;
    const bool imported = notification != nullptr && notification->ImportRecord(&cursor);
    Pause();
    // The message appears only when the notification is missing or its record failed.
    return imported || ImportFailure(IDS_TAG_UNEXPECTED_END);
}
