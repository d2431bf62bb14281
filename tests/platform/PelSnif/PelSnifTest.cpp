/*
 * Drives the channel calls of PelSnif and reads back, through its test hooks, what each channel
 * journalled. A journal entry is a pair of an ordinal and a text, and JournalOf collects a
 * channel's entries into a vector that can be compared whole. Channels and handle numbers are
 * state shared by all tests, so the fixture resets them around each one; the literal handles 1, 2
 * and 3 in the tests rely on that.
 */
#include "platform/PelSnif/PelSnif.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Journal = std::vector<std::pair<int, std::string>>;

// Asks for the number of entries first and then fetches them by index. An unknown handle has a
// count of -1, so the loop doesn't run and the journal comes back empty; tests that must tell the
// two apart ask for the count directly.
Journal JournalOf(int32_t handle)
{
    Journal journal;
    const int count = PelSnifTestEntryCount(handle);
    for (int i = 0; i < count; ++i) {
        int ordinal = 0;
        char text[256] = {};
        EXPECT_GE(PelSnifTestGetEntry(handle, i, &ordinal, text, sizeof text), 0);
        journal.emplace_back(ordinal, text);
    }
    return journal;
}

class PelSnifChannels : public testing::Test {
  protected:
    void SetUp() override { PelSnifTestReset(); }
    void TearDown() override { PelSnifTestReset(); }
};

TEST_F(PelSnifChannels, JournalsEveryCallOfAChannelInOrder)
{
    int32_t first = -1;
    int32_t second = -1;
    ASSERT_EQ(1, PelSnifOpenChannel(&first, "one"));
    ASSERT_EQ(1, PelSnifOpenChannel(&second, "two"));
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, second);

    EXPECT_EQ(1, PelSnifWriteLine(first, "a"));
    EXPECT_EQ(1, PelSnifWriteLine(second, "b"));
    EXPECT_EQ(1, PelSnifMarkChannel(first));
    EXPECT_EQ(1, PelSnifWriteLine(first, ""));
    // Closing sets the caller's handle to 0, so the number is kept here to read the journal
    // afterwards; a closed channel's journal stays readable.
    const int32_t closed = first;
    EXPECT_EQ(1, PelSnifCloseChannel(&first, "one"));
    EXPECT_EQ(0, first);

    // Opening is journalled as 106 and closing as 107, both with the channel's name, a line as 112
    // with its text, and a mark as 110 without text. The empty line has its own entry.
    EXPECT_EQ(JournalOf(closed),
              (Journal{{106, "one"}, {112, "a"}, {110, ""}, {112, ""}, {107, "one"}}));
    EXPECT_EQ(JournalOf(second), (Journal{{106, "two"}, {112, "b"}}));
    EXPECT_EQ(-1, PelSnifTestEntryCount(3));
}

