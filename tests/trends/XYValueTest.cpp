// The XY plot's axis binding: copies without run-time values, the two
// comparisons, and its record with the in-use gate and hostile input.

#include "trends/XYValue.h"

#include "trends/XYPlot.h"

#include "tags/Tag.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace testing_support;

namespace {

// Pen 3's Y value serves as the source because it has both an owner, the plot, and run-time
// values, so the clone's null owner and null vector show what Clone drops while id, axis and
// in-use flag stay.
TEST(XYValue, ACloneCarriesNoRunTimeValuesAndNoOwner)
{
    TXYPlot plot(nullptr, 0, 0, 120, 90, 1);
    TXYValue& value = *plot.GetPenYValue(3);
    ASSERT_EQ(value.GetOwner(), &plot);
    value.SetInUse(1);
    // MakeValues(3) gives three zeros, so the write below makes the vector {0, 5, 0}, which the
    // CopyFrom check expects.
    value.MakeValues(3);
    (*value.GetValues())[1] = 5.0F;
    const std::unique_ptr<TXYValue> clone(value.Clone());
    EXPECT_EQ(clone->GetId(), 203);
    EXPECT_EQ(clone->GetAxis(), 'Y');
    EXPECT_EQ(clone->IsInUse(), 1);
    EXPECT_EQ(clone->GetOwner(), nullptr);
    EXPECT_EQ(clone->GetValues(), nullptr);
    EXPECT_TRUE(clone->IsSameAs(&value));

    // Values pass only between two values that both hold a vector.
    TXYValue running(100, 'X', &plot);
    // Without a vector of its own, this value would take none from the source.
    running.MakeValues(3);
    running.CopyFrom(&value);
    EXPECT_EQ(*running.GetValues(), (std::vector<float>{0.0F, 5.0F, 0.0F}));
    // Both values belonged to the plot before the copy, so the null shows that CopyFrom clears the
    // owner.
    EXPECT_EQ(running.GetOwner(), nullptr);
    // A null source changes nothing: the id stays 203 from the copy before.
    running.CopyFrom(nullptr);
    EXPECT_EQ(running.GetId(), 203);
}

TEST(XYValue, TheInUseFlagCountsForIsSameAsOnly)
{
    TXYValue used(100, 'X', nullptr);
    used.SetInUse(1);
    const TXYValue unused(100, 'X', nullptr);
    EXPECT_TRUE(used.IsEqual(unused));
    EXPECT_FALSE(used.IsSameAs(&unused));
    EXPECT_FALSE(used.IsSameAs(nullptr));
    // Each of these differs from the other value in one field, first the id, then the axis.
    EXPECT_FALSE(TXYValue(101, 'X', nullptr).IsSameAs(&unused));
    EXPECT_FALSE(TXYValue(100, 'Y', nullptr).IsSameAs(&unused));
    EXPECT_EQ(unused.IsA(), 11052);
}

class XYValueStream : public FileVersionFixture {};

const Bytes XYPlainTag = NewRecord("TTag", {});

// The Y value of pen 3, bound to a plain tag, as the file version holds it.
Bytes XYValueBytes(bool permissionsWord, bool inUseWord)
{
    // The permissions word comes before the id and the in-use word ends the record, so each can be
    // left out for versions that lack it.
    Bytes data = Concat({Word32(1), Word32(0xFFFFFFFF), XYPlainTag, Word32(1)});
    if (permissionsWord)
        data = Concat({data, Word32(0)});
    data = Concat({data, Word32(203), Bytes{'Y'}});
    if (inUseWord)
        data = Concat({data, Word32(1)});
    return Concat({Prefix, NewRecord("TXYValue", data)});
}

// Has to agree with XYValueBytes field by field: id 203, axis Y, a plain tag, in use.
std::unique_ptr<TXYValue> PenThreeY()
{
    auto value = std::make_unique<TXYValue>(203, 'Y', nullptr);
    value->SetTag(new TTag);
    value->SetInUse(1);
    return value;
}

TEST_F(XYValueStream, WritesItsRecordByteForByteAndReadsItBack)
{
    SetFileVersion("A8.10a");
    const auto value = PenThreeY();
    // The vector is there to show that it leaves no trace in the bytes.
    value->MakeValues(2);
    const Bytes written =
        Written([&value](owl::opstream& os) { os << static_cast<const TXYValue*>(value.get()); });
    EXPECT_EQ(Hex(written), Hex(XYValueBytes(true, true)));
    const auto read = ReadDamagedPointer<TXYValue>(written);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsSameAs(value.get()));
    EXPECT_EQ(read->GetValues(), nullptr);
    ExpectEveryCutFails<TXYValue>(written);
}

struct XYValueGateCase {
    const char* Version;
    bool InUseStored;
};

TEST_F(XYValueStream, TheInUseFlagIsReadFromA50dOn)
{
    // The first two versions lie on either side of the gate.
    const XYValueGateCase cases[] = {{"A5.0c", false}, {"A5.0d", true}, {"A8.0c", true}};
    for (const XYValueGateCase& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        // The permissions word has a gate of its own. A word too many or too few here would shift
        // the id and axis that are read after it.
        const bool permissions = FileVersionHolds("A8.0c");
        const auto read = ReadDamagedPointer<TXYValue>(XYValueBytes(permissions, c.InUseStored));
        ASSERT_NE(read, nullptr);
        // A record without the word reads as not in use.
        EXPECT_EQ(read->IsInUse(), c.InUseStored ? 1 : 0);
        EXPECT_EQ(read->GetId(), 203);
        EXPECT_EQ(read->GetAxis(), 'Y');
    }
}

} // namespace
