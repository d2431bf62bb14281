/*
 * Checks the 8-bit string TVantikString with GoogleTest: buffer sizes, assignment, appending,
 * numbers, blanks, comparison, copies, hash and stream format. Many tests are tables whose rows
 * hold a factory; the loop builds a fresh string from it, runs one operation and hands the result
 * to ExpectString with the expected text and capacity. Capacity counts bytes including the NUL,
 * and a null text with capacity 0 is a state of its own, distinct from an empty text. The stream
 * tests compare written bytes with hand-built records, or feed such records to a string that
 * already has a state. What a stored count looks like depends on the current file version, so
 * tests of old formats set it before they read.
 */
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "project/MMIProject.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"
#include "support/VantikStringChecks.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Make = std::function<TVantikString()>;

//
// Construction and the string without a buffer
//

TEST(VantikString, ConstructorsSizeTheBuffer)
{
    // Each row holds a factory instead of a finished string, so the constructor runs inside the
    // loop under the row's trace and a failure names the row. A null text means no buffer; ""
    // means a buffer whose first byte is the NUL.
    struct Case {
        const char* name;
        Make make;
        const char* text;
        int capacity;
    };
    // A text gets its length plus one: "abc" needs 3 + 1 = 4 bytes. Null and empty texts get 16
    // bytes instead of 1, while an explicit size is taken literally, so size 1 has room for the
    // NUL and nothing else. Sizes of 0 or less allocate nothing, and neither does the constructor
    // used by the streams.
    const std::vector<Case> cases = {
        {"zero size", [] { return TVantikString(0); }, nullptr, 0},
        {"negative size", [] { return TVantikString(-5); }, nullptr, 0},
        {"one byte", [] { return TVantikString(1); }, "", 1},
        {"empty text", [] { return TVantikString(""); }, "", 16},
        {"null text", [] { return TVantikString(static_cast<const char*>(nullptr)); }, "", 16},
        {"text", [] { return TVantikString("abc"); }, "abc", 4},
        {"stream-built", [] { return TVantikString(owl::streamableInit); }, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectString(c.make(), c.text, c.capacity);
    }
}

TEST(VantikString, SizedBufferIsZeroed)
{
    TVantikString s(8);
    // Building the std::string with an explicit length takes all eight bytes. A comparison that
    // stops at the first NUL would pass even if only the first byte were cleared.
    EXPECT_EQ(std::string(s.GetText(), 8), std::string(8, '\0'));
}

TEST(VantikString, WithoutBufferActsAsEmptyText)
{
    // These calls must cope with a null GetText() and must not allocate a buffer on the side; the
    // check after them would see a capacity other than 0.
    TVantikString s(0);
    EXPECT_TRUE(s.IsBlank());
    EXPECT_EQ(s.FirstNonBlank(), NoTextPosition);
    EXPECT_EQ(s.LastNonBlank(), NoTextPosition);
    // 5381 is the start value of the hash, which comes back unchanged when there is no character
    // to mix in. An empty text gives the same value.
    EXPECT_EQ(s.Hash(), 5381);
    s.Clear();
    s.Trim();
    s.ReplaceChar('a', 'b');
    ExpectString(s, nullptr, 0);

    // Appending does create the buffer, at the exact size: one character plus the NUL makes 2
    // bytes, not the 16 that an empty text is constructed with.
    s.Append('x');
    ExpectString(s, "x", 2);
}

//
// Assign and Append
//

TEST(VantikString, AssignFollowsTheCountRules)
{
    struct Case {
        const char* name;
        Make make;
        // A null text clears the string when the count is 0 or needs a larger buffer: count 10
        // gives 11 empty bytes. Count 2 needs 3 of the 4 bytes already there, and then "abc" stays
        // as it was.
        const char* text;
        // Zero stands for the whole text. A positive count limits the characters copied and also
        // sets the room to provide: "ab" with count 5 turns a 4-byte buffer into one of 5 + 1 = 6
        // bytes, although the text needs 3.
        int count;
        const char* expected;
        int capacity;
        bool sameBuffer;
    };
    // The buffer is replaced when it is too small, and then by one of exactly the needed size:
    // "abcd" in 4 bytes leads to 5. A larger buffer is never shrunk here, as the 40-byte row
    // shows.
    const std::vector<Case> cases = {
        {"count cuts the source", [] { return TVantikString(""); }, "abcdef", 3, "abc", 16, true},
        {"count past the source", [] { return TVantikString(4); }, "ab", 5, "ab", 6, false},
        {"whole text fits", [] { return TVantikString(40); }, "abc", 0, "abc", 40, true},
        {"exact fit", [] { return TVantikString(4); }, "abc", 0, "abc", 4, true},
        {"one too many", [] { return TVantikString(4); }, "abcd", 0, "abcd", 5, false},
        {"empty text keeps the buffer", [] { return TVantikString("abc"); }, "", 0, "", 4, true},
        {"null text keeps the buffer", [] { return TVantikString("abc"); }, nullptr, 0, "", 4,
         true},
        {"null text makes room", [] { return TVantikString("abc"); }, nullptr, 10, "", 11, false},
        {"null text within room keeps the text", [] { return TVantikString("abc"); }, nullptr, 2,
         "abc", 4, true},
        {"empty text leaves no buffer alone", [] { return TVantikString(0); }, "", 0, nullptr, 0,
         true},
        {"no buffer gets an exact one", [] { return TVantikString(0); }, "abc", 0, "abc", 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikString s = c.make();
        const char* before = s.GetText();
        s.Assign(c.text, c.count);
        ExpectString(s, c.expected, c.capacity);
        // Telling a new buffer from the old one by address works because the old block is still
        // held while the new one is allocated. If it were freed first, the allocator could hand
        // out the same address again.
        EXPECT_EQ(s.GetText() == before, c.sameBuffer);
    }
}

TEST(VantikString, AppendGrowsToExactlyTheNeededSize)
{
    struct Case {
        const char* name;
        Make make;
        const char* text;
        const char* expected;
        int capacity;
        bool sameBuffer;
    };
    // The new size is both lengths plus the NUL: "ab" and "cd" give 2 + 2 + 1 = 5. There is no
    // spare room, so a series of appends reallocates each time unless the buffer was made large
    // beforehand. Null and empty texts change nothing, and a null text does not give a string
    // without a buffer one.
    const std::vector<Case> cases = {
        {"no buffer", [] { return TVantikString(0); }, "abc", "abc", 4, false},
        {"grows", [] { return TVantikString("ab"); }, "cd", "abcd", 5, false},
        {"exact fit", [] { return Holding("ab", 4); }, "c", "abc", 4, true},
        {"room to spare", [] { return Holding("ab", 10); }, "cde", "abcde", 10, true},
        {"empty text", [] { return TVantikString("ab"); }, "", "ab", 3, true},
        {"null text", [] { return TVantikString("ab"); }, nullptr, "ab", 3, true},
        {"null text, no buffer", [] { return TVantikString(0); }, nullptr, nullptr, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikString s = c.make();
        const char* before = s.GetText();
        s.Append(c.text);
        ExpectString(s, c.expected, c.capacity);
        EXPECT_EQ(s.GetText() == before, c.sameBuffer);
    }
}

TEST(VantikString, AppendCharacterAndString)
{
    TVantikString s("ab");
    // Appending the NUL character is a no-op. Counting it as a character would raise the capacity
    // from 3 to 4.
    s.Append('\0');
    ExpectString(s, "ab", 3);
    s.Append('c');
    ExpectString(s, "abc", 4);
    s.Append(TVantikString("de"));
    ExpectString(s, "abcde", 6);
    // A source without a buffer has a null text, which appends nothing.
    s.Append(TVantikString(0));
    ExpectString(s, "abcde", 6);
}

// The source may be the string's own buffer, which a growing operation
// replaces.
TEST(VantikString, OperationsOnItsOwnText)
{
    // The buffer has 4 bytes and 3 + 3 + 1 = 7 are needed, so the source is the very buffer being
    // replaced. Its text must be copied before the old block is released.
    TVantikString grown("abc");
    grown.Append(grown);
    ExpectString(grown, "abcabc", 7);

    // Nothing is reallocated here, since 7 bytes fit into 10. The first appended character lands
    // on the source's own NUL, though, so the length has to be fixed before copying; a loop that
    // looks for the NUL while it writes would not find it.
    TVantikString roomy = Holding("abc", 10);
    roomy.Append(roomy.GetText());
    ExpectString(roomy, "abcabc", 10);

    // Source and target overlap, with the source two bytes further on in the same buffer. The copy
    // has to work for overlapping ranges, and the capacity stays at 5 + 1 = 6.
    TVantikString shifted("  abc");
    shifted.Assign(shifted.GetText() + 2, 0);
    ExpectString(shifted, "abc", 6);

    // Count 8 asks for 9 bytes where 5 exist, so this assignment replaces the buffer that it is
    // reading from.
    TVantikString enlarged("abcd");
    enlarged.Assign(enlarged.GetText(), 8);
    ExpectString(enlarged, "abcd", 9);

    TVantikString self("abc");
    self.CopyFrom(&self);
    ExpectString(self, "abc", 4);
}

//
// Numbers
//

TEST(VantikString, NumbersAreDecimalText)
{
    struct Case {
        const char* name;
        Make make;
        // Takes the string by reference, so that the row's call changes the string built in the
        // loop.
        std::function<void(TVantikString&)> operation;
        const char* expected;
        int capacity;
    };
    // The Set functions ask for 14 bytes whatever the value: 13 bytes are replaced even for "7",
    // and 14 or more are kept. The Append functions size by the actual digits instead: "n=" plus
    // "-42" takes 5 + 1 = 6 bytes.
    const std::vector<Case> cases = {
        {"smallest int, tiny buffer", [] { return TVantikString(1); },
         [](TVantikString& s) { s.SetInt(INT_MIN); }, "-2147483648", 14},
        {"smallest int, no buffer", [] { return TVantikString(0); },
         [](TVantikString& s) { s.SetInt(INT_MIN); }, "-2147483648", 14},
        {"thirteen bytes are too few", [] { return TVantikString(13); },
         [](TVantikString& s) { s.SetInt(7); }, "7", 14},
        {"fourteen bytes are kept", [] { return TVantikString(14); },
         [](TVantikString& s) { s.SetInt(7); }, "7", 14},
        {"large buffer is kept", [] { return TVantikString(20); },
         [](TVantikString& s) { s.SetInt(INT_MIN); }, "-2147483648", 20},
        {"zero", [] { return TVantikString("old text"); }, [](TVantikString& s) { s.SetInt(0); },
         "0", 14},
        {"largest long", [] { return TVantikString(0); },
         [](TVantikString& s) { s.SetLong(LONG_MAX); }, "2147483647", 14},
        {"smallest long", [] { return TVantikString(0); },
         [](TVantikString& s) { s.SetLong(LONG_MIN); }, "-2147483648", 14},
        {"largest unsigned long", [] { return TVantikString(0); },
         [](TVantikString& s) { s.SetULong(ULONG_MAX); }, "4294967295", 14},
        {"append int grows exactly", [] { return TVantikString("n="); },
         [](TVantikString& s) { s.AppendInt(-42); }, "n=-42", 6},
        {"append long", [] { return TVantikString(""); },
         [](TVantikString& s) { s.AppendLong(LONG_MIN); }, "-2147483648", 16},
        {"append unsigned long", [] { return TVantikString(0); },
         [](TVantikString& s) { s.AppendULong(ULONG_MAX); }, "4294967295", 11},
    };
    // The rows spell out the limits of long as 32-bit decimals. With a 64-bit long they would be
    // wrong, so the build stops here instead of the rows failing one by one.
    static_assert(sizeof(long) == 4, "long is the 32-bit value of the file formats");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikString s = c.make();
        c.operation(s);
        ExpectString(s, c.expected, c.capacity);
    }
}

//
// Blanks
//

TEST(VantikString, OnlyTheSpaceIsBlank)
{
    struct Case {
        const char* text;
        int first;
        int last;
        bool blank;
    };
    // Positions count from 0 and inner spaces do not matter: "  a b  " has its first non-blank at
    // 2 and its last at 4. Tabs and line ends count as text, so " \r\n " gives 1 and 2. A text of
    // spaces alone has no position at either end.
    const std::vector<Case> cases = {
        {"", NoTextPosition, NoTextPosition, true},
        {"   ", NoTextPosition, NoTextPosition, true},
        {"  a b  ", 2, 4, false},
        {"x", 0, 0, false},
        {"\t", 0, 0, false},
        {" \r\n ", 1, 2, false},
    };
    for (const auto& c : cases) {
        // PrintToString quotes the text and escapes control characters, which keeps rows made of
        // spaces, tabs or line ends readable in a failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const TVantikString s(c.text);
        EXPECT_EQ(s.FirstNonBlank(), c.first);
        EXPECT_EQ(s.LastNonBlank(), c.last);
        EXPECT_EQ(s.IsBlank(), c.blank);
    }
}

TEST(VantikString, TrimRemovesOuterSpacesInPlace)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"  a b  ", "a b"},
        {"   ", ""},
        {"", ""},
        {" \tx\t ", "\tx\t"},
        {"ab", "ab"},
        {"ab  ", "ab"},
        {"  ab", "ab"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // Every row starts with 20 bytes, more than its text needs, so a trim that reallocates to
        // the new length would show up in the capacity.
        TVantikString s = Holding(c.text, 20);
        const char* before = s.GetText();
        s.Trim();
        ExpectString(s, c.expected, 20);
        // Leading spaces go by moving the text to the front of the buffer, so pointers from
        // GetText() taken earlier still point to the start of the text.
        EXPECT_EQ(s.GetText(), before);
    }
}

