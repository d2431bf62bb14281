// The XY plot's layout into a background bitmap, and its drawing: the
// background alone in the configurator, the pens' points on a copy of it at
// run time.

#include "trends/XYPlot.h"

#include "foundation/system/ProgramMode.h"
#include "foundation/text/TrendNumber.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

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

void DrawXYLine(HDC dc, COLORREF color, int width, int x1, int y1, int x2, int y2)
{
    const HPEN pen = CreatePen(PS_SOLID, width, color);
    const HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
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

void TXYPlot::Rebuild()
{
    const std::lock_guard lock(PointLock);
    const TMMIPoint first = Corner1;
    const TMMIPoint second = Corner2;
    PlotArea.reset();
    SetCorners(first.X, first.Y, second.X, second.Y);
    BuildBackground();
}

void TXYPlot::BuildBackground()
{
    const std::lock_guard lock(PointLock);
    Background.reset();
    PlotArea.reset();
    if (Window.Get() == nullptr)
        Window.FindById(Window.Id());
    TDrawWindowRef* window = Window.Get();
    const HWND handle = window != nullptr ? window->GetWindowHandle() : nullptr;
    const HDC measuring = GetDC(handle);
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
    ComputeMargins(averageWidth);
    const int x1 = Corner1.X;
    const int y1 = Corner1.Y;
    const int x2 = Corner2.X;
    const int y2 = Corner2.Y;
    auto* frame = new TRectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 1);
    // Without a window nothing is drawn; the frame stays, so that the plot
    // keeps its bounds through moves, scaling and copies.
    if (window != nullptr) {
        PlotArea = std::make_unique<TRectangle>(x1 + LeftMargin, y1 + Settings.TopMargin,
                                                x2 - RightMargin, y2 - lineHeight * lines, 1);
        const int inset = Settings.Inset;
        const RECT inner{PlotArea->Left() + inset, PlotArea->Top() + inset,
                         PlotArea->Right() - inset, PlotArea->Bottom() - inset};
        PaintBackground(measuring, lineHeight, inner);
    }
    ReleaseDC(handle, measuring);
    ReplaceFrame(frame);
}

void TXYPlot::ComputeMargins(int averageWidth)
{
    const TXYPlotSettings& s = Settings;
    LeftMargin = RightMargin = s.SideMargin;
    if (s.LabelsOnLeft == 0)
        LeftMargin = PrintedLength("%.1f", s.XMinimum) * averageWidth;
    if (s.LabelsOnRight == 0)
        RightMargin = PrintedLength("%.1f", s.XMaximum) * averageWidth;
    if (s.YMaximum < 0.001F || (s.YMinimum < 0.001F && s.YMinimum != 0.0F))
        LeftMargin += 5 * averageWidth;
    const int longest = std::max(TrendNumberLength(s.YMaximum), TrendNumberLength(s.YMinimum));
    if (longest >= 5)
        LeftMargin += (longest - 3) * averageWidth;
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

void TXYPlot::PaintYDivisions(HDC dc, const RECT& inner)
{
    const TXYPlotSettings& s = Settings;
    const int divisions = XYAtLeastOne(s.YMajorDivisions);
    const int minor = XYAtLeastOne(s.YMinorDivisions);
    const int labelStep = XYAtLeastOne(s.YLabelStep);
    const double step = static_cast<double>(inner.bottom - inner.top) / divisions;
    for (int j = 0; j <= divisions; ++j) {
        const double y = j == divisions ? inner.bottom : inner.top + j * step;
        DrawXYLine(dc, Colors[YMajorColor].GetValue(), 1, inner.left, int(y), inner.right, int(y));
        if (j < divisions)
            for (int k = 1; k < minor; ++k) {
                const int minorY = static_cast<int>(y + k * step / minor);
                DrawXYLine(dc, Colors[YMinorColor].GetValue(), 1, inner.left, minorY, inner.right,
                           minorY);
            }
        if (j % labelStep == 0) {
            const float value = s.YMaximum
                - static_cast<float>(j) * (s.YMaximum - s.YMinimum) / static_cast<float>(divisions);
            PaintYLabel(dc, value, static_cast<int>(y), inner);
        }
    }
}

void TXYPlot::PaintXDivisions(HDC dc, const RECT& inner, int lineHeight)
{
    const TXYPlotSettings& s = Settings;
    const int divisions = XYAtLeastOne(s.XMajorDivisions);
    const int minor = XYAtLeastOne(s.XMinorDivisions);
    const int labelStep = XYAtLeastOne(s.XLabelStep);
    const float step = static_cast<float>(inner.right - inner.left) / static_cast<float>(divisions);
    for (int i = 0; i <= divisions; ++i) {
        const float x = i == divisions
            ? static_cast<float>(inner.right)
            : static_cast<float>(inner.left) + static_cast<float>(i) * step;
        DrawXYLine(dc, Colors[XMajorColor].GetValue(), 1, int(x), inner.top + 1, int(x),
                   inner.bottom - 1);
        if (i < divisions)
            for (int k = 1; k < minor; ++k) {
                const int minorX =
                    static_cast<int>(x + static_cast<float>(k) * step / static_cast<float>(minor));
                DrawXYLine(dc, Colors[XMinorColor].GetValue(), 1, minorX, inner.top + 1, minorX,
                           inner.bottom - 1);
            }
        if (i % labelStep == 0) {
            const float value = static_cast<float>(s.XMinimum)
                + static_cast<float>(i) * static_cast<float>(s.XMaximum - s.XMinimum)
                    / static_cast<float>(divisions);
            PaintXLabel(dc, value, static_cast<int>(x), inner, lineHeight);
        }
    }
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
    const int top = y - size.cy / 2;
    const int length = static_cast<int>(text.size());
    if (Settings.LabelsOnLeft != 0)
        TextOutW(dc, inner.left - size.cx - 2, top, text.c_str(), length);
    if (Settings.LabelsOnRight != 0)
        TextOutW(dc, PlotArea->Right() + 2, top, text.c_str(), length);
}

void TXYPlot::PaintXLabel(HDC dc, float value, int x, const RECT& inner, int lineHeight)
{
    wchar_t text[64];
    if (value != std::trunc(value))
        std::swprintf(text, std::size(text), L"%.2f", static_cast<double>(value));
    else
        std::swprintf(text, std::size(text), L"%d", static_cast<int>(value));
    const SIZE size = MeasureLabel(text, Colors[XLabelColor]);
    const int left = x - size.cx / 2;
    const int length = static_cast<int>(std::wcslen(text));
    if (Settings.LabelsOnBottom != 0)
        TextOutW(dc, left, inner.bottom + 2, text, length);
    if (Settings.LabelsOnTop != 0)
        TextOutW(dc, left, PlotArea->Top() - lineHeight, text, length);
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
    const int room = PlotArea->Right() - x1 - 10;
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
    int y = Corner2.Y - lineHeight - 1;
    for (int pen = PenCount - 1; pen >= 0; --pen) {
        const TXYPlotPen& p = Pens[std::size_t(pen)];
        const std::string& text = texts[std::size_t(pen)];
        if (p.RuntimeLegend == 0 || !XTagConfigured(XValues[std::size_t(pen)].get())
            || text.empty())
            continue;
        const int middle = y + lineHeight / 2;
        DrawXYLine(dc, p.Color.GetValue(), lineHeight / 3, x1 + 5, middle, x1 + 55, middle);
        TextOutA(dc, x1 + 65, y, text.c_str(), static_cast<int>(text.size()));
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
