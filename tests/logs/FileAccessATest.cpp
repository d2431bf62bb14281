// The 8-bit log: its record against the text log's, its subfolder fields by
// version, its copies and comparison, and records written byte for byte.

#include "logs/FileAccessA.h"

#include "foundation/text/HugeBuffer.h"
#include "logs/FileAccessDOValue.h"

#include "FileAccessTestSupport.h"
#include "FileAccessWriterTestSupport.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

const TVantikString StrendName("STREND");

// Settings that differ from every default, the subfolder included.
template <class Log>
void FillSettings(Log& log)
{
    // A template, so that the text log and the 8-bit log get the very same settings and their
    // records can be compared.
    const daskel::TFile path("D:\\Trend\\TREND.DAT");
    log.SetLogPath(&path);
    log.interval.Set(TFileInterval::Weeks);
    log.linesBuffered = 7;
    log.keepFileOpen = 1;
    log.maxFilesToKeep = 3;
    log.SetDelimiter(';');
    log.quoteType = lqDouble;
    log.fileNameSource = lfFixed;
    log.fixedFileName->Assign("T.DAT", 0);
    log.SetRolloverWeekDay(4);
    log.useHundredths = 0;
    log.useSubfolder = 1;
    log.subfolderName.Assign("Sub", 0);
}

// The data of a record: its bytes between the opening and the closing ']'.
Bytes RecordData(const Bytes& written, const std::string& name)
{
    // Expects a single record written under the given name. The opening's length depends on that
    // name, so the name must match the class that was written, and the last byte dropped is the
    // closing ']'.
    const std::size_t start = Prefix.size() + RecordOpening(name).size();
    return Bytes(written.begin() + static_cast<std::ptrdiff_t>(start), written.end() - 1);
}

class FileAccessARecordTest : public CurrentFileVersionFixture {};

TEST_F(FileAccessARecordTest, RecordIsTheTextLogsRecordUnderItsOwnName)
{
    TFileAccessA eightBit(&StrendName);
    TFileAccess text(&StrendName);
    FillSettings(eightBit);
    FillSettings(text);
    const Bytes written = Written([&](owl::opstream& os) { os << eightBit; });
    const Bytes expected = Written([&](owl::opstream& os) { os << text; });
    // The text log's data is wrapped again under the 8-bit log's name, so the name is the only
    // difference allowed. Hex makes a mismatch readable.
    EXPECT_EQ(Hex(written),
              Hex(Concat({Prefix, Record("TFileAccessA", RecordData(expected, "TFileAccess"))})));
}

// A record of a file older than the 8-bit log's subfolder fields: the name,
// the log path, items 3 to 17 without a file-name tag, the week day,
// hundredths and no trigger.
Bytes RecordBeforeSubfolder(bool wordCount)
{
    const daskel::TFile path("D:\\Trend\\TREND.DAT");
    // The path is written as a stream of its own, so its leading prefix is cut off before it is
    // set inside the record.
    const Bytes pathRecord = Written([&](owl::opstream& os) { os << &path; });
    return Concat(
        {StringPointer("STREND", wordCount),
         Bytes(pathRecord.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), pathRecord.end()),
         Word32(TFileInterval::Weeks),
         Word32(7),
         Word32(1),
         Word32(3),
         {';'},
         Word32(0),
         Word32(1),
         Word32(0),
         Word32(1),
         Word32(0),
         Word32(1),
         Word32(lfFixed),
         NullPointer,
         StringPointer("T.DAT", wordCount),
         StringPointer("", wordCount),
         StringPointer("", wordCount),
         Word32(4),
         Word32(0),
         NullPointer});
}

