// The size attribute: percents along the range in the three value forms,
// changes at the ends measured from the last accepted value, the deadband,
// copies and comparison, the report and the record; and the names of the
// reference edges that size and position share.

#include "dynattr/DynAttrSize.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"

#include "dynattr/AttrTestBytes.h"
#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Ends given as whole numbers in every value form.
void SetEnds(TDynAttrSize& size, int minValue, int maxValue, int minPercent, int maxPercent)
{
    // The three forms are stored separately and each Evaluate call has its own, so all of them
    // must agree before one table of steps can serve every form. The texts, the deadband and the
    // last value are left alone.
    size.minValue = static_cast<float>(minValue);
    size.maxValue = static_cast<float>(maxValue);
    size.minValueInt = minValue;
    size.maxValueInt = maxValue;
    size.minValue64 = Big(minValue);
    size.maxValue64 = Big(maxValue);
    size.minPercent = minPercent;
    size.maxPercent = maxPercent;
}

// One way to evaluate a value, behind a common signature: the value, then the percent and the
// changed flag as results. It lets the tests run the same steps through the float, int and 64-bit
// calls.
struct TSizeForm {
    const char* Name;
    std::function<void(TDynAttrSize&, long long, int&, int&)> Evaluate;
};

// Test values come in as long long and are narrowed for the first two forms, so steps shared by
// all forms must fit an int. Ranges beyond that are tested with EvaluateInt64 directly.
const TSizeForm SizeForms[] = {
    {"float",
     [](TDynAttrSize& s, long long v, int& p, int& c) {
         s.EvaluateFloat(static_cast<float>(v), p, c);
     }},
    {"int",
     [](TDynAttrSize& s, long long v, int& p, int& c) {
         s.EvaluateInt(static_cast<int>(v), p, c);
     }},
    {"64-bit",
     [](TDynAttrSize& s, long long v, int& p, int& c) {
         const TInt64Value value = Big(v);
         s.EvaluateInt64(&value, p, c);
     }},
};

// The percent of a value that fails the deadband: none is given.
constexpr int SizeKept = -99;

// A value to evaluate and the results expected from it. Percent is SizeKept where the call must
// leave the percent unwritten.
struct TSizeStep {
    long long Value;
    int Percent;
    int Changed;
};

// Runs the steps in order on one attribute. The order matters, because the attribute remembers its
// last accepted value and each result depends on the steps before it.
void ExpectSteps(TDynAttrSize& size, const TSizeForm& form, const std::vector<TSizeStep>& steps)
{
    for (const TSizeStep& step : steps) {
        // Both results start with values that no evaluation gives. A percent still at SizeKept
        // shows that none was written, and a changed flag still at -1 would show that the call
        // forgot to set it.
        int percent = SizeKept;
        int changed = -1;
        form.Evaluate(size, step.Value, percent, changed);
        EXPECT_EQ(changed, step.Changed) << form.Name << " " << step.Value;
        EXPECT_EQ(percent, step.Percent) << form.Name << " " << step.Value;
    }
}

TEST(DynAttrSize, PercentsAlongTheRangeInEveryForm)
{
    for (const TSizeForm& form : SizeForms) {
        TDynAttrSize size(5);
        SetEnds(size, 0, 100, 10, 100);
        // The percent is 10 + 90 * value / 100, so 50 gives 55 and 25 gives 32.5, cut to 32. Past
        // an end the percent of that end is given even without a change: 130 after 120 still gives
        // 100, with changed 0. Between the ends a repeated value gives no percent at all, as the
        // second 80 shows.
        ExpectSteps(size, form,
                    {{50, 55, 1},
                     {120, 100, 1},
                     {130, 100, 0},
                     {80, 82, 1},
                     {80, SizeKept, 0},
                     {-1, 10, 1},
                     {-2, 10, 0},
                     {25, 32, 1}});
    }
}

// Percents between the ends are truncated (50.5 past the minimum as 50). A
// fresh attribute's last value is 0, so the minimum is no change.
TEST(DynAttrSize, PercentsBetweenTheEndsAreTruncated)
{
    for (const TSizeForm& form : SizeForms) {
        TDynAttrSize size(5);
        SetEnds(size, 0, 200, 50, 150);
        // Here each step of the value is half a percent: 50 gives 50 + 25 = 75, and 101 gives 50 +
        // 50.5, cut to 100. The value 200 is exactly the maximum and counts as reaching the end,
        // so 999 after it is no further change.
        ExpectSteps(
            size, form,
            {{-10, 50, 0}, {0, 50, 0}, {50, 75, 1}, {101, 100, 1}, {200, 150, 1}, {999, 150, 0}});
    }
}

