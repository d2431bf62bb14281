// The trend's model and record: placement and its minimum size, the
// scaling rule, copies and equality, the report, tag replacement, the
// record with its version gates and the switching mark, hostile input, and
// the trend manager's record holding real trends.

#include "trends/Trend.h"

#include "dynattr/DynObjInterface.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "shapes/Rectangle.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/TrendMgr.h"
#include "trends/TrendPen.h"

#include "HeapCeiling.h"
#include "support/FileVersionFixtures.h"
#include "support/GraphicPartBytes.h"
#include "support/HeapUse.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cwchar>
#include <memory>
#include <new>
#include <string>

using namespace testing_support;

namespace {

using TrendCorners = std::array<int, 4>;

// Same order as the constructor's arguments, so expected corners can be compared as they are
// written.
TrendCorners TrendCornersOf(const TMathRect& r)
{
    return {r.Left(), r.Top(), r.Right(), r.Bottom()};
}

TEST(TrendModel, APlacedTrendKeepsItsMinimumSizeAndDefaults)
{
    // A drag of only 10 x 10 pixels grows to 90 x 45 with its first corner fixed: 100 + 90 = 190
    // and 100 + 45 = 145.
    const TTrend dragged(100, 100, 110, 110, 1);
    EXPECT_EQ(TrendCornersOf(dragged), (TrendCorners{100, 100, 190, 145}));
    EXPECT_EQ(TrendCornersOf(TTrend(10, 20, 300, 220, 1)), (TrendCorners{10, 20, 300, 220}));

    EXPECT_STREQ(dragged.GetTitle().GetText(), L"Example Trend");
    EXPECT_EQ(dragged.GetColor(TTrend::ChartColor).GetValue(), RGB(255, 255, 255));
    EXPECT_EQ(dragged.GetColor(TTrend::BorderColor).GetValue(), RGB(0, 0, 255));
    EXPECT_EQ(dragged.GetColor(TTrend::XMinorColor).GetValue(), RGB(127, 127, 127));
    EXPECT_EQ(dragged.GetColor(TTrend::YLabelColor).GetValue(), RGB(0, 0, 0));
    EXPECT_TRUE(dragged.GetSettings() == TTrendSettings());
    EXPECT_EQ(dragged.GetSettings().TimeSpan, 60);
    // The ids stay at -1 until a manager or the caller assigns them.
    EXPECT_EQ(dragged.GetTrendId(), -1);
    EXPECT_EQ(dragged.GetWindowId(), -1);
    // The pens exist from the start, each knowing its own number; being in use is a separate flag,
    // and it starts at 0.
    for (int number = 0; number < TTrend::PenCount; ++number) {
        const TTrendPen* pen = dragged.GetPen(number);
        ASSERT_NE(pen, nullptr) << number;
        EXPECT_EQ(pen->GetPenNumber(), number);
        EXPECT_EQ(pen->IsInUse(), 0);
    }
    // A number past the last pen answers null, so callers with a number from outside have to check
    // the result.
    EXPECT_EQ(dragged.GetPen(4), nullptr);
    EXPECT_STREQ(dragged.GetTypeLabel(), "Trend");
    EXPECT_EQ(dragged.CanRotate(), 0);
}

// A trend's corners before and after scaling by separate percentages for width and height.
struct TrendScaleCase {
    const char* Name;
    TrendCorners Before;
    int XPercent;
    int YPercent;
    TrendCorners After;
};

// 100 x 50 at 50 % gives 50 x 25; the minimum rule then scales by
// 9050 / 50 = 181 % and 4550 / 25 = 182 %, to 90 x 45 (truncated).
const TrendScaleCase TrendScaleCases[] = {
    {"minimum rule", {0, 0, 100, 50}, 50, 50, {0, 0, 90, 45}},
    {"large enough stays", {10, 10, 210, 110}, 50, 50, {10, 10, 110, 60}},
    {"only the height", {0, 0, 300, 100}, 100, 30, {0, 0, 300, 45}},
    // Scaled to nothing: the minimum directly, no division by zero.
    {"one percent", {0, 0, 100, 50}, 1, 1, {0, 0, 90, 45}},
};

// Each axis has its own minimum: 300 x 100 at 100 % and 30 % keeps its width of 300, while the
// height of 30 is raised to 45.
TEST(TrendModel, ScalingKeepsTheMinimumSize)
{
    for (const TrendScaleCase& c : TrendScaleCases) {
        SCOPED_TRACE(c.Name);
        TTrend trend(c.Before[0], c.Before[1], c.Before[2], c.Before[3], 1);
        trend.ScaleBy(c.XPercent, c.YPercent);
        const TrendCorners after = TrendCornersOf(trend);
        // The first corner is the fixed point of the scaling and is compared exactly. The opposite
        // one may be a pixel off, because the percentages are whole numbers and truncate.
        EXPECT_EQ(after[0], c.After[0]);
        EXPECT_EQ(after[1], c.After[1]);
        EXPECT_NEAR(after[2], c.After[2], 1);
        EXPECT_NEAR(after[3], c.After[3], 1);
        EXPECT_GE(trend.Width(), TTrend::MinimumWidth - 1);
        EXPECT_GE(trend.Height(), TTrend::MinimumHeight - 1);
        // The trend still holds a single part at its top level, so scaling has not left an old
        // layout beside the new one.
        EXPECT_EQ(trend.GetCount(), 1);
    }
}

TEST(TrendModel, CopiesAreEqualWhateverTheirIdsAndCorners)
{
    TTrend trend(0, 0, 200, 100, 1);
    // The values set here differ from the defaults, so a clone that missed one of them would show
    // it.
    trend.SetTrendId(4);
    trend.SetWindowId(9);
    trend.GetPen(1)->SetInUse(true);
    // Clone hands over ownership of a new object through a base pointer, hence the smart pointer
    // and the cast below.
    const std::unique_ptr<TGraphic> copy(trend.Clone());
    auto& clone = static_cast<TTrend&>(*copy);
    EXPECT_EQ(clone.GetTrendId(), 4);
    EXPECT_EQ(clone.GetWindowId(), 9);
    EXPECT_EQ(clone.GetPen(1)->IsInUse(), 1);
    EXPECT_EQ(TrendCornersOf(clone), TrendCornersOf(trend));
    // Ids and position say where a trend belongs, not what it is, so equality has to hold after
    // all three are changed.
    clone.SetTrendId(5);
    clone.SetWindowId(6);
    clone.MoveBy(TMMIPoint(10, 10));
    EXPECT_TRUE(clone.IsEqual(trend));

    // Each entry changes one property that equality has to notice. A property added to the trend
    // and to IsEqual needs an entry here as well.
    const std::pair<const char*, void (*)(TTrend&)> changes[] = {
        {"title", [](TTrend& t) { t.GetTitle() = L"Other"; }},
        {"colour", [](TTrend& t) { t.GetColor(TTrend::YMinorColor).SetRGB(1, 2, 3); }},
        {"setting", [](TTrend& t) { t.EditSettings().YMinimum = -5; }},
        {"disable mode", [](TTrend& t) { t.SetDisableMode(TTrend::DisableMinimized); }},
        {"scan group", [](TTrend& t) { t.SetScanGroupHandle(3); }},
        {"pen", [](TTrend& t) { t.GetPen(2)->SetInUse(true); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // A fresh clone for each change, or the first difference would hide whether the later ones
        // are noticed.
        const std::unique_ptr<TGraphic> other(trend.Clone());
        change(static_cast<TTrend&>(*other));
        EXPECT_FALSE(other->IsEqual(trend));
    }
    // Copying from null is allowed and leaves the empty trend without parts.
    TTrend empty;
    empty.CopyFrom(nullptr);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(TrendModel, FlipsAndMovesKeepTheLayoutReadable)
{
    TTrend trend(10, 10, 210, 110, 1);
    // A flip about the origin moves the trend but must keep its width of 200 and its single
    // top-level part.
    trend.FlipHorizontal(TMMIPoint(0, 0));
    EXPECT_EQ(trend.GetCount(), 1);
    EXPECT_EQ(trend.Width(), 200);
    trend.MoveBy(TMMIPoint(5, 7));
    // The frame lies one pixel inside the trend's corner and has to follow the move.
    EXPECT_EQ(trend.GetFrame()->Left(), trend.Left() + 1);
    EXPECT_EQ(trend.GetFrame()->Top(), trend.Top() + 1);
    // The trend ends one pixel beyond the corner it is given: a corner at Left + 301 puts the
    // right edge at Left + 302.
    TMMIPoint corner(trend.Left() + 301, trend.Top() + 151);
    trend.SetSecondCorner(&corner);
    EXPECT_EQ(trend.Right(), corner.X + 1);
    EXPECT_EQ(trend.Bottom(), corner.Y + 1);
}

// The report of a trend as the shared report buffer collects it.
std::wstring TrendReport(const TTrend& trend)
{
    // WriteReport takes no target and adds to the shared buffer, so the buffer must exist before
    // the call, and a new one keeps earlier reports out.
    gReportBuffer = std::make_unique<THugeBufferW>(4096, 2.0F);
    trend.WriteReport();
    // The text is copied into a string of its own before the buffer is released; a null text
    // becomes an empty string.
    std::wstring text = gReportBuffer->GetText() != nullptr ? gReportBuffer->GetText() : L"";
    gReportBuffer.reset();
    return text;
}

TEST(TrendModel, TheReportListsThePensInUseOnly)
{
    TTrend trend(0, 0, 200, 100, 1);
    std::wstring report = TrendReport(trend);
    // The position and length of this line tell where the next one must begin. Finding the chart
    // colour exactly there proves that no pen section stands between them.
    const std::wstring title = L"Title                         : Example Trend\r\n";
    const std::size_t at = report.find(title);
    ASSERT_NE(at, std::wstring::npos) << report;
    // Without pens in use the title is followed by the chart colour.
    EXPECT_EQ(
        report.find(L"Chart Color                   : Red = 255, Green = 255, Blue = 255\r\n"),
        at + title.size());

    // Pens are numbered from 0 in code and from 1 in the report, so pen 2 appears as "Pen 3". Its
    // minimum was never set and still gets a line, with nothing after the colon.
    trend.GetPen(2)->SetInUse(true);
    trend.GetPen(2)->SetMaxText("250");
    report = TrendReport(trend);
    EXPECT_EQ(report.find(L"Pen 1\r\n"), std::wstring::npos);
    EXPECT_NE(report.find(L"Pen 3\r\n=====\r\nMaximum Value                 : 250\r\n"
                          L"Minimum Value                 : \r\n"
                          L"Pen Color                     : Red = 0, Green = 0, Blue = 0\r\n"
                          L"Pen Width                     : 1\r\n"),
              std::wstring::npos)
        << report;
    // The remaining sections show the default settings. Some entries span several lines, which
    // also fixes the order of the lines and the blank line before a section heading.
    for (const wchar_t* line :
         {L"Time Span                     : 60\r\n", L"Time Span Units               : Seconds\r\n",
          L"Disable Trend                 : Never\r\n",
          L"\r\nX-Axis Info\r\nMajor Divisions               : 4\r\n",
          L"Labels Position               : Bottom\r\n",
          L"Label Format Seconds          : Yes\r\n\r\nY-Axis Info\r\nMajor Divisions              "
          L" : 5\r\n",
          L"Labels Position               : Left\r\nMinimum Value                 : 0\r\n"
          L"Maximum Value                 : 100\r\n"})
        EXPECT_NE(report.find(line), std::wstring::npos) << std::wstring(line);
}

TEST(TrendModel, ReplaceTagsChangesTheTitleOnlyForObjectTexts)
{
    TTrend trend(0, 0, 200, 100, 1);
    trend.GetTitle() = L"Pump speed";
    TReplaceTagRequest request;
    request.SearchFor = TReplaceTagRequest::SearchExactText;
    std::wcscpy(request.FindStringW, L"Pump");
    std::wcscpy(request.ReplaceStringW, L"Fan");
    // A request for tags alone leaves the title as it is, although the text matches.
    request.InTags = 1;
    trend.ReplaceTags(request);
    EXPECT_STREQ(trend.GetTitle().GetText(), L"Pump speed");
    // InTags stays set for the second call, so this flag is the only difference between the two
    // results.
    request.InObjectText = 1;
    trend.ReplaceTags(request);
    EXPECT_STREQ(trend.GetTitle().GetText(), L"Fan speed");
}

class TrendStream : public FileVersionFixture {
  protected:
    // A trend without pens, so that its graphic part is only the graphic's.
    static std::unique_ptr<TTrend> PlainTrend()
    {
        auto trend = std::make_unique<TTrend>(0, 0, 200, 100, 1);
        trend->DeleteAttributes();
        // These are the values TrendTail expects: a blue border and black major lines on the X
        // axis.
        trend->GetColor(TTrend::BorderColor).SetRGB(0, 0, 255);
        trend->GetColor(TTrend::XMajorColor).SetRGB(0, 0, 0);
        return trend;
    }

    // The trend's data after the graphic part, as the version stores it.
    static Bytes TrendTail(const Bytes& title, bool disableStored, bool idsStored, int trendId,
                           int windowId)
    {
        // The order is that of the record: the title, the eight colours, the settings as 32-bit
        // words, then the fields that only some versions store. The settings are the defaults, so
        // a trend compared with these bytes must not have changed them.
        Bytes tail = Concat(
            {title, ColorPointer(255, 255, 255), ColorPointer(0, 0, 255), ColorPointer(0, 0, 0),
             ColorPointer(127, 127, 127), ColorPointer(0, 0, 0), ColorPointer(0, 0, 0),
             ColorPointer(127, 127, 127), ColorPointer(0, 0, 0),
             Words({1, 60, 0, 1, 4, 2, 1, 5, 4, 1, 0, 1, 1, 1, 1, 100, 0, 7, 0, 9, 30, 15})});
        // The stored mode is fixed at 2, which is DisableMinimized; a trend compared with this
        // tail has to be set to it.
        if (disableStored)
            tail = Concat({tail, Word32(2)});
        // Both ids are stored or neither is. The cast keeps the bits of a negative id, so -5 is
        // stored as FFFFFFFB.
        if (idsStored)
            tail = Concat({tail, Word32(static_cast<std::uint32_t>(trendId)),
                           Word32(static_cast<std::uint32_t>(windowId))});
        return tail;
    }

    // The version of the graphic part is passed separately, because the gate cases pair old file
    // versions with a later form of that part.
    static Bytes TrendBytes(const TTrend& trend, const char* graphicVersion, const Bytes& tail)
    {
        return Concat(
            {Prefix, NewRecord("TTrend", Concat({GraphicPartAsOf(trend, graphicVersion), tail}))});
    }
};

// The expected bytes are built by hand, so writer and reader are each checked against the format
// and not merely against each other.
TEST_F(TrendStream, WritesItsRecordByteForByteAndReadsItBack)
{
    SetFileVersion("A8.10a");
    const auto trend = PlainTrend();
    trend->SetDisableMode(TTrend::DisableMinimized);
    trend->SetTrendId(7);
    trend->SetWindowId(3);
    const Bytes expected =
        TrendBytes(*trend, "A8.10a", TrendTail(WidePointer(L"Example Trend"), true, true, 7, 3));
    const Bytes written =
        Written([&trend](owl::opstream& os) { os << static_cast<const TTrend*>(trend.get()); });
    EXPECT_EQ(Hex(written), Hex(expected));

    // Reads the hand-built bytes, not the written ones, so a mistake shared by writer and reader
    // cannot cancel out.
    const auto read = ReadDamagedPointer<TTrend>(expected);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*trend));
    // IsEqual ignores ids and corners, so they need checks of their own.
    EXPECT_EQ(read->GetTrendId(), 7);
    EXPECT_EQ(read->GetWindowId(), 3);
    EXPECT_EQ(read->HasSwitchingMark(), 0);
    EXPECT_EQ(TrendCornersOf(*read), TrendCornersOf(*trend));
    EXPECT_EQ(read->GetCount(), 1);
    // A record that ends too early must fail the read and not yield a half-filled trend.
    ExpectEveryCutFails<TTrend>(expected);
}

// An id the switching check put into its negative form is written as it
// is, reads back with the mark, and is written the same again.
TEST_F(TrendStream, ASwitchingIdSurvivesAWriteAndARead)
{
    SetFileVersion("A8.10a");
    // INT_MIN is the edge case: it has no positive counterpart in an int, so it cannot simply be
    // negated.
    for (const int stored : {-5, INT_MIN}) {
        SCOPED_TRACE(stored);
        const auto trend = PlainTrend();
        trend->SetTrendId(stored);
        trend->SetDisableMode(TTrend::DisableClosed);
        const Bytes written =
            Written([&trend](owl::opstream& os) { os << static_cast<const TTrend*>(trend.get()); });
        // The id is followed by the window id of 4 bytes and one closing byte, so it begins 9
        // bytes before the end and stops 5 before it.
        const Bytes tail = Bytes(written.end() - 9, written.end() - 5);
        EXPECT_EQ(Hex(tail), Hex(Word32(static_cast<std::uint32_t>(stored))));
        const auto read = ReadDamagedPointer<TTrend>(written);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->HasSwitchingMark(), 1);
        // The sign becomes the mark and the rest the id: -5 reads as 5 with the mark, and INT_MIN
        // as 0 with the mark.
        EXPECT_EQ(read->GetTrendId(), stored == INT_MIN ? 0 : 5);
        // Writing joins id and mark again. For id 0 with the mark this has to give INT_MIN, since
        // a negated 0 would lose the mark.
        const Bytes again =
            Written([&read](owl::opstream& os) { os << static_cast<const TTrend*>(read.get()); });
        EXPECT_EQ(Hex(again), Hex(written));
    }
}

// The fields up to StoredId describe the record that is built; those from TrendId on are what
// reading it has to give.
struct TrendGateCase {
    const char* Version;
    bool NarrowTitle;
    bool DisableStored;
    bool IdsStored;
    // Goes into the record only when IdsStored is set; elsewhere it has no effect.
    int StoredId;
    int TrendId;
    int SwitchingMark;
    int WindowId;
    int DisableMode;
};

// Neighbouring rows stand on either side of a gate: the title is wide from A8.5o, the ids are
// stored from A4.0g and the disable mode from 2.4.5. The first three rows share one version and
// differ only in the sign and size of the stored id.
const TrendGateCase TrendGateCases[] = {
    {"A8.10a", false, true, true, 7, 7, 0, 3, 2},
    {"A8.10a", false, true, true, -7, 7, 1, 3, 2},
    {"A8.10a", false, true, true, INT_MIN, 0, 1, 3, 2},
    {"A8.5o", false, true, true, 7, 7, 0, 3, 2},
    {"A8.5n", true, true, true, -2, 2, 1, 3, 2},
    {"A4.0g", true, true, true, 7, 7, 0, 3, 2},
    // Without ids: -1, which the switching rule reads as 1 with the mark.
    {"A4.0f", true, true, false, 0, 1, 1, -1, 2},
    {"2.4.5", true, true, false, 0, 1, 1, -1, 2},
    {"2.4.4", true, false, false, 0, 1, 1, -1, 0},
};

TEST_F(TrendStream, VersionGatesAndTheSwitchingMark)
{
    for (const TrendGateCase& c : TrendGateCases) {
        SCOPED_TRACE(testing::Message() << c.Version << " id " << c.StoredId);
        // The reader takes its gates from this setting, so it must match the version the bytes are
        // built for.
        SetFileVersion(c.Version);
        const auto trend = PlainTrend();
        // Dotted versions predate every gate of the graphic part.
        const char* graphicVersion = c.Version[0] == 'A' ? c.Version : "A4.0a";
        const Bytes title =
            c.NarrowTitle ? VantikStringPointer("Old title", 16) : WidePointer(L"Old title");
        // Window id 3 is always passed but reaches the record only with the ids; without them the
        // trend keeps -1.
        const auto read = ReadDamagedPointer<TTrend>(TrendBytes(
            *trend, graphicVersion, TrendTail(title, c.DisableStored, c.IdsStored, c.StoredId, 3)));
        ASSERT_NE(read, nullptr);
        // The text differs from the default title, so it can only have come from the record.
        EXPECT_STREQ(read->GetTitle().GetText(), L"Old title");
        EXPECT_EQ(read->GetTrendId(), c.TrendId);
        EXPECT_EQ(read->HasSwitchingMark(), c.SwitchingMark);
        EXPECT_EQ(read->GetWindowId(), c.WindowId);
        EXPECT_EQ(read->GetDisableMode(), c.DisableMode);
        // The settings follow the title and the colours. A title read in the wrong width would
        // shift them, so a time span of 60 shows that the reader stayed in step.
        EXPECT_EQ(read->GetSettings().TimeSpan, 60);
    }
}

TEST_F(TrendStream, NullTitlesAndColoursReadAsDefaults)
{
    // One version with a wide title and one with a narrow title, since each form has its own null
    // to handle.
    for (const char* version : {"A8.10a", "A8.5n"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        const auto trend = PlainTrend();
        Bytes tail = Concat({NullPointer});
        for (int i = 0; i < TTrend::ColorCount; ++i)
            tail = Concat({tail, NullPointer});
        // The settings as in TrendTail, with the last three words being disable mode 0, id 7 and
        // window 3.
        tail = Concat({tail, Words({1, 60, 0,   1, 4, 2, 1, 5,  4,  1, 0, 1, 1,
                                    1, 1,  100, 0, 7, 0, 9, 30, 15, 0, 7, 3})});
        const auto read = ReadDamagedPointer<TTrend>(TrendBytes(*trend, version, tail));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->GetTitle().GetText() != nullptr ? read->GetTitle().GetText() : L"", L"");
        // A null colour reads as black, not as the white that a placed trend starts with.
        EXPECT_EQ(read->GetColor(TTrend::ChartColor).GetValue(), RGB(0, 0, 0));
        // The report prints the title and the colours, so it must also cope with what nulls leave
        // behind.
        EXPECT_FALSE(TrendReport(*read).empty());
    }
}

TEST_F(TrendStream, TheManagerHoldsRealTrendRecords)
{
    SetFileVersion("A8.10a");
    TTrendMgr manager;
    auto trend = PlainTrend();
    trend->SetWindowId(4);
    manager.Register(*trend);
    manager.Register(*trend);
    // Register writes the new id back into the caller's trend. Registering the same trend twice
    // therefore makes two copies, with ids 0 and 1, and leaves it holding 1.
    EXPECT_EQ(trend->GetTrendId(), 1);
    // The tail is asked for without its gated fields because it would fix the disable mode at 2.
    // This trend never set one, so mode 0, id 0 and window 4 are added by hand.
    const Bytes first = NewRecord(
        "TTrend",
        Concat({GraphicPartAsOf(*manager.At(0), "A8.10a"),
                TrendTail(WidePointer(L"Example Trend"), false, false, 0, 0), Words({0, 0, 4})}));
    const Bytes second = NewRecord(
        "TTrend",
        Concat({GraphicPartAsOf(*manager.At(1), "A8.10a"),
                TrendTail(WidePointer(L"Example Trend"), false, false, 0, 0), Words({0, 1, 4})}));
    // The two words before the copies are both 2: two copies held, and 2 as the next id to give.
    const Bytes expected =
        Concat({Prefix, NewRecord("TTrendMgr", Concat({Word32(2), Word32(2), first, second}))});
    const Bytes written = Written([&manager](owl::opstream& os) { os << &manager; });
    EXPECT_EQ(Hex(written), Hex(expected));

    const auto read = ReadDamagedPointer<TTrendMgr>(expected);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 2);
    EXPECT_EQ(read->At(1)->GetTrendId(), 1);
    EXPECT_EQ(read->At(1)->GetWindowId(), 4);
    // The next id has to survive the read, or a trend registered afterwards would get an id
    // already in use.
    EXPECT_EQ(read->GetNextTrendId(), 2);
    ExpectEveryCutFails<TTrendMgr>(expected);
}

