/*
 * Covers a log's settings in memory: defaults, interval codes, the rollover period, quoting,
 * copying, comparing and the text report. Most tests start from AlarmLog, which is nearly all
 * defaults, or from ChangedLog, which differs from it throughout. The interval is a plain code,
 * and SyncRolloverPeriod has to run before the period and the next due point follow it. Interval,
 * quote type and name source can hold codes outside their enumerations, so the code that reads
 * them is tried with such values too.
 */
#include "logs/FileAccess.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikStringW.h"
#include "logs/FileAccessDOValue.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/TimerUnit.h"

#include "FileAccessTestSupport.h"
#include "support/BufferText.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using testing_support::ExpectOptionDefaults;
using testing_support::Text;
using testing_support::TextOf;

namespace {

// The baseline for the comparisons: two logs from here are equal until a test changes one of them.
std::unique_ptr<TFileAccess> AlarmLog()
{
    const TVantikString name("ALARMLOG");
    auto log = std::make_unique<TFileAccess>(&name);
    log->logPath->SetPath("C:\\Logs\\ALARMS.ALM");
    return log;
}

// A rollover trigger in the log's holder: fires when a value exceeds
// threshold.
void GiveTrigger(TFileAccess& log, float threshold)
{
    // The trigger carries TriggerKey, the kind of value that the holder tries against it.
    auto* trigger = new TTrigger(TFileAccess::TriggerKey);
    trigger->SetValue(threshold);
    log.GetValueHolder()->GetOrCreateInterface().SetOtherObject(trigger);
}

std::wstring Report(const TFileAccess& log)
{
    THugeBufferW report(0x1000, 0.1f);
    log.Describe(report);
    return TextOf(report);
}

TEST(FileAccess, NewLogHoldsTheDefaults)
{
    const auto log = AlarmLog();
    EXPECT_EQ(Text(*log->name), "ALARMLOG");
    EXPECT_EQ(log->interval.Get(), TFileInterval::Days);
    EXPECT_EQ(log->enabled, 0);
    EXPECT_EQ(log->linesBuffered, 20);
    EXPECT_EQ(log->keepFileOpen, 0);
    EXPECT_EQ(log->maxFilesToKeep, 10);
    EXPECT_EQ(log->GetDelimiter(), ',');
    EXPECT_STREQ(log->GetDelimiterText(), ",");
    ExpectOptionDefaults(*log);
    EXPECT_EQ(log->useHundredths, 1);
    EXPECT_EQ(log->useSubfolder, 0);
    EXPECT_EQ(log->subfolderName.Length(), 0);
    EXPECT_EQ(log->subfolderName.Capacity(), TFileAccess::SubfolderNameCapacity);
    EXPECT_EQ(log->headerOnlyIntoNewFiles, 0);
    EXPECT_EQ(log->announceFileName, 0);
    EXPECT_EQ(log->rolloverPeriod->GetScanValue(), 1);
    // The interval is already Days, yet the unit is Hours: a new log's period is not derived from
    // its interval until SyncRolloverPeriod runs.
    EXPECT_EQ(log->rolloverPeriod->GetScanUnit(), TimerUnit::Hours);
    EXPECT_EQ(log->rolloverRequested, 0);
    ASSERT_NE(log->GetValueHolder(), nullptr);
    EXPECT_EQ(log->GetValueHolder()->GetWriter(), log.get());
    // The holder has an interface from the start, but there is no trigger in it yet.
    EXPECT_NE(log->GetValueHolder()->GetInterface(), nullptr);
    EXPECT_EQ(log->GetValueHolder()->GetTrigger(), nullptr);
    EXPECT_EQ(log->IsA(), 11026);
    EXPECT_STREQ(log->NameOf(), "TFileAccess");

    // A null name gives an empty string object, not a null pointer, so the name can be read
    // without a check.
    const TFileAccess unnamed(nullptr);
    EXPECT_EQ(Text(*unnamed.name), "");
}

TEST(FileAccess, IntervalIsARangeLimitedEnumeration)
{
    TFileInterval interval;
    // -1 stands for no interval chosen yet; Set does not accept it as a value.
    EXPECT_EQ(interval.Get(), -1);
    for (const int refused : {-1, 6, 100}) {
        // Set answers 0 for a refused code and -1 for an accepted one, and a refusal leaves the
        // stored code as it was.
        EXPECT_EQ(interval.Set(refused), 0) << refused;
        EXPECT_EQ(interval.Get(), -1) << refused;
    }
    for (int code = TFileInterval::Hours; code <= TFileInterval::None; ++code) {
        EXPECT_EQ(interval.Set(code), -1) << code;
        EXPECT_EQ(interval.Get(), code);
        // The text's resource number is 5600 plus the code, so Months, code 3, has 5603. Codes
        // outside 0 to 5 give -1.
        EXPECT_EQ(FileIntervalNameId(code), 5600 + code);
    }
    EXPECT_EQ(FileIntervalNameId(6), -1);
    EXPECT_EQ(FileIntervalNameId(-1), -1);
    EXPECT_EQ(FirstFileInterval(), 0);
    EXPECT_EQ(LastFileInterval(), 5);
    EXPECT_EQ(FileIntervalCount(), 6);
}

// The period's unit follows the interval; a code outside the enumeration
// (stored by a file or an import) takes hours, as None does.
TEST(FileAccess, SyncRolloverPeriodTakesTheIntervalsUnitAndStartsNow)
{
    struct Case {
        int Interval;
        int Unit;
    };
    const Case cases[] = {
        {TFileInterval::Hours, TimerUnit::Hours},
        {TFileInterval::Days, TimerUnit::Days},
        {TFileInterval::Weeks, TimerUnit::Weeks},
        {TFileInterval::Months, TimerUnit::Months},
        {TFileInterval::Trigger, TimerUnit::None},
        {TFileInterval::None, TimerUnit::Hours},
        {-1, TimerUnit::Hours},
        {6, TimerUnit::Hours},
        {1000000, TimerUnit::Hours},
    };
    for (const Case& c : cases) {
        const auto log = AlarmLog();
        log->SetRolloverWeekDay(4);
        // Set would refuse -1, 6 and 1000000. Store writes the code without that check, which is
        // what these cases need.
        log->interval.Store(c.Interval);
        // Midnight may pass while the test runs, so the current day is taken both before and after
        // the sync, and the next rollover may match either.
        TDuePoint before;
        log->rolloverPeriod->StartSchedule(before);
        log->SyncRolloverPeriod();
        TDuePoint after;
        log->rolloverPeriod->StartSchedule(after);
        EXPECT_EQ(log->rolloverPeriod->GetScanUnit(), c.Unit) << c.Interval;
        EXPECT_EQ(log->rolloverPeriod->GetScanValue(), 1);
        // The week day lives in the same period object whose unit was just replaced, so the sync
        // must not reset it.
        EXPECT_EQ(log->GetRolloverWeekDay(), 4);
        EXPECT_TRUE(log->nextRollover->Day == before.Day || log->nextRollover->Day == after.Day);
    }
}

TEST(FileAccess, WeekDayIsKeptUncheckedInTheRolloverPeriod)
{
    const auto log = AlarmLog();
    // 9 and -2 are no week days, yet they come back unchanged, so code that uses the week day has
    // to cope with such numbers.
    for (const int day : {0, 6, 9, -2}) {
        log->SetRolloverWeekDay(day);
        EXPECT_EQ(log->GetRolloverWeekDay(), day);
        EXPECT_EQ(log->rolloverPeriod->GetWeekday(), day);
    }
}

TEST(FileAccess, EnumerationTexts)
{
    EXPECT_STREQ(QuoteTypeText(lqNone), L"None");
    EXPECT_STREQ(QuoteTypeText(lqDouble), L"Double Quote");
    EXPECT_STREQ(QuoteTypeText(lqSingleLeft), L"Single Left Quote");
    EXPECT_STREQ(QuoteTypeText(lqSingleRight), L"Single Right Quote");
    for (const int bad : {-1, 4, 1 << 30})
        EXPECT_STREQ(QuoteTypeText(bad), L"Unknown") << bad;
    EXPECT_STREQ(FileNameSourceText(lfAutomatic), L"Automatic");
    EXPECT_STREQ(FileNameSourceText(lfFixed), L"Fixed");
    // From String is the fallback for whatever is neither Automatic nor Fixed, unlike the quote
    // types, which have a text of their own for unknown codes.
    for (const int other : {static_cast<int>(lfFromString), 3, -1})
        EXPECT_STREQ(FileNameSourceText(other), L"From String") << other;
}

// Both single-quote types wrap in apostrophes; codes outside the four leave
// the text as it is.
TEST(FileAccess, QuoteTypesWrapTextValues)
{
    struct Case {
        int QuoteType;
        const char* Quoted;
    };
    const Case cases[] = {
        {lqNone, "text"},
        {lqDouble, "\"text\""},
        {lqSingleLeft, "'text'"},
        {lqSingleRight, "'text'"},
        {4, "text"},
        {-1, "text"},
    };
    for (const Case& c : cases) {
        const auto log = AlarmLog();
        log->quoteType = c.QuoteType;
        TVantikString narrow("text");
        // The string is changed in place. The wide variant below must give the same result, so it
        // is compared with the widened form of the same expectation.
        log->QuoteText(&narrow);
        EXPECT_EQ(Text(narrow), c.Quoted) << c.QuoteType;
        TVantikStringW wide(L"text");
        log->QuoteTextW(&wide);
        EXPECT_EQ(std::wstring(wide.GetText()), daskel::detail::AnsiToWide(c.Quoted))
            << c.QuoteType;
    }
}

TEST(FileAccess, SetLogPathCopiesThePath)
{
    const auto log = AlarmLog();
    const daskel::TFile path("D:\\Plant\\EVENTS.LOG");
    log->SetLogPath(&path);
    EXPECT_STREQ(log->logPath->GetPath(), "D:\\Plant\\EVENTS.LOG");
    // GetDir leaves out the file name, so D:\\Plant\\EVENTS.LOG gives D:\\Plant.
    EXPECT_STREQ(log->logPath->GetDir(), "D:\\Plant");
    // A null path is ignored and the one set before stays.
    log->SetLogPath(nullptr);
    EXPECT_STREQ(log->logPath->GetPath(), "D:\\Plant\\EVENTS.LOG");
}

//
// Copying and comparing
//

// A log whose every setting differs from the defaults.
std::unique_ptr<TFileAccess> ChangedLog()
{
    const TVantikString name("HISTLOG");
    auto log = std::make_unique<TFileAccess>(&name);
    log->logPath->SetPath("D:\\Hist\\TANKS.CSV");
    // Weeks gives code 2, where a new log has Days, code 1.
    log->interval.Set(TFileInterval::Weeks);
    log->enabled = 1;
    log->linesBuffered = 5;
    log->keepFileOpen = 1;
    log->maxFilesToKeep = 3;
    log->SetDelimiter(';');
    log->quoteType = lqSingleRight;
    log->useCR = 1;
    log->crEvery = 4;
    log->spaceAfterDelimiter = 1;
    log->useProjectDirectory = 0;
    log->fileNameSource = lfFixed;
    log->fixedFileName->Assign("fixed.csv", 0);
    log->badStringFileName->Assign("bad", 0);
    log->fileNameTag->SetName("FileName");
    // The tag gets a name and an object number so that copying and comparing have to deal with the
    // tag's contents as well.
    log->fileNameTag->objectId = 12;
    log->headerOnlyIntoNewFiles = 1;
    log->announceFileName = 1;
    log->SetRolloverWeekDay(5);
    log->useHundredths = 0;
    log->useSubfolder = 1;
    log->subfolderName.Assign("Tanks", 0);
    log->defaultExtension->Assign("txt", 0);
    // The received name is filled in only to show that CopyFrom leaves it behind.
    log->receivedFileName->Assign("received", 0);
    GiveTrigger(*log, 50.0f);
    return log;
}

// A copy takes every stored setting, the extension with them, but not the
// name the writer received.
TEST(FileAccess, CopyFromTakesTheStoredSettingsButNotTheReceivedName)
{
    const auto source = ChangedLog();
    const auto target = AlarmLog();
    // Both names get values of their own first. Afterwards \"txt\" must have replaced \"alm\",
    // while \"mine\" must still be there.
    target->defaultExtension->Assign("alm", 0);
    target->receivedFileName->Assign("mine", 0);
    target->CopyFrom(source.get());

    // The logs count as equal although their received names differ, since that name takes no part
    // in the comparison.
    EXPECT_TRUE(target->IsEqual(*source));
    EXPECT_EQ(Text(*target->name), "HISTLOG");
    EXPECT_STREQ(target->logPath->GetPath(), "D:\\Hist\\TANKS.CSV");
    EXPECT_STREQ(target->GetDelimiterText(), ";");
    EXPECT_EQ(target->headerOnlyIntoNewFiles, 1);
    EXPECT_EQ(target->announceFileName, 1);
    EXPECT_EQ(target->GetRolloverWeekDay(), 5);
    EXPECT_EQ(Text(target->subfolderName), "Tanks");
    EXPECT_EQ(Text(*target->defaultExtension), "txt");
    EXPECT_EQ(Text(*target->receivedFileName), "mine");
    // The trigger is a copy, and the holder stays bound to its own log.
    ASSERT_NE(target->GetValueHolder()->GetTrigger(), nullptr);
    // A trigger shared by two logs would let a change made through one of them show up in the
    // other.
    EXPECT_NE(target->GetValueHolder()->GetTrigger(), source->GetValueHolder()->GetTrigger());
    EXPECT_EQ(target->GetValueHolder()->GetTrigger()->GetValue(), 50.0f);
    // If the source's binding were copied too, the target's trigger would request rollovers in the
    // wrong log.
    EXPECT_EQ(target->GetValueHolder()->GetWriter(), target.get());

    // An empty subfolder name keeps the target's; a null source changes nothing.
    const auto plain = AlarmLog();
    // The switch and the name behave differently here: useSubfolder is overwritten with 0, but the
    // empty name does not replace \"Tanks\".
    target->CopyFrom(plain.get());
    EXPECT_EQ(Text(target->subfolderName), "Tanks");
    EXPECT_EQ(target->useSubfolder, 0);
    target->CopyFrom(nullptr);
    // The name is still the one taken from the plain log, so the null source was ignored.
    EXPECT_EQ(Text(*target->name), "ALARMLOG");
}

TEST(FileAccess, CloneIsAnEqualLogOfItsOwn)
{
    const auto source = ChangedLog();
    // Clone hands out a plain pointer that the caller has to delete, hence the owning pointer
    // here.
    const std::unique_ptr<TFileAccess> copy(source->Clone());
    EXPECT_TRUE(copy->IsEqual(*source));
    EXPECT_EQ(Text(*copy->name), "HISTLOG");
    // The new log's holder must be bound to the new log, not to the source.
    EXPECT_EQ(copy->GetValueHolder()->GetWriter(), copy.get());
}

TEST(FileAccess, EveryComparedSettingMakesLogsUnequal)
{
    using TChange = std::function<void(TFileAccess&)>;
    // Each entry alters one setting to something AlarmLog does not have, such as 21 lines instead
    // of 20, 11 files instead of 10 or a CR every 2 instead of 1. A setting newly added to IsEqual
    // needs an entry here to be covered.
    const TChange changes[] = {
        [](TFileAccess& log) { log.name->Assign("OTHER", 0); },
        [](TFileAccess& log) { log.logPath->SetPath("C:\\Logs\\OTHER.ALM"); },
        [](TFileAccess& log) { log.interval.Set(TFileInterval::Hours); },
        [](TFileAccess& log) { log.linesBuffered = 21; },
        [](TFileAccess& log) { log.keepFileOpen = 1; },
        [](TFileAccess& log) { log.maxFilesToKeep = 11; },
        [](TFileAccess& log) { log.SetDelimiter('\t'); },
        [](TFileAccess& log) { log.enabled = 1; },
        [](TFileAccess& log) { log.quoteType = lqDouble; },
        [](TFileAccess& log) { log.useCR = 1; },
        [](TFileAccess& log) { log.crEvery = 2; },
        [](TFileAccess& log) { log.spaceAfterDelimiter = 1; },
        [](TFileAccess& log) { log.useProjectDirectory = 0; },
        [](TFileAccess& log) { log.fileNameSource = lfFromString; },
        [](TFileAccess& log) { log.fileNameTag->SetName("Name"); },
        [](TFileAccess& log) { log.fixedFileName->Assign("f", 0); },
        [](TFileAccess& log) { log.badStringFileName->Assign("b", 0); },
        [](TFileAccess& log) { log.useHundredths = 0; },
        [](TFileAccess& log) { GiveTrigger(log, 1.0f); },
        [](TFileAccess& log) { log.useSubfolder = 1; },
        [](TFileAccess& log) { log.subfolderName.Assign("Sub", 0); },
    };
    const auto original = AlarmLog();
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // A fresh log for each entry keeps the changes from adding up; otherwise one detected
        // difference would hide a later one that IsEqual misses.
        const auto log = AlarmLog();
        // Equality is checked first, so the inequality below can only come from the change.
        EXPECT_TRUE(log->IsEqual(*original)) << i;
        changes[i](*log);
        EXPECT_FALSE(log->IsEqual(*original)) << "change " << i;
        // The comparison is made from both sides, since IsEqual has to give the same answer
        // whichever log is asked.
        EXPECT_FALSE(original->IsEqual(*log)) << "change " << i;
    }
}

