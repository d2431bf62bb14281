// The label's stream form: the graphic part, the text pen (null for the
// shared default) and the text as UTF-16 bytes behind their byte count;
// files before "A8.5o" hold an 8-bit string instead. Hostile records fail
// the stream without reading beyond it.

#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/TextPen.h"
#include "owl/Except.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// A new label's flags: enabled, both option bits and the blink phase.
constexpr std::uint32_t NewGraphicFlags = 0x7001;

// The graphic part of an unrotated label with the corners: base-part
// versions of the graphic and of its rectangle, corners, angle 0, frame, no
// attributes, flags, id, option words, lock, no hint; the opacity for files
// from "A8.6i".
Bytes GraphicPart(int x1, int y1, int x2, int y2, std::uint32_t id, bool withOpacity = true)
{
    const Bytes corners = Concat({Word32(x1), Word32(y1), Word32(x2), Word32(y2)});
    return Concat({Word32(1), Word32(1), corners, Word32(0), corners, NullPointer,
                   Word32(NewGraphicFlags), Word32(id), Word32(0), Word32(0), Word32(0),
                   NullPointer, withOpacity ? Word32(255) : Bytes{}});
}

Bytes Utf16(const std::wstring& text)
{
    Bytes bytes;
    for (const wchar_t unit : text) {
        bytes.push_back(std::uint8_t(unit));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    return bytes;
}

// The text pen as an object pointer inside a stream, its record as the pen
// itself writes it.
Bytes PenPointer(const TTextPen& pen)
{
    const Bytes all = Written([&](owl::opstream& os) { os << &pen; });
    return Bytes(all.begin() + std::ptrdiff_t(Prefix.size()), all.end());
}

Bytes LabelRecord(const Bytes& data) { return Concat({Prefix, Record("TMMILabel", data)}); }

// A label pointer read from the bytes: the label, or null when the stream
// failed.
struct ReadResult {
    std::unique_ptr<TMMILabel> Label;
    bool Good;
};

ReadResult ReadPointer(const Bytes& bytes)
{
    ReadingStream in(bytes);
    TMMILabel* label = nullptr;
    in.Stream() >> label;
    return {std::unique_ptr<TMMILabel>(label), in.Stream().Good()};
}

Bytes PointerForm(const Bytes& record)
{
    return Concat({Prefix, {owl::ptObject}, Bytes(record.begin() + 5, record.end())});
}

class LabelStream : public CurrentFileVersionFixture {};

TEST_F(LabelStream, SharedTextPenIsWrittenAsNull)
{
    TMMILabel label(10, 20, L"Hi", 1);
    label.SetObjectId(7);
    const Bytes expected =
        LabelRecord(Concat({GraphicPart(10, 20, 10, 20, 7), NullPointer, WideText(L"Hi")}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << label; })), Hex(expected));

    TMMILabel read(owl::streamableInit);
    EXPECT_EQ(ReadInto(read, expected), owl::pstream::goodbit);
    EXPECT_EQ(read.GetTextPen(), gDefaultTextPen);
    EXPECT_STREQ(read.GetWideText(), L"Hi");
    EXPECT_EQ(read.GetObjectId(), 7u);
}

TEST_F(LabelStream, OwnTextPenAndMeasuredBoxReadBackCollapsed)
{
    TMMILabel label(10, 20, L"\u00C4rger \u20AC", 0);
    label.SetObjectId(9);
    label.SetTextHeight(17);
    const TMMIColor red(scRed);
    label.SetTextPenColor(&red);
    const TMMIPoint size(50, 15);
    label.SetExtent(&size);

    const Bytes expected =
        LabelRecord(Concat({GraphicPart(10, 20, 60, 35, 9), PenPointer(*label.GetTextPen()),
                            WideText(L"\u00C4rger \u20AC")}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << label; })), Hex(expected));

    const ReadResult read = ReadPointer(PointerForm(expected));
    ASSERT_TRUE(read.Good);
    ASSERT_NE(read.Label, nullptr);
    EXPECT_STREQ(read.Label->GetWideText(), L"\u00C4rger \u20AC");
    EXPECT_EQ(read.Label->GetNarrowText(), nullptr);
    ASSERT_NE(read.Label->GetTextPen(), gDefaultTextPen);
    EXPECT_EQ(read.Label->GetTextPen()->GetHeight(), 17);
    // Measured again at its first draw.
    EXPECT_EQ(read.Label->SecondCorner().X, 10);
    EXPECT_EQ(read.Label->SecondCorner().Y, 20);
    ASSERT_NE(read.Label->GetSubstituteTextColor(), nullptr);
    EXPECT_EQ(read.Label->GetSubstituteTextColor()->GetValue(), RGB(255, 0, 0));
}

