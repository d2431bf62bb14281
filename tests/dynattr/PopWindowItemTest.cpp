// One entry of a Windows attribute's list: its record in versioned and in
// unversioned streams, and what makes two entries equal.

#include "dynattr/PopWindowItem.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;

namespace {

TEST(PopWindowItem, RecordIsTheRawIdThenTheActionWord)
{
    const TPopWindowItem item(0x01020304, WindowIconify);
    const Bytes whole =
        Concat({Prefix, NewRecord("TPopWindowItem", Concat({Word32(0x01020304), Word32(3)}))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &item; })), Hex(whole));

    const std::unique_ptr<TPopWindowItem> read = ReadDamagedPointer<TPopWindowItem>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(item));
    ExpectEveryCutFails<TPopWindowItem>(whole);
}

// Streams written before the version prefix keep the id in 4 raw bytes and
// the action in 2.
TEST(PopWindowItem, UnversionedStreamsHoldTheActionInTwoBytes)
{
    const Bytes data = Concat({Word32(70000), Bytes{2, 0}});
    const std::unique_ptr<TPopWindowItem> read = ReadDamagedPointer<TPopWindowItem>(
        Concat({{owl::ptObject}, VersionZeroRecord("TPopWindowItem", data)}));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->windowId, 70000U);
    EXPECT_EQ(read->action, WindowClose);
}

TEST(PopWindowItem, EqualOnlyWithTheSameWindowAndAction)
{
    const TPopWindowItem item(7, WindowOpen);
    const struct {
        TPopWindowItem Other;
        bool Equal;
    } cases[] = {
        {{7, WindowOpen}, true},
        {{7, WindowClose}, false},
        {{8, WindowOpen}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item.IsEqual(c.Other), c.Equal) << c.Other.windowId << " " << c.Other.action;

    const std::unique_ptr<TPopWindowItem> clone(item.Clone());
    EXPECT_TRUE(clone->IsEqual(item));
    TPopWindowItem copy(1, WindowIconify);
    copy.CopyFrom(nullptr);
    EXPECT_TRUE(copy.IsEqual(TPopWindowItem(1, WindowIconify)));
    copy.CopyFrom(&item);
    EXPECT_TRUE(copy.IsEqual(item));
}

} // namespace
