#include "controls/Table.h"

#include "foundation/text/ReportBuffer.h"
#include "foundation/text/VantikString.h"
#include "owl/Window.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"

#include "support/FileVersionFixtures.h"
#include "support/HostedControls.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using TableControls = ControlOwnerTest;

// A column titled title on a table tag of the item type, starting at
// start with count elements.
std::unique_ptr<TTableDynAttr> Column(const wchar_t* title, int itemType, int start, int count)
{
    auto column = std::make_unique<TTableDynAttr>(nullptr);
    column->description->Assign(title, 0);
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    tag->rangeStart = start;
    tag->rangeCount = count;
    column->SetTag(tag);
    return column;
}

int ItemCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

int ColumnWidth(HWND list, int column)
{
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

std::string CellText(HWND list, int row, int subItem)
{
    char text[256] = "";
    LVITEMA item = {};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

int HeaderCount(HWND list)
{
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

TEST(Table, Identity)
{
    const TTable table(nullptr, 0, 0, 10, 10, 1);
    EXPECT_EQ(table.IsA(), 11056);
    EXPECT_STREQ(table.NameOf(), "TTable");
    EXPECT_STREQ(table.GetTypeLabel(), "Table");
    EXPECT_EQ(table.AcceptsDynamicAttributes(), 0);
    EXPECT_EQ(table.IsPrimaryGraphic(), 0);
    EXPECT_EQ(table.CanRotate(), 0);
}

// A small drag still gives 100 by 50 from the first corner; a larger one
// keeps its size. The frame is the group's one member at the corners, and
// a rebuild replaces it rather than adding a second one.
TEST_F(TableControls, NewTablesAreAtLeastAHundredByFiftyWithOneFrame)
{
    struct Case {
        int x2, y2, right, bottom;
    };
    for (const Case c : {Case{30, 30, 110, 70}, Case{200, 120, 200, 120}}) {
        TTable table(&Owner, 10, 20, c.x2, c.y2, 1);
        EXPECT_EQ((std::array<int, 4>{table.Left(), table.Top(), table.Right(), table.Bottom()}),
                  (std::array<int, 4>{10, 20, c.right, c.bottom}));
        table.ResetListView();
        table.CreateListView();
        ASSERT_EQ(table.GetCount(), 1);
        EXPECT_EQ(table.At(0), table.GetFrame());
        EXPECT_EQ(table.GetFrame()->Right(), c.right);
        EXPECT_TRUE(IsWindowVisible(table.GetListView()));
    }
}

// Rows span the columns' element indexes; with relative offsets element k
// of each column is row k. An index column without a title (or with
// relative offsets) is 1 wide. A configured column with an empty title is
// not shown and gets stored width 0.
TEST_F(TableControls, RowsAndColumnsFollowTheColumnsTags)
{
    struct Case {
        bool relative;
        const wchar_t* indexTitle;
        int rows, firstRowLabel, indexWidth;
    };
    for (const Case c : {Case{false, L"Index", 15, 0, -1}, Case{true, L"Index", 8, 0, 1},
                         Case{false, L"", 15, 0, 1}}) {
        TTable table(nullptr, 0, 0, 300, 200, 1);
        table.SetRelativeOffsets(c.relative);
        table.SetIndexTitle(c.indexTitle);
        table.SetColumn(0, Column(L"First", 5, 10, 5).get());
        table.SetColumn(1, Column(L"Second", 5, 0, 8).get());
        table.SetColumn(2, Column(L"", 5, 0, 3).get());
        table.GetTableDynAttr(0)->tableNumber = 1;
        table.AttachToWindow(&Owner);
        const HWND list = table.GetListView();
        EXPECT_EQ(ItemCount(list), c.rows);
        EXPECT_EQ(CellText(list, 0, 0), "0");
        EXPECT_EQ(CellText(list, c.rows - 1, 0), std::to_string(c.rows - 1));
        EXPECT_EQ(HeaderCount(list), 3) << "the empty title is not shown";
        EXPECT_EQ(table.GetStoredColumnWidth(3), 0);
        if (c.indexWidth > 0) {
            EXPECT_EQ(ColumnWidth(list, 0), c.indexWidth);
        } else {
            EXPECT_GT(ColumnWidth(list, 0), 1);
        }

        // Element 0 of the first column: row 10, or row 0 with offsets.
        TIntegerTable values{};
        values.Count = 5;
        values.Elements[0] = 42;
        TValue value;
        value.SetIntegerTable(&values);
        table.OnTagValue(nullptr, TValue(value), 1, 0, nullptr);
        EXPECT_EQ(CellText(list, c.relative ? 0 : 10, 1), "42");
    }
}

TEST_F(TableControls, ATableWithoutColumnsHasOnlyTheIndexColumnAndNoRows)
{
    TTable table(&Owner, 0, 0, 200, 100, 1);
    EXPECT_EQ(ItemCount(table.GetListView()), 0);
    EXPECT_EQ(HeaderCount(table.GetListView()), 1);
}

// A column whose tag has no range (a tag not yet chosen, or read without
// one) is shown but adds no rows, also when it is rebuilt.
TEST_F(TableControls, AColumnWithoutARangeAddsNoRows)
{
    for (const bool relative : {false, true}) {
        TTable table(nullptr, 0, 0, 300, 200, 1);
        table.SetRelativeOffsets(relative);
        table.SetColumn(0, Column(L"Unranged", 5, -1, -1).get());
        table.SetColumn(1, Column(L"Ranged", 5, 2, 3).get());
        table.AttachToWindow(&Owner);
        table.ResetListView();
        table.CreateListView();
        const HWND list = table.GetListView();
        EXPECT_EQ(HeaderCount(list), 3) << relative;
        EXPECT_EQ(ItemCount(list), 3) << relative;
    }
}

// Without stored widths the data columns share what the index column
// leaves of the client area, beside the scroll bar when the rows need one.
TEST_F(TableControls, DataColumnsShareTheClientWidthLeftBesideTheScrollBar)
{
    for (const int rows : {3, 400}) {
        SCOPED_TRACE(rows);
        TTable table(nullptr, 0, 0, 300, 200, 1);
        table.SetColumn(0, Column(L"A", 5, 0, rows).get());
        table.SetColumn(1, Column(L"B", 5, 0, rows).get());
        table.SetColumn(2, Column(L"C", 5, 0, rows).get());
        table.AttachToWindow(&Owner);
        const HWND list = table.GetListView();
        const bool scrolls = (GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) != 0;
        EXPECT_EQ(scrolls, rows > 3);
        RECT client{};
        GetClientRect(list, &client);
        const int width = (client.right - ColumnWidth(list, 0) - 6) / 3;
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(ColumnWidth(list, column), width) << column;
    }
}

TEST(Table, RemovingAColumnMovesTheLaterOnesDown)
{
    TTable table(nullptr, 0, 0, 10, 10, 1);
    const wchar_t* titles[] = {L"A", L"B", L"C", L"D", L"E"};
    for (int slot = 0; slot < 5; ++slot)
        table.SetColumn(slot, Column(titles[slot], 5, 0, 1).get());
    table.SetColumn(3, nullptr);
    EXPECT_EQ(table.CountColumns(), 4);
    EXPECT_STREQ(table.GetTableDynAttr(3)->description->GetText(), L"E");
    EXPECT_EQ(table.GetTableDynAttr(4), nullptr);
    EXPECT_EQ(table.GetTableDynAttr(15), nullptr);
    EXPECT_EQ(table.GetTableDynAttr(16), nullptr);
}

TEST_F(TableControls, OpacityBelow255MakesTheListLayered)
{
    for (const int opacity : {255, 254}) {
        TTable table(&Owner, 0, 0, 200, 100, 1);
        table.SetOpacity(opacity);
        table.Draw(nullptr);
        const bool layered =
            (GetWindowLongPtrW(table.GetListView(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        EXPECT_EQ(layered, opacity < 255) << opacity;
        BYTE alpha = 0;
        DWORD flags = 0;
        if (layered && GetLayeredWindowAttributes(table.GetListView(), nullptr, &alpha, &flags)) {
            EXPECT_EQ(alpha, 254);
        }
    }
}

// Values by table kind into the column's cells; the held cell stays, and a
// column number no slot carries changes nothing.
TEST_F(TableControls, ValuesFillTheColumnsCells)
{
    TTable table(nullptr, 0, 0, 400, 200, 1);
    table.SetColumn(0, Column(L"Int", 5, 0, 3).get());
    auto int64 = Column(L"Int64", 45, 0, 2);
    table.SetColumn(1, int64.get());
    table.SetColumn(2, Column(L"Float", 6, 0, 2).get());
    table.SetColumn(3, Column(L"Text", 7, 0, 2).get());
    for (int slot = 0; slot < 4; ++slot)
        table.GetTableDynAttr(slot)->tableNumber = slot + 1;
    table.GetTableDynAttr(2)->decimalPlaces = 2;
    table.AttachToWindow(&Owner);
    const HWND list = table.GetListView();

    TIntegerTable integers{};
    integers.Count = 3;
    integers.Elements[0] = -7;
    integers.Elements[1] = 8;
    integers.Elements[2] = 9;
    TValue intValue;
    intValue.SetIntegerTable(&integers);
    table.HoldCell(1, 1);
    table.OnTagValue(nullptr, TValue(intValue), 1, 0, nullptr);
    EXPECT_EQ(CellText(list, 0, 1), "-7");
    EXPECT_EQ(CellText(list, 1, 1), "") << "the held cell";
    EXPECT_EQ(CellText(list, 2, 1), "9");
    table.HoldCell(-1, -1);
    table.OnTagValue(nullptr, TValue(intValue), 9, 0, nullptr);
    EXPECT_EQ(CellText(list, 1, 1), "") << "no slot has column 9";

    // Two 64-bit elements, low word first, by the column's display.
    TIntegerTable pairs{};
    pairs.Count = 4;
    pairs.Elements[0] = 255;
    pairs.Elements[2] = -1;
    pairs.Elements[3] = -1;
    TValue pairValue;
    pairValue.SetIntegerTable(&pairs);
    struct Display {
        int display;
        const char *first, *second;
    };
    for (const Display d : {Display{0, "255", "-1"}, Display{1, "0x FF", "0x FFFFFFFFFFFFFFFF"},
                            Display{2, "1111 1111", nullptr}}) {
        table.GetTableDynAttr(1)->int64Format = d.display;
        table.OnTagValue(nullptr, TValue(pairValue), 2, 0, nullptr);
        EXPECT_EQ(CellText(list, 0, 2), d.first);
        if (d.second != nullptr) {
            EXPECT_EQ(CellText(list, 1, 2), d.second);
        }
    }

    auto* floats = new TFloatTable{};
    floats->Count = 2;
    floats->Elements[0] = 1.5f;
    floats->Elements[1] = -2.25f;
    TValue floatValue;
    floatValue.SetFloatTable(floats, false);
    table.OnTagValue(nullptr, TValue(floatValue), 3, 0, nullptr);
    EXPECT_EQ(CellText(list, 0, 3), "1.50");
    EXPECT_EQ(CellText(list, 1, 3), "-2.25");

    auto** texts = new char*[2]{new char[4]{"abc"}, new char[1]{""}};
    TValue textValue;
    textValue.SetStringTable(texts, 2, true);
    table.OnTagValue(nullptr, TValue(textValue), 4, 0, nullptr);
    EXPECT_EQ(CellText(list, 0, 4), "abc");

    table.SetActive(0);
    integers.Elements[0] = 100;
    intValue.SetIntegerTable(&integers);
    table.OnTagValue(nullptr, TValue(intValue), 1, 0, nullptr);
    EXPECT_EQ(CellText(list, 0, 1), "-7") << "inactive tables take no values";
}

// The cells as a list view that holds its own rows shows them: one row per
// element index, each value written into its element's cell unless that
// cell is held, and a text set on a cell kept until a value reaches it.
class TFilledRows {
  public:
    TFilledRows(HWND parent, int rowStart, int rowEnd, int columns)
        : List(CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 200, 100,
                               parent, nullptr, nullptr, nullptr)),
          RowStart(rowStart)
    {
        LVCOLUMNW column = {};
        for (int c = 0; c < columns; ++c)
            SendMessageW(List, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
        for (int row = rowStart; row < rowEnd; ++row)
            SetText(row - rowStart, 0, std::to_string(row).c_str(), true);
    }
    ~TFilledRows() { DestroyWindow(List); }

    void SetValues(int subItem, int start, const std::vector<std::string>& texts, int heldElement)
    {
        for (int k = 0; k < static_cast<int>(texts.size()); ++k)
            if (k != heldElement)
                SetText(start - RowStart + k, subItem, texts[std::size_t(k)].c_str(), false);
    }
    void SetText(int row, int subItem, const char* text, bool insert)
    {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.iSubItem = subItem;
        item.pszText = const_cast<char*>(text);
        SendMessageA(List, insert ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, WPARAM(row),
                     reinterpret_cast<LPARAM>(&item));
    }

    const HWND List;
    const int RowStart;
};

std::vector<std::vector<std::string>> AllCells(HWND list, int columns)
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < ItemCount(list); ++row) {
        rows.emplace_back();
        for (int column = 0; column < columns; ++column)
            rows.back().push_back(CellText(list, row, column));
    }
    return rows;
}

TValue IntegerValue(const std::vector<int>& numbers)
{
    TIntegerTable table{};
    table.Count = static_cast<int>(numbers.size());
    std::copy(numbers.begin(), numbers.end(), table.Elements);
    TValue value;
    value.SetIntegerTable(&table);
    return value;
}

TValue FloatValue(const std::vector<float>& numbers)
{
    auto* table = new TFloatTable{};
    table->Count = static_cast<int>(numbers.size());
    std::copy(numbers.begin(), numbers.end(), table->Elements);
    TValue value;
    value.SetFloatTable(table, false);
    return value;
}

// The list keeps no rows: every cell it shows, read through the list view,
// is the one a list holding its rows shows after the same values, held
// cell, typed texts and shorter values; a row can be selected.
TEST_F(TableControls, TheListShowsTheCellsAListHoldingItsRowsShows)
{
    TTable table(nullptr, 0, 0, 300, 200, 1);
    table.SetColumn(0, Column(L"Ints", 5, 2, 4).get());
    table.SetColumn(1, Column(L"Floats", 6, 0, 3).get());
    table.GetTableDynAttr(0)->tableNumber = 1;
    table.GetTableDynAttr(1)->tableNumber = 2;
    table.GetTableDynAttr(1)->decimalPlaces = 1;
    table.AttachToWindow(&Owner);
    const HWND list = table.GetListView();
    ASSERT_NE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_OWNERDATA, 0);
    TFilledRows filled(Owner.GetHandle(), 0, 6, 3);

    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"first values",
         [&] {
             table.OnTagValue(nullptr, IntegerValue({1, 2, 3, 4}), 1, 0, nullptr);
             filled.SetValues(1, 2, {"1", "2", "3", "4"}, -1);
         }},
        {"shorter values past a held cell",
         [&] {
             table.HoldCell(1, 1);
             table.OnTagValue(nullptr, IntegerValue({10, 20}), 1, 0, nullptr);
             table.HoldCell(-1, -1);
             filled.SetValues(1, 2, {"10", "20"}, 1);
         }},
        {"typed texts",
         [&] {
             table.SetCellText(0, 2, "typed", 0);
             table.SetCellText(5, 1, "x", 0);
             filled.SetText(0, 2, "typed", false);
             filled.SetText(5, 1, "x", false);
         }},
        {"values over a typed text",
         [&] {
             table.OnTagValue(nullptr, FloatValue({0.5f, 1.5f, 2.5f}), 2, 0, nullptr);
             table.OnTagValue(nullptr, IntegerValue({7}), 1, 0, nullptr);
             filled.SetValues(2, 0, {"0.5", "1.5", "2.5"}, -1);
             filled.SetValues(1, 2, {"7"}, -1);
         }},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(AllCells(list, 3), AllCells(filled.List, 3)) << step.what;
    }
    ASSERT_EQ(ItemCount(list), 6);

    ListView_SetItemState(list, 3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 3);
    EXPECT_EQ(ListView_GetSelectedCount(list), 1u);
}

// The data columns share the client width; with no data column that has a
// width the widths stay (no division by zero).
TEST_F(TableControls, FitColumnsLeavesWidthsWithoutAColumnThatHasOne)
{
    TTable table(&Owner, 0, 0, 10, 10, 1);
    table.SetColumn(0, Column(L"A", 5, 0, 1).get());
    table.ResetColumnWidths();
    table.ResetListView();
    const HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 200, 100,
                                      Owner.GetHandle(), nullptr, nullptr, nullptr);
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 33;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    table.FitColumns(list);
    EXPECT_EQ(ColumnWidth(list, 1), 33);
    DestroyWindow(list);
}

