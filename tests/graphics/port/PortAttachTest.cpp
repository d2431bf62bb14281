// The port's attachments: device contexts taken and given back, the GDI
// objects it selects and deletes (the stock flags), mapping, the repaint
// cycle, clipping, invalidation and scrolling.

#include "PortTestSupport.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPalette.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/DisplayMetrics.h"
#include "graphics/port/Regions.h"
#include "shapes/MMIBitmap.h"
#include "shapes/MMIRegion.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using port_test::CanvasPrinter;
using port_test::CanvasWindow;
using port_test::MemoryCanvas;
using port_test::PaintedWindow;

namespace {

// Reads the current object without selecting another, so looking does not disturb what the port
// has selected.
HGDIOBJ Selected(HDC dc, UINT kind) { return GetCurrentObject(dc, kind); }

// GetObjectType returns 0 for a handle that no longer names a GDI object.
bool IsDeleted(HGDIOBJ object) { return GetObjectType(object) == 0; }

// The device context holds its stock pen, brush and font again.
void ExpectStockTools(HDC dc)
{
    // Stock objects keep one handle each, so comparing handles is enough. These three are also
    // what a new memory device context starts with.
    EXPECT_EQ(Selected(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(Selected(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(Selected(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
}

// A port and a small canvas window to attach it to.
class PortOnCanvas : public testing::Test {
  protected:
    // The order of the members matters. The window is built from the canvas's context, and
    // destruction runs backwards, so a port still attached at the end of a test goes first, while
    // its window and context exist.
    MemoryCanvas Canvas{10, 10};
    CanvasWindow Window{Canvas.Context()};
    TPort Port;
};

TEST(PortAttach, NullOutputsAreRefused)
{
    TPort port;
    // The attach methods return 1 on success and 0 on refusal.
    EXPECT_EQ(port.AttachWindow(nullptr), 0);
    EXPECT_EQ(port.AttachBitmap(nullptr), 0);
    EXPECT_EQ(port.AttachPrinter(nullptr), 0);
    EXPECT_FALSE(port.IsAttached());
}

// A window that yields no device context leaves the port detached, also
// when it was attached before.
TEST(PortAttach, AWindowWithoutDeviceContextLeavesThePortDetached)
{
    MemoryCanvas canvas(10, 10);
    CanvasWindow first(canvas.Context());
    // Its device context is null, so attaching to it has to fail.
    CanvasWindow none(nullptr);
    TPort port;
    ASSERT_EQ(port.AttachWindow(&first), 1);
    EXPECT_EQ(port.AttachWindow(&none), 0);
    EXPECT_FALSE(port.IsAttached());
    EXPECT_EQ(port.GetDC(), nullptr);
    EXPECT_EQ(port.GetWindow(), nullptr);
    // The port does not fall back to the first window when the second fails. The first context has
    // been given back once, with its stock tools selected again.
    EXPECT_EQ(first.Released, 1);
    ExpectStockTools(canvas.Context());
}

TEST(PortAttach, AttachingRealisesFreshToolsAndAttachingElsewhereReleasesThem)
{
    MemoryCanvas a(10, 10);
    MemoryCanvas b(10, 10);
    CanvasWindow windowA(a.Context());
    CanvasWindow windowB(b.Context());
    TPort port;
    ASSERT_EQ(port.AttachWindow(&windowA), 1);
    // The kinds seen in these tests are 1 for a window, 2 for a bitmap, 3 for a printer and 4 for
    // the display.
    EXPECT_EQ(port.GetAttachmentKind(), 1);
    EXPECT_EQ(port.GetWindow(), &windowA);
    EXPECT_EQ(port.GetDC(), a.Context());
    // A stock flag of 0 means the port created the selected object and has to delete it. The
    // palette flag stays 1, as the port has no palette to realise.
    EXPECT_EQ(port.IsPenStock(), 0);
    EXPECT_EQ(port.IsBrushStock(), 0);
    EXPECT_EQ(port.IsFontStock(), 0);
    EXPECT_EQ(port.IsPaletteStock(), 1);
    // The handles are noted now because after the next attachment the context no longer holds
    // them.
    const HGDIOBJ pen = Selected(a.Context(), OBJ_PEN);
    const HGDIOBJ brush = Selected(a.Context(), OBJ_BRUSH);
    const HGDIOBJ font = Selected(a.Context(), OBJ_FONT);
    EXPECT_NE(pen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(port.GetBrushHandle(), brush);

    ASSERT_EQ(port.AttachWindow(&windowB), 1);
    EXPECT_EQ(windowA.Released, 1);
    // Both halves are checked: the stock tools are back in the old context and the created ones
    // are gone. The order matters, since a GDI object has to be out of its context before it is
    // deleted.
    ExpectStockTools(a.Context());
    EXPECT_TRUE(IsDeleted(pen));
    EXPECT_TRUE(IsDeleted(brush));
    EXPECT_TRUE(IsDeleted(font));
    EXPECT_EQ(port.GetDC(), b.Context());
    // The object type shows that the new context holds a live pen and not a handle deleted along
    // with the first attachment.
    EXPECT_EQ(GetObjectType(Selected(b.Context(), OBJ_PEN)), static_cast<DWORD>(OBJ_PEN));
    EXPECT_NE(Selected(b.Context(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(port.IsPenStock(), 0);

    // An explicit Detach gives the context back just as attaching elsewhere does.
    port.Detach();
    EXPECT_EQ(windowB.Released, 1);
    EXPECT_FALSE(port.IsAttached());
    ExpectStockTools(b.Context());
}

TEST_F(PortOnCanvas, ABrushGdiCannotMakeLeavesThePreviousOneSelected)
{
    ASSERT_EQ(Port.AttachWindow(&Window), 1);
    const HGDIOBJ solid = Selected(Canvas.Context(), OBJ_BRUSH);
    TMMIBrush odd(nullptr);
    // GDI gives the port no brush for this style, so the port has nothing to select.
    odd.SetStyle(31);
    Port.SetBrush(&odd);
    // The context, the port's handle and the flag still agree on the old brush. With the flag at 0
    // the port still owns it and will delete it later.
    EXPECT_EQ(Selected(Canvas.Context(), OBJ_BRUSH), solid);
    EXPECT_EQ(Port.GetBrushHandle(), solid);
    EXPECT_EQ(Port.IsBrushStock(), 0);
}

// A stock font is never deleted; a created one is, once replaced.
TEST_F(PortOnCanvas, StockAndCreatedFonts)
{
    ASSERT_EQ(Port.AttachWindow(&Window), 1);
    TTextPen system(nullptr, nullptr);
    // In these tests font 1 leads to the stock system font, while font 7 makes the port create
    // one.
    system.SetFont(1, nullptr);
    TTextPen swiss(nullptr, nullptr);
    swiss.SetFont(7, nullptr);

    Port.SetTextPen(&system);
    EXPECT_EQ(Selected(Canvas.Context(), OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(Port.IsFontStock(), 1);
    Port.SetTextPen(&swiss);
    const HGDIOBJ created = Selected(Canvas.Context(), OBJ_FONT);
    EXPECT_NE(created, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(Port.IsFontStock(), 0);
    // The system font has just been replaced by the created one and must still be a live object.
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), static_cast<DWORD>(OBJ_FONT));
    // The way back to the stock font is where the created one has to be deleted and the flag has
    // to return to 1.
    Port.SetTextPen(&system);
    EXPECT_TRUE(IsDeleted(created));
    EXPECT_EQ(Port.IsFontStock(), 1);
}

TEST_F(PortOnCanvas, ReleaseAllToolsTwiceSelectsNothingTheSecondTime)
{
    ASSERT_EQ(Port.AttachWindow(&Window), 1);
    Port.ReleaseAllTools();
    ExpectStockTools(Canvas.Context());
    // With no brush handle and the flags back at 1, the port holds nothing that a second release
    // could act on.
    EXPECT_EQ(Port.GetBrushHandle(), nullptr);
    EXPECT_EQ(Port.IsPenStock(), 1);

    // A pen the port knows nothing about serves as a marker: if the second release selected the
    // stock pen again, this one would be pushed out of the context.
    const HPEN own = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    SelectObject(Canvas.Context(), own);
    Port.ReleaseAllTools();
    EXPECT_EQ(Selected(Canvas.Context(), OBJ_PEN), own);
    EXPECT_FALSE(IsDeleted(own));
    // The marker has to leave the context before it is deleted, and the context outlives this test
    // body.
    SelectObject(Canvas.Context(), GetStockObject(BLACK_PEN));
    DeleteObject(own);
}

TEST_F(PortOnCanvas, CloneOfAnAttachedPortIsDetachedWithEqualTools)
{
    const TMMIColor red(scRed);
    TMMIPen pen(&red);
    pen.SetWidth(4);
    // The pen is set while the port is detached, and attaching then realises it.
    Port.SetPen(&pen);
    ASSERT_EQ(Port.AttachWindow(&Window), 1);
    // Clone hands its caller a new object to delete, hence the unique_ptr.
    const std::unique_ptr<TPort> clone(Port.Clone());
    EXPECT_FALSE(clone->IsAttached());
    EXPECT_EQ(clone->GetDC(), nullptr);
    EXPECT_EQ(clone->GetBrushHandle(), nullptr);
    // The handles stay with the original alone. With its four flags at 1 the clone has nothing to
    // delete, so no object is deleted twice.
    EXPECT_EQ(clone->IsPenStock(), 1);
    EXPECT_EQ(clone->IsBrushStock(), 1);
    EXPECT_EQ(clone->IsFontStock(), 1);
    EXPECT_EQ(clone->IsPaletteStock(), 1);
    EXPECT_TRUE(clone->GetPen()->IsEqual(*Port.GetPen()));
    EXPECT_NE(clone->GetPen(), Port.GetPen());
    EXPECT_TRUE(clone->GetBrush()->IsEqual(*Port.GetBrush()));
    EXPECT_TRUE(Port.IsAttached());
}

TEST_F(PortOnCanvas, APaletteIsRealisedAndRemoved)
{
    TMMIPalette colors(2, 1);
    colors.AddColor(new TMMIColor(10, 20, 30));
    colors.AddColor(new TMMIColor(40, 50, 60));
    // The palette is set before there is a device context, and attaching realises it.
    Port.SetPalette(&colors);
    ASSERT_EQ(Port.AttachWindow(&Window), 1);
    const HPALETTE palette = Port.GetPaletteHandle();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(Port.IsPaletteStock(), 0);
    EXPECT_EQ(GetCurrentObject(Canvas.Context(), OBJ_PAL), palette);
    PALETTEENTRY second = {};
    // Entry 1 is read back from GDI itself and holds the second colour, (40, 50, 60), so the
    // colours reached the logical palette in order.
    ASSERT_EQ(GetPaletteEntries(palette, 1, 1, &second), 1u);
    EXPECT_EQ(second.peRed, 40);
    EXPECT_EQ(second.peBlue, 60);

    // Removing the palette while attached first puts the default palette back into the context,
    // then deletes the created one.
    Port.SetPalette(nullptr);
    EXPECT_EQ(Port.IsPaletteStock(), 1);
    EXPECT_EQ(Port.GetPaletteHandle(), nullptr);
    EXPECT_EQ(GetCurrentObject(Canvas.Context(), OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
    EXPECT_TRUE(IsDeleted(palette));
}

// Entries reserved for animation take the given palette's colours, from
// its first item on; ranges beyond the given palette change nothing.
TEST_F(PortOnCanvas, AnimatingPaletteEntries)
{
    TMMIPalette own(2, 1);
    for (int i = 0; i < 2; ++i) {
        auto* color = new TMMIColor(i, i, i);
        // GDI animates only entries marked PC_RESERVED, so without this flag the last call below
        // would change nothing. Entry i starts as (i, i, i), which makes an untouched entry easy
        // to recognise.
        color->SetFlags(PC_RESERVED);
        own.AddColor(color);
    }
    TMMIPalette animation(3, 1);
    animation.AddColor(new TMMIColor(10, 20, 30));
    animation.AddColor(new TMMIColor(40, 50, 60));
    animation.AddColor(new TMMIColor(70, 80, 90));

    // The port has neither a palette nor a device context yet, and the call has to pass without
    // effect.
    Port.AnimatePaletteEntries(&animation, 1, 0, 2);
    Port.SetPalette(&own);
    ASSERT_EQ(Port.AttachWindow(&Window), 1);
    // Two colours from item 2 on would need items 2 and 3, but the animation palette ends at item
    // 2. The whole request is dropped: entry 0 does not even receive item 2.
    Port.AnimatePaletteEntries(&animation, 2, 0, 2);
    PALETTEENTRY entries[2] = {};
    ASSERT_EQ(GetPaletteEntries(Port.GetPaletteHandle(), 0, 2, entries), 2u);
    EXPECT_EQ(entries[0].peRed, 0);
    EXPECT_EQ(entries[1].peRed, 1);

    // Two colours from item 1 on go to the port's entries from 0 on: entry 0 becomes (40, 50, 60)
    // and entry 1 becomes (70, 80, 90).
    Port.AnimatePaletteEntries(&animation, 1, 0, 2);
    ASSERT_EQ(GetPaletteEntries(Port.GetPaletteHandle(), 0, 2, entries), 2u);
    EXPECT_EQ(entries[0].peRed, 40);
    EXPECT_EQ(entries[0].peBlue, 60);
    EXPECT_EQ(entries[1].peGreen, 80);
}

TEST(PortAttach, TheDisplayThroughAHiddenWindow)
{
    TPort port;
    ASSERT_EQ(port.AttachDisplay(), 1);
    EXPECT_EQ(port.GetAttachmentKind(), 4);
    ASSERT_NE(port.GetWindow(), nullptr);
    // Read before Detach, after which the port no longer leads to the window.
    const HWND hidden = port.GetWindow()->GetHandle();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(IsWindowVisible(hidden));
    char title[16] = {};
    GetWindowTextA(hidden, title, sizeof title);
    EXPECT_STREQ(title, "Dummy");
    EXPECT_EQ(GetDeviceCaps(port.GetDC(), TECHNOLOGY), DT_RASDISPLAY);

    port.Detach();
    EXPECT_FALSE(port.IsAttached());
    // The port made this window itself, so detaching destroys it and does not merely release its
    // context.
    EXPECT_FALSE(IsWindow(hidden));
}

// Space of hundredths of an inch whose view starts at (100, 100): its
// device origin depends on the device's resolution.
class PrinterMapping : public testing::Test {
  protected:
    PrinterMapping()
    {
        // The view starts 100 hundredths, one inch, right of and below the logical origin. That
        // inch is a different number of pixels on each device, which is what makes a missed
        // recomputation visible.
        const TMathRect view(100, 100, 1100, 1100);
        TGraphSpace space(guHundredthsOfInch, 1);
        space.SetExtentRect(&view);
        space.SetWindowRect(&view);
        Port.SetGraphSpace(&space);
    }
    // The standard spaces are shared beyond this fixture, so the display's figures are put back
    // for the tests that follow, even when a check fails while the printer's are in force.
    ~PrinterMapping() override { MeasureDisplay(); }

    static void MeasureDisplay()
    {
        // The resolution follows from the size in pixels together with the size in millimetres.
        TMMIPoint pixels;
        TMMIPoint millimetres;
        ReadDisplayMetrics(&pixels, &millimetres);
        BuildStandardGraphSpaces(pixels, millimetres);
    }

    // Where the logical origin lands on the device, by the space as it is.
    TMMIPoint DeviceOrigin()
    {
        const TMMIPoint origin(0, 0);
        TMMIPoint device;
        Port.GetGraphSpace()->LogicalToDevice(&origin, device);
        return device;
    }

    TPort Port;
};

// The printer has measured its page when it hands out its device context:
// the port's space is recomputed for it even though it is not stale, and
// again for the display when the printer is given back.
TEST_F(PrinterMapping, PrinterAttachmentsAlwaysRecomputeTheSpace)
{
    // The reference value, taken while the standard spaces still describe the display.
    const TMMIPoint onDisplay = DeviceOrigin();
    MemoryCanvas page(10, 10);
    // The two callbacks stand for the printer measuring its page and for the return to the
    // display. 4800 pixels over 203 millimetres are about 600 dots per inch, well away from a
    // usual screen.
    CanvasPrinter printer(
        page.Context(),
        [] { BuildStandardGraphSpaces(TMMIPoint(4800, 6600), TMMIPoint(203, 279)); },
        [] { MeasureDisplay(); });
    ASSERT_EQ(Port.AttachPrinter(&printer), 1);
    EXPECT_EQ(Port.GetAttachmentKind(), 3);
    EXPECT_EQ(Port.GetPrinter(), &printer);
    const TMMIPoint onPrinter = DeviceOrigin();
    EXPECT_NE(onPrinter.X, onDisplay.X);
    // The context's viewport origin is compared too, since the recomputed mapping has to reach the
    // device context as well as the port's own space.
    POINT origin = {};
    GetViewportOrgEx(page.Context(), &origin);
    EXPECT_EQ(origin.x, onPrinter.X);
    EXPECT_EQ(origin.y, onPrinter.Y);

    // The space must be recomputed after the printer is given back. Done earlier, it would still
    // use the printer's figures and the origin would not return to its display position.
    Port.Detach();
    EXPECT_EQ(printer.Released, 1);
    EXPECT_EQ(DeviceOrigin().X, onDisplay.X);
    EXPECT_EQ(DeviceOrigin().Y, onDisplay.Y);
}

// The window paints on its paint device context with the port attached to
// it; the bitmap attachment before is put back whole.
TEST(PortPaint, PaintWindowPutsThePreviousAttachmentBack)
{
    TMMIBitmap bitmap(0, 0, 20, 20, 1);
    TPort port;
    ASSERT_EQ(port.AttachBitmap(&bitmap), 1);
    // Context and pen are noted so that the checks after the paint can tell the same attachment
    // put back from a new one made for the same bitmap.
    const HDC bitmapDc = port.GetDC();
    const HGDIOBJ bitmapPen = Selected(bitmapDc, OBJ_PEN);

    PaintedWindow window;
    window.InvalidateAll();
    port.PaintWindow(&window);
    EXPECT_EQ(window.Paints, 1);
    EXPECT_NE(window.PaintDc, nullptr);
    EXPECT_NE(window.PaintDc, bitmapDc);
    EXPECT_EQ(window.PaintKind, 1);
    EXPECT_EQ(window.PaintWindowOutput, &window);
    // During the paint the port had an update rectangle; the check further down shows that it is
    // gone again afterwards.
    EXPECT_NE(window.PortUpdate, nullptr);
    EXPECT_TRUE(window.Update.IsEqual(TMathRect(0, 0, 200, 150)));

    EXPECT_EQ(port.GetAttachmentKind(), 2);
    EXPECT_EQ(port.GetBitmap(), &bitmap);
    EXPECT_EQ(port.GetDC(), bitmapDc);
    EXPECT_EQ(port.GetUpdateRect(), nullptr);
    EXPECT_EQ(port.IsPenStock(), 0);
    // The very same pen handle is selected, so the tools of the bitmap attachment were set aside
    // and not deleted and made anew.
    EXPECT_EQ(Selected(bitmapDc, OBJ_PEN), bitmapPen);
    // Detaching now deletes that pen, so its ownership came back together with the handle.
    port.Detach();
    EXPECT_TRUE(IsDeleted(bitmapPen));
}

TEST(PortPaint, ADetachedPortStaysDetached)
{
    TPort port;
    PaintedWindow window;
    window.InvalidateAll();
    port.PaintWindow(&window);
    EXPECT_EQ(window.Paints, 1);
    EXPECT_FALSE(port.IsAttached());
    EXPECT_EQ(port.GetDC(), nullptr);
    // A null window is ignored, and the paint count stays at 1.
    port.PaintWindow(nullptr);
    EXPECT_EQ(window.Paints, 1);
}

// The scroller prepares the scrolled view before the graphics are painted:
// the area repainted is that of the view.
TEST(PortPaint, AScrolledViewRepaintsItsOwnArea)
{
    TPort port;
    PaintedWindow window;
    window.Scroller = std::make_unique<owl::TScroller>(&window, 1, 1, 1000, 1000);
    // With one unit per pixel, a position of (10, 20) moves the 200 x 150 client area to (10,
    // 20)-(210, 170).
    window.Scroller->XPos = 10;
    window.Scroller->YPos = 20;
    window.InvalidateAll();
    port.PaintWindow(&window);
    EXPECT_TRUE(window.Update.IsEqual(TMathRect(10, 20, 210, 170)));
}

// A repaint of two areas apart draws the graphics reaching into either and
// skips those only in the gap their bounding rectangle spans, as of one area
// it draws all inside; a scrolled view shifts the areas as it shifts the
// paint rectangle.
TEST(PortPaint, ARepaintOfAreasApartSkipsTheGraphicsBetweenThem)
{
    // These are in client pixels, as InvalidateRect takes them. The third rectangle is exactly the
    // bounding rectangle of the first two, so the paint rectangle is the same in all cases and
    // only the update region differs.
    const RECT first = {10, 10, 40, 30};
    const RECT second = {150, 110, 190, 140};
    const RECT spanning = {10, 10, 190, 140};
    const struct {
        const char* Name;
        std::vector<RECT> Invalid;
        int ScrollX;
        int ScrollY;
        std::vector<int> Drawn; // in the first area, the second, the gap, outside
    } cases[] = {
        {"two areas", {first, second}, 0, 0, {1, 1, 0, 0}},
        {"one area over both", {spanning}, 0, 0, {1, 1, 1, 0}},
        {"two areas of a scrolled view", {first, second}, 10, 20, {1, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PaintedWindow window;
        if (c.ScrollX != 0 || c.ScrollY != 0) {
            window.Scroller = std::make_unique<owl::TScroller>(&window, 1, 1, 1000, 1000);
            window.Scroller->XPos = c.ScrollX;
            window.Scroller->YPos = c.ScrollY;
        }
        const int x = c.ScrollX;
        const int y = c.ScrollY;
        // Graphics are placed in logical units. Adding the scroll position keeps them at the same
        // client pixels in the scrolled case, so the expected answers do not change.
        TRectangle inFirst(x + 20, y + 15, x + 30, y + 25, 1);
        // Starts at 100, above the second area's top edge of 110, and ends at 120: reaching into
        // an area is enough, lying inside it is not required.
        TRectangle inSecond(x + 160, y + 100, x + 170, y + 120, 1);
        TRectangle inGap(x + 90, y + 60, x + 110, y + 80, 1);
        // Lies right of 190 and above 10, so it is outside even the bounding rectangle.
        TRectangle outside(x + 195, y + 5, x + 199, y + 9, 1);
        for (TRectangle* graphic : {&inFirst, &inSecond, &inGap, &outside}) {
            // A graphic in its off phase would be skipped during a repaint wherever it lies, so
            // the flag is set to let the area alone decide.
            graphic->SetFlags(TGraphic::BlinkPhaseFlag);
            window.Asked.push_back(graphic);
        }
        // Clears whatever is already pending, so that the update region consists of this case's
        // rectangles and nothing else.
        ValidateRect(window.GetHandle(), nullptr);
        // Successive calls add up in one update region, and two rectangles apart remain two.
        for (const RECT& area : c.Invalid)
            InvalidateRect(window.GetHandle(), &area, FALSE);
        TPort port;
        port.PaintWindow(&window);
        EXPECT_EQ(window.Paints, 1);
        EXPECT_EQ(window.Answers, c.Drawn);
    }
}

TEST(PortWindowOutput, InvalidationIsInDevicePixelsGrownByOne)
{
    PaintedWindow window;
    TPort port;
    ASSERT_EQ(port.AttachWindow(&window), 1);
    ValidateRect(window.GetHandle(), nullptr);
    // Left and right are given the wrong way round on purpose. The area is put in order first, 10
    // to 30 by 20 to 40, and then grown by one pixel on each side to (9, 19)-(31, 41).
    const TMathRect area(30, 20, 10, 40);
    port.InvalidateArea(&area, FALSE);
    RECT update = {};
    GetUpdateRect(window.GetHandle(), &update, FALSE);
    EXPECT_EQ(update.left, 9);
    EXPECT_EQ(update.top, 19);
    EXPECT_EQ(update.right, 31);
    EXPECT_EQ(update.bottom, 41);

    // The first update must be cleared, or it would be part of the region compared next.
    ValidateRect(window.GetHandle(), nullptr);
    TMMIRegion group(1);
    group.Add(new TRectangle(50, 50, 60, 70, 1));
    port.InvalidateRegionGroup(&group, FALSE);
    // Here the update has to equal the group's region exactly, without the extra pixel that
    // InvalidateArea adds.
    const HRGN expected = CreateGroupRegion(&group);
    // GetUpdateRgn fills an existing region, so an empty one is made first. This test owns both
    // regions and deletes them.
    const HRGN invalid = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(window.GetHandle(), invalid, FALSE);
    EXPECT_TRUE(EqualRgn(expected, invalid));
    DeleteObject(expected);
    DeleteObject(invalid);
}

TEST(PortWindowOutput, ScrollViewMovesTheViewOnlyOnWindows)
{
    PaintedWindow window;
    TPort port;
    const TMMIPoint origin(0, 30);
    TMathRect view;
    // Without an attached window the call leaves the port's view where it was.
    port.ScrollView(&origin, &window, &view);
    EXPECT_EQ(port.GetGraphSpace()->GetWindow().Top(), 0);

    ASSERT_EQ(port.AttachWindow(&window), 1);
    port.ScrollView(&origin, &window, &view);
    EXPECT_EQ(port.GetGraphSpace()->GetWindow().Top(), 30);
    EXPECT_EQ(view.Top(), 30);
    EXPECT_EQ(view.Left(), 0);
    // The output rectangle receives the view as it is after the move, so the caller need not ask
    // the port's space again.
    EXPECT_TRUE(view.IsEqual(port.GetGraphSpace()->GetWindow()));
}

TEST(PortClip, ClipToBoundsAndClientArea)
{
    MemoryCanvas canvas(100, 100);
    CanvasWindow window(canvas.Context());
    // The client area is smaller than the canvas, and the box below reaches beyond it on two
    // sides, so clipping to one cannot be mistaken for clipping to the other.
    window.ClientWidth = 40;
    window.ClientHeight = 30;
    TPort port;
    ASSERT_EQ(port.AttachWindow(&window), 1);
    const TRectangle box(10, 20, 50, 40, 1);
    TMathRect bounds;
    box.GetBounds(bounds);

    port.ClipToBounds(&box);
    TMathRect clip;
    port.GetClipBounds(&clip);
    EXPECT_TRUE(clip.IsEqual(bounds));

    // Null does not lift the clipping: it falls back to the window's client area.
    port.ClipToBounds(nullptr);
    port.GetClipBounds(&clip);
    EXPECT_TRUE(clip.IsEqual(TMathRect(0, 0, 40, 30)));

    // The box is taken out of the clipping already in force, so (5, 5), inside the client area but
    // outside the box, stays visible.
    port.ExcludeBounds(&box);
    EXPECT_FALSE(PtVisible(canvas.Context(), 20, 25));
    EXPECT_TRUE(PtVisible(canvas.Context(), 5, 5));
}

TEST(PortClip, ClipToAndExcludeTheOutline)
{
    MemoryCanvas canvas(100, 100);
    CanvasWindow window(canvas.Context());
    window.ClientWidth = 40;
    window.ClientHeight = 30;
    TPort port;
    ASSERT_EQ(port.AttachWindow(&window), 1);
    const TRectangle box(10, 20, 50, 40, 1);

    port.ClipToOutline(&box);
    // Row 30 is just below the client area of 30 rows, so this point is visible only because the
    // outline replaces the client area as the clip.
    EXPECT_TRUE(PtVisible(canvas.Context(), 30, 30));
    EXPECT_FALSE(PtVisible(canvas.Context(), 70, 30));

    // The clip is lifted by hand. Excluding the box from a clip that is the box itself would leave
    // nothing visible, and the second point could not pass.
    SelectClipRgn(canvas.Context(), nullptr);
    port.ExcludeOutline(&box);
    EXPECT_FALSE(PtVisible(canvas.Context(), 30, 30));
    // Column 70 lies beyond the client width of 40, so excluding an outline does not bring the
    // client area back as a limit.
    EXPECT_TRUE(PtVisible(canvas.Context(), 70, 30));
}

} // namespace