// The manager's copies are not laid out, registered or read, and write the
// bytes a laid-out copy writes; a trend read on its own is laid out.
TEST_F(TrendStream, TheManagersCopiesStayUnlaidAndWriteAsLaidOutOnes)
{
    SetFileVersion("A8.10a");
    TTrendMgr manager;
    auto trend = PlainTrend();
    trend->SetWindowId(4);
    manager.Register(*trend);
    const TTrend& copy = *manager.At(0);
    EXPECT_FALSE(copy.IsLaidOut());
    // Cloned after Register, which gave the trend id 0, so the clone and the manager's copy carry
    // the same ids and their bytes can be compared.
    const std::unique_ptr<TGraphic> laidOut(trend->Clone());
    const auto bytesOf = [](const TGraphic& graphic) {
        return Written([&graphic](owl::opstream& os) { os << &graphic; });
    };
    EXPECT_EQ(Hex(bytesOf(copy)), Hex(bytesOf(*laidOut)));

    const auto read =
        ReadDamagedPointer<TTrendMgr>(Written([&manager](owl::opstream& os) { os << &manager; }));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_FALSE(read->At(0)->IsLaidOut());
    // The copy's own bytes, read outside a manager, give a trend that is laid out: the difference
    // lies in who reads the record, not in what it holds.
    const auto alone = ReadDamagedPointer<TTrend>(bytesOf(copy));
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(alone->IsLaidOut());
    EXPECT_EQ(Hex(bytesOf(*alone)), Hex(bytesOf(*laidOut)));
}

