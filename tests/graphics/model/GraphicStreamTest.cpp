// The graphic's stream form: golden bytes as written, the fields each file
// version holds, the shared tools, ids and hint a read leaves, the base part
// that derived graphics stream, and hostile records.

#include "GraphicProbes.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "graphics/model/TextPen.h"
#include "owl/Except.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;
using graphic_test::CountingPen;
using graphic_test::CountingSharedTools;
using graphic_test::ProbeGraphic;

namespace graphic_test {

// A derived graphic as every graphic class streams: the graphic's base part,
// then a field of its own. It counts its live objects.
class LiveGraphic : public TGraphic {
  public:
    // Reading and writing keep one order: the base part first, then Value. A change to the order
    // in one method needs the same change in the other, and alters the golden bytes in
    // DerivedGraphicsBeginWithTheBasePart.
    class Streamer : public owl::TStreamerFor<LiveGraphic> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32) const override
        {
            ReadGraphicBasePart(Target(), is);
            is >> Target()->Value;
        }
        void Write(owl::opstream& os) const override
        {
            WriteGraphicBasePart(Target(), os);
            os << Target()->Value;
        }
    };

    // Both constructors raise the count and the destructor lowers it, so a graphic that a stream
    // builds is counted like one a test builds. Live is 0 again once each of them is destroyed.
    LiveGraphic(int x1, int y1, int x2, int y2) : TGraphic(x1, y1, x2, y2) { ++Live; }
    explicit LiveGraphic(owl::streamable_init) : TGraphic(owl::streamableInit) { ++Live; }
    ~LiveGraphic() override { --Live; }

    int Value = 0;
    static inline int Live = 0;
};

} // namespace graphic_test

