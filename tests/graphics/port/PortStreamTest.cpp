// The port's stream form: the device-independent part as a base part, read
// back into a detached port; corrupt records fail and build nothing.

#include "PortTestSupport.h"

#include "foundation/text/NSCollection.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPalette.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "owl/Except.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;

namespace {

Bytes SystemColorPointer(int index) { return NewRecord("TSystemColor", Word32(index)); }

Bytes RectPointer(int x1, int y1, int x2, int y2)
{
    return NewRecord("TMathRect",
                     Concat({Word32(x1), Word32(y1), Word32(x2), Word32(y2), Word32(0), Word32(x1),
                             Word32(y1), Word32(x2), Word32(y2)}));
}

// clang-format off
// A new port's tools: pen and text in system colour 8, brush and text
// background in system colour 5; the text height measured at start-up.
const Bytes NewPortPen = NewRecord("TMMIPen", Concat({
    SystemColorPointer(8), Word32(1), Word32(0), Word32(1), Word32(1)}));
const Bytes NewPortBrush = NewRecord("TMMIBrush", Concat({
    SystemColorPointer(5), Word32(1), ColorPointer(255, 255, 255)}));
const Bytes NewPortTextPen = NewRecord("TTextPen", Concat({
    SystemColorPointer(8), SystemColorPointer(5),
    Word32(0), Word32(12), Word32(7), Word32(1), Word32(1), StringBytes(""), Bytes(60, 0), Word32(0)}));
// The space the tests give the port: 640 x 480 units, no unit of measure.
const Bytes TestSpace = NewRecord("TGraphSpace", Concat({
    Word32(0), Word32(1), RectPointer(0, 0, 640, 480), RectPointer(0, 0, 640, 480), Word32(1),
    PointPointer(100, 100), PointPointer(0, 0)}));
// clang-format on

Bytes PortPointer(const Bytes& palette)
{
    return Concat({Prefix,
                   NewRecord("TPort",
                             Concat({Word32(1), NewPortPen, NewPortBrush, NewPortTextPen, TestSpace,
                                     palette}))});
}

// Streams of the current version; new text pens 12 units high.
class PortStream : public CurrentFileVersionFixture {
  protected:
    PortStream() : SavedHeight(gDefaultTextHeight) { gDefaultTextHeight = 12; }
    ~PortStream() override { gDefaultTextHeight = SavedHeight; }

    // A new port on the test space.
    static std::unique_ptr<TPort> MakePort()
    {
        auto port = std::make_unique<TPort>();
        TGraphSpace space(guNone, 1);
        const TMathRect area(0, 0, 640, 480);
        space.SetExtentRect(&area);
        space.SetWindowRect(&area);
        port->SetGraphSpace(&space);
        return port;
    }

    static Bytes WrittenPointer(const TPort& port)
    {
        return Written([&](owl::opstream& os) { os << &port; });
    }

    static std::unique_ptr<TPort> ReadPointer(const Bytes& bytes)
    {
        ReadingStream in(bytes);
        TPort* port = nullptr;
        in.Stream() >> port;
        EXPECT_TRUE(port == nullptr || !in.Stream().Fail());
        return std::unique_ptr<TPort>(port);
    }

