// The position attribute: offsets along the range in the three value forms,
// changes at the ends measured from the last accepted value, equal ends,
// 1 % steps of 64-bit values, the deadband, copies and comparison, the
// report and the record.

#include "dynattr/DynAttrPosition.h"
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

// Left end 0, right end 100, 20 to the left, 80 to the right; reset, so the
// first value is measured from below every value.
void SetTravel(TDynAttrPosition& position, int left = 0, int right = 100)
{
    // The float ends and the 64-bit ends get the same numbers, so one table of steps can serve all
    // three value forms.
    position.valueAtLeft = static_cast<float>(left);
    position.valueAtRight = static_cast<float>(right);
    position.valueAtLeft64 = Big(left);
    position.valueAtRight64 = Big(right);
    // The offset runs from -20 at the left end to 80 at the right end, 100 units of travel in all.
    // For ends 0 and 100, one unit of value is therefore one unit of offset, shifted by -20.
    position.movementLeft = 20;
    position.movementRight = 80;
    BindConfiguredTag(position);
    position.ResetLastValue();
}

// Gives the three evaluation methods one signature. The value is narrowed to float or int on the
// way, so the step tables must keep to small whole numbers that both can hold exactly.
struct TForm {
    const char* Name;
    std::function<void(TDynAttrPosition&, long long, int&, int&)> Evaluate;
};

const TForm Forms[] = {
    {"float",
     [](TDynAttrPosition& p, long long v, int& o, int& c) {
         p.EvaluateFloat(static_cast<float>(v), o, c);
     }},
    {"int",
     [](TDynAttrPosition& p, long long v, int& o, int& c) {
         p.EvaluateInt(static_cast<int>(v), o, c);
     }},
    {"64-bit",
     [](TDynAttrPosition& p, long long v, int& o, int& c) {
         // The 64-bit method takes the value by address, so it needs a named object.
         const TInt64Value value = Big(v);
         p.EvaluateInt64(&value, o, c);
     }},
};

// The offset of a value that fails the deadband: none is given.
constexpr int Kept = -999;

// Changed 0 does not by itself mean that no offset is given: at an end already reached the offset
// is still set, while a value inside the deadband leaves it alone.
struct TStep {
    long long Value;
    int Offset;
    int Changed;
};

// All steps run on the same position, so their order matters: each is judged against the last
// value that an earlier step left behind.
void ExpectSteps(TDynAttrPosition& position, const TForm& form, const std::vector<TStep>& steps)
{
    for (const TStep& step : steps) {
        // Both start with values that no step expects from an evaluation. An untouched offset can
        // thus be told from a computed one, and a changed flag that was not set fails the test.
        int offset = Kept;
        int changed = -1;
        form.Evaluate(position, step.Value, offset, changed);
        EXPECT_EQ(changed, step.Changed) << form.Name << " " << step.Value;
        EXPECT_EQ(offset, step.Offset) << form.Name << " " << step.Value;
    }
}

// A value at an end reports no change while the last accepted value was
// at that end as well: after the reset (and at the 64-bit last value 0) the
// left end counts as reached.
TEST(DynAttrPosition, OffsetsAlongTheRangeInEveryForm)
{
    for (const TForm& form : Forms) {
        // A new position for each form, so that the last value of one form cannot influence the
        // next.
        TDynAttrPosition position(7);
        SetTravel(position);
        // 50 is halfway, so -20 + 50 = 30. 150 is held at the right end, 80, and counts as a
        // change; 200 and 100 then stay at that end and do not. 25 gives -20 + 25 = 5.
        ExpectSteps(position, form,
                    {{0, -20, 0},
                     {50, 30, 1},
                     {150, 80, 1},
                     {200, 80, 0},
                     {100, 80, 0},
                     {0, -20, 1},
                     {-5, -20, 0},
                     {100, 80, 1},
                     {25, 5, 1}});
    }
}

TEST(DynAttrPosition, ReversedEndsMoveTheOtherWay)
{
    for (const TForm& form : Forms) {
        TDynAttrPosition position(8);
        SetTravel(position, 100, 0);
        // The right end is now the lower value, so it is the one that counts as reached after the
        // reset, and 0 reports no change. 25 lies 75 % of the way from 100 down to 0, which gives
        // -20 + 75 = 55.
        ExpectSteps(position, form,
                    {{0, 80, 0}, {-1, 80, 0}, {100, -20, 1}, {101, -20, 0}, {25, 55, 1}});
    }
}

