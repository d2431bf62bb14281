// The slider: a position attribute the operator drags. Values from dragged
// offsets, its evaluation as a position, excluded kinds, copies, the report
// and its record around the position's.

#include "dynattr/DynAttrPosition.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"

#include "dynattr/AttrTestBytes.h"
#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Spreads the values 0 to 100 over the offsets -20 to 80, so one offset step is worth one unit and
// value = offset + 20 can be checked by hand. The end texts are set beside the numbers because
// they are fields of their own: the record stores both.
void SetTravel(TDynAttrSlider& slider)
{
    slider.valueAtLeft = 0.0F;
    slider.valueAtRight = 100.0F;
    slider.movementLeft = 20;
    slider.movementRight = 80;
    SetFieldText(slider.valueAtLeftText, "0");
    SetFieldText(slider.valueAtRightText, "100");
}

TEST(DynAttrSlider, ValueAtOffsetInvertsThePosition)
{
    TDynAttrSlider slider(0);
    SetTravel(slider);
    // Offset 30 lies 50 steps from the end at -20, so its value is 50. Offsets beyond an end get
    // that end's value: 200 gives 100 and -50 gives 0. The rows at -20, -19, 79 and 80 pin both
    // ends and the steps just inside them.
    const struct {
        int Offset;
        float Value;
    } cases[] = {{30, 50.0F}, {200, 100.0F}, {-50, 0.0F}, {80, 100.0F},
                 {-20, 0.0F}, {0, 20.0F},    {79, 99.0F}, {-19, 1.0F}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(slider.ValueAtOffset(c.Offset), c.Value) << c.Offset;

    // With the end values swapped the value falls as the offset grows: offset 0 is 20 of 100 steps
    // along, so it gives 100 - 20 = 80. The midpoint 30 gives 50 either way.
    slider.valueAtLeft = 100.0F;
    slider.valueAtRight = 0.0F;
    EXPECT_FLOAT_EQ(slider.ValueAtOffset(30), 50.0F);
    EXPECT_FLOAT_EQ(slider.ValueAtOffset(0), 80.0F);
}

// The evaluation is the position's, reached through the slider.
TEST(DynAttrSlider, MovesLikeAPosition)
{
    TDynAttrSlider slider(1);
    SetTravel(slider);
    TDynAttrPosition& position = slider;
    int offset = 0;
    int changed = 0;
    // 50 is half of the value range, so the offset is half of the 100 steps less the 20 on the
    // left: 30.
    position.EvaluateInt(50, offset, changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(offset, 30);
    // Feeding the offset back must return the value it came from, (30 + 20) / 100 of the range,
    // which a float holds exactly.
    EXPECT_EQ(slider.ValueAtOffset(offset), 50.0F);
}

// A horizontal slider (kind 0) leaves engine kind 7 set and a vertical one (kind 1) leaves 8. The
// sets come back holding the kinds linked to the slider.
TEST(DynAttrSlider, ExcludesThePositionOfItsAxis)
{
    const struct {
        int Kind;
        int Position;
    } cases[] = {{0, 7}, {1, 8}};
    for (const auto& c : cases) {
        const TDynAttrSlider slider(c.Kind);
        // Both sets start full, so a kind that the slider forgets to clear shows up as a failure.
        TIndexBitSet engine(14);
        engine.SetAll();
        slider.GetLinkedEngineKinds(engine);
        TIndexBitSet operators(13);
        operators.SetAll();
        slider.GetLinkedOperatorKinds(operators);
        for (int kind = 0; kind < 14; ++kind)
            EXPECT_EQ(engine.IsSet(kind), kind == c.Position) << c.Kind << " " << kind;
        EXPECT_TRUE(operators.IsEmpty()) << c.Kind;
    }
}

TEST(DynAttrSlider, CloneIsASliderOfTheSameKind)
{
    TDynAttrSlider slider(1);
    SetTravel(slider);
    // A new slider holds reference 1, as the golden record below shows, so 0 gives the copy a
    // setting that differs from the default.
    slider.reference = 0;
    const std::unique_ptr<TDynAttrSlider> copy(slider.Clone());
    // The class id and the kind are checked on their own, so the copy is known to be a slider and
    // not just a position with equal settings.
    EXPECT_EQ(copy->IsA(), 10953);
    EXPECT_EQ(copy->GetKind(), 1);
    EXPECT_TRUE(copy->IsEqual(slider));
}

TEST(DynAttrSlider, ReportsWithoutTheDeadband)
{
    // The same four fields appear under other labels in the vertical report: the left value as
    // Top, the right one as Bottom, the left movement as Up and the right one as Down.
    const struct {
        int Kind;
        const wchar_t* Text;
    } cases[] = {
        {0,
         L"Horizontal Slider:\r\n"
         L"Value at Left                 : 0\r\n"
         L"Value at Right                : 100\r\n"
         L"Movement Left                 : 20\r\n"
         L"Movement Right                : 80\r\n"
         L"Reference                     : Center\r\n"},
        {1,
         L"Vertical Slider:\r\n"
         L"Value at Top                  : 0\r\n"
         L"Value at Bottom               : 100\r\n"
         L"Movement Up                   : 20\r\n"
         L"Movement Down                 : 80\r\n"
         L"Reference                     : Center\r\n"},
    };
    for (const auto& c : cases) {
        TDynAttrSlider slider(c.Kind);
        SetTravel(slider);
        // A deadband other than zero is set so that a line for it would break the exact
        // comparison.
        slider.deadband = 3.0F;
        THugeBufferW report(0, 0.0F);
        slider.AppendReport(report);
        EXPECT_EQ(TextOf(report), c.Text);
    }
}

//
// Record
//

using DynAttrSliderRecord = FileVersionFixture;

// Its own version word, then the whole position record with its base part.
TEST_F(DynAttrSliderRecord, GoldenBytesAroundThePositionRecord)
{
    // The 64-bit end values, left then right, are in the record at A8.6a but not at A8.5o. Written
    // marks the versions whose output is compared; the older layout is only read. Right is the
    // 64-bit right end expected after the read.
    const struct {
        const char* Version;
        bool Written;
        Bytes Int64Ends;
        TInt64Value Right;
    } cases[] = {
        {"A8.10a", true, Concat({Int64Bytes(0), Int64Bytes(100)}), Big(100)},
        {"A8.6a", true, Concat({Int64Bytes(0), Int64Bytes(100)}), Big(100)},
        {"A8.5o", false, {}, Big(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        TDynAttrSlider slider(0);
        SetTravel(slider);
        BindPlainTag(slider);
        slider.valueAtRight64 = Big(100);
        // The right movement, 80, comes before the left one, 20. The word in front of them is the
        // reference.
        const Bytes data =
            Concat({Word32(1), BasePart(0), StringBytes("0"), StringBytes("100"), StringBytes("0"),
                    Word32(1), Word32(80), Word32(20), FloatBytes(0.0F), FloatBytes(100.0F),
                    FloatBytes(0.0F), c.Int64Ends});
        const Bytes whole = Concat({Prefix, NewRecord("TDynAttrSlider", data)});
        if (c.Written) {
            EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                          os << static_cast<const TDynAttrSlider*>(&slider);
                      })),
                      Hex(whole));
        }
        const std::unique_ptr<TDynAttrSlider> read(ReadDamagedPointer<TDynAttrSlider>(whole));
        ASSERT_NE(read, nullptr);
        // A record without 64-bit ends leaves 0 in the field, so the expected slider is adjusted
        // before the comparison. This has to come after the write, which needs 100.
        slider.valueAtRight64 = c.Right;
        EXPECT_TRUE(read->IsEqual(slider));
        EXPECT_EQ(read->GetKind(), 0);
        // The record is complete at its last byte in each layout, so any shorter piece of it has
        // to fail.
        ExpectEveryCutFails<TDynAttrSlider>(whole);
    }
}

