/*
 * Checks the wide string TVantikStringW, from construction and growth through searching and
 * splicing to the stream format. As with the 8-bit string, table rows build a fresh string, run an
 * operation and compare text and capacity through ExpectString; here capacity counts characters
 * including the NUL, not bytes. The stream side differs from the 8-bit class: a record holds the
 * text alone, its count is in bytes, and reading takes that byte count as the new capacity in
 * characters. A string therefore does not come back with the capacity it was written with, and an
 * empty text comes back without a buffer.
 */
#include "foundation/streams/FileVersion.h"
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

using MakeWide = std::function<TVantikStringW()>;

void SkipUnlessCodePage1252()
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "needs the ANSI code page 1252, have " << GetACP();
}

//
// Construction and growth
//

TEST(VantikStringW, ConstructorsSizeTheBuffer)
{
    struct Case {
        const char* name;
        MakeWide make;
        const wchar_t* text;
        int capacity;
    };
    // Sizes are in characters: "abc" takes 4, from 8-bit and wide sources alike. The default
    // constructor and null or empty texts give 16, while a size of 0 or less gives no buffer. The
    // casts on the null pointers choose between the wide and the 8-bit overload.
    const std::vector<Case> cases = {
        {"default", [] { return TVantikStringW(); }, L"", 16},
        {"zero size", [] { return TVantikStringW(0); }, nullptr, 0},
        {"negative size", [] { return TVantikStringW(-1); }, nullptr, 0},
        {"sized", [] { return TVantikStringW(3); }, L"", 3},
        {"empty wide text", [] { return TVantikStringW(L""); }, L"", 16},
        {"null wide text", [] { return TVantikStringW(static_cast<const wchar_t*>(nullptr)); }, L"",
         16},
        {"wide text", [] { return TVantikStringW(L"abc"); }, L"abc", 4},
        {"8-bit text", [] { return TVantikStringW("abc"); }, L"abc", 4},
        {"empty 8-bit text", [] { return TVantikStringW(""); }, L"", 16},
        {"null 8-bit text", [] { return TVantikStringW(static_cast<const char*>(nullptr)); }, L"",
         16},
        {"stream-built", [] { return TVantikStringW(owl::streamableInit); }, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectString(c.make(), c.text, c.capacity);
    }
}

TEST(VantikStringW, DefaultBufferHoldsFifteenCharacters)
{
    TVantikStringW s;
    const wchar_t* before = s.GetText();
    // Fifteen characters and the NUL fill the 16 places exactly, so the address must not change.
    s.Append(std::wstring(15, L'x').c_str());
    EXPECT_EQ(s.GetText(), before);
    ExpectString(s, std::wstring(15, L'x').c_str(), 16);

    // One more character needs 15 + 1 + 1 = 17 places. The buffer grows to just that, without
    // doubling or rounding up.
    s.Append(L'y');
    EXPECT_NE(s.GetText(), before);
    ExpectString(s, (std::wstring(15, L'x') + L'y').c_str(), 17);
}

TEST(VantikStringW, AppendForms)
{
    TVantikStringW s(L"ab");
    // None of these four calls adds a character, so the capacity must stay at 2 + 1 = 3. The casts
    // select the overload for each kind of null pointer.
    s.Append(L'\0');
    s.Append(static_cast<const wchar_t*>(nullptr));
    s.Append(static_cast<const char*>(nullptr));
    s.Append("");
    ExpectString(s, L"ab", 3);

    // 8-bit text, a string object and a single character all grow the buffer to the exact size: 3,
    // then 5, then 6 characters, and 7 places at the end.
    s.Append("c");
    s.Append(TVantikStringW(L"de"));
    s.Append(L'f');
    ExpectString(s, L"abcdef", 7);

    // The source is the string's own buffer of 7 places and the result needs 6 + 6 + 1 = 13, so
    // the old buffer must outlive the copying.
    s.Append(s);
    ExpectString(s, L"abcdefabcdef", 13);

    TVantikStringW none(0);
    none.Append(L'x');
    ExpectString(none, L"x", 2);
}

TEST(VantikStringW, AssignCountsCharacters)
{
    struct Case {
        const char* name;
        MakeWide make;
        const wchar_t* text;
        int count;
        const wchar_t* expected;
        int capacity;
    };
    // A count of 0 takes the whole text. A positive count limits what is copied and also sets the
    // room, in characters: "ab" with count 5 gives 5 + 1 = 6 places. A null text with count 9
    // yields an empty buffer of 10, and an empty text does not create a buffer where there is
    // none.
    const std::vector<Case> cases = {
        {"count cuts the source", [] { return TVantikStringW(); }, L"abcdef", 3, L"abc", 16},
        {"count past the source", [] { return TVantikStringW(4); }, L"ab", 5, L"ab", 6},
        {"null text keeps the buffer", [] { return TVantikStringW(L"abc"); }, nullptr, 0, L"", 4},
        {"null text makes room", [] { return TVantikStringW(L"abc"); }, nullptr, 9, L"", 10},
        {"empty text leaves no buffer alone", [] { return TVantikStringW(0); }, L"", 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikStringW s = c.make();
        s.Assign(c.text, c.count);
        ExpectString(s, c.expected, c.capacity);
    }

    // "previous" has 8 + 1 = 9 places. The shorter 8-bit text and the null pointer both reuse
    // them, and the null pointer empties the text instead of leaving "xy".
    TVantikStringW narrow(L"previous");
    narrow.Assign("xy");
    ExpectString(narrow, L"xy", 9);
    narrow.Assign(static_cast<const char*>(nullptr));
    ExpectString(narrow, L"", 9);
}

TEST(VantikStringW, NumbersAreDecimalText)
{
    struct Case {
        const char* name;
        MakeWide make;
        std::function<void(TVantikStringW&)> operation;
        const wchar_t* expected;
        int capacity;
    };
    // Setting a number asks for 14 characters whatever its value, so 13 are replaced even for "-1"
    // and 20 are kept. Appending takes what the digits need: "t" and "-7" make 3 + 1 = 4, and ten
    // digits on a string without a buffer make 11.
    const std::vector<Case> cases = {
        {"largest unsigned long, tiny buffer", [] { return TVantikStringW(1); },
         [](TVantikStringW& s) { s.SetULong(ULONG_MAX); }, L"4294967295", 14},
        {"smallest int, large buffer", [] { return TVantikStringW(20); },
         [](TVantikStringW& s) { s.SetInt(INT_MIN); }, L"-2147483648", 20},
        {"thirteen characters are too few", [] { return TVantikStringW(13); },
         [](TVantikStringW& s) { s.SetLong(-1); }, L"-1", 14},
        {"zero, no buffer", [] { return TVantikStringW(0); },
         [](TVantikStringW& s) { s.SetInt(0); }, L"0", 14},
        {"append long grows exactly", [] { return TVantikStringW(L"t"); },
         [](TVantikStringW& s) { s.AppendLong(-7); }, L"t-7", 4},
        {"append int", [] { return TVantikStringW(); },
         [](TVantikStringW& s) { s.AppendInt(INT_MAX); }, L"2147483647", 16},
        {"append unsigned long, no buffer", [] { return TVantikStringW(0); },
         [](TVantikStringW& s) { s.AppendULong(ULONG_MAX); }, L"4294967295", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikStringW s = c.make();
        c.operation(s);
        ExpectString(s, c.expected, c.capacity);
    }
}

TEST(VantikStringW, BlanksAndTrim)
{
    struct Case {
        const wchar_t* text;
        int first;
        int last;
        const wchar_t* trimmed;
    };
    // The ends of "  a b  " lie at 2 and 4, so trimming leaves "a b". Tabs stop the trimming, even
    // with spaces right next to them: the text with a tab at each end keeps its positions 0 and 4
    // and is left as it is.
    const std::vector<Case> cases = {
        {L"", NoTextPosition, NoTextPosition, L""},
        {L"   ", NoTextPosition, NoTextPosition, L""},
        {L"  a b  ", 2, 4, L"a b"},
        {L"\t x \t", 0, 4, L"\t x \t"},
        {L"\u3000", 0, 0, L"\u3000"}, // only U+0020 is blank
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        TVantikStringW s = Holding(c.text, 12);
        EXPECT_EQ(s.FirstNonBlank(), c.first);
        EXPECT_EQ(s.LastNonBlank(), c.last);
        // A text is blank exactly when it has no first non-blank position, so the table needs no
        // column for it.
        EXPECT_EQ(s.IsBlank(), c.first == NoTextPosition);
        s.Trim();
        // The capacity of 12 survives trimming, even when no text is left.
        ExpectString(s, c.trimmed, 12);
    }

    // Without a buffer there is nothing to scan or move, and neither Trim() nor Clear() may
    // allocate one.
    TVantikStringW none(0);
    EXPECT_TRUE(none.IsBlank());
    none.Trim();
    none.Clear();
    ExpectString(none, nullptr, 0);
}

//
// Find and replace
//

TEST(VantikStringW, FindFromAnIndex)
{
    struct Case {
        const char* name;
        MakeWide make;
        const wchar_t* what;
        int start;
        int position;
    };
    // Shared by several rows; each call builds a new string, so no row sees what another one did.
    const auto abcb = [] { return TVantikStringW(L"abcb"); };
    // The result is an index from the beginning of the text, not from the start position: looking
    // for "b" from 2 gives 3. A start equal to the length 4 is allowed and finds nothing. A
    // negative start is not moved to 0 but gives -1, as do a start beyond the text and a null
    // search text.
    const std::vector<Case> cases = {
        {"first occurrence", abcb, L"b", 0, 1},
        {"at or after start", abcb, L"b", 2, 3},
        {"start on the match", abcb, L"b", 3, 3},
        {"start at the end", abcb, L"b", 4, -1},
        {"start beyond the text", abcb, L"b", 5, -1},
        {"negative start", abcb, L"b", -1, -1},
        {"longer match", abcb, L"cb", 0, 2},
        {"absent", abcb, L"z", 0, -1},
        {"null what", abcb, nullptr, 0, -1},
        {"match past the NUL is not found",
         [] {
             // The shorter text leaves the d, e and f behind the NUL in the buffer. A search over
             // the whole capacity would find the "d" at index 3.
             TVantikStringW s(L"abcdef");
             s.Assign(L"ab", 0);
             return s;
         },
         L"d", 0, -1},
        {"no buffer", [] { return TVantikStringW(0); }, L"b", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make().Find(c.what, c.start), c.position);
    }
}

TEST(VantikStringW, ReplaceChangesOneOccurrencePerCall)
{
    TVantikStringW s(L"abcb");
    // The first "b" becomes "xy" and the text "axycb" needs 5 + 1 = 6 places. Each call searches
    // again from the beginning, so the second call reaches the last "b". A loop that runs until
    // false would not end if the replacement contained the text searched for.
    EXPECT_TRUE(s.Replace(L"b", L"xy"));
    ExpectString(s, L"axycb", 6);
    EXPECT_TRUE(s.Replace(L"b", L"xy"));
    ExpectString(s, L"axycxy", 7);
    EXPECT_FALSE(s.Replace(L"b", L"xy"));
    ExpectString(s, L"axycxy", 7);

    // A null replacement deletes the match. Only the first "xy" goes, and the buffer keeps its 7
    // places although 5 would do.
    EXPECT_TRUE(s.Replace(L"xy", nullptr));
    ExpectString(s, L"acxy", 7);
}

TEST(VantikStringW, ReplaceFindsNothingToChange)
{
    struct Case {
        const char* name;
        MakeWide make;
        const wchar_t* what;
    };
    // An empty search text counts as not found; matching it at position 0 would insert the
    // replacement there. The text "abd" shares its first two characters with "abc", so a partial
    // match must not count either.
    const std::vector<Case> cases = {
        {"empty text", [] { return TVantikStringW(); }, L"b"},
        {"no buffer", [] { return TVantikStringW(0); }, L"b"},
        {"empty what", [] { return TVantikStringW(L"abc"); }, L""},
        {"null what", [] { return TVantikStringW(L"abc"); }, nullptr},
        {"absent", [] { return TVantikStringW(L"abc"); }, L"abd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikStringW s = c.make();
        // The copy taken before the call lets the loop check text and capacity without listing
        // them in each row. It has its own buffer, so a change to the string cannot reach it.
        const TVantikStringW before = s;
        EXPECT_FALSE(s.Replace(c.what, L"x"));
        EXPECT_TRUE(s.IsEqual(before));
        EXPECT_EQ(s.Capacity(), before.Capacity());
    }
}

TEST(VantikStringW, ReplaceRangeSplicesTheText)
{
    struct Case {
        const char* name;
        int pos;
        int n;
        const wchar_t* with;
        const wchar_t* expected;
    };
    // Ranges are fitted to the text "abcdef" instead of refused. Position 4 with length 9 replaces
    // the two characters that are left, position 9 is drawn back to the end at 6, and a length of
    // -3 counts as 0, which makes the call an insertion.
    const std::vector<Case> cases = {
        {"middle", 1, 2, L"XY", L"aXYdef"},
        {"insert", 0, 0, L"Z", L"Zabcdef"},
        {"delete", 2, 3, L"", L"abf"},
        {"range past the end", 4, 9, L"Z", L"abcdZ"},
        {"whole text", 0, 6, L"", L""},
        {"at the end", 6, 0, L"gh", L"abcdefgh"},
        {"position past the end", 9, 1, L"g", L"abcdefg"},
        {"negative range", 2, -3, L"_", L"ab_cdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikStringW s(L"abcdef");
        // The return value is -1 in every row, whether text was inserted, replaced or deleted, so
        // it says nothing about what happened.
        EXPECT_EQ(s.ReplaceRange(c.pos, c.n, TVantikStringW(c.with)), -1);
        EXPECT_EQ(std::wstring(s.GetText()), std::wstring(c.expected));
    }

    // An empty text stays empty, even for an insertion at position 0. Text has to get into such a
    // string through Assign() or Append().
    TVantikStringW empty;
    EXPECT_EQ(empty.ReplaceRange(0, 0, TVantikStringW(L"x")), -1);
    ExpectString(empty, L"", 16);

    // The text inserted is the string itself: "a", then "ab", then "b" gives "aabb" in 4 + 1 = 5
    // places. The inserted text must be read before the buffer it lies in is changed or replaced.
    TVantikStringW self(L"ab");
    self.ReplaceRange(1, 0, self);
    ExpectString(self, L"aabb", 5);
}

TEST(VantikStringW, RemoveLastCutsTheEnd)
{
    struct Case {
        const wchar_t* text;
        int n;
        const wchar_t* expected;
        int length;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {L"abcd", 2, L"ab", 2},
        {L"abcd", 4, L"", 0},
        {L"abcd", 9, L"", 0},
        {L"abcd", 0, L"abcd", 4},
        {L"abcd", -2, L"abcd", 4},
        {L"", 1, L"", 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        TVantikStringW s(c.text);
        // The result is the length that remains. Removing 9 of 4 characters stops at 0, and a
        // count of 0 or less removes nothing.
        EXPECT_EQ(s.RemoveLast(c.n), c.length);
        EXPECT_EQ(std::wstring(s.GetText()), std::wstring(c.expected));
    }

    TVantikStringW none(0);
    EXPECT_EQ(none.RemoveLast(1), 0);
    ExpectString(none, nullptr, 0);
}

//
// Comparison, copies, characters, hash
//

TEST(VantikStringW, IsEqualComparesCharacters)
{
    struct Case {
        const char* name;
        MakeWide left;
        MakeWide right;
        bool equal;
    };
    // The capacity does not matter, while a missing buffer and an empty text are different. U+FFFF
    // and U+00FF share their low byte, so a comparison of narrowed characters would take them for
    // equal.
    const std::vector<Case> cases = {
        {"same text", [] { return TVantikStringW(L"ab"); }, [] { return Holding(L"ab", 9); }, true},
        {"case matters", [] { return TVantikStringW(L"ab"); }, [] { return TVantikStringW(L"aB"); },
         false},
        {"high characters", [] { return TVantikStringW(L"\uFFFF"); },
         [] { return TVantikStringW(L"\u00FF"); }, false},
        {"both without buffer", [] { return TVantikStringW(0); }, [] { return TVantikStringW(0); },
         true},
        {"empty text against no buffer", [] { return TVantikStringW(); },
         [] { return TVantikStringW(0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVantikStringW left = c.left();
        const TVantikStringW right = c.right();
        EXPECT_EQ(left.IsEqual(right), c.equal);
        EXPECT_EQ(right.IsEqual(left), c.equal);
    }
    // An 8-bit string with the same letters is not equal. The 8-bit class gives the same answer
    // the other way round.
    EXPECT_FALSE(TVantikStringW(L"ab").IsEqual(TVantikString("ab")));
}

TEST(VantikStringW, CopyFromAndClone)
{
    const TVantikStringW source = Holding(L"ab", 30);

    // The target grows from 2 places to the source's 30, not to the 3 that "ab" needs.
    TVantikStringW smaller(L"x");
    smaller.CopyFrom(&source);
    ExpectString(smaller, L"ab", 30);

    TVantikStringW larger(50);
    larger.CopyFrom(&source);
    ExpectString(larger, L"ab", 50);

    // A source without a buffer takes the target's buffer away. The null pointer after it is a
    // no-op, also for a target that has no buffer.
    TVantikStringW freed(L"xyz");
    const TVantikStringW none(0);
    freed.CopyFrom(&none);
    ExpectString(freed, nullptr, 0);
    freed.CopyFrom(nullptr);
    ExpectString(freed, nullptr, 0);

    // The caller owns the clone. It has the source's capacity and a buffer at another address; a
    // source without a buffer gives a clone without one.
    const std::unique_ptr<TVantikStringW> clone(source.Clone());
    ExpectString(*clone, L"ab", 30);
    EXPECT_NE(clone->GetText(), source.GetText());
    const std::unique_ptr<TVantikStringW> noneClone(none.Clone());
    ExpectString(*noneClone, nullptr, 0);
}

// Wide strings are kept by value in standard containers.
TEST(VantikStringW, ValueCopiesOwnTheirBuffers)
{
    std::vector<TVantikStringW> column;
    TVantikStringW cell(L"a");
    // Twenty insertions make the vector move its elements to larger storage several times. If the
    // strings shared buffers, or freed one twice, the later appends to cell or the length checks
    // would bring it out: element i must still have i + 1 characters.
    for (int i = 0; i < 20; ++i) {
        column.push_back(cell);
        cell.Append(L'+');
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(column[i].Length(), i + 1);

    std::vector<TVantikStringW> copy = column;
    copy[0].Assign(L"changed", 0);
    EXPECT_EQ(std::wstring(column[0].GetText()), L"a");
    EXPECT_NE(copy[1].GetText(), column[1].GetText());

    // Assignment works in both directions between having a buffer and having none. The last one
    // gives the capacity of the source, which is 4 + 1 = 5 because each appended '+' grew the
    // buffer by exactly one.
    TVantikStringW none(0);
    copy[2] = none;
    ExpectString(copy[2], nullptr, 0);
    copy[2] = column[3];
    ExpectString(copy[2], L"a+++", 5);
}

TEST(VantikStringW, CharPtrAtAddressesTheBuffer)
{
    TVantikStringW s(L"abc");
    *s.CharPtrAt(1) = L'X';
    ExpectString(s, L"aXc", 4);
    // Index 3 is the place of the NUL: the address is plain buffer start plus index, and the end
    // of the text may be asked for too.
    EXPECT_EQ(s.CharPtrAt(3), s.GetText() + 3);
}

TEST(VantikStringW, ReplaceCharScansUpToTheNul)
{
    TVantikStringW s(L"a.b.c");
    s.ReplaceChar(L'.', L'/');
    ExpectString(s, L"a/b/c", 6);
    // Writing the NUL over the first match ends the text at "a". The capacity stays at 6.
    s.ReplaceChar(L'/', L'\0');
    ExpectString(s, L"a", 6);
}

TEST(VantikStringW, HashIsDjb2OverUnsignedCharacters)
{
    struct Case {
        const char* name;
        MakeWide make;
        int hash;
    };
    // Characters are added as unsigned values: U+00E9 adds 233 to 177573 and gives 177806, where
    // the 8-bit class adds -23 for its byte 0xE9. For plain ASCII both classes agree, as the
    // shared value for "abcdefghij" shows.
    const std::vector<Case> cases = {
        {"one character", [] { return TVantikStringW(L"A"); }, 5381 * 33 + 65},
        {"high character", [] { return TVantikStringW(L"\uFFFF"); }, 5381 * 33 + 0xFFFF},
        {"Latin-1 character", [] { return TVantikStringW(L"\u00E9"); }, 5381 * 33 + 0xE9},
        {"wraps around", [] { return TVantikStringW(L"abcdefghij"); },
         static_cast<int>(0xB7903BDCu)},
        {"empty text", [] { return TVantikStringW(); }, 5381},
        {"no buffer", [] { return TVantikStringW(0); }, 5381},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make().Hash(), c.hash);
    }
}

TEST(VantikStringW, EightBitTextConvertsInTheAnsiCodePage)
{
    SkipUnlessCodePage1252();

    TVantikStringW appended(L"caf");
    appended.Append("\xE9");
    ExpectString(appended, L"caf\u00E9", 5);

    TVantikStringW assigned;
    // One byte becomes one character: 0x80 is the euro sign, U+20AC, in code page 1252, so a plain
    // widening to U+0080 would fail here. The three characters fit into the default 16 places.
    assigned.Assign("\x80 \xFF");
    ExpectString(assigned, L"\u20AC \u00FF", 16);

    ExpectString(TVantikStringW("\xE9t\xE9"), L"\u00E9t\u00E9", 4);
}

TEST(VantikStringW, Identity)
{
    const TVantikStringW s;
    // The base class reference checks that the overrides are reached by virtual calls.
    const Object& object = s;
    EXPECT_EQ(object.IsA(), 11071);
    EXPECT_STREQ(object.NameOf(), "TVantikStringW");
    EXPECT_STREQ(object.StreamableName(), "TVantikStringW");
    // Stays 0 for wide strings too, while Hash() of this empty text is 5381.
    EXPECT_EQ(object.HashValue(), 0);
}

//
// Streams
//

using VantikStringWStream = CurrentFileVersionFixture;

TEST_F(VantikStringWStream, WritesTheTextOnly)
{
    // The 16 places of the buffer leave no trace in the record. The two characters make 2 * 2 = 4
    // bytes, and neither the NUL nor the unused part is written.
    const TVantikStringW s = Holding(L"ab", 16);
    // clang-format off
    const Bytes expected = {
        0x3A, 0x01, 0x01, 0x00, 0x00,                       // stream version prefix
        '[', 14, 0, 0, 0,                                   // record, name length
        'T', 'V', 'a', 'n', 't', 'i', 'k', 'S', 't', 'r', 'i', 'n', 'g', 'W',
        0x01, 0x00, 0x00, 0x00,                             // class version
        0x04, 0x00, 0x00, 0x00,                             // byte count, no NUL
        'a', 0x00, 'b', 0x00,
        ']'};
    // clang-format on
    EXPECT_EQ(Written([&](owl::opstream& os) { os << s; }), expected);
}

TEST_F(VantikStringWStream, WriteForms)
{
    struct Case {
        const char* name;
        MakeWide make;
        Bytes data;
    };
    // A missing buffer and an empty text both give a count of 0 and cannot be told apart in the
    // file. Characters are stored low byte first: U+20AC becomes AC 20. Two of them make a count
    // of 4, since the count is in bytes.
    const std::vector<Case> cases = {
        {"no buffer", [] { return TVantikStringW(0); }, Word32(0)},
        {"empty text", [] { return TVantikStringW(); }, Word32(0)},
        {"little-endian characters", [] { return TVantikStringW(L"\u20AC\u00E9"); },
         Concat({Word32(4), {0xAC, 0x20, 0xE9, 0x00}})},
        {"text behind the NUL stays out",
         [] {
             TVantikStringW s(L"abcdef");
             s.Assign(L"a", 0);
             return s;
         },
         Concat({Word32(2), {'a', 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVantikStringW s = c.make();
        EXPECT_EQ(Written([&](owl::opstream& os) { os << s; }),
                  Concat({Prefix, Record("TVantikStringW", c.data)}));
    }
}

TEST_F(VantikStringWStream, ReadBackHasTwiceTheRoomItNeeds)
{
    struct Case {
        const char* name;
        MakeWide make;
        const wchar_t* text;
        int capacity;
    };
    // The byte count becomes the capacity in characters: "ab" is stored as 4 bytes and gets 4
    // places, where 3 would do. For n characters that is 2n, which has room for the NUL as soon as
    // n is 1. An empty text has the count 0 and comes back without a buffer, so it does not equal
    // the original.
    const std::vector<Case> cases = {
        {"two characters", [] { return Holding(L"ab", 16); }, L"ab", 4},
        {"no buffer", [] { return TVantikStringW(0); }, nullptr, 0},
        {"empty text", [] { return TVantikStringW(); }, nullptr, 0},
        {"high characters", [] { return TVantikStringW(L"\uFFFF\u00E9"); }, L"\uFFFF\u00E9", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TVantikStringW original = c.make();
        const Bytes bytes = Written([&](owl::opstream& os) { os << original; });
        TVantikStringW read(L"something else");
        EXPECT_EQ(ReadInto(read, bytes), owl::pstream::goodbit);
        ExpectString(read, c.text, c.capacity);
    }
}

TEST_F(VantikStringWStream, ReadsAPointerIntoANewString)
{
    const TVantikStringW original(L"ab");
    const Bytes bytes = Written([&](owl::opstream& os) { os << &original; });
    EXPECT_EQ(bytes,
              Concat({Prefix, NewRecord("TVantikStringW", Concat({Word32(4), {'a', 0, 'b', 0}}))}));

    ReadingStream in(bytes);
    owl::ipstream& is = in.Stream();
    TVantikStringW* read = nullptr;
    is >> read;
    // The stream creates the object and the caller has to delete it. The owner takes it before the
    // assertions, which may leave the test early.
    const std::unique_ptr<TVantikStringW> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(is.Good());
    ExpectString(*read, L"ab", 4);
}

TEST_F(VantikStringWStream, ByteCountIsFourBytesInEveryFileVersion)
{
    // For this version the 8-bit string reads a one-byte count. The wide string must not follow
    // that switch, or the three remaining count bytes would be taken for text.
    CurrentFileVersion->Assign("A8.5o", 0);
    TVantikStringW s(0);
    EXPECT_EQ(
        ReadInto(s, Concat({Prefix, Record("TVantikStringW", Concat({Word32(2), {'a', 0}}))})),
        owl::pstream::goodbit);
    // Two bytes give 2 places, just enough for one character and the NUL.
    ExpectString(s, L"a", 2);
}

TEST_F(VantikStringWStream, OddAndTinyCounts)
{
    struct Case {
        const char* name;
        Bytes data;
        const wchar_t* text;
        int capacity;
    };
    // A count of 1 holds no whole character and leaves no buffer, with the stream still good.
    // Count 5 gives 5 places and two characters. In the last row the stored NUL ends the text
    // after "a", but the capacity still follows the full count of 6.
    const std::vector<Case> cases = {
        {"one byte holds no character", Word32(1), nullptr, 0},
        {"odd count drops the half character", Concat({Word32(5), {'a', 0, 'b', 0, 'c'}}), L"ab",
         5},
        {"stored NUL ends the text", Concat({Word32(6), {'a', 0, 0, 0, 'b', 0}}), L"a", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikStringW s(L"previous");
        EXPECT_EQ(ReadInto(s, Concat({Prefix, Record("TVantikStringW", c.data)})),
                  owl::pstream::goodbit);
        ExpectString(s, c.text, c.capacity);
    }
}

// Reading into a string whose buffer has the size the record asks keeps that
// buffer; the half the record's bytes do not cover holds no old text.
TEST_F(VantikStringWStream, ReadIntoABufferOfTheSameSizeLeavesNoOldText)
{
    // The 8 bytes of the record ask for 8 places, which is what the string has, but they fill only
    // the first four. Without clearing, the old e, f and g would remain at indexes 4 to 6.
    TVantikStringW s = Holding(L"abcdefg", 8);
    const Bytes data = Concat({Word32(8), {'x', 0, 'y', 0, 'z', 0, 'w', 0}});
    EXPECT_EQ(ReadInto(s, Concat({Prefix, Record("TVantikStringW", data)})),
              owl::pstream::goodbit);
    ExpectString(s, L"xyzw", 8);
    // Both strings are built with an explicit length of 8, so the places behind the first NUL are
    // compared as well.
    EXPECT_EQ(std::wstring(s.GetText(), 8), std::wstring(L"xyzw\0\0\0\0", 8));
}

// A count the stream cannot back fails the stream before anything is
// allocated; the string is left without a buffer.
TEST_F(VantikStringWStream, CorruptCountFailsWithoutAllocating)
{
    struct Case {
        const char* name;
        Bytes data;
    };
    // The first two counts turn negative as int, so they have to be caught before a signed
    // comparison or a size calculation. The row that is one byte short claims 8 where six bytes
    // and the bracket make 7. In the last row two count bytes and the bracket are three of the
    // four bytes needed.
    const std::vector<Case> cases = {
        {"largest count", Concat({Word32(0xFFFFFFFF), {'a', 0}})},
        {"count above the int range", Concat({Word32(0x80000000), {'a', 0}})},
        {"largest int", Concat({Word32(0x7FFFFFFF), {'a', 0}})},
        {"one byte short", Concat({Word32(8), {'a', 0, 'b', 0, 'c', 0}})}, // ']' is the seventh
        {"truncated count", {0x04, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVantikStringW s(L"previous");
        EXPECT_NE(ReadInto(s, Concat({Prefix, Record("TVantikStringW", c.data)}))
                      & owl::pstream::failbit,
                  0);
        // The failed read does not keep "previous": text and buffer are both gone.
        ExpectString(s, nullptr, 0);
    }
}

} // namespace
