/*
 * Checks how an alarm window's stored record is written and read back across file versions, and
 * how damaged records are refused. Expected bytes are put together by hand: AlarmData lays out the
 * fields for the file version in force, and WholeRecord wraps them as a stream holding one new
 * object. The tests compare these bytes with what the window writes, or read them and check the
 * resulting window. The file version is shared state, so a test sets it before it builds, writes
 * or reads a record.
 */
#include "alarms/AlarmWindow.h"

#include "foundation/streams/FileVersion.h"

#include "AlarmRecordBytes.h"
#include "AlarmWindowSample.h"
#include "support/FileVersionFixtures.h"
#include "support/GraphicPartBytes.h"
#include "support/HostedControls.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using AlarmWindowRecord = FileVersionFixture;

// The parts of the sample's record that the hostile cases change.
struct TAlarmParts {
    // The first number is the count and the ids follow it: two points, 4 and then 2. Changing the
    // list means changing the count with it.
    Bytes PointIds = Ints({2, 4, 2});
    std::int32_t View = TAlarm::DetailedView;
    std::int32_t MaxLines = 500;
    std::string Face = "Arial";
    std::int32_t SortLock = TAlarm::LockDescending;
};

// The sample's record data as a file of the version being read holds it.
Bytes AlarmData(const TAlarm& alarm, const char* version, const TAlarmParts& parts = {})
{
    // These fields stand in every version, in stream order; the blocks below append what later
    // versions added, so their order is part of the layout too. The 7 is the alarm window id.
    Bytes data = Concat(
        {GraphicPartAsOf(alarm, version), parts.PointIds, Ints({parts.View}), Word32(7),
         ColorRecord(1, 2, 3), ColorRecord(4, 5, 6), ColorRecord(7, 8, 9),
         Record("TAlarmColumnFormat", Ints({1, 0, 1, 1, 1, 1, 1, 7, 7, 20, 10, 7, 10, 10300}))});
    // The gates ask the file version set by SetFileVersion, not the version argument, which goes
    // only to the graphic part. A caller must have set the same version, or the two halves of the
    // record disagree.
    if (FileVersionHolds("A4.0i"))
        data = Concat({data, Ints({parts.MaxLines})});
    // Three hot keys of two numbers each.
    if (FileVersionHolds("A4.0l"))
        data = Concat({data, Ints({65, 2, 112, 4, 37, 6})});
    // Background colour, then the logical font: height -13, weight 700 and italic 1 among its
    // fields, then the face name, with a count one above its length (6 for "Arial"). The header
    // font flag and the Silenced colour close the block.
    if (FileVersionHolds("A8.0c"))
        data = Concat({data,
                       ColorRecord(10, 11, 12),
                       Ints({-13, 0, 0, 0, 700}),
                       {1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0},
                       TextRecord(parts.Face, static_cast<std::uint32_t>(parts.Face.size() + 1)),
                       Ints({1}),
                       ColorRecord(13, 14, 15)});
    if (FileVersionHolds("A8.3n"))
        data = Concat({data, ColorRecord(16, 17, 18)});
    if (FileVersionHolds("A8.5b"))
        data = Concat({data, Ints({parts.SortLock})});
    return data;
}

Bytes WholeRecord(const TAlarm& alarm, const char* version, const TAlarmParts& parts = {})
{
    // NewRecord suits reading through a pointer, where the stream creates the object; the test
    // that writes a window by reference expects a plain Record instead.
    return Concat({Prefix, NewRecord("TAlarm", AlarmData(alarm, version, parts))});
}

TEST_F(AlarmWindowRecord, TheCurrentLayoutIsWrittenFieldByField)
{
    SetFileVersion("A8.10a");
    const std::unique_ptr<TAlarm> alarm = SampleAlarmWindow();
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *alarm; })),
              Hex(Concat({Prefix, Record("TAlarm", AlarmData(*alarm, "A8.10a"))})));
}

