#pragma once
// The SuperTrend graphic: a group on a draw window that plots logged values.
// Every SuperTrend of the project has a number of its own, its id, which the
// project's SuperTrend manager hands out when the SuperTrend joins a window;
// the scanned items of its pens carry it in their kinds (PenItemKind).
//
// Its one member is an invisible frame rectangle over its corners, which the
// toolbar builder makes and which gives the group its bounds; only the
// graphic part of the group is streamed, never the member.

#include "alarms/NamedValue.h"
#include "foundation/text/VantikStringW.h"
#include "shapes/Picture.h"
#include "tags/Tag.h"
#include "tags/TimerUnit.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendPen.h"

#include <commctrl.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace owl {
class TWindow;
}

class TFileAccessA;
class TRectangle;
class TTrendScanControl;

// The time span of the X axis: its width, its major divisions and the minor
// divisions between two major ones. The milliseconds are what drawing and
// navigation use; count and unit are what the dialogs show and the report
// prints.
struct XAxisSpan {
    std::uint32_t SpanMilliseconds = 0;
    int SpanCount = 0;
    TimerUnit SpanUnit;
    std::uint32_t MajorMilliseconds = 0;
    int MajorCount = 0;
    TimerUnit MajorUnit;
    int MinorDivisions = 0;

    bool operator==(const XAxisSpan& other) const;
};

class TSuperTrend : public TPicture, public TScaledContainer {
  public:
    // The TGraphic part, the id, the type, the window id, the log file, the
    // pens and the settings, later groups only in files from the version
    // that introduced them (SuperTrendRecord.cpp).
    class Streamer : public owl::TStreamerFor<TSuperTrend> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Trend types.
    enum : int { RealTime = 0, Historical = 1, Combined = 2, Hosted = 3 };
    // Hot-key actions, by index; their names are string ids 7600 + index.
    enum THotKeyAction : int {
        HotKeyZoomIn,
        HotKeyZoomNormal,
        HotKeyZoomOut,
        HotKeyZoomPen,
        HotKeySelectPen,
        HotKeyHistoricalMode,
        HotKeyRealTimeMode,
        HotKeyLogBeginning,
        HotKeyLogBackScreen,
        HotKeyLogBack,
        HotKeyLogForward,
        HotKeyLogForwardScreen,
        HotKeyLogEnd,
        // The cursor keys are kept but never dispatched by the SuperTrend.
        HotKeyCursorRight,
        HotKeyCursorLeft,
        HotKeyCount
    };
    // Hot-key modifier bits.
    static constexpr int HotKeyCtrl = 2;
    static constexpr int HotKeyShift = 4;
    // The reference of a pen that has logged nothing yet.
    static constexpr float NothingLogged = -2147483648.0f;
    static constexpr int MinimumWidth = 100;
    static constexpr int MinimumHeight = 50;

    // The window a hosted SuperTrend draws into.
    struct THost {
        owl::TWindow* Window;
    };

    // The default settings at (0, 0, 0, 0), the group with the shared
    // tools; no window, no toolbar, no id (-1). Clones start from it.
    TSuperTrend();
    // The default settings at the corners.
    TSuperTrend(int x1, int y1, int x2, int y2, int sharedTools);
    // Placed by the SuperTrend tool on the window: at least 100 wide and 50
    // high from its first corner, with the window's id and a toolbar.
    TSuperTrend(owl::TWindow* window, int windowId, int x1, int y1, int x2, int y2,
                int sharedTools);
    // Drawn into a plain window: the placed SuperTrend's minimum size, no
    // owner window (id -1), the hosted trend type, an empty graph area and
    // no toolbar.
    TSuperTrend(THost host, int x1, int y1, int x2, int y2, int sharedTools);
    // No corners and no log file: the stream supplies them and every
    // setting that is streamed.
    explicit TSuperTrend(owl::streamable_init);
    // Stops the refresh thread, destroys the toolbar, then the log file,
    // the item set and the history; the group part deletes the frame.
    ~TSuperTrend() override;