// A refused call answers 0 and leaves every journal and the handle as they
// were.
TEST_F(PelSnifChannels, RefusesCallsOnChannelsThatAreNotOpen)
{
    int32_t open = 0;
    int32_t closed = 0;
    ASSERT_EQ(1, PelSnifOpenChannel(&open, "open"));
    ASSERT_EQ(1, PelSnifOpenChannel(&closed, "closed"));
    const int32_t closedHandle = closed;
    ASSERT_EQ(1, PelSnifCloseChannel(&closed, "closed"));
    const Journal openBefore = JournalOf(open);
    const Journal closedBefore = JournalOf(closedHandle);

    // Each call answers 0 when the refusal is as expected. Where the caller's handle must also
    // survive, the lambda folds both checks into one number and answers 1 if either fails.
    const struct {
        const char* Name;
        int (*Call)(int32_t open, int32_t closed);
    } cases[] = {
        {"line to handle 0", [](int32_t, int32_t) { return PelSnifWriteLine(0, "x"); }},
        {"line to an unknown handle", [](int32_t, int32_t) { return PelSnifWriteLine(99, "x"); }},
        {"line to a negative handle", [](int32_t, int32_t) { return PelSnifWriteLine(-1, "x"); }},
        {"line to a closed channel", [](int32_t, int32_t c) { return PelSnifWriteLine(c, "x"); }},
        {"null line", [](int32_t o, int32_t) { return PelSnifWriteLine(o, nullptr); }},
        {"mark in a closed channel", [](int32_t, int32_t c) { return PelSnifMarkChannel(c); }},
        {"mark with an unknown handle", [](int32_t, int32_t) { return PelSnifMarkChannel(99); }},
        {"close under another name",
         [](int32_t o, int32_t) {
             int32_t handle = o;
             const int answer = PelSnifCloseChannel(&handle, "other");
             return answer != 0 || handle != o ? 1 : 0;
         }},
        {"close twice",
         [](int32_t, int32_t c) {
             int32_t handle = c;
             const int answer = PelSnifCloseChannel(&handle, "closed");
             return answer != 0 || handle != c ? 1 : 0;
         }},
        {"close without a name",
         [](int32_t o, int32_t) {
             int32_t handle = o;
             return PelSnifCloseChannel(&handle, nullptr);
         }},
        {"close without a handle",
         [](int32_t, int32_t) { return PelSnifCloseChannel(nullptr, "open"); }},
        {"open without a handle",
         [](int32_t, int32_t) { return PelSnifOpenChannel(nullptr, "x"); }},
        {"open without a name",
         [](int32_t, int32_t) {
             int32_t handle = 77;
             const int answer = PelSnifOpenChannel(&handle, nullptr);
             return answer != 0 || handle != 77 ? 1 : 0;
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(0, c.Call(open, closedHandle)) << c.Name;
        EXPECT_EQ(JournalOf(open), openBefore) << c.Name;
        EXPECT_EQ(JournalOf(closedHandle), closedBefore) << c.Name;
        // Two channels are open or closed at this point, so 3 would be the next handle; it must
        // stay unknown even after the refused opens.
        EXPECT_EQ(-1, PelSnifTestEntryCount(3)) << c.Name;
    }
}

TEST_F(PelSnifChannels, HookCutsTheTextToTheBufferAndAnswersItsWholeLength)
{
    int32_t handle = 0;
    ASSERT_EQ(1, PelSnifOpenChannel(&handle, "cut"));
    ASSERT_EQ(1, PelSnifWriteLine(handle, "0123456789"));

    char text[5];
    int ordinal = 0;
    // Entry 0 is the opening, so the line is entry 1. Four of its ten characters and the
    // terminator fit into the five bytes.
    EXPECT_EQ(10, PelSnifTestGetEntry(handle, 1, &ordinal, text, sizeof text));
    EXPECT_EQ(112, ordinal);
    EXPECT_STREQ("0123", text);
    // With no outputs at all the call still answers the length.
    EXPECT_EQ(10, PelSnifTestGetEntry(handle, 1, nullptr, nullptr, 0));

    // The journal holds entries 0 and 1, so index 2 is the first one past its end.
    const struct {
        int32_t Handle;
        int Index;
    } outside[] = {{handle, -1}, {handle, 2}, {0, 0}, {handle + 1, 0}};
    for (const auto& c : outside) {
        char untouched[] = "untouched";
        int kept = 5;
        EXPECT_EQ(-1, PelSnifTestGetEntry(c.Handle, c.Index, &kept, untouched, sizeof untouched))
            << c.Handle << " " << c.Index;
        EXPECT_STREQ("untouched", untouched);
        EXPECT_EQ(5, kept);
    }
}

TEST_F(PelSnifChannels, ResetForgetsTheChannelsAndCountsHandlesFromOneAgain)
{
    int32_t handle = 0;
    ASSERT_EQ(1, PelSnifOpenChannel(&handle, "a"));
    ASSERT_EQ(1, PelSnifOpenChannel(&handle, "b"));
    PelSnifTestReset();
    EXPECT_EQ(-1, PelSnifTestEntryCount(1));
    // Handle 2 was valid until the reset, which ends open channels as well as closed ones.
    EXPECT_EQ(0, PelSnifWriteLine(2, "x"));
    ASSERT_EQ(1, PelSnifOpenChannel(&handle, "c"));
    EXPECT_EQ(1, handle);
    // Handle 1 is given out again but starts a new journal, without the entry for "a".
    EXPECT_EQ(JournalOf(1), (Journal{{106, "c"}}));
}

} // namespace