// Equal ends leave no range to divide by: at or above them the right
// movement, below them the left one.
TEST(DynAttrPosition, EqualEndsSplitAtTheEnds)
{
    for (const TForm& form : Forms) {
        TDynAttrPosition position(7);
        SetTravel(position, 5, 5);
        // The last value starts below 5, so 5 itself already crosses to the right side and is a
        // change. 6 stays on that side, 4 crosses back, -100 stays, and 1000 crosses again.
        ExpectSteps(position, form,
                    {{5, 80, 1}, {6, 80, 0}, {4, -20, 1}, {-100, -20, 0}, {1000, 80, 1}});
    }
}

// The percentage of the way is whole, so the offset moves in steps of 1 %
// of the travel.
TEST(DynAttrPosition, SixtyFourBitValuesMoveInWholePercents)
{
    // The percentage is cut, not rounded: 336 of 1000 is 33 %, and 999 of 1000 is 99 %, which
    // gives 99 % of 200 less 50, or 148. With reversed ends 1 is likewise 99 % of the way, so 198.
    // In the last case the range is 2^41 wide, too much for 32 bits; 1 is at 50 %, and 100 - 100 =
    // 0.
    const struct {
        long long Left;
        long long Right;
        int MovementLeft;
        int MovementRight;
        long long Value;
        int Offset;
    } cases[] = {
        {0, 100, 0, 10, 33, 3},
        {0, 1000, 0, 100, 336, 33},
        {0, 1000, 50, 150, 999, 148},
        {1000, 0, 0, 200, 1, 198},
        {-(1LL << 40), 1LL << 40, 100, 100, 1, 0},
    };
    for (const auto& c : cases) {
        // SetTravel is not used, as the 64-bit form needs neither the float ends nor the reset
        // here. Each value lies strictly between its ends, so a change is expected every time.
        TDynAttrPosition position(7);
        position.valueAtLeft64 = Big(c.Left);
        position.valueAtRight64 = Big(c.Right);
        position.movementLeft = c.MovementLeft;
        position.movementRight = c.MovementRight;
        const TInt64Value value = Big(c.Value);
        int offset = 0;
        int changed = 0;
        position.EvaluateInt64(&value, offset, changed);
        EXPECT_EQ(changed, 1) << c.Value;
        EXPECT_EQ(offset, c.Offset) << c.Value;
    }
}

// 64-bit values take the deadband truncated (10.9 as 10).
TEST(DynAttrPosition, DeadbandFromTheLastAppliedValue)
{
    for (const TForm& form : Forms) {
        TDynAttrPosition position(7);
        SetTravel(position);
        // The fraction tells the two readings apart: the step from 50 to 60 is 10, which passes a
        // deadband of 10 but would fail one of 10.9.
        position.deadband = std::string(form.Name) == "64-bit" ? 10.9F : 10.0F;
        // 59 and 41 are each 9 away from 50 and are refused without becoming the new reference;
        // otherwise 41 would be 18 away from 59 and pass. 60 is exactly 10 away, so a difference
        // equal to the deadband is accepted.
        ExpectSteps(position, form, {{50, 30, 1}, {59, Kept, 0}, {41, Kept, 0}, {60, 40, 1}});
    }
}

TEST(DynAttrPosition, ExcludesRotateAndTheSliderOfItsAxis)
{
    // Kind 7 is the horizontal position and kind 8 the vertical one; each is tied to a different
    // slider kind, 0 or 1.
    const struct {
        int Kind;
        int Slider;
    } cases[] = {{7, 0}, {8, 1}};
    for (const auto& c : cases) {
        const TDynAttrPosition position(c.Kind);
        TIndexBitSet engine(14);
        // Both sets start full, so the loops below also show that the calls clear the kinds that
        // do not belong there. With empty sets, bits left standing would go unnoticed.
        engine.SetAll();
        position.GetLinkedEngineKinds(engine);
        TIndexBitSet operators(13);
        operators.SetAll();
        position.GetLinkedOperatorKinds(operators);
        for (int kind = 0; kind < 14; ++kind)
            EXPECT_EQ(engine.IsSet(kind), kind == 4) << c.Kind << " " << kind;
        for (int kind = 0; kind < 13; ++kind)
            EXPECT_EQ(operators.IsSet(kind), kind == c.Slider) << c.Kind << " " << kind;
    }
}