TEST(VantikString, ClearEmptiesAndKeepsTheBuffer)
{
    TVantikString s("abc");
    const char* before = s.GetText();
    s.Clear();
    // Clearing keeps the 4 bytes. Copying from a string without a buffer is the operation that
    // gives them up.
    ExpectString(s, "", 4);
    EXPECT_EQ(s.GetText(), before);
}

//
// Comparison, copies, characters, hash
//

TEST(VantikString, IsEqualComparesTexts)
{
    struct Case {
        const char* name;
        Make left;
        Make right;
        bool equal;
    };
    // The comparison ends at the NUL and ignores the capacity, so "ab" in 3 bytes equals "ab" in
    // 30. Two strings without a buffer are equal, but neither equals an empty text, although
    // IsBlank() and Hash() treat the two states alike.
    const std::vector<Case> cases = {
        {"same text", [] { return TVantikString("ab"); }, [] { return Holding("ab", 30); }, true},
        {"case matters", [] { return TVantikString("ab"); }, [] { return TVantikString("Ab"); },
         false},
        {"prefix", [] { return TVantikString("ab"); }, [] { return TVantikString("abc"); }, false},
        {"both without buffer", [] { return TVantikString(0); }, [] { return TVantikString(-1); },
         true},
        {"empty text against no buffer", [] { return TVantikString(""); },
         [] { return TVantikString(0); }, false},
        {"bytes behind the NUL do not count", [] { return Holding("ab", 10); },
         [] {
             TVantikString s("abcdef");
             s.Assign("ab", 0);
             return s;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVantikString left = c.left();
        const TVantikString right = c.right();
        EXPECT_EQ(left.IsEqual(right), c.equal);
        // The swapped call makes sure that the answer does not depend on which side has the longer
        // text or lacks the buffer.
        EXPECT_EQ(right.IsEqual(left), c.equal);
    }
}

TEST(VantikString, IsEqualToItselfOnlyAmongStrings)
{
    const TVantikString s("ab");
    EXPECT_TRUE(s.IsEqual(s));
    // A wide string with the same characters is not equal: the class of the argument counts as
    // well as its text.
    EXPECT_FALSE(s.IsEqual(TVantikStringW(L"ab")));
}

TEST(VantikString, CopyFromTakesAtLeastTheSourceCapacity)
{
    struct Case {
        const char* name;
        Make target;
        Make source;
        const char* expected;
        int capacity;
    };
    // The source's capacity is what the target must reach, not the length of its text: an empty
    // source of 16 bytes enlarges the 4-byte "xyz" to 16. A target that is already larger keeps
    // its size, while a source without a buffer takes the target's away.
    const std::vector<Case> cases = {
        {"smaller target grows to the source capacity", [] { return TVantikString("x"); },
         [] { return Holding("ab", 30); }, "ab", 30},
        {"larger target keeps its buffer", [] { return TVantikString(50); },
         [] { return Holding("ab", 30); }, "ab", 50},
        {"source without buffer frees the target's", [] { return TVantikString("xyz"); },
         [] { return TVantikString(0); }, nullptr, 0},
        {"empty source", [] { return TVantikString("xyz"); }, [] { return TVantikString(""); }, "",
         16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikString target = c.target();
        const TVantikString source = c.source();
        target.CopyFrom(&source);
        ExpectString(target, c.expected, c.capacity);
        // Without a buffer on either side both pointers are null and would compare equal, so the
        // check for separate buffers applies to sources that have one.
        if (source.GetText() != nullptr) {
            EXPECT_NE(target.GetText(), source.GetText());
        }
    }

    // A null pointer leaves the target alone, unlike a string without a buffer, which empties it
    // down to capacity 0.
    TVantikString unchanged("abc");
    unchanged.CopyFrom(nullptr);
    ExpectString(unchanged, "abc", 4);
}

TEST(VantikString, CloneIsAnIndependentCopy)
{
    // Clone() returns a heap object that the caller must delete, hence the unique_ptr.
    const TVantikString roomy = Holding("ab", 40);
    const std::unique_ptr<TVantikString> clone(roomy.Clone());
    ExpectString(*clone, "ab", 40);
    EXPECT_NE(clone->GetText(), roomy.GetText());

    // The source "x" has 2 bytes, yet its clone has 16, so a clone can be larger than its source.
    // The temporary is gone after this statement, and the clone has to live on with its own text.
    const std::unique_ptr<TVantikString> small(TVantikString("x").Clone());
    ExpectString(*small, "x", 16);

    const std::unique_ptr<TVantikString> none(TVantikString(0).Clone());
    ExpectString(*none, nullptr, 0);
}

TEST(VantikString, ValueCopiesOwnTheirBuffers)
{
    // The copy constructor keeps the capacity of 10, unlike Clone(), which turned 2 bytes into 16.
    // Appending "cd" then fits without reallocating, so if the two shared a buffer, the original
    // would read "abcd".
    TVantikString original = Holding("ab", 10);
    TVantikString copy(original);
    ExpectString(copy, "ab", 10);
    copy.Append("cd");
    ExpectString(original, "ab", 10);

    TVantikString assigned(0);
    assigned = original;
    original.Assign("zz", 0);
    ExpectString(assigned, "ab", 10);

    // The vector copies one prototype three times, so a change to the first element would reach
    // the second if copies shared a buffer.
    std::vector<TVantikString> strings(3, TVantikString("x"));
    strings[0].Append('y');
    EXPECT_STREQ(strings[1].GetText(), "x");
}

TEST(VantikString, ReplaceCharScansUpToTheNul)
{
    struct Case {
        const char* text;
        char from;
        char to;
        const char* expected;
    };
    // Replacing by NUL cuts the text at the first match, which turns "a.b.c" into "a". Looking for
    // NUL finds nothing, because the scan stops there before comparing.
    const std::vector<Case> cases = {
        {"a.b.c", '.', '/', "a/b/c"},
        {"a.b.c", '.', '\0', "a"},
        {"abc", 'x', 'y', "abc"},
        {"abc", '\0', 'x', "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TVantikString s(c.text);
        s.ReplaceChar(c.from, c.to);
        EXPECT_STREQ(s.GetText(), c.expected);
    }

    // Bytes behind the NUL are not touched.
    TVantikString stale("abcdef");
    // The buffer now holds a, b, NUL, d, e, f, NUL, with the 'd' at index 3 out of the scan's
    // reach.
    stale.Assign("ab", 0);
    stale.ReplaceChar('d', 'x');
    EXPECT_EQ(stale.GetText()[3], 'd');
}

TEST(VantikString, HashIsDjb2OverSignedBytes)
{
    struct Case {
        const char* text;
        int hash;
    };
    // Each step multiplies by 33 and adds the byte, starting from 5381: "A" gives 177573 + 65 =
    // 177638. The byte 0xE9 counts as -23 and gives 177550; as an unsigned value it would add 233
    // and give 177806.
    const std::vector<Case> cases = {
        {"", 5381},
        {"A", 5381 * 33 + 65},
        {"\xE9", 5381 * 33 - 23},
        {"AB", (5381 * 33 + 65) * 33 + 66},
        // Long enough to wrap around 32 bits.
        {"abcdefghij", static_cast<int>(0xB7903BDCu)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TVantikString(c.text).Hash(), c.hash);
    }
}

TEST(VantikString, AssignWideConvertsInTheAnsiCodePage)
{
    // The expected bytes belong to code page 1252, so on a system with another ANSI code page the
    // test skips itself instead of failing.
    if (GetACP() != 1252)
        GTEST_SKIP() << "needs the ANSI code page 1252, have " << GetACP();
    struct Case {
        const wchar_t* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {L"caf\u00E9", "caf\xE9"},
        {L"\u20AC", "\x80"},
        {L"\u4E2D", "?"}, // no mapping: the code page's default character
        {L"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        TVantikString s("previous");
        s.Assign(c.text);
        EXPECT_STREQ(s.GetText(), c.expected);
    }
}

TEST(VantikString, Identity)
{
    const TVantikString s("x");
    // Asking through the base class checks that the overrides are reached by virtual calls.
    const Object& object = s;
    EXPECT_EQ(object.IsA(), 11000);
    EXPECT_STREQ(object.NameOf(), "TVantikString");
    EXPECT_STREQ(object.StreamableName(), "TVantikString");
    // HashValue() stays 0 whatever the text, while Hash() of "x" would be 177573 + 120 = 177693.
    // The two must not be confused.
    EXPECT_EQ(object.HashValue(), 0);
}

//
// Streams
//

using VantikStringStream = CurrentFileVersionFixture;

// TEST_F takes the fixture's class name as the suite name, so the alias gives these tests a suite
// of their own. The stored count is the capacity of 16, and all 16 bytes follow it, the NUL and
// the unused ones included.
TEST_F(VantikStringStream, WritesTheWholeBuffer)
{
    const TVantikString s = Holding("ab", 16);
    // clang-format off
    const Bytes expected = {
        0x3A, 0x01, 0x01, 0x00, 0x00,                       // stream version prefix
        '[', 13, 0, 0, 0,                                   // record, name length
        'T', 'V', 'a', 'n', 't', 'i', 'k', 'S', 't', 'r', 'i', 'n', 'g',
        0x01, 0x00, 0x00, 0x00,                             // class version
        0x10, 0x00, 0x00, 0x00,                             // count: the capacity
        'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        ']'};
    // clang-format on
    EXPECT_EQ(Written([&](owl::opstream& os) { os << s; }), expected);
}

TEST_F(VantikStringStream, WriteForms)
{
    struct Case {
        const char* name;
        Make make;
        Bytes data;
    };
    // The count is the capacity, not the length: "ab" assigned over "abcdef" still stores 7 bytes.
    // The d, e and f left in memory are written as zeros, so old text does not reach the file. A
    // capacity of 300 is 0x12C and needs more than one count byte.
    const std::vector<Case> cases = {
        {"no buffer", [] { return TVantikString(0); }, Word32(0)},
        {"one byte", [] { return TVantikString(1); }, Concat({Word32(1), {0}})},
        {"earlier text behind the NUL is zeroed",
         [] {
             TVantikString s("abcdef");
             s.Assign("ab", 0);
             return s;
         },
         Concat({Word32(7), BytesOf("ab"), {0, 0, 0, 0, 0}})},
        {"capacity above 255", [] { return Holding("x", 300); },
         Concat({Word32(300), BytesOf("x"), Bytes(299, 0)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVantikString s = c.make();
        EXPECT_EQ(Written([&](owl::opstream& os) { os << s; }),
                  Concat({Prefix, Record("TVantikString", c.data)}));
    }
}

TEST_F(VantikStringStream, WritesAPointerAsATaggedRecord)
{
    const TVantikString s("a");
    EXPECT_EQ(Written([&](owl::opstream& os) { os << &s; }),
              Concat({Prefix, NewRecord("TVantikString", Concat({Word32(2), BytesOf("a"), {0}}))}));
}

TEST_F(VantikStringStream, ReadsBackWhatItWrote)
{
    // A string without a buffer and an empty text must come back as different states, which
    // IsEqual() tells apart.
    const std::vector<TVantikString> strings = {TVantikString(0), TVantikString(""),
                                                Holding("ab", 16), TVantikString("caf\xE9"),
                                                Holding("long", 300)};
    for (const auto& original : strings) {
        SCOPED_TRACE(original.GetText() != nullptr ? original.GetText() : "(no buffer)");
        const Bytes bytes = Written([&](owl::opstream& os) { os << original; });
        TVantikString read("something else");
        EXPECT_EQ(ReadInto(read, bytes), owl::pstream::goodbit);
        // The stored count fixes the capacity even when the target already has more: "something
        // else" has 15 bytes, and reading the 5-byte record leaves 5. Assign() would have kept the
        // larger buffer.
        EXPECT_EQ(read.Capacity(), original.Capacity());
        EXPECT_TRUE(read.IsEqual(original));
    }
}

TEST_F(VantikStringStream, ReadsAPointerIntoANewString)
{
    const TVantikString original = Holding("ab", 16);
    const Bytes bytes = Written([&](owl::opstream& os) { os << &original; });
    ReadingStream in(bytes);
    owl::ipstream& is = in.Stream();
    TVantikString* read = nullptr;
    is >> read;
    // Reading through a pointer creates the object and leaves it to the caller. The owner is set
    // up before the assertions, so an early return does not leak it.
    const std::unique_ptr<TVantikString> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(is.Good());
    ExpectString(*read, "ab", 16);
}

// Files older than the wide count hold it in one byte.
TEST_F(VantikStringStream, CountWidthFollowsTheFileVersion)
{
    struct Case {
        const char* version;
        bool oneByte;
    };
    // The switch lies between A8.5o and A8.6a. A8.10a has the wide count, so the number after the
    // dot is compared as a number; compared as text, "10" would sort before "6". B3.0g has the
    // narrow count although B comes after A.
    const std::vector<Case> cases = {
        {"A8.5o", true},  {"B3.0g", true},   {"2.4.3", true}, {"A8.6a", false},
        {"A8.6b", false}, {"A8.10a", false}, {"", false},
    };
    // The NUL in the middle ends the text at "ab", while all five bytes count for the capacity. A
    // count read with the wrong width would shift the bytes after it.
    const Bytes text = {'a', 'b', 0, 'z', 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SetFileVersion(c.version);
        const Bytes count = c.oneByte ? Bytes{5} : Word32(5);
        TVantikString s(0);
        EXPECT_EQ(ReadInto(s, Concat({Prefix, Record("TVantikString", Concat({count, text}))})),
                  owl::pstream::goodbit);
        ExpectString(s, "ab", 5);
    }
}

TEST_F(VantikStringStream, ReadTerminatesAStoredTextWithoutNul)
{
    TVantikString s(0);
    EXPECT_EQ(
        ReadInto(s, Concat({Prefix, Record("TVantikString", Concat({Word32(3), BytesOf("abc")}))})),
        owl::pstream::goodbit);
    // The capacity stays at the stored 3, so the NUL has to take the place of the last character
    // and "abc" is read as "ab".
    ExpectString(s, "ab", 3);
}

TEST_F(VantikStringStream, ZeroCountReadsAsNoBuffer)
{
    TVantikString s("abc");
    EXPECT_EQ(ReadInto(s, Concat({Prefix, Record("TVantikString", Word32(0))})),
              owl::pstream::goodbit);
    ExpectString(s, nullptr, 0);
}

// A count the stream cannot back fails the stream before anything is
// allocated; the string is left without a buffer.
TEST_F(VantikStringStream, CorruptCountFailsWithoutAllocating)
{
    struct Case {
        const char* name;
        Bytes data;
    };
    // The first two counts are negative when taken as int, so a plain signed comparison with the
    // remaining size would let them through. The row that is one byte short claims 7 where five
    // text bytes and the closing bracket make 6. The truncated count finds three bytes, bracket
    // included, where it needs four.
    const std::vector<Case> cases = {
        {"largest count", Concat({Word32(0xFFFFFFFF), BytesOf("ab")})},
        {"count above the int range", Concat({Word32(0x80000000), BytesOf("ab")})},
        {"largest int", Concat({Word32(0x7FFFFFFF), BytesOf("ab")})},
        {"one byte short", Concat({Word32(7), BytesOf("abcde")})}, // ']' is the sixth byte
        {"truncated count", {0x10, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikString s("previous");
        const Bytes record = Record("TVantikString", c.data);
        EXPECT_NE(ReadInto(s, Concat({Prefix, record})) & owl::pstream::failbit, 0);
        // The old text is gone as well: after a failed read the string is not left at "previous".
        ExpectString(s, nullptr, 0);
    }
}

TEST_F(VantikStringStream, OneByteCountOfTruncatedOldFileFails)
{
    SetFileVersion("A8.5o");
    TVantikString s("previous");
    // Put together by hand because the stream has to end right after the class version, with
    // neither a count byte nor a closing bracket that could be taken for one.
    const Bytes truncated =
        Concat({Prefix, {owl::RecordBegin}, StringBytes("TVantikString"), {1, 0, 0, 0}});
    EXPECT_NE(ReadInto(s, truncated) & owl::pstream::failbit, 0);
    ExpectString(s, nullptr, 0);
}

} // namespace
