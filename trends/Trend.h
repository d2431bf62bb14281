#pragma once
// The trend graphic: a group that plots up to four tag values against time,
// scrolling from right to left, with a title, a chart area, a border,
// horizontal and vertical grids and value and time labels. Its pens are the
// engine-driven attributes of kinds 0 to 3 in its own attribute container.
//
// Its one member is an invisible frame rectangle that gives the trend its
// bounds; what it shows is laid out from its settings into pieces of
// ordinary graphics that the trend owns and draws itself (Relayout). The
// pieces are never streamed: a read trend lays itself out again, unless read
// under TUnlaidChartReads (the trend manager's copies), when it builds only
// its frame.

#include "foundation/text/VantikStringW.h"
#include "graphics/color/MMIColor.h"
#include "shapes/Picture.h"

#include <array>
#include <memory>
#include <mutex>
#include <optional>

class TLine;
class TMMILabel;
class TPort;
class TPolyline;
class TRectangle;
class TTrendPen;
struct TReplaceTagRequest;

// The 22 settings stored as one run, in their stored order.
struct TTrendSettings {
    enum TUnits : int { Milliseconds = 0, Seconds = 1, Minutes = 2, Hours = 3 };
    enum TYLabels : int { YLabelsLeft = 0, YLabelsRight = 1, YLabelsRightAndLeft = 2 };
    enum TXLabels : int { XLabelsTop = 0, XLabelsBottom = 1, XLabelsTopAndBottom = 2 };
    // Either axis: no labels.
    static constexpr int LabelsNone = 3;

    int TimeSpanUnits = Seconds;
    int TimeSpan = 60;
    int RefreshGroup = 0;
    int BorderWidth = 1;
    int XMajorDivisions = 4;
    int XMinorDivisions = 2;
    int XLabelInterval = 1;
    int YMajorDivisions = 5;
    int YMinorDivisions = 4;
    int YLabelInterval = 1;
    int YLabelsPosition = YLabelsLeft;
    int XLabelsPosition = XLabelsBottom;
    int LabelHours = 1;
    int LabelMinutes = 1;
    int LabelSeconds = 1;
    int YMaximum = 100;
    int YMinimum = 0;
    int LabelFontKind = 7;
    int LabelFontStyle = 0;
    int LabelFontHeight = 9;
    int HorizontalMargin = 30;
    int VerticalMargin = 15;

    bool operator==(const TTrendSettings&) const = default;
};

class TTrend : public TPicture, public TScaledContainer {
  public:
    // The graphic base part; the title (wide string pointer, 8-bit before
    // "A8.5o"); the eight colours (pointers); the 22 settings; the disable
    // mode from "2.4.5"; trend id and window id from "A4.0g".
    class Streamer : public owl::TStreamerFor<TTrend> {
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
        ColorCount
    };
    // When the trend stops scanning (string ids 1925 + mode).
    enum TDisableMode : int {
        DisableNever = 0,
        DisableClosed = 1,
        DisableMinimized = 2,
        DisableClosedOrMinimized = 3
    };

    static constexpr int PenCount = 4;
    // The message that asks the trend's window to advance the trend
    // (lParam): WM_USER + 101.
    static constexpr UINT AdvanceMessage = WM_USER + 101;
    // Six days: a time that says the time base has not started, or that
    // there is no sample yet.
    static constexpr int NotStarted = 518400000;
    static constexpr int MsPerDay = 86400000;
    static constexpr int MinimumWidth = 90;
    static constexpr int MinimumHeight = 45;

