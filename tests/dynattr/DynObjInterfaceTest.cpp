#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "tags/Tag.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace testing_support;

namespace {

// Operator-driven kinds used below.
constexpr int SendValue = 2;
constexpr int SendDiscrete = 3;

TDynamicAttr* Attr(int kind, std::uint32_t flags = 1)
{
    auto* attr = new TDynamicAttr;
    attr->SetKind(kind);
    attr->SetTag(new TTag);
    attr->SetFlags(flags);
    return attr;
}

TEST(DynObjInterface, OperatorInstancesAreAddressedByKindAndIndex)
{
    TDynObjInterface container;
    TDynamicAttr* first = Attr(SendValue);
    TDynamicAttr* discrete = Attr(SendDiscrete);
    TDynamicAttr* second = Attr(SendValue);
    container.AddOperatorAttr(first);
    container.AddOperatorAttr(discrete);
    container.AddOperatorAttr(Attr(SendDiscrete));
    container.AddOperatorAttr(second);
    EXPECT_EQ(container.GetOperatorAttr(SendValue, 0), first);
    EXPECT_EQ(container.GetOperatorAttr(SendValue, 1), second);
    EXPECT_EQ(container.GetOperatorAttr(SendValue, 2), nullptr);
    EXPECT_EQ(container.GetOperatorAttr(SendDiscrete, 0), discrete);
    EXPECT_EQ(container.CountOperatorAttrs(SendValue), 2);
    EXPECT_EQ(container.CountOperatorAttrs(7), 0);
}

TEST(DynObjInterface, SetEngineAttrTakesTheOldOneOutWithoutDeletingIt)
{
    TDynObjInterface container;
    std::unique_ptr<TDynamicAttr> old(Attr(4));
    container.SetEngineAttr(old.get());
    TDynamicAttr* replacement = Attr(4, 3);
    container.SetEngineAttr(replacement);
    EXPECT_EQ(container.GetEngineAttr(4), replacement);
    EXPECT_EQ(old->GetKind(), 4); // still alive: the caller's
    container.SetEngineAttr(replacement);
    EXPECT_EQ(container.GetEngineAttr(4), replacement);
}

TEST(DynObjInterface, SetOtherObjectReplacesTheObjectOfTheKey)
{
    TDynObjInterface container;
    container.SetOtherObject(Attr(30100));
    TDynamicAttr* trigger = Attr(30100, 5);
    container.SetOtherObject(trigger);
    EXPECT_EQ(container.GetOtherObject(30100), trigger);
    EXPECT_EQ(container.GetOtherObject(30000), nullptr);
}

TEST(DynObjInterface, ForEachEngineAttrVisitsInOrder)
{
    TDynObjInterface container;
    container.SetEngineAttr(Attr(3));
    container.SetEngineAttr(Attr(1));
    std::vector<int> kinds;
    container.ForEachEngineAttr(
        [](TDynamicAttr* attr, void* user) {
            static_cast<std::vector<int>*>(user)->push_back(attr->GetKind());
        },
        &kinds);
    EXPECT_EQ(kinds, (std::vector<int>{3, 1}));
}

TEST(DynObjInterface, CopyAndComparison)
{
    TDynObjInterface source;
    source.SetEngineAttr(Attr(1));
    source.SetEngineAttr(Attr(2));
    source.AddOperatorAttr(Attr(SendValue));
    source.SetOtherObject(Attr(30000));

    TDynObjInterface copy;
    copy.CopyFrom(&source);
    EXPECT_TRUE(copy.IsSameAs(source));
    EXPECT_NE(copy.GetEngineAttr(1), source.GetEngineAttr(1));
    copy.CopyFrom(nullptr);
    EXPECT_TRUE(copy.IsSameAs(source));

    TDynObjInterface reordered;
    reordered.SetEngineAttr(Attr(2));
    reordered.SetEngineAttr(Attr(1));
    reordered.AddOperatorAttr(Attr(SendValue));
    reordered.SetOtherObject(Attr(30000));
    EXPECT_FALSE(reordered.IsSameAs(source));

    std::unique_ptr<TDynObjInterface> clone(source.Clone());
    EXPECT_TRUE(clone->IsSameAs(source));
    EXPECT_FALSE(clone->IsEqual(source));
}

//
// Stream form
//

const Bytes End = Word32(0xFFFF8300);

class DynObjInterfaceStream : public FileVersionFixture {
  protected:
    std::unique_ptr<TDynObjInterface> Read(const Bytes& data, bool good = true)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TDynObjInterface", data)}));
        TDynObjInterface* container = nullptr;
        stream.Stream() >> container;
        EXPECT_EQ(stream.Stream().Good(), good);
        return std::unique_ptr<TDynObjInterface>(container);
    }
};

// A plain attribute record of the kind; files from "A8.0c" on add the
// permission flag.
Bytes AttrPointer(int kind)
{
    const Bytes permissionFlag = CompareFileVersion("A8.0c") == fvOlder ? Bytes{} : Word32(0);
    return NewRecord("TDynamicAttr",
                     Concat({Word32(kind), NewRecord("TTag", {}), Word32(1), permissionFlag}));
}

