// The XY plot's layout into a background bitmap, and its drawing: the
// background alone in the configurator, the pens' points on a copy of it at
// run time.

#include "trends/XYPlot.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/text/TrendNumber.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"
#include "trends/ChartGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr const char* XYLabelFace = "MS SansSerif";

// Counts and steps the dialog keeps above zero; a file may hold anything,
// so the layout takes values below 1 as 1 (the settings stay).
int XYAtLeastOne(int value) { return value < 1 ? 1 : value; }

HFONT CreateXYLabelFont(int height)
{
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                       XYLabelFace);
}

// A font selected into a device context for one scope, deleted afterwards.
class TXYSelectedFont {
  public:
    TXYSelectedFont(HDC dc, int height)
        : Dc(dc), Font(CreateXYLabelFont(height)), Previous(SelectObject(dc, Font))
    {}
    ~TXYSelectedFont()
    {
        SelectObject(Dc, Previous);
        DeleteObject(Font);
    }
    TXYSelectedFont(const TXYSelectedFont&) = delete;
    TXYSelectedFont& operator=(const TXYSelectedFont&) = delete;

  private:
    HDC Dc;
    HFONT Font;
    HGDIOBJ Previous;
};

// The line height (text height and external leading) and the average
// character width of the font selected in the device context.
std::pair<int, int> XYFontMetrics(HDC dc)
{
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return {metrics.tmHeight + metrics.tmExternalLeading, metrics.tmAveCharWidth};
}

int PrintedLength(const char* format, double value)
{
    char text[64];
    return std::snprintf(text, sizeof text, format, value);
}

int TrendNumberLength(float value)
{
    char text[TrendNumberSize];
    FormatTrendNumber(value, text, 0);
    return static_cast<int>(std::strlen(text));
}

// Whether coordinates a layout took in 64 bits fit the ints that GDI takes:
// text and legend lines a few units beyond the plot, which corners at the
// ends of the range leave no room for, are left out.
bool XYCoordinatesFit(std::initializer_list<std::int64_t> coordinates)
{
    return std::all_of(coordinates.begin(), coordinates.end(), FitsInt);
}

void DrawXYLine(HDC dc, COLORREF color, int width, std::int64_t x1, std::int64_t y1,
                std::int64_t x2, std::int64_t y2)
{
    if (!XYCoordinatesFit({x1, y1, x2, y2}))
        return;
    const HPEN pen = CreatePen(PS_SOLID, width, color);
    const HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, static_cast<int>(x1), static_cast<int>(y1), nullptr);
    LineTo(dc, static_cast<int>(x2), static_cast<int>(y2));
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// The legend text of a pen whose X tag is a configured control-engine tag
// and whose Y tag is one too; empty otherwise.
std::string XYLegendText(const TXYValue* x, const TXYValue* y)
{
    const auto* xTag = x != nullptr ? dynamic_cast<const TQuelan200Tag*>(x->GetTag()) : nullptr;
    const auto* yTag = y != nullptr ? dynamic_cast<const TQuelan200Tag*>(y->GetTag()) : nullptr;
    if (xTag == nullptr || !xTag->IsConfigured() || yTag == nullptr)
        return {};
    char xName[512] = "";
    char yName[512] = "";
    xTag->GetName(xName, nullptr);
    yTag->GetName(yName, nullptr);
    return std::string("X = ") + xName + "  Y = " + yName;
}

bool XTagConfigured(const TXYValue* x)
{
    return x != nullptr && x->GetTag() != nullptr && x->GetTag()->IsConfigured();
}

// The position of a value in a range between two pixel edges: below the
// range at the low edge, above it at the high edge. An empty range (and a
// value that is no number) lies at the low edge, so that nothing divides by
// zero and no infinity becomes a pixel.
float XYPosition(float value, float minimum, float maximum, float low, float high)
{
    if (value < minimum)
        return low;
    if (value > maximum)
        return high;
    if (maximum == minimum || std::isnan(value))
        return low;
    return low + (value - minimum) / (maximum - minimum) * (high - low);
}

} // namespace