// The writer's options (header only into new files, announcing, the name
// received) are not stored and take no part; the stored week day and
// extension do.
TEST(FileAccess, WriterOptionsTakeNoPartInEqualityButWeekDayAndExtensionDo)
{
    const auto original = AlarmLog();
    const auto log = AlarmLog();
    log->headerOnlyIntoNewFiles = 1;
    log->announceFileName = 1;
    log->receivedFileName->Assign("received", 0);
    EXPECT_TRUE(log->IsEqual(*original));
    // An object of another class, here the log's own rollover period, must compare as unequal.
    EXPECT_FALSE(log->IsEqual(*original->rolloverPeriod));

    const auto weekDay = AlarmLog();
    // The value is chosen from the original's week day, so the two differ whatever a new log
    // starts with: 2 becomes 3, and anything else becomes 2.
    weekDay->SetRolloverWeekDay(original->GetRolloverWeekDay() == 2 ? 3 : 2);
    EXPECT_FALSE(weekDay->IsEqual(*original));
    const auto extension = AlarmLog();
    extension->defaultExtension->Assign("txt", 0);
    EXPECT_FALSE(extension->IsEqual(*original));
}

// The trigger's firing reaches the log through its holder.
TEST(FileAccess, HolderRequestsTheRollover)
{
    const auto log = AlarmLog();
    GiveTrigger(*log, 10.0f);
    // 11 exceeds the threshold of 10, and the kind matches the trigger's key.
    log->GetValueHolder()->OnFloatValue(11.0f, TFileAccess::TriggerKey, -1, nullptr);
    EXPECT_EQ(log->rolloverRequested, 1);
}

