/*
 * Checks the bytes a SuperTrend and its manager write to a stream, how those bytes read back, and
 * the text of a SuperTrend's report. The tests join expected bytes from small helpers for runs of
 * fields and compare them as hex with what the stream operators write. Reading goes through Read
 * for a single SuperTrend and through ReadDamagedPointer for the manager; both give null when the
 * read fails, so a test asserts the pointer before it looks inside. StConfigured serves the
 * record, manager and report tests alike, so a setting changed there can alter expected values in
 * several of them.
 */
#include "trends/SuperTrend.h"

#include "foundation/text/ReportBuffer.h"
#include "logs/FileAccessA.h"
#include "trends/SuperTrendMgr.h"

#include "support/FileVersionFixtures.h"
#include "support/GraphicPartBytes.h"
#include "support/HeapUse.h"
#include "support/ScopedSingleton.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

using namespace testing_support;

// Drops the leading Prefix, so that a part written on a stream of its own can be set inside a
// larger expected record, which has a single Prefix at its start. The input must be at least as
// long as Prefix, because the iterator is advanced by that length unchecked.
Bytes StBody(const Bytes& written)
{
    return Bytes(written.begin() + std::ptrdiff_t(Prefix.size()), written.end());
}

// The caller owns the result; every use here puts it straight into a unique_ptr. Literal numbers
// in the tests below come from these settings, such as id 3, window id 8 and the default range
// from -10 to 90.
TSuperTrend* StConfigured()
{
    auto* trend = new TSuperTrend(10, 20, 210, 120, 1);
    trend->SetSuperTrendId(3);
    trend->SetWindowId(8);
    trend->SetDisplayMode(TSuperTrend::RealTime);
    // The record's pen list and the report count pens from slot 1. Slot 0 has a pen too, but it is
    // not part of that list.
    TSuperTrendPen& flow = trend->GetPen(1);
    flow.GetName().Assign(L"Flow", 0);
    flow.SetActive(1);
    flow.SetRange(-5, 250);
    // Reported as "3 Hours". Pen 2 gets no such call, and its part of the report has no line for
    // forced logging.
    flow.SetForceLogging(3, TSuperTrendPen::flHours);
    TSuperTrendPen& level = trend->GetPen(2);
    level.GetName().Assign(L"Level", 0);
    level.SetActive(1);
    // Pen 2 changes its colour and hides its marker while pen 1 keeps the defaults for both, so
    // the report shows either form.
    level.GetColor().SetRGB(0, 255, 0);
    level.SetMarkerShown(0);
    // The last argument picks the kind of deadband: false is reported as Value for pen 2 and true
    // as Discrete for pen 1, both with the amount 0.5.
    trend->SetDeadband(2, 0.5f, false);
    trend->SetDeadband(1, 0.5f, true);
    // Action 0 is Zoom In and action 5 is Historical Mode, so the report lists Ctrl + F1 and Shift
    // + A under those names.
    trend->SetHotKey(0, VK_F1, TSuperTrend::HotKeyCtrl);
    trend->SetHotKey(5, 'A', TSuperTrend::HotKeyShift);
    trend->SetUseDefaultScaling(1);
    trend->SetDefaultRange(-10, 90);
    // In order: the label format, the two switches for exponential labels, the upper and lower
    // thresholds, and the decimal places. Format 0 is reported as Decimal.
    trend->SetLabelFormat(0, 1, 1, 500.0f, -500.0f, 2);
    trend->SetLogarithmic(true);
    trend->SetSaveAsText(0);
    // The middle argument belongs to the labels: the report gives the active pen's colour for the
    // major and minor divisions and a fixed colour for the labels.
    trend->SetUsesPenColor(1, 0, 1);
    // This is the one field that sets the configured spans apart from DefaultSpans: the fourteenth
    // word of the run is 5 instead of 10.
    trend->GetZoomInSpan().MinorDivisions = 5;
    return trend;
}