// The reset puts the last value below every value: a first value at or
// below the minimum is no change, one at or above the maximum is.
TEST(DynAttrSize, FirstValuesAfterAReset)
{
    for (const TSizeForm& form : SizeForms) {
        TDynAttrSize size(6);
        SetEnds(size, 0, 100, 10, 100);
        BindConfiguredTag(size);
        size.ResetLastValue();
        // The first step leaves the last value at or below the minimum, so 150 then counts as
        // moving to the other end.
        ExpectSteps(size, form, {{-5, 10, 0}, {150, 100, 1}});
    }
}

TEST(DynAttrSize, ReversedEndsGiveTheMaximumFirst)
{
    for (const TSizeForm& form : SizeForms) {
        TDynAttrSize size(5);
        // With the minimum at 100 and the maximum at 0, the value 50 is both below the minimum and
        // above the maximum. The result of 100 percent shows that the maximum is tested first;
        // testing the minimum first would give 10.
        SetEnds(size, 100, 0, 10, 100);
        int percent = 0;
        int changed = 0;
        form.Evaluate(size, 50, percent, changed);
        EXPECT_EQ(percent, 100) << form.Name;
    }
}

// 64-bit values deadband truncated (10.9 as 10).
TEST(DynAttrSize, DeadbandFromTheLastAppliedValue)
{
    for (const TSizeForm& form : SizeForms) {
        TDynAttrSize size(5);
        SetEnds(size, 0, 100, 0, 100);
        // The 64-bit form gets a fraction to show the truncation: if 10.9 were used as it is, the
        // last step, a move of 10, would be refused.
        size.deadband = std::string(form.Name) == "64-bit" ? 10.9F : 10.0F;
        // 59 and 41 are each 9 away from 50 and are refused, and they must not become the last
        // value. 60 is accepted because it is 10 away from 50, which also shows that a move equal
        // to the deadband is enough.
        ExpectSteps(size, form, {{50, 50, 1}, {59, SizeKept, 0}, {41, SizeKept, 0}, {60, 60, 1}});
    }
}

TEST(DynAttrSize, SixtyFourBitRangesBeyondTheIntRange)
{
    TDynAttrSize size(5);
    // Just the 64-bit ends are set, as the int ends could not hold these numbers.
    size.minValue64 = Big(1000000000000LL);
    size.maxValue64 = Big(3000000000000LL);
    size.minPercent = 20;
    size.maxPercent = 220;
    const TInt64Value value = Big(2500000000000LL);
    int percent = 0;
    int changed = 0;
    size.EvaluateInt64(&value, percent, changed);
    EXPECT_EQ(changed, 1);
    // 2.5 million million lies 1.5 of 2 million million above the minimum, which is three quarters
    // of the range. Three quarters of the 200 percent between the ends is 150, and the minimum
    // percent of 20 makes it 170.
    EXPECT_EQ(percent, 170);
    // The last value must be kept in full 64-bit width, or the next change would be measured from
    // a cut number.
    EXPECT_EQ(size.GetLastInt64Value(), value);
}

TEST(DynAttrSize, ExcludesRotateOnly)
{
    const TDynAttrSize size(5);
    // Both sets start full, so a bit that is clear afterwards was cleared by the call. Of the 14
    // engine kinds just number 4 stays set, and the operator set comes back empty.
    TIndexBitSet engine(14);
    engine.SetAll();
    size.GetLinkedEngineKinds(engine);
    TIndexBitSet operators(13);
    operators.SetAll();
    size.GetLinkedOperatorKinds(operators);
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_EQ(engine.IsSet(kind), kind == 4) << kind;
    EXPECT_TRUE(operators.IsEmpty());
}

