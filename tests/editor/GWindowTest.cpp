// The frame-window base: mouse hooks in logical units, the press that a modal
// box ends, its own cursor, the copies it keeps, the move that always reports,
// the background erase, the hand-off of windows from other threads and its
// stream record.

#include "editor/GWindow.h"

#include "foundation/streams/OpenWindowThread.h"
#include "foundation/system/UiHandOff.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"
#include "graphics/port/PortTables.h"
#include "owl/Scroller.h"
#include "shapes/MMIIcon.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/MemoryCanvas.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using testing_support::Bytes;

namespace {

struct HookCall {
    std::string Hook;
    int X;
    int Y;
    UINT Keys;
    bool operator==(const HookCall&) const = default;
};

void PrintTo(const HookCall& call, std::ostream* out)
{
    *out << call.Hook << " (" << call.X << ", " << call.Y << ") keys " << call.Keys;
}

// A frame window of its own that records its mouse hooks.
class RecordingWindow : public TGWindow {
  public:
    RecordingWindow() : TGWindow(nullptr, "GWindowTest")
    {
        Attr().Style = WS_POPUP;
        Attr().X = 10;
        Attr().Y = 10;
        Attr().W = 300;
        Attr().H = 200;
    }
    ~RecordingWindow() override { Destroy(); }

    void OnMouseDown(TMMIPoint* p, UINT keys) override
    {
        Calls.push_back({"down", p->X, p->Y, keys});
        if (PressAction)
            PressAction();
    }
    void OnMouseDrag(TMMIPoint* p, UINT keys) override { Calls.push_back({"drag", p->X, p->Y, keys}); }
    void OnMouseUp(TMMIPoint* p, UINT keys) override { Calls.push_back({"up", p->X, p->Y, keys}); }
    void OnMouseHover(TMMIPoint* p, UINT keys) override
    {
        Calls.push_back({"hover", p->X, p->Y, keys});
    }

    void Mouse(UINT message, WPARAM keys, int x, int y) { SendMessage(message, keys, MAKELPARAM(x, y)); }

    std::vector<HookCall> Calls;
    // Runs inside the press hook.
    std::function<void()> PressAction;
};

// Takes the left-button releases posted to the window out of the queue; how
// many there were.
int PostedReleases(HWND window)
{
    int count = 0;
    MSG message;
    while (PeekMessageA(&message, window, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
        ++count;
    return count;
}

} // namespace

// A press, drags and a release arrive in logical units of a space zoomed to
// 200 %; a second press while captured changes nothing; moving without a
// press hovers.
TEST(GWindow, MouseHooksGetLogicalPointsAndTheKeyFlags)
{
    RecordingWindow window;
    TGraphSpace zoomed(guPixels, 1);
    const TMathRect view(0, 0, 300, 200);
    zoomed.SetWindowRect(&view);
    zoomed.SetZoom(200, 200);
    zoomed.Recompute();
    window.SetGraphSpace(&zoomed);
    ASSERT_TRUE(window.Create());

    window.Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 100, 50);
    EXPECT_TRUE(window.IsCaptured());
    EXPECT_EQ(GetCapture(), window.GetHandle());
    window.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    window.Mouse(WM_MOUSEMOVE, MK_LBUTTON, 120, 60);
    window.Mouse(WM_LBUTTONUP, MK_SHIFT, 120, 60);
    window.Mouse(WM_LBUTTONUP, 0, 140, 70);
    window.Mouse(WM_MOUSEMOVE, 0, 10, 8);

    EXPECT_EQ(window.Calls, (std::vector<HookCall>{{"down", 50, 25, MK_LBUTTON | MK_SHIFT},
                                                  {"drag", 60, 30, MK_LBUTTON},
                                                  {"up", 60, 30, MK_SHIFT},
                                                  {"hover", 5, 4, 0}}));
    EXPECT_FALSE(window.IsCaptured());
    EXPECT_EQ(GetCapture(), nullptr);
}

// A press whose hook opens a message box has ended when the box shows: the
// window holds the mouse no longer, and a press meanwhile changes nothing.
// Once the hook has returned, the release hook runs at the press's own point
// and the scrolling loop of a window in auto-scroll mode does not start: the
// releases the user gave while the box was up, which the box would have
// taken, stay unread. The next press is a press of its own, which the
// scrolling loop ends at its release.
TEST(GWindow, APressThatOpensABoxEndsBeforeTheBox)
{
    RecordingWindow window;
    window.SetScroller(new owl::TScroller(&window, 1, 1, 100, 100));
    ASSERT_TRUE(window.GetScroller()->IsAutoMode());
    ASSERT_TRUE(window.Create());
    MessageBoxRecorder boxes;
    bool heldAfterBox = true;
    window.PressAction = [&window, &heldAfterBox] {
        PostMessageA(window.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(90, 40));
        PostMessageA(window.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(90, 40));
        ShowMessageBox(window.GetHandle(), "Refused.", "Box", MB_OK);
        heldAfterBox = window.IsCaptured() || GetCapture() == window.GetHandle();
        window.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 4, 4);
    };