// Builds expected SuperTrend records out of pieces in stream order. Helpers that take a trend read
// its getters, so they check where a value stands and how it is laid out rather than the value
// itself. Pens and LogFile go through the real stream operators, so they fix the place of those
// parts and not their inner bytes.
class SuperTrendRecord : public CurrentFileVersionFixture {
  protected:
    // The record's own fields after the pens, as written for a SuperTrend
    // at its defaults but for what the arguments give.
    static Bytes Settings(const TSuperTrend& trend)
    {
        // The three colours of the x axis come first, then the three of the y axis, and the
        // background last; the order of this list is the order in the record.
        Bytes colors;
        for (const auto slot :
             {TSuperTrend::XMajorColor, TSuperTrend::XMinorColor, TSuperTrend::XLabelColor,
              TSuperTrend::YMajorColor, TSuperTrend::YMinorColor, TSuperTrend::YLabelColor,
              TSuperTrend::BackgroundColor}) {
            const TMMIColor& c = trend.GetColor(slot);
            colors = Concat({colors, ColorRecord(c.Red(), c.Green(), c.Blue())});
        }
        return colors;
    }
    static Bytes DefaultSpans()
    {
        // Three runs of seven words: the normal, zoom in and zoom out spans. Each run holds the
        // span in milliseconds, its count and unit, the major division in milliseconds, its count
        // and unit, and the minor divisions. In the first, 5 units of kind 2, minutes, make
        // 300000, and 1 minute makes 60000. The current span is not in the record.
        return Words({300000, 5, 2,  60000,   1,  2, 6,      30000, 30, 1, 10000,
                      10,     1, 10, 1800000, 30, 2, 600000, 10,    2,  10});
    }
    static Bytes Deadbands(const TSuperTrend& trend)
    {
        Bytes pairs;
        // Slot 0 counts here, unlike in Pens, so sixteen pens give seventeen pairs of a discrete
        // flag and an amount.
        for (int slot = 0; slot <= TSuperTrend::PenCount; ++slot)
            pairs = Concat({pairs, Word32(std::uint32_t(trend.GetDeadbandDiscrete(slot))),
                            FloatBytes(trend.GetDeadband(slot))});
        return pairs;
    }
    static Bytes HotKeys(const TSuperTrend& trend)
    {
        Bytes pairs;
        // An action without a key still takes its two words, so this run has the same length
        // whatever keys are set.
        for (int action = 0; action < TSuperTrend::HotKeyCount; ++action)
            pairs = Concat({pairs,
                            Words({std::uint32_t(trend.GetHotKey(action)),
                                   std::uint32_t(trend.GetHotKeyModifiers(action))})});
        return pairs;
    }
    static Bytes Pens(const TSuperTrend& trend)
    {
        Bytes pens;
        // Starts at 1 and includes GetPenCount() itself, to match the count of 16 written just
        // before the pens. Starting at 0 would add a seventeenth pen.
        for (int slot = 1; slot <= trend.GetPenCount(); ++slot)
            pens = Concat(
                {pens, StBody(Written([&](owl::opstream& os) { os << trend.GetPen(slot); }))});
        return pens;
    }
    static Bytes LogFile(const TSuperTrend& trend)
    {
        // The log file is written through a pointer, so its entry stands where other records here
        // put NullPointer or a BackReference.
        return StBody(Written([&](owl::opstream& os) {
            os << static_cast<const TFileAccessA*>(trend.GetLogFile());
        }));
    }
    // A record with no pens and the fields the groups before version give.
    static Bytes OlderRecord(const TSuperTrend& trend, const char* version, std::int32_t id,
                             const Bytes& groups)
    {
        // The fixed words are display mode 2, window id 8, a null log file and a pen count of 0.
        // In the run of five, 5 and 4 are the y divisions and the third word is the default
        // scaling switch. The groups go at the very end, where later versions add their fields, so
        // an older record is simply a shorter one.
        return Concat({Prefix,
                       Record("TSuperTrend",
                              Concat({GraphicPartAsOf(trend, version), Word32(std::uint32_t(id)),
                                      Words({2, 8}), NullPointer, Word32(0), Settings(trend),
                                      DefaultSpans(), FloatBytes(0), FloatBytes(100),
                                      Words({5, 4, 0, 0, 0}), HotKeys(trend), groups}))});
    }
    static std::unique_ptr<TSuperTrend> Read(const Bytes& bytes)
    {
        // The object is made for the stream to fill. A nonzero result from ReadInto means the read
        // failed, and the partly filled object is then freed along with the unique_ptr.
        auto trend = std::make_unique<TSuperTrend>(owl::streamableInit);
        if (ReadInto(*trend, bytes) != 0)
            return nullptr;
        return trend;
    }
};