    // A SuperTrend given this one's settings (CopyFrom), attached to no
    // window and without a toolbar.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TSuperTrend; }
    const char* NameOf() const override { return "TSuperTrend"; }
    const char* GetTypeLabel() const override { return "SuperTrend"; }
    // Its settings are its own, not dynamic attributes, and attribute
    // commands on selections leave it out.
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }
    int CanRotate() const override { return 0; }
    // Its layout is not mirrored: flipping leaves it as it is.
    void FlipHorizontal(const TMMIPoint&) override {}
    void FlipVertical(const TMMIPoint&) override {}
    // The SuperTrend takes no run-time data of a graphic.
    void PrepareRuntime(TRuntimeWindow*) override {}
    // The group moves, the frame with it, the layout is computed again and
    // the toolbar follows.
    void MoveBy(const TMMIPoint& delta) override;
    // The corners are the frame's; without a frame they stay.
    void RecalcBounds() override;
    // The corners as given, unlike a group's, which follow its members; the
    // frame, when there is one, takes them too.
    void SetCornerPoints(const TMMIPoint* first, const TMMIPoint* second) override;
    // Hit tests and repaints take the whole rectangle, moved one unit right
    // and down.
    void AddOutlineToRegion(TMMIRegion* region) const override;
    void AddBoundsToRegion(TMMIRegion* region) const override;
    // Only on an owner or host window: the group, then the chart
    // (RefreshViewNow). Drawing with the port's tools draws the group alone.
    void Draw(TPort* port) override;
    // The graphic's report, then the SuperTrend's setup, axes, zoom spans,
    // hot keys and active pens.
    void WriteReport() const override;
    using TPicture::Assign;
    // Copies the graphic part, the ids and every setting, the pens up to
    // this SuperTrend's pen count and the named values of the other (null:
    // nothing). Run-time state, the owning window and the toolbar stay this
    // SuperTrend's own, and the item set is emptied.
    void CopyFrom(const TSuperTrend* other);
    // The graphic part and every copied setting; floats compare exactly.
    bool IsEqual(const Object& other) const override;

    // The item set: owned objects that nothing in this program adds.
    void ClearItemSet() { ItemSet.clear(); }
    void AddItem(std::unique_ptr<Object> item) { ItemSet.push_back(std::move(item)); }
    bool HasItem(const Object* item) const;
    // Each pen's bound control-engine tag rebuilds its scanner address.
    void RelinkPenTags();
    // Decides once which computer writes the project's log files
    // (SuperTrendLog.h); a registry failure leaves it undecided after a box.
    static void DetermineLoggingComputer();
    // Convert one log file in place (SuperTrendLogConvert.cpp). The whole
    // file is converted into a temporary file, which replaces the source
    // only then; false, after a box saying why, leaves the source as it was.
    // A name beginning with a backslash lies in the log writer's folder.
    bool ConvertLogToBinary(const char* name) const;
    bool ConvertLogToText(const char* name) const;
    // The live writer (SuperTrendLogValue.cpp): logs the pen's value when
    // this computer logs, logging is active and the value left the pen's
    // deadband (or forced is set), as a text line under the header of new
    // files or as a binary record, by the save-as-text setting.
    void LogValue(int pen, SYSTEMTIME time, float value, bool forced);
    // Appends the header of text log files in the project's date order.
    void BuildLogHeader(std::string& out) const;
    // Every default setting of a new SuperTrend, a new "STREND" log file
    // among them.
    void SetDefaultSettings();

    // Records the owning window and, for a draw window, its id, returns to
    // the live view, registers with the project's SuperTrend manager, which
    // gives the SuperTrend a new id when it has none (-1), and creates the
    // toolbar anew. Without a project nothing registers it.
    void AttachToWindow(owl::TWindow* window);
    // Records the owning window alone: a SuperTrend read with its window
    // is registered already.
    void SetWindow(owl::TWindow* window) { Window = window; }
    owl::TWindow* GetWindow() const { return Window; }

    // The kind of a pen's scanned item marks SuperTrend pens from this value
    // on.
    static constexpr int PenKindBase = 0x100000;
    int GetSuperTrendId() const { return SuperTrendId; }
    void SetSuperTrendId(int id) { SuperTrendId = id; }
    // The id of the window the SuperTrend was last saved with; -1 before.
    int GetWindowId() const { return WindowId; }
    void SetWindowId(int id) { WindowId = id; }
    // The kind of the scanned item of one of the SuperTrend's pens.
    int PenItemKind(int pen) const { return PenKindBase + 16 * SuperTrendId + pen; }

    // A picture that scales all its members scales the SuperTrend by
    // ScaleBy.
    void RescaleContainer(double xFactor, double yFactor) override { ScaleBy(xFactor, yFactor); }
    // The display mode is the trend type and selects one of the layouts
    // 0 .. 3; any other value is kept as it is but lays out as layout 0.
    int GetDisplayMode() const { return DisplayMode; }
    void SetDisplayMode(int mode) { DisplayMode = mode; }
    int GetLayout() const;

    static constexpr int PenCount = 16;
    // Slots 0 to 16, numbered by slot; slot 0 is never a configured pen. Any
    // other number throws std::out_of_range.
    TSuperTrendPen& GetPen(int number) { return Pens.at(std::size_t(number)); }
    const TSuperTrendPen& GetPen(int number) const { return Pens.at(std::size_t(number)); }
    // The shared Y range of all pens, in force while use default scaling is
    // set.
    int GetUseDefaultScaling() const { return UseDefaultScaling; }
    void SetUseDefaultScaling(int use) { UseDefaultScaling = use; }
    float GetDefaultMinimum() const { return DefaultMinimum; }
    float GetDefaultMaximum() const { return DefaultMaximum; }
    void SetDefaultRange(float minimum, float maximum);
    // The area the pens plot in, which the layout sets; empty before.
    const RECT& GetGraphArea() const { return GraphArea; }
    void SetGraphArea(const RECT& area) { GraphArea = area; }
    int GetGraphHeight() const { return GraphArea.bottom - GraphArea.top; }
    // The refresh group (0 to 13) of the SuperTrend's own scanning.
    int GetRefreshGroup() const { return RefreshGroup; }
    void SetRefreshGroup(int group) { RefreshGroup = group; }
    // Entries are only ever copies of another SuperTrend's: the list is not
    // stored, compared or reported.
    TNamedValueList& GetNamedValues() { return NamedValues; }
    const TNamedValueList& GetNamedValues() const { return NamedValues; }

    // Replaces the first occurrence of the text in the name of each pen
    // with a configured tag; true when any name changed.
    bool ReplacePenNameText(const wchar_t* find, const wchar_t* replacement);

    // Settings. Colours: background, X major, X minor, X label, Y major,
    // Y minor, Y label.
    enum TColorSlot : int {
        BackgroundColor,
        XMajorColor,
        XMinorColor,
        XLabelColor,
        YMajorColor,
        YMinorColor,
        YLabelColor,
        ColorCount
    };
    TMMIColor& GetColor(TColorSlot slot) { return Colors[std::size_t(slot)]; }
    const TMMIColor& GetColor(TColorSlot slot) const { return Colors[std::size_t(slot)]; }
    // The span in force, and the normal, zoom-in and zoom-out spans.
    XAxisSpan& GetCurrentSpan() { return CurrentSpan; }
    const XAxisSpan& GetCurrentSpan() const { return CurrentSpan; }
    XAxisSpan& GetNormalSpan() { return NormalSpan; }
    const XAxisSpan& GetNormalSpan() const { return NormalSpan; }
    XAxisSpan& GetZoomInSpan() { return ZoomInSpan; }
    const XAxisSpan& GetZoomInSpan() const { return ZoomInSpan; }
    XAxisSpan& GetZoomOutSpan() { return ZoomOutSpan; }
    const XAxisSpan& GetZoomOutSpan() const { return ZoomOutSpan; }
    int GetViewMode() const { return ViewMode; }
    int GetDisableScanning() const { return DisableScanning; }
    void SetDisableScanning(int mode) { DisableScanning = mode; }
    int GetHotKey(int action) const { return HotKeys.at(std::size_t(action)); }
    int GetHotKeyModifiers(int action) const { return HotKeyModifiers.at(std::size_t(action)); }
    void SetHotKey(int action, int key, int modifiers);
    // Null when the SuperTrend has none.
    TFileAccessA* GetLogFile() const { return LogFile.get(); }
    void SetLogFile(std::unique_ptr<TFileAccessA> logFile);
    int GetScanGroup() const { return ScanGroup; }
    int GetHasScanGroup() const { return HasScanGroup; }
    void SetScanGroup(int group, int has)
    {
        ScanGroup = group;
        HasScanGroup = has;
    }
    int GetYMajorDivisions() const { return YMajorDivisions; }
    int GetYMinorDivisions() const { return YMinorDivisions; }
    void SetYDivisions(int major, int minor)
    {
        YMajorDivisions = major;
        YMinorDivisions = minor;
    }
    // Y major lines, Y labels and Y minor lines in the selected pen's
    // colour.
    int GetYMajorUsesPenColor() const { return YMajorUsesPenColor; }
    int GetYLabelUsesPenColor() const { return YLabelUsesPenColor; }
    int GetYMinorUsesPenColor() const { return YMinorUsesPenColor; }
    void SetUsesPenColor(int major, int label, int minor);
    int GetPenCount() const { return PenCountInUse; }
    int GetSaveAsText() const { return SaveAsText; }
    void SetSaveAsText(int text) { SaveAsText = text; }
    bool GetHeaderPending() const { return HeaderPending != 0; }
    // Nothing in the configurator sets it: the writer only logs in the
    // runtime.
    bool GetLoggingActive() const { return LoggingActive != 0; }
    void SetLoggingActive(bool active) { LoggingActive = active ? 1 : 0; }
    double GetRefreshSeconds() const { return RefreshSeconds; }
    int GetOfflinePenMask() const { return OfflinePenMask; }
    float GetLastLoggedValue(int slot) const { return LastLoggedValues.at(std::size_t(slot)); }
    float GetDeadband(int slot) const { return Deadbands.at(std::size_t(slot)); }
    int GetDeadbandDiscrete(int slot) const { return DeadbandDiscrete.at(std::size_t(slot)); }
    // The slot's deadband and whether it is of the discrete kind.
    void SetDeadband(int slot, float value, bool discrete);
    // Label format: 0 Decimal, 1 Exponential.
    int GetLabelFormat() const { return LabelFormat; }
    int GetExponentialAbove() const { return ExponentialAbove; }
    int GetExponentialBelow() const { return ExponentialBelow; }
    float GetUpperThreshold() const { return UpperThreshold; }
    float GetLowerThreshold() const { return LowerThreshold; }
    int GetDecimalPlaces() const { return DecimalPlaces; }
    void SetLabelFormat(int format, int above, int below, float upper, float lower, int decimals);
    bool IsLogarithmic() const { return Logarithmic != 0; }
    // The SuperTrend's flag and that of all its pens.
    void SetLogarithmic(bool logarithmic);
    // Local time, as a FILETIME, of the live view's left edge.
    const FILETIME& GetViewStartTime() const { return ViewStartTime; }
    owl::TWindow* GetHostWindow() const { return HostWindow; }
    // The frame rectangle, the SuperTrend's one member; null before the
    // toolbar is built.
    TRectangle* GetFrame() const { return Frame; }

    // -- Layout, drawing and the refresh cycle (SuperTrendLayout.cpp,
    // SuperTrendDraw.cpp, SuperTrendRefresh.cpp). --

    // The toolbar controls, in the order their handles are kept; null
    // while a control does not exist.
    enum TToolbarControl : int {
        RealTimeControl,
        HistoricalControl,
        BeginingControl,
        BigBackControl,
        LittleBackControl,
        BigForwardControl,
        LittleForwardControl,
        EndControl,
        ZoomInControl,
        ZoomNormalControl,
        ZoomOutControl,
        PenChooserControl,
        ZoomPenControl,
        ToolbarControlCount
    };
    using TToolbarControls = std::array<HWND, ToolbarControlCount>;
    TToolbarControls& GetToolbarControls() { return ToolbarControls; }
    const TToolbarControls& GetToolbarControls() const { return ToolbarControls; }
    static constexpr int ButtonWidth = 28;
    static constexpr int ButtonHeight = 24;
    // The pen chooser's height takes in its drop-down list.
    static constexpr int ChooserHeight = 240;

    // The object area R, the plot area P above the toolbar strip, each
    // control's rectangle and the pixels per millisecond of the current
    // span over P; a span of 0 gives 0 pixels per millisecond.
    void ComputeLayout();
    // Moves each existing control to its rectangle.
    void PlaceControls() const;
    // The label extents in the device context's font, the value-label width
    // and the graph area; clears relayout labels.
    void MeasureLabels(HDC dc);
    // The height of the toolbar strip by trend type, scaling and width.
    int ToolbarStripHeight() const;
    const RECT& GetObjectArea() const { return ObjectArea; }
    const RECT& GetPlotArea() const { return PlotArea; }
    const RECT& GetControlRect(TToolbarControl control) const
    {
        return ControlRects[std::size_t(control)];
    }
    float GetPixelsPerMillisecond() const { return PixelsPerMillisecond; }
    int GetValueLabelWidth() const { return ValueLabelWidth; }
    int GetTimeLabelHeight() const { return TimeLabelHeight; }
    const SIZE& GetTimeTextExtent() const { return TimeTextExtent; }
    const SIZE& GetDateTextExtent() const { return DateTextExtent; }
    bool GetRelayoutLabels() const { return RelayoutLabels; }
    void SetRelayoutLabels() { RelayoutLabels = true; }

    // Draws the view of the view mode: the live view (withThread asks the
    // runtime to keep the refresh thread running) or the historical view.
    // The refresh seconds are computed first while they are 0.
    void RefreshView(bool withThread);
    // RefreshView without a thread.
    void RefreshViewNow() { RefreshView(false); }
    // Has the window paint again where the SuperTrend drew: the chart is
    // copied straight onto the window, outside the window's painting, so
    // that a SuperTrend leaving its window takes it with it this way.
    void InvalidateDrawing() const;
    // The period of the refresh group in seconds (0 without the group).
    void ComputeRefreshSeconds();
    // In the runtime keeps the refresh thread running (started only
    // withThread); in the configurator draws the empty chart.
    void RefreshLiveView(bool withThread);
    // The chart of the loaded log file from the history start time.
    void RefreshHistoricalView();
    // The parts of the chart, drawn into the plot-area bitmap.
    void DrawGrid(HDC dc, FILETIME viewStart);
    void DrawTimeLabels(HDC dc, FILETIME viewStart);
    void DrawValueAxis(HDC dc);
    void DrawCursorReadout(HDC dc) const;
    // One pen from its sample buffer, from the view start time.
    void DrawPenSamples(const TSuperTrendPen& pen, HDC dc);
    // One pen from log records in file order, from the first later than
    // the view start.
    void DrawPenHistory(const TSuperTrendPen& pen, HDC dc, FILETIME viewStart,
                        const std::vector<SuperTrendLogRecord>& records) const;
    // The x of a time on a graph of the width that shows the span from the
    // view start; negative before it.
    static int TimeToX(const FILETIME& time, const FILETIME& viewStart,
                       std::uint32_t spanMilliseconds, int width);
    // Below opacity 255 every toolbar control is layered at the opacity.
    void ApplyOpacityToControls() const;

    // The point the historical view's cursor picked.
    struct TCursorReadout {
        bool Active = false;
        int X = 0;
        float Value = 0;
        FILETIME Time{};
        const TSuperTrendPen* Pen = nullptr;
    };
    const TCursorReadout& GetCursorReadout() const { return CursorReadout; }
    void ClearCursorReadout() { CursorReadout.Active = false; }
    void SetCursorReadout(const TSuperTrendPen* pen, int x, float value, DWORD timeLow,
                          DWORD timeHigh);
    // The pen whose scale and readout are shown; null for none.
    const TSuperTrendPen* GetSelectedPen() const { return SelectedPen; }
    void SetSelectedPen(const TSuperTrendPen* pen) { SelectedPen = pen; }
    void SetViewMode(int mode) { ViewMode = mode; }
    // Local time, as a FILETIME, of the historical view's left edge.
    const FILETIME& GetHistoryStartTime() const { return HistoryStartTime; }
    void SetHistoryStartTime(const FILETIME& time) { HistoryStartTime = time; }
    // The labels of the value axis, top down: each one's height above the
    // bottom of the graph and its text. On a logarithmic axis they are the
    // powers of ten over the range's decades, whose count (at least 1) the
    // grid then takes in place of the stored major divisions.
    struct TAxisLabel {
        int Height;
        std::string Text;
    };
    std::vector<TAxisLabel> ValueAxisLabels();
    int GetLogDecades() const { return LogDecades; }
    // The owner window's scroll position at the last drawing.
    const POINT& GetScrollOffsets() const { return ScrollOffsets; }

    // Asks the refresh thread to draw at once.
    void SetRedrawPending() { RedrawPending = true; }
    bool IsRedrawPending() const { return RedrawPending; }
    // Sets stop refresh and waits for the refresh thread to end.
    void StopRefreshThread();
    // Whether a refresh thread has been started and not yet ended.
    bool RefreshThreadRunning() const;
    // The refresh thread's period in milliseconds: about 1.5 times the
    // time one pixel stands for, at least 1500.
    std::uint32_t RefreshPeriodMilliseconds() const;
    // One live paint of the refresh thread into the window.
    void PaintLive();

    // The records of the log file loaded for the historical view, one vector
    // per pen slot (slot 0 unused), null while none is loaded, and the time
    // of the last record. Value notifications append to them on the thread
    // that delivers values while the user-interface thread loads, draws,
    // picks and frees them, so every use holds the history lock, taken by
    // scope.
    using THistoryRecords = std::array<std::vector<SuperTrendLogRecord>, PenCount + 1>;
    [[nodiscard]] std::unique_lock<std::mutex> LockHistory() const
    {
        return std::unique_lock(HistoryLock);
    }

    // Value notifications and the run-time switches (SuperTrendValues.cpp).
    // A pen slot's value while logging is active: a sample of the live view,
    // a record of the loaded history and a line of the log file. A kind
    // equal to the slot is a force-logging tick, which logs the pen's newest
    // sample once its interval in minutes has passed. Without a time the
    // value is stamped now.
    void OnFloatValue(float value, int slot, int kind, const FILETIME* time) override;
    // The absolute value for a pen whose tag addresses one bit.
    void OnIntValue(int value, int slot, int kind, const FILETIME* time) override;
    // Enabled and disabled, the pens of engines off line become active and
    // inactive again.
    void Enable() override;
    void Disable() override;
    // Switches the scanning of the scan group by the window event (0 closed
    // or hidden, 6 minimised, any other shown) and the disable-scanning
    // setting; nothing without a scan group or for the setting Never.
    void UpdateScanning(int event, TTrendScanControl& scanControl, int flag);
    // Marks the pens whose tags belong to the control engine off line or on
    // line.
    void SetEngineOnline(int engineId, bool online);
    // A pen whose control engine is off line becomes inactive; the chart is
    // drawn again either way.
    void DeactivateOfflinePen(int slot);
    FILETIME GetLogLastTime() const;

    // ---- The toolbar (SuperTrendToolbar.cpp) ----
    static constexpr int PenChooserId = 9998;
    static constexpr int ZoomPenId = 9999;
    // Builds the frame rectangle (anew in the configurator, once in the
    // runtime) and the bounds, then the controls that do not exist yet, as
    // children of the host window for a hosted SuperTrend and of the owner
    // window otherwise (none while that window has no handle): the view,
    // navigation and zoom buttons by trend type, the pen chooser with the
    // Zoom Pen button while the pens keep their own scales. Then the live
    // view and the normal zoom are shown and pen 1 is selected.
    void CreateToolbar();
    // Destroys the buttons with their icons, the chooser and its images.
    void DestroyToolbar();
    // Null for a control that does not exist.
    HWND GetToolbarControl(int control) const { return ToolbarControls.at(std::size_t(control)); }
    // 24 x 14 images of the pens 1 to pen count: the pen's line across the
    // middle in the background colour, with its marker when it shows one.
    HIMAGELIST BuildPenImages() const;
    // Appends the pen to the chooser when it is active or its control
    // engine is off line; the first pen added becomes the selected pen.
    void AddPenToChooser(int pen);
    // Selects the chooser's item of the pen.
    void SelectPenInChooser(int pen);
    // Runs what the control's notification asks for (a clicked button its
    // hot-key action, a new selection of the chooser OnPenSelected); false
    // when the control is not one of this SuperTrend's.
    bool OnToolbarCommand(HWND control, UINT notifyCode);
    // Scales the corners from the origin as a trend's (a factor of 1 leaves
    // its axis), then builds the toolbar again.
    void ScaleBy(double xFactor, double yFactor);

    // ---- The historical view (SuperTrendHistory.cpp) ----
    // Back to the live view, whose next paint measures the labels again;
    // only a Combined SuperTrend has one to go to.
    void ShowRealTime();
    // Asks for one of the SuperTrend's log files and shows it from its
    // first record; a cancelled choice returns to the live view, a file
    // that cannot be opened says so first. a and b go to the list.
    void ShowHistorical(int a, int b);
    // Fill the history from a log file, in place of what was loaded;
    // nothing when the file cannot be opened.
    void LoadBinaryLog(const char* name);
    void LoadTextLog(const char* name);
    void FreeHistory();
    // Move the historical view by the table of the hot-key actions 7 to 12.
    void GoToLogBegin();
    void GoBackScreen();
    void GoBack();
    void GoForward();
    void GoForwardScreen();
    void GoToLogEnd();
    // Make the zoom-in, normal or zoom-out span the current one.
    void ZoomIn();
    void ZoomNormal();
    void ZoomOut();
    // Enables or disables the six navigation buttons together.
    void EnableNavigation(bool enable);
    // The chooser's selection becomes the selected pen.
    void OnPenSelected();
    // Runs hot-key action 0 to 12; others do nothing.
    void DoHotKeyAction(int action);
    // A click in the historical view: 1 when it is for the cursor, which
    // then reads out the first record of the selected pen right of the
    // point; the point becomes relative to the graph area.
    int PickCursor(POINT& point);
    // Every point is the SuperTrend's for a hit test.
    int AcceptsClick(POINT) const { return 1; }
    // Record iteration over a pen slot's history: the first record after
    // start, the next one, and the next one without moving; 0 at the end.
    int FirstRecordAfter(int slot, const FILETIME& start, FILETIME& time, float& value);
    int NextRecord(int slot, FILETIME& time, float& value);
    int PeekNextRecord(int slot, FILETIME& time, float& value) const;
    // The records loaded for a slot; 0 while nothing is loaded.
    int HistoryRecordCount(int slot) const;
    const FILETIME& GetLogFirstTime() const { return LogFirstTime; }

  private:
    static std::array<TMMIColor, ColorCount> DefaultColors();
    // Numbers each slot's pen and makes this SuperTrend its owner.
    void OwnPens();
    // What every constructor sets first: no frame, toolbar or host window,
    // in the configurator the view starting now, and in the runtime the
    // logging computer decided.
    void ResetRuntimeState();
    // The corners at least 100 wide and 50 high from the first one.
    void SetPlacedCorners(int x1, int y1, int x2, int y2);
    // Replaces the frame rectangle by a new one over the corners.
    void BuildFrame();
    // The window the toolbar is a child of.
    owl::TWindow* ToolbarParent() const;
    // Toolbar parts: the buttons of the trend type, and the pen chooser
    // with its Zoom Pen button.
    void CreateButton(int control, const char* text, const char* icon, int iconSize, bool radio);
    void CreateViewButtons();
    void CreatePenChooser();
    // Checks one of the radio buttons and clears the others of the list.
    void CheckOnly(int checked, std::initializer_list<int> group);
    // Enables or disables the nine navigation and zoom buttons.
    void EnableViewButtons(bool enable);
    // Historical-view parts: in the historical view the start moved from
    // a time by milliseconds (earlier when negative), the readout cleared
    // and the view drawn again; a span made current with its zoom button
    // checked.
    void MoveHistoryStart(const FILETIME& from, std::int64_t milliseconds);
    void UseSpan(const XAxisSpan& span, int checkedButton);
    // A log file read for the history, and its records made the history
    // under the lock.
    struct THistoryLoad;
    void InstallHistory(THistoryLoad& load);
    // Appends the record to its pen's slot of the history, which exists;
    // pens above 16 are not kept. The caller holds the history lock.
    void AppendHistoryRecord(const SuperTrendLogRecord& record);

    int DisplayMode = Combined;
    int ViewMode = 0;
    int DisableScanning = 0;
    std::array<int, HotKeyCount> HotKeys{};
    std::array<int, HotKeyCount> HotKeyModifiers{};
    owl::TWindow* HostWindow = nullptr;
    std::unique_ptr<TFileAccessA> LogFile;
    int ScanGroup = 0;
    int HasScanGroup = 0;
    std::array<TMMIColor, ColorCount> Colors = DefaultColors();
    int YMajorDivisions = 5;
    int YMinorDivisions = 4;
    std::array<TSuperTrendPen, PenCount + 1> Pens;
    float DefaultMinimum = 0.0f;
    float DefaultMaximum = 100.0f;
    int UseDefaultScaling = 0;
    int YMajorUsesPenColor = 0;
    int YLabelUsesPenColor = 0;
    int YMinorUsesPenColor = 0;
    FILETIME ViewStartTime{};
    XAxisSpan CurrentSpan;
    XAxisSpan NormalSpan;
    XAxisSpan ZoomInSpan;
    XAxisSpan ZoomOutSpan;
    int PenCountInUse = PenCount;
    int SaveAsText = 1;
    std::uint8_t HeaderPending = 1;
    std::uint8_t LoggingActive = 0;
    double RefreshSeconds = 0;
    int OfflinePenMask = 0;
    std::array<float, PenCount + 1> LastLoggedValues{};
    std::array<float, PenCount + 1> Deadbands{};
    std::array<int, PenCount + 1> DeadbandDiscrete{};
    int LabelFormat = 0;
    int ExponentialAbove = 0;
    int ExponentialBelow = 0;
    float UpperThreshold = 1000.0f;
    float LowerThreshold = -1000.0f;
    int DecimalPlaces = 3;
    std::vector<std::unique_ptr<Object>> ItemSet;
    std::uint8_t Logarithmic = 0;
    RECT GraphArea{};
    int RefreshGroup = 0;
    TNamedValueList NamedValues;
    owl::TWindow* Window = nullptr;
    int SuperTrendId = -1;
    int WindowId = -1;
    HIMAGELIST PenImages = nullptr;
    // Per pen slot, the index of the history record last handed out.
    std::array<int, PenCount + 1> HistoryCursor{};
    // Per slot, whether a record was appended earlier than the one before
    // it: only records in time order can be searched by halves.
    std::array<bool, PenCount + 1> HistoryOutOfOrder{};
    FILETIME LogFirstTime{};
    // Owned by the group part.
    TRectangle* Frame = nullptr;
    std::unique_ptr<THistoryRecords> History;
    FILETIME LogLastTime{};
    mutable std::mutex HistoryLock;
    // -- Layout, drawing and the refresh cycle. --
    // The window drawn into: the host window of a hosted SuperTrend, else
    // the owner window; null without one.
    HWND ChartWindow() const;
    // The view's range and the decades of a logarithmic axis.
    struct TValueRange;
    TValueRange GridRange() const;
    TValueRange AxisRange() const;
    // The off-screen frame: draws the parts into a bitmap the size of the
    // plot area, adds the border and copies it to the chart's window at the
    // opacity; nothing without the window.
    void DrawFrame(const std::function<void(HDC frameDc)>& parts);
    void CopyFrame(HDC windowDc, HBITMAP frame) const;
    void DrawBorder(HDC dc) const;
    // The time and date labels of t at graph x.
    void DrawTimeLabel(HDC dc, const FILETIME& t, int x) const;
    // Below-right of the anchor when it fits in the graph, else above-right,
    // above-left, or below-left.
    RECT ReadoutBox(POINT anchor, SIZE size) const;
    float HistoryHeight(const TSuperTrendPen& pen, float value) const;
    // The historical view's pens from the loaded records, the selected pen
    // last; nothing while none are loaded.
    void DrawHistoryPens(HDC dc);
    friend DWORD WINAPI SuperTrendRefreshThread(void* parameter);
    // Whether the refresh thread's window can still be seen.
    bool ChartWindowShown() const;
    void StartRefreshThread();

    TToolbarControls ToolbarControls{};
    RECT ObjectArea{};
    RECT PlotArea{};
    std::array<RECT, ToolbarControlCount> ControlRects{};
    SIZE TimeTextExtent{};
    SIZE DateTextExtent{};
    SIZE LabelExtent{};
    int ValueLabelWidth = 0;
    int TimeLabelHeight = 0;
    std::atomic<bool> RelayoutLabels = false;
    float PixelsPerMillisecond = 0;
    int LogDecades = 1;
    POINT ScrollOffsets{};
    FILETIME HistoryStartTime{};
    TCursorReadout CursorReadout;
    const TSuperTrendPen* SelectedPen = nullptr;
    HANDLE RefreshThread = nullptr;
    std::atomic<bool> StopRefresh = false;
    std::atomic<bool> RedrawPending = false;
};

// The refresh thread of the SuperTrend given as parameter; 0 when it ends.
DWORD WINAPI SuperTrendRefreshThread(void* parameter);