    // An empty trend for copies: empty title, black colours, no pens, no
    // pieces.
    TTrend();
    // The trend the trend tool places on the dragged rectangle, at least 90
    // wide and 45 high from the first corner, with the default settings,
    // four pens not in use, and laid out.
    TTrend(int x1, int y1, int x2, int y2, int sharedTools);
    // No corners and no pieces, for the stream to fill.
    explicit TTrend(owl::streamable_init);
    ~TTrend() override;

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TTrend; }
    const char* NameOf() const override { return "TTrend"; }
    const char* GetTypeLabel() const override { return "Trend"; }
    // Its settings are its own, not dynamic attributes, and attribute
    // commands on selections leave it out.
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }
    int CanRotate() const override { return 0; }
    // Equal pens (the attribute containers), titles, colours, settings,
    // disable modes and scan group handles; ids, corners and the scan
    // registered flag take no part.
    bool IsEqual(const Object& other) const override;

    // Copies the graphic part with the pens, the ids, clones of the title
    // and the colours, the settings, the disable mode and the run-time
    // flags, then lays out; null changes nothing.
    void CopyFrom(const TTrend* other);
    // A copy as CopyFrom makes it, but holding only its frame, not laid out:
    // the trend manager keeps such copies to write them, and lays one out
    // only when it runs.
    std::unique_ptr<TTrend> UnlaidCopy() const;
    // Whether the pieces are built.
    bool IsLaidOut() const { return ChartGroup != nullptr; }

    // The group moves, and the pieces with it.
    void MoveBy(const TMMIPoint& delta) override;
    // Scales as a group, then back to at least 90 by 45 (a size scaled to
    // nothing takes the minimum directly), then lays out.
    void ScaleByRatio(TScaleRatio x, TScaleRatio y) override;
    // The group flips; the layout then reads as before.
    void FlipHorizontal(const TMMIPoint& axis) override;
    void FlipVertical(const TMMIPoint& axis) override;
    // The corners are the frame rectangle's moved out by one unit.
    void RecalcBounds() override;
    // The frame rectangle's second corner moves to the point.
    void SetSecondCorner(const TMMIPoint* point) override;
    // The project-wide rescale: each axis whose factor is not 1 scales the
    // first corner's coordinate and the size (truncated); then bounds and
    // layout.
    void Rescale(double xFactor, double yFactor);
    void RescaleContainer(double xFactor, double yFactor) override { Rescale(xFactor, yFactor); }

    // The graphic's report, then the title, the pens in use, the colours,
    // the time settings and both axes.
    void WriteReport() const override;
    // The trend's part of the Replace Tags command: the title when the
    // request changes object texts, and the tags of the pens in use.
    void ReplaceTags(const TReplaceTagRequest& request);
    // Replaces the first occurrence in the title; whether it changed.
    bool ReplaceTitleText(const wchar_t* find, const wchar_t* replacement);

    // Lays the pieces out again from the settings; the corners stay. False,
    // with no pieces, when the frame, the chart or the plot rectangle would
    // leave the int range (corners and margins of a damaged file).
    virtual bool Relayout();
    // Empties the four traces; the pens forget the points of their last
    // columns.
    virtual void ResetTraces();

    // Run mode: the graphic's preparation, then empty traces and time
    // labels, the plot rectangle, the time scale and a time base not yet
    // started.
    void PrepareRuntime(TRuntimeWindow* window) override;
    // The extent is the trend's bounds.
    void ComputeRuntimeExtent() override;
    // A value of pen kind's tag: the first starts the time base; each is
    // merged into the pen's open column at the right edge. Values may come
    // from other threads.
    void OnFloatValue(float value, int kind, int index, const FILETIME* timeStamp) override;
    void OnIntValue(int value, int kind, int index, const FILETIME* timeStamp) override;
    void OnStringValue(const char*, int, int, const FILETIME*) override {}
    // Asks the trend's window to advance the trend: posts AdvanceMessage
    // unless one is pending, and sends it when the post fails.
    void Refresh(int) override;
    // The window's answer to AdvanceMessage: the plot scrolls left by the
    // time elapsed up to the latest sample, what left the plot is trimmed
    // and new grid lines and time labels come in from the right.
    virtual void AdvanceTime();
    // Removes from the group what scrolled left of the clip rectangle
    // (member groups up to the first member still inside; leading trace
    // points but the one that still reaches the left edge).
    virtual void TrimScrolled(TPicture& group, const TMathRect& clip);
    // Whether a value arrived since the last time advance.
    int HaveValuesChanged() const;
    int IsRefreshPending() const { return RefreshPending; }
    int GetWindowStart() const { return WindowStart; }
    int GetLastDrawnTime() const { return LastDrawnTime; }
    int GetLatestSampleTime() const { return LatestSampleTime; }
    double GetMsPerPixel() const { return MsPerPixel; }
    double GetMajorMs() const { return MajorMs; }
    double GetMinorMs() const { return MinorMs; }
    double GetLabelMs() const { return LabelMs; }
    // Held while the traces change or draw: values come from other threads.
    std::recursive_mutex& GetTraceLock() const { return TraceLock; }

    // Draws the pieces in their three clip regions (the chart, the plot's
    // interior, the plot's width at full height), each at the trend's
    // opacity; the frame rectangle never shows.
    void Draw(TPort* port) override;
    void DrawWithPortTools(TPort* port) override;
    void Invalidate(TPort* port) override;
    void InvalidateNoErase(TPort* port) override;

    // The pieces, null before a layout.
    TRectangle* GetChartRectangle() const { return ChartRect; }
    TPicture* GetValueLabels() const { return ValueLabels; }
    TPicture* GetHorizontalMajorLines() const { return HorizontalMajor; }
    TPicture* GetHorizontalMinorLines() const { return HorizontalMinor; }
    TPicture* GetVerticalMajorLines() const { return VerticalMajor; }
    TPicture* GetVerticalMinorLines() const { return VerticalMinor; }
    TPicture* GetTimeLabels() const { return TimeLabels; }
    TPolyline* GetTrace(int number) const { return Traces.at(static_cast<std::size_t>(number)); }
    // The plot area: the chart rectangle less the border; kept only in run
    // mode.
    const TMathRect* GetPlotRectangle() const { return PlotRect.get(); }

    // The pen of the number (0 to 3), null when there is none.
    TTrendPen* GetPen(int number) const;
    const TTrendSettings& GetSettings() const { return Settings; }
    TTrendSettings& EditSettings() { return Settings; }
    const TMMIColor& GetColor(TColorIndex index) const { return Colors[index]; }
    TMMIColor& GetColor(TColorIndex index) { return Colors[index]; }
    // The title shown above the plot.
    TVantikStringW& GetTitle() { return Title; }
    const TVantikStringW& GetTitle() const { return Title; }

    int GetTrendId() const { return TrendId; }
    void SetTrendId(int id) { TrendId = id; }
    int GetWindowId() const { return WindowId; }
    void SetWindowId(int id) { WindowId = id; }
    int GetDisableMode() const { return DisableMode; }
    void SetDisableMode(int mode) { DisableMode = mode; }
    int GetScanGroupHandle() const { return ScanGroupHandle; }
    void SetScanGroupHandle(int handle) { ScanGroupHandle = handle; }
    int IsScanRegistered() const { return ScanRegistered; }
    void SetScanRegistered(int registered) { ScanRegistered = registered; }
    // Set by reading a negative (switching-marked) trend id.
    int HasSwitchingMark() const { return SwitchingMark; }
    // The frame rectangle, the trend's one member; null before a layout.
    TRectangle* GetFrame() const { return Frame; }

  private:
    // Counts, intervals and steps the dialogs keep above zero; a file may
    // hold anything, so layout and time scale take values below 1 as 1 (the
    // settings stay).
    static int AtLeastOne(int value);
    // CopyFrom without the layout.
    void CopyUnlaidFrom(const TTrend& other);
    // The defaults of a placed trend: title, colours, settings, four pens.
    void ApplyDefaults();
    // Replaces the frame rectangle by a new one inside the corners; false,
    // with the frame as it was, when the corners, the frame or the bounds
    // it gives leave the int range.
    bool BuildFrame();
    // The chart rectangle: the corners less the margins; none for a trend
    // larger than a window shows, or when the chart or the plot rectangle
    // inside it leaves the int range or is larger than a window shows.
    std::optional<TMathRect> LayoutChart() const;
    // The layout's steps.
    bool BuildPieces();
    // The chart rectangle moved in by the border width; none when that
    // leaves the int range.
    void MakePlotRectangle();
    void BuildValueGrid();
    void BuildTimeGrid();
    void AddValueLabel(int value, int y);
    // A time label at x: the time (ms of the day) formatted, or without one
    // the pattern of the shown fields ("HH:MM:SS"); none when it would
    // overlap the label before it.
    void AddTimeLabel(int x, const unsigned* time);
    TLine* MakeHorizontalLine(int y) const;
    TLine* MakeVerticalLine(int x) const;
    void DrawExampleRamp();
    void DrawExampleSine();
    void DeletePieces();
    // The run-time steps.
    void ComputeTimeScale();
    void ReservePoints();
    void PlotSample(TTrendPen& pen, float value, TPolyline& trace);
    void AddGridLines();
    void AddTimeLabels();
    // The whole pixels of a time difference, 0 while the scale has none.
    int PixelsFor(double ms) const;
    // A trace trimmed down to its point before the left edge leaves its
    // pen's last column out of the plot: the pen forgets the points.
    void ForgetTrimmedColumn(const TPolyline& trace);
    // Every piece but the frame takes the opacity.
    void SpreadOpacity();

    // Eight black colours, as an empty trend holds them.
    static std::array<TMMIColor, ColorCount> BlackColors();

    // Held by value, so that a record without them reads as the defaults.
    TVantikStringW Title;
    std::array<TMMIColor, ColorCount> Colors = BlackColors();
    TTrendSettings Settings;
    int DisableMode = DisableNever;
    int TrendId = -1;
    int WindowId = -1;
    int ScanGroupHandle = 0;
    int ScanRegistered = 0;
    int SwitchingMark = 0;
    // Owned by the group part.
    TRectangle* Frame = nullptr;
    // The chart (rectangle, value labels, horizontal lines), the scrolling
    // pieces (vertical lines, traces) and the time-label holder; the raw
    // pointers are their members.
    std::unique_ptr<TPicture> ChartGroup;
    std::unique_ptr<TPicture> ScrollGroup;
    std::unique_ptr<TPicture> TimeLabelHolder;
    TRectangle* ChartRect = nullptr;
    TPicture* ValueLabels = nullptr;
    TPicture* HorizontalMajor = nullptr;
    TPicture* HorizontalMinor = nullptr;
    TPicture* VerticalMajor = nullptr;
    TPicture* VerticalMinor = nullptr;
    std::array<TPolyline*, PenCount> Traces{};
    TPicture* TimeLabels = nullptr;
    std::unique_ptr<TMathRect> PlotRect;

    // Run-time state (times in ms of the local day).
    int RefreshPending = 0;
    // Set on the threads that deliver values, read by the manager's timer:
    // under the lock.
    int ValuesChanged = 0;
    int WindowStart = 0;
    int LastDrawnTime = NotStarted;
    unsigned SpanMs = 0;
    int LatestSampleTime = NotStarted;
    double MsPerPixel = 0.0;
    double MajorMs = 0.0;
    double MinorMs = 0.0;
    double LabelMs = 0.0;
    double NextMajorTime = 0.0;
    double NextMinorTime = 0.0;
    double NextLabelTime = 0.0;
    double PixelRemainder = 0.0;
    mutable std::recursive_mutex TraceLock;
};

// The clock of the trends: the current local time in ms of the day. The
// system clock unless a bench or a test sets another; null restores it.
using TTrendClock = int (*)();
int TrendTimeOfDay();
void SetTrendClock(TTrendClock clock);

// The rescale of a trend's rectangle: corner 1 := corner 1 × factors, then
// corner 2 := (corner 2 - old corner 1) × factors + new corner 1, each axis
// only when its factor is not 1, values truncated.
void RescaleTrendCorners(TMathRect& rect, double xFactor, double yFactor);

// The runtime setup's "Trend backward compatability" option, which the
// project reader copies here for the trends to consult: while it is set,
// every pen of a trend is plotted in its own range, also when the trend
// shows Y-axis labels. Clear until the reader sets it.
int GetTrendBackwardCompatibility();
void SetTrendBackwardCompatibility(int value);
