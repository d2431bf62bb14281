// Drawing, measuring and invalidating labels through a port: opaque text
// into a 32-bit memory DIB probed by pixel, translucent text checked by the
// values handed to GDI+.

#include "graphics/label/MMILabel.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "graphics/port/PortLabel.h"
#include "support/CanvasWindow.h"
#include "support/LabelTexts.h"
#include "support/MemoryCanvas.h"
#include "support/PlainColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testing_support::CanvasWindow;
using testing_support::DrawnLabelText;
using testing_support::GdiplusSurface;
using testing_support::MemoryCanvas;

namespace {

constexpr int CanvasWidth = 240;
constexpr int CanvasHeight = 120;
using testing_support::White;

// A hidden window of the test's own, the handle of the canvas window for
// invalidation and painting.
class OwnWindow {
  public:
    // WS_POPUP without a border makes the client area as large as the window, so its pixels match
    // those of the canvas.
    OwnWindow()
        : Handle(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, CanvasWidth, CanvasHeight,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr))
    {}
    ~OwnWindow() { DestroyWindow(Handle); }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    // A hidden window keeps no update region.
    void Show() const { ShowWindow(Handle, SW_SHOWNOACTIVATE); }

    const HWND Handle;
};

// The window pairs two targets: drawing goes to the memory canvas, while invalidation needs the
// real handle of Screen. Canvas and Screen are therefore declared before Window, whose constructor
// uses both, and Port, which is attached to Window, comes last and is destroyed first.
class LabelDraw : public testing::Test {
  protected:
    LabelDraw() : Window(Canvas.Context(), Screen.Handle)
    {
        Window.ClientWidth = CanvasWidth;
        Window.ClientHeight = CanvasHeight;
        EXPECT_EQ(Port.AttachWindow(&Window), 1);
    }

    // A label of its own text pen: the text height, transparent background.
    static std::unique_ptr<TMMILabel> Label(int x, int y, const wchar_t* text,
                                            COLORREF color = RGB(255, 0, 0))
    {
        // The last argument 0 gives the label a pen of its own; with 1 it would start on the
        // shared default pen. The height and colour set below thus stay with this label.
        auto label = std::make_unique<TMMILabel>(x, y, text, 0);
        label->SetTextHeight(20);
        const TMMIColor textColor(GetRValue(color), GetGValue(color), GetBValue(color));
        label->SetTextPenColor(&textColor);
        return label;
    }

    // Useful only after a draw or a measure: until then the label is collapsed and the box is
    // empty.
    static RECT BoxOf(const TMMILabel& label)
    {
        return {label.Left(), label.Top(), label.Right(), label.Bottom()};
    }

    // The limits leave room for smoothed glyph edges: (255, 60, 60) still counts as red, while a
    // pale (255, 128, 128) does not.
    static bool IsReddish(COLORREF c)
    {
        return GetRValue(c) > 160 && GetGValue(c) < 100 && GetBValue(c) < 100;
    }

    // All coloured pixels less those in the box. With an empty box nothing is subtracted, so the
    // result covers the whole canvas.
    int NonWhiteOutside(const RECT& box) const
    {
        const RECT all = {0, 0, CanvasWidth, CanvasHeight};
        return Canvas.Count(all, [](COLORREF c) { return c != White; })
            - Canvas.Count(box, [](COLORREF c) { return c != White; });
    }

    MemoryCanvas Canvas{CanvasWidth, CanvasHeight};
    OwnWindow Screen;
    CanvasWindow Window;
    TPort Port;
};

TEST_F(LabelDraw, FirstDrawMeasuresTheCollapsedLabelWithItsFont)
{
    const auto label = Label(10, 20, L"abc");
    ASSERT_EQ(label->NeedsMeasure(), 1);
    label->Draw(&Port);

    EXPECT_EQ(label->FirstCorner().X, 10);
    EXPECT_EQ(label->FirstCorner().Y, 20);
    EXPECT_EQ(label->NeedsMeasure(), 0);
    EXPECT_TRUE(label->FirstFrameCorner().IsEqual(label->FirstCorner()));
    EXPECT_TRUE(label->SecondFrameCorner().IsEqual(label->SecondCorner()));

    // A second, equal label measured on the display serves as the reference, so the test needs no
    // pixel sizes that depend on the installed fonts.
    const auto display = Label(10, 20, L"abc");
    display->MeasureOnDisplay(nullptr);
    EXPECT_EQ(label->Width(), display->Width());
    EXPECT_EQ(label->Height(), display->Height());
}

TEST_F(LabelDraw, OpaqueTextIsDrawnInsideItsBoxInTheTextColour)
{
    const auto label = Label(10, 20, L"WWW");
    label->Draw(&Port);
    const RECT box = BoxOf(*label);
    // The lower bound shows that text was really drawn; without it an empty canvas would pass the
    // check for stray pixels below.
    EXPECT_GT(Canvas.Count(box, IsReddish), 20);
    EXPECT_EQ(NonWhiteOutside(box), 0);
}

