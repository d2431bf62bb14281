/*
 * Checks a point of two integer coordinates: its arithmetic, its copies and comparisons, and its
 * form in a stream. The arithmetic tests change a point in place and compare both coordinates,
 * including null arguments and overflow. The stream tests go both ways for the current layout, and
 * read an older, narrower layout from fixed bytes.
 */
#include "graphics/model/MMIPoint.h"

#include "GeometryTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

using namespace geometry_test;

namespace {

TEST(MMIPoint, Identity)
{
    const TMMIPoint p(1, 2);
    // The questions go through the base class, so they show the overridden answers. The class
    // calls itself "TPoint" here, while its stream records carry the name "TMMIPoint".
    const Object& object = p;
    EXPECT_EQ(object.IsA(), 10008);
    EXPECT_STREQ(object.NameOf(), "TPoint");
    EXPECT_STREQ(object.StreamableName(), "TPoint");
    EXPECT_EQ(object.HashValue(), 0);
}

// The product is divided by 100 as integers: -7 * 150 is -1050, which gives -10 and not -11, and 9
// * 50 is 450, which gives 4.
TEST(MMIPoint, ScaleTruncatesTowardZero)
{
    struct Case {
        int x, y, xPercent, yPercent, expectX, expectY;
    };
    const std::vector<Case> cases = {
        {-7, 9, 150, 50, -10, 4},
        {10, 10, 100, 100, 10, 10},
        {-5, 5, 50, 50, -2, 2},
        {3, -3, 0, 200, 0, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        TMMIPoint p(c.x, c.y);
        p.Scale(c.xPercent, c.yPercent);
        ExpectPoint(p, c.expectX, c.expectY);
    }
}

TEST(MMIPoint, MinimaAndMaximaWithAndWithoutOther)
{
    const TMMIPoint p(5, -3);
    const TMMIPoint other(2, 8);
    EXPECT_EQ(p.MinX(&other), 2);
    EXPECT_EQ(p.MinY(&other), -3);
    EXPECT_EQ(p.MaxX(&other), 5);
    EXPECT_EQ(p.MaxY(&other), 8);
    EXPECT_EQ(p.MinX(nullptr), 5);
    EXPECT_EQ(p.MinY(nullptr), -3);
    EXPECT_EQ(p.MaxX(nullptr), 5);
    EXPECT_EQ(p.MaxY(nullptr), -3);
}

TEST(MMIPoint, OffsetAndDelta)
{
    TMMIPoint p(10, 10);
    TMMIPoint out(99, 99);
    // Without a target point the output keeps its old value, so a caller can't take it for a
    // difference of zero.
    p.Delta(nullptr, out);
    ExpectPoint(out, 99, 99);
    const TMMIPoint to(4, 15);
    // The difference is target minus point: 4 - 10 is -6 and 15 - 10 is 5. Adding it with Offset
    // therefore lands exactly on the target.
    p.Delta(&to, out);
    ExpectPoint(out, -6, 5);

    p.Offset(&out);
    ExpectPoint(p, 4, 15);
    p.Offset(nullptr);
    ExpectPoint(p, 4, 15);
}

TEST(MMIPoint, ArithmeticAtTheEdgeOfTheRangeWraps)
{
    TMMIPoint p(INT_MAX, INT_MIN);
    const TMMIPoint one(1, -1);
    // INT_MAX + 1 becomes INT_MIN, and INT_MIN - 1 becomes INT_MAX. The result is required, so the
    // sum can't be plain signed arithmetic, which leaves overflow undefined in C++.
    p.Offset(&one);
    ExpectPoint(p, INT_MIN, INT_MAX);
    p.Set(INT_MAX, 3);
    p.Scale(200, 100);
    ExpectPoint(p, -2, 3); // the product wraps to -200
}

TEST(MMIPoint, CopiesAndArrays)
{
    TMMIPoint p(3, 4);
    const std::unique_ptr<TMMIPoint> clone(p.Clone());
    ExpectPoint(*clone, 3, 4);
    EXPECT_TRUE(clone->IsEqual(p));

    int xy[2] = {};
    EXPECT_EQ(p.GetXY(xy), xy);
    EXPECT_EQ(xy[0], 3);
    EXPECT_EQ(xy[1], 4);
    const int other[2] = {-1, 7};
    EXPECT_EQ(&p.SetXY(other), &p);
    ExpectPoint(p, -1, 7);

    p.Assign(nullptr);
    ExpectPoint(p, -1, 7);
    p.Assign(clone.get());
    ExpectPoint(p, 3, 4);
}

TEST(MMIPoint, EqualOnlyWithTheSameCoordinates)
{
    const TMMIPoint p(3, 4);
    EXPECT_TRUE(p.IsEqual(TMMIPoint(3, 4)));
    EXPECT_FALSE(p.IsEqual(TMMIPoint(3, 5)));
    EXPECT_FALSE(p.IsEqual(TMMIPoint(2, 4)));
    // An object of another class is unequal, even if its text looks like the same coordinates.
    EXPECT_FALSE(p.IsEqual(TVantikString("3,4")));
}

using MMIPointStream = StreamTest;

TEST_F(MMIPointStream, TwoWords)
{
    const TMMIPoint p(-2, 300);
    // clang-format off
    const Bytes expected = {
        0x3A, 0x01, 0x01, 0x00, 0x00,
        '[', 9, 0, 0, 0, 'T', 'M', 'M', 'I', 'P', 'o', 'i', 'n', 't',
        0x01, 0x00, 0x00, 0x00,                 // class version
        0xFE, 0xFF, 0xFF, 0xFF,                 // x
        0x2C, 0x01, 0x00, 0x00,                 // y
        ']'};
    // clang-format on
    EXPECT_EQ(Written([&](owl::opstream& os) { os << p; }), expected);

    ReadingStream in(expected);
    TMMIPoint read(7, 7);
    in.Stream() >> read;
    EXPECT_TRUE(in.Stream().Good());
    ExpectPoint(read, -2, 300);
}

TEST_F(MMIPointStream, PointerBuildsANewPoint)
{
    ReadingStream in(Concat({Prefix, PointPointer(5, 6)}));
    TMMIPoint* read = nullptr;
    in.Stream() >> read;
    const std::unique_ptr<TMMIPoint> owner(read);
    ASSERT_NE(read, nullptr);
    ExpectPoint(*read, 5, 6);
}

// This old layout has a one-byte name length and no class version word. The coordinates are read
// as unsigned: FF FF gives 65535, not -1.
TEST_F(MMIPointStream, VersionZeroStreamsHoldSixteenBitWords)
{
    // clang-format off
    const Bytes record = {'[', 9, 'T', 'M', 'M', 'I', 'P', 'o', 'i', 'n', 't',
                          0x05, 0x00, 0xFF, 0xFF, ']'};
    // clang-format on
    ReadingStream in(record);
    TMMIPoint read;
    in.Stream() >> read;
    EXPECT_TRUE(in.Stream().Good());
    ExpectPoint(read, 5, 0xFFFF);
}

TEST_F(MMIPointStream, TruncatedRecordFails)
{
    // The data ends after one word, where a point needs two.
    ReadingStream in(Concat({Prefix, Record("TMMIPoint", Word32(1))}));
    TMMIPoint read;
    in.Stream() >> read;
    EXPECT_TRUE(in.Stream().Fail());
}

} // namespace