TEST(ReferenceName, ByKindAndReference)
{
    // The kinds 0, 5 and 7 name horizontal edges and 1, 6 and 8 vertical ones; the other kinds
    // listed give "Undefined" whatever the reference. References 0 and 1 are the first edge and
    // the center, and other numbers fall to the last edge: 9 gives "Right" and -1 gives "Bottom".
    const struct {
        int Kind;
        int Reference;
        const wchar_t* Name;
    } cases[] = {
        {5, 0, L"Left"},       {5, 1, L"Center"},    {5, 2, L"Right"},     {7, 9, L"Right"},
        {0, 0, L"Left"},       {6, 0, L"Top"},       {8, 1, L"Center"},    {1, -1, L"Bottom"},
        {6, 2, L"Bottom"},     {4, 0, L"Undefined"}, {2, 1, L"Undefined"}, {9, 2, L"Undefined"},
        {-1, 0, L"Undefined"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ReferenceName(c.Kind, c.Reference), c.Name) << c.Kind << " " << c.Reference;
}

//
// Copies and comparison
//

void SetEverything(TDynAttrSize& size)
{
    // SetEnds also sets the 64-bit ends, to 0 and 100. A test that needs other 64-bit ends must
    // set them after this call.
    SetEnds(size, 0, 100, 10, 100);
    SetFieldText(size.maxValueText, "100");
    SetFieldText(size.minValueText, "0");
    SetFieldText(size.deadbandText, "2");
    size.deadband = 2.0F;
    size.reference = 0;
}

TEST(DynAttrSize, CloneCopiesEveryFieldAndTheKind)
{
    // Kind 6 is used so that a clone made with a fixed kind of 5 would be noticed.
    TDynAttrSize size(6);
    SetEverything(size);
    const std::unique_ptr<TDynAttrSize> copy(size.Clone());
    EXPECT_TRUE(copy->IsEqual(size));
    EXPECT_EQ(copy->GetKind(), 6);
    // IsEqual does not look at the int ends, so the copy of one is checked separately.
    EXPECT_EQ(copy->maxValueInt, 100);
    EXPECT_STREQ(copy->deadbandText, "2");
    EXPECT_FALSE(TDynAttrSize(5).AssignFrom(nullptr));
}

TEST(DynAttrSize, EveryComparedFieldMakesADifference)
{
    // Each entry changes one field to a value that SetEverything does not give it. The 64-bit
    // minimum goes from 0 to 1 << 33, whose low 32 bits are also 0, so a comparison of the low
    // halves alone would miss it.
    const std::vector<std::pair<const char*, std::function<void(TDynAttrSize&)>>> changes = {
        {"max text", [](TDynAttrSize& s) { SetFieldText(s.maxValueText, "1"); }},
        {"min text", [](TDynAttrSize& s) { SetFieldText(s.minValueText, "1"); }},
        {"deadband text", [](TDynAttrSize& s) { SetFieldText(s.deadbandText, "1"); }},
        {"max percent", [](TDynAttrSize& s) { s.maxPercent = 1; }},
        {"min percent", [](TDynAttrSize& s) { s.minPercent = 1; }},
        {"reference", [](TDynAttrSize& s) { s.reference = 2; }},
        {"max value", [](TDynAttrSize& s) { s.maxValue = 1.0F; }},
        {"min value", [](TDynAttrSize& s) { s.minValue = 1.0F; }},
        {"deadband", [](TDynAttrSize& s) { s.deadband = 1.0F; }},
        {"min 64", [](TDynAttrSize& s) { s.minValue64 = Big(1LL << 33); }},
        {"max 64", [](TDynAttrSize& s) { s.maxValue64 = Big(7); }},
        {"kind", [](TDynAttrSize& s) { s.SetKind(6); }},
    };
    TDynAttrSize original(5);
    SetEverything(original);
    for (const auto& [name, change] : changes) {
        // Built anew for each entry, so that one changed field alone must make the difference.
        TDynAttrSize other(5);
        SetEverything(other);
        change(other);
        EXPECT_FALSE(other.IsEqual(original)) << name;
    }
    // The int ends do not count in the comparison. When a record is read they are worked out from
    // the texts, which are compared themselves.
    TDynAttrSize intFormsOnly(5);
    SetEverything(intFormsOnly);
    intFormsOnly.maxValueInt = 5;
    intFormsOnly.minValueInt = 6;
    EXPECT_TRUE(intFormsOnly.IsEqual(original));
}

//
// Report
//

TEST(DynAttrSize, ReportsAsWrittenForEachAxis)
{
    TDynAttrSize width(5);
    SetEverything(width);
    THugeBufferW report(0, 0.0F);
    width.AppendReport(report);
    // The deadband is printed with six decimals, so the line does not simply repeat the deadband
    // text "2".
    EXPECT_EQ(TextOf(report),
              L"Horizontal Size (width):\r\n"
              L"Maximum value                 : 100\r\n"
              L"Minimum value                 : 0\r\n"
              L"Max Percent Width             : 100\r\n"
              L"Min Percent Width             : 10\r\n"
              L"Deadband                      : 2.000000\r\n"
              L"Reference                     : Left\r\n");

    TDynAttrSize height(6);
    SetEverything(height);
    // The same reference number names another edge on each axis: 2 is "Bottom" for a height but
    // would be "Right" for a width.
    height.reference = 2;
    THugeBufferW heightReport(0, 0.0F);
    height.AppendReport(heightReport);
    EXPECT_EQ(TextOf(heightReport),
              L"Vertical Size (height):\r\n"
              L"Maximum value                 : 100\r\n"
              L"Minimum value                 : 0\r\n"
              L"Max Percent Height            : 100\r\n"
              L"Min Percent Height            : 10\r\n"
              L"Deadband                      : 2.000000\r\n"
              L"Reference                     : Bottom\r\n");
}

//
// Record
//

using DynAttrSizeRecord = FileVersionFixture;

// The fields of the record in file order. Texts, percents and floats come with the maximum first,
// but the 64-bit ends come with the minimum first. The caller passes those ends as bytes, and
// passes none for a version that does not hold them.
Bytes SizeData(const Bytes& int64Ends)
{
    return Concat({BasePart(6), StringBytes("100"), StringBytes("0"), StringBytes("2"), Word32(100),
                   Word32(10), Word32(0), FloatBytes(100.0F), FloatBytes(0.0F), FloatBytes(2.0F),
                   int64Ends});
}

TEST_F(DynAttrSizeRecord, GoldenBytesOnEachSideOfTheSixtyFourBitGate)
{
    // Min and Max are what a reader must end up with. The "A8.5o" record stops before the 64-bit
    // ends, so both read as 0; that case checks reading only.
    const struct {
        const char* Version;
        bool Written;
        Bytes Int64Ends;
        TInt64Value Min;
        TInt64Value Max;
    } cases[] = {
        {"A8.6a", true, Concat({Int64Bytes(-5), Int64Bytes(1LL << 40)}), Big(-5), Big(1LL << 40)},
        {"A8.10a", true, Concat({Int64Bytes(-5), Int64Bytes(1LL << 40)}), Big(-5), Big(1LL << 40)},
        {"A8.5o", false, {}, Big(0), Big(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        TDynAttrSize size(6);
        SetEverything(size);
        BindPlainTag(size);
        // Set after SetEverything, which would overwrite them. These ends differ from the int and
        // float ones, so the bytes show that the 64-bit fields themselves are written.
        size.minValue64 = Big(-5);
        size.maxValue64 = Big(1LL << 40);
        const Bytes whole = Concat({Prefix, NewRecord("TDynAttrSize", SizeData(c.Int64Ends))});
        if (c.Written) {
            EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                          os << static_cast<const TDynAttrSize*>(&size);
                      })),
                      Hex(whole));
        }
        const std::unique_ptr<TDynAttrSize> read(ReadDamagedPointer<TDynAttrSize>(whole));
        ASSERT_NE(read, nullptr);
        // The attribute now becomes the expected result of the read, so this has to come after the
        // writing above. For the older version it sets both 64-bit ends to 0.
        size.minValue64 = c.Min;
        size.maxValue64 = c.Max;
        EXPECT_TRUE(read->IsEqual(size));
        EXPECT_EQ(read->GetKind(), 6);
        // The record has no field for the int ends; 100 and 0 come from the texts "100" and "0".
        EXPECT_EQ(read->maxValueInt, 100);
        EXPECT_EQ(read->minValueInt, 0);
        ExpectEveryCutFails<TDynAttrSize>(whole);
    }
}