namespace {

using graphic_test::LiveGraphic;

// Reading through a pointer finds the class by the name in the record, so the registration has to
// exist before a test reads a LiveGraphic pointer.
const owl::TStreamRegistration<LiveGraphic> LiveGraphicRegistration;

// The rectangle's base part: its version, the corners and, from "A8.3n" on,
// the angle 0 and the frame (the corners again).
Bytes RectPart(int x1, int y1, int x2, int y2, bool framed = true)
{
    Bytes part = Concat({Word32(1), Word32(x1), Word32(y1), Word32(x2), Word32(y2)});
    if (framed)
        part = Concat({part, Word32(0), Word32(x1), Word32(y1), Word32(x2), Word32(y2)});
    return part;
}

// A hint text as the graphic makes it: 16 bytes, its count a byte in files
// before "A8.6a".
Bytes HintPointer(const std::string& text, bool wideCount = true)
{
    // The padding fixes the size at 16 whatever the text: "Tip" becomes three characters and 13
    // zeros, and the count says 16, not 3. A text of 16 characters or more would lose its
    // terminating zero here, so the tests keep theirs shorter.
    Bytes characters = BytesOf(text);
    characters.resize(16, 0);
    return NewRecord("TVantikString", Concat({wideCount ? Word32(16) : Bytes{16}, characters}));
}

// The graphic's data at the current version.
Bytes CurrentData(const Bytes& interfacePart, std::uint32_t flags, std::uint32_t id,
                  std::uint32_t option1, std::uint32_t option2, std::uint32_t locked,
                  const Bytes& hint, std::uint32_t opacity)
{
    // The order of the arguments is the order in the file. The leading rectangle is fixed at 1, 2,
    // 3, 4 with its frame, so a test that compares written bytes needs a graphic with these
    // corners.
    return Concat({RectPart(1, 2, 3, 4), interfacePart, Word32(flags), Word32(id), Word32(option1),
                   Word32(option2), Word32(locked), hint, Word32(opacity)});
}

Bytes GraphicRecord(const Bytes& data) { return Concat({Prefix, Record("TGraphic", data)}); }

// A record of another class in an object slot.
const Bytes OtherClassPointer = NewRecord("TMMIPoint", Concat({Word32(7), Word32(8)}));

// Reads one record into the graphic; a sentinel byte behind it shows that
// the record was read to its end and no further.
void ReadWhole(TGraphic& g, const Bytes& record)
{
    // Were the record read too far, the sentinel would be gone; were it read short, ReadByte would
    // return a byte of the record instead of 0x99.
    ReadingStream in(Concat({record, {0x99}}));
    in.Stream() >> g;
    EXPECT_TRUE(in.Stream().Good());
    EXPECT_EQ(in.Stream().ReadByte(), 0x99);
}

Bytes WrittenGraphic(const TGraphic& g)
{
    return Written([&](owl::opstream& os) { os << g; });
}

using GraphicStream = CurrentFileVersionFixture;

// The constructor takes its id from a running counter, so the test sets a fixed id to make the
// bytes independent of the graphics built before.
TEST_F(GraphicStream, NewGraphicRecord)
{
    TGraphic g(1, 2, 3, 4);
    g.SetObjectId(0x0A0B0C0D);
    EXPECT_EQ(Hex(WrittenGraphic(g)),
              Hex(GraphicRecord(
                  CurrentData(NullPointer, 0x7001, 0x0A0B0C0D, 0, 0, 0, NullPointer, 255))));
}

TEST_F(GraphicStream, EveryFieldReadIsWrittenBack)
{
    // Each value after the null interface differs from a new graphic's, so a field that is skipped
    // in reading or writing shows up. The graphic starts with the corners 9, 9, 9, 9 for the same
    // reason.
    const Bytes record =
        GraphicRecord(CurrentData(NullPointer, 0x9234, 77, 5, 6, 1, HintPointer("Tip"), 128));
    TGraphic g(9, 9, 9, 9);
    ReadWhole(g, record);
    EXPECT_EQ(g.FirstCorner().X, 1);
    EXPECT_EQ(g.SecondCorner().Y, 4);
    EXPECT_EQ(g.GetFlags(), 0x9234u);
    EXPECT_EQ(g.GetObjectId(), 77u);
    EXPECT_EQ(g.GetOptionWord1(), 5);
    EXPECT_EQ(g.GetOptionWord2(), 6);
    EXPECT_EQ(g.IsLocked(), 1);
    EXPECT_STREQ(g.GetHintText(), "Tip");
    EXPECT_EQ(g.GetOpacity(), 128);
    EXPECT_EQ(Hex(WrittenGraphic(g)), Hex(record));
}

TEST_F(GraphicStream, FieldsByFileVersion)
{
    // The "A4" files come before "A8.3n", so their rectangle has no angle and frame. The later
    // head has both.
    const Bytes head4 =
        Concat({RectPart(1, 2, 3, 4, false), NullPointer, Word32(0x7001), Word32(3)});
    const Bytes head9 = Concat({RectPart(1, 2, 3, 4), NullPointer, Word32(0x7001), Word32(3)});
    const Bytes options = Concat({Word32(5), Word32(6)});
    // Each case adds fields to the one before: the two option words, then the lock, then the hint
    // with a byte count, then the wide count and the opacity. The expected values of fields a
    // version lacks are the defaults.
    const struct {
        const char* version;
        Bytes data;
        int option1;
        int option2;
        int locked;
        const char* hint;
        int opacity;
    } cases[] = {
        {"A4.0j", head4, 0, 0, 0, "", 255},
        {"A4.0k", Concat({head4, options}), 5, 6, 0, "", 255},
        {"A4.0u", Concat({head4, options, Word32(1)}), 5, 6, 1, "", 255},
        {"A8.3p", Concat({head9, options, Word32(1), HintPointer("Tip", false)}), 5, 6, 1, "Tip",
         255},
        {"A8.6i", Concat({head9, options, Word32(1), HintPointer("Tip"), Word32(64)}), 5, 6, 1,
         "Tip", 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SetFileVersion(c.version);
        ProbeGraphic g(9, 9, 9, 9);
        // The graphic is first filled with values that no case expects. A field the file lacks
        // must be reset, not left alone: for "A4.0j" the options and the lock go from 8 to 0, the
        // opacity from 8 to 255 and the hint from "old" to "".
        g.SetOptionWords(8, 8);
        g.SetLocked(8);
        g.SetOpacity(8);
        g.SetHintText("old");
        g.DisableDraw();
        ReadWhole(g, Concat({Prefix, Record("TGraphic", c.data)}));
        EXPECT_EQ(g.GetOptionWord1(), c.option1);
        EXPECT_EQ(g.GetOptionWord2(), c.option2);
        EXPECT_EQ(g.IsLocked(), c.locked);
        ASSERT_NE(g.GetHintText(), nullptr);
        EXPECT_STREQ(g.GetHintText(), c.hint);
        EXPECT_EQ(g.GetOpacity(), c.opacity);
        // No field of the record holds the draw switch, yet reading turns it on again after
        // DisableDraw.
        EXPECT_EQ(g.GetDrawEnabled(), 1);
        EXPECT_EQ(g.GetObjectId(), 3u);
    }
}

// The empty hint a file older than "A8.3p" gives is stored as a hint.
TEST_F(GraphicStream, OlderFilesGiveAnEmptyHintThatIsWritten)
{
    // This version has the frame but neither hint nor opacity, so the data ends after the lock
    // word.
    SetFileVersion("A8.3o");
    TGraphic g(0, 0, 0, 0);
    ReadWhole(g,
              Concat({Prefix,
                      Record("TGraphic",
                             Concat({RectPart(1, 2, 3, 4), NullPointer, Word32(0x7001), Word32(3),
                                     Word32(0), Word32(0), Word32(0)}))}));
    // Writing uses the version set now, not the one the graphic was read with. The expected bytes
    // hold the wide count and the opacity, so "A8.10a" must rank above "A8.6a", although it sorts
    // below it as text.
    SetFileVersion("A8.10a");
    EXPECT_EQ(
        Hex(WrittenGraphic(g)),
        Hex(GraphicRecord(CurrentData(NullPointer, 0x7001, 3, 0, 0, 0, HintPointer(""), 255))));
}

TEST_F(GraphicStream, AStoredIdZeroTakesTheNextId)
{
    TGraphic g(0, 0, 0, 0);
    ReadWhole(g, GraphicRecord(CurrentData(NullPointer, 1, 0, 0, 0, 0, NullPointer, 255)));
    EXPECT_NE(g.GetObjectId(), 0u);
    // The temporary graphic takes the next number of the same counter, which shows that reading
    // the zero used up exactly the number that g now has.
    EXPECT_EQ(TGraphic(0, 0, 0, 0).GetObjectId(), g.GetObjectId() + 1);

    // Any other id stays, also one that another graphic has.
    const TGraphic other(0, 0, 0, 0);
    ReadWhole(
        g,
        GraphicRecord(CurrentData(NullPointer, 1, other.GetObjectId(), 0, 0, 0, NullPointer, 255)));
    EXPECT_EQ(g.GetObjectId(), other.GetObjectId());
}

// Derived classes read their own tools after the graphic part.
TEST_F(GraphicStream, ReadingGivesTheSharedToolsAndDeletesOwnOnes)
{
    // The shared tools are declared before the graphic, so they are destroyed after it and the
    // graphic never outlives the defaults it points to.
    const CountingSharedTools tools;
    ProbeGraphic g(0, 0, 0, 0);
    g.SetPenWidth(4);
    // One live pen is the shared default, the other is the copy that SetPenWidth made for the
    // graphic. Reading deletes that copy, which brings the count back to 1.
    ASSERT_EQ(CountingPen::Live, 2);
    ReadWhole(g, GraphicRecord(CurrentData(NullPointer, 1, 9, 0, 0, 0, NullPointer, 255)));
    EXPECT_EQ(CountingPen::Live, 1);
    EXPECT_EQ(g.GetPen(), gDefaultPen);
    EXPECT_EQ(g.GetBrush(), gDefaultBrush);
    EXPECT_EQ(g.GetTextPen(), gDefaultTextPen);
}

TEST_F(GraphicStream, RunModeGivesSubstituteLineAndFillColours)
{
    // Both graphics read the same bytes, so the difference between them comes from gRunMode alone
    // and not from the record.
    const Bytes record = GraphicRecord(CurrentData(NullPointer, 1, 9, 0, 0, 0, NullPointer, 255));
    TGraphic editor(0, 0, 0, 0);
    ReadWhole(editor, record);
    EXPECT_EQ(editor.GetSubstituteLineColor(), nullptr);
    EXPECT_EQ(editor.GetSubstituteFillColor(), nullptr);

    gRunMode = true;
    TGraphic runtime(0, 0, 0, 0);
    ReadWhole(runtime, record);
    // The switch is global and a failed ASSERT leaves the test at once. It is therefore set back
    // before the first check, or a failure here would change the tests that follow.
    gRunMode = false;
    ASSERT_NE(runtime.GetSubstituteLineColor(), nullptr);
    ASSERT_NE(runtime.GetSubstituteFillColor(), nullptr);
    EXPECT_EQ(runtime.GetSubstituteLineColor()->GetValue(), RGB(0, 0, 0));
    EXPECT_EQ(runtime.GetSubstituteFillColor()->GetValue(), RGB(255, 255, 255));
    EXPECT_EQ(runtime.GetSubstituteTextColor(), nullptr);
}

TEST_F(GraphicStream, AttributesTravelWithTheGraphic)
{
    TGraphic g(1, 2, 3, 4);
    auto* attr = new TDynamicAttr;
    // The kind is the key under which the attribute is found again after reading, as in
    // GetEngineAttr(2) below.
    attr->SetKind(2);
    g.GetOrCreateInterface().SetEngineAttr(attr);
    const Bytes record = WrittenGraphic(g);

    TGraphic back(0, 0, 0, 0);
    ReadWhole(back, record);
    ASSERT_NE(back.GetInterface(), nullptr);
    EXPECT_NE(back.GetInterface()->GetEngineAttr(2), nullptr);
    // Writing the copy again compares the whole record, including the parts of the attribute that
    // the test doesn't ask for one by one.
    EXPECT_EQ(Hex(WrittenGraphic(back)), Hex(record));
}

// The foreign record is well formed, so the reader has to consume it and drop the object. The
// opacity of 200 behind the second one proves that the position in the stream is still right, and
// the old hint is replaced by null.
TEST_F(GraphicStream, ObjectsOfAnotherClassInTheSlotsReadAsNull)
{
    TGraphic g(0, 0, 0, 0);
    g.SetHintText("old");
    ReadWhole(g,
              GraphicRecord(CurrentData(OtherClassPointer, 1, 9, 0, 0, 0, OtherClassPointer, 200)));
    EXPECT_EQ(g.GetInterface(), nullptr);
    EXPECT_EQ(g.GetHintText(), nullptr);
    EXPECT_EQ(g.GetOpacity(), 200);

    ReadingStream in(Concat({Prefix, OtherClassPointer}));
    TGraphic* graphic = nullptr;
    in.Stream() >> graphic;
    EXPECT_EQ(graphic, nullptr);
    EXPECT_TRUE(in.Stream().Good());
}

TEST_F(GraphicStream, PointerReadBuildsAGraphic)
{
    const Bytes data = CurrentData(NullPointer, 1, 9, 0, 0, 0, NullPointer, 255);
    ReadingStream in(Concat({Prefix, NewRecord("TGraphic", data)}));
    TGraphic* graphic = nullptr;
    in.Stream() >> graphic;
    // The owner takes the pointer before the ASSERT, so the graphic is freed even when a later
    // check fails.
    const std::unique_ptr<TGraphic> owned(graphic);
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->GetObjectId(), 9u);
    EXPECT_EQ(graphic->GetPen(), gDefaultPen);
}

//
// The base part of derived graphics
//

TEST_F(GraphicStream, DerivedGraphicsBeginWithTheBasePart)
{
    LiveGraphic g(1, 2, 3, 4);
    g.SetObjectId(5);
    g.Value = 42;
    // Write adds only Value after the base part, so the word 1 in front of the graphic's data
    // comes from WriteGraphicBasePart. The class name in the record includes its namespace.
    const Bytes expected = Concat(
        {Prefix,
         Record("graphic_test::LiveGraphic",
                Concat({Word32(1), CurrentData(NullPointer, 0x7001, 5, 0, 0, 0, NullPointer, 255),
                        Word32(42)}))});
    const Bytes written = Written([&](owl::opstream& os) { os << g; });
    EXPECT_EQ(Hex(written), Hex(expected));

    LiveGraphic back(0, 0, 0, 0);
    EXPECT_EQ(ReadInto(back, written), owl::pstream::goodbit);
    EXPECT_EQ(back.GetObjectId(), 5u);
    EXPECT_EQ(back.Value, 42);
}

//
// Hostile records
//

// A derived graphic with attributes and a hint: nested records to cut into.
Bytes RichRecord()
{
    // The local graphic is destroyed on return, so it doesn't disturb the live count. It is
    // written through its address, which gives the pointer form that ReadFails expects.
    LiveGraphic g(1, 2, 3, 4);
    auto* attr = new TDynamicAttr;
    attr->SetKind(4);
    g.GetOrCreateInterface().SetEngineAttr(attr);
    g.SetHintText("A hint");
    g.SetObjectId(6);
    g.Value = 3;
    return Written([&](owl::opstream& os) { os << &g; });
}

// Reads one pointer and frees what it built; an unregistered class name
// (made by a flip) raises the kit's exception, which is the reader's answer.
bool ReadFails(const Bytes& bytes)
{
    // The stream stands outside the try block because its state is asked for afterwards. When the
    // read throws, the pointer is out of reach here, so a half-built graphic must already have
    // been freed by the reading code; the callers check that with LiveGraphic::Live.
    ReadingStream in(bytes);
    try {
        LiveGraphic* graphic = nullptr;
        in.Stream() >> graphic;
        delete graphic;
    } catch (const owl::TXBase&) {
        return true;
    }
    return in.Stream().Fail();
}

TEST_F(GraphicStream, EveryTruncationFailsAndFreesWhatItBuilt)
{
    const Bytes whole = RichRecord();
    ASSERT_EQ(LiveGraphic::Live, 0);
    // The whole record must read well first. Otherwise each cut could fail for a reason that has
    // nothing to do with its length.
    ASSERT_FALSE(ReadFails(whole));
    // The cuts start right behind the stream prefix and end one byte short of the whole record, so
    // the last one removes only the final byte.
    for (std::size_t length = Prefix.size(); length < whole.size(); ++length) {
        EXPECT_TRUE(ReadFails(Bytes(whole.begin(), whole.begin() + length))) << "cut at " << length;
        EXPECT_EQ(LiveGraphic::Live, 0) << "cut at " << length;
    }
}

TEST_F(GraphicStream, ByteFlipsNeverCrashOrLeak)
{
    const Bytes whole = RichRecord();
    // The masks flip the lowest bit, the highest bit, all bits, and all but the highest. A byte
    // 0x06 becomes 0x07, 0x86, 0xF9 and 0x79.
    const std::uint8_t flips[] = {0x01, 0x80, 0xFF, 0x7F};
    for (std::size_t at = Prefix.size(); at < whole.size(); ++at) {
        for (const std::uint8_t flip : flips) {
            Bytes bytes = whole;
            bytes[at] ^= flip;
            // The result is ignored on purpose: a flip in a coordinate or in Value can still leave
            // a readable record. What counts is that the call returns and that no LiveGraphic
            // stays behind.
            ReadFails(bytes);
            EXPECT_EQ(LiveGraphic::Live, 0) << "flip " << int{flip} << " at " << at;
        }
    }
}

} // namespace