TEST_F(LabelDraw, OpaqueBackgroundFillsTheTextCell)
{
    const auto label = Label(10, 20, L"ab", RGB(0, 0, 0));
    const TMMIColor blue(scBlue);
    label->SetTextBackColor(&blue);
    // Transparency 0 lets the pen's back colour show. Black on blue gives two exact colours to
    // count, one for the glyphs and one for the cell around them.
    label->SetTextTransparency(0);
    label->Draw(&Port);
    const RECT box = BoxOf(*label);
    EXPECT_GT(Canvas.Count(box, RGB(0, 0, 255)), 0);
    EXPECT_GT(Canvas.Count(box, RGB(0, 0, 0)), 0);
}

TEST_F(LabelDraw, WithPortToolsTheTextTakesThePortsColour)
{
    const auto label = Label(10, 20, L"WWW");
    label->Draw(&Port);
    // The first draw has measured the label but also left red text, which would spoil the counts
    // for the second one.
    Canvas.Fill(White);

    TTextPen green(nullptr, nullptr);
    const TMMIColor greenColor(scGreen);
    green.SetColor(&greenColor);
    Port.SetTextPen(&green);
    label->DrawWithPortTools(&Port);
    const RECT box = BoxOf(*label);
    EXPECT_EQ(Canvas.Count(box, IsReddish), 0);
    // Both limits are needed: white has a green part of 255 too, but its red part of 255 rules it
    // out.
    EXPECT_GT(
        Canvas.Count(box, [](COLORREF c) { return GetGValue(c) > 100 && GetRValue(c) < 100; }), 20);
}

TEST_F(LabelDraw, NoTextDrawsNothingAndMeasuresNothing)
{
    // Null text and empty text are separate cases, the first left as constructed, the second set
    // afterwards. The cast gives both list elements the same type, which the range-for needs to
    // deduce one.
    for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L""}) {
        auto label = Label(30, 40, nullptr);
        if (text != nullptr)
            label->SetLabelTextW(text);
        label->Draw(&Port);
        // The second corner stays on the first at (30, 40). Measuring on the display differs:
        // there a label without text becomes five by five.
        EXPECT_EQ(label->SecondCorner().X, 30);
        EXPECT_EQ(label->SecondCorner().Y, 40);
        EXPECT_EQ(NonWhiteOutside({0, 0, 0, 0}), 0);
    }
}

TEST_F(LabelDraw, DetachedPortDrawsAndMeasuresNothing)
{
    // No window is ever attached to this port. Its calls must leave the label unmeasured, so that
    // a later draw through an attached port still measures it.
    TPort detached;
    const auto label = Label(10, 20, L"abc");
    detached.DrawLabel(label.get());
    detached.MeasureLabel(label.get());
    detached.InvalidateLabel(label.get(), 1);
    EXPECT_EQ(label->NeedsMeasure(), 1);
    EXPECT_EQ(label->Width(), 0);
}

TEST(TranslucentLabel, TextIsHalfTransparentWhateverTheOpacity)
{
    TMMILabel label(12, 34, L"a", 0);
    const TMMIColor color(10, 20, 30);
    label.SetTextPenColor(&color);
    for (const int opacity : {0, 1, 128, 200, 254}) {
        label.SetOpacity(opacity);
        const TTranslucentLabelText text = TranslucentLabelText(label);
        // The alpha is 0x80 for each opacity in the list. Below it come 0x0A, 0x14 and 0x1E, that
        // is 10, 20 and 30: GDI+ keeps red above green above blue, the reverse of a COLORREF.
        EXPECT_EQ(text.Color, 0x800A141Eu) << opacity;
        EXPECT_EQ(text.Origin.X, 12.0f);
        EXPECT_EQ(text.Origin.Y, 34.0f);
    }
    const TMMILabel shared(0, 0, L"a", 1);
    // The shared default's black.
    EXPECT_EQ(TranslucentLabelText(shared).Color, 0x80000000u);
}

// GDI+ draws the text, in the label's font or, when GDI+ refuses that, in
// the fallback font.
TEST_F(LabelDraw, TranslucentTextIsDrawnForEveryFontKind)
{
    const GdiplusSurface gdiplus(Canvas);
    for (const int kind : {0, 1, 4, 6, 7, 11}) {
        Canvas.Fill(White);
        const auto label = Label(10, 20, L"WWW", RGB(0, 0, 0));
        label->SetTextFont(kind, "Arial");
        // An opacity below 255 sends the draw through GDI+.
        label->SetOpacity(200);
        label->Draw(&Port);
        // The whole canvas is counted rather than the label's box, since the text may be drawn in
        // a font other than the one it was measured with.
        const RECT around = {0, 0, CanvasWidth, CanvasHeight};
        EXPECT_GT(Canvas.Count(around, [](COLORREF c) { return c != White; }), 20) << kind;
    }
}

