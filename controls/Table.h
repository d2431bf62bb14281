#pragma once
// The table graphic: up to sixteen controller tables side by side in a
// report-style list view, a child window of the draw window over the
// table's rectangle. In the drawing model the table is a group whose only
// member is its frame rectangle; the first list-view column labels each row
// with an element index, and column j >= 1 shows the j-th configured column
// with a title. At run time the columns' table values fill the cells. The
// list view keeps no rows of its own (LVS_OWNERDATA): the table keeps the
// cells' texts and answers for the rows on screen.

#include "controls/TableCells.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/color/MMIColor.h"
#include "owl/Font.h"
#include "shapes/Picture.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <memory>
#include <vector>

namespace owl {
class TOwnerDataListWindow;
class TWindow;
}

class TRectangle;

class TTable : public TPicture {
  public:
    // The graphic part; the list-view column widths and order; colour, font
    // and header flag (from "A8.0c"); the columns by slot; the window id;
    // relative offsets (from "A8.3n"); the index title (from "A8.6a").
    class Streamer : public owl::TStreamerFor<TTable> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int SlotCount = 16;
    // The index column and one list-view column per slot.
    static constexpr int ListColumnCount = SlotCount + 1;
    // A new table is at least this large from its first corner.
    static constexpr int MinWidth = 100;
    static constexpr int MinHeight = 50;
    static constexpr int NoRowStart = 0x7FFFFFFF;

    // A table of the owner with its first corner at (x1, y1), at least
    // MinWidth by MinHeight, and its list view.
    TTable(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools);
    // No owner, rectangle or list view; the defaults of InitDefaults.
    TTable();
    explicit TTable(owl::streamable_init);
    // Deletes the rows, the font and the columns and destroys the list view.
    // (Out of line: the list's window object is only declared here.)
    ~TTable() override;

