// The drawing port's device-independent half: its tools and space, the
// shared defaults it refuses, and which graphics a repaint draws.

#include "controls/ButtonGraphic.h"
#include "foundation/text/NSCollection.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPalette.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/SystemColor.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/LogPort.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A port in the middle of a repaint of the given logical rectangle.
class RepaintingLogPort : public TLogPort {
  public:
    // The rectangle is copied, so a temporary may be passed. Setting UpdateRect is enough to make
    // NeedsPainting apply its repaint rules; the port stays detached and no device context is
    // needed.
    explicit RepaintingLogPort(const TMathRect& area)
    {
        UpdateRect = std::make_unique<TMathRect>(area);
    }
};

// Gives -1 for null and for a colour that is not a TSystemColor, because the cast then yields
// null. A fixed black therefore does not pass for COLOR_WINDOWTEXT, even where the window text
// happens to be black.
int SystemIndexOf(const TLogColor* color)
{
    const auto* system = dynamic_cast<const TSystemColor*>(color);
    return system != nullptr ? system->GetSystemIndex() : -1;
}

TEST(LogPort, NewPortDrawsInTheWindowColoursOnThePixelSpace)
{
    const TLogPort port;
    EXPECT_EQ(SystemIndexOf(port.GetPen()->GetColor()), COLOR_WINDOWTEXT);
    EXPECT_EQ(SystemIndexOf(port.GetTextPen()->GetColor()), COLOR_WINDOWTEXT);
    EXPECT_EQ(SystemIndexOf(port.GetBrush()->GetColor()), COLOR_WINDOW);
    EXPECT_EQ(SystemIndexOf(port.GetTextPen()->GetBackColor()), COLOR_WINDOW);
    // A detached port already has a usable space of one pixel per unit, while update rectangle and
    // palette stay null until something sets them.
    EXPECT_EQ(port.GetGraphSpace()->GetUnit(), guPixels);
    EXPECT_EQ(port.GetGraphSpace()->GetScale(), 1);
    EXPECT_FALSE(port.IsAttached());
    EXPECT_EQ(port.GetUpdateRect(), nullptr);
    EXPECT_EQ(port.GetPalette(), nullptr);
    EXPECT_EQ(port.IsA(), 10021);
    EXPECT_STREQ(port.NameOf(), "TLogPort");
}

TEST(LogPort, KeepsCopiesOfTheToolsItIsGiven)
{
    TLogPort port;
    const TMMIColor red(scRed);
    TMMIPen pen(&red);
    pen.SetWidth(3);
    TMMIBrush brush(&red);
    brush.SetStyle(bsInvisible);
    // The back colour may be null. For the text pen the checks below compare the height and the
    // text colour, not the whole object.
    TTextPen textPen(&red, nullptr);
    textPen.SetHeight(20);

    port.SetPen(&pen);
    port.SetBrush(&brush);
    port.SetTextPen(&textPen);
    // Different addresses with equal contents show a copy, so the caller may change or destroy its
    // own tools after the call.
    EXPECT_NE(port.GetPen(), &pen);
    EXPECT_TRUE(port.GetPen()->IsEqual(pen));
    EXPECT_NE(port.GetBrush(), &brush);
    EXPECT_TRUE(port.GetBrush()->IsEqual(brush));
    EXPECT_NE(port.GetTextPen(), &textPen);
    EXPECT_EQ(port.GetTextPen()->GetHeight(), 20);
    EXPECT_EQ(ColorValue(port.GetTextPen()->GetColor()), RGB(255, 0, 0));
}