// Grid lines and labels at most once per pixel row or column of the chart
// rectangle, which holds the plot.
void ExpectAGridWithinTheChart(const TTrend& trend)
{
    const TRectangle* chart = trend.GetChartRectangle();
    ASSERT_NE(chart, nullptr);
    // Both edges belong to the rectangle: from 15 to 185 the height is 170, but there are 171
    // rows.
    const int rows = chart->Height() + 1;
    const int columns = chart->Width() + 1;
    // Major and minor lines share the rows, so the bound applies to their sum and not to each
    // group.
    EXPECT_LE(trend.GetHorizontalMajorLines()->GetCount()
                  + trend.GetHorizontalMinorLines()->GetCount(),
              rows);
    EXPECT_LE(trend.GetVerticalMajorLines()->GetCount() + trend.GetVerticalMinorLines()->GetCount(),
              columns);
    // This bound is for labels on one side, as the default settings have them; labels on both
    // sides would count twice.
    EXPECT_LE(trend.GetValueLabels()->GetCount(), rows);
    EXPECT_LE(trend.GetTimeLabels()->GetCount(), columns);
}

// The count is a template argument so that each instance is a plain function that fits the Damage
// pointer of the case table, where a capturing lambda would not.
template <int Count>
void SetTrendCounts(TTrend& trend)
{
    TTrendSettings& s = trend.EditSettings();
    s.XMajorDivisions = s.XMinorDivisions = s.YMajorDivisions = s.YMinorDivisions = Count;
}

