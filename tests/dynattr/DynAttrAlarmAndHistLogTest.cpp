// The alarm-window and historic-log attributes: records without data,
// clones that copy nothing, and no equality.

#include "dynattr/DynAttrAlarm.h"
#include "dynattr/DynAttrHistLog.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

using namespace testing_support;

namespace {

template <class Attr>
class DataLessAttr : public testing::Test {
  protected:
    static std::string Name() { return Attr().NameOf(); }

    // An attribute with a kind, a tag and flags of its own.
    static std::unique_ptr<Attr> Configured()
    {
        auto attr = std::make_unique<Attr>();
        attr->SetKind(5);
        attr->SetTag(new TTag);
        attr->SetFlags(6);
        return attr;
    }
};

using DataLessAttrs = testing::Types<TDynAttrAlarm, TDynAttrHistLog>;
TYPED_TEST_SUITE(DataLessAttr, DataLessAttrs);

TYPED_TEST(DataLessAttr, Identity)
{
    const TypeParam attr;
    const bool alarm = std::is_same_v<TypeParam, TDynAttrAlarm>;
    EXPECT_EQ(attr.IsA(), alarm ? 10943 : 10942);
    EXPECT_STREQ(attr.NameOf(), alarm ? "TDynAttrAlarm" : "TDynAttrHistLog");
    EXPECT_EQ(attr.GetKind(), -1);
    EXPECT_EQ(attr.IsEnabled(), 1);
}

// Only the record's framing is written, whatever the attribute holds, and
// such a record reads back and writes the same bytes again.
TYPED_TEST(DataLessAttr, TheRecordHoldsNoData)
{
    const auto attr = this->Configured();
    const Bytes golden = Concat({Prefix, NewRecord(this->Name(), {})});
    EXPECT_EQ(Hex(Written(
                  [&](owl::opstream& os) { os << static_cast<const TDynamicAttr*>(attr.get()); })),
              Hex(golden));

    const std::unique_ptr<TypeParam> read = ReadDamagedPointer<TypeParam>(golden);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTag(), nullptr);
    EXPECT_EQ(read->GetKind(), -1);
    EXPECT_EQ(Hex(Written(
                  [&](owl::opstream& os) { os << static_cast<const TDynamicAttr*>(read.get()); })),
              Hex(golden));
}

// Data inside the record is not the class's: the read fails.
TYPED_TEST(DataLessAttr, DataInTheRecordFailsTheRead)
{
    EXPECT_EQ(ReadDamagedPointer<TypeParam>(Concat({Prefix, NewRecord(this->Name(), Word32(1))})),
              nullptr);
    ExpectEveryCutFails<TypeParam>(Concat({Prefix, NewRecord(this->Name(), {})}));
}

TYPED_TEST(DataLessAttr, ClonesCopyNothingAndNothingIsEqual)
{
    const auto attr = this->Configured();
    const std::unique_ptr<TypeParam> copy(attr->Clone());
    EXPECT_EQ(copy->IsA(), attr->IsA());
    EXPECT_EQ(copy->GetKind(), -1);
    EXPECT_EQ(copy->GetFlags(), 1u);
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(copy->GetTag());
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(tag->IsConfigured());
    EXPECT_FALSE(copy->IsEqual(*attr));
    EXPECT_FALSE(attr->IsEqual(*attr));
}

} // namespace
