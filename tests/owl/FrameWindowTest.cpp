// Frame windows: the frame-window part of a stream with its scroller, the
// scroller driven through the frame's scroll bars, and menu descriptors.

#include "owl/FrameWindow.h"

#include "KitTestIds.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace testing_support;

// Registered stream classes that carry a frame-window part and a scroller,
// as the program's graphics windows do.
class TFrameTestScroller : public owl::TScroller {
  public:
    using TScroller::TScroller;

    // Inherits reading and writing from the scroller's own streamer, so a record of this class
    // holds the base's fields under the derived class's name.
    class Streamer : public owl::TStreamerFor<TFrameTestScroller, owl::TScroller::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
    };
};

class TFrameTestWindow : public owl::TFrameWindow {
  public:
    using TFrameWindow::TFrameWindow;

    // Adds no fields of its own: both directions hand over to the frame-window part. Read and
    // Write must stay mirror images, because the fields carry no names in the stream and are told
    // apart by their order.
    class Streamer : public owl::TStreamerFor<TFrameTestWindow> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32) const override
        {
            is.ReadBaseObject<owl::TFrameWindow>(Target());
        }
        void Write(owl::opstream& os) const override
        {
            os.WriteBaseObject<owl::TFrameWindow>(Target());
        }
    };
};

namespace {

// The reader finds a class by the name in the record, so both classes have to be registered before
// a test streams them. Objects at namespace scope are constructed before the tests run.
const owl::TStreamRegistration<TFrameTestScroller> ScrollerRegistration;
const owl::TStreamRegistration<TFrameTestWindow> WindowRegistration;

// Has a vertical scroll bar but no horizontal one, which is why the read test expects
// HasVScrollBar to be true and HasHScrollBar to be false.
constexpr DWORD FrameStyle = WS_OVERLAPPEDWINDOW | WS_VSCROLL;

// Sets the values that FramePartWith and ScrollerBytes spell out as bytes. A value changed here
// must be changed there too, or the write test fails.
void FillFrame(TFrameTestWindow& frame)
{
    owl::TWindowAttr& attr = frame.Attr();
    attr.Style = FrameStyle;
    attr.ExStyle = WS_EX_TOOLWINDOW;
    attr.X = 10;
    attr.Y = 20;
    attr.W = 300;
    attr.H = 200;
    frame.AssignMenu("PlantMenu");
    frame.SetIcon(7);
    // The frame takes this scroller over in SetScroller below, so the test doesn't delete it.
    auto* scroller = new TFrameTestScroller(&frame, 1, 2, 640, 480);
    scroller->XPos = 3;
    scroller->YPos = 4;
    scroller->XLine = 2;
    scroller->YLine = 5;
    scroller->XPage = 50;
    scroller->YPage = 40;
    scroller->AutoMode = false;
    frame.SetScroller(scroller);
}

// A length word of all ones marks a string that is absent, which differs from an empty string with
// length zero.
const Bytes NullString = Word32(0xFFFFFFFF);

// Fifteen words in stream order: five pairs with the horizontal value first (unit, position,
// range, line, page), then five flags. The two zeros among the flags are AutoMode, which FillFrame
// clears, and the horizontal bar, which FrameStyle lacks.
const Bytes ScrollerBytes = Concat({Word32(1), Word32(2), Word32(3), Word32(4), Word32(640),
                                    Word32(480), Word32(2), Word32(5), Word32(50), Word32(40),
                                    Word32(0), Word32(1), Word32(1), Word32(0), Word32(1)});

// clang-format off
Bytes FramePartWith(const Bytes& scroller)
{
    // The order is title, styles, position and size, then menu, icon and accelerators, and the
    // scroller last. Each resource is a number followed by a name: the menu is 0 with "PlantMenu",
    // the icon is 7 with no name, and the unset accelerator is 0 with no name. The scroller is
    // passed in so that a test can put a back-reference in place of a new object.
    return Concat({
        StringBytes("Plant"),
        Word32(FrameStyle), Word32(WS_EX_TOOLWINDOW), Word32(10), Word32(20), Word32(300), Word32(200),
        Word32(0), StringBytes("PlantMenu"),
        Word32(7), NullString,
        Word32(0), NullString,
        scroller,
    });
}
// clang-format on

Bytes FrameRecordWith(const Bytes& scroller)
{
    return Record("TFrameTestWindow", Concat({Word32(1), FramePartWith(scroller)}));
}

// Built at start-up from NullString and ScrollerBytes. Objects in one source file are initialised
// in the order of their definitions, so those two must stay above this one.
const Bytes FrameRecord =
    Concat({Prefix, FrameRecordWith(NewRecord("TFrameTestScroller", ScrollerBytes))});

} // namespace

