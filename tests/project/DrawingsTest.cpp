// The project's sets of draw windows: finding a created window by id, the
// walk in order, which set destroys its windows, the set the open project
// publishes, and the Windows attribute applied and reported on real
// windows.

#include "project/Drawings.h"

#include "dynattr/DrawWindowSet.h"
#include "dynattr/DynAttrPopWindow.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/HugeBuffer.h"
#include "project/MMIProject.h"

#include "support/BufferText.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A draw window that counts its destruction.
class TCountedWindow : public TMMIDrawWindow {
  public:
    // The temporary properties live just until the base constructor returns, so the pointer from
    // get() is good for that call and no longer. The style lacks WS_VISIBLE, so Create makes a
    // hidden window.
    TCountedWindow(int id, int& destroyed, owl::TWindow* parent = nullptr)
        : TMMIDrawWindow(parent, WindowPropertiesFor(L"Window", id).get()), Destroyed(destroyed)
    {
        Attr().Style = WS_OVERLAPPEDWINDOW;
        Attr().W = 160;
        Attr().H = 120;
    }
    ~TCountedWindow() override { ++Destroyed; }

  private:
    // Refers to the caller's counter, which therefore has to outlive the window.
    int& Destroyed;
};

TEST(Drawings, FindByIdTakesTheFirstCreatedWindowWithTheId)
{
    int destroyed = 0;
    TDrawings windows;
    // Has the same id as the next window and comes before it in the set, but is never created, so
    // the search has to pass over it.
    auto* unborn = new TCountedWindow(3, destroyed);
    auto* first = new TCountedWindow(3, destroyed);
    auto* other = new TCountedWindow(4, destroyed);
    for (TMMIDrawWindow* window : {unborn, first, other})
        windows.Add(window);
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(other->Create());

    const struct {
        int Id;
        TMMIDrawWindow* Found;
    } cases[] = {{3, first}, {4, other}, {5, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(windows.FindById(c.Id), c.Found) << c.Id;

    // Takes away the handle but leaves the object in the set. The other window with id 3 was never
    // created, so nothing is found now.
    first->Destroy();
    EXPECT_EQ(windows.FindById(3), nullptr) << "a window whose handle is gone";
}

TEST(Drawings, ForEachVisitsInTheOrderAdded)
{
    int destroyed = 0;
    TDrawings windows;
    for (const int id : {5, 2, 9})
        windows.Add(new TCountedWindow(id, destroyed));
    std::vector<int> ids;
    // The lambda captures nothing, so that it converts to a function pointer; the vector travels
    // through the user pointer instead.
    windows.ForEach(
        [](TDrawWindowRef* window, void* user) {
            static_cast<std::vector<int>*>(user)->push_back(window->GetWindowId());
        },
        &ids);
    EXPECT_EQ(ids, (std::vector<int>{5, 2, 9}));
    EXPECT_EQ(windows.Count(), 3);
}

TEST(Drawings, OnlyTheOwningSetDestroysItsWindows)
{
    int destroyed = 0;
    auto owner = std::make_unique<TDrawings>();
    auto* kept = new TCountedWindow(1, destroyed);
    auto* removed = new TCountedWindow(2, destroyed);
    owner->Add(kept);
    owner->Add(removed);
    {
        // Lists the same windows as the owner. Emptying it must not destroy them, and one is added
        // again so that its destructor also runs with a window in the list.
        TSubDrawings chosen;
        chosen.Add(kept);
        chosen.Add(removed);
        chosen.DeleteAll();
        EXPECT_EQ(chosen.Count(), 0);
        chosen.Add(kept);
    }
    EXPECT_EQ(destroyed, 0) << "a sub-set never destroys a window";

    owner->Remove(removed);
    // The second removal finds nothing and must change nothing.
    owner->Remove(removed);
    EXPECT_EQ(owner->Count(), 1);
    // Destroys kept, which is still listed. The removed window belongs to the test from now on and
    // is deleted by hand after the check.
    owner.reset();
    EXPECT_EQ(destroyed, 1) << "the owner destroys what it holds";
    delete removed;
}

// Windows counted by a shared counter, listed in a set in the order made.
struct TCountedSet {
    // The ids run from 0 and equal the positions, so a list of ids shows how a set was reordered.
    explicit TCountedSet(int count)
    {
        for (int id = 0; id < count; ++id) {
            Made.push_back(new TCountedWindow(id, Destroyed));
            Windows.Add(Made.back());
        }
    }
    // The ids of the set's windows in order; -1 for null.
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (int i = 0; i < Windows.Count(); ++i)
            ids.push_back(Windows.At(i) != nullptr ? Windows.At(i)->GetWindowId() : -1);
        return ids;
    }

    // Declared before Windows because members are destroyed in reverse order: the set goes first,
    // and its windows still count into this.
    int Destroyed = 0;
    // Plain pointers without ownership; an entry dangles once the set has destroyed its window.
    std::vector<TMMIDrawWindow*> Made;
    TDrawings Windows;
};

// A test for the search methods: 1 accepts a window and 0 passes over it. The user pointer is not
// used.
int EvenId(TMMIDrawWindow* window, void*) { return window->GetWindowId() % 2 == 0 ? 1 : 0; }

TEST(Drawings, PositionsInsertionsAndRemovals)
{
    TCountedSet set(4);
    TDrawings& windows = set.Windows;
    EXPECT_EQ(windows.First(), set.Made[0]);
    EXPECT_EQ(windows.Last(), set.Made[3]);
    EXPECT_EQ(windows.At(4), nullptr);
    EXPECT_EQ(windows.At(-1), nullptr);
    EXPECT_EQ(windows.IndexOf(set.Made[2]), 2);

    // Gives the window back without destroying it, so it can be inserted again at the front: 0 1 2
    // 3 becomes 0 2 3 and then 1 0 2 3.
    EXPECT_EQ(windows.RemoveAt(1), set.Made[1]);
    EXPECT_EQ(windows.IndexOf(set.Made[1]), -1);
    windows.InsertAt(0, set.Made[1]);
    EXPECT_EQ(set.Ids(), (std::vector<int>{1, 0, 2, 3}));
    // 1 0 2 3 becomes 1 2 3 0, and then 3 1 2 0 with window 3 in front. The two calls with null
    // leave the order alone.
    windows.MoveToEnd(set.Made[0]);
    windows.MoveToFront(set.Made[3]);
    windows.MoveToFront(nullptr);
    windows.MoveToEnd(nullptr);
    EXPECT_EQ(set.Ids(), (std::vector<int>{3, 1, 2, 0}));
    // A position past the end appends, and null is stored like a window; Ids shows it as -1.
    windows.InsertAt(9, nullptr);
    EXPECT_EQ(set.Ids(), (std::vector<int>{3, 1, 2, 0, -1}));
    // Takes the null entry out again, which destroys no window. A removal from a position outside
    // the set answers null.
    windows.DeleteAt(4);
    EXPECT_EQ(windows.RemoveAt(7), nullptr);
    EXPECT_EQ(set.Destroyed, 0);

    auto* replacement = new TCountedWindow(7, set.Destroyed);
    // The set destroys window 1 and takes over its replacement, so Made[1] must not be used after
    // this.
    windows.ReplaceAt(1, replacement);
    EXPECT_EQ(set.Ids(), (std::vector<int>{3, 7, 2, 0}));
    EXPECT_EQ(set.Destroyed, 1) << "the window replaced is destroyed";

    TDrawings empty;
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Last(), nullptr);
}

