// The plain tag and the simple tag kinds: their slots, their names, their
// stream records byte for byte, and records cut short or damaged.

#include "foundation/text/VantikString.h"
#include "owl/Except.h"
#include "tags/DrawWindowTag.h"
#include "tags/EventTag.h"
#include "tags/TimerTag.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// A name buffer as callers pass it, filled with a mark to show what the
// call wrote.
struct NameBuffer {
    // The mark leaves no NUL in the buffer, so an expected empty name compares equal only if the
    // call itself wrote the terminator.
    NameBuffer() { std::memset(Text, '#', sizeof Text); }
    char Text[TTag::NameBufferSize];
};

// Every call goes through a TTag pointer, so the test reaches each kind's own overrides the way
// code holding a mixed set of tags does.
TEST(SimpleTags, SlotsOfEachKind)
{
    struct TCase {
        // Returns a new tag that the caller owns; the loop puts it straight into a unique_ptr.
        std::function<TTag*()> Make;
        int TypeId;
        const char* ClassName;
        TValueType ValueType;
        const char* Name;
        bool Configured;
    };
    // The window and timer tags appear twice, once with a usable member and once with the value
    // that stands for none. A timer period of 0 counts as configured.
    const TCase cases[] = {
        {[] { return new TTag; }, 10975, "TTag", vtNull, "", false},
        {[] { return new TDrawWindowTag(4); }, 10978, "TDrawWindowTag", vtMouseState,
         "TDrawWindowTag", true},
        {[] { return new TDrawWindowTag(TDrawWindowTag::NoWindow); }, 10978, "TDrawWindowTag",
         vtMouseState, "TDrawWindowTag", false},
        {[] { return new TTimerTag(0); }, 10980, "TTimerTag", vtNull, "TTimerTag", true},
        {[] { return new TTimerTag(TTimerTag::NotConfigured); }, 10980, "TTimerTag", vtNull,
         "TTimerTag", false},
        {[] { return new TEventTag; }, 10977, "TEventTag", vtNull, "", false},
    };
    for (const TCase& test : cases) {
        const std::unique_ptr<TTag> tag(test.Make());
        SCOPED_TRACE(test.ClassName);
        EXPECT_EQ(tag->IsA(), test.TypeId);
        EXPECT_STREQ(tag->NameOf(), test.ClassName);
        EXPECT_STREQ(tag->StreamableName(), test.ClassName);
        EXPECT_EQ(tag->HashValue(), 0);
        // No case expects vtInteger, so a GetValueType that leaves its argument untouched fails
        // here, even for the kinds whose type is vtNull.
        TValueType type = vtInteger;
        tag->GetValueType(type);
        EXPECT_EQ(type, test.ValueType);
        EXPECT_EQ(tag->IsConfigured(), test.Configured);
        NameBuffer name;
        EXPECT_EQ(tag->GetName(name.Text, nullptr), TTag::True);
        EXPECT_STREQ(name.Text, test.Name);
        NameBuffer typed;
        EXPECT_EQ(tag->GetTypedName(typed.Text, nullptr), TTag::True);
        EXPECT_STREQ(typed.Text, test.Name);
        // The type id is compared as well as IsEqual, because a plain tag answers true to IsEqual
        // for any object and would accept a clone of the wrong kind.
        const std::unique_ptr<TTag> clone(tag->Clone());
        EXPECT_EQ(clone->IsA(), test.TypeId);
        EXPECT_TRUE(clone->IsEqual(*tag));
        EXPECT_EQ(clone->IsConfigured(), test.Configured);
    }
}

// IsEqual is not symmetric: plain.IsEqual(window) is true while window.IsEqual(plain) is false.
// Code comparing tags of mixed kinds therefore gets an answer that depends on which tag it asks.
TEST(SimpleTags, ThePlainTagEqualsEveryObjectTheOthersOnlyTheirOwnKind)
{
    const TTag plain;
    const TDrawWindowTag window(2);
    const TTimerTag timer(2);
    EXPECT_TRUE(plain.IsEqual(window));
    EXPECT_TRUE(plain.IsEqual(timer));
    EXPECT_TRUE(plain.IsEqual(TVantikString("text")));
    EXPECT_FALSE(window.IsEqual(timer));
    EXPECT_FALSE(timer.IsEqual(window));
    EXPECT_FALSE(window.IsEqual(plain));
    EXPECT_TRUE(window.IsEqual(TDrawWindowTag(2)));
    EXPECT_FALSE(window.IsEqual(TDrawWindowTag(3)));
    EXPECT_TRUE(timer.IsEqual(TTimerTag(2)));
    EXPECT_FALSE(timer.IsEqual(TTimerTag(3)));
}