    window.Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 30, 20);

    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_FALSE(heldAfterBox);
    EXPECT_EQ(window.Calls, (std::vector<HookCall>{{"down", 30, 20, MK_LBUTTON | MK_CONTROL},
                                                  {"up", 30, 20, MK_CONTROL}}));
    EXPECT_FALSE(window.IsCaptured());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(PostedReleases(window.GetHandle()), 2) << "a loop waited for a release";

    window.PressAction = nullptr;
    window.Calls.clear();
    PostMessageA(window.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(55, 65));
    window.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 50, 60);
    EXPECT_FALSE(window.IsCaptured());
    EXPECT_EQ(window.Calls, (std::vector<HookCall>{{"down", 50, 60, MK_LBUTTON},
                                                  {"drag", 55, 65, MK_LBUTTON},
                                                  {"up", 55, 65, 0}}));
}

// The system need not send a move to where the button comes up: a release
// away from the drag's last point drags there first, with the release's
// keys and the button, so that the release hook always comes at the drag's
// last point. A release where the drag last was adds no drag.
TEST(GWindow, AReleaseAwayFromTheLastMoveDragsThereFirst)
{
    const struct {
        const char* Name;
        std::vector<POINT> Moves;
        std::vector<HookCall> Calls;
    } cases[] = {
        {"no move",
         {},
         {{"down", 10, 10, MK_LBUTTON}, {"drag", 40, 30, MK_LBUTTON | MK_SHIFT},
          {"up", 40, 30, MK_SHIFT}}},
        {"a move short of the release",
         {{25, 20}},
         {{"down", 10, 10, MK_LBUTTON}, {"drag", 25, 20, MK_LBUTTON},
          {"drag", 40, 30, MK_LBUTTON | MK_SHIFT}, {"up", 40, 30, MK_SHIFT}}},
        {"a move to the release's point",
         {{25, 20}, {40, 30}},
         {{"down", 10, 10, MK_LBUTTON}, {"drag", 25, 20, MK_LBUTTON},
          {"drag", 40, 30, MK_LBUTTON}, {"up", 40, 30, MK_SHIFT}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingWindow window;
        ASSERT_TRUE(window.Create());
        window.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
        for (const POINT& move : c.Moves)
            window.Mouse(WM_MOUSEMOVE, MK_LBUTTON, move.x, move.y);
        window.Mouse(WM_LBUTTONUP, MK_SHIFT, 40, 30);
        EXPECT_EQ(window.Calls, c.Calls);
        EXPECT_FALSE(window.IsCaptured());
    }
}

// Another window that takes the mouse in the middle of a drag (a menu, a
// box opened from elsewhere) ends the press at the drag's last point; the
// window's own capture again ends nothing.
TEST(GWindow, ADragEndsWhereItWasWhenAnotherWindowTakesTheMouse)
{
    RecordingWindow window;
    RecordingWindow other;
    ASSERT_TRUE(window.Create());
    ASSERT_TRUE(other.Create());

    window.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    SetCapture(window.GetHandle());
    window.Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 40, 30);
    SetCapture(other.GetHandle());
    ReleaseCapture();
    window.Mouse(WM_LBUTTONUP, 0, 70, 70);

    EXPECT_EQ(window.Calls, (std::vector<HookCall>{{"down", 10, 10, MK_LBUTTON},
                                                  {"drag", 40, 30, MK_LBUTTON | MK_SHIFT},
                                                  {"up", 40, 30, MK_SHIFT}}));
    EXPECT_FALSE(window.IsCaptured());
}

// The window sets its own cursor on every move: the kind's cursor, the
// arrow for a kind that has none, and never any for kind 0.
TEST(GWindow, MovesShowTheCursorOfTheWindowsKind)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create());
    const HCURSOR before = LoadCursorA(nullptr, IDC_IBEAM);
    struct Case {
        int Kind;
        HCURSOR Shown;
    };
    for (const Case c : {Case{0, before}, {13, LoadToolCursor(13)}, {5, LoadToolCursor(5)},
                         {99, LoadToolCursor(1)}}) {
        SetCursor(before);
        window.SetCursorId(c.Kind);
        SetCursor(before);
        window.Mouse(WM_MOUSEMOVE, 0, 5, 5);
        EXPECT_EQ(GetCursor(), c.Shown) << c.Kind;
    }
}