// Each version reads its layout and gives the fields it predates their
// defaults; a file before "A8.3n" shows Warning rows green, unlike a new
// window.
TEST_F(AlarmWindowRecord, EachVersionReadsItsFieldsAndTheDefaultsOfTheOthers)
{
    SetFileVersion("A8.10a");
    const std::unique_ptr<TAlarm> sample = SampleAlarmWindow();
    // The versions come in pairs around each gate, the last one without a field and the first one
    // with it, such as "A8.5a" and "A8.5b". "A8.10a" counts as later than "A8.5b", although it
    // sorts before it as text.
    for (const char* version : {"A4.0h", "A4.0i", "A4.0k", "A4.0l", "A8.0b", "A8.0c", "A8.3m",
                                "A8.3n", "A8.5a", "A8.5b", "A8.10a"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        // The extra byte 0x99 marks the end: a reader that stops early or runs on finds something
        // else there.
        ReadingStream in(Concat({WholeRecord(*sample, version), {0x99}}));
        TAlarm* read = nullptr;
        in.Stream() >> read;
        // Ownership is taken before the first ASSERT, which leaves the test at once on failure and
        // would otherwise leak the window.
        const std::unique_ptr<TAlarm> owner(read);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(in.Stream().ReadByte(), 0x99) << "read to its end and no further";
        const auto holds = [](const char* gate) { return FileVersionHolds(gate); };

        EXPECT_EQ(read->GetObjectId(), 9u);
        EXPECT_EQ((std::vector<int>{read->Left(), read->Top(), read->Right(), read->Bottom()}),
                  (std::vector<int>{10, 20, 210, 120}));
        EXPECT_EQ(read->GetCount(), 0) << "the group's members are not stored";
        EXPECT_EQ(read->AlarmPointIds(), (std::vector<int>{4, 2}));
        EXPECT_EQ(read->GetView(), TAlarm::DetailedView);
        EXPECT_EQ(read->GetAlarmWindowId(), 7);
        EXPECT_EQ(read->AlarmColor.GetValue(), RGB(1, 2, 3));
        EXPECT_EQ(read->AckColor.GetValue(), RGB(4, 5, 6));
        EXPECT_EQ(read->NormalColor.GetValue(), RGB(7, 8, 9));
        EXPECT_TRUE(read->GetColumnFormat().IsEqual(sample->GetColumnFormat()));
        EXPECT_EQ(read->GetMaxLines(), holds("A4.0i") ? 500 : 1000);
        const bool keys = holds("A4.0l");
        EXPECT_EQ(read->AckKey, keys ? sample->AckKey : TAlarm::THotKey{});
        EXPECT_EQ(read->AckAllKey, keys ? sample->AckAllKey : TAlarm::THotKey{});
        EXPECT_EQ(read->SelectListKey, keys ? sample->SelectListKey : TAlarm::THotKey{});

        const bool appearance = holds("A8.0c");
        EXPECT_EQ(read->BackgroundColor.GetValue(),
                  appearance ? RGB(10, 11, 12) : RGB(255, 255, 255));
        ASSERT_NE(read->GetFont(), nullptr);
        const LOGFONTA font = read->GetFont()->GetLogFont();
        EXPECT_STREQ(font.lfFaceName, appearance ? "Arial" : "System");
        EXPECT_EQ(font.lfItalic, appearance ? 1 : 0);
        EXPECT_EQ(font.lfWeight, 700);
        // The default height is taken from a new window's font instead of a fixed number.
        EXPECT_EQ(font.lfHeight, appearance ? -13 : TAlarm().GetFont()->GetLogFont().lfHeight);
        EXPECT_EQ(read->GetUseFontForHeader(), appearance ? 1 : 0);
        EXPECT_EQ(read->SilencedColor.GetValue(), appearance ? RGB(13, 14, 15) : RGB(128, 128, 0));
        EXPECT_EQ(read->WarningColor.GetValue(),
                  holds("A8.3n") ? RGB(16, 17, 18) : RGB(128, 255, 0));
        EXPECT_EQ(read->GetSortLock(), holds("A8.5b") ? TAlarm::LockDescending : TAlarm::NotLocked);
        // Older records cannot equal the sample, since defaults replace some of its values:
        // "A4.0h" gives 1000 lines where the sample has 500.
        if (std::string(version) == "A8.10a") {
            EXPECT_TRUE(read->IsEqual(*sample));
        }
    }
}

// Any line limit reads, even one no History list could hold, without room
// being made for it; a face name longer than the logical font's 31
// characters is cut to them.
TEST_F(AlarmWindowRecord, LineLimitsReadAsTheyStandAndLongFaceNamesAreCut)
{
    SetFileVersion("A8.10a");
    const std::unique_ptr<TAlarm> sample = SampleAlarmWindow();
    for (const std::int32_t lines : {0, 0x7FFFFFFF}) {
        TAlarmParts parts;
        parts.MaxLines = lines;
        const std::unique_ptr<TAlarm> read =
            ReadDamagedPointer<TAlarm>(WholeRecord(*sample, "A8.10a", parts));
        ASSERT_NE(read, nullptr) << lines;
        EXPECT_EQ(read->GetMaxLines(), lines);
    }
    TAlarmParts parts;
    // lfFaceName has room for 32 characters including the closing null, so 31 of these 40 remain.
    parts.Face = std::string(40, 'F');
    const std::unique_ptr<TAlarm> read =
        ReadDamagedPointer<TAlarm>(WholeRecord(*sample, "A8.10a", parts));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->GetFont()->GetLogFont().lfFaceName), std::string(31, 'F'));
}