TEST(FrameWindowStream, WritesTheFramePartWithItsScroller)
{
    TFrameTestWindow frame(nullptr, "Plant");
    FillFrame(frame);
    // Compared as hex text, so that a mismatch prints readable bytes.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << frame; })), Hex(FrameRecord));
}

TEST(FrameWindowStream, ReadsWhatItWrote)
{
    ReadingStream stream(FrameRecord);
    TFrameTestWindow frame(owl::streamableInit);
    stream.Stream() >> frame;
    // Stops here on a failed read, since the fields of a half-read frame would only add misleading
    // failures.
    ASSERT_TRUE(stream.Stream().Good());

    EXPECT_EQ(frame.GetTitle(), "Plant");
    EXPECT_EQ(frame.Attr().Style, FrameStyle);
    EXPECT_EQ(frame.Attr().ExStyle, DWORD(WS_EX_TOOLWINDOW));
    EXPECT_EQ(frame.Attr().H, 200);
    EXPECT_EQ(frame.GetMenuResource(), owl::TResId("PlantMenu"));
    EXPECT_EQ(frame.GetIconResource(), owl::TResId(7));
    EXPECT_FALSE(frame.GetAcceleratorResource().IsSet());
    const owl::TScroller* scroller = frame.GetScroller();
    // The cast shows that the registered derived class was built from its name, not a plain
    // TScroller. It also fails for a null scroller, which protects the accesses below.
    ASSERT_NE(dynamic_cast<const TFrameTestScroller*>(scroller), nullptr);
    // The scroller's bytes hold no window, so this link has to be made again while the frame is
    // read.
    EXPECT_EQ(scroller->Window, &frame);
    EXPECT_EQ(scroller->YUnit, 2);
    EXPECT_EQ(scroller->YPos, 4);
    EXPECT_EQ(scroller->XPage, 50);
    EXPECT_FALSE(scroller->AutoMode);
    EXPECT_TRUE(scroller->HasVScrollBar);
    EXPECT_FALSE(scroller->HasHScrollBar);
}

// The frame owns its scroller: one that is already another's (a back-reference)
// fails the stream rather than being owned twice.
TEST(FrameWindowStream, ScrollerOwnedElsewhereFailsTheStream)
{
    // The scroller is the first object in the stream, and the frame's record then names it by
    // number 1 instead of holding a new one.
    ReadingStream stream(Concat({Prefix, NewRecord("TFrameTestScroller", ScrollerBytes),
                                 FrameRecordWith(BackReference(1))}));
    owl::TScroller* first = nullptr;
    stream.Stream() >> first;
    // Takes ownership before the assertion can leave the test. The frame refuses this scroller, so
    // it is deleted once, here.
    std::unique_ptr<owl::TScroller> owned(first);
    ASSERT_NE(first, nullptr);
    TFrameTestWindow frame(owl::streamableInit);
    stream.Stream() >> frame;
    EXPECT_FALSE(stream.Stream().Good());
    EXPECT_EQ(frame.GetScroller(), nullptr);
}

TEST(FrameWindowStream, FrameWithoutScrollerWritesANullPointer)
{
    TFrameTestWindow frame(nullptr, "");
    const Bytes written = Written([&](owl::opstream& os) { os << frame; });
    ASSERT_GE(written.size(), 2u);
    // The last byte closes the record and the one before it is the scroller pointer. The size
    // check above keeps the subtraction from wrapping round.
    EXPECT_EQ(written[written.size() - 2], 0x00) << "null scroller before the record's end";
}

TEST(FrameWindowStream, CutStreamFails)
{
    // One cut falls early in the record. The other, 20 bytes before the end, falls inside the
    // scroller's 60 bytes of fields, so a failure in the nested object must reach the outer stream
    // too.
    for (const std::size_t cut : {FrameRecord.size() / 3, FrameRecord.size() - 20}) {
        SCOPED_TRACE(cut);
        ReadingStream stream(Bytes(FrameRecord.begin(), FrameRecord.begin() + std::ptrdiff_t(cut)));
        TFrameTestWindow frame(owl::streamableInit);
        stream.Stream() >> frame;
        EXPECT_FALSE(stream.Stream().Good());
    }
}

