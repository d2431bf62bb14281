/*
 * Checks a single OpcItem: how it cuts the engine address out of its address text, its starting
 * values, the swap of its two addresses, copying, equality and the value queue. Items that are
 * copies of each other share one reference-counted owner block, which has to last until the last
 * of them is destroyed. Each copy has its own wide id text and starts with an empty queue.
 */
#include "tags/opc/OpcItem.h"

#include "foundation/text/Value.h"
#include "tags/opc/OpcTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using testing_support::NewOpcItem;
using testing_support::Text;

namespace {

// Puts eight # characters behind the size bytes on offer and checks that they survive, so a write
// past the end shows up as a failure instead of silent damage.
std::string PrimaryInBuffer(const OpcItem& item, int size)
{
    std::string buffer(static_cast<std::size_t>(size) + 8, '#');
    item.PrimaryEngineAddress(buffer.data(), size);
    EXPECT_EQ(buffer.substr(static_cast<std::size_t>(size)), std::string(8, '#'))
        << "written past the buffer";
    // Going through c_str() ends the result at the terminator the method wrote and drops the #
    // filling behind it.
    return buffer.c_str();
}

} // namespace

TEST(OpcItem, EngineAddressIsTheTextBetweenTheFirstTwoColons)
{
    const std::string longHost(40, '7');
    const struct {
        std::string address;
        int size;
        std::string engine;
    } cases[] = {
        {"[CONT|ip|tcp:10.0.0.5:2001]I32;Value", 16, "10.0.0.5"},
        {"[OC|ip|tcp:192.168.100.200:22001]Point", 16, "192.168.100.200"},
        {"no colon", 16, ""},
        {"one:colon", 16, "colon"},
        {"", 16, ""},
        {"[CONT|ip|tcp:" + longHost + ":2001]I32;Value", 16, std::string(15, '7')},
        {"[CONT|ip|tcp:" + longHost + ":2001]I32;Value", 32, std::string(31, '7')},
        {"[CONT|ip|tcp:" + longHost, 32, std::string(31, '7')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address + " into " + std::to_string(c.size));
        // The same text serves as both addresses, so the primary and the secondary method are held
        // to one expected result.
        std::unique_ptr<OpcItem> item(NewOpcItem(c.address.c_str(), c.address.c_str()));
        EXPECT_EQ(PrimaryInBuffer(*item, c.size), c.engine);
        std::string secondary(static_cast<std::size_t>(c.size), '#');
        item->SecondaryEngineAddress(secondary.data(), c.size);
        EXPECT_EQ(std::string(secondary.c_str()), c.engine);
    }
}

TEST(OpcItem, FullConstructionLeavesTheHandlesAtZero)
{
    // Never deleted by the test: the block belongs to the items that share it, and this item is
    // its one holder.
    OpcItemOwner* block = new OpcItemOwner;
    OpcItem item(nullptr, block, 4, 2, "P", TVantikString("S"), 9);
    // Zero differs from the -1 of a default-constructed item, so code that tests for -1 does not
    // take an item built this way for one without a handle.
    EXPECT_EQ(item.serverHandle, 0);
    EXPECT_EQ(item.auxHandle, 0);
    EXPECT_EQ(item.auxHandle2, -1);
    EXPECT_EQ(item.requestedType, 4);
    EXPECT_EQ(item.kind, 2);
    EXPECT_EQ(item.marker, 9);
    EXPECT_EQ(item.engineId, -1);
    EXPECT_EQ(item.badStatus, -1);
    EXPECT_EQ(Text(item.primaryAddress), "P");
    EXPECT_EQ(Text(item.secondaryAddress), "S");
    EXPECT_EQ(block->refCount, 1);

    OpcItem plain;
    EXPECT_EQ(plain.serverHandle, -1);
    EXPECT_EQ(plain.owner, nullptr);
    EXPECT_EQ(plain.WideId(), nullptr);
    EXPECT_NE(plain.LinkId(), item.LinkId());
    EXPECT_NE(plain.LinkId(), 0);
}

TEST(OpcItem, WideIdWidensEachByteWithoutACodePage)
{
    OpcItem item;
    // 0x80 must become U+0080. Windows code page 1252 would turn it into the euro sign, U+20AC,
    // and widening a signed char directly would give 0xFF80.
    item.SetWideId("A\x80\xE9");
    EXPECT_EQ(std::wstring(item.WideId()), std::wstring(L"A\x0080\x00E9"));
}