  private:
    int SavedHeight;
};

TEST_F(PortStream, NewPortRecord)
{
    EXPECT_EQ(Hex(WrittenPointer(*MakePort())), Hex(PortPointer(NullPointer)));
}

TEST_F(PortStream, PaletteRecord)
{
    TNSCollection colors(1, 1);
    colors.SetOwnsItems(false);
    TMMIColor color(1, 2, 3);
    colors.Add(&color);
    auto port = MakePort();
    port->SetPalette(&colors);
    const Bytes palette = NewRecord(
        "TMMIPalette", Concat({Word32(1), Word32(256), Word32(1280), ColorPointer(1, 2, 3)}));
    EXPECT_EQ(Hex(WrittenPointer(*port)), Hex(PortPointer(palette)));
}

TEST_F(PortStream, ReadBackEqualAndDetached)
{
    auto port = MakePort();
    const TMMIColor red(scRed);
    TMMIPen pen(&red);
    pen.SetWidth(2);
    pen.SetStyle(psDashDot);
    port->SetPen(&pen);
    TMMIBrush brush(&red);
    brush.SetStyle(5);
    port->SetBrush(&brush);
    TTextPen textPen(&red, nullptr);
    textPen.SetFont(fkTrueType, "Arial");
    port->SetTextPen(&textPen);
    TNSCollection colors(2, 1);
    colors.SetOwnsItems(false);
    TMMIColor first(1, 2, 3);
    TMMIColor second(4, 5, 6);
    colors.Add(&first);
    colors.Add(&second);
    port->SetPalette(&colors);

    const auto read = ReadPointer(WrittenPointer(*port));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsAttached());
    EXPECT_EQ(read->GetDC(), nullptr);
    EXPECT_EQ(read->GetUpdateRect(), nullptr);
    EXPECT_EQ(read->IsPenStock(), 1);
    EXPECT_EQ(read->IsBrushStock(), 1);
    EXPECT_EQ(read->IsFontStock(), 1);
    EXPECT_EQ(read->IsPaletteStock(), 1);
    EXPECT_TRUE(read->GetPen()->IsEqual(*port->GetPen()));
    EXPECT_TRUE(read->GetBrush()->IsEqual(*port->GetBrush()));
    EXPECT_TRUE(read->GetTextPen()->IsEqual(*port->GetTextPen()));
    EXPECT_EQ(read->GetTextPen()->GetFaceName(), "Arial");
    EXPECT_TRUE(read->GetGraphSpace()->GetExtent().IsEqual(port->GetGraphSpace()->GetExtent()));
    EXPECT_TRUE(read->GetGraphSpace()->GetWindow().IsEqual(port->GetGraphSpace()->GetWindow()));
    ASSERT_NE(read->GetPalette(), nullptr);
    ASSERT_EQ(read->GetPalette()->GetCount(), 2);
    EXPECT_EQ(read->GetPalette()->ColorAt(1)->GetValue(), second.GetValue());
}

// Reading into a port that draws somewhere gives that output its device
// context back first.
TEST_F(PortStream, ReadingIntoAnAttachedPortDetachesIt)
{
    const Bytes record = Written([](owl::opstream& os) { os << *MakePort(); });
    MemoryCanvas canvas(10, 10);
    port_test::CanvasWindow window(canvas.Context());
    TPort port;
    ASSERT_EQ(port.AttachWindow(&window), 1);
    EXPECT_EQ(ReadInto(port, record), owl::pstream::goodbit);
    EXPECT_FALSE(port.IsAttached());
    EXPECT_EQ(window.Released, 1);
    EXPECT_EQ(port.GetGraphSpace()->GetExtent().Right(), 640);
}

// Reads one port pointer; an unregistered class name (made by a flip)
// raises the kit's exception, which is the reader's answer.
bool ReadFails(const Bytes& bytes)
{
    ReadingStream in(bytes);
    try {
        TPort* port = nullptr;
        in.Stream() >> port;
        const bool failed = port == nullptr;
        delete port;
        return failed && in.Stream().Fail();
    } catch (const owl::TXBase&) {
        return true;
    }
}

TEST_F(PortStream, EveryTruncationFails)
{
    const Bytes whole = PortPointer(NullPointer);
    ASSERT_FALSE(ReadFails(whole));
    for (std::size_t length = Prefix.size(); length < whole.size(); ++length)
        EXPECT_TRUE(ReadFails(Bytes(whole.begin(), whole.begin() + length))) << "cut at " << length;
}

// A port always holds its tools: a record without one, or with one of the
// wrong class, or shared with another slot, is corrupt.
TEST_F(PortStream, MissingMisplacedOrSharedToolsFail)
{
    const Bytes cases[] = {
        Concat({NullPointer, NewPortBrush, NewPortTextPen, TestSpace, NullPointer}),
        Concat({NewPortBrush, NewPortBrush, NewPortTextPen, TestSpace, NullPointer}),
        Concat({NewPortPen, NewPortBrush, NullPointer, TestSpace, NullPointer}),
        Concat({NewPortPen, NewPortBrush, NewPortTextPen, NullPointer, NullPointer}),
        Concat({NewPortPen, BackReference(1), NewPortTextPen, TestSpace, NullPointer}),
    };
    for (const Bytes& tools : cases)
        EXPECT_TRUE(ReadFails(Concat({Prefix, NewRecord("TPort", Concat({Word32(1), tools}))})))
            << Hex(tools);
}

// Whatever a flipped byte does, a port read is whole: detached, with every
// tool and its space.
TEST_F(PortStream, ByteFlipsGiveNoPortOrAWholeOne)
{
    ForEachFlippedRead<TPort>(
        PortPointer(NullPointer), {0x01, 0x80, 0xFF}, [](TPort& port, std::size_t) {
            EXPECT_FALSE(port.IsAttached());
            EXPECT_TRUE(port.GetPen() != nullptr && port.GetBrush() != nullptr
                        && port.GetTextPen() != nullptr && port.GetGraphSpace() != nullptr);
        });
}

} // namespace
