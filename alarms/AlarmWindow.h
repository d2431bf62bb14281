#pragma once
// The alarm window graphic: a rectangle of a draw window that lists alarm
// points. It has an alarm-window id of its own, by which the alarm points
// it lists know it, and shows them in a list view with a row of buttons
// under it, child windows of its draw window. While it belongs to a draw
// window it is registered in the project's alarm-window database. In the
// drawing model it is a group whose only member is the rectangle drawn
// under its controls; the group is not streamed.
//
// AlarmWindow.cpp holds the object (fields, copy, comparison, report and
// record), AlarmWindowControls.cpp its list view and buttons, and
// AlarmWindowRows.cpp the rows it keeps at run time, which the list view
// shows without keeping them (owl/OwnerDataRows.h answers its questions).

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmHistoryLog.h"
#include "alarms/AlarmRowRecords.h"
#include "controls/ControlPlacement.h"
#include "graphics/color/MMIColor.h"
#include "owl/Font.h"
#include "owl/OwnerDataRows.h"
#include "shapes/Picture.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace owl {
class TWindow;
}

class TAlarmPoint;
class TRectangle;

class TAlarm : public TPicture {
  public:
    // The graphic part, the point ids, view, window id, three colours and
    // the column format; then by file version the line limit ("A4.0i"),
    // the hot keys ("A4.0l"), background colour, font, header flag and
    // silenced colour ("A8.0c"), warning colour ("A8.3n") and sort lock
    // ("A8.5b").
    class Streamer : public owl::TStreamerFor<TAlarm> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // How the window shows its points.
    enum TView { SummaryView = 0, HistoryView = 1, DetailedView = 2 };
    // Whether a header click re-sorts the rows.
    enum TSortLock { LockAscending = 0, LockDescending = 1, NotLocked = 2 };
    // The column kinds, in their fixed order; also the sort keys.
    using TColumn = TAlarmColumnFormat::TColumn;
    // A drawn alarm window is at least this large from its first corner.
    static constexpr int MinWidth = 100;
    static constexpr int MinHeight = 50;
    // Hot-key modifier bits.
    static constexpr int CtrlModifier = 2;
    static constexpr int ShiftModifier = 4;
    static constexpr int DefaultMaxLines = 1000;

    // The defaults, no owner, no controls.
    TAlarm();
    // Drawn with the alarm tool: the defaults, the owner, the rubber band's
    // first corner and its far corner but at least MinWidth by MinHeight,
    // then the controls.
    TAlarm(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools);
    explicit TAlarm(owl::streamable_init);
    // Deletes the point copies and the rows with their records, destroys
    // the controls and leaves the project's alarm-window database.
    ~TAlarm() override;