bool TXYPlot::Rebuild()
{
    const std::lock_guard lock(PointLock);
    const TMMIPoint first = Corner1;
    const TMMIPoint second = Corner2;
    PlotArea.reset();
    SetCorners(first.X, first.Y, second.X, second.Y);
    return BuildBackground();
}

bool TXYPlot::BuildBackground()
{
    const std::lock_guard lock(PointLock);
    Background.reset();
    PlotArea.reset();
    if (Window.Get() == nullptr)
        Window.FindById(Window.Id());
    TDrawWindowRef* window = Window.Get();
    const HWND handle = window != nullptr ? window->GetWindowHandle() : nullptr;
    const HDC measuring = GetDC(handle);
    const std::optional<TMeasuredLayout> layout = MeasureLayout(measuring);
    if (layout) {
        LeftMargin = layout->LeftMargin;
        RightMargin = layout->RightMargin;
    }
    // Without a window nothing is drawn; the frame stays, so that the plot
    // keeps its bounds through moves, scaling and copies.
    if (layout && window != nullptr) {
        const TWideCorners& area = layout->PlotArea;
        PlotArea = std::make_unique<TRectangle>(area.Left(), area.Top(), area.Right(),
                                                area.Bottom(), 1);
        const int inset = Settings.Inset;
        const RECT inner{PlotArea->Left() + inset, PlotArea->Top() + inset,
                         PlotArea->Right() - inset, PlotArea->Bottom() - inset};
        PaintBackground(measuring, layout->LineHeight, inner);
    }
    ReleaseDC(handle, measuring);
    if (!layout)
        return false;
    ReplaceFrame(new TRectangle(Corner1.X + 1, Corner1.Y + 1, Corner2.X - 1, Corner2.Y - 1, 1));
    return true;
}

std::optional<TXYPlot::TMeasuredLayout> TXYPlot::MeasureLayout(HDC measuring) const
{
    int lineHeight = 0;
    int averageWidth = 0;
    {
        const TXYSelectedFont font(measuring, Settings.LabelFontHeight);
        std::tie(lineHeight, averageWidth) = XYFontMetrics(measuring);
    }
    const int lines =
        2 + static_cast<int>(std::count_if(Pens.begin(), Pens.end(), [](const TXYPlotPen& pen) {
            return pen.RuntimeLegend != 0;
        }));
    const std::optional<std::pair<int, int>> margins = ComputeMargins(averageWidth);
    const TWideCorners corners = TWideCorners::Of(*this);
    // The background is drawn with its origin moved to the first corner.
    if (!margins || !ChartFrameFits(*this) || !ChartSizeShows(*this) || !FitsInt(-corners.X1)
        || !FitsInt(-corners.Y1))
        return std::nullopt;
    const TMeasuredLayout layout{
        lineHeight, margins->first, margins->second,
        corners.Inset(margins->first, Settings.TopMargin, margins->second,
                      std::int64_t{lineHeight} * lines)};
    // The grid is painted over the area inside the inset, which margins and
    // an inset from the file may make larger than the corners.
    const std::int64_t inset = Settings.Inset;
    const TWideCorners inner = layout.PlotArea.Edges().Inset(inset, inset, inset, inset);
    if (!layout.PlotArea.Fit() || !layout.PlotArea.Shows() || !inner.Fit() || !inner.Shows())
        return std::nullopt;
    return layout;
}

bool TXYPlot::CanLayOut() const
{
    const HDC screen = GetDC(nullptr);
    const bool fits = MeasureLayout(screen).has_value();
    ReleaseDC(nullptr, screen);
    return fits;
}

std::optional<std::pair<int, int>> TXYPlot::ComputeMargins(int averageWidth) const
{
    const TXYPlotSettings& s = Settings;
    const std::int64_t average = averageWidth;
    std::int64_t left = s.SideMargin;
    std::int64_t right = s.SideMargin;
    if (s.LabelsOnLeft == 0)
        left = PrintedLength("%.1f", s.XMinimum) * average;
    if (s.LabelsOnRight == 0)
        right = PrintedLength("%.1f", s.XMaximum) * average;
    if (s.YMaximum < 0.001F || (s.YMinimum < 0.001F && s.YMinimum != 0.0F))
        left += 5 * average;
    const int longest = std::max(TrendNumberLength(s.YMaximum), TrendNumberLength(s.YMinimum));
    if (longest >= 5)
        left += (longest - 3) * average;
    if (!FitsInt(left) || !FitsInt(right))
        return std::nullopt;
    return std::pair(static_cast<int>(left), static_cast<int>(right));
}