TEST_F(DynAttrSizeRecord, TextsAreCutAndGiveTheIntForms)
{
    SetFileVersion("A8.10a");
    // The float ends are 0 here, so an int maximum of 250 can come only from the text. The
    // 30-character deadband text is longer than its field, and the fields behind it must still be
    // read from their right places.
    const Bytes data = Concat({BasePart(5), StringBytes("+250 units"), StringBytes("--3"),
                               StringBytes(std::string(30, '1')), Word32(0), Word32(0), Word32(1),
                               FloatBytes(0.0F), FloatBytes(0.0F), FloatBytes(0.0F), Int64Bytes(0),
                               Int64Bytes(0)});
    const std::unique_ptr<TDynAttrSize> read(
        ReadDamagedPointer<TDynAttrSize>(Concat({Prefix, NewRecord("TDynAttrSize", data)})));
    ASSERT_NE(read, nullptr);
    // The number is read up to the first character that does not belong to it: "+250 units" gives
    // 250, and "--3" gives 0 because no number starts there.
    EXPECT_EQ(read->maxValueInt, 250);
    EXPECT_EQ(read->minValueInt, 0);
    // The over-long text is cut to the 11 characters that the field keeps.
    EXPECT_EQ(std::string(read->deadbandText), std::string(11, '1'));
}

} // namespace