TEST_F(LabelStream, NoTextIsAnEmptyByteCount)
{
    TMMILabel label(0, 0, nullptr, 1);
    label.SetObjectId(3);
    const Bytes expected =
        LabelRecord(Concat({GraphicPart(0, 0, 0, 0, 3), NullPointer, Word32(0)}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << label; })), Hex(expected));
    const ReadResult read = ReadPointer(PointerForm(expected));
    ASSERT_NE(read.Label, nullptr);
    EXPECT_EQ(read.Label->GetTextLength(), 0);
}

TEST_F(LabelStream, OlderFilesHoldEightBitTextWrittenBackAsUtf16)
{
    SetFileVersion("A8.5n");
    const Bytes old = LabelRecord(
        Concat({GraphicPart(1, 2, 1, 2, 5, false), NullPointer, StringBytes("Gr\xFC\xDF")}));
    const ReadResult read = ReadPointer(PointerForm(old));
    ASSERT_TRUE(read.Good);
    ASSERT_NE(read.Label, nullptr);
    EXPECT_STREQ(read.Label->GetWideText(), L"Gr\u00FC\u00DF");
    EXPECT_EQ(read.Label->GetNarrowText(), nullptr);
    EXPECT_EQ(read.Label->GetOpacity(), 255);

    SetFileVersion("A8.10a");
    const Bytes written = Written([&](owl::opstream& os) { os << *read.Label; });
    EXPECT_EQ(Hex(written),
              Hex(LabelRecord(
                  Concat({GraphicPart(1, 2, 1, 2, 5), NullPointer, WideText(L"Gr\u00FC\u00DF")}))));
}

TEST_F(LabelStream, OlderFilesNullTextIsEmpty)
{
    SetFileVersion("A8.5n");
    const Bytes old =
        LabelRecord(Concat({GraphicPart(1, 2, 1, 2, 5, false), NullPointer, Word32(0xFFFFFFFF)}));
    const ReadResult read = ReadPointer(PointerForm(old));
    ASSERT_TRUE(read.Good);
    ASSERT_NE(read.Label, nullptr);
    EXPECT_EQ(read.Label->GetTextLength(), 0);
}

// The units end after byte count div 2 and at the first NUL; every byte
// counted is consumed.
TEST_F(LabelStream, TextEndsWithItsUnitsOrItsFirstNul)
{
    struct Case {
        Bytes Text;
        const wchar_t* Expected;
    };
    const Case cases[] = {
        {Concat({Word32(3), {'A', 0, 'B'}}), L"A"},
        {Concat({Word32(6), {'A', 0, 0, 0, 'B', 0}}), L"A"},
        {Concat({Word32(1), {'A'}}), L""},
    };
    for (const Case& c : cases) {
        const ReadResult read = ReadPointer(
            PointerForm(LabelRecord(Concat({GraphicPart(0, 0, 0, 0, 1), NullPointer, c.Text}))));
        ASSERT_TRUE(read.Good);
        ASSERT_NE(read.Label, nullptr);
        EXPECT_STREQ(read.Label->GetWideText(), c.Expected);
    }
}

TEST_F(LabelStream, ByteCountBeyondTheStreamFails)
{
    for (const std::uint32_t count : {6u, 0x7FFFFFFEu, 0xFFFFFFFEu}) {
        const Bytes record = LabelRecord(
            Concat({GraphicPart(0, 0, 0, 0, 1), NullPointer, Word32(count), Utf16(L"ab")}));
        const ReadResult read = ReadPointer(PointerForm(record));
        EXPECT_FALSE(read.Good) << count;
        EXPECT_EQ(read.Label, nullptr) << count;

        TMMILabel into(owl::streamableInit);
        EXPECT_NE(ReadInto(into, record), owl::pstream::goodbit);
    }
}

TEST_F(LabelStream, TruncatedRecordsFail)
{
    TMMILabel label(3, 4, L"truncate", 0);
    const Bytes whole = PointerForm(Written([&](owl::opstream& os) { os << label; }));
    ASSERT_NE(ReadPointer(whole).Label, nullptr);
    ExpectEveryCutFails<TMMILabel>(whole);
}

// Whatever byte is flipped, the read ends: with a label on a good stream,
// with null on a failed one, or refused for an unknown class name.
TEST_F(LabelStream, FlippedBytesReadCleanly)
{
    TMMILabel label(3, 4, L"flip", 0);
    const Bytes whole = PointerForm(Written([&](owl::opstream& os) { os << label; }));
    for (std::size_t at = Prefix.size(); at < whole.size(); ++at) {
        Bytes flipped = whole;
        flipped[at] ^= 0xFF;
        try {
            const ReadResult read = ReadPointer(flipped);
            EXPECT_EQ(read.Label != nullptr, read.Good) << at;
        } catch (const owl::TXBase&) {
            // A name no class is registered under.
        }
    }
}

} // namespace