// A new SuperTrend and a configured one, byte by byte, and back.
TEST_F(SuperTrendRecord, GoldenBytesAndRoundTrip)
{
    const std::unique_ptr<TSuperTrend> fresh(new TSuperTrend(10, 20, 210, 120, 1));
    const std::unique_ptr<TSuperTrend> configured(StConfigured());
    // The id 0xFFFFFFFF is an unset -1 seen as an unsigned word. Type 2 is Combined, the mode of a
    // new SuperTrend, and 0 is RealTime. The flags differ in their third word, which
    // SetUseDefaultScaling(1) turns on. The rows hold references, so both objects must outlive the
    // table.
    const struct {
        const TSuperTrend& Trend;
        std::uint32_t Id, Type;
        Bytes Flags;
    } cases[] = {
        {*fresh, 0xFFFFFFFF, 2, Concat({Words({5, 4, 0, 0, 0})})},
        {*configured, 3, 0, Concat({Words({5, 4, 1, 0, 0})})},
    };
    for (const auto& c : cases) {
        const TSuperTrend& t = c.Trend;
        // The pen count, 16, stands before the pens. After the hot keys come the save and pen
        // colour options, the logarithmic flag, the deadbands and the labels, the same four groups
        // in the same order as OlderFilesTakeDefaults adds them.
        const Bytes expected = Concat(
            {Prefix,
             Record("TSuperTrend",
                    Concat({GraphicPartAsOf(t, "A8.10a"), Word32(c.Id),
                            Words({c.Type, std::uint32_t(t.GetWindowId())}), LogFile(t), Word32(16),
                            Pens(t), Settings(t),
                            &t == fresh.get()
                                ? DefaultSpans()
                                : Words({300000, 5, 2, 60000,   1,  2, 6,      30000, 30, 1, 10000,
                                         10,     1, 5, 1800000, 30, 2, 600000, 10,    2,  10}),
                            FloatBytes(t.GetDefaultMinimum()), FloatBytes(t.GetDefaultMaximum()),
                            c.Flags, HotKeys(t),
                            Words({std::uint32_t(t.GetSaveAsText()),
                                   std::uint32_t(t.GetYMajorUsesPenColor()),
                                   std::uint32_t(t.GetYMinorUsesPenColor()),
                                   std::uint32_t(t.GetYLabelUsesPenColor())}),
                            Word32(t.IsLogarithmic() ? 1 : 0), Deadbands(t),
                            Words({std::uint32_t(t.GetLabelFormat()),
                                   std::uint32_t(t.GetExponentialAbove()),
                                   std::uint32_t(t.GetExponentialBelow())}),
                            FloatBytes(t.GetUpperThreshold()), FloatBytes(t.GetLowerThreshold()),
                            Word32(std::uint32_t(t.GetDecimalPlaces()))}))});
        // Writing the object itself gives the Record form. The manager's copies are written
        // through pointers and have the NewRecord form instead.
        const Bytes written = Written([&](owl::opstream& os) { os << t; });
        EXPECT_EQ(Hex(written), Hex(expected));
        const std::unique_ptr<TSuperTrend> read = Read(written);
        ASSERT_NE(read, nullptr);
        // A stored -1 reads as 1.
        if (t.GetSuperTrendId() >= 0) {
            // The id takes part in IsEqual, so the full comparison works just where the id
            // survives the read unchanged.
            EXPECT_TRUE(read->IsEqual(t));
        } else {
            EXPECT_EQ(read->GetSuperTrendId(), 1);
        }
        // The span in force is the normal span, every field of it.
        EXPECT_TRUE(read->GetCurrentSpan() == t.GetNormalSpan());
    }
}