// Contents, port and space keep the old object for null and a copy
// otherwise; brush and icon are removed by null.
TEST(GWindow, SettersKeepCopiesAndNullRemovesOnlyBrushAndIcon)
{
    RecordingWindow window;
    TPicture* contents = window.GetContents();
    TPort* port = window.GetPort();
    TGraphSpace* space = window.GetGraphSpace();
    window.SetContents(nullptr);
    window.SetPort(nullptr);
    window.SetGraphSpace(nullptr);
    EXPECT_EQ(window.GetContents(), contents);
    EXPECT_EQ(window.GetPort(), port);
    EXPECT_EQ(window.GetGraphSpace(), space);

    TPicture group(0);
    group.Add(new TRectangle(1, 2, 30, 40, 0));
    window.SetContents(&group);
    ASSERT_NE(window.GetContents(), &group);
    ASSERT_NE(window.GetContents()->First(), nullptr);
    EXPECT_EQ(window.GetContents()->First()->Width(), 29);

    const TMMIColor grey(192, 192, 192);
    const TMMIBrush brush(&grey);
    window.SetBackgroundBrush(&brush);
    ASSERT_NE(window.GetBackgroundBrush(), nullptr);
    EXPECT_NE(window.GetBackgroundBrush(), &brush);
    const TMMIIcon icon(0, 0, 32512);
    window.SetIcon(&icon);
    EXPECT_NE(window.GetIconGraphic(), nullptr);
    window.SetBackgroundBrush(nullptr);
    window.SetIcon(static_cast<const TMMIIcon*>(nullptr));
    EXPECT_EQ(window.GetBackgroundBrush(), nullptr);
    EXPECT_EQ(window.GetIconGraphic(), nullptr);
}

namespace {

LRESULT CALLBACK CountMoves(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR counts)
{
    auto* seen = reinterpret_cast<std::vector<UINT>*>(counts);
    if (message == WM_MOVE || message == WM_SIZE)
        seen->push_back(message);
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

// Moving onto the rectangle the window already has still reports the move,
// so that what follows it runs. (The system reports no size change for an
// unchanged size.)
TEST(GWindow, MoveToTheSameRectangleStillReportsTheMove)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create());
    RECT now;
    GetWindowRect(window.GetHandle(), &now);
    std::vector<UINT> seen;
    SetWindowSubclass(window.GetHandle(), &CountMoves, 1, reinterpret_cast<DWORD_PTR>(&seen));
    const TMathRect same(now.left, now.top, now.right, now.bottom);
    window.MoveToRect(&same);
    RemoveWindowSubclass(window.GetHandle(), &CountMoves, 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_MOVE), 2);
    RECT after;
    GetWindowRect(window.GetHandle(), &after);
    EXPECT_TRUE(EqualRect(&now, &after));
}

// A rectangle drawn without a pen leaves out its right and bottom edges: the
// erase draws it one pixel larger and fills the whole clip box.
TEST(GWindow, EraseWithTheBrushFillsTheWholeClipBox)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create());
    const TMMIColor red(255, 0, 0);
    const TMMIBrush brush(&red);
    window.SetBackgroundBrush(&brush);
    testing_support::MemoryCanvas canvas(20, 12);
    EXPECT_EQ(window.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Context())), TRUE);
    EXPECT_EQ(canvas.Count({0, 0, 20, 12}, RGB(255, 0, 0)), 20 * 12);
}

