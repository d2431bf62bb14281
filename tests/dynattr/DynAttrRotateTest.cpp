// The rotate attribute: angles along the range in the three value forms,
// clamping, the deadband, copies and comparison, the report and the record.

#include "dynattr/DynAttrRotate.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"

#include "dynattr/AttrTestBytes.h"
#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// End values given as whole numbers in every value form.
void SetEnds(TDynAttrRotate& rotate, int ccw, int cw)
{
    rotate.valueAtMaxCcw = static_cast<float>(ccw);
    rotate.valueAtMaxCw = static_cast<float>(cw);
    rotate.valueAtMaxCcwInt = ccw;
    rotate.valueAtMaxCwInt = cw;
    rotate.valueAtMaxCcw64 = Big(ccw);
    rotate.valueAtMaxCw64 = Big(cw);
}

// Counter-clockwise end 0, clockwise end 100, 90 degrees either way.
void SetQuarterTurns(TDynAttrRotate& rotate)
{
    SetEnds(rotate, 0, 100);
    rotate.maxCcwRotation = 90.0F;
    rotate.maxCwRotation = 90.0F;
}

// Lets one test body drive the three Evaluate methods. The value goes in as an int; the angle and
// the changed flag come back through the reference parameters.
struct TRotateForm {
    const char* Name;
    std::function<void(TDynAttrRotate&, int, float&, int&)> Evaluate;
};

const TRotateForm RotateForms[] = {
    {"float",
     [](TDynAttrRotate& r, int v, float& a, int& c) {
         r.EvaluateFloat(static_cast<float>(v), a, c);
     }},
    {"int", [](TDynAttrRotate& r, int v, float& a, int& c) { r.EvaluateInt(v, a, c); }},
    {"64-bit",
     [](TDynAttrRotate& r, int v, float& a, int& c) {
         const TInt64Value value = Big(v);
         r.EvaluateInt64(&value, a, c);
     }},
};

// One value applied and the answer expected. Angle is compared just when Changed is not zero, so
// the 0.0 in an unchanged step is a filler.
struct TRotateStep {
    int Value;
    float Angle;
    int Changed;
};

// Steps run in order on one attribute, and each accepted value shifts the point from which the
// next is judged, so reordering a table changes its results.
void ExpectSteps(TDynAttrRotate& rotate, const TRotateForm& form,
                 const std::vector<TRotateStep>& steps)
{
    for (const TRotateStep& step : steps) {
        // Start values that no step expects, so an output left unwritten shows as a mismatch.
        float angle = 1234.0F;
        int changed = -1;
        form.Evaluate(rotate, step.Value, angle, changed);
        EXPECT_EQ(changed, step.Changed) << form.Name << " " << step.Value;
        if (step.Changed != 0) {
            EXPECT_FLOAT_EQ(angle, step.Angle) << form.Name << " " << step.Value;
        }
    }
}

TEST(DynAttrRotate, AnglesAlongTheRangeInEveryForm)
{
    for (const TRotateForm& form : RotateForms) {
        TDynAttrRotate rotate;
        SetQuarterTurns(rotate);
        // The 100 units cover 180 degrees, 1.8 for each: 25 gives 25 * 1.8 - 90 = -45 and 75 gives
        // 45. The value -10 is held at the end. A repeated 50 reports no change, but a repeated
        // 100, at the end of the range, reports one again.
        ExpectSteps(rotate, form,
                    {{50, 0.0F, 1},
                     {50, 0.0F, 0},
                     {100, 90.0F, 1},
                     {100, 90.0F, 1},
                     {0, -90.0F, 1},
                     {-10, -90.0F, 1},
                     {25, -45.0F, 1},
                     {75, 45.0F, 1}});
    }
}

// Unequal turns meet at zero where the value divides the range in their
// proportion.
TEST(DynAttrRotate, UnequalTurnsMeetInTheirProportion)
{
    for (const TRotateForm& form : RotateForms) {
        TDynAttrRotate rotate;
        SetQuarterTurns(rotate);
        rotate.maxCcwRotation = 30.0F;
        // The turn is 30 + 90 = 120 degrees over 100 units, 1.2 for each. The angle is 0 at 30 /
        // 1.2 = 25, and 50 gives 50 * 1.2 - 30 = 30. Beyond the ends, -1 and 400 stay at -30 and
        // 90.
        ExpectSteps(rotate, form,
                    {{-1, -30.0F, 1},
                     {0, -30.0F, 1},
                     {25, 0.0F, 1},
                     {50, 30.0F, 1},
                     {100, 90.0F, 1},
                     {400, 90.0F, 1}});
    }
}