//
// Report
//

std::wstring ReportOfDefaults(const wchar_t* path, const wchar_t* rollover)
{
    // Only path and rollover vary. The other lines are fixed, among them week day 3, so a test has
    // to set that day before it compares. There is no \"Every\" line because CR is off in these
    // settings.
    return std::wstring(L"Log File\r\n"
                        L"--------\r\n"
                        L"Path                          : ")
        + path + L"\r\nRollover                      : " + rollover
        + L"\r\n"
          L"Lines Buffered                : 20\r\n"
          L"Keep File Open                : No\r\n"
          L"Max Files To Keep             : 10\r\n"
          L"Delimiter                     : ','\r\n"
          L"Quote Type                    : None\r\n"
          L"Use CR                        : No\r\n"
          L"Space after delimiter         : No\r\n"
          L"Use Project Directory         : Yes\r\n"
          L"File Name Source              : Automatic\r\n"
          L"Fixed File Name               : \r\n"
          L"Bad string file name          : \r\n"
          L"Rollover week day             : 3\r\n"
          L"Use Hundredths                : Yes\r\n"
          L"Tolvin tag name\r\n"
          L"---------------\r\n";
}

TEST(FileAccessReport, DefaultsOfALogInAFolder)
{
    const auto log = AlarmLog();
    log->SetRolloverWeekDay(3);
    // The log's path is C:\\Logs\\ALARMS.ALM, but the report shows just the directory.
    EXPECT_EQ(Report(*log), ReportOfDefaults(L"C:\\Logs", L"Days"));
}