// A change made to a good trend before it is written, and whether the record must still read.
struct DamagedTrendCase {
    const char* Name;
    void (*Damage)(TTrend&);
    bool Reads;
};

// Corners and settings as a damaged file holds them, on the 200 x 100 trend.
const DamagedTrendCase DamagedTrendCases[] = {
    {"margin past the width", [](TTrend& t) { t.EditSettings().HorizontalMargin = 1000; }, true},
    {"margin at INT_MAX", [](TTrend& t) { t.EditSettings().HorizontalMargin = INT_MAX; }, false},
    {"margin at INT_MIN", [](TTrend& t) { t.EditSettings().VerticalMargin = INT_MIN; }, false},
    {"border at INT_MIN", [](TTrend& t) { t.EditSettings().BorderWidth = INT_MIN; }, false},
    {"corner at INT_MAX", [](TTrend& t) { t.SetCorners(INT_MAX, 0, 200, 100); }, false},
    {"corner at INT_MIN", [](TTrend& t) { t.SetCorners(0, 0, 200, INT_MIN); }, false},
    // Corners that fit the int range but no window: their grid would follow
    // two billion rows or columns.
    {"two billion rows high", [](TTrend& t) { t.SetCorners(0, 0, 200, 2000000000); }, false},
    {"two billion columns wide", [](TTrend& t) { t.SetCorners(0, 0, 2000000000, 100); }, false},
    {"a row higher than a window", [](TTrend& t) { t.SetCorners(0, 0, 200, 32768); }, false},
    {"as high as a window", [](TTrend& t) { t.SetCorners(0, 0, 200, 32767); }, true},
    {"two billion rows of 2^30 divisions",
     [](TTrend& t) {
         // The smaller of rows and divisions is still above a billion here, so limiting the lines
         // to either would not help and the read has to fail.
         t.SetCorners(0, 0, 200, 2000000000);
         SetTrendCounts<(1 << 30)>(t);
     },
     false},
    {"counts of 65,536", SetTrendCounts<65536>, true},
    {"counts of 2^30", SetTrendCounts<(1 << 30)>, true},
    // Margins and border widths that move the chart's or the plot's edges
    // outwards, or past each other, by more than a window: the grid would
    // follow their rows and columns.
    {"margins moving the chart out past a window",
     [](TTrend& t) { t.EditSettings().VerticalMargin = -16384; }, false},
    {"margins crossing by more than a window",
     [](TTrend& t) { t.EditSettings().HorizontalMargin = 16500; }, false},
    {"a border moving the plot out past a window",
     [](TTrend& t) { t.EditSettings().BorderWidth = -16384; }, false},
    {"a border moving the plot out within a window",
     [](TTrend& t) { t.EditSettings().BorderWidth = -100; }, true},
};