TEST(SimpleTags, ClonesKeepTheirIdentifyingMember)
{
    // The source is a temporary that is gone after this statement, so the clone has to stand on
    // its own. The cast to a reference throws if the clone has another type, which fails the test
    // instead of reading a wrong object.
    const std::unique_ptr<TTag> window(TDrawWindowTag(17).Clone());
    EXPECT_EQ(dynamic_cast<TDrawWindowTag&>(*window).windowId, 17);

    TTimerTag timer(5);
    // Set apart from the period of 5, so that a countdown copied from the source (2) can be told
    // from one started afresh (5).
    timer.countdown = 2;
    const std::unique_ptr<TTag> clone(timer.Clone());
    const auto& copy = dynamic_cast<TTimerTag&>(*clone);
    EXPECT_EQ(copy.period, 5);
    // A copy starts its own countdown from the period.
    EXPECT_EQ(copy.countdown, 5);
}

// The timer tag treats a missing buffer as a failure and gives the reason when it is passed an
// error string; without one it just answers False.
TEST(SimpleTags, TimerTagWithoutABufferNamesTheFault)
{
    const TTimerTag tag(1);
    TVantikString error("");
    EXPECT_EQ(tag.GetName(nullptr, &error), TTag::False);
    EXPECT_STREQ(error.GetText(), "No Timer Tag Name");
    EXPECT_EQ(tag.GetName(nullptr, nullptr), TTag::False);
    // The other kinds write nothing and still answer true.
    EXPECT_EQ(TTag().GetName(nullptr, &error), TTag::True);
    EXPECT_EQ(TDrawWindowTag(1).GetName(nullptr, nullptr), TTag::True);
}

// Builds the record of a wide string written by pointer: a length word, then each UTF-16 unit with
// its low byte first.
Bytes WideStringPointer(const std::u16string& text)
{
    // The length counts bytes, not characters, and no NUL follows the text: u"a" gives length 2
    // and the bytes 61 00, u"" gives length 0 and nothing after it.
    Bytes bytes = Word32(static_cast<std::uint32_t>(text.size() * 2));
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return NewRecord("TVantikStringW", bytes);
}

// The numbers and texts differ from one another, so two members swapped in the stream would show.
// The caller owns the returned tag.
TEventTag* SampleEventTag()
{
    auto tag = std::make_unique<TEventTag>();
    tag->SetCategory(3);
    tag->SetCode(7);
    tag->SetValue(0);
    tag->SetPrimaryText(L"a");
    tag->SetSecondaryText(L"b");
    tag->matchAnyCategory = 11;
    tag->matchAnyCode = 12;
    tag->matchAnyValue = 13;
    return tag.release();
}

// The payload SampleEventTag must produce, in stream order. The two functions describe the same
// tag and have to be changed together.
Bytes SampleEventRecord()
{
    return Concat({Word32(1),                                        // the tag base part
                   Word32(3), Word32(7), Word32(0),                  // category, code, value
                   WideStringPointer(u"a"), WideStringPointer(u"b"), // texts
                   Word32(11), Word32(12), Word32(13)});             // reserved
}

// Each kind's record, by reference and by pointer.
struct TRecordCase {
    // Makes a new tag on each call, which the caller owns.
    std::function<TTag*()> Make;
    const char* Name;
    // The payload alone. The tests add the framing and the class name with Record for a tag
    // written by reference and NewRecord for one written by pointer.
    Bytes Data;
};

// The index must lie in 0 to RecordCaseCount - 1; it is not checked here. The table is built on
// the first call and shared by the tests below.
const TRecordCase& RecordCase(int index)
{
    // Negative members appear as their two's complement words, so a period of -1 is 0xFFFFFFFF.
    // The last case pins what a new event tag writes: -1 for category and code, the lowest 32-bit
    // integer for the value and two empty texts.
    static const TRecordCase cases[] = {
        {[] { return new TTag; }, "TTag", {}},
        {[] { return new TDrawWindowTag(0x01020304); }, "TDrawWindowTag", Word32(0x01020304)},
        {[] { return new TTimerTag(-1); }, "TTimerTag", Word32(0xFFFFFFFF)},
        {[] { return SampleEventTag(); }, "TEventTag", SampleEventRecord()},
        {[] { return new TEventTag; }, "TEventTag",
         Concat({Word32(1), Word32(0xFFFFFFFF), Word32(0xFFFFFFFF), Word32(0x80000000),
                 WideStringPointer(u""), WideStringPointer(u""), Word32(0), Word32(0), Word32(0)})},
    };
    return cases[index];
}
// Has to match the number of entries in RecordCase: a larger count would index past the table, a
// smaller one would leave the last cases untested.
constexpr int RecordCaseCount = 5;

