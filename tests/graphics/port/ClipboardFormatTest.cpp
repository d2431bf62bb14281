// The clipboard object format without the clipboard: the header's bytes and
// check, the measured stream size, and how a stream of the format is read
// or refused.

#include "graphics/model/GraphSpace.h"
#include "graphics/model/PointCollection.h"
#include "graphics/port/Clipboard.h"
#include "shapes/Picture.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;

namespace {

// "OGC_FILE", two NULs, version 0x0110, 0x0100, 2, 0 and 112 zero bytes.
Bytes HeaderBytes(const std::string& signature = "OGC_FILE", std::uint16_t version = 0x0110)
{
    Bytes header(ClipboardHeaderSize, 0);
    std::copy(signature.begin(), signature.end(), header.begin());
    header[10] = std::uint8_t(version);
    header[11] = std::uint8_t(version >> 8);
    header[12] = 0x00;
    header[13] = 0x01;
    header[14] = 0x02;
    return header;
}

TEST(ClipboardHeader, GoldenBytes)
{
    const Bytes expected = Concat(
        {Prefix,
         {'O', 'G', 'C', '_', 'F', 'I', 'L', 'E', 0, 0, 0x10, 0x01, 0x00, 0x01, 0x02, 0, 0, 0, 0, 0,
          0, 0},
         Bytes(112, 0)});
    EXPECT_EQ(Hex(Written([](owl::opstream& os) { WriteClipboardHeader(os); })), Hex(expected));
    EXPECT_EQ(expected.size(), 5u + ClipboardHeaderSize);
}

TEST(ClipboardHeader, AcceptsTheSignatureInAnyCaseAndOnlyTheCurrentVersion)
{
    struct Case {
        const char* what;
        Bytes header;
        int accepted;
    };
    Bytes tenthByteSet = HeaderBytes();
    tenthByteSet[9] = 'X';
    const Bytes whole = HeaderBytes();
    const Bytes cutShort(whole.begin(), whole.begin() + 100);
    // The three fields after the version are not examined.
    Bytes otherFields = HeaderBytes();
    for (std::size_t at = 12; at < 22; ++at)
        otherFields[at] = 0x5A;
    const Case cases[] = {
        {"as written", HeaderBytes(), 1},
        {"lower case", HeaderBytes("ogc_file"), 1},
        {"mixed case", HeaderBytes("Ogc_File"), 1},
        {"tenth byte not NUL", tenthByteSet, 1},
        {"other values at 12, 14 and 18", otherFields, 1},
        {"version 271", HeaderBytes("OGC_FILE", 271), 0},
        {"version 273", HeaderBytes("OGC_FILE", 273), 0},
        {"other signature", HeaderBytes("OGC_FILX"), 0},
        {"longer signature", HeaderBytes("OGC_FILES"), 0},
        {"header cut short", cutShort, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadingStream in(Concat({Prefix, c.header}));
        char header[ClipboardHeaderSize] = {};
        EXPECT_EQ(ReadClipboardHeader(in.Stream(), header), c.accepted);
    }
}

TEST(ClipboardStreamSize, IsTheLengthOfAStreamHoldingTheObject)
{
    TGraphSpace space(guPixels, 1);
    TMMIPoint point(3, -4);
    EXPECT_EQ(MeasureStreamSize(&space), Written([&](owl::opstream& os) { os << &space; }).size());
    EXPECT_EQ(MeasureStreamSize(&point), Written([&](owl::opstream& os) { os << &point; }).size());
    EXPECT_EQ(MeasureStreamSize(nullptr), Prefix.size() + 1);
}

class ClipboardObjects : public CurrentFileVersionFixture {
  protected:
    // Reads the stream; the caller owns nothing afterwards.
    static bool Read(const Bytes& stream, TPointListForm* form = nullptr)
    {
        ReadingStream in(stream);
        const TClipboardObjects objects = ReadClipboardObjects(in.Stream());
        const std::unique_ptr<TGraphSpace> space(objects.Space);
        const std::unique_ptr<TPicture> group(objects.Group);
        if (form != nullptr)
            *form = PointListForm(in.Stream());
        EXPECT_EQ(objects.Space != nullptr, objects.Group != nullptr) << "all or nothing";
        return objects.Group != nullptr;
    }
};

// Data of a class this program does not know, or data cut short, is
// refused as a whole; nothing escapes the reader.
TEST_F(ClipboardObjects, UnknownClassesAndBrokenStreamsAreRefused)
{
    TGraphSpace space(guPixels, 1);
    const Bytes spaceRecord = Written([&](owl::opstream& os) { os << &space; });
    const Bytes spaceData(spaceRecord.begin() + Prefix.size(), spaceRecord.end());
    struct Case {
        const char* what;
        Bytes stream;
    };
    const Case cases[] = {
        {"no group", Concat({Prefix, HeaderBytes(), spaceData, NullPointer})},
        {"unregistered group class", Concat({Prefix, HeaderBytes(), spaceData,
                                             NewRecord("TNoSuchGroup", Word32(0))})},
        {"unregistered space class",
         Concat({Prefix, HeaderBytes(), NewRecord("TNoSuchSpace", Word32(0))})},
        {"space cut short",
         Concat({Prefix, HeaderBytes(), Bytes(spaceData.begin(), spaceData.end() - 3)})},
        {"header only", Concat({Prefix, HeaderBytes()})},
        {"version 271", Concat({Prefix, HeaderBytes("OGC_FILE", 271), spaceData, NullPointer})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.stream));
    }
}

// The point lists of pasted data are in the object form; the stream says
// so itself, so no other stream (a file read later) takes that form over.
TEST_F(ClipboardObjects, PointListFormIsDecidedForThePastedStreamOnly)
{
    SetFileVersion("A8.2b");
    TPointListForm form = TPointListForm::Unknown;
    Read(Concat({Prefix, HeaderBytes(), NullPointer, NullPointer}), &form);
    EXPECT_EQ(form, TPointListForm::Object);
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A8.10a") << "pasted data is of this version";

    ReadingStream later(Prefix);
    EXPECT_EQ(PointListForm(later.Stream()), TPointListForm::Unknown);
}

} // namespace