// Read alone (laid out) and as the manager's copy (only checked), each
// record reads or fails alike; what reads holds a grid that follows the
// chart's size and well under a megabyte, and repeated reads leave nothing
// allocated.
TEST_F(TrendStream, DamagedGeometryAndCountsReadWithinBoundsOrFailTheRead)
{
    SetFileVersion("A8.10a");
    // The limit is a span of 32767 pixels, measured on the chart and plot edges as well as on the
    // corners. On the width of 200, a margin of 1000 puts the chart's edges at 1000 and -800, 1800
    // apart, which reads; a margin of 16500 puts them at 16500 and -16300, 32800 apart, which
    // fails. On the height of 100, a margin of -16384 gives edges at -16384 and 16484, 32868
    // apart.
    for (const DamagedTrendCase& c : DamagedTrendCases) {
        SCOPED_TRACE(c.Name);
        const auto trend = PlainTrend();
        c.Damage(*trend);
        const Bytes alone =
            Written([&trend](owl::opstream& os) { os << static_cast<const TTrend*>(trend.get()); });
        TTrendMgr manager;
        // Registering only copies and does not lay out, so even a trend two billion rows high
        // costs nothing here.
        manager.Register(*trend);
        const Bytes listed = Written([&manager](owl::opstream& os) { os << &manager; });
        // The manager's reader never lays out its copies, so it has to refuse bad geometry by
        // checking alone, and refuse the same records as the reader that builds the grid.
        EXPECT_EQ(ReadDamagedPointer<TTrendMgr>(listed) != nullptr, c.Reads);
        // Signed, because memory use may also fall during the read and the difference must then be
        // negative rather than huge.
        const auto before = static_cast<long long>(PrivateBytes());
        const auto read = ReadDamagedPointer<TTrend>(alone);
        ASSERT_EQ(read != nullptr, c.Reads);
        if (read) {
            EXPECT_LT(static_cast<long long>(PrivateBytes()) - before, 1 << 20);
            ExpectAGridWithinTheChart(*read);
        }
        // The results are dropped at once, so memory kept by either reader, also on its failing
        // path, adds up over the ten rounds; 16 KB is the allowance for all of them together.
        EXPECT_LT(HeapGrowthOver(10,
                                 [&] {
                                     ReadDamagedPointer<TTrend>(alone);
                                     ReadDamagedPointer<TTrendMgr>(listed);
                                 }),
                  16 * 1024);
    }
}

