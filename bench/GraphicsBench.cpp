// Repaints a generated window of 1,000 and of 10,000 mixed graphics
// (rectangles, ellipses, lines, polygons and labels, one in ten translucent)
// into a 1920 x 1080 32-bit memory DIB through the drawing port, and the
// same primitives with plain GDI and GDI+ calls beside it; then times hit
// tests over 10,000 graphics, and, on a display, the thumb release of the
// transparency dialog over a draw window's 10,000 selected graphics beside a
// full repaint of that window. A repaint through the port is counted against
// plain GDI measured in the same run, as a ratio: the absolute time depends
// on the display's own drawing (plain GDI alone takes ten times a native
// display's under Wine), and is printed beside the ratio, uncounted. Run by
// hand: daskel_bench.exe graphics_bench

#include "RepaintBench.h"
#include "bench/BenchRun.h"

#include "dialogs/common/SetTransparencyDialog.h"
#include "editor/MMIDrawWindow.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "graphics/port/StartupDisplay.h"
#include "platform/DaskelPng/DaskelPng.h"
#include "project/WindowProperties.h"
#include "resources/dialogs/common/ColorDialogsIds.h"
#include "shapes/Chosen.h"
#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/Picture.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"

#include <windows.h>

#include <objidl.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace graphics_bench {

using bench::CanvasHeight;
using bench::CanvasWidth;
using bench::Clock;

const int Repeats = bench::Repeats(15);
const int HitTests = bench::Sized(10000, 10);
// The graphics of the hit tests and of the draw window; in a smoke run
// enough for every kind, translucent ones among them.
const int ManyGraphics = bench::Sized(10000, 50);
constexpr BYTE TranslucentOpacity = 160;
// The targets: a repaint through the port beside plain GDI at each size, a
// hit test's median, and the thumb release beside a full repaint.
constexpr double PortRatioTarget = 1.5;
constexpr double HitTestTargetMs = 1.0;
constexpr double ThumbRatioTarget = 1.0;

enum class Kind { Rectangle, Ellipse, Line, Polygon, Label };

// One generated graphic, from which both the graphic and the plain calls
// are made.
struct Item {
    Kind Shape;
    int X1, Y1, X2, Y2;
    COLORREF Line;
    COLORREF Fill;
    int PenWidth;
    BYTE Opacity;
    std::vector<POINT> Points;
    std::wstring Text;
    int TextHeight;
};

