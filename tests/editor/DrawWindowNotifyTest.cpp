// The notifications a draw window's child controls send it: a table's list
// view drawn in the table's font and background colour, other list views in
// their own, and a table column's divider drag marking the window modified.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "controls/Table.h"
#include "editor/GraphicControls.h"
#include "owl/Font.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

namespace {

class DrawWindowNotifyTest : public editor_testing::DrawWindowTest {
  protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        Window = MakeWindow(1);
        Table = new TTable(Window.get(), 10, 10, 300, 200, 1);
        Table->GetBackgroundColor().SetRGB(10, 200, 30);
        Window->GetContents()->Add(Table);
        CreateChildWindows(Table, *Window, true);
        ASSERT_NE(Table->GetListView(), nullptr);
        Other = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 320, 10,
                                200, 150, Window->GetHandle(), nullptr, nullptr, nullptr);
        ASSERT_NE(Other, nullptr);
        LVCOLUMNA column = {};
        column.mask = LVCF_WIDTH;
        column.cx = 60;
        SendMessageA(Other, LVM_INSERTCOLUMNA, 0, LPARAM(&column));
        Window->ClearModified();
    }

    // What the window answers a list view's custom-draw stage, drawn into
    // the memory context.
    LRESULT CustomDraw(HWND listView, DWORD stage, NMLVCUSTOMDRAW& draw)
    {
        draw.nmcd.hdr = {listView, UINT_PTR(GetDlgCtrlID(listView)), UINT(NM_CUSTOMDRAW)};
        draw.nmcd.dwDrawStage = stage;
        draw.nmcd.hdc = Memory;
        return SendMessageA(Window->GetHandle(), WM_NOTIFY, draw.nmcd.hdr.idFrom, LPARAM(&draw));
    }

    void TearDown() override
    {
        DeleteDC(Memory);
        DestroyWindow(Other);
    }

    std::unique_ptr<TConDrawWindow> Window;
    TTable* Table = nullptr;
    HWND Other = nullptr;
    HDC Memory = CreateCompatibleDC(nullptr);
};

TEST_F(DrawWindowNotifyTest, TableRowsTakeTheTablesFontAndColour)
{
    const HGDIOBJ startFont = GetCurrentObject(Memory, OBJ_FONT);
    constexpr COLORREF Untouched = RGB(1, 2, 3);
    for (HWND listView : {Table->GetListView(), Other}) {
        NMLVCUSTOMDRAW draw = {};
        draw.clrTextBk = Untouched;
        EXPECT_EQ(CustomDraw(listView, CDDS_PREPAINT, draw), CDRF_NOTIFYITEMDRAW);
        EXPECT_EQ(draw.clrTextBk, Untouched);
    }

    NMLVCUSTOMDRAW other = {};
    other.clrTextBk = Untouched;
    EXPECT_EQ(CustomDraw(Other, CDDS_ITEMPREPAINT, other), CDRF_DODEFAULT);
    EXPECT_EQ(other.clrTextBk, Untouched);
    EXPECT_EQ(GetCurrentObject(Memory, OBJ_FONT), startFont);

    NMLVCUSTOMDRAW row = {};
    row.clrTextBk = Untouched;
    EXPECT_EQ(CustomDraw(Table->GetListView(), CDDS_ITEMPREPAINT, row), CDRF_NEWFONT);
    EXPECT_EQ(row.clrTextBk, RGB(10, 200, 30));
    ASSERT_NE(Table->GetFont(), nullptr);
    EXPECT_EQ(GetCurrentObject(Memory, OBJ_FONT), Table->GetFont()->GetHandle());
    SelectObject(Memory, startFont);

    // A stage of neither kind is left to the control.
    NMLVCUSTOMDRAW after = {};
    EXPECT_EQ(CustomDraw(Table->GetListView(), CDDS_ITEMPOSTPAINT, after), CDRF_DODEFAULT);
}

// A list view forwards its header's notifications, naming the header as
// their sender (Wine's list view does not forward the start of a drag, so
// the test forwards it as Windows does).
TEST_F(DrawWindowNotifyTest, DraggingATableColumnDividerMarksTheWindowModified)
{
    const auto beginTrack = [this](HWND listView) {
        NMHEADERA notice = {};
        notice.hdr = {HWND(SendMessageA(listView, LVM_GETHEADER, 0, 0)), 0, UINT(HDN_BEGINTRACKA)};
        return SendMessageA(Window->GetHandle(), WM_NOTIFY, 0, LPARAM(&notice));
    };
    EXPECT_EQ(beginTrack(Other), FALSE);
    EXPECT_EQ(Window->IsModified(), 0) << "another list view's divider";
    EXPECT_EQ(beginTrack(Table->GetListView()), FALSE) << "the drag goes ahead";
    EXPECT_EQ(Window->IsModified(), 1);
}

} // namespace