// Delete destroys only a window of the set; a sub-set destroys none.
TEST(Drawings, DeleteDestroysOnlyWhatTheOwnerHolds)
{
    int destroyed = 0;
    // Lives on the stack with a counter apart from the set's, so a set that destroyed it would
    // show up in the last check.
    TCountedWindow outside(9, destroyed);
    {
        TCountedSet set(2);
        set.Windows.Delete(&outside);
        EXPECT_EQ(set.Windows.Count(), 2);
        EXPECT_EQ(set.Destroyed, 0);

        TSubDrawings chosen;
        chosen.Add(set.Made[0]);
        chosen.Add(set.Made[1]);
        // The sub-set goes from 0 1 to 1, to empty, to 0 and at last to 1 alone. All four ways of
        // dropping a window from it leave the windows alive.
        chosen.Delete(set.Made[0]);
        chosen.DeleteAt(0);
        chosen.Add(set.Made[0]);
        chosen.ReplaceAt(0, set.Made[1]);
        EXPECT_EQ(chosen.First(), set.Made[1]);
        EXPECT_EQ(set.Destroyed, 0);

        // The same call on the owning set does destroy the window.
        set.Windows.Delete(set.Made[0]);
        EXPECT_EQ(set.Destroyed, 1);
        EXPECT_EQ(set.Windows.First(), set.Made[1]);
    }
    EXPECT_EQ(destroyed, 0) << "a window outside the set stays alive";
}