// A stream written before the version prefix holds no class version words,
// neither the slider's own nor its base parts'; its ints are 16-bit words.
TEST_F(DynAttrSliderRecord, UnversionedStreamsHoldNoVersionWords)
{
    SetFileVersion("A3.9z");
    // The first word is the kind, 1, since no version word precedes it. The low byte comes first,
    // so 0x50 0x00 is the right movement 80 and 0x14 0x00 the left movement 20. The word after the
    // tag keeps its four bytes.
    const Bytes data = Concat({{0x01, 0x00},
                               {owl::ptObject},
                               VersionZeroRecord("TTag", {}),
                               Word32(1),
                               ShortStringBytes("0"),
                               ShortStringBytes("100"),
                               ShortStringBytes("0"),
                               {0x02, 0x00},
                               {0x50, 0x00},
                               {0x14, 0x00},
                               FloatBytes(0.0F),
                               FloatBytes(100.0F),
                               FloatBytes(0.0F)});
    ReadingStream in(Concat({{owl::ptObject}, VersionZeroRecord("TDynAttrSlider", data)}));
    TDynAttrSlider* raw = nullptr;
    in.Stream() >> raw;
    // The pointer gets an owner before the first assertion that can leave the test.
    const std::unique_ptr<TDynAttrSlider> read(raw);
    ASSERT_TRUE(in.Stream().Good());
    ASSERT_NE(read, nullptr);
    // Reaching the end shows that all bytes were used: a reader that took a version word or a
    // 32-bit int here would be out of step with the fields.
    EXPECT_EQ(in.Stream().Buffer()->sgetc(), std::char_traits<char>::eof());
    EXPECT_EQ(read->GetKind(), 1);
    EXPECT_STREQ(read->valueAtRightText, "100");
    EXPECT_EQ(read->reference, 2);
    EXPECT_EQ(read->movementRight, 80);
    EXPECT_EQ(read->movementLeft, 20);
    EXPECT_EQ(read->valueAtRight, 100.0F);
    // The old record has no 64-bit ends, so this one stays 0 although the float end is 100.
    EXPECT_EQ(read->valueAtRight64, Big(0));
}

} // namespace