// The frame of the layout before is removed and deleted, so that the plot
// never holds more than one.
void TXYPlot::ReplaceFrame(TRectangle* frame)
{
    if (TRectangle* old = std::exchange(Frame, nullptr))
        RemoveAndDelete(old);
    Frame = frame;
    Append(Frame);
    RecalcBounds();
}

void TXYPlot::PaintBackground(HDC measuring, int lineHeight, const RECT& inner)
{
    const int x1 = Corner1.X;
    const int y1 = Corner1.Y;
    const int width = Width();
    const int height = Height();
    const HDC dc = CreateCompatibleDC(measuring);
    TBitmapHolder bitmap(
        CreateCompatibleBitmap(measuring, std::max(width, 1), std::max(height, 1)));
    if (dc == nullptr || !bitmap) {
        if (dc != nullptr)
            DeleteDC(dc);
        return;
    }
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap.get());
    SetViewportOrgEx(dc, -x1, -y1, nullptr);

    const HPEN border = CreatePen(PS_SOLID, 1, Colors[BorderColor].GetValue());
    const HBRUSH fill = CreateSolidBrush(Colors[BackgroundColor].GetValue());
    const HGDIOBJ previousPen = SelectObject(dc, border);
    const HGDIOBJ previousBrush = SelectObject(dc, fill);
    Rectangle(dc, x1, y1, Corner2.X, Corner2.Y);
    const HBRUSH chart = CreateSolidBrush(Colors[ChartColor].GetValue());
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, chart);
    Rectangle(dc, PlotArea->Left(), PlotArea->Top(), PlotArea->Right(), PlotArea->Bottom());
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(border);
    DeleteObject(fill);
    DeleteObject(chart);
    {
        const TXYSelectedFont font(dc, Settings.LabelFontHeight);
        SetBkMode(dc, TRANSPARENT);
        const wchar_t* title = Title.GetText();
        if (title != nullptr && title[0] != L'\0')
            TextOutW(dc, PlotArea->Left(), y1, title, static_cast<int>(std::wcslen(title)));
        PaintYDivisions(dc, inner);
        PaintXDivisions(dc, inner, lineHeight);
        PaintLegends(dc, lineHeight);
    }
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);
    Background = std::move(bitmap);
}

namespace {

// Paints an axis at most once per pixel: the label divisions' runs first
// (the last label of each, at its division's major line), then the lines'
// runs in order, each the line painted last of its run, which is the one
// that showed. A label goes between the lines of its division and those of
// the next, where the division-by-division painting put it.
template <class LinePixel, class PaintLine, class PaintLabel>
void PaintXYAxis(const TAxisLines& lines, int labelStep, int divisions, LinePixel linePixel,
                 PaintLine paintLine, PaintLabel paintLabel)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> labels;
    // In 64 bits: every count the dialog takes, INT_MAX included, has its
    // closing label.
    ForEachPixelRun(
        std::int64_t{divisions} / labelStep + 1,
        [&](std::int64_t label) { return linePixel(lines.MajorLine(label * labelStep)); },
        [&](std::int64_t, std::int64_t last, std::int64_t pixel) {
            labels.emplace_back(last * labelStep, pixel);
        });
    std::size_t next = 0;
    const auto paintLabelsBefore = [&](std::int64_t division) {
        for (; next < labels.size() && labels[next].first < division; ++next)
            paintLabel(labels[next].first, static_cast<int>(labels[next].second));
    };
    ForEachPixelRun(lines.Count(), linePixel,
                    [&](std::int64_t, std::int64_t last, std::int64_t pixel) {
                        paintLabelsBefore(lines.Division(last));
                        paintLine(lines.MinorLine(last) == 0, static_cast<int>(pixel));
                    });
    paintLabelsBefore(std::int64_t{divisions} + 1);
}

} // namespace