TEST(Drawings, Neighbours)
{
    TCountedSet set(4);
    const TDrawings& windows = set.Windows;
    int outsideDestroyed = 0;
    const TCountedWindow outside(9, outsideDestroyed);
    const auto& made = set.Made;
    // The ids 0 to 3 make windows 0 and 2 the even ones. A search with a test begins beside the
    // given window and leaves it out: after window 2 there is no further even one, although 2 is
    // even itself. A window outside the set has no neighbours, not even in the wrapped form.
    const struct {
        const char* What;
        TMMIDrawWindow* Found;
        TMMIDrawWindow* Expected;
    } cases[] = {
        {"next", windows.Next(made[1]), made[2]},
        {"next of the last", windows.Next(made[3]), nullptr},
        {"next of an outsider", windows.Next(&outside), nullptr},
        {"previous", windows.Previous(made[1]), made[0]},
        {"previous of the first", windows.Previous(made[0]), nullptr},
        {"previous of an outsider", windows.Previous(&outside), nullptr},
        {"wrapped", windows.NextWrapped(made[2]), made[3]},
        {"wrapped past the last", windows.NextWrapped(made[3]), made[0]},
        {"wrapped of an outsider", windows.NextWrapped(&outside), nullptr},
        {"first even", windows.FirstThat(&EvenId, nullptr), made[0]},
        {"last even", windows.LastThat(&EvenId, nullptr), made[2]},
        {"next even", windows.NextThat(made[0], &EvenId, nullptr), made[2]},
        {"next even past the last", windows.NextThat(made[2], &EvenId, nullptr), nullptr},
        {"next even of an outsider", windows.NextThat(&outside, &EvenId, nullptr), nullptr},
        {"previous even", windows.PreviousThat(made[3], &EvenId, nullptr), made[2]},
        {"previous even before the first", windows.PreviousThat(made[0], &EvenId, nullptr),
         nullptr},
        {"previous even of an outsider", windows.PreviousThat(&outside, &EvenId, nullptr),
         nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Found, c.Expected) << c.What;

    // A window alone in its set follows itself.
    TCountedSet only(1);
    EXPECT_EQ(only.Windows.NextWrapped(only.Made[0]), only.Made[0]);
}

// Windows whose id is a multiple of 3 answer the user value, others 2.
int ThirdsAnswer(TMMIDrawWindow* window, void* user)
{
    return window->GetWindowId() % 3 == 0 ? *static_cast<int*>(user) : 2;
}

// Only a test answer of exactly 1 collects.
TEST(Drawings, CollectThatTakesTheWindowsAnsweringOne)
{
    TCountedSet set(5);
    TSubDrawings chosen;
    // The ids 0 to 4 make windows 0 and 3 the multiples of 3. In the first round they answer -1
    // and the others 2, and nothing may be collected; in the second they answer 1. A total of two
    // therefore also shows that the first round added none.
    for (int answer : {-1, 1})
        set.Windows.CollectThat(&ThirdsAnswer, chosen, &answer);
    EXPECT_EQ(chosen.Count(), 2);
    EXPECT_EQ(chosen.First(), set.Made[0]);
    EXPECT_EQ(chosen.Last(), set.Made[3]);
}

TEST(Drawings, ForEachReverseWalksFromTheLast)
{
    TCountedSet set(3);
    std::vector<int> ids;
    set.Windows.ForEachReverse(
        [](TMMIDrawWindow* window, void* user) {
            static_cast<std::vector<int>*>(user)->push_back(window->GetWindowId());
        },
        &ids);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 0}));
}