TEST_F(DynObjInterfaceStream, EmptyContainerIsThreeEndMarkers)
{
    const TDynObjInterface container;
    EXPECT_EQ(Written([&](owl::opstream& os) { os << container; }),
              Concat({Prefix, Record("TDynObjInterface", Concat({End, End, End}))}));
    SetFileVersion("A8.10a");
    std::unique_ptr<TDynObjInterface> read = Read(Concat({End, End, End}));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsSameAs(container));
}

TEST_F(DynObjInterfaceStream, OperatorFirstInstancesGoBeforeTheFurtherOnes)
{
    SetFileVersion("A8.10a");
    TDynObjInterface container;
    container.SetEngineAttr(Attr(1));
    container.AddOperatorAttr(Attr(SendValue));
    container.AddOperatorAttr(Attr(SendValue));
    container.AddOperatorAttr(Attr(SendDiscrete));
    container.SetOtherObject(Attr(30001));
    const Bytes marker = Word32(1);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << container; })),
              Hex(Concat(
                  {Prefix,
                   Record("TDynObjInterface",
                          Concat({marker, AttrPointer(1), End, marker, AttrPointer(SendValue),
                                  marker, AttrPointer(SendDiscrete), marker, AttrPointer(SendValue),
                                  End, marker, AttrPointer(30001), End}))})));
    ReadingStream stream(Written([&](owl::opstream& os) { os << &container; }));
    TDynObjInterface* read = nullptr;
    stream.Stream() >> read;
    std::unique_ptr<TDynObjInterface> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsSameAs(container));
    EXPECT_EQ(read->CountOperatorAttrs(SendValue), 2);
}

// A file can hold any number of operator-driven kinds; each kind read must
// not be looked up among all the kinds before it.
TEST_F(DynObjInterfaceStream, ManyOperatorKindsReadInLinearTime)
{
    SetFileVersion("A8.10a");
    constexpr int Kinds = 200000;
    const Bytes marker = Word32(1);
    Bytes attrs;
    const auto append = [&](int kind) {
        for (const Bytes& part : {marker, AttrPointer(kind)})
            attrs.insert(attrs.end(), part.begin(), part.end());
    };
    for (int kind = 0; kind < Kinds; ++kind)
        append(kind);
    append(SendValue); // further instances, written after every first one
    append(Kinds - 1);
    const auto timedRead = [&](const Bytes& data, std::unique_ptr<TDynObjInterface>& read) {
        const auto start = std::chrono::steady_clock::now();
        read = Read(data);
        return std::chrono::steady_clock::now() - start;
    };

    // The engine-driven section takes the same records without looking
    // anything up, so it measures this machine: the operator-driven section
    // may take a few times as long, not the hundredfold that looking each
    // kind up among all kinds read before takes.
    std::unique_ptr<TDynObjInterface> engineRead;
    std::unique_ptr<TDynObjInterface> read;
    const auto engineTime = timedRead(Concat({attrs, End, End, End}), engineRead);
    const Bytes data = Concat({End, attrs, End, End});
    const auto operatorTime = timedRead(data, read);
    EXPECT_LT(operatorTime, 4 * engineTime + std::chrono::seconds(1));

    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->CountOperatorAttrs(0), 1);
    EXPECT_EQ(read->CountOperatorAttrs(SendValue), 2);
    EXPECT_EQ(read->CountOperatorAttrs(Kinds - 1), 2);
    EXPECT_EQ(read->CountOperatorAttrs(Kinds), 0);
    EXPECT_TRUE(Written([&](owl::opstream& os) { os << *read; })
                == Concat({Prefix, Record("TDynObjInterface", data)}))
        << "written back in the order read";
}

TEST_F(DynObjInterfaceStream, FilesBefore240StoreSixteenBitMarkers)
{
    SetFileVersion("2.3.9");
    const Bytes end16 = {0x00, 0x83};
    std::unique_ptr<TDynObjInterface> read = Read(Concat(
        {{0x01, 0x00}, AttrPointer(4), end16, end16, {0x01, 0x00}, AttrPointer(30000), end16}));
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->GetEngineAttr(4), nullptr);
    EXPECT_NE(read->GetOtherObject(30000), nullptr);
}

TEST_F(DynObjInterfaceStream, NullAndForeignObjectsAreSkipped)
{
    SetFileVersion("A8.10a");
    std::unique_ptr<TDynObjInterface> read =
        Read(Concat({Word32(1), NullPointer, Word32(1), NewRecord("TTag", {}), End, End, End}));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsSameAs(TDynObjInterface()));
}

TEST_F(DynObjInterfaceStream, ASectionWithoutEndFailsTheStream)
{
    SetFileVersion("A8.10a");
    ReadingStream stream(Concat({Prefix,
                                 {owl::ptObject, owl::RecordBegin},
                                 StringBytes("TDynObjInterface"),
                                 Word32(1),
                                 Word32(1),
                                 AttrPointer(1)}));
    TDynObjInterface* read = nullptr;
    stream.Stream() >> read;
    delete read;
    EXPECT_FALSE(stream.Stream().Good());
}

} // namespace