// Rows in double precision, from the top: line j of a division at top +
// j × step, its minor lines step / minor apart, the closing line at the
// bottom. The labels' values take the range in double, which the floats'
// range may exceed.
void TXYPlot::PaintYDivisions(HDC dc, const RECT& inner)
{
    const TXYPlotSettings& s = Settings;
    const int divisions = XYAtLeastOne(s.YMajorDivisions);
    const int minor = XYAtLeastOne(s.YMinorDivisions);
    const int labelStep = XYAtLeastOne(s.YLabelStep);
    const double step = static_cast<double>(inner.bottom - inner.top) / divisions;
    const double range = static_cast<double>(s.YMaximum) - static_cast<double>(s.YMinimum);
    const TAxisLines lines(divisions, minor);
    PaintXYAxis(
        lines, labelStep, divisions,
        [&](std::int64_t line) {
            return lines.Pixel(line, static_cast<double>(inner.top), step, inner.bottom, inner.top,
                               inner.bottom);
        },
        [&](bool major, int y) {
            DrawXYLine(dc, Colors[major ? YMajorColor : YMinorColor].GetValue(), 1, inner.left, y,
                       inner.right, y);
        },
        [&](std::int64_t j, int y) {
            const double value = s.YMaximum - static_cast<double>(j) * range / divisions;
            PaintYLabel(dc, static_cast<float>(value), y, inner);
        });
}

// Columns in single precision, from the left, as the rows; the labels'
// values take the X range in 64 bits.
void TXYPlot::PaintXDivisions(HDC dc, const RECT& inner, int lineHeight)
{
    const TXYPlotSettings& s = Settings;
    const int divisions = XYAtLeastOne(s.XMajorDivisions);
    const int minor = XYAtLeastOne(s.XMinorDivisions);
    const int labelStep = XYAtLeastOne(s.XLabelStep);
    const float step = static_cast<float>(inner.right - inner.left) / static_cast<float>(divisions);
    const auto range = static_cast<float>(std::int64_t{s.XMaximum} - s.XMinimum);
    const TAxisLines lines(divisions, minor);
    PaintXYAxis(
        lines, labelStep, divisions,
        [&](std::int64_t line) {
            return lines.Pixel(line, static_cast<float>(inner.left), step, inner.right, inner.left,
                               inner.right);
        },
        [&](bool major, int x) {
            DrawXYLine(dc, Colors[major ? XMajorColor : XMinorColor].GetValue(), 1, x,
                       std::int64_t{inner.top} + 1, x, std::int64_t{inner.bottom} - 1);
        },
        [&](std::int64_t i, int x) {
            const float value = static_cast<float>(s.XMinimum)
                + static_cast<float>(i) * range / static_cast<float>(divisions);
            PaintXLabel(dc, value, x, inner, lineHeight);
        });
}

SIZE TXYPlot::MeasureLabel(const wchar_t* text, const TMMIColor& color) const
{
    TMMILabel label(0, 0, text, 1);
    TTextPen pen(&color, nullptr);
    pen.SetStyle(Settings.LabelStyle);
    pen.SetHeight(Settings.LabelFontHeight);
    label.SetTextPen(&pen);
    const TGraphSpace space(5, 1);
    label.MeasureOnDisplay(&space);
    return {label.Width(), label.Height()};
}

void TXYPlot::PaintYLabel(HDC dc, float value, int y, const RECT& inner)
{
    char narrow[TrendNumberSize];
    FormatTrendNumber(value, narrow, 0);
    const std::wstring text(narrow, narrow + std::strlen(narrow));
    const SIZE size = MeasureLabel(text.c_str(), Colors[YLabelColor]);
    const std::int64_t top = std::int64_t{y} - size.cy / 2;
    const std::int64_t left = std::int64_t{inner.left} - size.cx - 2;
    const std::int64_t right = std::int64_t{PlotArea->Right()} + 2;
    const int length = static_cast<int>(text.size());
    if (Settings.LabelsOnLeft != 0 && XYCoordinatesFit({left, top}))
        TextOutW(dc, static_cast<int>(left), static_cast<int>(top), text.c_str(), length);
    if (Settings.LabelsOnRight != 0 && XYCoordinatesFit({right, top}))
        TextOutW(dc, static_cast<int>(right), static_cast<int>(top), text.c_str(), length);
}