// Three records of a trend written at A8.10a with one byte deleted among
// its settings: the settings after it read shifted, and margins or a
// border width of millions move the chart's edges out, or past each other,
// by millions of pixels, over which the grid was laid. Each is refused, and
// read within a few megabytes.
TEST_F(TrendStream, RecordsWithAByteDeletedAreRefusedInBoundedMemory)
{
    // Four megabytes. An allocation that would pass it fails at once, so a reader laying out
    // millions of lines ends in an exception instead of using up the machine's memory.
    constexpr std::size_t Ceiling = 4 << 20;
    SetFileVersion("A8.10a");
    for (const char* deleted : {"1974", "1981", "1988"}) {
        SCOPED_TRACE(deleted);
        const std::string record = ReadWholeFile(DASKEL_FIXTURES "/trends/trend-record-byte-"
                                                 + std::string(deleted) + "-deleted.bin");
        // A missing or different fixture would also fail to read and so look like a correct
        // refusal; the size check rules that out.
        ASSERT_EQ(record.size(), 2068u);
        const Bytes bytes(record.begin(), record.end());
        bool exhausted = false;
        std::unique_ptr<TTrend> read;
        // Set only after the fixture is loaded, and in force until the end of the pass, so it
        // covers the read and the checks below.
        ScopedHeapCeiling ceiling(Ceiling);
        try {
            read = ReadDamagedPointer<TTrend>(bytes);
        } catch (const std::bad_alloc&) {
            // Noted instead of passed on, so that the remaining checks and the other records still
            // run.
            exhausted = true;
        }
        EXPECT_FALSE(exhausted);
        // Checked besides the exception, because a reader that caught the failed allocation itself
        // would return null and seem to have refused the record.
        EXPECT_FALSE(ceiling.Reached());
        EXPECT_EQ(read, nullptr);
    }
}

} // namespace
