// The historic log's CSV file: the golden header and record, imports from
// UTF-16 and 8-bit files, and every way a damaged file fails.

#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "logs/FileAccess.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogPoint.h"

#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

const std::wstring CsvLogHeader =
    L"Historical Log Name,Refresh Time Group,Log Path,Rollover,Lines Buffered,KeepFileOpen,"
    L"MaxFiles,Delimiter,QuoteType,UserCREvery,Nth Elem,Add Space,Use Project Dir,File Source,"
    L"Fixed Name,Default If Bad,Weekday,Use .01,Control Engine Name,Item Name,Field,Element "
    L"Index,Bit Index,Start Index,Number of Elements,Refresh Time Group,Reserved,Reserved,Num "
    L"Points,";
// The golden test compares this text character for character, so its spelling has to stay the one
// the export writes.
const std::wstring CsvPointHeader =
    L"Control Engine Name,Item Name,Field,Element Index,Bit Index,Start Index,Number of "
    L"Elements,Refresh Time Group,Reserved,Reserved,Name,FloatReolution,Reserved,LogFormat,";
const std::wstring CsvTagHeader = L"Control Engine Name,Item Name,Field,Element Index,Bit "
                                  L"Index,Start Index,Number of Elements,Refresh Time "
                                  L"Group,Reserved,Reserved,";
// Built from CsvTagHeader, which must stand above it: constants of one file that need code to run
// are initialised from top to bottom.
const std::wstring CsvTriggerHeader =
    CsvTagHeader + L"Value,Condition,SetupType,DiscreteCond,Enabled,";
// The start trigger, the stop trigger, the stop rule and the notification. The only line end of
// the header is here, and the tests find the start of the record by looking for the first line
// feed.
const std::wstring CsvTailHeader = CsvTriggerHeader + CsvTriggerHeader + L"StopT,NumSamples,"
    + CsvTagHeader + L"Type,Send Value,Enabled\r\n";

// An unbound tag's fragment.
const std::wstring CsvNoTag = L",,,-1,255,-1,-1,0,-1,0,";

std::wstring CsvText(const THugeBufferW& buffer)
{
    return std::wstring(buffer.GetText(), static_cast<std::size_t>(buffer.Length()));
}

// A log of two points with settings of their own.
std::unique_ptr<THistoricLog> TwoPointLog()
{
    // Both points are made with id 0; AddPoint gives them the lowest free ids, so Level becomes
    // point 0 and Flow point 1. What is not set here, such as Flow's resolution of 3, shows the
    // defaults in the export.
    auto log = std::make_unique<THistoricLog>();
    log->SetName(L"Tank farm");
    log->SetRefreshGroup(3);
    log->SetStopMode(THistoricLog::StopAfterSamples);
    log->SetStopSampleCount(500);
    auto level = std::make_unique<THistoricLogPoint>(0);
    level->SetName(L"Level");
    level->SetSpareText("spare");
    level->SetResolution(2);
    log->AddPoint(std::move(level));
    auto flow = std::make_unique<THistoricLogPoint>(0);
    flow->SetName(L"Flow");
    flow->SetInt64Format(THistoricLogPoint::Int64Hex);
    log->AddPoint(std::move(flow));
    return log;
}

std::wstring CsvRecordOf(const THistoricLog& log)
{
    THugeBufferW out(1024, 0.05f);
    log.ExportCsv(out);
    return CsvText(out);
}

// The file of the text as UTF-16 with its mark, or as 8-bit text.
std::string Utf16File(const std::wstring& text)
{
    // The mark of little-endian UTF-16, so each character follows with its low byte first: 'A'
    // becomes 41 00.
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

class HistoricLogCsv : public CurrentFileVersionFixture {
  protected:
    // Imports the file into a new log; the message boxes it shows are kept.
    bool Import(const std::string& bytes, std::unique_ptr<THistoricLog>& log)
    {
        // The file has to exist until the import returns, so it lives as long as this call.
        TempFile file(bytes);
        log = std::make_unique<THistoricLog>();
        // The recorder must be in place before the import shows a box, and its calls are copied
        // into Boxes because it ends with this scope.
        MessageBoxRecorder boxes;
        const bool imported =
            log->ImportCsv(daskel::detail::AnsiToWide(file.Name().c_str()).c_str());
        Boxes = boxes.Calls();
        return imported;
    }

    // The import fails with the one message given.
    void ExpectFailure(const std::string& bytes, const wchar_t* message)
    {
        std::unique_ptr<THistoricLog> log;
        EXPECT_FALSE(Import(bytes, log));
        // Stops here when there is no box, since back() on an empty vector is undefined. Only the
        // last box is compared.
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().Text, message);
        EXPECT_EQ(Boxes.back().Caption, L"Historical Log import error");
        EXPECT_NE(Boxes.back().Flags & MB_ICONERROR, 0u);
    }

    HistoricLogCsv()
    {
        // The pause hook is static and so shared by every log. It does nothing during these tests,
        // and the destructor resets it to null so that it does not reach into other tests.
        THistoricLog::SetImportPause([](unsigned) {});
    }
    ~HistoricLogCsv() override { THistoricLog::SetImportPause(nullptr); }

    std::vector<TMessageBoxCall> Boxes;
};