TEST_F(LabelDraw, InvalidatingMeasuresFirstThenInvalidatesTheBox)
{
    Screen.Show();
    const auto label = Label(50, 30, L"abc");
    const std::function<void(TMMILabel&)> invalidations[] = {
        [&](TMMILabel& l) { l.Invalidate(&Port); },
        [&](TMMILabel& l) { l.InvalidateNoErase(&Port); },
    };
    for (const auto& invalidate : invalidations) {
        label->SetLabelTextW(L"abc");
        // Empties the update region, so that what GetUpdateRect reports comes from this pass alone
        // and not from showing the window or from the pass before.
        ValidateRect(Window.GetHandle(), nullptr);
        invalidate(*label);
        EXPECT_EQ(label->NeedsMeasure(), 0);
        ASSERT_GT(label->Width(), 0);

        // The box grown by a pixel, in device pixels of the window.
        RECT update = {};
        ASSERT_TRUE(GetUpdateRect(Window.GetHandle(), &update, FALSE));
        // The label starts at (50, 30), and one pixel more on each side gives 49 and 29. The
        // comparisons are one-sided, so a larger region passes too.
        EXPECT_LE(update.left, 49);
        EXPECT_LE(update.top, 29);
        EXPECT_GE(update.right, label->Right() + 1);
        EXPECT_GE(update.bottom, label->Bottom() + 1);
    }
}

// Font kinds 1, 2 and 6 are measured in a stock font but drawn in the font
// of the text pen, here far wider: invalidating takes in the text as drawn
// and the text beyond the rectangle is hit; the rectangle keeps the stock
// measure, as the window file stores it.
TEST_F(LabelDraw, TheTextDrawnBeyondTheStockMeasureIsRepaintedAndHit)
{
    Screen.Show();
    for (const int kind : {1, 2, 6}) {
        SCOPED_TRACE(kind);
        const auto label = Label(10, 20, L"WWW");
        label->SetTextFont(kind, "");
        label->SetTextHeight(40);
        ValidateRect(Window.GetHandle(), nullptr);
        label->Invalidate(&Port);
        const RECT drawn = DrawnLabelText(*label);
        // The rest of the test relies on this overhang. With drawn.right at least 11 beyond the
        // label, the tail point 2 pixels inside the drawn text lies at least 9 pixels outside the
        // stored rectangle, so a hit there can only come from the drawn extent.
        ASSERT_GT(drawn.right, label->Right() + 10) << "drawn wider than measured";
        // The port now holds the wide pen as well, and measuring through it must still give the
        // stock size.
        Port.SetTextPen(label->GetTextPen());
        const TMMIPoint stockSize(label->Width(), label->Height());
        Port.MeasureLabel(label.get());
        EXPECT_EQ(label->Width(), stockSize.X) << "the rectangle keeps the stock measure";

        RECT update = {};
        ASSERT_TRUE(GetUpdateRect(Window.GetHandle(), &update, FALSE));
        EXPECT_GE(update.right, drawn.right);
        EXPECT_GE(update.bottom, drawn.bottom);

        const TMMIPoint tail(drawn.right - 2, (drawn.top + drawn.bottom) / 2);
        const TMMIPoint beyond(drawn.right + 3, tail.Y);
        EXPECT_TRUE(label->ContainsPoint(tail));
        EXPECT_FALSE(label->ContainsPoint(beyond));
        // Starts 4 pixels before the drawn end and so at least 7 beyond the stored rectangle: it
        // meets the drawn text only.
        const TMathRect tailOnly(drawn.right - 4, drawn.top, drawn.right + 20, drawn.bottom);
        EXPECT_TRUE(label->IntersectsRect(&tailOnly));
    }
}

// During a repaint a label in its blink off-phase is skipped, unless it is
// collapsed: then it is measured all the same.
TEST_F(LabelDraw, RepaintMeasuresCollapsedLabelsEvenWhenSkipped)
{
    const auto collapsed = Label(10, 10, L"abc");
    const auto measured = Label(10, 50, L"abc");
    const TMMIPoint size(40, 14);
    // A size set by hand, so that any real measuring would show as a change from 40 by 14.
    measured->SetExtent(&size);
    measured->SetTextStyle(tsBold); // would be measured again if drawn
    for (TMMILabel* label : {collapsed.get(), measured.get()})
        label->ClearFlags(TGraphic::BlinkPhaseFlag);

    // The labels are drawn from within the paint call, because the blink phase only suppresses
    // drawing during a repaint.
    Window.OnPaint = [&](TPort* port) {
        collapsed->Draw(port);
        measured->Draw(port);
    };
    InvalidateRect(Window.GetHandle(), nullptr, TRUE);
    Port.PaintWindow(&Window);

    EXPECT_EQ(collapsed->NeedsMeasure(), 0);
    EXPECT_GT(collapsed->Width(), 0);
    // Still the size set by hand: the skipped label was not measured, although its style had
    // changed.
    EXPECT_EQ(measured->Width(), 40);
    EXPECT_EQ(measured->Height(), 14);
}

} // namespace
