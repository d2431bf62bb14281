#include "logs/FileAccess.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "logs/FileAccessDOValue.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/TimerUnit.h"

#include "FileAccessTestSupport.h"
#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// An 8-bit string record of the given capacity: the capacity as a word (from
// "A8.6a" on) or a byte (before), then the text padded with NULs.
Bytes StringData(const std::string& text, std::size_t capacity, bool wordCount = true)
{
    Bytes padded(capacity, 0);
    std::copy(text.begin(), text.end(), padded.begin());
    const Bytes count = wordCount ? Word32(static_cast<std::uint32_t>(capacity))
                                  : Bytes{static_cast<std::uint8_t>(capacity)};
    return Concat({count, padded});
}

// The file names of a new log start with room for 16 characters.
Bytes NameOfCapacity16(const std::string& text)
{
    return NewRecord("TVantikString", StringData(text, 16));
}

// What the stream writes for an object pointer of another class, which has
// golden bytes of its own.
template <class T>
Bytes PointerBytes(const T* object)
{
    const Bytes all = Written([&](owl::opstream& os) { os << object; });
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), all.end());
}

// A trigger without a tag, whose record reads the same at every version of
// the tests below.
TTrigger* NewTrigger(float threshold)
{
    auto* trigger = new TTrigger(TFileAccess::TriggerKey);
    trigger->SetTag(nullptr);
    trigger->SetValue(threshold);
    return trigger;
}

class FileAccessStream : public FileVersionFixture {
  protected:
    FileAccessStream()
    {
        SetFileVersion("A8.10a");
        path.SetPath("C:\\Logs\\TANKS.CSV");
        triggers.GetOrCreateInterface().SetOtherObject(NewTrigger(50.0f));
    }

    std::unique_ptr<TFileAccess> Read(const Bytes& data)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TFileAccess", data)}));
        TFileAccess* log = nullptr;
        stream.Stream() >> log;
        EXPECT_TRUE(stream.Stream().Good());
        return std::unique_ptr<TFileAccess>(log);
    }

    // Items 1 to 8, with the name's string in the form of the version.
    Bytes Head(std::uint32_t interval, bool wordCount) const
    {
        return Concat({StringPointer("TANKLOG", wordCount),
                       PointerBytes(&path),
                       Word32(interval),
                       Word32(7),
                       Word32(1),
                       Word32(4),
                       {';'},
                       Word32(1)});
    }

    // Items 9 to 18: no tag in the record (the new log's stays).
    static Bytes Options(bool wordCount)
    {
        return Concat({Word32(2), Word32(1), Word32(3), Word32(1), Word32(0), Word32(1),
                       NullPointer, StringPointer("fixed.csv", wordCount),
                       StringPointer("bad", wordCount), StringPointer("txt", wordCount)});
    }

    Bytes TriggerPointer() const { return PointerBytes(triggers.GetInterface()); }

    // What every record sets in items 1 to 8.
    static void ExpectHead(const TFileAccess& log)
    {
        EXPECT_EQ(Text(*log.name), "TANKLOG");
        EXPECT_STREQ(log.logPath->GetPath(), "C:\\Logs\\TANKS.CSV");
        EXPECT_EQ(log.linesBuffered, 7);
        EXPECT_EQ(log.keepFileOpen, 1);
        EXPECT_EQ(log.maxFilesToKeep, 4);
        EXPECT_EQ(log.GetDelimiter(), ';');
        EXPECT_STREQ(log.GetDelimiterText(), ";");
        EXPECT_EQ(log.enabled, 1);
    }

    static void ExpectOptions(const TFileAccess& log)
    {
        EXPECT_EQ(log.quoteType, lqSingleLeft);
        EXPECT_EQ(log.useCR, 1);
        EXPECT_EQ(log.crEvery, 3);
        EXPECT_EQ(log.spaceAfterDelimiter, 1);
        EXPECT_EQ(log.useProjectDirectory, 0);
        EXPECT_EQ(log.fileNameSource, lfFixed);
        EXPECT_EQ(Text(*log.fixedFileName), "fixed.csv");
        EXPECT_EQ(Text(*log.badStringFileName), "bad");
        EXPECT_EQ(Text(*log.defaultExtension), "txt");
    }

    daskel::TFile path;
    TFileAccessDO_Value triggers{nullptr};
};