// Damaged records fail the stream and build nothing: every cut, a point
// count beyond the data (2^31 reads as a negative count), a view or sort
// lock outside 0 to 2.
TEST_F(AlarmWindowRecord, DamagedRecordsFailWithoutAnObject)
{
    SetFileVersion("A8.10a");
    const std::unique_ptr<TAlarm> sample = SampleAlarmWindow();
    const Bytes whole = WholeRecord(*sample, "A8.10a");
    // The undamaged record has to read first; otherwise the failures below would prove nothing
    // about the damage.
    ASSERT_NE(ReadDamagedPointer<TAlarm>(whole), nullptr);
    ExpectEveryCutFails<TAlarm>(whole);

    const Bytes graphic = GraphicPartAsOf(*sample, "A8.10a");
    // As signed numbers these are the lowest value, the highest value and -1, while only two ids
    // follow the count.
    for (const std::uint32_t count : {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        const Bytes cut =
            Concat({Prefix, NewRecord("TAlarm", Concat({graphic, Word32(count), Ints({4, 2})}))});
        EXPECT_EQ(ReadDamagedPointer<TAlarm>(cut), nullptr);
    }
    struct Case {
        std::int32_t View, SortLock;
    };
    // Each case puts one field just outside its range and leaves the other at a valid 0, so a
    // refusal can only come from the field under test.
    for (const Case c : {Case{3, 0}, Case{-1, 0}, Case{0, 3}, Case{0, -1}}) {
        TAlarmParts parts;
        parts.View = c.View;
        parts.SortLock = c.SortLock;
        EXPECT_EQ(ReadDamagedPointer<TAlarm>(WholeRecord(*sample, "A8.10a", parts)), nullptr)
            << c.View << ", " << c.SortLock;
    }
}

// Whatever a flipped byte makes of the record, what reads can be written,
// copied and compared.
TEST_F(AlarmWindowRecord, FlippedBytesReadIntoUsableWindowsOrNothing)
{
    SetFileVersion("A8.10a");
    const std::unique_ptr<TAlarm> sample = SampleAlarmWindow();
    // The masks flip the lowest and the highest bit of a byte: the first can turn 500 lines into
    // 501, the second can make a number negative.
    ForEachFlippedRead<TAlarm>(
        WholeRecord(*sample, "A8.10a"), {0x01, 0x80}, [](TAlarm& read, std::size_t) {
            EXPECT_FALSE(Written([&read](owl::opstream& os) { os << read; }).empty());
            // Clone hands over a new object as its base type, so the copy is owned here and
            // compared through TGraphic.
            const std::unique_ptr<TGraphic> copy(read.Clone());
            EXPECT_TRUE(copy->IsEqual(read));
        });
}

} // namespace