constexpr const wchar_t* CsvUnexpectedEnd = L"Unexpected end of file encountered.";

TEST_F(HistoricLogCsv, GoldenHeaderAndRecord)
{
    const std::unique_ptr<THistoricLog> log = TwoPointLog();
    THugeBufferW logFile(256, 0.05f);
    log->GetLogFile().ExportCsv(logFile);
    // CsvNoTag already ends in a comma, so this reads as an empty value, condition 0, setup type
    // 1, discrete condition 0 and enabled 0.
    const std::wstring trigger = CsvNoTag + L",0,1,0,0,";
    // After the log file's own fields comes the point count 2. Each point then gives its tag,
    // spare text, resolution, name and format: "spare,2,Level,0" for the first and an empty spare
    // text, 3, Flow and 1 for hex for the second. "1,500" is the stop mode and the sample count.
    EXPECT_EQ(CsvRecordOf(*log),
              CsvLogHeader + CsvPointHeader + CsvPointHeader + CsvTailHeader + L"Tank farm,3,"
                  + CsvText(logFile) + L"2," + CsvNoTag + L"spare,2,Level,0," + CsvNoTag
                  + L",3,Flow,1," + trigger + trigger + L"1,500," + CsvNoTag + L"Set,,ENABLED,");
}

// The same record imports from UTF-16 and from 8-bit text; an 8-bit file
// whose record ends in a line end is taken as UTF-16 and fails.
TEST_F(HistoricLogCsv, ImportsUtf16AndEightBitFiles)
{
    const std::unique_ptr<THistoricLog> log = TwoPointLog();
    // Changed from the defaults, so that an import that skipped the trigger or the log file would
    // differ from the original.
    log->GetTrigger(THistoricLog::StopTriggerKey)->Enable();
    log->GetLogFile().linesBuffered = 7;
    const std::wstring record = CsvRecordOf(*log);
    const std::string ansi = daskel::detail::WideToAnsi(record.c_str());
    for (const std::string& file : {Utf16File(record), ansi}) {
        std::unique_ptr<THistoricLog> read;
        ASSERT_TRUE(Import(file, read));
        EXPECT_TRUE(Boxes.empty());
        const TDynObjInterface& got = *read->GetInterface();
        const TDynObjInterface& want = *log->GetInterface();
        for (const int key : {THistoricLog::StartTriggerKey, THistoricLog::StopTriggerKey})
            EXPECT_TRUE(got.GetOtherObject(key)->IsEqual(*want.GetOtherObject(key))) << key;
        for (const int id : {0, 1})
            EXPECT_TRUE(got.GetEngineAttr(id)->IsEqual(*want.GetEngineAttr(id))) << id;
        EXPECT_TRUE(read->GetLogFile().IsEqual(log->GetLogFile()));
        // The notification notes that it read a record, so it is compared by
        // what the record holds, as every field is, through the export.
        EXPECT_STREQ(read->GetPoint(0)->GetSpareText(), "spare");
        EXPECT_EQ(read->GetPoint(0)->GetResolution(), 2);
        EXPECT_STREQ(read->GetPoint(1)->GetNameText(), L"Flow");
        EXPECT_EQ(read->GetLogFile().linesBuffered, 7);
        // Exporting the imported log again must give the same text, which covers the fields not
        // compared one by one above.
        EXPECT_EQ(CsvRecordOf(*read), record);
    }
    std::unique_ptr<THistoricLog> read;
    EXPECT_FALSE(Import(ansi + "\r\n", read));
}

// No points, and points whose spare text is empty, import; the stop rule
// and the notification come along.
TEST_F(HistoricLogCsv, EmptyPartsThatImport)
{
    THistoricLog none;
    none.SetStopSampleCount(9);
    std::unique_ptr<THistoricLog> read;
    ASSERT_TRUE(Import(Utf16File(CsvRecordOf(none)), read));
    EXPECT_EQ(read->GetInterface()->CountEngineAttrs(), 0);
    EXPECT_EQ(read->GetStopSampleCount(), 9);

    THistoricLog blank;
    blank.AddPoint(std::make_unique<THistoricLogPoint>(0));
    // The point needs a name because an empty one fails the import, as the damaged files below
    // show; only the spare text is to be empty here.
    blank.GetPoint(0)->SetName(L"P");
    // Import puts a fresh log into read, so nothing of the first import remains.
    ASSERT_TRUE(Import(Utf16File(CsvRecordOf(blank)), read));
    EXPECT_STREQ(read->GetPoint(0)->GetSpareText(), "");
}