TEST(Table, CopiesCompareEqualUntilAColumnChanges)
{
    TTable table(nullptr, 0, 0, 10, 10, 1);
    table.SetColumn(0, Column(L"Level", 5, 0, 4).get());
    table.SetIndexTitle(L"Row");
    const std::unique_ptr<TTable> copy(static_cast<TTable*>(table.Clone()));
    EXPECT_TRUE(copy->IsEqual(table));
    copy->GetTableDynAttr(0)->alignment = TTableDynAttr::aRight;
    EXPECT_FALSE(copy->IsEqual(table));
    EXPECT_TRUE(copy->ReplaceTableText(L"Lev", L"Flow"));
    EXPECT_STREQ(copy->GetTableDynAttr(0)->description->GetText(), L"Flowel");
}

TEST(Table, ReportNamesColourFontAndColumns)
{
    CreateReportBuffer();
    TTable table(nullptr, 0, 0, 10, 10, 1);
    LOGFONTA font = ItalicArial(-13, 900, ANSI_CHARSET);
    table.SetFont(font);
    table.SetColumn(0, Column(L"Level", 5, 0, 4).get());
    table.WriteReport();
    const std::wstring report = gReportBuffer->GetText();
    for (const wchar_t* line :
         {L"Backgrouond Color             : Red = 255, Grreen = 255, Blue = 255\r\n\r\n",
          L"Index Column: Index\r\n", L"Font Size                     : -13\r\n",
          L"Bold                          : No\r\n", L"Italic                        : Yes\r\n",
          L"Table 1                      :\r\nTable Name                    : Level\r\n"
          L"Align Data                    : Left\r\n"})
        EXPECT_NE(report.find(line), std::wstring::npos) << std::wstring(line).c_str();
    DeleteReportBuffer();
}

} // namespace