namespace {

class FrameScrollerTest : public testing::Test {
  protected:
    FrameScrollerTest()
    {
        Frame.Attr().Style = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
        Frame.Attr().W = 400;
        Frame.Attr().H = 300;
        Scroller = new owl::TScroller(&Frame, 1, 2, 1000, 800);
        Scroller->YLine = 5;
        Frame.SetScroller(Scroller);
        // An EXPECT, because gtest's ASSERT macros return from the function and can't be used in a
        // constructor.
        EXPECT_TRUE(Frame.Create());
        // Given again now that the window exists, since there were no scroll bars to take the
        // range before Create.
        Scroller->SetRange(1000, 800);
    }

    void VScroll(UINT request, int thumb = 0)
    {
        // Packs the request into the low word and the thumb position into the high word, as
        // Windows does. The zero lParam says that the window's own bar sent it, not a scroll bar
        // control.
        Frame.SendMessage(WM_VSCROLL, MAKEWPARAM(request, thumb), 0);
    }

    owl::TFrameWindow Frame{nullptr, "Scrolled"};
    // Owned by Frame and kept here for access, so it must not be deleted.
    owl::TScroller* Scroller;
};

} // namespace

TEST_F(FrameScrollerTest, SizeSetsThePagesFromTheClientArea)
{
    // MoveWindow sends WM_SIZE before it returns, so the pages are already up to date on the next
    // line.
    MoveWindow(Frame, 0, 0, 500, 420, FALSE);
    RECT client;
    GetClientRect(Frame, &client);
    ASSERT_GT(client.bottom, 0);
    EXPECT_EQ(Scroller->XPage, client.right);
    // Pages count units, not pixels: a client area 380 pixels high would give a YPage of 190,
    // while the horizontal unit of 1 leaves the width as it is.
    EXPECT_EQ(Scroller->YPage, client.bottom / 2) << "two pixels per vertical unit";
    EXPECT_TRUE(Scroller->HasHScrollBar && Scroller->HasVScrollBar);
}

TEST_F(FrameScrollerTest, ScrollBarRequestsMoveWithinTheRange)
{
    // Read from the scroller, because the client height depends on the system's caption and border
    // sizes.
    const int page = Scroller->YPage;
    struct Step {
        UINT Request;
        int Thumb;
        int Position;
    };
    // clang-format off
    const Step steps[] = {
        {SB_LINEDOWN, 0, 5},
        {SB_PAGEDOWN, 0, 5 + page},
        {SB_LINEUP, 0, page},
        {SB_THUMBPOSITION, 700, 700},
        {SB_THUMBTRACK, 640, 640},
        {SB_BOTTOM, 0, 800},
        {SB_PAGEDOWN, 0, 800},
        {SB_TOP, 0, 0},
        {SB_LINEUP, 0, 0},
    };
    // clang-format on
    for (const Step& step : steps) {
        // The steps build on each other, so their order matters: a line of 5, then a page, then a
        // line back leaves exactly one page. Thumb requests set an absolute position. The bottom
        // is the full range of 800, and the page down after it and the line up after the top show
        // the position held at both ends.
        SCOPED_TRACE(step.Request);
        VScroll(step.Request, step.Thumb);
        EXPECT_EQ(Scroller->YPos, step.Position);
        EXPECT_EQ(GetScrollPos(Frame, SB_VERT), step.Position) << "the bar follows";
    }
    EXPECT_EQ(Scroller->XPos, 0);
}

TEST_F(FrameScrollerTest, ThumbDragsWaitForTheReleaseWithoutTrackMode)
{
    // Tracking is on by default, as the jump to 640 on SB_THUMBTRACK in the test above shows.
    Scroller->TrackMode = false;
    VScroll(SB_THUMBTRACK, 300);
    EXPECT_EQ(Scroller->YPos, 0);
    VScroll(SB_THUMBPOSITION, 300);
    EXPECT_EQ(Scroller->YPos, 300);
}

TEST_F(FrameScrollerTest, NarrowerRangeMovesThePositionIn)
{
    Scroller->ScrollTo(900, 700);
    // The position (900, 700) lies outside the new range, so each axis is pulled back to its own
    // end.
    Scroller->SetRange(100, 50);
    EXPECT_EQ(Scroller->XPos, 100);
    EXPECT_EQ(Scroller->YPos, 50);
    // The axes are limited separately: -5 rises to 0 while 60 falls to 50.
    Scroller->ScrollTo(-5, 60);
    EXPECT_EQ(Scroller->XPos, 0);
    EXPECT_EQ(Scroller->YPos, 50);
}

namespace {

// Counts the automatic scrolling steps it is asked for.
class TCountingScroller : public owl::TScroller {
  public:
    using TScroller::TScroller;
    // Replaces the real scrolling, so the position stays put and just the calls are counted.
    void AutoScroll() override { ++Steps; }
    int Steps = 0;
};

} // namespace

