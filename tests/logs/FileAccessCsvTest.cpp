/*
 * Turns a log's settings into one comma-separated line and back, and pins down both directions.
 * Helpers build a log with a known week day, export it into a wide buffer and import a line
 * through a cursor that moves past what was read. A line holds sixteen setting fields, each ended
 * by a comma, followed by the fields of the file-name tag. The round trip feeds the export of one
 * log into another and compares the two. The remaining tests take hand-written lines, often with
 * one field altered, and check both the result and what the log holds afterwards.
 */
#include "logs/FileAccess.h"

#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "tags/Quelan200Tag.h"

#include "FileAccessTestSupport.h"
#include "support/BufferText.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using testing_support::Text;
using testing_support::TextOf;

namespace {

// The log is named HISTLOG and keeps its constructor defaults except for the path and the week
// day.
std::unique_ptr<TFileAccess> NewLog(const char* path = "")
{
    const TVantikString name("HISTLOG");
    auto log = std::make_unique<TFileAccess>(&name);
    log->logPath->SetPath(path);
    // The week day is set here so that the fifteenth exported field is known to be 2, whatever a
    // new log starts with.
    log->SetRolloverWeekDay(2);
    return log;
}

std::wstring Exported(const TFileAccess& log)
{
    THugeBufferW line(0x1000, 0.1f);
    log.ExportCsv(line);
    return TextOf(line);
}

// What the tag writes by itself. Expected lines end with this text, so the tests here do not
// repeat the tag's own format.
std::wstring TagFragment(TQuelan200Tag& tag)
{
    THugeBufferW fragment(0x1000, 0.1f);
    tag.ExportCsv(fragment);
    return TextOf(fragment);
}

// Imports line into log; the tag's own import may show its boxes.
bool Import(TFileAccess& log, std::wstring line, std::size_t* consumed = nullptr)
{
    // The recorder has to exist before the import starts and live until it returns.
    MessageBoxRecorder boxes;
    // ImportCsv takes the address of a writable pointer, so it works on this function's own copy
    // of the line and the caller's string stays usable.
    wchar_t* cursor = line.data();
    const bool result = log.ImportCsv(&cursor);
    // The copy dies on return, so the position is handed back as an offset in characters, which
    // also fits the caller's original string.
    if (consumed != nullptr)
        *consumed = static_cast<std::size_t>(cursor - line.data());
    return result;
}

TEST(FileAccessCsv, DefaultsExportSixteenFieldsThenTheTag)
{
    const auto log = NewLog();
    const std::wstring fragment = TagFragment(*log->fileNameTag);
    // In order: path, interval, lines buffered, keep open, files to keep, delimiter code (44 is
    // the comma), quote type, use CR, CR every, space after delimiter, project directory, name
    // source, fixed name, bad-string name, week day, hundredths.
    EXPECT_EQ(Exported(*log), L",1,20,0,10,44,0,0,1,0,1,0,,,2,1," + fragment);
    // An empty fragment would let the comparison above pass without showing that the tag is
    // exported.
    EXPECT_FALSE(fragment.empty());
}

TEST(FileAccessCsv, ExportOfChangedSettings)
{
    const auto log = NewLog("C:\\Plant\\Logs");
    log->interval.Set(TFileInterval::Months);
    log->linesBuffered = 7;
    log->keepFileOpen = 1;
    log->maxFilesToKeep = 30;
    // The delimiter is exported as a signed number: byte 0xE9 is 233, and 233 - 256 gives the -23
    // expected below.
    log->SetDelimiter(static_cast<char>(0xE9));
    log->quoteType = lqDouble;
    log->useCR = 1;
    log->crEvery = 6;
    log->spaceAfterDelimiter = 1;
    log->useProjectDirectory = 0;
    log->fileNameSource = lfFromString;
    log->fixedFileName->Assign("fixed.csv", 0);
    log->badStringFileName->Assign("bad name", 0);
    log->SetRolloverWeekDay(6);
    log->useHundredths = 0;
    const std::wstring fragment = TagFragment(*log->fileNameTag);
    EXPECT_EQ(Exported(*log),
              L"C:\\Plant\\Logs,3,7,1,30,-23,1,1,6,1,0,2,fixed.csv,bad name,6,0," + fragment);
}

TEST(FileAccessCsv, ExportImportsBackEqual)
{
    const auto changed = NewLog("C:\\Plant\\Logs");
    changed->interval.Set(TFileInterval::Hours);
    changed->linesBuffered = 1;
    changed->SetDelimiter('\t');
    changed->quoteType = lqSingleLeft;
    changed->crEvery = 3;
    changed->fileNameSource = lfFixed;
    changed->fixedFileName->Assign("fixed.csv", 0);
    changed->badStringFileName->Assign("bad", 0);
    changed->SetRolloverWeekDay(5);
    changed->useHundredths = 0;

    const auto defaults = NewLog();
    for (const TFileAccess* source : {defaults.get(), changed.get()}) {
        // An empty path field keeps the target's folder, so the target for the default log must
        // start without one. For the other source the old folder has to be replaced.
        const auto target = NewLog(source->logPath->GetPath()[0] != '\0' ? "D:\\Old" : "");
        // Neither source uses week day 0, so a match below can only come from the import.
        target->SetRolloverWeekDay(0);
        std::size_t consumed = 0;
        const std::wstring line = Exported(*source);
        ASSERT_TRUE(Import(*target, line, &consumed)) << line;
        // The single comparisons come before IsEqual so that a failure shows which setting went
        // wrong.
        EXPECT_EQ(target->interval.Get(), source->interval.Get());
        EXPECT_EQ(target->GetDelimiter(), source->GetDelimiter());
        EXPECT_STREQ(target->GetDelimiterText(), source->GetDelimiterText());
        EXPECT_EQ(target->GetRolloverWeekDay(), source->GetRolloverWeekDay());
        EXPECT_STREQ(target->logPath->GetPath(), source->logPath->GetPath());
        EXPECT_TRUE(target->fileNameTag->IsEqual(*source->fileNameTag));
        EXPECT_TRUE(target->IsEqual(*source)) << line;
        // The cursor stops at the tag's fields.
        EXPECT_EQ(line.substr(consumed), TagFragment(*source->fileNameTag));
    }
}

// The first field is the folder the log writes to, which the log-file
// dialog stores as the whole log path: it is exported and imported so, and
// an empty one keeps the folder.
TEST(FileAccessCsv, TheFirstFieldIsTheLogsFolder)
{
    const auto log = NewLog("C:\\Logs\\plant");
    // The folder has 13 characters and \",1,\" adds three, which makes the 16 compared here.
    EXPECT_EQ(Exported(*log).substr(0, 16), L"C:\\Logs\\plant,1,");
    ASSERT_TRUE(Import(*log, L"D:\\Elsewhere\\plant,1,20,0,10,44,0,0,1,0,1,0,,,2,1,"));
    EXPECT_STREQ(log->logPath->GetPath(), "D:\\Elsewhere\\plant");

    // The same line with an empty first field: the folder from the import before must survive.
    ASSERT_TRUE(Import(*log, L",1,20,0,10,44,0,0,1,0,1,0,,,2,1,"));
    EXPECT_STREQ(log->logPath->GetPath(), "D:\\Elsewhere\\plant");
}

TEST(FileAccessCsv, EmptyNameFieldsKeepTheNames)
{
    const auto log = NewLog();
    log->fixedFileName->Assign("keep.csv", 0);
    log->badStringFileName->Assign("keep", 0);
    ASSERT_TRUE(Import(*log, L",1,20,0,10,44,0,0,1,0,1,0,,,2,1,"));
    EXPECT_EQ(Text(*log->fixedFileName), "keep.csv");
    EXPECT_EQ(Text(*log->badStringFileName), "keep");
    // The two names are handled separately: field thirteen replaces the fixed name while the empty
    // field fourteen still keeps the other.
    ASSERT_TRUE(Import(*log, L",1,20,0,10,44,0,0,1,0,1,0,new.csv,,2,1,"));
    EXPECT_EQ(Text(*log->fixedFileName), "new.csv");
    EXPECT_EQ(Text(*log->badStringFileName), "keep");
}

TEST(FileAccessCsv, ImportStopsAtTheFirstBadNumberKeepingWhatItRead)
{
    const auto log = NewLog();
    // The interval in field two is stored before the bad third field is met. The line count keeps
    // its default of 20, so a failed import is not rolled back.
    EXPECT_FALSE(Import(*log, L",3,x,0,10,44,0,0,1,0,1,0,,,2,1,"));
    EXPECT_EQ(log->interval.Get(), TFileInterval::Months);
    EXPECT_EQ(log->linesBuffered, 20);

    // Here the bad field is the fifteenth, so the settings before it are taken, down to the name
    // \"b\", and the week day stays at the 2 given by NewLog.
    EXPECT_FALSE(Import(*log, L",0,5,1,4,59,1,1,2,1,0,1,a,b,x,1,"));
    EXPECT_EQ(log->interval.Get(), TFileInterval::Hours);
    EXPECT_EQ(log->fileNameSource, lfFixed);
    EXPECT_STREQ(log->GetDelimiterText(), ";");
    EXPECT_EQ(Text(*log->badStringFileName), "b");
    EXPECT_EQ(log->GetRolloverWeekDay(), 2);
}

// Numbers are scanned from the field's start: blanks before, and text after,
// the number are allowed; a field that does not start with one is not.
TEST(FileAccessCsv, NumberFields)
{
    struct Case {
        const wchar_t* Field;
        bool Accepted;
        int Value;
    };
    // The largest 32-bit signed value, 2147483647, is still taken. One more is refused instead of
    // wrapping round to a negative number.
    const Case cases[] = {
        {L"7", true, 7},
        {L" 7", true, 7},
        {L"7 lines", true, 7},
        {L"-4", true, -4},
        {L"2147483647", true, 2147483647},
        {L"", false, 0},
        {L"x", false, 0},
        {L"x7", false, 0},
        {L"2147483648", false, 0},
        {L"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        const auto log = NewLog();
        // The case's text becomes the third field, the number of lines buffered; the other fields
        // are valid, so only this one can make the import fail.
        const bool accepted =
            Import(*log, std::wstring(L",1,") + c.Field + L",0,10,44,0,0,1,0,1,0,,,2,1,");
        EXPECT_EQ(accepted, c.Accepted) << c.Field;
        // A refused field leaves the default of 20 in place.
        EXPECT_EQ(log->linesBuffered, c.Accepted ? c.Value : 20) << c.Field;
    }
}

// The delimiter is a byte: its signed and unsigned forms are both taken,
// anything beyond a byte is refused.
TEST(FileAccessCsv, DelimiterField)
{
    struct Case {
        const wchar_t* Field;
        bool Accepted;
        char Delimiter;
    };
    // -23 and 233 name the same byte, 0xE9. The accepted range is checked at its lower end with
    // -128 and -129 and just beyond its upper end with 256.
    const Case cases[] = {
        {L"59", true, ';'},
        {L"-23", true, static_cast<char>(0xE9)},
        {L"233", true, static_cast<char>(0xE9)},
        {L"-128", true, static_cast<char>(0x80)},
        {L"256", false, ','},
        {L"-129", false, ','},
    };
    for (const Case& c : cases) {
        const auto log = NewLog();
        const bool accepted =
            Import(*log, std::wstring(L",1,20,0,10,") + c.Field + L",0,0,1,0,1,0,,,2,1,");
        EXPECT_EQ(accepted, c.Accepted) << c.Field;
        EXPECT_EQ(log->GetDelimiter(), c.Delimiter) << c.Field;
        // The delimiter is also kept as text, and the two forms must agree after an accepted as
        // well as a refused field.
        EXPECT_EQ(log->GetDelimiterText()[0], c.Delimiter) << c.Field;
    }
}

// Codes outside the enumerations are stored as read; what uses them later
// (the report, the rollover period) copes with them.
TEST(FileAccessCsv, CodesOutsideTheEnumerationsAreStored)
{
    const auto log = NewLog();
    // The odd codes are 77 for the interval, -3 for the quote type, 9 for the name source and 12
    // for the week day.
    ASSERT_TRUE(Import(*log, L",77,20,0,10,44,-3,0,1,0,1,9,,,12,1,"));
    EXPECT_EQ(log->interval.Get(), 77);
    EXPECT_EQ(log->quoteType, -3);
    EXPECT_EQ(log->fileNameSource, 9);
    EXPECT_EQ(log->GetRolloverWeekDay(), 12);
    // Nothing is compared after this call; the point is that it copes with interval 77 and week
    // day 12.
    log->SyncRolloverPeriod();
    EXPECT_STREQ(QuoteTypeText(log->quoteType), L"Unknown");
}

// Every line cut short of its sixteenth comma misses a required field.
TEST(FileAccessCsv, EveryLineCutBeforeTheLastSettingFails)
{
    const std::wstring whole = L"C:\\Logs,4,9,1,8,59,2,1,3,1,0,1,f.csv,b,3,0,";
    // The longest cut drops just the final comma, so even a complete last number is refused when
    // its comma is missing.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const auto log = NewLog();
        EXPECT_FALSE(Import(*log, whole.substr(0, length))) << "cut at " << length;
    }
    const auto log = NewLog();
    // The whole line imports although no tag fields follow the sixteenth comma.
    EXPECT_TRUE(Import(*log, whole));
    // The default is 1, so the 0 shows that the last field was really read.
    EXPECT_EQ(log->useHundredths, 0);
}

// Fields the buffers cannot hold are refused as bad fields: a directory of
// more than a path's 260 characters, any other field of 256 or more.
TEST(FileAccessCsv, OverLongFieldsAreRefused)
{
    const std::wstring longest(255, L'n');
    const std::wstring tooLong(256, L'n');
    // Three characters of drive and 257 of name make exactly 260, the longest directory accepted.
    const std::wstring longestDir = L"C:\\" + std::wstring(257, L'd');
    const std::wstring tooLongDir = longestDir + L"d";
    const std::wstring rest = L",1,20,0,10,44,0,0,1,0,1,0,";

    auto log = NewLog();
    EXPECT_TRUE(Import(*log, longestDir + rest + longest + L"," + longest + L",2,1,"));
    EXPECT_EQ(std::strlen(log->logPath->GetPath()), 260u);
    EXPECT_EQ(Text(*log->fixedFileName), std::string(255, 'n'));

    // One over-long field per line: the directory, the fixed name, the bad-string name, the line
    // count and the hundredths. The last two consist of digits only.
    const std::vector<std::wstring> refused = {
        tooLongDir + rest + L",,2,1,",
        rest + tooLong + L",,2,1,",
        rest + L"," + tooLong + L",2,1,",
        L",1," + std::wstring(300, L'7') + L",0,10,44,0,0,1,0,1,0,,,2,1,",
        L",1,20,0,10,44,0,0,1,0,1,0,,,2," + std::wstring(256, L'1') + L",",
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        log = NewLog("C:\\Logs");
        EXPECT_FALSE(Import(*log, refused[i])) << i;
        // The folder survives in each case, either because its own field was refused or because
        // that field was empty.
        EXPECT_STREQ(log->logPath->GetPath(), "C:\\Logs") << i;
        EXPECT_EQ(Text(*log->fixedFileName), "") << i;
        EXPECT_EQ(Text(*log->badStringFileName), "") << i;
    }
}

// Names of any length export whole; the import then refuses what it cannot
// hold instead of cutting it.
TEST(FileAccessCsv, LongNamesExportWhole)
{
    const auto log = NewLog();
    log->fixedFileName->Assign(std::string(1500, 'f').c_str(), 0);
    const std::wstring line = Exported(*log);
    // The 1500 characters stand between the name source 0 and the empty bad-string name, which
    // shows that neither end of the name was cut.
    EXPECT_NE(line.find(L",0," + std::wstring(1500, L'f') + L",,2,1,"), std::wstring::npos);
    const auto target = NewLog();
    // The same line is refused on import because 1500 characters exceed the 255 a name field may
    // have.
    EXPECT_FALSE(Import(*target, line));
}

} // namespace