    // A default alarm window on which Assign copied this one; no owner and
    // no controls.
    TGraphic* Clone() const override;
    using TPicture::Assign;
    // Copies the graphic part, window id, view, sort lock, colours, header
    // flag, a font of its own, column indexes, line limit, hot keys, column
    // format, run-time flags and point ids (null: nothing). The owner, the
    // controls and the rows stay this window's own.
    void Assign(const TAlarm* other);
    int IsA() const override { return TypeId::TAlarm; }
    const char* NameOf() const override { return "TAlarm"; }
    const char* GetTypeLabel() const override { return "Alarm"; }
    // Same attribute sets (when both have one), object id, window id, view,
    // colours, header flag, font, column indexes, line limit, hot keys,
    // column format, point ids in order and sort lock.
    bool IsEqual(const Object& other) const override;
    // Its settings are its own, not dynamic attributes, and attribute
    // commands on selections leave it out.
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }
    // The corners follow the move and scale of the group only.
    TMMIPoint& SetBottom(int) override { return Corner2; }
    void SetRight(int) override {}
    // Neither flipped nor rotated.
    void FlipHorizontal(const TMMIPoint&) override {}
    void FlipVertical(const TMMIPoint&) override {}
    int CanRotate() const override { return 0; }
    // One rectangle one unit down and right of the window's.
    void AddOutlineToRegion(TMMIRegion* region) const override;
    void AddBoundsToRegion(TMMIRegion* region) const override;
    // The backing rectangle, then the controls given the graphic's opacity
    // and placed, the scroll position taken off.
    void Draw(TPort* port) override;
    // The graphic's lines, then view, colours, font, columns, hot keys and
    // the names of the listed points.
    void WriteReport() const override;
    // Makes the point copies, takes the sort direction from the lock and
    // shows the values that came before.
    void PrepareRuntime(TRuntimeWindow* window) override;
    void Refresh(int) override {}
    // Places the controls over the rectangle, the scroll position kept.
    virtual void LayoutControls();

    // Every field at the default of a new alarm window.
    void SetDefaults();

    // The point list. Adding does not test for duplicates; removing takes
    // the first entry of the point's id.
    void AddAlarmPoint(const TAlarmPoint* point);
    void RemoveAlarmPoint(const TAlarmPoint* point);
    int ShowsAlarmPoint(const TAlarmPoint* point) const;
    const std::vector<int>& AlarmPointIds() const { return PointIds; }
    // Every listed point that the project's alarm-point database holds
    // gains (Link) or loses (Unlink) this window's id; points it does not
    // hold are skipped.
    void LinkAlarmPoints() const;
    void UnlinkAlarmPoints() const;

    // After paste, undo and redo: the owner, a new window id from the
    // project's alarm-window database (which lists the window), the id
    // added to each listed point, then the controls.
    void AttachToWindow(owl::TWindow* owner);
    // A screen being loaded: the owner; the window is listed with the id
    // it was stored with.
    void SetOwnerWindow(owl::TWindow* owner) { Owner = owner; }
    owl::TWindow* GetWindow() const { return Owner; }

    // Controls (AlarmWindowControls.cpp).
    // The backing rectangle (once) and, while there is no list view, the
    // list view, the buttons of the view, the row height, the columns and
    // the header's sort arrows. "Unable to draw Alarm graphic" when the
    // list view cannot be made.
    void CreateControls();
    // The header's own image list given back; the sort arrows, list view
    // and buttons destroyed. Font and backing rectangle stay.
    void DestroyControls();
    // The list view's widths of the shown columns, in characters of the
    // font, into the column format.
    void StoreColumnWidths();
    void CreateHeaderImages();
    void InitColumnSortFlags();
    // Run-time operations of the buttons, header and selection.
    void AcknowledgeSelected();
    void AcknowledgeAll();
    void SilenceSelected(int silence);
    void UnSilenceSelected() { SilenceSelected(0); }
    void ClearHistory();
    void OnSelectionChanged(int row);
    void SetSortKeyFromColumn(int column);
    void SetHeaderSortArrow(int column);
    void SortByColumn(int column, bool toggle);
    void ResortRows();

    // Run-time rows (AlarmWindowRows.cpp).
    void OnAlarmPointValue(int intValue, float floatValue, bool isInteger, TAlarmPoint* point,
                           bool reset);
    void OnAcknowledge(int pointId, int acknowledgedState);
    void OnSilenceChanged(int pointId, bool silenced, int state);
    // The copy's current state becomes 0; the copy, or null.
    TAlarmPoint* ResetPointState(int pointId);
    // Rows of the point's id refer to the new copy.
    void RefreshPointRows(TAlarmPoint* point);
    // The first copy with the fresh copy's id gives way to it: the fresh
    // copy goes to the end of the copies, the rows move to it, then the old
    // copy is deleted. Nothing (the fresh copy is dropped) when the window
    // keeps no copy of that id.
    void ReplacePointCopy(std::unique_ptr<TAlarmPoint> fresh);
    // Fills the History view from the project's alarm log.
    void LoadHistory();
    // The row with its record, which the window then owns, at the position;
    // the texts of its columns.
    void InsertRow(int position, ListViewItemStruct* record, const TAlarmRowTexts& texts);
    int GetRowCount() const;
    // The row's record; null for an index without a row.
    ListViewItemStruct* GetRowRecord(int row) const;
    // What the list shows in a cell: the row's text of the kind of the list
    // column; empty for a cell of no row or of no column.
    const wchar_t* CellText(int row, int column) const;
    // The window's (first) copy of the point with the id, or null.
    TAlarmPoint* FindPointCopy(int pointId) const;
    const std::vector<std::unique_ptr<TAlarmPoint>>& PointCopies() const { return Copies; }

    // Fields.
    int GetAlarmWindowId() const { return WindowId; }
    void SetAlarmWindowId(int id) { WindowId = id; }
    int GetView() const { return View; }
    void SetView(int view) { View = view; }
    int GetSortLock() const { return SortLock; }
    void SetSortLock(int lock) { SortLock = lock; }
    TMMIColor AlarmColor;
    TMMIColor AckColor;
    TMMIColor NormalColor;
    TMMIColor BackgroundColor;
    TMMIColor SilencedColor;
    TMMIColor WarningColor;
    const owl::TFont* GetFont() const { return Font.get(); }
    void SetFont(const LOGFONTA& logFont);
    int GetUseFontForHeader() const { return UseFontForHeader; }
    void SetUseFontForHeader(int use) { UseFontForHeader = use; }
    TAlarmColumnFormat& GetColumnFormat() { return ColumnFormat; }
    const TAlarmColumnFormat& GetColumnFormat() const { return ColumnFormat; }
    // The list-view index of a column kind, -1 when not shown.
    int GetColumnIndex(TColumn column) const { return ColumnIndex[column]; }
    int GetMaxLines() const { return MaxLines; }
    void SetMaxLines(int lines) { MaxLines = lines; }
    struct THotKey {
        std::int32_t Key = 0;
        std::int32_t Modifiers = 0;
        bool operator==(const THotKey&) const = default;
    };
    THotKey AckKey;
    THotKey AckAllKey;
    THotKey SelectListKey;
    int GetSortKey() const { return SortKey; }
    int GetSortColumn() const { return SortColumn; }
    int GetSortedColumn() const { return SortedColumn; }
    bool IsSortDescending() const { return SortDescending != 0; }
    int GetHistoryRowsAdded() const { return HistoryRowsAdded; }
    bool IsPrepared() const { return Prepared != 0; }

    // Controls; null while there are none.
    HWND GetListView() const { return ListView; }
    HWND GetHeader() const { return Header; }
    HWND GetAckButton() const { return AckButton; }
    HWND GetAckAllButton() const { return AckAllButton; }
    HWND GetSilenceButton() const { return SilenceButton; }
    HWND GetUnsilenceButton() const { return UnsilenceButton; }
    HWND GetClearButton() const { return ClearButton; }
    TRectangle* GetBackingRectangle() const { return BackingRectangle; }

  private:
    void MakeDefaultFont();
    // The font's fields of the record; the face name cut to fit.
    void ReadFont(owl::ipstream& is);

    // The controls' own (AlarmWindowControls.cpp).
    // The list view's procedures: the editor relays the mouse buttons to
    // the draw window; the run-time program's waits until it is ready and
    // passes keys to the main window.
    static LRESULT CALLBACK EditModeListProc(HWND listView, UINT message, WPARAM wParam,
                                             LPARAM lParam);
    static LRESULT CALLBACK RunModeListProc(HWND listView, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    // The rows that the list view's alarm window changed are told to it.
    static void TellAlarmListOfRows(HWND listView);
    // The pixels of one character of a stored column width, at least 1.
    static int CharacterFactor(const TEXTMETRICA& metrics);
    void CreateButtons(HWND parent);
    // A button of the caption at the bottom-left corner; size becomes the
    // caption's width + 20 by 30 (the given width when it cannot be made).
    HWND CreateButton(HWND parent, const char* caption, int width, SIZE& size) const;
    void SubclassListView();
    // The font's metrics in the list view's device context.
    TEXTMETRICA FontMetrics() const;
    void InsertColumns(int factor);
    // The list view and the buttons over the place; the History list
    // covers the whole place when clearOverList is set.
    void PlaceControls(TControlPlace place, bool clearOverList);
    void PlaceButtons(HWND parent, int left, int bottom) const;
    // The kind shown in the list column; Comment for a column of no kind.
    TColumn ColumnKindAt(int column) const;
    bool IsRowSelected(int row) const;

    owl::TWindow* Owner = nullptr;
    std::int32_t View = SummaryView;
    std::int32_t SortLock = NotLocked;
    std::unique_ptr<owl::TFont> Font;
    std::int32_t PixelsPerInch = 96;
    std::int32_t UseFontForHeader = 0;
    std::int32_t WindowId = -1;

    HWND ListView = nullptr;
    // Answers the list view's questions about its rows while it exists.
    std::unique_ptr<owl::TOwnerDataListWindow> RowList;
    HWND AckButton = nullptr;
    HWND AckAllButton = nullptr;
    HWND SilenceButton = nullptr;
    HWND UnsilenceButton = nullptr;
    HWND Header = nullptr;
    HWND ClearButton = nullptr;
    // One byte per header item: its next sort direction.
    std::vector<std::uint8_t> ColumnSortDown;
    SIZE AckSize{};
    SIZE AckAllSize{};
    SIZE SilenceSize{};
    SIZE UnsilenceSize{};
    SIZE ClearSize{};

    TAlarmColumnFormat ColumnFormat;
    std::array<std::int32_t, TAlarmColumnFormat::ColumnCount> ColumnIndex{0, 1, 2, 3, 4, 5, 6};
    std::int32_t SortedColumn = -1;
    std::int32_t MaxLines = DefaultMaxLines;
    std::int32_t HistoryRowsAdded = 0;
    std::uint8_t SortDescending = 0;
    std::int16_t SortKey = 0;
    std::int16_t SortColumn = 0;
    // The Time texts of the History rows, ascending; grown with the rows.
    std::vector<std::array<wchar_t, 9>> HistoryKeys;
    HIMAGELIST RowHeightImages = nullptr;
    HIMAGELIST HeaderImages = nullptr;
    HIMAGELIST PreviousHeaderImages = nullptr;
    std::uint8_t Prepared = 0;
    std::uint8_t FirstValue = 1;
    std::vector<int> PointIds;
    std::vector<std::unique_ptr<TAlarmPoint>> Copies;
    // The first copy of each id, so that a value finds its copy at once.
    std::unordered_map<int, TAlarmPoint*> CopiesById;
    void IndexPointCopies();
    // A member of the group, made once by CreateControls.
    TRectangle* BackingRectangle = nullptr;
    // Values that came before PrepareRuntime.
    struct TPendingValue {
        TAlarmPoint* Point;
        std::int32_t IntValue;
        float FloatValue;
        std::int32_t IsInteger;
    };
    std::vector<TPendingValue> PendingValues;

    // The rows' own (AlarmWindowRows.cpp).
    using TRowValue = TAlarmRowValue;
    using TRowTexts = TAlarmRowTexts;
    // What each view makes of a new value of a point's copy.
    void ApplySummaryRule(TAlarmPoint& copy, TAlarmPoint& point, int newState,
                          const TRowValue& value);
    void ApplyDetailedRule(TAlarmPoint& copy, TAlarmPoint& point, int newState,
                           const TRowValue& value);
    void ApplyHistoryRule(TAlarmPoint& copy, int newState, const TRowValue& value);
    void AddSummaryRow(TAlarmPoint& copy, int state, const TRowValue& value);
    void UpdateSummaryRow(TAlarmPoint& copy, int state, const TRowValue& value, int textState);
    void RemoveSummaryRow(TAlarmPoint& copy);
    void AddDetailedRow(TAlarmPoint& copy, int state, const TRowValue& value);
    void UpdateDetailedRow(TAlarmPoint& copy, int state, const TRowValue& value, int rowState);
    void RemoveDetailedRow(TAlarmPoint& copy, int state);
    // forced: the row goes in even when the state did not change.
    void AddHistoryRow(TAlarmPoint& copy, int state, const TRowValue& value, int textState,
                       bool forced);
    void AddHistoryRowFromLog(const TAlarmPoint& point, const TAlarmLogLine& line);
    // The silence change's notification, sound and flag, common to the
    // Summary and Detailed views.
    void AnnounceSilenceChange(TAlarmPoint& copy, bool silenced);
    // Where a row of these texts goes in the current sort order.
    int FindInsertPosition(const TRowTexts& texts) const;
    // The record's text, and the row shown anew.
    void SetRowText(int row, ListViewItemStruct& record, TColumn column, const std::wstring& text);
    // The record's side of SetRowText: its kept text and the sort order.
    void KeepRowText(int row, ListViewItemStruct& record, TColumn column, const std::wstring& text);
    // The row's text of the column kind as the list shows it: empty for a
    // column not shown.
    const wchar_t* GetRowText(int row, TColumn column) const;
    // Deletes the row and its record; nothing for an index without a row.
    void DeleteRow(int row);
    // Every row, from the last to the first, with its record.
    void DeleteAllRows();
    // Each row's record learns its row's index.
    void RenumberRows();
    // The same when a row came, went or moved since the rows were last
    // renumbered. A new, deleted or sorted row leaves the indexes of the
    // other rows to this, which runs before the window reads an index and
    // when the list view is told of the rows: a burst of new rows is
    // renumbered once.
    void RenumberMovedRows();
    // The rows in the order of the column kind's texts in the current
    // direction, rows of equal texts in their order.
    void SortRows(TColumn kind);
    // The list view marks its selected and focused rows by their indexes,
    // which a new, deleted or sorted row changes; the marks stay with the
    // records. Read before the rows change, shown again after.
    struct TRowMarks {
        std::vector<int> SelectedRows;
        std::vector<const ListViewItemStruct*> Selected;
        int FocusedRow = -1;
        const ListViewItemStruct* Focused = nullptr;
    };
    TRowMarks ReadRowMarks() const;
    // The list view learns how many rows there are and shows each mark on
    // its record's row now.
    void ShowRows(const TRowMarks& marks) const;
    // The rows are about to change. The list view is told once they are
    // done: a burst of new rows costs it one count and one repaint.
    void RowsChanging();
    // Tells the list view of the rows changed since RowsChanging; its
    // procedure calls it before it handles any message, so that it never
    // answers or paints from an old count.
    void TellListOfRows();
    // A deleted record keeps no mark.
    void ForgetRowMarks(const ListViewItemStruct* record);
    // Whether the rows are known to stand sorted by the column kind in the
    // current direction, so that sorting them again would change nothing.
    bool RowsStandSortedBy(TColumn kind) const;
    // The rows were just sorted by the column kind in the current
    // direction; only a Time or Date order is kept track of.
    void NoteRowsSortedBy(TColumn kind);
    // Whether the row's text of the tracked sort column keeps it in order
    // with the rows above and below it.
    bool RowStandsInOrder(int row) const;
    // Drops the oldest History rows while the view holds maxLines.
    void MakeRoomForHistoryRow();
    void AddHistoryKey(const std::wstring& time);
    void RemoveHistoryKey(const std::wstring& time);
    void RepaintRows() const;
    void EnableButton(HWND button, bool enable) const;
    // The History records in the order their rows were added, oldest first.
    std::deque<HistoryPointStruct*> HistoryOrder;
    // The rows' records in row order. The list view keeps no rows of its
    // own: it shows these, and sorting, finding and renumbering them needs
    // no message to it. New rows mostly go in at the top.
    std::deque<ListViewItemStruct*> RowRecords;
    // Whether a row came, went or moved since the rows were renumbered.
    bool RowsMoved = false;
    // Rows changed that the list view is still to be told of, and the marks
    // it showed before they changed.
    bool RowsUntold = false;
    TRowMarks UntoldMarks;
    // The column kind and direction the rows are known to stand sorted by
    // (-1: not known). A row whose text of that column lands out of order
    // ends the knowledge; while it holds, a re-sort is left out.
    std::int32_t OrderedKind = -1;
    std::uint8_t OrderedDescending = 0;
};