TEST(FrameAutoScroll, ScrollsWhileTheButtonIsHeldAndStopsAtItsRelease)
{
    owl::TFrameWindow frame(nullptr, "Auto");
    auto* scroller = new TCountingScroller(&frame, 1, 1, 100, 100);
    frame.SetScroller(scroller);
    ASSERT_TRUE(frame.Create());
    frame.Show(SW_SHOWNA);

    // Queued before the press, because sending WM_LBUTTONDOWN runs a message loop and doesn't
    // return until the release arrives. Without the posted WM_LBUTTONUP the test would hang.
    PostMessageA(frame, WM_NULL, 0, 0);
    PostMessageA(frame, WM_NULL, 0, 0);
    PostMessageA(frame, WM_LBUTTONUP, 0, 0);
    frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // A lower bound, since the system may add messages of its own, such as painting, to the two
    // posted here.
    EXPECT_GE(scroller->Steps, 2) << "a step after each message dispatched meanwhile";
    EXPECT_EQ(GetCapture(), nullptr);
    MSG left;
    EXPECT_FALSE(PeekMessageA(&left, frame, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE))
        << "the release was dispatched by the loop";

    scroller->Steps = 0;
    // No release is posted this time, so the press has to return without entering the loop.
    scroller->AutoMode = false;
    frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(scroller->Steps, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

namespace {

// Makes the step calculation public so that the test can call it without a window.
struct TStepProbe : owl::TScroller {
    using TScroller::AutoScrollStep;
};

} // namespace

// Automatic scrolling speeds up by one line for every ten units the mouse is
// outside, from one line up to one page.
TEST(ScrollerAutoScroll, StepGrowsWithTheDistanceOutside)
{
    struct Case {
        int Mouse;
        int Step;
    };
    // The visible span is 0 to 600 with both ends inside, a line is 1 and a page 300. At -25 the
    // distance of 25 gives 25 / 10 = 2 lines upwards. At 605 the quotient is 0 but is raised to
    // one line. At 9999 it is 939 and is cut to the page.
    const Case cases[] = {{-25, -2}, {-5, -1}, {-5000, -300}, {0, 0},     {300, 0},
                          {600, 0},  {605, 1}, {625, 2},      {9999, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mouse);
        EXPECT_EQ(TStepProbe::AutoScrollStep(c.Mouse, 0, 600, 1, 300), c.Step);
    }
    EXPECT_EQ(TStepProbe::AutoScrollStep(-35, 0, 600, 4, 300), -12) << "three lines of four";
}

// A frame's menu bar from a descriptor, and back to the first descriptor it
// was given; a menu assigned by its resource alone has no descriptor.
TEST(FrameMenuDescr, SetsTheMenuBarAndRestoresTheFirst)
{
    const owl::TMenuDescr start(IDM_KIT_START_MENU, 1, 0, 0, 0, 0, 0);
    const owl::TMenuDescr project(IDM_KIT_PROJECT_MENU, 1, 0, 0, 0, 0, 1);
    owl::TFrameWindow frame(nullptr, "Menu descriptors");
    frame.SetMenuDescr(start);
    ASSERT_TRUE(frame.Create());
    // GetMenuState answers -1 for a command that is in neither the bar nor its submenus. The bar
    // is fetched anew on each call because setting a descriptor replaces it.
    const auto shows = [&frame](UINT command) {
        return GetMenuState(GetMenu(frame.GetHandle()), command, MF_BYCOMMAND) != UINT(-1);
    };
    EXPECT_TRUE(shows(CM_KIT_START));

    frame.SetMenuDescr(project);
    EXPECT_TRUE(shows(CM_KIT_PROJECT));
    EXPECT_EQ(*frame.GetMenuDescr(), project);
    // The last of the six counts belongs to the help group; it is 1 for project and 0 for start.
    EXPECT_EQ(frame.GetMenuDescr()->GetGroupCount(owl::TMenuDescr::HelpGroup), 1);

    frame.RestoreMenu();
    EXPECT_TRUE(shows(CM_KIT_START));
    EXPECT_FALSE(shows(CM_KIT_PROJECT));
    EXPECT_EQ(*frame.GetMenuDescr(), start);

    // Assigning by resource drops the current descriptor but not the remembered first one, so the
    // RestoreMenu below still brings the start menu back.
    frame.AssignMenu(IDM_KIT_PROJECT_MENU);
    EXPECT_EQ(frame.GetMenuDescr(), nullptr);
    frame.RestoreMenu();
    EXPECT_TRUE(shows(CM_KIT_START));
}