TEST(OpcItem, SecondaryAddressSwapsBothAddressesAndTheId)
{
    std::unique_ptr<OpcItem> item(NewOpcItem("one", "two"));
    item->UseSecondaryAddress();
    EXPECT_EQ(Text(item->primaryAddress), "two");
    EXPECT_EQ(Text(item->secondaryAddress), "one");
    EXPECT_EQ(std::wstring(item->WideId()), L"two");

    // With no second address the call must change nothing, or the item would be left with an empty
    // address.
    std::unique_ptr<OpcItem> single(NewOpcItem("one"));
    single->UseSecondaryAddress();
    EXPECT_EQ(Text(single->primaryAddress), "one");
    EXPECT_EQ(std::wstring(single->WideId()), L"one");
}

TEST(OpcItem, CopiesShareTheOwnerBlockUntilTheLastGoes)
{
    std::unique_ptr<OpcItem> item(NewOpcItem("A", "B"));
    OpcItemOwner* block = item->owner;
    // Queued only to show that a copy leaves it behind; two items holding the same pointer would
    // free the value twice.
    item->QueueValue(new TValue(1));
    auto copy = std::make_unique<OpcItem>(*item);
    EXPECT_EQ(copy->owner, block);
    EXPECT_EQ(block->refCount, 2);
    EXPECT_NE(copy->WideId(), item->WideId());
    EXPECT_EQ(std::wstring(copy->WideId()), L"A");
    EXPECT_EQ(copy->QueuedValueCount(), 0);
    EXPECT_TRUE(copy->IsEqual(*item));

    OpcItem assigned;
    assigned.Assign(*copy);
    EXPECT_EQ(block->refCount, 3);
    EXPECT_TRUE(assigned.IsEqual(*item));
    // The original goes first, so the block has to survive in an item that joined later; the count
    // falls from 3 to 1.
    item.reset();
    copy.reset();
    EXPECT_EQ(block->refCount, 1);
    EXPECT_EQ(assigned.owner, block);
}

TEST(OpcItem, EqualityComparesTheServerSideMembersAndThePrimaryAddress)
{
    // The last three members, marked true, take no part in the comparison: items that differ only
    // there still count as equal.
    const struct {
        const char* member;
        std::function<void(OpcItem&)> change;
        bool equal;
    } cases[] = {
        {"serverHandle", [](OpcItem& i) { i.serverHandle = 5; }, false},
        {"owner", [](OpcItem& i) { i.owner = nullptr; }, false},
        {"auxHandle", [](OpcItem& i) { i.auxHandle = 5; }, false},
        {"requestedType", [](OpcItem& i) { i.requestedType = 8; }, false},
        {"kind", [](OpcItem& i) { i.kind = 5; }, false},
        {"marker", [](OpcItem& i) { i.marker = 5; }, false},
        {"auxHandle2", [](OpcItem& i) { i.auxHandle2 = 5; }, false},
        {"addedFlag", [](OpcItem& i) { i.addedFlag = 1; }, false},
        {"engineId", [](OpcItem& i) { i.engineId = 5; }, false},
        {"option1", [](OpcItem& i) { i.option1 = 1; }, false},
        {"option2", [](OpcItem& i) { i.option2 = 1; }, false},
        {"option3", [](OpcItem& i) { i.option3 = 1; }, false},
        {"option4", [](OpcItem& i) { i.option4 = 1; }, false},
        {"toHistoricLog", [](OpcItem& i) { i.toHistoricLog = 1; }, false},
        {"primary address case", [](OpcItem& i) { i.primaryAddress.Assign("a", 0); }, false},
        {"secondaryAddress", [](OpcItem& i) { i.secondaryAddress.Assign("C", 0); }, true},
        {"badStatus", [](OpcItem& i) { i.badStatus = 6; }, true},
        {"wideId", [](OpcItem& i) { i.SetWideId("other"); }, true},
    };
    std::unique_ptr<OpcItem> item(NewOpcItem("A", "B"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        OpcItem copy(*item);
        // The owner case sets copy.owner to null. Putting the pointer back lets the copy's
        // destructor give up its share; otherwise the count would stay one too high.
        OpcItemOwner* held = copy.owner;
        c.change(copy);
        EXPECT_EQ(copy.IsEqual(*item), c.equal);
        copy.owner = held;
    }
}

TEST(OpcItem, DiscardFreesTheFirstValues)
{
    OpcItem item;
    for (int i = 0; i < 3; ++i)
        item.QueueValue(new TValue(i));
    item.DiscardValues(2);
    EXPECT_EQ(item.QueuedValueCount(), 1);
    // Counts outside the queue's length are allowed: 5 with one value left empties it, and -1
    // leaves it as it is.
    item.DiscardValues(5);
    EXPECT_EQ(item.QueuedValueCount(), 0);
    item.DiscardValues(-1);
    EXPECT_EQ(item.QueuedValueCount(), 0);
}