// Files that predate a group give its defaults.
TEST_F(SuperTrendRecord, OlderFilesTakeDefaults)
{
    const std::unique_ptr<TSuperTrend> trend(StConfigured());
    // Save as text 0, then the pen colour switches for major 1, minor 1 and label 0. The first two
    // are the opposite of the defaults 1 and 0, so a read that ignored this group would show.
    const Bytes options = Words({0, 1, 1, 0});
    const Bytes logarithmic = Word32(1);
    const Bytes deadbands = Deadbands(*trend);
    // Format 1, exponential above on and below off, thresholds 50 and -60, and one decimal place,
    // each set apart from the defaults where the table checks it.
    const Bytes labels = Concat({Words({1, 1, 0}), FloatBytes(50), FloatBytes(-60), Word32(1)});
    // Each row adds one group to the row before, so the expected values change a step at a time:
    // the deadband goes from 0 to 0.5 at A8.4c, and the label columns change at A8.5n.
    const struct {
        const char* Version;
        Bytes Groups;
        int SaveAsText, MajorPen;
        bool Logarithmic;
        float Deadband;
        int LabelFormat, Decimals;
        float Upper;
    } cases[] = {
        {"A4.0o", {}, 1, 0, false, 0.0f, 0, 3, 1000.0f},
        {"A8.0f", options, 0, 1, false, 0.0f, 0, 3, 1000.0f},
        {"A8.0k", Concat({options, logarithmic}), 0, 1, true, 0.0f, 0, 3, 1000.0f},
        {"A8.4c", Concat({options, logarithmic, deadbands}), 0, 1, true, 0.5f, 0, 3, 1000.0f},
        {"A8.5n", Concat({options, logarithmic, deadbands, labels}), 0, 1, true, 0.5f, 1, 1, 50.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        // The version must be in force before the read, because it decides which groups the reader
        // looks for. The row's groups have to be the ones that version has.
        SetFileVersion(c.Version);
        const std::unique_ptr<TSuperTrend> read = Read(OlderRecord(*trend, c.Version, 3, c.Groups));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetSaveAsText(), c.SaveAsText);
        EXPECT_EQ(read->GetYMajorUsesPenColor(), c.MajorPen);
        EXPECT_EQ(read->IsLogarithmic(), c.Logarithmic);
        // Slot 2 got 0.5 in StConfigured. A float holds 0.5 exactly, so a plain equality check is
        // enough.
        EXPECT_EQ(read->GetDeadband(2), c.Deadband);
        EXPECT_EQ(read->GetLabelFormat(), c.LabelFormat);
        EXPECT_EQ(read->GetDecimalPlaces(), c.Decimals);
        EXPECT_EQ(read->GetUpperThreshold(), c.Upper);
        // The lower threshold has no column of its own. The row with the labels group is also the
        // one with format 1, so the format tells -60 from the default -1000.
        EXPECT_EQ(read->GetLowerThreshold(), c.LabelFormat ? -60.0f : -1000.0f);
        // Older files hold a plain log file here; the SuperTrend's own log
        // file takes its settings.
        ASSERT_NE(read->GetLogFile(), nullptr);
        // The record holds a null log file, yet the read ends with one that has the name a new
        // SuperTrend's has. At the current version a null can stay null, as the test of null log
        // files shows.
        EXPECT_STREQ(read->GetLogFile()->name->GetText(), "STREND");
    }
}

