// The Z-order dialog over a real draw window: the graphics it lists and
// how, the four moves and the buttons' states, dragging an entry, what OK
// and Cancel leave in the window, double-clicking an entry, the icons, the
// drop indicator and the help topic.

#include "dialogs/editing/ZOrderDialog.h"

#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "editor/ConDrawWindow.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"
#include "owl/FrameWindow.h"
#include "project/WindowProperties.h"
#include "resources/dialogs/editing/ZOrderDialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MemoryCanvas.h"
#include "support/PlainColors.h"
#include "support/ScriptedEditingDialogs.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using testing_support::MemoryCanvas;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WindowPropertiesFor;

namespace {

constexpr int IconSize = 36;
using testing_support::Red;

// Where a drag ends, in the list's client area: over an entry, in its upper
// or lower quarter, or beside the entries.
enum class TSpot { Upper, Lower, BelowEntries, RightOfList };

class ZOrderDialogTest : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Frame.Create());
        NewWindow();
    }

    // An empty draw window of the frame in place of the one before, with
    // its dialog.
    void NewWindow()
    {
        Dialog.reset();
        Names.clear();
        const auto properties = WindowPropertiesFor(L"Stack", 1);
        Window = std::make_unique<TConDrawWindow>(&Frame, properties.get());
        ASSERT_TRUE(Window->Create());
    }

    // The graphic goes on top of the window's contents under the name.
    template <class T>
    T* Add(const std::string& name, T* graphic)
    {
        Window->GetContents()->Add(graphic);
        Names[graphic] = name;
        return graphic;
    }

    TRectangle* AddRectangle(const std::string& name, int x1, int y1, int x2, int y2)
    {
        return Add(name, new TRectangle(x1, y1, x2, y2, 0));
    }

    // A, B and C overlapping in the area, C topmost.
    void AddThreeOverlapping()
    {
        AddRectangle("A", 10, 10, 60, 60);
        AddRectangle("B", 30, 30, 80, 80);
        AddRectangle("C", 50, 50, 100, 100);
    }

    void Open(const TMathRect& area = TMathRect(0, 0, 200, 200))
    {
        Dialog = std::make_unique<TZOrderDialog>(Window.get(), area);
        ASSERT_TRUE(Dialog->Create());
        List = Dialog->GetDlgItem(IDC_ZORDER_LIST);
    }

    // The entry's image and graphic.
    LVITEMA EntryAt(int item) const
    {
        LVITEMA entry = {};
        entry.mask = LVIF_PARAM | LVIF_IMAGE;
        entry.iItem = item;
        ListView_GetItem(List, &entry);
        return entry;
    }

    TGraphic* GraphicOf(int item) const
    {
        return reinterpret_cast<TGraphic*>(EntryAt(item).lParam);
    }

    int ImageOf(int item) const { return EntryAt(item).iImage; }

    std::string TextOfEntry(int item) const
    {
        char text[128] = {};
        ListView_GetItemText(List, item, 0, text, sizeof text);
        return text;
    }

    // The names of the listed graphics, top entry first.
    std::string Entries() const
    {
        std::string names;
        for (int i = 0; i < ListView_GetItemCount(List); ++i)
            names += NameOf(GraphicOf(i));
        return names;
    }

    // The names of the window's graphics in drawing order.
    std::string Contents() const
    {
        std::string names;
        const TPicture* contents = Window->GetContents();
        for (int i = 0; i < contents->GetCount(); ++i)
            names += NameOf(contents->At(i));
        return names;
    }

    std::string NameOf(const TGraphic* graphic) const
    {
        const auto found = Names.find(graphic);
        return found != Names.end() ? found->second : "?";
    }

    int ItemOf(const std::string& name) const
    {
        for (int i = 0; i < ListView_GetItemCount(List); ++i)
            if (NameOf(GraphicOf(i)) == name)
                return i;
        return -1;
    }

    void Select(int item) const
    {
        ListView_SetItemState(List, item, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }

    // The first entry in the state (LVNI_SELECTED ...), -1 for none.
    int ItemWith(UINT state) const { return ListView_GetNextItem(List, -1, state); }

    // Which of Move To Top, Move Up, Move Down and Move to Bottom are
    // enabled, as four letters (- for a greyed one).
    std::string EnabledMoves() const
    {
        const std::pair<int, char> moves[] = {{IDC_ZORDER_MOVE_TO_TOP, 'T'},
                                              {IDC_ZORDER_MOVE_UP, 'U'},
                                              {IDC_ZORDER_MOVE_DOWN, 'D'},
                                              {IDC_ZORDER_MOVE_TO_BOTTOM, 'B'}};
        std::string enabled;
        for (const auto& [id, letter] : moves)
            enabled += IsWindowEnabled(Dialog->GetDlgItem(id)) ? letter : '-';
        return enabled;
    }

    // The spot as a point of the dialog's client area.
    POINT PointAt(int item, TSpot spot) const
    {
        RECT client = {};
        GetClientRect(List, &client);
        RECT row = {};
        ListView_GetItemRect(List, std::max(item, 0), &row, LVIR_BOUNDS);
        const int quarter = (row.bottom - row.top) / 4;
        POINT point = {};
        switch (spot) {
            case TSpot::Upper:
                point = {row.left + 20, row.top + quarter};
                break;
            case TSpot::Lower:
                point = {row.left + 20, row.bottom - quarter};
                break;
            case TSpot::BelowEntries:
                point = {20, client.bottom - 3};
                break;
            case TSpot::RightOfList:
                point = {client.right + 20, (row.top + row.bottom) / 2};
                break;
        }
        MapWindowPoints(List, Dialog->GetHandle(), &point, 1);
        return point;
    }

    // What the list tells its parent when the user starts to drag an entry.
    void BeginDrag(int item) const
    {
        RECT row = {};
        ListView_GetItemRect(List, item, &row, LVIR_BOUNDS);
        NMLISTVIEW notice = {};
        notice.hdr = {List, IDC_ZORDER_LIST, LVN_BEGINDRAG};
        notice.iItem = item;
        notice.ptAction = {row.left + 20, (row.top + row.bottom) / 2};
        SendMessageA(Dialog->GetHandle(), WM_NOTIFY, IDC_ZORDER_LIST,
                     reinterpret_cast<LPARAM>(&notice));
    }

    void MoveMouse(POINT point) const
    {
        SendMessageA(Dialog->GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }

    void Release(POINT point) const
    {
        SendMessageA(Dialog->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    // After the milliseconds, the dialog's timer tick if one came, and
    // nothing else: the dialog has the mouse during a drag. One tick only,
    // as a slow scroll lets the timer come due again while it is served.
    void ServeTick(DWORD milliseconds) const
    {
        Sleep(milliseconds);
        MSG message;
        if (PeekMessageA(&message, Dialog->GetHandle(), WM_TIMER, WM_TIMER, PM_REMOVE))
            DispatchMessageA(&message);
    }

    void DragAndDrop(int item, POINT target) const
    {
        BeginDrag(item);
        MoveMouse(target);
        Release(target);
    }

    owl::TFrameWindow Frame{nullptr, "Z-order test frame"};
    std::unique_ptr<TConDrawWindow> Window;
    std::unique_ptr<TZOrderDialog> Dialog;
    HWND List = nullptr;
    std::map<const TGraphic*, std::string> Names;
};

} // namespace

// Every graphic that meets the area is listed, topmost first, as its class
// name without the T; those hosting a child window or kept in a project
// list, and those outside the area, are not.
TEST_F(ZOrderDialogTest, ListsTheRestackableGraphicsInTheAreaTopmostFirst)
{
    AddRectangle("r", 10, 10, 60, 60);
    Add("b", new TButtonGraphic(Window.get(), 20, 20, 70, 40, 0));
    Add("l", new TMMILabel(40, 40, L"Tank", 0));
    Add("c", new TDACombo(Window.get(), 20, 50, 90, 70, 0));
    Add("t", new TTable(nullptr, 15, 15, 95, 95, 0));
    Add("a", new TAlarm(nullptr, 15, 15, 95, 95, 0));
    Add("s", new TSuperTrend(15, 15, 95, 95, 0));
    auto* group = Add("g", new TPicture(0));
    group->Add(new TRectangle(50, 50, 90, 90, 0));
    AddRectangle("o", 300, 300, 340, 340);
    Open(TMathRect(0, 0, 100, 100));

    EXPECT_EQ(Entries(), "glr");
    const std::vector<std::string> texts = {TextOfEntry(0), TextOfEntry(1), TextOfEntry(2)};
    EXPECT_EQ(texts, (std::vector<std::string>{"   Picture", "   Label", "   Rectangle"}));
    for (int item = 0; item < 3; ++item)
        EXPECT_EQ(ImageOf(item), 2 - item) << "images in drawing order";
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "Z-Order");
}

// Each move puts the selected entry in its new place with its image and
// graphic, selected; OK stacks the graphics as listed, the top entry on
// top and every listed graphic above the unlisted ones, and marks the
// window modified. Cancel leaves the window as it was.
TEST_F(ZOrderDialogTest, MovesEntriesAndOkStacksTheWindowAsListed)
{
    const struct {
        const char* Selected;
        int Command;
        int Ending;
        const char* Listed;
        const char* Stacked;
    } cases[] = {
        {"C", IDC_ZORDER_MOVE_TO_BOTTOM, IDOK, "BAC", "EDCAB"},
        {"A", IDC_ZORDER_MOVE_TO_TOP, IDOK, "ACB", "EDBCA"},
        {"B", IDC_ZORDER_MOVE_UP, IDOK, "BCA", "EDACB"},
        {"B", IDC_ZORDER_MOVE_DOWN, IDOK, "CAB", "EDBAC"},
        {"C", IDC_ZORDER_MOVE_TO_BOTTOM, IDCANCEL, "BAC", "EADBC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Selected) + " " + std::to_string(c.Command) + " "
                     + std::to_string(c.Ending));
        NewWindow();
        // D and E lie outside the area.
        AddRectangle("E", 300, 300, 340, 340);
        AddRectangle("A", 10, 10, 60, 60);
        AddRectangle("D", 400, 10, 440, 60);
        AddRectangle("B", 30, 30, 80, 80);
        AddRectangle("C", 50, 50, 100, 100);
        Open();
        ASSERT_EQ(Entries(), "CBA");
        std::map<std::string, int> images;
        for (const char* name : {"A", "B", "C"})
            images[name] = ImageOf(ItemOf(name));

        Select(ItemOf(c.Selected));
        Press(*Dialog, c.Command);
        EXPECT_EQ(Entries(), c.Listed);
        EXPECT_EQ(ItemWith(LVNI_SELECTED), ItemOf(c.Selected));
        EXPECT_EQ(ItemWith(LVNI_FOCUSED), ItemOf(c.Selected));
        for (const char* name : {"A", "B", "C"})
            EXPECT_EQ(ImageOf(ItemOf(name)), images[name]) << name;

        Press(*Dialog, c.Ending);
        EXPECT_EQ(Dialog->GetHandle(), nullptr);
        EXPECT_EQ(Contents(), c.Stacked);
        EXPECT_EQ(Window->IsModified(), c.Ending == IDOK ? 1 : 0);
    }
}

// All four moves are offered until the selection first changes; then the
// first entry cannot go up nor the last down, and with none selected no
// move can be made.
TEST_F(ZOrderDialogTest, GreysTheMovesTheSelectedEntryCannotMake)
{
    AddThreeOverlapping();
    Open();
    EXPECT_EQ(EnabledMoves(), "TUDB");
    const struct {
        int Item;
        const char* Enabled;
    } cases[] = {{0, "--DB"}, {1, "TUDB"}, {2, "TU--"}, {-1, "----"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        ListView_SetItemState(List, -1, 0, LVIS_SELECTED);
        if (c.Item >= 0)
            Select(c.Item);
        EXPECT_EQ(EnabledMoves(), c.Enabled);
    }
}

// A dropped entry ends just above the entry it is dropped on, or last when
// dropped on the lower part of the last entry; dropped on itself or beside
// the entries it stays. After the drop no entry is selected, focused or
// highlighted, and the dialog has let the mouse go.
TEST_F(ZOrderDialogTest, DropsTheDraggedEntryAboveTheEntryUnderTheCursor)
{
    const struct {
        const char* Dragged;
        const char* Target;
        TSpot Spot;
        const char* Listed;
    } cases[] = {
        {"C", "A", TSpot::Upper, "BCA"},       {"C", "A", TSpot::Lower, "BAC"},
        {"A", "C", TSpot::Upper, "ACB"},       {"A", "B", TSpot::Lower, "CAB"},
        {"B", "A", TSpot::Lower, "CAB"},       {"C", "C", TSpot::Upper, "CBA"},
        {"A", "A", TSpot::Lower, "CBA"},       {"C", "A", TSpot::BelowEntries, "CBA"},
        {"C", "B", TSpot::RightOfList, "CBA"},
    };
    AddThreeOverlapping();
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Dragged) + " onto " + c.Target + " "
                     + std::to_string(static_cast<int>(c.Spot)));
        // Back to C, B, A.
        for (const char* name : {"A", "B", "C"}) {
            Select(ItemOf(name));
            Press(*Dialog, IDC_ZORDER_MOVE_TO_TOP);
        }
        ASSERT_EQ(Entries(), "CBA");
        Select(ItemOf(c.Dragged));

        DragAndDrop(ItemOf(c.Dragged), PointAt(ItemOf(c.Target), c.Spot));
        EXPECT_EQ(Entries(), c.Listed);
        EXPECT_EQ(ItemWith(LVNI_SELECTED), -1);
        EXPECT_EQ(ItemWith(LVNI_FOCUSED), -1);
        EXPECT_EQ(ItemWith(LVNI_DROPHILITED), -1);
        EXPECT_NE(GetCapture(), Dialog->GetHandle());
    }
    Press(*Dialog, IDOK);
    EXPECT_EQ(Contents(), "ABC") << "the last drop left C, B, A listed";
}