TEST(FileAccessReport, EmptyDirectoryIsTheProjectDirectory)
{
    // No path is set on this log, so its directory is empty and the report puts the words Project
    // Directory in its place.
    const TVantikString name("EVENTLOG");
    TFileAccess log(&name);
    log.SetRolloverWeekDay(3);
    log.interval.Set(TFileInterval::Trigger);
    EXPECT_EQ(Report(log), ReportOfDefaults(L"Project Directory", L"Trigger"));
}

TEST(FileAccessReport, ChangedSettings)
{
    const auto log = ChangedLog();
    // With CR on, the line \"Every\" appears below \"Use CR\". The whole text is compared, so the
    // test also shows that the subfolder, the trigger and the default extension, though set in
    // ChangedLog, are not reported. The tag's heading comes last with nothing below it, because
    // the source is Fixed.
    EXPECT_EQ(Report(*log),
              L"Log File\r\n"
              L"--------\r\n"
              L"Path                          : D:\\Hist\r\n"
              L"Rollover                      : Weeks\r\n"
              L"Lines Buffered                : 5\r\n"
              L"Keep File Open                : Yes\r\n"
              L"Max Files To Keep             : 3\r\n"
              L"Delimiter                     : ';'\r\n"
              L"Quote Type                    : Single Right Quote\r\n"
              L"Use CR                        : Yes\r\n"
              L"Every                         : 4 elements\r\n"
              L"Space after delimiter         : Yes\r\n"
              L"Use Project Directory         : No\r\n"
              L"File Name Source              : Fixed\r\n"
              L"Fixed File Name               : fixed.csv\r\n"
              L"Bad string file name          : bad\r\n"
              L"Rollover week day             : 5\r\n"
              L"Use Hundredths                : No\r\n"
              L"Tolvin tag name\r\n"
              L"---------------\r\n");
}

