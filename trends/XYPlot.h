#pragma once
// The XY plot graphic: a group that plots up to six pens of X/Y pairs, each
// pen's X coordinates from one table tag and its Y coordinates from another.
// It shows a title, a frame of axes with major and minor divisions and value
// labels, and a legend line per pen that asks for one.
//
// Its one member is the frame rectangle that gives the plot its bounds. A
// layout measures the margins and pre-draws everything that does not depend
// on tag values into a background bitmap; drawing copies that bitmap, and at
// run time draws the pens' points on a copy of it. Nothing of the layout is
// streamed: a read plot lays itself out again.

#include "dynattr/DrawWindowSet.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/color/MMIColor.h"
#include "shapes/Picture.h"
#include "trends/ChartGeometry.h"
#include "trends/XYValue.h"

#include <windows.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class TPort;
class TRectangle;

// The settings of the axes, the labels and the margins, in the order the
// record stores them.
struct TXYPlotSettings {
    int Inset = 1;
    int XMajorDivisions = 5;
    int XMinorDivisions = 2;
    int XLabelStep = 1;
    int YMajorDivisions = 5;
    int YMinorDivisions = 2;
    int YLabelStep = 1;
    float YMaximum = 100.0F;
    float YMinimum = 0.0F;
    int XMaximum = 100;
    int XMinimum = 0;
    int LabelStyle = 0;
    int LabelFontHeight = 14;
    int SideMargin = 40;
    int TopMargin = 30;
    int AllowRangeChange = 1;
    int LabelsOnLeft = 1;
    int LabelsOnRight = 0;
    int LabelsOnTop = 0;
    int LabelsOnBottom = 1;
};

// What each pen shows besides its tags.
struct TXYPlotPen {
    int RuntimeLegend = 0;
    int Width = 1;
    int ConnectingLines = 0;
    TMMIColor Color{0, 0, 0};
};

class TXYPlot : public TPicture, public TScaledFrame {
  public:
    // The graphic base part; the title (wide string pointer, 8-bit before
    // "A8.5o"); nine colour pointers; the settings (the Y range as raw
    // floats, whole numbers before "A8.3n"); object and window id; the label
    // flags; per pen its legend flag, X and Y value, width and embedded
    // colour; then the six connecting-lines flags from "A5.0c".
    class Streamer : public owl::TStreamerFor<TXYPlot> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The colours, in their stored order.
    enum TColorIndex : int {
        ChartColor,
        BorderColor,
        XMajorColor,
        XMinorColor,
        XLabelColor,
        YMajorColor,
        YMinorColor,
        YLabelColor,
        BackgroundColor,
        ColorCount
    };

    static constexpr int PenCount = 6;
    static constexpr int MinimumWidth = 120;
    static constexpr int MinimumHeight = 90;
    // A point of a pen: its X and its Y value.
    using TPointList = std::vector<std::pair<float, float>>;