// While the cursor is above or below the list during a drag, the list
// scrolls a line at once and then a line at every tick of its timer; back
// over the list the scrolling stops.
TEST_F(ZOrderDialogTest, ScrollsTheListWhileTheCursorIsAboveOrBelowIt)
{
    const std::string names = "ABCDEFGHIJKL";
    for (std::size_t i = 0; i < names.size(); ++i)
        AddRectangle(names.substr(i, 1), int(i) * 5, int(i) * 5, 100, 100);
    Open();
    const int last = ListView_GetItemCount(List) - 1;
    RECT listPlace = {};
    GetWindowRect(List, &listPlace);
    MapWindowPoints(nullptr, Dialog->GetHandle(), reinterpret_cast<POINT*>(&listPlace), 2);
    const POINT inside = PointAt(0, TSpot::Upper);
    const struct {
        int Shown;
        POINT Cursor;
        int Step;
    } cases[] = {{last, {inside.x, listPlace.top - 10}, -1},
                 {0, {inside.x, listPlace.bottom + 10}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        ListView_EnsureVisible(List, c.Shown, FALSE);
        const int top = ListView_GetTopIndex(List);
        BeginDrag(ListView_GetTopIndex(List));
        MoveMouse(c.Cursor);
        EXPECT_EQ(ListView_GetTopIndex(List), top + c.Step) << "a line at once";
        const DWORD start = GetTickCount();
        while (ListView_GetTopIndex(List) == top + c.Step && GetTickCount() - start < 10000)
            ServeTick(10);
        EXPECT_EQ(ListView_GetTopIndex(List), top + 2 * c.Step) << "a line at a tick";

        MoveMouse(inside);
        const int stopped = ListView_GetTopIndex(List);
        ServeTick(200);
        EXPECT_EQ(ListView_GetTopIndex(List), stopped);
        Release(inside);
    }
}

// The entry's graphic becomes the window's one selected graphic and the
// window's attribute editor opens on it; the entry is selected and
// focused.
TEST_F(ZOrderDialogTest, DoubleClickEditsTheEntrysGraphicInTheWindow)
{
    AddThreeOverlapping();
    TPicture* contents = Window->GetContents();
    Window->GetSelection()->Add(contents->At(0));
    Window->GetSelection()->Add(contents->At(2));
    Open();
    testing_support::ScriptedDialogs dialogs;
    NMITEMACTIVATE click = {};
    click.hdr = {List, IDC_ZORDER_LIST, UINT(NM_DBLCLK)};
    click.iItem = ItemOf("B");
    SendMessageA(Dialog->GetHandle(), WM_NOTIFY, IDC_ZORDER_LIST, reinterpret_cast<LPARAM>(&click));

    ASSERT_EQ(Window->GetSelection()->GetCount(), 1);
    EXPECT_EQ(NameOf(Window->GetSelection()->At(0)), "B");
    ASSERT_EQ(dialogs.AttributeRuns.size(), 1u);
    EXPECT_EQ(dialogs.AttributeRuns[0].Graphic, contents->At(1));
    EXPECT_EQ(ItemWith(LVNI_SELECTED), ItemOf("B"));
    EXPECT_EQ(ItemWith(LVNI_FOCUSED), ItemOf("B"));
    EXPECT_EQ(Contents(), "ABC");
}

// A graphic's icon is its own picture stretched to 36 x 36; a trend and an XY plot show the tool
// palette's picture of their kind instead, even when their own picture is a red rectangle.
TEST_F(ZOrderDialogTest, IconsShowTheGraphicsOrThePalettePictureOfTheirKind)
{
    const TMMIColor red(255, 0, 0);
    TMMIBrush redFill(&red);
    TGraphic* graphics[] = {AddRectangle("R", 10, 10, 90, 50),
                            Add("T", new TTrend(10, 10, 90, 50, 0)),
                            Add("X", new TXYPlot(nullptr, 10, 10, 90, 50, 0))};
    for (TGraphic* graphic : graphics)
        graphic->SetBrush(&redFill);
    Open();
    const HIMAGELIST images = ListView_GetImageList(List, LVSIL_SMALL);
    ASSERT_NE(images, nullptr);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(images, &width, &height);
    EXPECT_EQ(width, IconSize);
    EXPECT_EQ(height, IconSize);

    MemoryCanvas rectangleIcon(IconSize, IconSize);
    ImageList_Draw(images, ImageOf(ItemOf("R")), rectangleIcon.Context(), 0, 0, ILD_NORMAL);
    EXPECT_EQ(rectangleIcon.Pixel(IconSize / 2, IconSize / 2), Red);

    const struct {
        const char* Name;
        const char* Resource;
    } palettePictures[] = {{"T", "trend"}, {"X", "xyplot"}};
    for (const auto& c : palettePictures) {
        SCOPED_TRACE(c.Resource);
        MemoryCanvas icon(IconSize, IconSize);
        ImageList_Draw(images, ImageOf(ItemOf(c.Name)), icon.Context(), 0, 0, ILD_NORMAL);
        TMMIBitmap picture(0, 0, 0, 0, 1);
        ASSERT_TRUE(picture.LoadResourceByName(c.Resource, nullptr));
        MemoryCanvas expected(IconSize, IconSize, GetSysColor(COLOR_WINDOW));
        DrawBitmapThroughGdiplus(expected.Context(), nullptr, picture, {0, 0, IconSize, IconSize},
                                 255);
        // The outermost pixels blend with the background.
        for (int y = 1; y < IconSize - 1; ++y)
            for (int x = 1; x < IconSize - 1; ++x)
                ASSERT_EQ(icon.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
    }
}

// The line's two rows run across; each arrowhead fills from the edge
// towards the middle, narrowing to the line.
TEST(DropIndicator, DrawsALineWithArrowheadsPointingInwards)
{
    MemoryCanvas canvas(60, 30);
    DrawDropIndicator(canvas.Context(), 0, 60, 15);
    const struct {
        int X;
        int Y;
        bool Black;
    } probes[] = {{30, 13, false}, {30, 14, true},  {30, 15, true}, {30, 16, false}, {1, 11, true},
                  {1, 18, true},   {1, 8, false},   {4, 11, false}, {58, 11, true},  {58, 18, true},
                  {58, 21, false}, {55, 18, false}, {8, 11, false}, {52, 18, false}};
    for (const auto& p : probes)
        EXPECT_EQ(canvas.Pixel(p.X, p.Y) == RGB(0, 0, 0), p.Black) << p.X << "," << p.Y;
}

// Help, from the button, opens the dialog's one topic.
TEST_F(ZOrderDialogTest, HelpOpensItsTopic)
{
    AddThreeOverlapping();
    HtmlHelpRecorder help;
    Open();
    Press(*Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(171206));
}