TEST(SimpleTags, RecordsByteForByte)
{
    for (int i = 0; i < RecordCaseCount; ++i) {
        const TRecordCase& test = RecordCase(i);
        SCOPED_TRACE(i);
        const std::unique_ptr<TTag> tag(test.Make());
        // Writing the object itself gives a plain record, while writing its pointer below gives
        // the record form from which a reader can create the object. Both are compared as hex
        // text, so that a mismatch can be read in the test output.
        EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *tag; })),
                  Hex(Concat({Prefix, Record(test.Name, test.Data)})));
        EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << tag.get(); })),
                  Hex(Concat({Prefix, NewRecord(test.Name, test.Data)})));
    }
}

TEST(SimpleTags, RecordsReadBackEqual)
{
    for (int i = 0; i < RecordCaseCount; ++i) {
        const TRecordCase& test = RecordCase(i);
        SCOPED_TRACE(i);
        const std::unique_ptr<TTag> tag(test.Make());
        ReadingStream in(Written([&](owl::opstream& os) { os << tag.get(); }));
        TTag* read = nullptr;
        in.Stream() >> read;
        // Ownership is taken before the ASSERT lines, which leave the test at once on failure and
        // would otherwise leak the tag.
        const std::unique_ptr<TTag> owner(read);
        ASSERT_TRUE(in.Stream().Good());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->IsA(), tag->IsA());
        // Equality is asked both ways because it is not symmetric. For the plain tag neither
        // direction proves anything, so the type id above is the real check.
        EXPECT_TRUE(read->IsEqual(*tag));
        EXPECT_TRUE(tag->IsEqual(*read));
    }
}

// Reads bytes put together by hand instead of the writer's output, so a matching mistake in
// writing and reading cannot cancel out.
TEST(SimpleTags, EveryMemberOfAnEventTagComesBack)
{
    ReadingStream in(Concat({Prefix, NewRecord("TEventTag", SampleEventRecord())}));
    TEventTag* read = nullptr;
    in.Stream() >> read;
    const std::unique_ptr<TEventTag> tag(read);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetCategory(), 3);
    EXPECT_EQ(tag->GetCode(), 7);
    EXPECT_EQ(tag->GetValue(), 0);
    EXPECT_STREQ(tag->GetPrimaryText(), L"a");
    EXPECT_STREQ(tag->GetSecondaryText(), L"b");
    EXPECT_EQ(tag->matchAnyCategory, 11);
    EXPECT_EQ(tag->matchAnyCode, 12);
    EXPECT_EQ(tag->matchAnyValue, 13);
}

// A category outside the enumeration reads as none, so naming the tag never
// looks up a text beyond the category names; texts longer than the tag
// holds are cut to its capacity.
TEST(SimpleTags, AnEventTagReadStaysWithinItsTablesAndTexts)
{
    // Fifty characters more than the capacity; what remains is TextCapacity - 1 characters, since
    // the NUL takes the last place.
    const std::u16string longText(TEventTag::TextCapacity + 50, u'z');
    // 15 is one above the highest category. As signed numbers the last two are the lowest 32-bit
    // integer and -2, which a check of the upper bound alone would let through.
    for (std::uint32_t category : {15u, 99u, 0x80000000u, 0xFFFFFFFEu}) {
        const Bytes data =
            Concat({Word32(1), Word32(category), Word32(7), Word32(0), WideStringPointer(longText),
                    WideStringPointer(u"b"), Word32(0), Word32(0), Word32(0)});
        ReadingStream in(Concat({Prefix, NewRecord("TEventTag", data)}));
        TEventTag* read = nullptr;
        in.Stream() >> read;
        const std::unique_ptr<TEventTag> tag(read);
        ASSERT_NE(tag, nullptr) << category;
        EXPECT_EQ(tag->GetCategory(), TEventTag::NoCategory) << category;
        EXPECT_EQ(std::wcslen(tag->GetPrimaryText()), std::size_t{TEventTag::TextCapacity - 1});
        wchar_t name[TTag::NameBufferSize];
        // A tag without a category is no failure: the call succeeds and writes an empty name.
        EXPECT_EQ(tag->GetNameW(name, TTag::NameBufferSize, nullptr), TTag::True);
        EXPECT_STREQ(name, L"");
    }
}

// The record holds the period only, so a tag that was read has countdown 0, whereas a clone starts
// its countdown at the period.
TEST(SimpleTags, ATimerTagReadStartsItsCountdownAtZero)
{
    ReadingStream in(Concat({Prefix, NewRecord("TTimerTag", Word32(6))}));
    TTimerTag* read = nullptr;
    in.Stream() >> read;
    const std::unique_ptr<TTimerTag> tag(read);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->period, 6);
    EXPECT_EQ(tag->countdown, 0);
}