TEST_F(FileAccessStream, CurrentRecord)
{
    const TVantikString name("TANKLOG");
    TFileAccess log(&name);
    log.SetLogPath(&path);
    log.interval.Set(TFileInterval::Weeks);
    log.linesBuffered = 7;
    log.keepFileOpen = 1;
    log.maxFilesToKeep = 4;
    log.SetDelimiter(';');
    log.enabled = 1;
    log.quoteType = lqSingleLeft;
    log.useCR = 1;
    log.crEvery = 3;
    log.spaceAfterDelimiter = 1;
    log.useProjectDirectory = 0;
    log.fileNameSource = lfFixed;
    log.fixedFileName->Assign("fixed.csv", 0);
    log.badStringFileName->Assign("bad", 0);
    log.defaultExtension->Assign("txt", 0);
    log.SetRolloverWeekDay(5);
    log.useHundredths = 0;
    *log.GetValueHolder() = triggers;
    log.useSubfolder = 1;
    log.subfolderName.Assign("Tanks", 0);
    // The directory as typed relative lasts the session: the record has no
    // place for it.
    log.pathRelative = 1;
    log.relativePath = TVantikString("Tanks");

    const Bytes data = Concat({Head(TFileInterval::Weeks, true), Word32(2), Word32(1), Word32(3),
                               Word32(1), Word32(0), Word32(1), PointerBytes(log.fileNameTag.get()),
                               NameOfCapacity16("fixed.csv"), NameOfCapacity16("bad"),
                               NameOfCapacity16("txt"), Word32(5), Word32(0), TriggerPointer(),
                               Word32(1), Record("TVantikString", StringData("Tanks", 16))});
    const Bytes whole = Written([&](owl::opstream& os) { os << &log; });
    EXPECT_EQ(Hex(whole), Hex(Concat({Prefix, NewRecord("TFileAccess", data)})));

    const auto read = Read(data);
    ASSERT_NE(read, nullptr);
    // The session's relative directory is not read back, yet it is the
    // user's setting and takes part in equality: with it given again the
    // two are equal.
    EXPECT_EQ(read->pathRelative, 0);
    EXPECT_FALSE(read->IsEqual(log));
    read->pathRelative = 1;
    read->relativePath = TVantikString("Tanks");
    EXPECT_TRUE(read->IsEqual(log));
    EXPECT_EQ(read->GetRolloverWeekDay(), 5);
    EXPECT_EQ(Text(*read->defaultExtension), "txt");
    EXPECT_EQ(read->GetValueHolder()->GetWriter(), read.get());
    ASSERT_NE(read->GetValueHolder()->GetTrigger(), nullptr);
    EXPECT_EQ(read->GetValueHolder()->GetTrigger()->GetValue(), 50.0f);
    // The period follows the interval read and starts anew.
    EXPECT_EQ(read->rolloverPeriod->GetScanUnit(), TimerUnit::Weeks);
    // Writer options are not part of the record.
    EXPECT_EQ(read->headerOnlyIntoNewFiles, 0);
    EXPECT_EQ(read->announceFileName, 0);

    ExpectEveryCutFails<TFileAccess>(whole);
}

// Records from before "2.4.0" hold items 1 to 8; the rest are defaults, and
// the interval has its old numbering.
TEST_F(FileAccessStream, RecordBeforeOptions)
{
    SetFileVersion("2.3.2");
    const auto log = Read(Head(2, false));
    ASSERT_NE(log, nullptr);
    ExpectHead(*log);
    EXPECT_EQ(log->interval.Get(), TFileInterval::Hours);
    ExpectOptionDefaults(*log);
    EXPECT_EQ(log->GetRolloverWeekDay(), 0);
    EXPECT_EQ(log->useHundredths, 1);
    EXPECT_EQ(log->GetValueHolder()->GetTrigger(), nullptr);
    EXPECT_EQ(log->useSubfolder, 0);
}