// Drawing with a shared default draws with whatever the port held before,
// and the port never takes the shared object itself.
TEST(LogPort, RefusesNullAndTheSharedDefaults)
{
    TLogPort port;
    const TMMIColor green(scGreen);
    TMMIPen pen(&green);
    TMMIBrush brush(&green);
    TTextPen textPen(&green, &green);
    port.SetPen(&pen);
    port.SetBrush(&brush);
    port.SetTextPen(&textPen);
    // These are the port's own copies, read after the setters ran. Comparing addresses later shows
    // that a refused call does not even replace a copy with an equal one.
    const TMMIPen* heldPen = port.GetPen();
    const TMMIBrush* heldBrush = port.GetBrush();
    const TTextPen* heldTextPen = port.GetTextPen();

    // The first pass hands null to the three setters, the second the shared default objects.
    for (const bool shared : {false, true}) {
        port.SetPen(shared ? gDefaultPen : nullptr);
        port.SetBrush(shared ? gDefaultBrush : nullptr);
        port.SetTextPen(shared ? gDefaultTextPen : nullptr);
        EXPECT_EQ(port.GetPen(), heldPen) << shared;
        EXPECT_EQ(port.GetBrush(), heldBrush) << shared;
        EXPECT_EQ(port.GetTextPen(), heldTextPen) << shared;
        // The same address alone would not rule out a tool overwritten in place, so the green is
        // checked as well.
        EXPECT_EQ(ColorValue(port.GetPen()->GetColor()), RGB(0, 255, 0)) << shared;
        EXPECT_EQ(ColorValue(port.GetBrush()->GetColor()), RGB(0, 255, 0)) << shared;
        EXPECT_EQ(ColorValue(port.GetTextPen()->GetColor()), RGB(0, 255, 0)) << shared;
    }
}

TEST(LogPort, ResetToolsGoesBackToTheWindowColours)
{
    TLogPort port;
    const TMMIColor red(scRed);
    TMMIPen pen(&red);
    TMMIBrush brush(&red);
    // All four colours, the text pen's back colour included, are moved away from the defaults
    // first, so the window colours found below can only come from ResetTools.
    TTextPen textPen(&red, &red);
    port.SetPen(&pen);
    port.SetBrush(&brush);
    port.SetTextPen(&textPen);
    port.ResetTools();
    EXPECT_EQ(SystemIndexOf(port.GetPen()->GetColor()), COLOR_WINDOWTEXT);
    EXPECT_EQ(SystemIndexOf(port.GetTextPen()->GetColor()), COLOR_WINDOWTEXT);
    EXPECT_EQ(SystemIndexOf(port.GetBrush()->GetColor()), COLOR_WINDOW);
    EXPECT_EQ(SystemIndexOf(port.GetTextPen()->GetBackColor()), COLOR_WINDOW);
}

TEST(LogPort, SetGraphSpaceTakesARecomputedCopy)
{
    TLogPort port;
    TGraphSpace space(guPixels, 1);
    const TMathRect extent(0, 0, 640, 480);
    space.SetExtentRect(&extent);
    space.SetWindowRect(&extent);
    // The space has to be stale beforehand, or finding it fresh after SetGraphSpace would prove
    // nothing.
    ASSERT_TRUE(space.IsStale());
    port.SetGraphSpace(&space);
    // The recomputation is done on the caller's own object, which therefore changes, and the
    // port's copy carries the result. In pixels at scale 1 the viewport equals the extent, (0,
    // 0)-(640, 480).
    EXPECT_FALSE(space.IsStale());
    EXPECT_NE(port.GetGraphSpace(), &space);
    EXPECT_TRUE(port.GetGraphSpace()->GetExtent().IsEqual(extent));
    EXPECT_TRUE(port.GetGraphSpace()->GetViewport().IsEqual(extent));

    // Null leaves the held space in place, unlike SetPalette, where null removes the palette: a
    // port is never left without a space.
    const TGraphSpace* held = port.GetGraphSpace();
    port.SetGraphSpace(nullptr);
    EXPECT_EQ(port.GetGraphSpace(), held);
}

TEST(LogPort, PaletteOfSeparateCopiesInOrderOrNone)
{
    TNSCollection colors(10, 1);
    // The colours live in the array below on the stack, so the collection must not delete them.
    colors.SetOwnsItems(false);
    // The ten values all differ, so a comparison index by index also finds entries copied in the
    // wrong order.
    TMMIColor items[10] = {TMMIColor(0, 0, 0),      TMMIColor(1, 2, 3),       TMMIColor(10, 20, 30),
                           TMMIColor(255, 0, 0),    TMMIColor(0, 255, 0),     TMMIColor(0, 0, 255),
                           TMMIColor(9, 8, 7),      TMMIColor(100, 100, 100), TMMIColor(5, 5, 5),
                           TMMIColor(255, 255, 255)};
    for (TMMIColor& color : items)
        colors.Add(&color);

    TLogPort port;
    port.SetPalette(&colors);
    // A fatal check, because the loop below goes through this pointer.
    ASSERT_NE(port.GetPalette(), nullptr);
    ASSERT_EQ(port.GetPalette()->GetCount(), 10);
    for (int i = 0; i < 10; ++i) {
        const TMMIColor* copy = port.GetPalette()->ColorAt(i);
        EXPECT_NE(copy, &items[i]) << i;
        EXPECT_EQ(copy->GetValue(), items[i].GetValue()) << i;
    }

    port.SetPalette(nullptr);
    EXPECT_EQ(port.GetPalette(), nullptr);
}

