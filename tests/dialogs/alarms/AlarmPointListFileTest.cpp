// The alarm-point list file (".ADL") as the list dialog's export writes it
// and its import reads it: the header line and the encodings (golden
// bytes), appending in the file's own encoding, the old file kept through
// every failing file step, the header's place, an 8-bit file read through a
// copy that leaves it as it was, and files cut or spoilt in every way.

#include "AlarmListFilePoints.h"
#include "dialogs/alarms/AlarmPointListFile.h"

#include "alarms/AlarmPoint.h"
#include "foundation/system/SystemChecks.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ProjectEngines.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;
using namespace alarm_list_file_testing;

namespace {

// The header line: 1659 characters in 165 columns.
const std::wstring AdlHeader =
    L"Alarm Point Name,Control Engine Name,Item Name,Field,Element Index,Bit Index,Start Index,N"
    L"umber of Elements,Refresh Time Group,Reserved,Reserved,Deadband,Setup By,ACK Notification "
    L"Tag,,,,,,,,,,Type,Send Value,Enabled,Alarm Notification Tag,,,,,,,,,,Type,Send Value,Enabl"
    L"ed,Clear Notification Tag,,,,,,,,,,Type,Send Value,Enabled,Display Message Dialog,Show War"
    L"ning State,Always Enabled,Condition  Tag,,,,,,,,,,Compare Condition,Compare Value,Sound Fi"
    L"le,Play sound,Discrete On/Off,Discrete Alarm Priority,Discrete Alarm Comment,Discrete Norm"
    L"al Enabled,Discrete Normal Priority,Discrete Normal Comment,Persistence Time (msec),Persis"
    L"tence (units of Refresh Time),Re-Alarm time (msec),Re-Alarm(units),HiHi Enabled,HiHi Value"
    L",HiHi Priority,HiHiUseTag,HiHi Tag,,,,,,,,,,HiHi Comment,HiHi RunTime Adjustable,HiHi Pers"
    L"istence Time (msec),HiHI Persistence (units of Refresh Time),HiHi Re-Alarm time (msec),HiH"
    L"i Re-Alarm(units),Hi Enabled,Hi Value,Hi Priority,HiUseTag,Hi Tag,,,,,,,,,,Hi Comment,Hi R"
    L"unTime Adjustable,Hi Persistence Time (msec),HI Persistence (units of Refresh Time),Hi Re-"
    L"Alarm time (msec),Hi Re-Alarm(units),Normal Enabled,Normal Priority,Normal Comment,Lo Enab"
    L"led,Lo Value,Lo Priority,LoUseTag,Lo Tag,,,,,,,,,,Lo Comment,Lo RunTime Adjustable,Lo Pers"
    L"istence Time (msec),Lo Persistence (units of Refresh Time),Lo Re-Alarm time (msec),Lo Re-A"
    L"larm(units),LoLo Enabled,LoLo Value,LoLo Priority,LoLoUseTag,LoLo Tag,,,,,,,,,,LoLo Commen"
    L"t,LoLo RunTime Adjustable,LoLo Persistence Time (msec),LoLo Persistence (units of Refresh "
    L"Time),LoLo Re-Alarm time (msec),LoLo Re-Alarm(units),Control Engine Alarm Point,Last Known"
    L" Value Priority,Comm Failure Priority\r\n";

const std::string AdlMark = "\xFF\xFE";

std::string AdlAnsi(const std::wstring& text) { return daskel::detail::WideToAnsi(text.c_str()); }

// The record with one field (counting from 0) replaced; the record's texts
// hold no commas.
std::wstring AdlWithField(const std::wstring& record, std::size_t index, const std::wstring& text)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
        start = record.find(L',', start) + 1;
    const std::size_t end = record.find(L',', start);
    return record.substr(0, start) + text + record.substr(end);
}

// The names the reader takes from the file in order, and whether it stopped
// on a failure.
struct AdlRead {
    TAlarmPointListReader::TOpenResult Opened;
    std::vector<std::wstring> Names;
    int Failures = 0;
};