// From "2.4.0" the record holds the options; before the week day the
// intervals ran Months, Days, Hours, None, and other codes stay as they are.
// Those records have Sunday as their week day.
TEST_F(FileAccessStream, RecordBeforeWeekDayRenumbersTheInterval)
{
    struct Case {
        std::uint32_t Stored;
        int Interval;
        int Unit;
    };
    const Case cases[] = {
        {0, TFileInterval::Months, TimerUnit::Months}, {1, TFileInterval::Days, TimerUnit::Days},
        {2, TFileInterval::Hours, TimerUnit::Hours},   {3, TFileInterval::None, TimerUnit::Hours},
        {4, TFileInterval::Trigger, TimerUnit::None},  {9, 9, TimerUnit::Hours},
    };
    for (const char* version : {"2.4.0", "A8.0h"}) {
        SetFileVersion(version);
        for (const Case& c : cases) {
            const auto log = Read(Concat({Head(c.Stored, false), Options(false)}));
            ASSERT_NE(log, nullptr) << version << " " << c.Stored;
            ExpectHead(*log);
            ExpectOptions(*log);
            EXPECT_EQ(log->interval.Get(), c.Interval) << version << " " << c.Stored;
            EXPECT_EQ(log->rolloverPeriod->GetScanUnit(), c.Unit) << version << " " << c.Stored;
            EXPECT_EQ(log->GetRolloverWeekDay(), 0) << version;
            EXPECT_EQ(log->useHundredths, 1) << version;
        }
    }
}

TEST_F(FileAccessStream, RecordsOfTheLaterGates)
{
    struct Case {
        const char* Version;
        Bytes Tail;
        int Hundredths;
        bool Trigger;
    };
    const Case cases[] = {
        {"A8.0i", Word32(4), 1, false},
        {"A8.2b", Concat({Word32(4), Word32(0)}), 0, false},
        {"A8.3n", Concat({Word32(4), Word32(0), TriggerPointer()}), 0, true},
        {"A8.3n", Concat({Word32(4), Word32(0), NullPointer}), 0, false},
    };
    for (const Case& c : cases) {
        SetFileVersion(c.Version);
        const auto log = Read(Concat({Head(2, false), Options(false), c.Tail}));
        ASSERT_NE(log, nullptr) << c.Version;
        ExpectHead(*log);
        ExpectOptions(*log);
        EXPECT_EQ(log->interval.Get(), TFileInterval::Weeks) << c.Version;
        EXPECT_EQ(log->GetRolloverWeekDay(), 4) << c.Version;
        EXPECT_EQ(log->useHundredths, c.Hundredths) << c.Version;
        EXPECT_EQ(log->GetValueHolder()->GetTrigger() != nullptr, c.Trigger) << c.Version;
        EXPECT_EQ(log->useSubfolder, 0);
    }
}

// Between "A8.5o" and "A8.6a" the subfolder name is an object of its own; a
// null or empty one leaves the name empty. From "A8.6a" on it is a record
// of a 16-character string.
TEST_F(FileAccessStream, SubfolderRecords)
{
    struct Case {
        const char* Version;
        Bytes Folder;
        const char* Name;
    };
    const Case cases[] = {
        {"A8.5o", StringPointer("Tanks", false), "Tanks"},
        {"A8.5o", NullPointer, ""},
        {"A8.5o", StringPointer("", false), ""},
        {"A8.6a", Record("TVantikString", StringData("Tanks", 16)), "Tanks"},
    };
    for (const Case& c : cases) {
        SetFileVersion(c.Version);
        const bool wordCount = std::string(c.Version) == "A8.6a";
        const Bytes data = Concat({Head(2, wordCount), Options(wordCount), Word32(4), Word32(0),
                                   TriggerPointer(), Word32(1), c.Folder});
        const auto log = Read(data);
        ASSERT_NE(log, nullptr) << c.Version;
        ExpectHead(*log);
        ExpectOptions(*log);
        EXPECT_EQ(log->useSubfolder, 1) << c.Version;
        EXPECT_EQ(Text(log->subfolderName), c.Name) << c.Version;
        ASSERT_NE(log->GetValueHolder()->GetTrigger(), nullptr);
    }
}

// Damaged records: whatever a flipped byte makes of the interval, quote
// type or source, the read log reports and schedules without reaching past
// a table.
TEST_F(FileAccessStream, DamagedRecordsReadSafely)
{
    const TVantikString name("TANKLOG");
    TFileAccess log(&name);
    log.SetLogPath(&path);
    const Bytes whole = Written([&](owl::opstream& os) { os << &log; });
    MessageBoxRecorder boxes;
    ForEachFlippedRead<TFileAccess>(whole, {0x01, 0x80}, [](TFileAccess& read, std::size_t) {
        read.SyncRolloverPeriod();
        THugeBufferW report(0x1000, 0.1f);
        read.Describe(report);
        EXPECT_GT(report.Length(), 0);
    });
}

} // namespace