// Only the From String source reports the tag's lines after the heading.
TEST(FileAccessReport, FromStringSourceAddsTheTagsLines)
{
    const auto log = AlarmLog();
    log->SetRolloverWeekDay(3);
    log->fileNameSource = lfFromString;
    // The expected lines come from the tag itself, so this test does not depend on how the tag
    // words them.
    THugeBufferW tagLines(0x1000, 0.1f);
    log->fileNameTag->AppendReport(tagLines);
    std::wstring expected = ReportOfDefaults(L"C:\\Logs", L"Days");
    // \"Automatic\" has nine characters and occurs once in the expected text, on the line for the
    // file name source.
    expected.replace(expected.find(L"Automatic"), 9, L"From String");
    EXPECT_EQ(Report(*log), expected + TextOf(tagLines));
    // Without this check an empty tag report would make the comparison above pass for a log that
    // adds nothing.
    EXPECT_FALSE(TextOf(tagLines).empty());
}

// Codes outside the enumerations, as a file or an import may store them:
// the report names them without reaching past a table.
TEST(FileAccessReport, CodesOutsideTheEnumerations)
{
    const auto log = AlarmLog();
    log->SetRolloverWeekDay(3);
    // Store is used because Set would refuse 6. FileIntervalNameId answers -1 for this code, and
    // that is the number the report's text names.
    log->interval.Store(6);
    log->quoteType = 7;
    log->fileNameSource = -5;
    // The failed lookup of the interval's text shows a message box, so the recorder must be in
    // place before the report is written.
    MessageBoxRecorder boxes;
    const std::wstring report = Report(*log);
    EXPECT_NE(
        report.find(L"Rollover                      : NO STRING RESOURCE FOUND FOR ID -1\r\n"),
        std::wstring::npos)
        << report;
    EXPECT_NE(report.find(L"Quote Type                    : Unknown\r\n"), std::wstring::npos);
    EXPECT_NE(report.find(L"File Name Source              : From String\r\n"), std::wstring::npos);
    // Only the interval's name causes a box. The unknown quote type and name source fall back to
    // fixed texts without one.
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

} // namespace