TEST(DynAttrRotate, ReversedEndsTurnTheOtherWay)
{
    for (const TRotateForm& form : RotateForms) {
        TDynAttrRotate rotate;
        SetQuarterTurns(rotate);
        // Must follow SetQuarterTurns, which sets the ends to 0 and 100. With the
        // counter-clockwise end at 100, the value 25 lies 75 units from it: 75 * 1.2 - 30 = 60.
        SetEnds(rotate, 100, 0);
        rotate.maxCcwRotation = 30.0F;
        ExpectSteps(
            rotate, form,
            {{0, 90.0F, 1}, {-5, 90.0F, 1}, {100, -30.0F, 1}, {200, -30.0F, 1}, {25, 60.0F, 1}});
    }
}

// Equal ends leave no range: every value stands at one of them.
TEST(DynAttrRotate, EqualEndsClampEveryValue)
{
    for (const TRotateForm& form : RotateForms) {
        TDynAttrRotate rotate;
        SetQuarterTurns(rotate);
        SetEnds(rotate, 40, 40);
        // The value at the shared end and the one below it take the clockwise limit, and the one
        // above takes the counter-clockwise limit. The second 41 is reported as changed once more.
        ExpectSteps(rotate, form,
                    {{40, 90.0F, 1}, {39, 90.0F, 1}, {41, -90.0F, 1}, {41, -90.0F, 1}});
    }
}

// The deadband is measured from the last value applied; 64-bit values take
// it truncated (5.9 as 5).
TEST(DynAttrRotate, DeadbandFromTheLastAppliedValue)
{
    for (const TRotateForm& form : RotateForms) {
        TDynAttrRotate rotate;
        SetQuarterTurns(rotate);
        rotate.deadband = std::string(form.Name) == "64-bit" ? 5.9F : 5.0F;
        // A distance equal to the deadband is enough: 55 is 5 from 50 and is applied, at 55 * 1.8
        // - 90 = 9. Then 51 is 4 from 55 and is refused, while 50 is 5 from it and is applied. The
        // refused 54 and 46 do not move the reference.
        ExpectSteps(rotate, form,
                    {{50, 0.0F, 1},
                     {54, 0.0F, 0},
                     {46, 0.0F, 0},
                     {55, 9.0F, 1},
                     {51, 0.0F, 0},
                     {50, 0.0F, 1}});
    }
}

TEST(DynAttrRotate, AcceptedValuesAreRecorded)
{
    TDynAttrRotate rotate;
    SetQuarterTurns(rotate);
    rotate.deadband = 10.0F;
    float angle = 0.0F;
    int changed = 0;
    rotate.EvaluateFloat(30.0F, angle, changed);
    rotate.EvaluateFloat(35.0F, angle, changed);
    EXPECT_EQ(rotate.GetLastValue().GetDouble(), 30.0);
    const TInt64Value big = Big(-3);
    rotate.EvaluateInt64(&big, angle, changed);
    EXPECT_EQ(rotate.GetLastInt64Value(), Big(-3));
}

TEST(DynAttrRotate, ExcludesPositionsSizesAndSliders)
{
    const TDynAttrRotate rotate;
    TIndexBitSet engine(14);
    // Starting from full sets shows what the call clears: engine kinds 5 to 8 and operator kinds 0
    // and 1 are left.
    engine.SetAll();
    rotate.GetLinkedEngineKinds(engine);
    TIndexBitSet operators(13);
    operators.SetAll();
    rotate.GetLinkedOperatorKinds(operators);
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_EQ(engine.IsSet(kind), kind >= 5 && kind <= 8) << kind;
    for (int kind = 0; kind < 13; ++kind)
        EXPECT_EQ(operators.IsSet(kind), kind <= 1) << kind;
}

//
// Copies and comparison
//

void SetEverything(TDynAttrRotate& rotate)
{
    SetQuarterTurns(rotate);
    SetFieldText(rotate.valueAtMaxCcwText, "0");
    SetFieldText(rotate.valueAtMaxCwText, "100");
    SetFieldText(rotate.maxCcwRotationText, "90");
    SetFieldText(rotate.maxCwRotationText, "45.5");
    SetFieldText(rotate.deadbandText, "1.5");
    // Comes after SetQuarterTurns, which has set this angle to 90. The texts above are set apart
    // from the numbers, so a test that changes one must not expect the other to follow.
    rotate.maxCwRotation = 45.5F;
    rotate.hAnchor = 5;
    rotate.vAnchor = -7;
    rotate.deadband = 1.5F;
}

TEST(DynAttrRotate, CloneCopiesEveryField)
{
    TDynAttrRotate rotate;
    SetEverything(rotate);
    rotate.Disable();
    const std::unique_ptr<TDynAttrRotate> copy(rotate.Clone());
    EXPECT_TRUE(copy->IsEqual(rotate));
    EXPECT_EQ(copy->GetKind(), 4);
    EXPECT_EQ(copy->IsEnabled(), 0);
    // Checked by itself because IsEqual passes over the int ends, so a clone that lost them would
    // still compare equal.
    EXPECT_EQ(copy->valueAtMaxCwInt, 100);
    EXPECT_STREQ(copy->maxCwRotationText, "45.5");
    EXPECT_FALSE(TDynAttrRotate().AssignFrom(nullptr));
}