// Only a window queued for the message is acted on; any other address, as
// any process could send, is ignored.
TEST(GWindow, CreatesOnlyWindowsQueuedForIt)
{
    RecordingWindow frame;
    ASSERT_TRUE(frame.Create());
    RecordingWindow queued;
    RecordingWindow stray;
    const auto key = reinterpret_cast<LPARAM>(&queued);
    QueueHandOff(WM_CREATE_DRAW_WINDOW, key, [&queued] { queued.Create(); });
    frame.SendMessage(WM_CREATE_DRAW_WINDOW, 0, reinterpret_cast<LPARAM>(&stray));
    frame.SendMessage(WM_CREATE_DRAW_WINDOW, 0, key);
    EXPECT_NE(queued.GetHandle(), nullptr);
    EXPECT_EQ(stray.GetHandle(), nullptr);
}

namespace {

// The bytes of a window written with the cursor kind, whose slot holds the
// name (or the number when the name is empty).
Bytes WrittenWindow(int cursorKind, const std::string& slotName, WORD slotId)
{
    if (!slotName.empty())
        SetCursorName(cursorKind, slotName.c_str());
    else
        SetCursorId(cursorKind, slotId);
    TGWindow window(nullptr, "GWindowStreamTest");
    window.SetCursorId(cursorKind);
    const TMMIColor grey(192, 192, 192);
    const TMMIBrush brush(&grey);
    window.SetBackgroundBrush(&brush);
    return testing_support::Written(
        [&window](owl::opstream& os) { os << static_cast<const TGWindow*>(&window); });
}

// Where the cursor kind stands in the written bytes: the first place the
// kind's word is followed by the slot form's word.
std::size_t CursorAt(const Bytes& bytes, int kind, owl::uint32 form)
{
    const Bytes pattern =
        testing_support::Concat({testing_support::Word32(static_cast<std::uint32_t>(kind)),
                                 testing_support::Word32(form)});
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

} // namespace

// A window read back has its port, contents, space, brush and cursor kind,
// and the slot the record names holds the record's cursor again.
TEST(GWindowStream, ReadsBackWithTheCursorSlot)
{
    for (const bool byName : {true, false}) {
        const Bytes bytes = WrittenWindow(17, byName ? "SQUARE" : "", 32649);
        SetCursorName(17, "OTHER");
        const std::unique_ptr<TGWindow> read = testing_support::ReadDamagedPointer<TGWindow>(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetCursorId(), 17);
        EXPECT_NE(read->GetPort(), nullptr);
        EXPECT_NE(read->GetContents(), nullptr);
        EXPECT_NE(read->GetGraphSpace(), nullptr);
        EXPECT_NE(read->GetBackgroundBrush(), nullptr);
        EXPECT_FALSE(read->IsCaptured());
        std::string name;
        WORD id = 0;
        ASSERT_TRUE(GetCursorSlot(17, name, id));
        EXPECT_EQ(name, byName ? "SQUARE" : "");
        if (!byName) {
            EXPECT_EQ(id, 32649);
        }
    }
}

// Cursor kinds outside the table, unknown slot forms, numbers beyond 16 bits
// and names too long for a resource fail the record and build nothing.
TEST(GWindowStream, RefusesCursorsOutsideTheTable)
{
    const Bytes byName = WrittenWindow(15, "CROSS", 0);
    const std::size_t at = CursorAt(byName, 15, 0);
    struct Case {
        const char* What;
        std::size_t Offset;
        std::uint32_t Value;
    };
    for (const Case c : {Case{"kind 25", at, 25u}, {"kind -1", at, 0xFFFFFFFFu},
                         {"form 2", at + 4, 2u}}) {
        Bytes bad = byName;
        const Bytes word = testing_support::Word32(c.Value);
        std::copy(word.begin(), word.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.Offset));
        EXPECT_EQ(testing_support::ReadDamagedPointer<TGWindow>(bad), nullptr) << c.What;
    }

    Bytes byId = WrittenWindow(16, "", 100);
    const Bytes big = testing_support::Word32(0x10000);
    std::copy(big.begin(), big.end(), byId.begin() + static_cast<std::ptrdiff_t>(CursorAt(byId, 16, 1) + 8));
    EXPECT_EQ(testing_support::ReadDamagedPointer<TGWindow>(byId), nullptr) << "id 0x10000";

    const Bytes longName = WrittenWindow(18, std::string(100000, 'N'), 0);
    EXPECT_EQ(testing_support::ReadDamagedPointer<TGWindow>(longName), nullptr) << "long name";
}

// Every cut of a window record fails it cleanly.
TEST(GWindowStream, EveryCutFails)
{
    testing_support::ExpectEveryCutFails<TGWindow>(WrittenWindow(20, "FINGER", 0));
}