AdlRead AdlReadAll(const std::string& path)
{
    AdlRead read;
    TAlarmPointListReader reader(path);
    read.Opened = reader.Open();
    if (read.Opened != TAlarmPointListReader::Opened)
        return read;
    while (!reader.AtEnd()) {
        TAlarmPoint point(-1);
        if (!reader.ReadNext(point)) {
            ++read.Failures;
            EXPECT_TRUE(reader.AtEnd());
            break;
        }
        read.Names.emplace_back(point.GetWideName());
    }
    return read;
}

class AlarmPointListFile : public testing::Test {
  protected:
    // The project's option for 8-bit log files.
    void WriteLogsAsAscii(bool ascii) { Project.RunTimeSetup->SaveLogFilesAsAscii = ascii; }

    bool Write(const std::string& path, bool appending, const std::vector<const wchar_t*>& names)
    {
        std::vector<std::unique_ptr<TAlarmPoint>> points;
        std::vector<const TAlarmPoint*> given;
        for (const wchar_t* name : names) {
            points.emplace_back(NewListFilePoint(1, name));
            given.push_back(points.back().get());
        }
        return WriteAlarmPointList(path.c_str(), appending, given);
    }

    // The project's own engine list is the one the engines replace.
    TMMIProject Project;
    ProjectEngines Engines{{3, "PLANT"}};
    TempFolder Folder{"alarm-list-file"};
};

// Windows 5.x for the life of the object.
struct AdlOnWindows5 {
    AdlOnWindows5()
    {
        SetWindows5Test([] { return true; });
    }
    ~AdlOnWindows5() { SetWindows5Test(nullptr); }
    AdlOnWindows5(const AdlOnWindows5&) = delete;
    AdlOnWindows5& operator=(const AdlOnWindows5&) = delete;
};

} // namespace

TEST_F(AlarmPointListFile, TheHeaderLineHas165Columns)
{
    ASSERT_EQ(AdlHeader.size(), 1659u);
    EXPECT_EQ(std::count(AdlHeader.begin(), AdlHeader.end(), L','), 164);
    THugeBufferW header(16, 0);
    AppendAlarmPointListHeader(header);
    EXPECT_EQ(std::wstring(header.GetText()), AdlHeader);
}