// A negative stored id is its magnitude; the smallest value is 0.
TEST_F(SuperTrendRecord, NegativeIds)
{
    const std::unique_ptr<TSuperTrend> trend(new TSuperTrend(0, 0, 100, 50, 1));
    // Naming std::pair in the first element gives the list its type, so the others can be bare
    // braces. The magnitude of INT_MIN, 2147483648, is one more than an int can hold, so it cannot
    // follow the rule for the other negatives.
    for (const auto& [stored, id] : {std::pair{-7, 7}, {-1, 1}, {INT_MIN, 0}, {12, 12}}) {
        // The sign goes out as it is, as the 0xFFFFFFFF in the golden record shows; the change to
        // a magnitude happens in the read.
        trend->SetSuperTrendId(stored);
        const std::unique_ptr<TSuperTrend> read =
            Read(Written([&](owl::opstream& os) { os << *trend; }));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetSuperTrendId(), id) << stored;
    }
}

// A current record without a log file takes a copy of the registered
// SuperTrend's with the same id, and stays without one when there is none.
TEST_F(SuperTrendRecord, NullLogFileTakesTheRegisteredOne)
{
    const std::unique_ptr<TSuperTrend> trend(StConfigured());
    trend->SetLogFile(nullptr);
    // The same bytes are read twice, first without a manager and then with one, so the difference
    // in the result comes from the registered SuperTrend alone.
    const Bytes written = Written([&](owl::opstream& os) { os << *trend; });
    const std::unique_ptr<TSuperTrend> alone = Read(written);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->GetLogFile(), nullptr);

    TSuperTrendMgr manager;
    // Declared after the manager and so destroyed before it, which keeps the manager alive for as
    // long as it is the singleton.
    const ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr> project(manager);
    TSuperTrend namesake(0, 0, 100, 50, 1);
    // This has to be the 3 that StConfigured put into the written record, or the lookup by id
    // would find no match.
    namesake.SetSuperTrendId(3);
    // Set before Register, because the manager keeps a copy of its own; a change to namesake made
    // afterwards would not reach it.
    namesake.GetLogFile()->maxFilesToKeep = 4;
    manager.Register(namesake);
    const std::unique_ptr<TSuperTrend> joined = Read(written);
    ASSERT_NE(joined, nullptr);
    ASSERT_NE(joined->GetLogFile(), nullptr);
    EXPECT_EQ(joined->GetLogFile()->maxFilesToKeep, 4);
}

// Pen counts the slots cannot hold, a log file that refers back to an
// object read before, and every cut fail the read.
TEST_F(SuperTrendRecord, DamagedRecordsFail)
{
    const std::unique_ptr<TSuperTrend> trend(StConfigured());
    const Bytes part = GraphicPartAsOf(*trend, "A8.10a");
    // 17 is one more than the slots hold. 0xFFFFFFFF is -1 when taken as an int, so a signed check
    // for counts above 16 would not catch it.
    for (const std::uint32_t count : {17u, 0xFFFFFFFFu}) {
        const Bytes bytes =
            Concat({Prefix,
                    Record("TSuperTrend",
                           Concat({part, Word32(3), Words({0, 8}), NullPointer, Word32(count)}))});
        EXPECT_EQ(Read(bytes), nullptr) << count;
    }
    const Bytes shared =
        Concat({Prefix,
                Record("TSuperTrend",
                       Concat({part, Word32(3), Words({0, 8}), BackReference(0), Word32(0)}))});
    EXPECT_EQ(Read(shared), nullptr);

    // Written through a pointer, the same form as the manager's bytes in its own test of cuts.
    const Bytes whole = Written([&](owl::opstream& os) { os << trend.get(); });
    ExpectEveryCutFails<TSuperTrend>(whole);
}