//
// Copies and comparison
//

void SetEverything(TDynAttrPosition& position)
{
    // Reference and deadband are left as constructed, so tests that need other values set them
    // afterwards.
    position.valueAtLeft = 0.0F;
    position.valueAtRight = 100.0F;
    position.movementLeft = 20;
    position.movementRight = 80;
    SetFieldText(position.valueAtLeftText, "0");
    SetFieldText(position.valueAtRightText, "100");
    // The 64-bit ends differ from the float ends on purpose, so filling one pair from the other
    // would be noticed. -1 needs its sign kept, and 2^35 does not fit into 32 bits.
    position.valueAtLeft64 = Big(-1);
    position.valueAtRight64 = Big(1LL << 35);
}

TEST(DynAttrPosition, CloneCopiesEveryFieldAndTheKind)
{
    TDynAttrPosition position(8);
    SetEverything(position);
    // Not the value a new position has, so a clone that skipped this field would be found out.
    // Kind 8 serves the same purpose for the kind.
    position.reference = 2;
    const std::unique_ptr<TDynAttrPosition> copy(position.Clone());
    EXPECT_TRUE(copy->IsEqual(position));
    EXPECT_EQ(copy->GetKind(), 8);
    EXPECT_EQ(copy->reference, 2);
    EXPECT_STREQ(copy->valueAtRightText, "100");
    // A null source is refused, and the result says so.
    EXPECT_FALSE(TDynAttrPosition(7).AssignFrom(nullptr));
}

TEST(DynAttrPosition, EveryComparedFieldMakesADifference)
{
    // Each change must pick a value other than the one from SetEverything or from construction, or
    // the case would prove nothing. Text and number of the same end are separate cases because
    // they are compared separately: changing one leaves the other as it was.
    const std::vector<std::pair<const char*, std::function<void(TDynAttrPosition&)>>> changes = {
        {"left text", [](TDynAttrPosition& p) { SetFieldText(p.valueAtLeftText, "1"); }},
        {"right text", [](TDynAttrPosition& p) { SetFieldText(p.valueAtRightText, "1"); }},
        {"deadband text", [](TDynAttrPosition& p) { SetFieldText(p.deadbandText, "1"); }},
        {"reference", [](TDynAttrPosition& p) { p.reference = 0; }},
        {"movement left", [](TDynAttrPosition& p) { p.movementLeft = 1; }},
        {"movement right", [](TDynAttrPosition& p) { p.movementRight = 1; }},
        {"left value", [](TDynAttrPosition& p) { p.valueAtLeft = 1.0F; }},
        {"right value", [](TDynAttrPosition& p) { p.valueAtRight = 1.0F; }},
        {"deadband", [](TDynAttrPosition& p) { p.deadband = 1.0F; }},
        {"left 64", [](TDynAttrPosition& p) { p.valueAtLeft64 = Big(0); }},
        {"right 64", [](TDynAttrPosition& p) { p.valueAtRight64 = Big(1LL << 36); }},
        {"flags", [](TDynAttrPosition& p) { p.Disable(); }},
    };
    TDynAttrPosition original(7);
    SetEverything(original);
    for (const auto& [name, change] : changes) {
        // Built anew for each case, so that exactly one field differs from the original.
        TDynAttrPosition other(7);
        SetEverything(other);
        change(other);
        EXPECT_FALSE(other.IsEqual(original)) << name;
    }
}

//
// Report
//

TEST(DynAttrPosition, ReportsAsWrittenForEachAxis)
{
    TDynAttrPosition horizontal(7);
    SetEverything(horizontal);
    THugeBufferW report(0, 0.0F);
    horizontal.AppendReport(report);
    // No deadband text was set, yet the line reads 0.000000: the deadband is printed from its
    // number, with six decimals.
    EXPECT_EQ(TextOf(report),
              L"Horizontal Position:\r\n"
              L"Value at Left                 : 0\r\n"
              L"Value at Right                : 100\r\n"
              L"Movement Left                 : 20\r\n"
              L"Movement Right                : 80\r\n"
              L"Reference                     : Center\r\n"
              L"Deadband                      : 0.000000\r\n");

    // The kind selects the labels: Left and Right become Top and Bottom for the values and Up and
    // Down for the movements, and reference 2 reads "Bottom".
    TDynAttrPosition vertical(8);
    SetEverything(vertical);
    vertical.reference = 2;
    vertical.deadband = 0.25F;
    THugeBufferW verticalReport(0, 0.0F);
    vertical.AppendReport(verticalReport);
    EXPECT_EQ(TextOf(verticalReport),
              L"Vertical Position:\r\n"
              L"Value at Top                  : 0\r\n"
              L"Value at Bottom               : 100\r\n"
              L"Movement Up                   : 20\r\n"
              L"Movement Down                 : 80\r\n"
              L"Reference                     : Bottom\r\n"
              L"Deadband                      : 0.250000\r\n");
}