std::vector<Item> Generate(int count, unsigned seed)
{
    std::mt19937 random(seed);
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto color = [&] { return RGB(between(0, 255), between(0, 255), between(0, 255)); };
    const Kind kinds[] = {Kind::Rectangle, Kind::Rectangle, Kind::Rectangle, Kind::Ellipse,
                          Kind::Ellipse,   Kind::Line,      Kind::Line,      Kind::Polygon,
                          Kind::Label,     Kind::Label};
    std::vector<Item> items;
    items.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Item item = {};
        item.Shape = kinds[between(0, 9)];
        item.X1 = between(0, CanvasWidth - 130);
        item.Y1 = between(0, CanvasHeight - 130);
        item.X2 = item.X1 + between(8, 120);
        item.Y2 = item.Y1 + between(8, 120);
        item.Line = color();
        item.Fill = color();
        item.PenWidth = between(1, 3);
        item.Opacity = between(0, 9) == 0 ? TranslucentOpacity : 255;
        if (item.Shape == Kind::Polygon) {
            for (int p = 0; p < 5; ++p)
                item.Points.push_back({between(item.X1, item.X2), between(item.Y1, item.Y2)});
        }
        if (item.Shape == Kind::Label) {
            item.Text = L"Tag " + std::to_wstring(i) + L" = " + std::to_wstring(between(0, 9999));
            item.TextHeight = between(10, 24);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The graphics of a window, in one group.
std::unique_ptr<TPicture> BuildWindow(const std::vector<Item>& items)
{
    auto window = std::make_unique<TPicture>(1);
    for (const Item& item : items) {
        const TMMIColor line(GetRValue(item.Line), GetGValue(item.Line), GetBValue(item.Line));
        const TMMIColor fill(GetRValue(item.Fill), GetGValue(item.Fill), GetBValue(item.Fill));
        TGraphic* graphic = nullptr;
        switch (item.Shape) {
            case Kind::Rectangle:
                graphic = new TRectangle(item.X1, item.Y1, item.X2, item.Y2, 1);
                break;
            case Kind::Ellipse:
                graphic = new TEllipse(item.X1, item.Y1, item.X2, item.Y2, 1);
                break;
            case Kind::Line:
                graphic = new TLine(item.X1, item.Y1, item.X2, item.Y2, 1);
                break;
            case Kind::Polygon: {
                auto* polygon = new TPolygon(1);
                for (const POINT& p : item.Points)
                    polygon->AddVertex(new TMMIPoint(p.x, p.y));
                graphic = polygon;
                break;
            }
            case Kind::Label: {
                auto* label = new TMMILabel(item.X1, item.Y1, item.Text.c_str(), 0);
                label->SetTextHeight(item.TextHeight);
                label->SetTextPenColor(&line);
                graphic = label;
                break;
            }
        }
        TMMIPen pen(&line);
        pen.SetWidth(item.PenWidth);
        TMMIBrush brush(&fill);
        brush.SetStyle(bsSolid);
        graphic->SetPen(&pen);
        graphic->SetBrush(&brush);
        graphic->SetOpacity(item.Opacity);
        window->Add(graphic);
    }
    return window;
}

// The font of a label's own text pen at the height.
LOGFONTA LabelFont(int height)
{
    TTextPen pen(nullptr, nullptr);
    pen.SetHeight(height);
    return pen.BuildLogFont();
}

// The same primitives with GDI, tools made and deleted for each as the
// port does; translucent ones with GDI+.
void DrawPlain(HDC dc, const std::vector<Item>& items)
{
    for (const Item& item : items) {
        if (item.Opacity != 255) {
            Gdiplus::GpGraphics* graphics = nullptr;
            Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics);
            Gdiplus::GpPen* pen = nullptr;
            Gdiplus::DllExports::GdipCreatePen1(
                Gdiplus::ARGB(item.Opacity) << 24 | GetRValue(item.Line) << 16
                    | GetGValue(item.Line) << 8 | GetBValue(item.Line),
                Gdiplus::REAL(item.PenWidth), Gdiplus::UnitWorld, &pen);
            Gdiplus::GpSolidFill* brush = nullptr;
            Gdiplus::DllExports::GdipCreateSolidFill(
                Gdiplus::ARGB(item.Opacity) << 24 | GetRValue(item.Fill) << 16
                    | GetGValue(item.Fill) << 8 | GetBValue(item.Fill),
                &brush);
            const int w = item.X2 - item.X1;
            const int h = item.Y2 - item.Y1;
            switch (item.Shape) {
                case Kind::Rectangle:
                    Gdiplus::DllExports::GdipDrawRectangleI(graphics, pen, item.X1 - 1, item.Y1 - 1,
                                                            w + 1, h + 1);
                    Gdiplus::DllExports::GdipFillRectangleI(graphics, brush, item.X1, item.Y1, w,
                                                            h);
                    break;
                case Kind::Ellipse:
                    Gdiplus::DllExports::GdipDrawEllipseI(graphics, pen, item.X1 - 1, item.Y1 - 1,
                                                          w + 1, h + 1);
                    Gdiplus::DllExports::GdipFillEllipseI(graphics, brush, item.X1, item.Y1, w, h);
                    break;
                case Kind::Line:
                    Gdiplus::DllExports::GdipDrawLineI(graphics, pen, item.X1, item.Y1, item.X2 + 1,
                                                       item.Y2 + 1);
                    break;
                case Kind::Polygon: {
                    std::vector<Gdiplus::Point> points;
                    for (const POINT& p : item.Points)
                        points.emplace_back(p.x, p.y);
                    const int n = static_cast<int>(points.size());
                    Gdiplus::DllExports::GdipDrawPolygonI(graphics, pen, points.data(), n);
                    Gdiplus::DllExports::GdipFillPolygonI(graphics, brush, points.data(), n,
                                                          Gdiplus::FillModeAlternate);
                    break;
                }
                case Kind::Label: {
                    const LOGFONTA logFont = LabelFont(item.TextHeight);
                    Gdiplus::GpFont* font = nullptr;
                    Gdiplus::DllExports::GdipCreateFontFromLogfontA(dc, &logFont, &font);
                    const Gdiplus::RectF layout(Gdiplus::REAL(item.X1), Gdiplus::REAL(item.Y1), 0,
                                                0);
                    Gdiplus::DllExports::GdipDrawString(graphics, item.Text.c_str(), -1, font,
                                                        &layout, nullptr, brush);
                    Gdiplus::DllExports::GdipDeleteFont(font);
                    break;
                }
            }
            Gdiplus::DllExports::GdipDeleteBrush(brush);
            Gdiplus::DllExports::GdipDeletePen(pen);
            Gdiplus::DllExports::GdipDeleteGraphics(graphics);
            continue;
        }
        if (item.Shape == Kind::Label) {
            const LOGFONTA logFont = LabelFont(item.TextHeight);
            HFONT font = CreateFontIndirectA(&logFont);
            HGDIOBJ previous = SelectObject(dc, font);
            SetTextColor(dc, item.Line);
            SetBkMode(dc, TRANSPARENT);
            TabbedTextOutW(dc, item.X1, item.Y1, item.Text.c_str(),
                           static_cast<int>(item.Text.size()), 0, nullptr, 0);
            SelectObject(dc, previous);
            DeleteObject(font);
            continue;
        }
        HPEN pen = CreatePen(PS_SOLID, item.PenWidth, item.Line);
        HBRUSH brush = CreateSolidBrush(item.Fill);
        HGDIOBJ previousPen = SelectObject(dc, pen);
        HGDIOBJ previousBrush = SelectObject(dc, brush);
        switch (item.Shape) {
            case Kind::Rectangle:
                Rectangle(dc, item.X1, item.Y1, item.X2, item.Y2);
                break;
            case Kind::Ellipse:
                Ellipse(dc, item.X1, item.Y1, item.X2, item.Y2);
                break;
            case Kind::Line:
                MoveToEx(dc, item.X1, item.Y1, nullptr);
                LineTo(dc, item.X2 + 1, item.Y2 + 1);
                break;
            case Kind::Polygon:
                Polygon(dc, item.Points.data(), static_cast<int>(item.Points.size()));
                break;
            case Kind::Label:
                break;
        }
        SelectObject(dc, previousPen);
        SelectObject(dc, previousBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

// Whether the repaint through the port met its ratio target beside plain
// GDI.
bool BenchRepaint(int count)
{
    const std::vector<Item> items = Generate(count, 1234u + unsigned(count));
    const std::unique_ptr<TPicture> window = BuildWindow(items);
    bench::RepaintCanvas canvas;
    if (!bench::Check(canvas.IsAttached(), "the port could not attach to the canvas"))
        return false;
    TPort* port = canvas.GetPort();
    // The first repaint measures the labels; both paths are warmed up.
    window->Draw(port);
    DrawPlain(canvas.Context(), items);
    // Taken in turns, so that both see the same conditions.
    std::vector<double> portTimes;
    std::vector<double> plainTimes;
    std::vector<double> clearTimes;
    for (int i = 0; i < Repeats; ++i) {
        portTimes.push_back(canvas.TimeRepaint([&] { window->Draw(port); }));
        plainTimes.push_back(canvas.TimeRepaint([&] { DrawPlain(canvas.Context(), items); }));
        clearTimes.push_back(canvas.TimeRepaint([] {}));
    }
    const double portMs = Median(portTimes);
    const double plainMs = Median(plainTimes);
    const std::string what = "repaint of " + std::to_string(count) + " graphics: port / plain GDI";
    const bool met = bench::Report(what.c_str(), portMs / plainMs, "x", PortRatioTarget);
    std::printf("  port %.2f ms, plain GDI %.2f ms, clearing alone %.2f ms\n", portMs, plainMs,
                Median(clearTimes));
    return met;
}

// More than any pen of the generated graphics is wide, so that a point this
// far inside a rectangle is on its fill and this far outside any graphic's
// bounds is off it.
constexpr int HitMargin = 4;

bool Inside(const TMMIPoint& point, int left, int top, int right, int bottom, int margin)
{
    return point.X >= left + margin && point.X <= right - margin && point.Y >= top + margin
        && point.Y <= bottom - margin;
}

// Whether the picked graphic (-1: none) can be the top-most under the point
// for the graphics built: it lies under the point, and no filled rectangle
// above it holds the point well inside.
bool PickFits(const std::vector<Item>& items, const std::vector<TGraphic*>& graphics,
              const TMMIPoint& point, int picked)
{
    if (picked >= 0) {
        const TGraphic& graphic = *graphics[std::size_t(picked)];
        if (!Inside(point, std::min(graphic.Left(), graphic.Right()),
                    std::min(graphic.Top(), graphic.Bottom()),
                    std::max(graphic.Left(), graphic.Right()),
                    std::max(graphic.Top(), graphic.Bottom()), -HitMargin))
            return false;
    }
    for (std::size_t i = std::size_t(picked + 1); i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.Shape == Kind::Rectangle
            && Inside(point, item.X1, item.Y1, item.X2, item.Y2, HitMargin))
            return false;
    }
    return true;
}

// The top-most graphic under the point, as a click picks it; -1 for none.
int TopmostAt(const std::vector<TGraphic*>& graphics, const TMMIPoint& point)
{
    int picked = int(graphics.size()) - 1;
    while (picked >= 0 && !graphics[std::size_t(picked)]->ContainsPoint(point))
        --picked;
    return picked;
}

// Whether the hit tests' median met its target.
bool BenchHitTests()
{
    const int count = ManyGraphics;
    const std::vector<Item> items = Generate(count, 99u);
    const std::unique_ptr<TPicture> window = BuildWindow(items);
    std::vector<TGraphic*> graphics;
    for (int i = 0; i < count; ++i)
        graphics.push_back(window->At(i));

    std::mt19937 random(7u);
    std::uniform_int_distribution<int> x(0, CanvasWidth - 1);
    std::uniform_int_distribution<int> y(0, CanvasHeight - 1);
    std::vector<double> times;
    int hits = 0;
    int misfits = 0;
    for (int i = 0; i < HitTests; ++i) {
        const TMMIPoint point(x(random), y(random));
        const auto start = Clock::now();
        const int picked = TopmostAt(graphics, point);
        times.push_back(Milliseconds(start));
        hits += picked >= 0 ? 1 : 0;
        misfits += PickFits(items, graphics, point, picked) ? 0 : 1;
    }
    // Untimed, the centre of every rectangle: a point that some graphic
    // holds, whichever is on top.
    for (const Item& item : items) {
        const TMMIPoint centre((item.X1 + item.X2) / 2, (item.Y1 + item.Y2) / 2);
        const int picked = TopmostAt(graphics, centre);
        misfits += item.Shape == Kind::Rectangle
                           && (picked < 0 || !PickFits(items, graphics, centre, picked))
                       ? 1
                       : 0;
    }
    bench::Check(misfits == 0, "a hit test picked a graphic that is not the top-most under its point");
    std::sort(times.begin(), times.end());
    const std::string what = "hit test over " + std::to_string(count) + " graphics: median";
    const bool met = bench::Report(what.c_str(), times[times.size() / 2], "ms", HitTestTargetMs);
    std::printf("  90%% %.3f ms, max %.3f ms (%d of %d points hit)\n", times[times.size() * 9 / 10],
                times.back(), hits, HitTests);
    return met;
}

void PumpBenchMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

double TimeWindowStep(const std::function<void()>& step)
{
    const auto start = Clock::now();
    step();
    GdiFlush();
    return Milliseconds(start);
}

// A shown 1920 x 1080 draw window of 10,000 graphics, all selected, under
// the transparency dialog: the thumb released at a new position (every
// graphic faded and the selection's area repainted) beside a full repaint.
// Whether the release met its target beside the repaint.
bool BenchThumbRelease()
{
    const int count = ManyGraphics;
    TWindowProperties properties;
    TMMIDrawWindow window(nullptr, &properties);
    if (!bench::Check(window.Create(), "no draw window (no display?)"))
        return false;
    const std::unique_ptr<TPicture> graphics = BuildWindow(Generate(count, 4321u));
    window.SetContents(graphics.get());
    window.MarkContentsLoaded();
    SetWindowPos(window.GetHandle(), nullptr, 0, 0, CanvasWidth, CanvasHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    window.Show(SW_SHOWNA);
    TChosen selection(1);
    for (int i = 0; i < count; ++i)
        selection.Add(window.GetContents()->At(i));
    TSetTransparencyDialog dialog(&window, &selection);
    dialog.Create();
    const HWND slider = dialog.GetDlgItem(IDC_TRANSPARENCY_SLIDER);
    PumpBenchMessages();
    UpdateWindow(window.GetHandle());

    std::vector<double> releases;
    std::vector<double> repaints;
    for (int i = 0; i < Repeats; ++i) {
        const int position = i % 2 == 0 ? 20 : 40;
        releases.push_back(TimeWindowStep([&] {
            SendMessageA(slider, TBM_SETPOS, TRUE, position);
            SendMessageA(dialog.GetHandle(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                         reinterpret_cast<LPARAM>(slider));
        }));
        repaints.push_back(TimeWindowStep([&] {
            InvalidateRect(window.GetHandle(), nullptr, TRUE);
            UpdateWindow(window.GetHandle());
        }));
        PumpBenchMessages();
    }
    const double releaseMs = Median(releases);
    const double repaintMs = Median(repaints);
    const std::string what =
        "thumb release over " + std::to_string(count) + " selected graphics / full repaint";
    const bool met = bench::Report(what.c_str(), releaseMs / repaintMs, "x", ThumbRatioTarget);
    std::printf("  release %.1f ms, full repaint %.1f ms\n", releaseMs, repaintMs);
    dialog.Destroy();
    window.Destroy();
    return met;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    DaskelPngInitialize();
    InitGraphicsGlobals();
    bench::Step("repaint of 1,000");
    bool ok = BenchRepaint(bench::Sized(1000, 50));
    bench::Step("repaint of 10,000");
    ok = BenchRepaint(ManyGraphics) && ok;
    bench::Step("hit tests");
    ok = BenchHitTests() && ok;
    bench::Step("thumb release");
    ok = BenchThumbRelease() && ok;
    DaskelPngShutdown();
    return benchRun.End(ok);
}

} // namespace graphics_bench