// Streams written before the version prefix hold the words in 16 bits; the
// timer period and the event code are four raw bytes in every stream, and
// the base part holds no version.
TEST(SimpleTags, UnversionedStreamsHoldShortWords)
{
    {
        // Such a stream starts directly with the object mark, without Prefix. The bytes 5, 0 are
        // the window id 5 as a 16-bit word, low byte first.
        ReadingStream in(Concat({{owl::ptObject}, VersionZeroRecord("TDrawWindowTag", {5, 0})}));
        TDrawWindowTag* read = nullptr;
        in.Stream() >> read;
        const std::unique_ptr<TDrawWindowTag> tag(read);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->windowId, 5);
    }
    {
        ReadingStream in(Concat({{owl::ptObject}, VersionZeroRecord("TTimerTag", Word32(9))}));
        TTimerTag* read = nullptr;
        in.Stream() >> read;
        const std::unique_ptr<TTimerTag> tag(read);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->period, 9);
    }
}

// An event tag of such a stream: no base part, the category, value and
// reserved words in 16 bits, the code in four raw bytes.
TEST(SimpleTags, UnversionedEventTagRecord)
{
    // The code has a non-zero upper half on purpose: reading just 16 bits would yield 1 and shift
    // every member after it. The two null pointers stand where the texts would be and read back as
    // empty texts.
    const Bytes data = Concat({{3, 0}, Word32(0x00070001), {5, 0}, NullPointer, NullPointer,
                               {11, 0}, {12, 0}, {13, 0}});
    ReadingStream in(Concat({{owl::ptObject}, VersionZeroRecord("TEventTag", data)}));
    TEventTag* read = nullptr;
    in.Stream() >> read;
    const std::unique_ptr<TEventTag> tag(read);
    ASSERT_TRUE(in.Stream().Good());
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetCategory(), 3);
    EXPECT_EQ(tag->GetCode(), 0x00070001);
    EXPECT_EQ(tag->GetValue(), 5);
    EXPECT_STREQ(tag->GetPrimaryText(), L"");
    EXPECT_STREQ(tag->GetSecondaryText(), L"");
    EXPECT_EQ(tag->matchAnyCategory, 11);
    EXPECT_EQ(tag->matchAnyCode, 12);
    EXPECT_EQ(tag->matchAnyValue, 13);
    wchar_t name[TTag::NameBufferSize];
    tag->GetNameW(name, TTag::NameBufferSize, nullptr);
    // Both texts are empty, so the name is just the category's own name and the separators.
    EXPECT_STREQ(name, L"Printer:=>");
}

// A record cut anywhere fails the stream and yields no tag.
TEST(SimpleTags, TruncatedRecordsFailCleanly)
{
    // Starts at 1, leaving out the plain tag, whose record has no payload.
    for (int i = 1; i < RecordCaseCount; ++i) {
        const TRecordCase& test = RecordCase(i);
        SCOPED_TRACE(i);
        ExpectEveryCutFails<TTag>(Concat({Prefix, NewRecord(test.Name, test.Data)}));
    }
}

// Any one byte flipped fails the stream or yields a tag whose operations
// stay within their tables and buffers.
TEST(SimpleTags, FlippedRecordsFailOrReadSafely)
{
    for (int i = 1; i < RecordCaseCount; ++i) {
        const TRecordCase& test = RecordCase(i);
        const Bytes whole = Concat({Prefix, NewRecord(test.Name, test.Data)});
        // The three masks flip the lowest bit, the highest bit and all bits of a byte. The lambda
        // gets the tag a damaged record still produced, and the position of the flipped byte for
        // the failure message.
        ForEachFlippedRead<TTag>(whole, {0x01, 0x80, 0xFF}, [&](TTag& tag, std::size_t at) {
            NameBuffer name;
            tag.GetName(name.Text, nullptr);
            // The buffer starts without a NUL, so a length below its size shows that the name was
            // ended inside it.
            EXPECT_LT(std::strlen(name.Text), sizeof name.Text);
            if (const auto* event = dynamic_cast<const TEventTag*>(&tag)) {
                wchar_t wide[TTag::NameBufferSize];
                event->GetNameW(wide, TTag::NameBufferSize, nullptr);
                EXPECT_LT(std::wcslen(wide), std::size_t{TTag::NameBufferSize});
                // The valid categories run from NoCategory to 14; a damaged word outside that
                // range must have been turned into NoCategory while reading.
                EXPECT_GE(event->GetCategory(), TEventTag::NoCategory);
                EXPECT_LE(event->GetCategory(), 14);
            }
            const std::unique_ptr<TTag> copy(tag.Clone());
            // The clone must equal even a tag with odd but accepted values. The message gives the
            // record case and the byte position.
            EXPECT_TRUE(copy->IsEqual(tag)) << i << "/" << at;
        });
    }
}

} // namespace