TEST(Drawings, TypeIdsAndNames)
{
    const TDrawings windows;
    const TSubDrawings chosen;
    EXPECT_EQ(windows.IsA(), 11037);
    EXPECT_STREQ(windows.NameOf(), "TDrawings");
    EXPECT_EQ(chosen.IsA(), 11038);
    EXPECT_STREQ(chosen.NameOf(), "TSubDrawing");
    // A set does not count as equal even to itself, so IsEqual cannot be used to recognize one.
    EXPECT_FALSE(windows.IsEqual(windows));
}

// Captions are read from the windows when asked, at most 128 characters of
// them: a longer caption never matches itself.
TEST(Drawings, FindByCaptionComparesTheFirst128Characters)
{
    TCountedSet set(3);
    // Without a created window there is no caption to read.
    for (TMMIDrawWindow* window : set.Made)
        ASSERT_TRUE(window->Create());
    // One text is exactly at the limit and one is a character over it. The longer caption is read
    // as 128 characters, so the search finds it by its first 128 and not by its full text.
    const std::string fits(128, 'c');
    const std::string tooLong(129, 'l');
    SetWindowTextA(set.Made[0]->GetHandle(), "Boiler");
    SetWindowTextA(set.Made[1]->GetHandle(), fits.c_str());
    SetWindowTextA(set.Made[2]->GetHandle(), tooLong.c_str());
    // The whole caption has to match, case included: "boiler" and "Boil" both miss "Boiler".
    const struct {
        std::string Caption;
        TMMIDrawWindow* Found;
    } cases[] = {
        {"Boiler", set.Made[0]}, {"boiler", nullptr}, {"Boil", nullptr},
        {fits, set.Made[1]},     {tooLong, nullptr},  {tooLong.substr(0, 128), set.Made[2]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(set.Windows.FindByCaption(c.Caption.c_str()), c.Found);
        // The captions are ASCII, so widening each character gives the same text for the wide
        // search.
        const std::wstring wide(c.Caption.begin(), c.Caption.end());
        EXPECT_EQ(set.Windows.FindByCaptionW(wide.c_str()), c.Found);
    }
    // Null finds no window in either form.
    EXPECT_EQ(set.Windows.FindByCaption(nullptr), nullptr);
    EXPECT_EQ(set.Windows.FindByCaptionW(nullptr), nullptr);
}

// The draw windows are 8-bit windows: a name becomes their caption in the
// form the ANSI code page gives it ("Omega O" for "Omega \u03a9"), and a wide
// name is looked up in that form, so a window is found by the name it was
// given, in the code page or not.
TEST(Drawings, FindByCaptionComparesNamesAsTheCaptionsHoldThem)
{
    TCountedSet set(2);
    for (TMMIDrawWindow* window : set.Made)
        ASSERT_TRUE(window->Create());
    SetWindowTextW(set.Made[0]->GetHandle(), L"Kessel \u00fcberblick");
    SetWindowTextW(set.Made[1]->GetHandle(), L"Omega \u03a9");
    // The octal \374 is the u umlaut in the Western code page. It ends after three digits, whereas
    // a hexadecimal escape would also take in the b and e that follow. The last case shows that
    // the umlaut is not reduced to a plain u, so that spelling finds nothing.
    const struct {
        const wchar_t* Wide;
        const char* Narrow;
        TMMIDrawWindow* Found;
    } cases[] = {
        {L"Kessel \u00fcberblick", "Kessel \374berblick", set.Made[0]},
        {L"Omega \u03a9", "Omega O", set.Made[1]},
        {L"Kessel uberblick", "Kessel uberblick", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Narrow);
        EXPECT_EQ(set.Windows.FindByCaptionW(c.Wide), c.Found);
        EXPECT_EQ(set.Windows.FindByCaption(c.Narrow), c.Found);
    }
}

TEST(Drawings, FirstVisibleSkipsHiddenAndMinimizedWindows)
{
    TCountedSet set(4);
    EXPECT_EQ(set.Windows.FirstVisible(), nullptr);
    // The first window is never created.
    for (int i = 1; i < 4; ++i)
        ASSERT_TRUE(set.Made[i]->Create());
    // Minimized without being activated; such a window counts as not visible here.
    ShowWindow(set.Made[1]->GetHandle(), SW_SHOWMINNOACTIVE);
    EXPECT_EQ(set.Windows.FirstVisible(), nullptr) << "created hidden, or minimized";
    // Window 3 is shown before window 2, yet 2 is answered: the order in the set decides, not the
    // order of showing.
    ShowWindow(set.Made[3]->GetHandle(), SW_SHOWNOACTIVATE);
    ShowWindow(set.Made[2]->GetHandle(), SW_SHOWNOACTIVATE);
    EXPECT_EQ(set.Windows.FirstVisible(), set.Made[2]);
    // Restores the minimized window, which then comes before window 2.
    ShowWindow(set.Made[1]->GetHandle(), SW_SHOWNOACTIVATE);
    EXPECT_EQ(set.Windows.FirstVisible(), set.Made[1]);
}

TEST(Drawings, TheOpenProjectPublishesItsWindows)
{
    EXPECT_EQ(ProjectDrawWindows(), nullptr);
    {
        // Creating a project publishes its set and destroying it withdraws the set again, hence
        // the block.
        TMMIProject project;
        EXPECT_EQ(ProjectDrawWindows(), project.Drawings.get());
    }
    EXPECT_EQ(ProjectDrawWindows(), nullptr);
}

// Pictures read from a stream find their draw window through the open
// project, and mark it modified through it.
TEST(Drawings, PicturesFindTheOpenProjectsCreatedWindowsById)
{
    int destroyed = 0;
    auto* created = new TCountedWindow(7, destroyed);
    {
        TMMIProject project;
        // Has the same id and comes first but is never created, so the search has to go on to the
        // second window.
        project.Drawings->Add(new TCountedWindow(7, destroyed));
        project.Drawings->Add(created);
        ASSERT_TRUE(created->Create());

        const struct {
            int Id;
            TMMIDrawWindow* Found;
        } cases[] = {{7, created}, {8, nullptr}};
        for (const auto& c : cases) {
            TDrawWindowRef* window = FindDrawWindowById(c.Id);
            // Compared as the reference type that the search returns; the cast leaves a null
            // pointer null.
            EXPECT_EQ(window, static_cast<TDrawWindowRef*>(c.Found)) << c.Id;
            // Guards the calls below in the case where no window is found, and also if the check
            // above has failed.
            if (window != nullptr && c.Found != nullptr) {
                EXPECT_EQ(window->GetWindowHandle(), c.Found->GetHandle());
                EXPECT_EQ(window->GetWindowId(), c.Id);
                // The mark set through the reference has to arrive at the window itself.
                window->SetModified();
                EXPECT_EQ(c.Found->IsModified(), 1);
            }
        }
    }
    // The project's set owned both windows and destroyed them with the project.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(FindDrawWindowById(7), nullptr) << "no project is open";
}

// The report names each listed window by its current text; a window that
// is not created yet has no line.
TEST(Drawings, WindowsAttributeReportsTheProjectsWindowTexts)
{
    TMMIProject project;
    int destroyed = 0;
    auto* boiler = new TCountedWindow(7, destroyed);
    auto* unborn = new TCountedWindow(8, destroyed);
    project.Drawings->Add(boiler);
    project.Drawings->Add(unborn);
    ASSERT_TRUE(boiler->Create());
    SetWindowTextA(boiler->GetHandle(), "Boiler House");

    TDynAttrPopWindow attr;
    // Items for both windows, but the report has no line for id 8, because that window was never
    // created.
    attr.AddItem(new TPopWindowItem(8, WindowOpen));
    attr.AddItem(new TPopWindowItem(7, WindowIconify));
    THugeBufferW report(0, 0.0F);
    attr.AppendReport(report);
    // Names are padded so that the colons stand in one column. The three lines for the other
    // windows follow even though nothing was set for them.
    EXPECT_EQ(TextOf(report),
              L"Windows:\r\n"
              L"Boiler House                  : Iconify\r\n"
              L"All others if open            : No change\r\n"
              L"All others if closed          : No change\r\n"
              L"All others if iconified       : No change\r\n");
}

// A frame of the test's own stands as the main frame; its minimized child
// windows are put back in a row along the bottom of its client area.
class ApplyToWindows : public testing::Test {
  protected:
    ApplyToWindows()
    {
        // Set before Create, which takes the style, position and size from here.
        Frame.Attr().Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        Frame.Attr().X = 0;
        Frame.Attr().Y = 0;
        Frame.Attr().W = 500;
        Frame.Attr().H = 400;
    }
    // The main frame handle is shared by the whole process. Clearing it keeps later code from
    // using a frame that is about to be destroyed.
    ~ApplyToWindows() override { SetMainFrameHandle(nullptr); }

    // A minimized child of the frame, moved away from its place.
    TCountedWindow* IconicChild(int id)
    {
        auto* child = new TCountedWindow(id, Destroyed, &Frame);
        child->Attr().Style = WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
        // The set owns the child from here on, so the pointer returned is for looking only.
        Windows.Add(child);
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
        EXPECT_TRUE(child->Create());
        ShowWindow(child->GetHandle(), SW_MINIMIZE);
        // Moves without changing size, order or activation. The id shifts the place, so windows 1
        // and 2 stand at x 170 and 190, both at y 40.
        SetWindowPos(child->GetHandle(), nullptr, 150 + 20 * id, 40, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return child;
    }

    POINT PlaceOf(const TMMIDrawWindow* window) const
    {
        // GetWindowRect answers in screen coordinates; converted to the frame's client area, the
        // place no longer depends on where the frame stands.
        RECT rect;
        GetWindowRect(window->GetHandle(), &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(Frame.GetHandle(), &corner);
        return corner;
    }

    // The order of these three matters when the fixture is destroyed: the set goes first and
    // deletes the children while the frame and the counter still exist.
    int Destroyed = 0;
    owl::TFrameWindow Frame{nullptr, "Frame"};
    TDrawings Windows;
};

TEST_F(ApplyToWindows, IconicWindowsAreArrangedInTheMainFramesClientArea)
{
    // Comes first, because the children need the frame's handle as their parent.
    ASSERT_TRUE(Frame.Create());
    TCountedWindow* first = IconicChild(1);
    TCountedWindow* second = IconicChild(2);
    ASSERT_TRUE(IsIconic(first->GetHandle()));
    const POINT movedFirst = PlaceOf(first);
    const POINT movedSecond = PlaceOf(second);
    // Makes sure the windows really were moved away; otherwise the checks after the arrangement
    // could pass without one.
    ASSERT_EQ(movedFirst.y, 40);

    TDynAttrPopWindow attr;
    attr.AddItem(new TPopWindowItem(1, WindowOpen));
    // Applied once before a main frame is set, to show that the arrangement depends on it.
    attr.Apply(&Windows, 0);
    EXPECT_EQ(PlaceOf(first).x, movedFirst.x) << "no main frame, no arrangement";

    SetMainFrameHandle(Frame.GetHandle());
    attr.Apply(&Windows, 0);
    RECT client;
    GetClientRect(Frame.GetHandle(), &client);
    const POINT arrangedFirst = PlaceOf(first);
    const POINT arrangedSecond = PlaceOf(second);
    // Checked loosely, as the lower half, one common row and separate columns, because the exact
    // places depend on the system's icon sizes and spacing.
    EXPECT_GT(arrangedFirst.y, client.bottom / 2);
    EXPECT_EQ(arrangedFirst.y, arrangedSecond.y);
    EXPECT_NE(arrangedFirst.x, arrangedSecond.x);
    EXPECT_NE(arrangedFirst.x, movedFirst.x);
    EXPECT_NE(arrangedSecond.x, movedSecond.x);
    // Applying the attribute changes windows but destroys none.
    EXPECT_EQ(Destroyed, 0);
}

} // namespace