    // A table with the defaults, then Assign from this one; no list view.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TTable; }
    const char* NameOf() const override { return "TTable"; }
    const char* GetTypeLabel() const override { return "Table"; }
    // Same attribute containers (when both have one) and dynamic-object
    // flags, colour, header flag, relative offsets, font, index title and
    // columns.
    bool IsEqual(const Object& other) const override;
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }
    // The graphic's run-time preparation only: the group's private tools
    // are not made.
    void PrepareRuntime(TRuntimeWindow* window) override;
    // A table is neither flipped nor rotated.
    void FlipHorizontal(const TMMIPoint&) override {}
    void FlipVertical(const TMMIPoint&) override {}
    void Rotate(int, const TMMIPoint*) override {}
    void Rotate90Clockwise(const TMMIPoint&) override {}
    void Rotate90CounterClockwise(const TMMIPoint&) override {}
    int CanRotate() const override { return 0; }
    // One rectangle around the table, one unit down and right.
    void AddOutlineToRegion(TMMIRegion* region) const override;
    void AddBoundsToRegion(TMMIRegion* region) const override;
    // The frame, then the list view placed inside it and given the
    // graphic's opacity.
    void Draw(TPort* port) override;
    // The graphic's lines, then colour, index title, font, options and
    // every configured column.
    void WriteReport() const override;
    // Moves the list view over the table's rectangle.
    virtual void MoveListView();

    // Value notifications of the columns' tags, by column number; applied
    // only while active.
    void Refresh(int) override {}
    void OnTagValue(TTag* source, TValue value, int columnNumber, int transaction,
                    const FILETIME* timeStamp) override;
    void OnInt64Value(const TInt64Value*, int, int, const FILETIME*) override {}

    // Row end, row start, visible rows, white background, the screen's
    // pixels per inch, no header font, window id -1, an empty attribute
    // container, no stored widths or order, no held cell, no relative
    // offsets, index title "Index".
    void InitDefaults();
    // The graphic part, colour, header flag, window id, relative offsets,
    // index title, a copy of the font, clones of the columns and the stored
    // widths of list-view columns 0 to 15.
    void Assign(const TTable& source);
    TTable& operator=(const TTable& source);

    // Null outside 0 .. 15 and for an empty slot.
    TTableDynAttr* GetTableDynAttr(int slot) const;
    // Replaces the slot's column by a clone of the attribute; with null the
    // slot is emptied and the later columns move down to close the gap.
    void SetColumn(int slot, const TTableDynAttr* column);
    int CountColumns() const;
    void SetFont(const LOGFONTA& logFont);
    // Forgets every stored column width.
    void ResetColumnWidths();
    // Replaces the first occurrence of the text in each column title; true
    // when any title changed.
    // (Named apart from the common-dialog macro ReplaceText.)
    bool ReplaceTableText(const wchar_t* find, const wchar_t* replacement);
    // The tags of the tag tip: an input line for each column whose entry
    // has a configured control-engine tag, column by column.
    void BuildInputTooltip(char* text) const;

    // The owner becomes the table's, then CreateListView.
    void AttachToWindow(owl::TWindow* owner);
    // Builds the frame and, when there is none yet and the owner has a
    // window, the list view with its columns and rows.
    void CreateListView();
    // Destroys the list view and has the table's place in its editor window
    // painted again.
    void ResetListView();

    // Run-time helpers.
    // Whether the element row lies on the list view's current page.
    bool IsRowVisible(int row);
    int CountListColumns() const;
    void SetCellText(int row, int subItem, const char* text, LPARAM itemData);
    // Whether every column's tag is on the engine of the attribute's tag
    // (always for a table of one column).
    bool HasSingleEngine(const TTableDynAttr& column) const;
    // Spreads the list view's client width over the data columns that have
    // a width; with none, the widths stay.
    void FitColumns(HWND listView) const;
    // Asks the OPC client to refresh once every group that serves a
    // column's tag.
    void RefreshItems() const;

    owl::TWindow* GetOwnerWindow() const { return Owner; }
    HWND GetListView() const { return ListView; }
    TMMIColor& GetBackgroundColor() { return BackgroundColor; }
    const owl::TFont* GetFont() const { return Font.get(); }
    TRectangle* GetFrame() const { return Frame; }
    int GetWindowId() const { return WindowId; }
    int GetUseFontForHeader() const { return UseFontForHeader; }
    void SetUseFontForHeader(int use) { UseFontForHeader = use != 0 ? 1 : 0; }
    int GetRelativeOffsets() const { return RelativeOffsets; }
    void SetRelativeOffsets(int relative) { RelativeOffsets = relative != 0 ? 1 : 0; }
    const TVantikStringW& GetIndexTitle() const { return IndexTitle; }
    void SetIndexTitle(const wchar_t* title) { IndexTitle.Assign(title, 0); }
    int GetRowStart() const { return RowStart; }
    int GetRowEnd() const { return RowEnd; }
    int GetStoredColumnWidth(int column) const { return ColumnWidths[static_cast<std::size_t>(column)]; }
    int GetStoredColumnCount() const { return StoredColumnCount; }
    // The cell value updates leave alone; -1, -1 for none.
    void HoldCell(int row, int columnNumber)
    {
        HeldRow = row;
        HeldColumn = columnNumber;
    }
    void SetActive(int active) { Active = active; }

  private:
    static LRESULT CALLBACK ListViewProcedure(HWND listView, UINT message, WPARAM wParam,
                                              LPARAM lParam);
    // The owner's window id, when the owner is a draw window.
    void TakeOwnerWindowId();
    void MakeFrame();
    void MakeDefaultFont();
    void InsertColumn(const wchar_t* title, int width, int position, int format);
    void InsertColumns(const TEXTMETRICA& metrics);
    // The list's row count; the cells start empty.
    void InsertRows();
    // One row per element index from row start to row end.
    int RowCount() const;
    // The new values of the column with the column number.
    void ShowColumnValues(int columnNumber, TTableCells::TColumnValues values);
    void ApplyStoredWidths();
    void SpreadWidths();
    // The row of element k of a column whose table starts at start.
    int RowOf(int start, int element) const;
    void ReadFont(owl::ipstream& is);
    void WriteFont(owl::opstream& os) const;
    void ReadColumns(owl::ipstream& is);

    owl::TWindow* Owner = nullptr;
    TRectangle* Frame = nullptr;
    TMMIColor BackgroundColor{255, 255, 255};
    std::unique_ptr<owl::TFont> Font;
    int PixelsPerInch = 96;
    int UseFontForHeader = 0;
    HWND ListView = nullptr;
    std::unique_ptr<owl::TOwnerDataListWindow> ListWindow;
    TTableCells Cells;
    HWND CellEditor = nullptr;
    std::array<std::unique_ptr<TTableDynAttr>, SlotCount> Columns;
    int WindowId = -1;
    int RowEnd = 0;
    int RowStart = NoRowStart;
    int VisibleRows = 0;
    std::array<int, ListColumnCount> ColumnWidths{};
    std::array<int, ListColumnCount> ColumnOrder{};
    int StoredColumnCount = 0;
    int HeldRow = -1;
    int HeldColumn = -1;
    int RelativeOffsets = 0;
    TVantikStringW IndexTitle;
    HIMAGELIST ImageList = nullptr;
    int Active = 1;
};

// The OPC client's refresh of the groups that hold the scanner items with
// these numbers (each group once). The client stands above the table and
// fills it; while it is unset nothing is refreshed.
using TTableGroupRefresh = void (*)(const std::vector<int>& scanItems);
void SetTableGroupRefresh(TTableGroupRefresh refresh);