void TXYPlot::PaintXLabel(HDC dc, float value, int x, const RECT& inner, int lineHeight)
{
    // A whole value as a whole number, also one beyond the int range.
    wchar_t text[64];
    std::swprintf(text, std::size(text), value != std::trunc(value) ? L"%.2f" : L"%.0f",
                  static_cast<double>(value));
    const SIZE size = MeasureLabel(text, Colors[XLabelColor]);
    const std::int64_t left = std::int64_t{x} - size.cx / 2;
    const std::int64_t below = std::int64_t{inner.bottom} + 2;
    const std::int64_t above = std::int64_t{PlotArea->Top()} - lineHeight;
    const int length = static_cast<int>(std::wcslen(text));
    if (Settings.LabelsOnBottom != 0 && XYCoordinatesFit({left, below}))
        TextOutW(dc, static_cast<int>(left), static_cast<int>(below), text, length);
    if (Settings.LabelsOnTop != 0 && XYCoordinatesFit({left, above}))
        TextOutW(dc, static_cast<int>(left), static_cast<int>(above), text, length);
}

void TXYPlot::PaintLegends(HDC dc, int lineHeight)
{
    const int x1 = Corner1.X;
    std::array<std::string, PenCount> texts;
    std::size_t longest = 0;
    const std::string* longestText = nullptr;
    for (int pen = PenCount - 1; pen >= 0; --pen) {
        const TXYValue* x = XValues[std::size_t(pen)].get();
        const TXYValue* y = YValues[std::size_t(pen)].get();
        texts[std::size_t(pen)] = XYLegendText(x, y);
        const bool bothInUse =
            x != nullptr && y != nullptr && x->IsInUse() != 0 && y->IsInUse() != 0;
        if (bothInUse && Pens[std::size_t(pen)].RuntimeLegend == 0)
            continue;
        if (longestText == nullptr || texts[std::size_t(pen)].size() > longest) {
            longestText = &texts[std::size_t(pen)];
            longest = longestText->size();
        }
    }
    // The largest font from the label font's height down to 5 in which the
    // longest text fits beside the legend lines; when none does, the label
    // font that is selected.
    const std::int64_t room = std::int64_t{PlotArea->Right()} - x1 - 10;
    HFONT fitting = nullptr;
    for (int height = Settings.LabelFontHeight; height >= 5 && fitting == nullptr; --height) {
        const HFONT font = CreateXYLabelFont(height);
        const HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{};
        const std::string& text = longestText != nullptr ? *longestText : texts[0];
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        lineHeight = XYFontMetrics(dc).first;
        SelectObject(dc, previous);
        if (size.cx < room)
            fitting = font;
        else
            DeleteObject(font);
    }
    const HGDIOBJ previous = fitting != nullptr ? SelectObject(dc, fitting) : nullptr;
    std::int64_t y = std::int64_t{Corner2.Y} - lineHeight - 1;
    for (int pen = PenCount - 1; pen >= 0; --pen) {
        const TXYPlotPen& p = Pens[std::size_t(pen)];
        const std::string& text = texts[std::size_t(pen)];
        if (p.RuntimeLegend == 0 || !XTagConfigured(XValues[std::size_t(pen)].get())
            || text.empty())
            continue;
        const std::int64_t middle = y + lineHeight / 2;
        DrawXYLine(dc, p.Color.GetValue(), lineHeight / 3, std::int64_t{x1} + 5, middle,
                   std::int64_t{x1} + 55, middle);
        if (XYCoordinatesFit({std::int64_t{x1} + 65, y}))
            TextOutA(dc, static_cast<int>(std::int64_t{x1} + 65), static_cast<int>(y), text.c_str(),
                     static_cast<int>(text.size()));
        y -= lineHeight;
    }
    if (fitting != nullptr) {
        SelectObject(dc, previous);
        DeleteObject(fitting);
    }
}