TEST_F(FileAccessARecordTest, SubfolderFieldsAreReadFromA86dOnWhereTheTextLogReadsThemEarlier)
{
    const struct {
        const char* Version;
        bool WordCount;
    } older[] = {{"A8.5o", false}, {"A8.6a", true}, {"A8.6c", true}};
    for (const auto& c : older) {
        // The version is set before the data is built, because RecordBeforeSubfolder writes the
        // path through the stream and that should happen under the version used for reading.
        SetFileVersion(c.Version);
        const Bytes data = RecordBeforeSubfolder(c.WordCount);
        TFileAccessA read(owl::streamableInit);
        EXPECT_EQ(ReadInto(read, Concat({Prefix, Record("TFileAccessA", data)})), 0) << c.Version;
        EXPECT_EQ(read.linesBuffered, 7) << c.Version;
        EXPECT_EQ(read.GetRolloverWeekDay(), 4) << c.Version;
        // The record has no subfolder fields, so the flag stays 0, while fields on both sides of
        // the gap, such as the buffered lines and the week day, still arrive in place.
        EXPECT_EQ(read.useSubfolder, 0) << c.Version;
        EXPECT_STREQ(read.fixedFileName->GetText(), "T.DAT") << c.Version;

        TFileAccess text(owl::streamableInit);
        // The same bytes fail as a text log, which already expects the subfolder fields at these
        // versions and so loses its place in the data.
        EXPECT_NE(ReadInto(text, Concat({Prefix, Record("TFileAccess", data)})), 0) << c.Version;
    }

    TFileAccessA source(&StrendName);
    FillSettings(source);
    // Written before the version is set, so a record in the current layout is read back as A8.6d,
    // the first version with the subfolder fields.
    const Bytes current = Written([&](owl::opstream& os) { os << source; });
    SetFileVersion("A8.6d");
    TFileAccessA read(owl::streamableInit);
    EXPECT_EQ(ReadInto(read, current), 0);
    EXPECT_EQ(read.useSubfolder, 1);
    EXPECT_STREQ(read.subfolderName.GetText(), "Sub");
    EXPECT_TRUE(read.IsEqual(source));
}

TEST_F(FileAccessARecordTest, EveryCutOfTheRecordFails)
{
    TFileAccessA source(&StrendName);
    FillSettings(source);
    const Bytes whole = Written([&](owl::opstream& os) { os << &source; });
    ExpectEveryCutFails<TFileAccessA>(whole);
}

TEST(FileAccessA, SubfolderTakesPartInEqualityAndCopySettingsLeavesTheSubfolderNameAndTrigger)
{
    TFileAccessA a(&StrendName);
    TFileAccessA b(&StrendName);
    FillSettings(a);
    FillSettings(b);
    EXPECT_TRUE(a.IsEqual(b));
    // Each change to the subfolder is undone before the next one, so every inequality has a single
    // cause.
    b.useSubfolder = 0;
    EXPECT_FALSE(a.IsEqual(b));
    b.useSubfolder = 1;
    b.subfolderName.Assign("Other", 0);
    EXPECT_FALSE(a.IsEqual(b));
    b.subfolderName.Assign("Sub", 0);
    EXPECT_TRUE(a.IsEqual(b));
    b.linesBuffered = 8;
    EXPECT_FALSE(a.IsEqual(b));
    TFileAccess text(&StrendName);
    FillSettings(text);
    // The settings are the same here; the class of the log differs, and that is enough to make the
    // two unequal.
    EXPECT_FALSE(a.IsEqual(text));

    TFileAccessA copy(&StrendName);
    copy.CopySettings(&a);
    EXPECT_EQ(copy.useSubfolder, 1);
    EXPECT_EQ(copy.subfolderName.Length(), 0);
    // The subfolder name is stored, so the settings' copy differs by it
    // alone.
    EXPECT_FALSE(copy.IsEqual(a));
    copy.subfolderName.Assign("Sub", 0);
    EXPECT_TRUE(copy.IsEqual(a));
    // The value holder belongs to the copy and must point back to it, not to the log the settings
    // came from.
    EXPECT_EQ(copy.GetValueHolder()->GetWriter(), &copy);
    EXPECT_NE(dynamic_cast<TFileAccessADO_Value*>(copy.GetValueHolder()), nullptr);

    // Clone, unlike CopySettings, brings the subfolder name along. It returns a base class pointer
    // that the caller must delete, so the cast and NameOf check that the 8-bit class was kept.
    const std::unique_ptr<TFileAccess> clone(a.Clone());
    ASSERT_NE(dynamic_cast<TFileAccessA*>(clone.get()), nullptr);
    EXPECT_TRUE(clone->IsEqual(a));
    EXPECT_STREQ(clone->subfolderName.GetText(), "Sub");
    EXPECT_STREQ(clone->NameOf(), "TFileAccessA");
}

