// The table at run time: column values into the cells, and the helpers the
// run-time side uses to page, fit and refresh the list.

#include "controls/Table.h"

#include "foundation/IsOneOf.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// One callback shared by all tables. While it is null, RefreshItems does nothing.
TTableGroupRefresh GroupRefresh = nullptr;

// Item types whose values arrive as each table kind.
constexpr std::initializer_list<int> IntegerTableTypes = {5, 48, 261, 304};
// The four lists share no number, so an item type selects at most one kind.
constexpr std::initializer_list<int> Int64TableTypes = {45, 301};
constexpr std::initializer_list<int> FloatTableTypes = {6, 262, 49, 305};
constexpr std::initializer_list<int> StringTableTypes = {7, 50, 263};

// Gives the column's tag as a controller tag, or null when there is no tag or it is of another
// type. The exact type test is what makes the static_cast valid.
const TQuelan200Tag* ControllerTag(const TTableDynAttr& column)
{
    const TTag* tag = column.GetTag();
    return tag != nullptr && tag->IsA() == TypeId::TQuelan200Tag
        ? static_cast<const TQuelan200Tag*>(tag)
        : nullptr;
}

} // namespace

void SetTableGroupRefresh(TTableGroupRefresh refresh) { GroupRefresh = refresh; }

// Turns an element of a tag's range into a list row counted from 0. With RowStart 100, a range
// starting at 120 puts element 3 in row 23. A range starting at 95 gives -5 for element 0, so its
// first five elements lie above the list and element 5 shows in row 0. With relative offsets the
// start is ignored.
int TTable::RowOf(int start, int element) const
{
    return RelativeOffsets != 0 ? element : start - RowStart + element;
}

// Copies an arriving table of values into a TColumnValues and hands it to ShowColumnValues. The
// tag's item type, not the value alone, decides the kind. An inactive table, an unknown column
// number, a column without a controller tag or an unlisted type leaves the cells as they are.
void TTable::OnTagValue(TTag*, TValue value, int columnNumber, int, const FILETIME*)
{
    if (Active == 0)
        return;
    const auto found = std::find_if(Columns.begin(), Columns.end(), [&](const auto& column) {
        // Empty slots are null, so the pointer is tested before its number is read.
        return column && column->tableNumber == columnNumber;
    });
    if (found == Columns.end())
        return;
    const TTableDynAttr& column = **found;
    const TQuelan200Tag* tag = ControllerTag(column);
    if (tag == nullptr)
        return;
    const int type = tag->itemType;
    using TKind = TTableCells::TColumnValues::TKind;
    TTableCells::TColumnValues values;
    values.FirstRow = RowOf(tag->rangeStart, 0);
    if (value.GetType() == vtIntegerTable) {
        // 32-bit and 64-bit integers both arrive as an integer table; the item type alone tells
        // whether the words must be read in pairs.
        const bool int64 = IsOneOf(type, Int64TableTypes);
        if (!int64 && !IsOneOf(type, IntegerTableTypes))
            return;
        values.Kind = int64 ? TKind::Int64 : TKind::Integer;
        values.Format = column.int64Format;
        // A null table leaves the values empty, and they are still passed on: the rows then keep
        // their last texts. A negative count is raised to 0, since the end of the range must not
        // lie before its start.
        if (const TIntegerTable* table = value.GetIntegerTable(); table != nullptr)
            values.Words.assign(table->Elements, table->Elements + std::max(table->Count, 0));
    } else if (IsOneOf(type, FloatTableTypes)) {
        values.Kind = TKind::Float;
        values.Format = column.decimalPlaces;
        if (const TFloatTable* table = value.GetFloatTable(); table != nullptr)
            values.Floats.assign(table->Elements, table->Elements + std::max(table->Count, 0));
    } else if (IsOneOf(type, StringTableTypes)) {
        values.Kind = TKind::String;
        if (char** table = value.GetStringTable(); table != nullptr)
            for (int k = 0; k < value.GetCount(); ++k)
                values.Strings.emplace_back(table[k] != nullptr ? table[k] : "");
    } else {
        return;
    }
    ShowColumnValues(columnNumber, std::move(values));
}