//
// Record
//

using DynAttrPositionRecord = FileVersionFixture;

TEST_F(DynAttrPositionRecord, GoldenBytesOnEachSideOfTheSixtyFourBitGate)
{
    // The two 64-bit ends are in the record from A8.6a on and absent in A8.5o. A8.10a guards the
    // comparison of versions: as plain text it would sort before A8.6a and lose the ends. Written
    // tells whether the writer is checked too; the older version is only read.
    const struct {
        const char* Version;
        bool Written;
        Bytes Int64Ends;
        TInt64Value Left;
        TInt64Value Right;
    } cases[] = {
        {"A8.6a", true, Concat({Int64Bytes(-1), Int64Bytes(1LL << 35)}), Big(-1), Big(1LL << 35)},
        {"A8.10a", true, Concat({Int64Bytes(-1), Int64Bytes(1LL << 35)}), Big(-1), Big(1LL << 35)},
        {"A8.5o", false, {}, Big(0), Big(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        // Set before anything is written or read, as the version decides whether the ends are part
        // of the record.
        SetFileVersion(c.Version);
        TDynAttrPosition position(8);
        SetEverything(position);
        BindPlainTag(position);
        position.reference = 2;
        position.deadband = 0.5F;
        SetFieldText(position.deadbandText, "0.5");
        // The movement to the right, 80, comes before the one to the left, 20, whereas the values
        // at the ends go left first. Swapping either pair would break existing records.
        const Bytes data =
            Concat({BasePart(8), StringBytes("0"), StringBytes("100"), StringBytes("0.5"),
                    Word32(2), Word32(80), Word32(20), FloatBytes(0.0F), FloatBytes(100.0F),
                    FloatBytes(0.5F), c.Int64Ends});
        const Bytes whole = Concat({Prefix, NewRecord("TDynAttrPosition", data)});
        if (c.Written) {
            EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                          os << static_cast<const TDynAttrPosition*>(&position);
                      })),
                      Hex(whole));
        }
        const std::unique_ptr<TDynAttrPosition> read(ReadDamagedPointer<TDynAttrPosition>(whole));
        ASSERT_NE(read, nullptr);
        // The read attribute is compared with this one, so its ends are first set to what the
        // record can give back. For A8.5o that is 0 for both, not the -1 and 2^35 from
        // SetEverything.
        position.valueAtLeft64 = c.Left;
        position.valueAtRight64 = c.Right;
        EXPECT_TRUE(read->IsEqual(position));
        ExpectEveryCutFails<TDynAttrPosition>(whole);
    }
}

TEST_F(DynAttrPositionRecord, LongTextsAreCutToTheirFields)
{
    SetFileVersion("A8.10a");
    // The first and third text are one character longer than what is kept, 22 against 21 and 12
    // against 11, and the second is far longer. The record itself is well formed, so the read must
    // succeed.
    const Bytes data = Concat(
        {BasePart(7), StringBytes(std::string(22, 'a')), StringBytes(std::string(300, 'b')),
         StringBytes(std::string(12, '3')), Word32(1), Word32(80), Word32(20), FloatBytes(0.0F),
         FloatBytes(100.0F), FloatBytes(0.0F), Int64Bytes(0), Int64Bytes(0)});
    const std::unique_ptr<TDynAttrPosition> read(ReadDamagedPointer<TDynAttrPosition>(
        Concat({Prefix, NewRecord("TDynAttrPosition", data)})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read->valueAtLeftText), std::string(21, 'a'));
    EXPECT_EQ(std::string(read->valueAtRightText), std::string(21, 'b'));
    EXPECT_EQ(std::string(read->deadbandText), std::string(11, '3'));
    // This field follows the texts in the record. Its value shows that the reader consumed the
    // full 300 characters and not just the 21 it kept.
    EXPECT_EQ(read->movementRight, 80);
}

} // namespace