class FileAccessAWriterTest : public LogFixture {
  protected:
    FileAccessAWriterTest() : LogFixture("LogWriterA", "STREND") {}

    static std::unique_ptr<THugeBuffer> Bytes8(const std::string& bytes)
    {
        auto buffer = std::make_unique<THugeBuffer>(16, 0.05f);
        // The size is passed along, so zero bytes inside the record survive.
        buffer->Append(bytes.data(), static_cast<int>(bytes.size()));
        return buffer;
    }
    void WriteRecord(TFileAccessA& log, const std::string& bytes)
    {
        // WriteLine gets the address of a local copy, which keeps the shared Now out of its reach.
        TTimeDate now = Now;
        // The temporary buffer lives until the call ends and is then freed here, so the log must
        // be done with it by that time. Headers are different: they are handed over.
        log.WriteLine(Bytes8(bytes).get(), &now, &Project);
    }
};

TEST_F(FileAccessAWriterTest, RecordsAreWrittenByteForByteEachWithALineEnd)
{
    auto log = MakeLog<TFileAccessA>("TREND.DAT");
    // The second record fills the buffer, so both are in the file while the log is still open and
    // no Close is needed.
    log->linesBuffered = 2;
    // The length is given because the zero byte would otherwise end the string after one byte. The
    // final 0D shows that a full line end is added even after a record that ends in a carriage
    // return.
    const std::string binary("\x01\x00\xFF\x0D", 4);
    WriteRecord(*log, binary);
    WriteRecord(*log, "second");
    EXPECT_EQ(ReadWholeFile(LogsIn("RD260302.DAT")), binary + "\r\nsecond\r\n");
}

TEST_F(FileAccessAWriterTest, SlashHeaderGoesIntoNewFilesOnly)
{
    for (const bool exists : {false, true}) {
        // Removes the file of the first round, so that each round decides for itself whether one
        // exists.
        Folder.Empty();
        if (exists) {
            Folder.AddFolder("Logs");
            Folder.AddFile("Logs\\STREND.DAT");
        }
        auto log = MakeLog<TFileAccessA>("TREND.DAT");
        log->interval.Set(TFileInterval::None);
        // Release gives up the buffer, since the log frees its header itself.
        log->SetHeader(Bytes8("/ trend header").release());
        WriteRecord(*log, "r");
        // Writes out the buffered record, so the file can be read while the log object still
        // exists.
        log->Close();
        EXPECT_EQ(ReadWholeFile(LogsIn("STREND.DAT")),
                  exists ? "r\r\n" : "/ trend header\r\nr\r\n");
    }
}

// A header buffer that counts its own destruction.
class FileAccessATrackedHeader : public THugeBuffer {
  public:
    // Keeps a reference to the counter, so the counter must outlive the header.
    explicit FileAccessATrackedHeader(int& freed) : THugeBuffer(16, 0.05f), Freed(freed) {}
    ~FileAccessATrackedHeader() override { ++Freed; }

  private:
    int& Freed;
};

TEST_F(FileAccessAWriterTest, HeadersHandedOverAreFreedWhenReplacedAndWithTheLog)
{
    // Declared outside the block, because the second header adds to it while the log is being
    // destroyed.
    int freed = 0;
    {
        auto log = MakeLog<TFileAccessA>("TREND.DAT");
        log->SetHeader(new FileAccessATrackedHeader(freed));
        log->SetHeader(new FileAccessATrackedHeader(freed));
        // Setting the second header frees the first at once; the second goes with the log at the
        // end of the block.
        EXPECT_EQ(freed, 1);
    }
    EXPECT_EQ(freed, 2);
}

TEST_F(FileAccessAWriterTest, ShutdownWritesWhatIsLeftThroughTheWideName)
{
    {
        auto log = MakeLog<TFileAccessA>("TREND.DAT");
        log->interval.Set(TFileInterval::None);
        // No Close follows. The end of the block destroys the log, and the file is read only after
        // that, so the destructor has to write whatever is still buffered.
        WriteRecord(*log, "kept");
    }
    EXPECT_EQ(ReadWholeFile(LogsIn("STREND.DAT")), "kept\r\n");
}

} // namespace
