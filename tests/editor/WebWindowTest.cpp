// The web window: its identity, the hidden back and forward buttons, the
// repaint a real size asks for, and the placeholder it paints in their
// stead, probed in a memory device context.

#include "editor/WebWindow.h"

#include "DrawWindowTesting.h"
#include "project/WindowProperties.h"

#include "support/MemoryCanvas.h"
#include "support/PlainColors.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

using testing_support::MemoryCanvas;

namespace {

constexpr int CanvasWidth = 400;
constexpr int CanvasHeight = 200;
using testing_support::Black;
using testing_support::White;
// The leading space counts in the measured width but leaves no ink, which matters when the
// sentence stands without a URL.
const std::string RuntimeText = " will be displayed here in Runtime";

// Paints once, in the constructor, and then only measures pixels, so each test builds one instance
// per combination of URL and navigation flag.
struct Placeholder {
    explicit Placeholder(const char* url, bool hideNavigation)
    {
        PaintWebPlaceholder(Canvas.Context(), {0, 0, CanvasWidth, CanvasHeight}, url,
                            hideNavigation);
    }
    int BlackIn(const RECT& area) const { return Canvas.Count(area, Black); }
    // The smallest rectangle holding every black pixel of the area.
    RECT Ink(const RECT& area) const
    {
        // Starts inverted so that the first black pixel sets all four sides; with no black pixel
        // it stays inverted. The right and bottom found are the last black column and row
        // themselves, not one past them as in the area passed in.
        RECT ink = {area.right, area.bottom, area.left - 1, area.top - 1};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (Canvas.Pixel(x, y) != Black)
                    continue;
                // The explicit LONG is needed because RECT holds LONG while x and y are int, and
                // std::min and std::max cannot deduce one type from both.
                ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                       std::max<LONG>(ink.right, x), std::max<LONG>(ink.bottom, y)};
            }
        }
        return ink;
    }
    int TextWidth(const std::string& text) const
    {
        // Measures with whatever font is selected in the canvas context at the time of the call.
        SIZE size{};
        GetTextExtentPoint32A(Canvas.Context(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    MemoryCanvas Canvas{CanvasWidth, CanvasHeight};
};

// Dividing by 2.0 keeps half rows: ink from row 90 to row 101 gives 95.5.
double MiddleRow(const RECT& ink) { return (ink.top + ink.bottom) / 2.0; }

// A dashed row has black dashes and white gaps along it.
void ExpectDashedRow(const Placeholder& painted, int y, int from)
{
    // A strip one pixel high. Both counts below are needed: a missing line fails the first, a
    // solid one the second.
    const RECT row = {from, y, CanvasWidth, y + 1};
    EXPECT_GT(painted.BlackIn(row), 0) << "row " << y;
    EXPECT_GT(painted.Canvas.Count(row, White), 0) << "row " << y;
}

TEST(WebPlaceholder, NavigationBoxesAndTheLineBelowThem)
{
    const Placeholder painted("http://plant/", false);
    // The outlines of (0, 0)-(50, 40) and (55, 0)-(105, 40).
    for (const POINT edge : {POINT{0, 20}, POINT{49, 20}, POINT{25, 0}, POINT{25, 39},
                             POINT{55, 20}, POINT{104, 20}, POINT{80, 39}})
        EXPECT_EQ(painted.Canvas.Pixel(edge.x, edge.y), Black) << edge.x << ", " << edge.y;
    // The areas are inset by one pixel so that the outlines, such as columns 0 and 49 of the first
    // box, cannot pass for the arrows.
    EXPECT_GT(painted.BlackIn({1, 1, 49, 39}), 0) << "\"<<\" inside its box";
    EXPECT_GT(painted.BlackIn({56, 1, 104, 39}), 0) << "\">>\" inside its box";
    EXPECT_EQ(painted.BlackIn({50, 0, 55, 45}), 0) << "the gap between the boxes";
    // Stops above row 45, where the dashed line runs across the full width.
    EXPECT_EQ(painted.BlackIn({105, 0, CanvasWidth, 45}), 0);
    ExpectDashedRow(painted, 45, 0);
    // The text is centred in the area below the line.
    EXPECT_NEAR(MiddleRow(painted.Ink({0, 46, CanvasWidth, CanvasHeight})),
                (45 + CanvasHeight) / 2.0, 4);
}

TEST(WebPlaceholder, HiddenNavigationLeavesTheLineAlongTheTop)
{
    const Placeholder painted("http://plant/", true);
    // Row 0 is left out because the dashed line now lies there; row 60 is still well above the
    // text centred near row 100.
    EXPECT_EQ(painted.BlackIn({0, 1, CanvasWidth, 60}), 0) << "no boxes, no line at y 45";
    ExpectDashedRow(painted, 0, 0);
    // The text is centred in the whole client area.
    EXPECT_NEAR(MiddleRow(painted.Ink({0, 1, CanvasWidth, CanvasHeight})), CanvasHeight / 2.0, 4);
}

// With no URL the sentence stands alone, centred on its own width.
TEST(WebPlaceholder, EmptyUrlPaintsTheSentenceAlone)
{
    const Placeholder alone("", true);
    const RECT ink = alone.Ink({0, 1, CanvasWidth, CanvasHeight});
    const int width = alone.TextWidth(RuntimeText);
    // A sentence 200 pixels wide would start at 100 and end at 300. The leading space pushes the
    // ink's centre right by about half a space, which the tolerance of 6 below absorbs.
    const int start = (CanvasWidth - width) / 2;
    EXPECT_GE(ink.left, start);
    EXPECT_LE(ink.right, start + width);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, CanvasWidth / 2.0, 6);

    const Placeholder withUrl("http://plant/", true);
    // A centred line grows equally on both sides, so the left edge moves by about half of the
    // added URL's width.
    EXPECT_LT(withUrl.Ink({0, 1, CanvasWidth, CanvasHeight}).left, ink.left - 20)
        << "a URL widens the line";
}

class WebWindowTest : public editor_testing::DrawWindowTest {
  protected:
    std::unique_ptr<TWebWindow> MakeWebWindow()
    {
        auto properties = testing_support::WindowPropertiesFor(L"Web", 31);
        properties->RuntimeUrl.Assign("http://plant/", 0);
        auto window = std::make_unique<TWebWindow>(&Frame, properties.get());
        EXPECT_TRUE(window->Create());
        // The window has to be visible, since Windows gathers no update region for a hidden one;
        // this way of showing it leaves the activation alone.
        ShowWindow(window->GetHandle(), SW_SHOWNOACTIVATE);
        return window;
    }
};

TEST_F(WebWindowTest, IdentityAndHiddenNavigationButtons)
{
    const std::unique_ptr<TWebWindow> window = MakeWebWindow();
    EXPECT_EQ(window->IsA(), 11066);
    EXPECT_STREQ(window->NameOf(), "TURLWindow");
    struct Case {
        int Id;
        const char* Text;
        RECT Place;
    };
    // The same places as the two boxes the placeholder paints.
    const Case cases[] = {{100, "<<", {0, 0, 50, 40}}, {101, ">>", {55, 0, 105, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        const HWND button = GetDlgItem(window->GetHandle(), c.Id);
        ASSERT_NE(button, nullptr);
        char text[8] = "";
        GetWindowTextA(button, text, 8);
        EXPECT_STREQ(text, c.Text);
        // Reads the button's own style bit, because IsWindowVisible would also depend on its
        // parents.
        EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE, 0);
        RECT place{};
        GetWindowRect(button, &place);
        // GetWindowRect answers in screen coordinates; the RECT is converted to client coordinates
        // as two points, hence the count of 2.
        MapWindowPoints(nullptr, window->GetHandle(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, c.Place.left);
        EXPECT_EQ(place.top, c.Place.top);
        EXPECT_EQ(place.right, c.Place.right);
        EXPECT_EQ(place.bottom, c.Place.bottom);
    }
}

// The placeholder is laid out on the client size: a real size repaints it
// whole, a size of nothing asks for no repaint.
TEST_F(WebWindowTest, RealSizeRepaintsTheWholeClientArea)
{
    const std::unique_ptr<TWebWindow> window = MakeWebWindow();
    window->GetContents()->Add(new TRectangle(0, 0, 10, 10, 1));
    const HWND handle = window->GetHandle();
    struct Case {
        int Width;
        int Height;
        bool Repaints;
    };
    const Case cases[] = {{0, 100, false}, {100, 0, false}, {300, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        // Clears what creation or the previous case left to repaint, so that an update region
        // found below comes from this WM_SIZE.
        ValidateRect(handle, nullptr);
        // Sent directly, so the handler has run on return and sees the case's numbers without the
        // window really being resized.
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.Width, c.Height));
        RECT update{};
        EXPECT_EQ(GetUpdateRect(handle, &update, FALSE) != FALSE, c.Repaints);
    }
}

TEST_F(WebWindowTest, RefreshThreadEndsAtOnce)
{
    const std::unique_ptr<TWebWindow> window = MakeWebWindow();
    // Declared after the window, so the thread object is destroyed first and its window outlives
    // it.
    TWebWindowRefreshThread thread(window.get());
    EXPECT_EQ(thread.GetWindow(), window.get());
    ASSERT_NE(thread.Start(), nullptr);
    // The time limit turns a thread that hangs into a failure. The exit code is read only after
    // this wait, as a running thread would report STILL_ACTIVE.
    ASSERT_EQ(thread.WaitForExit(5000), WAIT_OBJECT_0);
    // Starts at 1 so that the 0 expected below can only come from the call.
    DWORD code = 1;
    ASSERT_TRUE(GetExitCodeThread(thread.GetHandle(), &code));
    EXPECT_EQ(code, 0u);
}

} // namespace