TEST(DynAttrRotate, EveryComparedFieldMakesADifference)
{
    // Each entry must set a value other than the one from SetEverything, such as 6 for the anchor
    // of 5, or the expected difference is missing.
    const std::vector<std::pair<const char*, std::function<void(TDynAttrRotate&)>>> changes = {
        {"ccw text", [](TDynAttrRotate& r) { SetFieldText(r.valueAtMaxCcwText, "1"); }},
        {"cw text", [](TDynAttrRotate& r) { SetFieldText(r.valueAtMaxCwText, "1"); }},
        {"ccw angle text", [](TDynAttrRotate& r) { SetFieldText(r.maxCcwRotationText, "1"); }},
        {"cw angle text", [](TDynAttrRotate& r) { SetFieldText(r.maxCwRotationText, "1"); }},
        {"deadband text", [](TDynAttrRotate& r) { SetFieldText(r.deadbandText, "1"); }},
        {"h anchor", [](TDynAttrRotate& r) { r.hAnchor = 6; }},
        {"v anchor", [](TDynAttrRotate& r) { r.vAnchor = 6; }},
        {"ccw value", [](TDynAttrRotate& r) { r.valueAtMaxCcw = 1.0F; }},
        {"cw value", [](TDynAttrRotate& r) { r.valueAtMaxCw = 1.0F; }},
        {"ccw angle", [](TDynAttrRotate& r) { r.maxCcwRotation = 1.0F; }},
        {"cw angle", [](TDynAttrRotate& r) { r.maxCwRotation = 1.0F; }},
        {"deadband", [](TDynAttrRotate& r) { r.deadband = 1.0F; }},
        {"cw 64", [](TDynAttrRotate& r) { r.valueAtMaxCw64 = Big(1LL << 40); }},
        {"ccw 64", [](TDynAttrRotate& r) { r.valueAtMaxCcw64 = Big(-1); }},
        {"flags", [](TDynAttrRotate& r) { r.Disable(); }},
    };
    TDynAttrRotate original;
    SetEverything(original);
    for (const auto& [name, change] : changes) {
        TDynAttrRotate other;
        SetEverything(other);
        change(other);
        EXPECT_FALSE(other.IsEqual(original)) << name;
    }
    // Unlike the float and 64-bit ends, the int ends do not count: 77 and 78 in place of 0 and 100
    // leave the attributes equal.
    TDynAttrRotate intFormsOnly;
    SetEverything(intFormsOnly);
    intFormsOnly.valueAtMaxCcwInt = 77;
    intFormsOnly.valueAtMaxCwInt = 78;
    EXPECT_TRUE(intFormsOnly.IsEqual(original));
}

//
// Report
//

TEST(DynAttrRotate, ReportAsWritten)
{
    TDynAttrRotate rotate;
    SetEverything(rotate);
    THugeBufferW report(0, 0.0F);
    rotate.AppendReport(report);
    // The deadband is printed with six decimals, not as its text field "1.5" holds it, and the
    // check below shows that writing the report leaves that field alone.
    EXPECT_EQ(TextOf(report),
              L"Rotate:\r\n"
              L"Value at Max CCW              : 0\r\n"
              L"Value at Max CW               : 100\r\n"
              L"Max CCW Rotation              : 90\r\n"
              L"Max CW Rotation               : 45.5\r\n"
              L"Horizntal Anchor              : 5\r\n"
              L"Vertical Anchor               : -7\r\n"
              L"Deadband                      : 1.500000\r\n");
    EXPECT_STREQ(rotate.deadbandText, "1.5");
}

//
// Record
//

using DynAttrRotateRecord = FileVersionFixture;

// Record fields in stream order for the values from SetEverything: five texts, two anchors, five
// floats and then the 64-bit ends, which the caller leaves empty for a version without them.
// 0xFFFFFFF9 is the anchor -7 as a 32-bit word. The int ends have no place in the record.
Bytes RotateData(const Bytes& int64Ends)
{
    return Concat({BasePart(4), StringBytes("0"), StringBytes("100"), StringBytes("90"),
                   StringBytes("45.5"), StringBytes("1.5"), Word32(5), Word32(0xFFFFFFF9),
                   FloatBytes(0.0F), FloatBytes(100.0F), FloatBytes(90.0F), FloatBytes(45.5F),
                   FloatBytes(1.5F), int64Ends});
}