// The SuperTrend manager's record: the next id, the number of copies, then
// each copy as a SuperTrend record.
class SuperTrendMgrRecord : public CurrentFileVersionFixture {
  protected:
    // Both SuperTrends are gone when the constructor ends, but the tests go on using At(0) and
    // At(1), since the manager holds copies. Registering one whose id is -1 gives it the next
    // number: 0 for placed, 1 for configured, which leaves 2 as the next id.
    SuperTrendMgrRecord()
    {
        TSuperTrend placed(10, 20, 210, 120, 1);
        // A mark on the first copy, looked for again after the manager has been read back.
        placed.SetWindowId(4);
        Manager.Register(placed);
        const std::unique_ptr<TSuperTrend> configured(StConfigured());
        // Takes away the 3 from StConfigured, so that the manager numbers this one itself.
        configured->SetSuperTrendId(-1);
        Manager.Register(*configured);
    }

    static Bytes Copy(const TSuperTrend& trend)
    {
        // StBody is needed because ManagerBytes puts the single Prefix in front of the whole
        // stream.
        return StBody(Written([&](owl::opstream& os) { os << &trend; }));
    }
    static Bytes ManagerBytes(const Bytes& data)
    {
        return Concat({Prefix, NewRecord("TSuperTrendMgr", data)});
    }
    Bytes Whole() const
    {
        // The two 2s are separate fields, the next id and the count. They are equal here by
        // coincidence of the fixture's two registrations.
        return ManagerBytes(Concat({Words({2, 2}), Copy(*Manager.At(0)), Copy(*Manager.At(1))}));
    }

    TSuperTrendMgr Manager;
};

// The copies are real SuperTrend records with the ids the manager gave;
// they read back equal, and the record writes the same bytes again.
TEST_F(SuperTrendMgrRecord, HoldsRealSuperTrendRecords)
{
    ASSERT_EQ(Manager.GetCount(), 2);
    EXPECT_EQ(Manager.At(0)->GetSuperTrendId(), 0);
    EXPECT_EQ(Manager.At(1)->GetSuperTrendId(), 1);
    const Bytes expected = Whole();
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &Manager; })), Hex(expected));

    const auto read = ReadDamagedPointer<TSuperTrendMgr>(expected);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 2);
    EXPECT_EQ(read->GetNextId(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(read->At(i)->IsEqual(*Manager.At(i))) << i;
    EXPECT_EQ(read->At(0)->GetWindowId(), 4);
    // Writing the manager that was read must give the first bytes again, so nothing in the record
    // is lost or reordered by a read and a write.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << read.get(); })), Hex(expected));
}

TEST_F(SuperTrendMgrRecord, NullCopiesAreDropped)
{
    const Bytes first = Copy(*Manager.At(0));
    const auto read = ReadDamagedPointer<TSuperTrendMgr>(
        ManagerBytes(Concat({Words({2, 2}), NullPointer, first})));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 1);
    // The count is written from what is held, now 1. The next id stays 2 although the copy left
    // has id 0, so it is kept as stored and not worked out again from the copies.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << read.get(); })),
              Hex(ManagerBytes(Concat({Words({2, 1}), first}))));
}

// A copy that refers back to one read before it, a damaged copy, counts
// beyond the data and every cut fail the read; repeated, the failed reads
// leave nothing of the copies they had built.
TEST_F(SuperTrendMgrRecord, DamagedCopiesAndCountsFailTheRead)
{
    const Bytes first = Copy(*Manager.At(0));
    const std::unique_ptr<TSuperTrend> crowded(StConfigured());
    // One pen too many, in the NewRecord form that a copy inside the manager needs.
    const Bytes seventeenPens = NewRecord("TSuperTrend",
                                          Concat({GraphicPartAsOf(*crowded, "A8.10a"), Word32(3),
                                                  Words({0, 8}), NullPointer, Word32(17)}));
    // The rows start with a good copy, so something has been built by the time the read fails. The
    // third row announces three copies and holds two. The last two counts are negative when taken
    // as an int, -1 and the smallest value.
    const Bytes damaged[] = {
        // The manager is object 0 of the stream, its first copy object 1.
        Concat({Words({2, 2}), first, BackReference(1)}),
        Concat({Words({2, 2}), first, seventeenPens}),
        Concat({Words({2, 3}), first, first}),
        Concat({Words({2, 0xFFFFFFFF}), first}),
        Concat({Words({2, 0x80000000}), first}),
    };
    for (const Bytes& data : damaged) {
        SCOPED_TRACE(Hex(data));
        EXPECT_EQ(ReadDamagedPointer<TSuperTrendMgr>(ManagerBytes(data)), nullptr);
        // Twenty SuperTrends left behind would hold far more.
        EXPECT_LT(HeapGrowthOver(20, [&] { ReadDamagedPointer<TSuperTrendMgr>(ManagerBytes(data)); }),
                  16 * 1024);
    }
    ExpectEveryCutFails<TSuperTrendMgr>(Whole());
}

