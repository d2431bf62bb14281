#include "alarms/AlarmHistoryLog.h"

#include "support/TempFiles.h"

#include "AlarmLogBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::NarrowAlarmLog;
using testing_support::TempFile;
using testing_support::WideAlarmLog;

const TAlarmLogLine KotelHiHi{L"08:00:01", L"12/15/2026", L"Kotel \u010D", L"101",
                              L"HiHi",     L"400",        L"Too hot, stop"};
const TAlarmLogLine KesselNormal{
    L"08:00:09", L"12/15/2026", L"Kessel \u00E4", L"50", L"Normal", L"0", L""};

// "č" is U+010D: in UTF-16 its bytes are 0D 01, which must not end the
// line. A quoted log with the blank after each delimiter reads as a plain
// one; the comment keeps the delimiter it holds.
TEST(AlarmHistoryLog, ReadsEachLineWholeInItsOwnEncoding)
{
    const std::vector<std::wstring> plain{
        L"08:00:01,12/15/2026,Kotel \u010D,101,HiHi,400,Too hot, stop",
        L"08:00:09,12/15/2026,Kessel \u00E4,50,Normal,0,"};
    const std::vector<std::wstring> quoted{
        L"08:00:01, 12/15/2026, \"Kotel \u010D\", \"101\", \"HiHi\", 400, \"Too hot, stop\"",
        L"08:00:09, 12/15/2026, 'Kessel \u00E4', '50', 'Normal', 0, ''"};
    const std::vector<TAlarmLogLine> inOrder{KotelHiHi, KesselNormal};
    struct Case {
        const char* Name;
        std::string Bytes;
        std::vector<TAlarmLogLine> Expected;
    };
    const Case cases[] = {
        {"UTF-16 with mark", WideAlarmLog(plain, true), inOrder},
        {"UTF-16 without mark", WideAlarmLog(plain, false), inOrder},
        {"UTF-16 quoted with blanks", WideAlarmLog(quoted, true), inOrder},
        // A file the setting changed in: each line is read as it was
        // written.
        {"8-bit line after a UTF-16 line",
         WideAlarmLog({plain[0]}, true) + NarrowAlarmLog({plain[1]}), inOrder},
        {"UTF-16 line after an 8-bit line",
         NarrowAlarmLog({quoted[1]}) + WideAlarmLog({plain[0]}, false),
         {KesselNormal, KotelHiHi}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ParseAlarmLog(c.Bytes, ','), c.Expected);
    }
}

// 8-bit text reads through the ANSI code page; a last line without its
// line end and a short line are read, the missing fields empty; blank
// lines are skipped; another delimiter splits the fields.
TEST(AlarmHistoryLog, ReadsShortLinesAndOtherDelimiters)
{
    const std::vector<TAlarmLogLine> lines = ParseAlarmLog(
        NarrowAlarmLog({L"08:00:09;12/15/2026;Kessel \u00E4;50;Normal;0;", L""}) + "08:01:00;x",
        ';');
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], KesselNormal);
    EXPECT_EQ(lines[1], (TAlarmLogLine{L"08:01:00", L"x", L"", L"", L"", L"", L""}));
    EXPECT_TRUE(ParseAlarmLog(std::string("\xFF\xFE", 2), ',').empty());
}

// The log is read only while no writer holds it; a missing or empty file
// reads as nothing.
TEST(AlarmHistoryLog, ReadsTheFileOnlyWhileNoWriterHoldsIt)
{
    const TempFile log("08:00:09,12/15/2026,Pump,50,Normal,0,\r\n");
    std::string bytes;
    EXPECT_TRUE(ReadAlarmLogFile(log.Name(), bytes));
    EXPECT_EQ(bytes, log.Read());

    const HANDLE writer = log.Open(GENERIC_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReadAlarmLogFile(log.Name(), bytes));
    CloseHandle(writer);

    const TempFile empty;
    EXPECT_FALSE(ReadAlarmLogFile(empty.Name(), bytes));
    EXPECT_FALSE(ReadAlarmLogFile(log.Name() + ".missing", bytes));
}

} // namespace