    // An empty plot for copies: no window, no title, black colours, the
    // pens' values, labels left and bottom.
    TXYPlot();
    // The plot the XY tool places on the dragged rectangle of the window, at
    // least 120 wide and 90 high from the first corner, with the defaults,
    // laid out.
    TXYPlot(TDrawWindowRef* window, int x1, int y1, int x2, int y2, int sharedTools);
    // No corners and no layout, for the stream to fill.
    explicit TXYPlot(owl::streamable_init);
    ~TXYPlot() override;

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TXYPlot; }
    const char* NameOf() const override { return "TXYPlot"; }
    const char* GetTypeLabel() const override { return "XYPlot"; }
    // Its settings are its own, not dynamic attributes, and attribute
    // commands on selections leave it out.
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }
    int CanRotate() const override { return 0; }
    // Equal attribute containers, titles, colours, divisions, ranges, label
    // flags, pens and pen values (IsSameAs); corners, ids, inset, label
    // steps, label style, font height and margins take no part.
    bool IsEqual(const Object& other) const override;

    // Every pen without values gets an X and a Y value; the run-time and
    // layout parts are emptied.
    void InitPens();
    // The defaults of a placed plot: a new object id on first write, the
    // window found by its id, pens, title, colours and settings.
    void SetDefaults();
    // The graphic part, the ids and the window, the pens with clones of
    // their values, the colours, the title and the settings, then a layout;
    // null changes nothing.
    void CopyFrom(const TXYPlot* source);

    // Scales as a group, then back to at least 120 by 90 (a size scaled to
    // nothing takes the minimum directly), then lays out.
    void ScaleByRatio(TScaleRatio x, TScaleRatio y) override;
    void FlipHorizontal(const TMMIPoint& axis) override;
    void FlipVertical(const TMMIPoint& axis) override;
    // The corners are the frame's moved out by one unit.
    void RecalcBounds() override;
    // The frame's second corner moves to the point; the bounds follow.
    void SetFrameCorner(const TMMIPoint* point) override;
    // Run mode: the graphic's preparation, the window, a new layout.
    void PrepareRuntime(TRuntimeWindow* window) override;
    // The extent is the plot's bounds.
    void ComputeRuntimeExtent() override;
    // The graphic's report, then the plot's settings and its pens in use.
    void WriteReport() const override;

    // The tags of the tag tip: for each pen whose X tag is configured and
    // whose X and Y tags are both control-engine tags, an input line for
    // the X tag and one for the Y tag.
    void DescribeInputs(char* text) const;
    // Replaces the first occurrence in the title; whether it changed.
    bool ReplaceInTitle(const wchar_t* find, const wchar_t* replacement);

    // Keeps the corners, drops the plot area and lays out again; whether it
    // could (BuildBackground).
    virtual bool Rebuild();
    // The layout: margins, frame, plot area and, with a window, the
    // background bitmap. False, with neither plot area nor background and
    // the frame as it was, for a plot larger than a window shows, or when
    // the corners, the frame, the margins, the plot area or the area inside
    // it by the inset would leave the int range (corners and settings of a
    // damaged file).
    bool BuildBackground();
    // The background (in the configurator) or the pens drawn on a copy of
    // it (at run time), at the graphic's opacity; nothing without a layout.
    void Draw(TPort* port) override;
    // One pen's points, in the background's coordinates.
    void DrawPen(HDC dc, int pen);

    // A table value of one of the pens' tags; kind is the subscription id
    // of the value whose tag it is. Values come from other threads.
    void OnTagValue(TTag* source, TValue value, int kind, int index,
                    const FILETIME* timeStamp) override;
    void Refresh(int) override {}
    // The first pen one of whose values has the subscription id, or -1.
    int FindPen(int id) const;
    // The table into the pen's X (Y) vector, element by element while both
    // last.
    void StoreXValues(int pen, const TValue& value);
    void StoreYValues(int pen, const TValue& value);

    // The engine-status colours of the pens whose X tag is bound to the
    // engine: a pen's own colour is saved the first time; Restore gives the
    // saved colours back.
    void ShowCommFailureColor(int engineId);
    void ShowLastKnownValueColor(int engineId);
    void RestorePenColors(int engineId);
    // Every pen takes the colour, its own colour saved first.
    void SetAllPenColors(const TMMIColor* color);

    // The window that shows the plot, and its id.
    TDrawWindowRef* GetWindow() const { return Window.Get(); }
    int GetWindowId() const { return Window.Id(); }
    // Links the window (and its id) and lays out again.
    void SetWindow(TDrawWindowRef* window);

    TXYValue* GetPenXValue(int pen) const { return XValues.at(std::size_t(pen)).get(); }
    TXYValue* GetPenYValue(int pen) const { return YValues.at(std::size_t(pen)).get(); }
    const TXYPlotPen& GetPen(int pen) const { return Pens.at(std::size_t(pen)); }
    TXYPlotPen& EditPen(int pen) { return Pens.at(std::size_t(pen)); }
    const TMMIColor* GetSavedPenColor(int pen) const
    {
        return SavedPenColors.at(std::size_t(pen)).get();
    }
    // The pen's current points, null before its first run-time value.
    const TPointList* GetPointList(int pen) const { return PointLists.at(std::size_t(pen)).get(); }
    const TXYPlotSettings& GetSettings() const { return Settings; }
    TXYPlotSettings& EditSettings() { return Settings; }
    const TMMIColor& GetColor(TColorIndex index) const { return Colors[index]; }
    TMMIColor& GetColor(TColorIndex index) { return Colors[index]; }
    TVantikStringW& GetTitle() { return Title; }
    const TVantikStringW& GetTitle() const { return Title; }

    // The layout's pieces: null before a layout, and the plot area and the
    // background without a window.
    TRectangle* GetFrame() const { return Frame; }
    const TRectangle* GetPlotArea() const { return PlotArea.get(); }
    HBITMAP GetBackground() const { return Background.get(); }
    // The margins of the last layout.
    int GetLeftMargin() const { return LeftMargin; }
    int GetRightMargin() const { return RightMargin; }

    // A placed plot's colour of the index.
    static TMMIColor DefaultColor(int index);

    // The counter of the XY plots' object ids: a new plot takes the next
    // value when it is first written; reading raises it to the ids read.
    static std::uint32_t GetIdCounter();
    static void SetIdCounter(std::uint32_t value);

  private:
    struct TBitmapDeleter {
        void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
    };
    using TBitmapHolder = std::unique_ptr<std::remove_pointer_t<HBITMAP>, TBitmapDeleter>;

    // Nine black colours, as an empty plot holds them.
    static std::array<TMMIColor, ColorCount> BlackColors();
    // What a layout measures with the label font, and the plot area it
    // gives; none when the layout cannot be made (BuildBackground).
    struct TMeasuredLayout {
        int LineHeight = 0;
        int LeftMargin = 0;
        int RightMargin = 0;
        TWideCorners PlotArea;
    };
    std::optional<TMeasuredLayout> MeasureLayout(HDC measuring) const;
    // Whether the plot can be laid out, measured on the screen: a read that
    // lays nothing out checks what the layout would.
    bool CanLayOut() const;
    // The layout's steps.
    std::optional<std::pair<int, int>> ComputeMargins(int averageWidth) const;
    void ReplaceFrame(TRectangle* frame);
    void PaintBackground(HDC measuring, int lineHeight, const RECT& inner);
    void PaintYDivisions(HDC dc, const RECT& inner);
    void PaintXDivisions(HDC dc, const RECT& inner, int lineHeight);
    void PaintYLabel(HDC dc, float value, int y, const RECT& inner);
    void PaintXLabel(HDC dc, float value, int x, const RECT& inner, int lineHeight);
    void PaintLegends(HDC dc, int lineHeight);
    // The width and height of the text as a label of the label style, font
    // height and colour measures it.
    SIZE MeasureLabel(const wchar_t* text, const TMMIColor& color) const;
    // The background with the pens drawn on it, for run-time drawing.
    TBitmapHolder PaintPens(HDC target);
    // The engine's pens take the colour, their own saved first.
    void ShowEngineColor(int engineId, COLORREF color);
    bool PenOfEngine(int pen, int engineId) const;
    void InvalidateWhole(bool erase) const;

    TDrawWindowLink<TDrawWindowRef> Window;
    TVantikStringW Title;
    std::array<TMMIColor, ColorCount> Colors = BlackColors();
    TXYPlotSettings Settings;
    std::array<TXYPlotPen, PenCount> Pens;
    std::array<std::unique_ptr<TMMIColor>, PenCount> SavedPenColors;
    std::array<std::unique_ptr<TXYValue>, PenCount> XValues;
    std::array<std::unique_ptr<TXYValue>, PenCount> YValues;
    std::array<std::unique_ptr<TPointList>, PenCount> PointLists;
    std::unique_ptr<TRectangle> PlotArea;
    // Owned by the group part.
    TRectangle* Frame = nullptr;
    TBitmapHolder Background;
    int LeftMargin = 0;
    int RightMargin = 0;
    // Held while values, point lists and pen colours change or draw: values
    // come from other threads.
    mutable std::recursive_mutex PointLock;
};