// The held cell keeps its text; the rows on screen are painted again.
void TTable::ShowColumnValues(int columnNumber, TTableCells::TColumnValues values)
{
    // HeldRow counts from the first element, while the cells count from the top of the list:
    // FirstRow 20 and HeldRow 2 give row 22. It is worked out before the values are moved away.
    const int heldRow = HeldColumn == columnNumber && HeldRow >= 0
        ? values.FirstRow + HeldRow
        : -1;
    Cells.SetColumnValues(columnNumber, std::move(values), heldRow);
    if (ListView != nullptr)
        InvalidateRect(ListView, nullptr, FALSE);
}

// Takes a row number that includes RowStart, unlike the rows RowOf returns. With RowStart 100, top
// index 5 and 20 rows per page, VisibleRows becomes 22 and rows 104 to 126 pass, a small margin on
// both sides of the page.
bool TTable::IsRowVisible(int row)
{
    if (ListView == nullptr)
        return false;
    // Asked for just while it is 0; a list that changes height needs it set back to 0 to be
    // measured again.
    if (VisibleRows == 0)
        VisibleRows = static_cast<int>(SendMessageW(ListView, LVM_GETCOUNTPERPAGE, 0, 0)) + 2;
    const int first =
        static_cast<int>(SendMessageW(ListView, LVM_GETTOPINDEX, 0, 0)) + RowStart - 1;
    return row >= first && row <= first + VisibleRows;
}

// Probes column after column until the list reports a failure. The count includes the index column
// and is 0 without a list. Asking for the subitem alone needs no text buffer.
int TTable::CountListColumns() const
{
    int count = 0;
    LVCOLUMNA column = {};
    column.mask = LVCF_SUBITEM;
    while (ListView != nullptr
           && SendMessageA(ListView, LVM_GETCOLUMNA, static_cast<WPARAM>(count),
                           reinterpret_cast<LPARAM>(&column))
               != 0)
        ++count;
    return count;
}

// Without a list window the text is dropped, not stored for later. A stored text stays until new
// values reach its row.
void TTable::SetCellText(int row, int subItem, const char* text, LPARAM)
{
    if (ListView == nullptr)
        return;
    Cells.SetText(row, subItem, text != nullptr ? text : "");
    SendMessageW(ListView, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

// Tells whether the occupied slots all use the engine of the given column. A lone column passes
// even without a controller tag; with several, one column lacking such a tag makes the answer
// false.
bool TTable::HasSingleEngine(const TTableDynAttr& column) const
{
    if (CountColumns() == 1)
        return true;
    const TQuelan200Tag* tag = ControllerTag(column);
    const int engine = tag != nullptr ? tag->engineId : -1;
    return std::all_of(Columns.begin(), Columns.end(), [engine](const auto& other) {
        if (!other)
            return true;
        const TQuelan200Tag* otherTag = ControllerTag(*other);
        return otherTag != nullptr && otherTag->engineId == engine;
    });
}

void TTable::FitColumns(HWND listView) const
{
    int withWidth = 0;
    // Data columns start at list column 1, so slot 0 has its width at index 1.
    for (std::size_t slot = 0; slot < Columns.size(); ++slot)
        if (Columns[slot] && ColumnWidths[slot + 1] > 0)
            ++withWidth;
    // Without a data column that has a width there is nothing to share.
    if (withWidth == 0)
        return;
    RECT client{};
    GetClientRect(listView, &client);
    const int indexWidth = static_cast<int>(SendMessageW(listView, LVM_GETCOLUMNWIDTH, 0, 0));
    const int scrollBar =
        (GetWindowLongPtrW(listView, GWL_STYLE) & WS_VSCROLL) != 0 ? GetSystemMetrics(SM_CXVSCROLL) : 3;
    // A client width of 600, an index column of 50, a 17 pixel scroll bar and three columns give
    // 533 / 3 = 177, less 2, so 175 each.
    const auto width =
        static_cast<short>((client.right - indexWidth - scrollBar) / withWidth - 2);
    const int count = CountListColumns();
    // Starts at 1 so the index column keeps the width that was subtracted above.
    for (int column = 1; column < count; ++column)
        SendMessageW(listView, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width);
}

void TTable::RefreshItems() const
{
    if (GroupRefresh == nullptr)
        return;
    std::vector<int> scanItems;
    for (const auto& column : Columns)
        if (column)
            if (const TQuelan200Tag* tag = ControllerTag(*column); tag != nullptr)
                scanItems.push_back(tag->scanItem);
    // Items come in slot order with repeats kept, and the list is empty when no column has a
    // controller tag, so the callback must accept that.
    GroupRefresh(scanItems);
}
