/*
 * Puts alarm-point records into a delimited text file and reads them back. Writing gathers the
 * header and records in the shared report buffer, encodes them to match the target, and replaces
 * the file in one step. Reading starts with Open, which settles on a UTF-16 stream, either the
 * user's file or a temporary copy, so that ReadNext meets one format. Offset carries the place
 * from one ReadNext to the next until AtEnd holds. The same 8-bit test serves both directions.
 */
#include "dialogs/alarms/AlarmPointListFile.h"

#include "alarms/AlarmPoint.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/KeptError.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "resources/dialogs/alarms/AlarmPointListFileIds.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr char ListFileMark[] = {'\xFF', '\xFE'};
// An 8-bit file has no zero among this many bytes at its start.
constexpr std::size_t ListFileProbeBytes = 31;
// The header's first columns lie within this many bytes of the start.
constexpr std::size_t ListFileHeaderWindow = 1660;
constexpr std::wstring_view ListFileHeaderStart = L"Alarm Point Name,Control Engine Name";

// A file's bytes up to count (fewer at its end).
std::string ListFileReadUpTo(std::FILE* file, std::size_t count)
{
    std::string bytes(count, '\0');
    // Cut to what was really read, so an empty result means end of file or a read error.
    bytes.resize(std::fread(bytes.data(), 1, count, file));
    return bytes;
}

} // namespace

void AppendAlarmPointListHeader(THugeBufferW& text)
{
    for (const int id :
         {IDS_ALARM_LIST_HEADER_FIRST, IDS_ALARM_LIST_HEADER_SECOND, IDS_ALARM_LIST_HEADER_LAST})
        text.Append(TStringResource(id));
}

bool IsEightBitAlarmPointList(const std::string& bytes)
{
    // The size test comes first, as the search limit would otherwise lie past the end. In UTF-16LE
    // an "A" is 41 00, so Latin text shows a zero within its first few bytes; a 30-byte file
    // counts as UTF-16 whatever it holds.
    return bytes.size() >= ListFileProbeBytes
        && std::find(bytes.begin(), bytes.begin() + ListFileProbeBytes, '\0')
        == bytes.begin() + ListFileProbeBytes;
}

// A file to append to is read whole, so that the new file holds its bytes
// before the records; an empty one is written as a new file would be,
// mark included, but without the header.
bool WriteAlarmPointList(const char* path, bool appending,
                         const std::vector<const TAlarmPoint*>& points)
{
    if (gReportBuffer == nullptr)
        CreateReportBuffer();
    THugeBufferW& text = *gReportBuffer;
    text.Clear();
    if (!appending)
        AppendAlarmPointListHeader(text);
    for (const TAlarmPoint* point : points)
        point->ExportTag(text);

    std::string content;
    // A failed read leaves this false, which skips the replacement and keeps the old file.
    bool written = !appending || ReadFileBytes(path, content);
    if (written) {
        auto encoding = THugeBufferW::LogFileEncoding();
        if (!content.empty())
            encoding = IsEightBitAlarmPointList(content) ? THugeBufferW::TFileEncoding::Ansi
                                                         : THugeBufferW::TFileEncoding::Utf16;
        // A mark belongs only at the very start, so existing content never gets a second one
        // before the new records.
        if (content.empty() && encoding == THugeBufferW::TFileEncoding::Utf16
            && text.MarksEmptyFile())
            content.assign(ListFileMark, ListFileMark + sizeof ListFileMark);
        content += text.EncodedText(encoding);
        written = ReplaceFileContents(path, {{content.data(), static_cast<DWORD>(content.size())}});
    }
    // Keeps the write's error code over the buffer's renewal, for the caller's GetLastError.
    const TKeptError reason;
    CreateReportBuffer();
    return written;
}

TAlarmPointListReader::TAlarmPointListReader(std::string path) : Path(std::move(path)) {}

TAlarmPointListReader::~TAlarmPointListReader() { Close(); }

void TAlarmPointListReader::Close()
{
    // Closed before the delete below, since Windows would refuse to delete the copy while it is
    // open here. Clearing both members makes a repeated call harmless.
    if (File != nullptr)
        std::fclose(File);
    File = nullptr;
    if (!Copy.empty())
        FileOperations().Delete(Copy.c_str());
    Copy.clear();
}

TAlarmPointListReader::TOpenResult TAlarmPointListReader::Open()
{
    Close();
    Offset = 0;
    File = std::fopen(Path.c_str(), "rb");
    if (File == nullptr)
        return NotOpened;
    if (IsEightBitAlarmPointList(ListFileReadUpTo(File, ListFileProbeBytes))
        && !ReadFromWideCopy()) {
        Close();
        return NotOpened;
    }
    if (!HasHeader()) {
        Close();
        return NotAList;
    }
    return Opened;
}

bool TAlarmPointListReader::ReadFromWideCopy()
{
    std::rewind(File);
    std::string bytes;
    for (std::string chunk; !(chunk = ListFileReadUpTo(File, 1 << 16)).empty();)
        bytes += chunk;
    // Asked before fclose, because the loop above ends alike on end of file and on error.
    const bool complete = std::ferror(File) == 0;
    std::fclose(File);
    File = nullptr;
    if (!complete)
        return false;
    const std::wstring wide =
        daskel::detail::AnsiToWide(bytes.data(), static_cast<int>(bytes.size()));
    char folder[MAX_PATH + 1] = {};
    if (GetTempPathA(sizeof folder, folder) == 0)
        return false;
    const HANDLE copy = CreateTemporaryFor(std::string(folder) + "AlarmPointList", Copy);
    if (copy == INVALID_HANDLE_VALUE
        || !WriteAndClose(copy, {{wide.data(), static_cast<DWORD>(2 * wide.size())}}))
        return false;
    File = std::fopen(Copy.c_str(), "rb");
    return File != nullptr;
}

bool TAlarmPointListReader::HasHeader()
{
    std::rewind(File);
    const std::string bytes = ListFileReadUpTo(File, ListFileHeaderWindow);
    // Halving drops an odd last byte: 1660 bytes give 830 units, 7 bytes give 3.
    std::wstring units(bytes.size() / 2, L'\0');
    std::memcpy(units.data(), bytes.data(), 2 * units.size());
    return units.find(ListFileHeaderStart) != std::wstring::npos;
}

bool TAlarmPointListReader::ReadNext(TAlarmPoint& point)
{
    if (AtEnd())
        return false;
    // The result is the next record's offset, 0 on failure, or negative after the last record,
    // whose point still counts as read.
    const int next = point.ImportCsv(File, Offset);
    if (next == 0) {
        Offset = -1;
        return false;
    }
    Offset = next;
    return true;
}