TEST_F(HistoricLogCsv, DamagedFilesFailWithTheirMessage)
{
    const std::unique_ptr<THistoricLog> log = TwoPointLog();
    const std::wstring record = CsvRecordOf(*log);
    // The first character after the header's line feed, where the log's name stands.
    const std::size_t body = record.find(L'\n') + 1;
    const std::wstring header = record.substr(0, body);
    std::wstring noName = record;
    noName.replace(body, std::wstring(L"Tank farm").size(), L"");
    std::wstring noPointName = record;
    noPointName.replace(noPointName.find(L"Level"), 5, L"");
    std::wstring badStopMode = record;
    // The match starts at the comma before the stop mode, so one further on is the mode's digit:
    // ",1,500," becomes ",x,500,".
    badStopMode.replace(badStopMode.find(L",1,500,") + 1, 1, L"x");
    const std::wstring longField =
        header + std::wstring(600, L'A') + record.substr(record.find(L','));

    const struct {
        const char* what;
        std::string file;
        const wchar_t* message;
    } cases[] = {
        {"empty name", Utf16File(noName), CsvUnexpectedEnd},
        {"empty point name", Utf16File(noPointName), CsvUnexpectedEnd},
        {"stop mode x", Utf16File(badStopMode), L"Error Reading Alarm Point Deadband"},
        {"no line feed", Utf16File(record.substr(body)), CsvUnexpectedEnd},
        {"no line feed, 8-bit", daskel::detail::WideToAnsi(record.substr(body).c_str()),
         CsvUnexpectedEnd},
        {"a 600-character name", Utf16File(longField), CsvUnexpectedEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectFailure(c.file, c.message);
    }
}

// A record cut after any of its fields fails; nothing reads past the text.
TEST_F(HistoricLogCsv, ARecordCutAtEveryFieldFails)
{
    const std::wstring record = CsvRecordOf(*TwoPointLog());
    const std::size_t body = record.find(L'\n') + 1;
    // The record ends in a comma and the loop stops there, because a cut behind the last comma
    // would leave the record whole. Stopping there also keeps find from returning npos, which plus
    // one would wrap to 0 and pass the test.
    for (std::size_t at = record.find(L',', body); at + 1 < record.size();
         at = record.find(L',', at + 1)) {
        SCOPED_TRACE(at);
        std::unique_ptr<THistoricLog> read;
        EXPECT_FALSE(Import(Utf16File(record.substr(0, at + 1)), read));
        // A failed import must also tell the user, whichever field is missing.
        EXPECT_FALSE(Boxes.empty());
    }
}

// A log holds at most 1000 points: a record of 1001 fails.
TEST_F(HistoricLogCsv, TheThousandAndFirstPointFails)
{
    THistoricLog full;
    for (int i = 0; i < THistoricLog::PointIdCount; ++i) {
        auto point = std::make_unique<THistoricLogPoint>(0);
        point->SetName(L"P");
        full.AddPoint(std::move(point));
    }
    const std::wstring record = CsvRecordOf(full);
    std::unique_ptr<THistoricLog> read;
    // The full log of 1000 points imports, so the failure below comes from the one point added.
    ASSERT_TRUE(Import(Utf16File(record), read));
    std::wstring more = record;
    // One more point as the export writes it: an unbound tag, an empty spare text, resolution 3,
    // the name P and format 0.
    const std::wstring point = L",,,-1,255,-1,-1,0,-1,0,,3,P,0,";
    const std::size_t count = more.find(L",1000,");
    ASSERT_NE(count, std::wstring::npos);
    // Replaces the six characters of ",1000," with the raised count and puts the extra point in
    // front of the others, so count and points agree and only the limit is passed. The check above
    // is needed because replace throws at npos.
    more.replace(count, 6, L",1001," + point);
    ExpectFailure(Utf16File(more), CsvUnexpectedEnd);
}

TEST_F(HistoricLogCsv, AMissingFileSaysSo)
{
    THistoricLog log;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(log.ImportCsv(L"Z:\\no\\such\\folder\\log.csv"));
    // Stops unless there is exactly one box, as the next line reads the first.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"The file Z:\\no\\such\\folder\\log.csv could not be opened for reading.");
}

} // namespace