// The caller owns the result and must delete it. The clockwise end needs more than 32 bits, so a
// narrowed write or read would show.
TDynAttrRotate* Written64BitRotate()
{
    auto* rotate = new TDynAttrRotate;
    SetEverything(*rotate);
    BindPlainTag(*rotate);
    rotate->valueAtMaxCw64 = Big(0x123456789LL);
    rotate->valueAtMaxCcw64 = Big(-2);
    return rotate;
}

TEST_F(DynAttrRotateRecord, GoldenBytesOnEachSideOfTheSixtyFourBitGate)
{
    // The 64-bit ends are stored clockwise first, the reverse of the texts and floats. Under
    // "A8.5o" they are absent and read as 0.
    const struct {
        const char* Version;
        Bytes Int64Ends;
        TInt64Value Cw;
        TInt64Value Ccw;
    } cases[] = {
        {"A8.6a", Concat({Int64Bytes(0x123456789LL), Int64Bytes(-2)}), Big(0x123456789LL), Big(-2)},
        {"A8.10a", Concat({Int64Bytes(0x123456789LL), Int64Bytes(-2)}), Big(0x123456789LL),
         Big(-2)},
        {"A8.5o", {}, Big(0), Big(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        const std::unique_ptr<TDynAttrRotate> rotate(Written64BitRotate());
        const Bytes whole = Concat({Prefix, NewRecord("TDynAttrRotate", RotateData(c.Int64Ends))});
        if (std::string(c.Version) != "A8.5o") {
            EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                          os << static_cast<const TDynAttrRotate*>(rotate.get());
                      })),
                      Hex(whole));
        }
        const std::unique_ptr<TDynAttrRotate> read(ReadDamagedPointer<TDynAttrRotate>(whole));
        ASSERT_NE(read, nullptr);
        // Done after writing: the expected object now gets the ends this version can carry, so
        // that the comparison with the read one holds under "A8.5o" too.
        rotate->valueAtMaxCw64 = c.Cw;
        rotate->valueAtMaxCcw64 = c.Ccw;
        EXPECT_TRUE(read->IsEqual(*rotate));
        EXPECT_EQ(read->valueAtMaxCcwInt, 0);
        EXPECT_EQ(read->valueAtMaxCwInt, 100);
        ExpectEveryCutFails<TDynAttrRotate>(whole);
    }
}

// Damaged bytes read as a clean failure or as an attribute whose texts end
// inside their fields.
TEST_F(DynAttrRotateRecord, DamagedBytesKeepTheTextsInTheirFields)
{
    SetFileVersion("A8.10a");
    const Bytes whole = Concat(
        {Prefix, NewRecord("TDynAttrRotate", RotateData(Concat({Int64Bytes(1), Int64Bytes(2)})))});
    ForEachFlippedRead<TDynAttrRotate>(
        whole, {0x01, 0x80, 0xFF}, [](const TDynAttrRotate& read, std::size_t) {
            // strnlen returns the limit when it meets no terminator, so a smaller result proves
            // that the text ends inside its field.
            for (const char* text : {read.valueAtMaxCcwText, read.valueAtMaxCwText,
                                     read.maxCcwRotationText, read.maxCwRotationText})
                EXPECT_LT(strnlen(text, ValueTextSize), ValueTextSize);
            EXPECT_LT(strnlen(read.deadbandText, DeadbandTextSize), DeadbandTextSize);
        });
}

// The int forms come from the leading integers of the value texts; long
// texts are cut to their fields.
TEST_F(DynAttrRotateRecord, TextsAreCutAndGiveTheIntForms)
{
    SetFileVersion("A8.10a");
    const std::string longDeadband(30, '7');
    // Leading space and sign are accepted and parsing stops at the first letter, so " -12abc"
    // gives -12. The 40 nines are cut to 21, still far beyond an int, and give its maximum,
    // 2147483647. The 30 sevens are cut to 11.
    const Bytes data =
        Concat({BasePart(4), StringBytes(" -12abc"), StringBytes(std::string(40, '9')),
                StringBytes("x"), StringBytes("y"), StringBytes(longDeadband), Word32(0), Word32(0),
                FloatBytes(0.0F), FloatBytes(0.0F), FloatBytes(0.0F), FloatBytes(0.0F),
                FloatBytes(0.0F), Int64Bytes(0), Int64Bytes(0)});
    const std::unique_ptr<TDynAttrRotate> read(
        ReadDamagedPointer<TDynAttrRotate>(Concat({Prefix, NewRecord("TDynAttrRotate", data)})));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->valueAtMaxCcwText, " -12abc");
    EXPECT_EQ(read->valueAtMaxCcwInt, -12);
    EXPECT_EQ(read->valueAtMaxCwText, std::string(21, '9'));
    EXPECT_EQ(read->valueAtMaxCwInt, 2147483647);
    EXPECT_EQ(read->deadbandText, std::string(11, '7'));
    EXPECT_STREQ(read->maxCcwRotationText, "x");
}

} // namespace
