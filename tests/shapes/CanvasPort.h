#pragma once
// A drawing port attached to a memory canvas through a window stand-in, so
// that shape tests draw through the real port and read the pixels.

#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "graphics/port/Port.h"

#include "support/CanvasWindow.h"
#include "support/MemoryCanvas.h"
#include "support/PlainColors.h"

#include <gtest/gtest.h>

#include <memory>

namespace shapes_test {

using testing_support::Black;
using testing_support::Blue;
using testing_support::CanvasWindow;
using testing_support::Green;
using testing_support::Red;
using testing_support::White;

// A port that can be put into a repaint of an area.
class CanvasPort : public TPort {
  public:
    void SetRepaintArea(const TMathRect& area) { UpdateRect = std::make_unique<TMathRect>(area); }
};

// A white canvas with a port attached to it.
class CanvasTest : public testing::Test {
  protected:
    CanvasTest() : Canvas(120, 100), Window(Canvas.Context())
    {
        EXPECT_EQ(Port.AttachWindow(&Window), 1);
    }
    ~CanvasTest() override { Port.DetachWindow(); }

    COLORREF Pixel(int x, int y) const { return Canvas.Pixel(x, y); }
    int CountOf(const RECT& area, COLORREF color) const { return Canvas.Count(area, color); }
    int CountNotWhite(const RECT& area) const
    {
        return Canvas.Count(area, [](COLORREF pixel) { return pixel != White; });
    }

    testing_support::MemoryCanvas Canvas;
    CanvasWindow Window;
    CanvasPort Port;
};

// Gives the graphic a private solid brush of the colour and a private pen
// of the colour, one unit wide.
inline void Paint(TGraphic& graphic, COLORREF fill, COLORREF line = Black)
{
    const TMMIColor fillColor(GetRValue(fill), GetGValue(fill), GetBValue(fill));
    TMMIBrush brush(&fillColor);
    graphic.SetBrush(&brush);
    const TMMIColor lineColor(GetRValue(line), GetGValue(line), GetBValue(line));
    TMMIPen pen(&lineColor);
    pen.SetWidth(1);
    graphic.SetPen(&pen);
}

} // namespace shapes_test