class SuperTrendReport : public CurrentFileVersionFixture {
  protected:
    SuperTrendReport() { CreateReportBuffer(); }
    static std::wstring Report(const TSuperTrend& trend)
    {
        // The buffer is global, so text from an earlier report has to go before this one is
        // written.
        gReportBuffer->Clear();
        trend.WriteReport();
        return gReportBuffer->GetText();
    }
    static std::wstring After(const std::wstring& report, const wchar_t* heading)
    {
        // The result starts with the heading itself and runs to the end of the report. A missing
        // heading gives an empty string, which the tests can tell from a found one.
        const std::size_t at = report.find(heading);
        return at == std::wstring::npos ? std::wstring() : report.substr(at);
    }
};

TEST_F(SuperTrendReport, ConfiguredSuperTrend)
{
    const std::unique_ptr<TSuperTrend> trend(StConfigured());
    const std::wstring report = Report(*trend);
    const std::wstring setup = After(report, L"\r\nSuperTrend - Setup\r\n\r\n");
    ASSERT_FALSE(setup.empty());
    // The comparison stops before the log file's own settings and starts again at "SuperTrend ID",
    // so that stretch is not checked. If "Log File:" were missing, substr would take the whole
    // rest and the comparison would fail.
    EXPECT_EQ(setup.substr(0, setup.find(L"Log File:")),
              L"\r\nSuperTrend - Setup\r\n\r\n"
              L"Trend Type                    : Real-Time\r\n"
              L"Background Color              : Red = 0, Green = 0, Blue = 0\r\n\r\n"
              L"Computer Saving Data       : Local computer\r\n");
    const std::wstring afterLog = After(report, L"SuperTrend ID");
    // The values follow StConfigured where it sets them and the defaults elsewhere: pen 1 has its
    // range of -5 to 250, pen 2 the default 0 to 100. The hot key part lists the two actions that
    // have keys, and the pen part lists the two active pens.
    EXPECT_EQ(afterLog,
              L"SuperTrend ID                 : 0003\r\n"
              L"Save Data as                  : Binary File\r\n\r\n"
              L"Refresh Group                 : 0\r\n"
              L"Disable Scanning              : Never\r\n\r\n"
              L"\r\nSuperTrend - X-Axis\r\n\r\n"
              L"Time Span                     : 5\r\n"
              L"Time Units                    : Minutes\r\n"
              L"Major Divisions               : 1\r\n"
              L"Major Division Time Units     : Minutes\r\n"
              L"Major Division Color          : Red = 128, Green = 128, Blue = 128\r\n"
              L"Minor Division Color          : Red = 64, Green = 64, Blue = 64\r\n"
              L"Label Color                   : Red = 192, Green = 192, Blue = 192\r\n\r\n"
              L"\r\nSuperTrend - Y-Axis\r\n\r\n"
              L"Major Divisions               : 5\r\n"
              L"Minor Divisions               : 4\r\n"
              L"Display Labels As             : Decimal\r\n"
              L"Exponential if Greater Than   : 500.000000\r\n"
              L"Exponential if Less Than      : -500.000000\r\n"
              L"Number of Decimal Places      : 2\r\n\r\n"
              L"Scaling                       : Default\r\n"
              L"Default Maximum Value         : 90.000000\r\n"
              L"Default Minimum Value         : -10.000000\r\n"
              L"Is Logarithmic                : Yes\r\n\r\n"
              L"Major Division Color          : Active Pen Color\r\n"
              L"Minor Division Color          : Active Pen Color\r\n"
              L"Label Color                   : Red = 192, Green = 192, Blue = 192\r\n\r\n"
              L"\r\nSuperTrend - Zoom\r\n\r\n"
              L"Zoom In:\r\n"
              L"Time Span                     : 30\r\n"
              L"Time Units                    : Seconds\r\n"
              L"Major Division Span           : 10\r\n"
              L"Major Division Units          : Seconds\r\n"
              L"Minor Divisions               : 5\r\n\r\n"
              L"Zoom Out:\r\n"
              L"Time Span                     : 30\r\n"
              L"Time Units                    : Minutes\r\n"
              L"Major Division Span           : 10\r\n"
              L"Major Division Units          : Minutes\r\n"
              L"Minor Divisions               : 10\r\n\r\n"
              L"\r\nSuperTrend - HotKeys\r\n\r\n"
              L"Zoom In                       :Ctrl + F1\r\n"
              L"Historical Mode               :Shift + A\r\n"
              L"\r\nSuperTrend - Pens (1-16)\r\n\r\n"
              L"Pen 01                      :\r\n"
              L"Pen Name                      : Flow\r\n"
              L"Pen Maximum Value             : 250.000000\r\n"
              L"Pen Minimum Value             : -5.000000\r\n\r\n"
              L"Pen Line Color                : Red = 255, Green = 255, Blue = 255\r\n"
              L"Pen Line Width                : 2\r\n\r\n"
              L"Pen Marker Enabled            : Yes\r\n"
              L"Pen Marker Width              : 2\r\n\r\n"
              L"Logging Resolution            : 6\r\n"
              L"Logging Deadband              : Discrete\r\n"
              L"Value Deadband                : 0.500000\r\n"
              L"Force Logging Every           : 3 Hours\r\n"
              L"Pen 02                      :\r\n"
              L"Pen Name                      : Level\r\n"
              L"Pen Maximum Value             : 100.000000\r\n"
              L"Pen Minimum Value             : 0.000000\r\n\r\n"
              L"Pen Line Color                : Red = 0, Green = 255, Blue = 0\r\n"
              L"Pen Line Width                : 2\r\n\r\n"
              L"Pen Marker Enabled            : No\r\n"
              L"Pen Marker Width              : 2\r\n\r\n"
              L"Logging Resolution            : 6\r\n"
              L"Logging Deadband              : Value\r\n"
              L"Value Deadband                : 0.500000\r\n"
              L"\r\n");
}

// Without hot keys only the heading stands; a pen forced in minutes says so;
// a pen without a name reports an empty one.
TEST_F(SuperTrendReport, WithoutHotKeys)
{
    TSuperTrend trend(0, 0, 100, 50, 1);
    trend.GetPen(4).SetActive(1);
    trend.GetPen(4).SetForceLogging(2, TSuperTrendPen::flMinutes);
    const std::wstring report = Report(trend);
    // One search covers two rules: nothing stands between the hot key heading and the pen heading,
    // and the inactive pens 1 to 3 are skipped, so the first pen listed is 04.
    EXPECT_NE(
        report.find(L"\r\nSuperTrend - HotKeys\r\n\r\n\r\nSuperTrend - Pens (1-16)\r\n\r\nPen 04"),
        std::wstring::npos);
    EXPECT_NE(report.find(L"Pen Name                      : \r\n"), std::wstring::npos);
    EXPECT_NE(report.find(L"Force Logging Every           : 2 Minutes\r\n"), std::wstring::npos);
    EXPECT_NE(report.find(L"Trend Type                    : Combined\r\n"), std::wstring::npos);
}

} // namespace