TEST(LogPort, CopyFromTakesToolsSpaceAndPalette)
{
    TLogPort source;
    const TMMIColor blue(scBlue);
    TMMIPen pen(&blue);
    pen.SetStyle(psDot);
    source.SetPen(&pen);
    TGraphSpace space(guPixels, 1);
    const TMMIPoint grid(5, 5);
    space.SetGrid(&grid);
    source.SetGraphSpace(&space);
    TNSCollection colors(1, 1);
    colors.SetOwnsItems(false);
    TMMIColor color(1, 2, 3);
    colors.Add(&color);
    source.SetPalette(&colors);

    // The target starts inside a repaint and the source is outside one, so the null update
    // rectangle after CopyFrom shows that the target's repaint state does not survive the copy.
    RepaintingLogPort target(TMathRect(0, 0, 10, 10));
    target.CopyFrom(&source);
    EXPECT_EQ(target.GetUpdateRect(), nullptr);
    EXPECT_TRUE(target.GetPen()->IsEqual(pen));
    EXPECT_EQ(target.GetGraphSpace()->GetGrid().X, 5);
    ASSERT_NE(target.GetPalette(), nullptr);
    // Each port holds a palette of its own, with equal colours.
    EXPECT_NE(target.GetPalette(), source.GetPalette());
    EXPECT_EQ(target.GetPalette()->ColorAt(0)->GetValue(), color.GetValue());

    // A null source is ignored: the tools copied before are still there.
    target.CopyFrom(nullptr);
    EXPECT_TRUE(target.GetPen()->IsEqual(pen));
}

TEST(LogPort, OutsideARepaintEveryGraphicIsDrawn)
{
    const TLogPort port;
    // Far from the origin and in its off phase, this graphic would fail the blink test of a
    // repaint, yet without an update rectangle it is drawn. Null gives 0 in either state.
    TRectangle blinkedOff(500, 500, 600, 600, 1);
    blinkedOff.ClearFlags(TGraphic::BlinkPhaseFlag);
    EXPECT_EQ(port.NeedsPainting(&blinkedOff), 1);
    EXPECT_EQ(port.NeedsPainting(nullptr), 0);
}

// A repaint of (0, 0)-(100, 100): buttons follow the area only; other
// graphics also their blink phase.
TEST(LogPort, DuringARepaintGraphicsInsideTheAreaInTheirOnPhaseAreDrawn)
{
    const RepaintingLogPort port(TMathRect(0, 0, 100, 100));
    // The graphics are 20 units wide and reach from y 10 to 30. With x = 10 they cover (10,
    // 10)-(30, 30), inside the area; with x = 300 they start 200 units to the right of it.
    struct Case {
        bool button;
        int x;
        bool blinkOn;
        int drawn;
    };
    // The second and the fourth case tell the kinds apart: at the same place and in the off phase
    // the rectangle is skipped and the button is drawn.
    const Case cases[] = {
        {false, 10, true, 1}, {false, 10, false, 0}, {false, 300, true, 0},
        {true, 10, false, 1}, {true, 10, true, 1},   {true, 300, true, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TGraphic> graphic;
        if (c.button)
            graphic = std::make_unique<TButtonGraphic>(nullptr, c.x, 10, c.x + 20, 30, 1);
        else
            graphic = std::make_unique<TRectangle>(c.x, 10, c.x + 20, 30, 1);
        // The flag is set or cleared in both branches, so no case depends on the phase a new
        // graphic starts in.
        if (c.blinkOn)
            graphic->SetFlags(TGraphic::BlinkPhaseFlag);
        else
            graphic->ClearFlags(TGraphic::BlinkPhaseFlag);
        EXPECT_EQ(port.NeedsPainting(graphic.get()), c.drawn)
            << "button " << c.button << " at " << c.x << " blink " << c.blinkOn;
    }
    EXPECT_EQ(port.NeedsPainting(nullptr), 0);
}

} // namespace