void TXYPlot::Draw(TPort* port)
{
    const std::lock_guard lock(PointLock);
    if (port == nullptr || Frame == nullptr || PlotArea == nullptr || !Background || !XValues[0]
        || !YValues[0])
        return;
    const HDC dc = port->GetDC();
    if (dc == nullptr)
        return;
    TBitmapHolder painted;
    if (!IsConfiguratorMode())
        painted = PaintPens(dc);
    const HBITMAP source = painted ? painted.get() : Background.get();
    TMathRect area(Corner1.X, Corner1.Y, Corner2.X, Corner2.Y);
    if (TGraphSpace* space = port->GetGraphSpace())
        area.MapToDevice(*space);
    if (Opacity >= 255) {
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(memory, source);
        StretchBlt(dc, area.Left(), area.Top(), area.Width(), area.Height(), memory, 0, 0, Width(),
                   Height(), SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    } else {
        TMMIBitmap picture(0, 0, 0, 0, 1);
        picture.SetFromBitmapHandle(source, nullptr);
        DrawBitmapThroughGdiplus(dc, nullptr, picture,
                                 {area.Left(), area.Top(), area.Right(), area.Bottom()}, Opacity);
    }
}

TXYPlot::TBitmapHolder TXYPlot::PaintPens(HDC target)
{
    const int width = std::max(Width(), 1);
    const int height = std::max(Height(), 1);
    TBitmapHolder copy(CreateCompatibleBitmap(target, width, height));
    const HDC from = CreateCompatibleDC(target);
    const HDC to = CreateCompatibleDC(target);
    if (!copy || from == nullptr || to == nullptr) {
        if (from != nullptr)
            DeleteDC(from);
        if (to != nullptr)
            DeleteDC(to);
        return {};
    }
    const HGDIOBJ previousFrom = SelectObject(from, Background.get());
    const HGDIOBJ previousTo = SelectObject(to, copy.get());
    BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    for (int pen = 0; pen < PenCount; ++pen)
        DrawPen(to, pen);
    SelectObject(from, previousFrom);
    SelectObject(to, previousTo);
    DeleteDC(from);
    DeleteDC(to);
    return copy;
}

void TXYPlot::DrawPen(HDC dc, int pen)
{
    const std::lock_guard lock(PointLock);
    const TPointList* points = PointLists.at(std::size_t(pen)).get();
    if (points == nullptr || PlotArea == nullptr)
        return;
    const TXYPlotSettings& s = Settings;
    const float inset = static_cast<float>(s.Inset);
    const float left = static_cast<float>(PlotArea->Left()) + inset;
    const float top = static_cast<float>(PlotArea->Top()) + inset;
    const float right = static_cast<float>(PlotArea->Right()) - inset;
    const float bottom = static_cast<float>(PlotArea->Bottom()) - inset;
    const TXYPlotPen& p = Pens[std::size_t(pen)];
    const float w = static_cast<float>(p.Width);
    const HPEN line = CreatePen(PS_SOLID, p.Width, p.Color.GetValue());
    const HBRUSH fill = CreateSolidBrush(p.Color.GetValue());
    const HGDIOBJ previousPen = SelectObject(dc, line);
    const HGDIOBJ previousBrush = SelectObject(dc, fill);
    bool first = true;
    for (const auto& [x, y] : *points) {
        float px = XYPosition(x, static_cast<float>(s.XMinimum), static_cast<float>(s.XMaximum),
                              left, right);
        float py = XYPosition(y, s.YMinimum, s.YMaximum, bottom, top);
        if (px - w < left)
            px = left + w;
        if (px + w > right)
            px = right - w;
        if (py - w < top)
            py = top + w;
        if (py + w > bottom)
            py = bottom - w;
        px -= static_cast<float>(Corner1.X);
        py -= static_cast<float>(Corner1.Y);
        Ellipse(dc, int(px - w), int(py - w), int(px + w), int(py + w));
        if (first)
            MoveToEx(dc, int(px), int(py), nullptr);
        else if (p.ConnectingLines != 0)
            LineTo(dc, int(px), int(py));
        first = false;
    }
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(line);
    DeleteObject(fill);
}