// A width of -1 read from a file sizes its column by the header text when
// the list view is built (another column keeps its width, so the widths
// are not spread): LVSCW_AUTOSIZE_USEHEADER, not the cells' autosize.
TEST_F(TableControls, AStoredWidthOfMinusOneSizesTheColumnByItsHeader)
{
    TTable table(&Owner, 0, 0, 280, 100, 1);
    table.SetColumn(0, Column(L"A rather long header title", 5, 0, 3).get());
    table.SetColumn(1, Column(L"B", 5, 0, 3).get());
    table.ResetListView();
    table.CreateListView();
    // The list as a file would hold it: column 1 without a width, column 2
    // 50 wide.
    const HWND header = reinterpret_cast<HWND>(SendMessageW(table.GetListView(), LVM_GETHEADER, 0, 0));
    HDITEMW item = {};
    item.mask = HDI_WIDTH;
    item.cxy = -1;
    SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    SendMessageW(table.GetListView(), LVM_SETCOLUMNWIDTH, 2, 50);
    TTable read(owl::streamableInit);
    ASSERT_EQ(ReadInto(read, Written([&](owl::opstream& os) { os << table; })), 0);
    ASSERT_EQ(read.GetStoredColumnWidth(1), -1);

    read.AttachToWindow(&Owner);
    const HWND list = read.GetListView();
    const int width = ColumnWidth(list, 1);
    EXPECT_EQ(ColumnWidth(list, 2), 50);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE);
    const int byCells = ColumnWidth(list, 1);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_EQ(width, ColumnWidth(list, 1));
    EXPECT_GT(width, byCells) << "the header text is wider than the empty cells";
}