// A new file: the mark, the 3318-byte header, one record ending CR LF; no
// mark on Windows 5.x or with 8-bit log files, where the whole text is 8-bit.
TEST_F(AlarmPointListFile, ANewFileIsTheHeaderAndTheRecords)
{
    const std::wstring text = AdlHeader + ListFileRecord(L"Pump");
    ASSERT_EQ(text.substr(text.size() - 2), L"\r\n");
    const struct {
        const char* What;
        bool Windows5;
        bool Ascii;
        std::string Bytes;
    } cases[] = {
        {"UTF-16", false, false, AdlMark + Utf16Bytes(text)},
        {"Windows 5.x", true, false, Utf16Bytes(text)},
        {"8-bit logs", false, true, AdlAnsi(text)},
        {"8-bit logs on Windows 5.x", true, true, AdlAnsi(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::unique_ptr<AdlOnWindows5> windows5;
        if (c.Windows5)
            windows5 = std::make_unique<AdlOnWindows5>();
        WriteLogsAsAscii(c.Ascii);
        const std::string path = Folder.In("New.ADL");
        WriteWholeFile(path, "an old file that goes");
        ASSERT_TRUE(Write(path, false, {L"Pump"}));
        EXPECT_EQ(ReadWholeFile(path), c.Bytes);
        EXPECT_EQ(Folder.Entries(), std::set<std::string>{"New.ADL"});
    }
}

// Appending adds records only, in the encoding the file already has (not
// the project's option); an empty file gets what a new one would, header
// aside. Every such file reads back whole.
TEST_F(AlarmPointListFile, AppendingAddsRecordsInTheFilesOwnEncoding)
{
    const std::wstring first = AdlHeader + ListFileRecord(L"Pump");
    const std::wstring added = ListFileRecord(L"Valve") + ListFileRecord(L"Fan");
    const struct {
        const char* What;
        std::string Before;
        bool Ascii;
        std::string After;
    } cases[] = {
        {"UTF-16 file, 8-bit option", AdlMark + Utf16Bytes(first), true,
         AdlMark + Utf16Bytes(first + added)},
        {"UTF-16 file without mark", Utf16Bytes(first), true, Utf16Bytes(first + added)},
        {"8-bit file, UTF-16 option", AdlAnsi(first), false, AdlAnsi(first + added)},
        {"empty file", "", false, AdlMark + Utf16Bytes(added)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteLogsAsAscii(c.Ascii);
        const std::string path = Folder.In("Kept.ADL");
        WriteWholeFile(path, c.Before);
        ASSERT_TRUE(Write(path, true, {L"Valve", L"Fan"}));
        EXPECT_EQ(ReadWholeFile(path), c.After);
        if (!c.Before.empty()) {
            MessageBoxRecorder none;
            const AdlRead read = AdlReadAll(path);
            EXPECT_EQ(read.Opened, TAlarmPointListReader::Opened);
            EXPECT_EQ(read.Names, (std::vector<std::wstring>{L"Pump", L"Valve", L"Fan"}));
            EXPECT_EQ(read.Failures, 0);
            EXPECT_TRUE(none.Calls().empty());
        }
    }
}

// Whichever file step fails, new file or appended, the old file stays as it
// was, no temporary file is left and the system's reason is kept.
TEST_F(AlarmPointListFile, AFailingFileStepKeepsTheOldFile)
{
    const std::string path = Folder.In("Old.ADL");
    const std::string old = AdlMark + Utf16Bytes(AdlHeader + ListFileRecord(L"Pump"));
    for (const bool appending : {false, true}) {
        SCOPED_TRACE(appending);
        WriteWholeFile(path, old);
        bool written = false;
        DWORD reason = 0;
        const int steps = CutAtEveryStep(
            {},
            [&] {
                written = Write(path, appending, {L"Valve"});
                reason = GetLastError();
            },
            [&](int, bool failed) {
                EXPECT_EQ(written, !failed);
                if (failed) {
                    EXPECT_EQ(reason, DWORD(ERROR_DISK_FULL));
                    EXPECT_EQ(ReadWholeFile(path), old);
                }
                EXPECT_EQ(Folder.Entries(), std::set<std::string>{"Old.ADL"});
                WriteWholeFile(path, old);
            });
        EXPECT_GE(steps, 4);
    }
}

// The header's first columns are looked for in the first 1660 bytes: at the
// start, after a mark, or ending exactly there; a text that would end past
// them, or an odd place, is no list file.
TEST_F(AlarmPointListFile, TheHeaderIsLookedForInTheFirst1660Bytes)
{
    const std::wstring start = L"Alarm Point Name,Control Engine Name";
    const struct {
        std::size_t At;
        TAlarmPointListReader::TOpenResult Opened;
    } cases[] = {
        {0, TAlarmPointListReader::Opened},         {2, TAlarmPointListReader::Opened},
        {1660 - 72, TAlarmPointListReader::Opened}, {1600, TAlarmPointListReader::NotAList},
        {3, TAlarmPointListReader::NotAList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.At);
        std::string bytes(4000, '\0');
        bytes.replace(c.At, 2 * start.size(), Utf16Bytes(start));
        const std::string path = Folder.In("Placed.ADL");
        WriteWholeFile(path, bytes);
        TAlarmPointListReader reader(path);
        EXPECT_EQ(reader.Open(), c.Opened);
    }
    TAlarmPointListReader missing(Folder.In("Missing.ADL"));
    EXPECT_EQ(missing.Open(), TAlarmPointListReader::NotOpened);
}

// An 8-bit file is read from a UTF-16 copy in the temporary folder: its
// points import, the file itself stays byte for byte, and the copy goes.
// When the copy cannot be made the file is not opened.
TEST_F(AlarmPointListFile, AnEightBitFileIsReadThroughACopy)
{
    const std::string path = Folder.In("Other tool.txt");
    const std::string bytes =
        AdlAnsi(AdlHeader + ListFileRecord(L"Caf\u00E9") + ListFileRecord(L"Pump"));
    WriteWholeFile(path, bytes);
    const auto copies = [] {
        char pattern[64];
        std::snprintf(pattern, sizeof pattern, "AlarmPointList~%lx-*", GetCurrentProcessId());
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((TempPath() + pattern).c_str(), &found);
        int count = 0;
        if (search != INVALID_HANDLE_VALUE) {
            do
                ++count;
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        return count;
    };
    {
        MessageBoxRecorder none;
        TAlarmPointListReader reader(path);
        ASSERT_EQ(reader.Open(), TAlarmPointListReader::Opened);
        EXPECT_EQ(copies(), 1);
        TAlarmPoint point(-1);
        ASSERT_TRUE(reader.ReadNext(point));
        EXPECT_STREQ(point.GetWideName(), L"Caf\u00E9");
        ASSERT_TRUE(reader.ReadNext(point));
        EXPECT_STREQ(point.GetWideName(), L"Pump");
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_TRUE(none.Calls().empty());
    }
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(ReadWholeFile(path), bytes);

    for (const unsigned step : {unsigned(CreateStep), unsigned(WriteStep), unsigned(CloseStep)}) {
        SCOPED_TRACE(step);
        FailingFileOperations failing({1, ERROR_DISK_FULL, step});
        const InstalledFileOperations installed(failing);
        TAlarmPointListReader reader(path);
        EXPECT_EQ(reader.Open(), TAlarmPointListReader::NotOpened);
        EXPECT_TRUE(failing.Failed());
    }
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(ReadWholeFile(path), bytes);
}

// Spoilt files: the points before the spoilt record are read, the reading
// stops at it once, and nothing past the file's end is taken for a record.
TEST_F(AlarmPointListFile, HostileFilesStopAtTheFirstBadRecord)
{
    const std::wstring pump = ListFileRecord(L"Pump");
    const std::wstring valve = ListFileRecord(L"Valve");
    const std::string head = AdlMark + Utf16Bytes(AdlHeader);
    const std::wstring longField(100000, L'x');
    const struct {
        const char* What;
        std::string Bytes;
        TAlarmPointListReader::TOpenResult Opened;
        std::vector<std::wstring> Names;
        int Failures;
    } cases[] = {
        {"empty", "", TAlarmPointListReader::NotAList, {}, 0},
        {"header only", head, TAlarmPointListReader::Opened, {}, 1},
        {"cut in the header", head.substr(0, 1000), TAlarmPointListReader::Opened, {}, 1},
        {"cut before the header's columns",
         head.substr(0, 40),
         TAlarmPointListReader::NotAList,
         {},
         0},
        {"odd length", head + Utf16Bytes(pump) + "x", TAlarmPointListReader::Opened, {L"Pump"}, 0},
        {"no last LF",
         head + Utf16Bytes(pump + valve.substr(0, valve.size() - 2)),
         TAlarmPointListReader::Opened,
         {L"Pump", L"Valve"},
         0},
        {"a 100,000-character name",
         head + Utf16Bytes(pump + AdlWithField(valve, 0, longField)),
         TAlarmPointListReader::Opened,
         {L"Pump", longField},
         0},
        {"a 100,000-character number",
         head + Utf16Bytes(pump + AdlWithField(valve, 11, longField) + pump),
         TAlarmPointListReader::Opened,
         {L"Pump"},
         1},
        {"NUL in a record",
         head + Utf16Bytes(pump + valve.substr(0, 20)) + std::string(2, '\0')
             + Utf16Bytes(valve.substr(21) + pump),
         TAlarmPointListReader::Opened,
         {L"Pump"},
         1},
        {"3 fields",
         head + Utf16Bytes(pump + L"A,B,C\r\n" + valve),
         TAlarmPointListReader::Opened,
         {L"Pump"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = Folder.In("Hostile.ADL");
        WriteWholeFile(path, c.Bytes);
        MessageBoxRecorder boxes;
        const AdlRead read = AdlReadAll(path);
        EXPECT_EQ(read.Opened, c.Opened);
        EXPECT_EQ(read.Names, c.Names);
        EXPECT_EQ(read.Failures, c.Failures);
        EXPECT_EQ(boxes.Calls().empty(), c.Failures == 0);
        EXPECT_EQ(ReadWholeFile(path), c.Bytes);
    }
}
