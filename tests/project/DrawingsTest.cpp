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
#include "shapes/PictureWindow.h"

#include "support/BufferText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

using namespace testing_support;

namespace {

// A draw window that counts its destruction.
class TCountedWindow : public TMMIDrawWindow {
  public:
    TCountedWindow(int id, int& destroyed, owl::TWindow* parent = nullptr)
        : TMMIDrawWindow(parent, "Window", id), Destroyed(destroyed)
    {
        Attr().Style = WS_OVERLAPPEDWINDOW;
        Attr().W = 160;
        Attr().H = 120;
    }
    ~TCountedWindow() override { ++Destroyed; }

  private:
    int& Destroyed;
};

TEST(Drawings, FindByIdTakesTheFirstCreatedWindowWithTheId)
{
    int destroyed = 0;
    TDrawings windows;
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
        TSubDrawings chosen;
        chosen.Add(kept);
        chosen.Add(removed);
        chosen.DeleteAll();
        EXPECT_EQ(chosen.Count(), 0);
        chosen.Add(kept);
    }
    EXPECT_EQ(destroyed, 0) << "a sub-set never destroys a window";

    owner->Remove(removed);
    owner->Remove(removed);
    EXPECT_EQ(owner->Count(), 1);
    owner.reset();
    EXPECT_EQ(destroyed, 1) << "the owner destroys what it holds";
    delete removed;
}

TEST(Drawings, TheOpenProjectPublishesItsWindows)
{
    EXPECT_EQ(ProjectDrawWindows(), nullptr);
    {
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
        project.Drawings->Add(new TCountedWindow(7, destroyed));
        project.Drawings->Add(created);
        ASSERT_TRUE(created->Create());

        const struct {
            int Id;
            TMMIDrawWindow* Found;
        } cases[] = {{7, created}, {8, nullptr}};
        for (const auto& c : cases) {
            TPictureWindow* window = FindDrawWindowById(c.Id);
            EXPECT_EQ(window, static_cast<TPictureWindow*>(c.Found)) << c.Id;
            if (window != nullptr && c.Found != nullptr) {
                EXPECT_EQ(window->GetHandle(), c.Found->GetHandle());
                EXPECT_EQ(window->GetWindowId(), c.Id);
                window->SetModified();
                EXPECT_EQ(c.Found->IsModified(), 1);
            }
        }
    }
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
    attr.AddItem(new TPopWindowItem(8, WindowOpen));
    attr.AddItem(new TPopWindowItem(7, WindowIconify));
    THugeBufferW report(0, 0.0F);
    attr.AppendReport(report);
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
        Frame.Attr().Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        Frame.Attr().X = 0;
        Frame.Attr().Y = 0;
        Frame.Attr().W = 500;
        Frame.Attr().H = 400;
    }
    ~ApplyToWindows() override { SetMainFrameHandle(nullptr); }

    // A minimized child of the frame, moved away from its place.
    TCountedWindow* IconicChild(int id)
    {
        auto* child = new TCountedWindow(id, Destroyed, &Frame);
        child->Attr().Style = WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
        Windows.Add(child);
        EXPECT_TRUE(child->Create());
        ShowWindow(child->GetHandle(), SW_MINIMIZE);
        SetWindowPos(child->GetHandle(), nullptr, 150 + 20 * id, 40, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return child;
    }

    POINT PlaceOf(const TMMIDrawWindow* window) const
    {
        RECT rect;
        GetWindowRect(window->GetHandle(), &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(Frame.GetHandle(), &corner);
        return corner;
    }

    int Destroyed = 0;
    owl::TFrameWindow Frame{nullptr, "Frame"};
    TDrawings Windows;
};

TEST_F(ApplyToWindows, IconicWindowsAreArrangedInTheMainFramesClientArea)
{
    ASSERT_TRUE(Frame.Create());
    TCountedWindow* first = IconicChild(1);
    TCountedWindow* second = IconicChild(2);
    ASSERT_TRUE(IsIconic(first->GetHandle()));
    const POINT movedFirst = PlaceOf(first);
    const POINT movedSecond = PlaceOf(second);
    ASSERT_EQ(movedFirst.y, 40);

    TDynAttrPopWindow attr;
    attr.AddItem(new TPopWindowItem(1, WindowOpen));
    attr.Apply(&Windows, 0);
    EXPECT_EQ(PlaceOf(first).x, movedFirst.x) << "no main frame, no arrangement";

    SetMainFrameHandle(Frame.GetHandle());
    attr.Apply(&Windows, 0);
    RECT client;
    GetClientRect(Frame.GetHandle(), &client);
    const POINT arrangedFirst = PlaceOf(first);
    const POINT arrangedSecond = PlaceOf(second);
    EXPECT_GT(arrangedFirst.y, client.bottom / 2);
    EXPECT_EQ(arrangedFirst.y, arrangedSecond.y);
    EXPECT_NE(arrangedFirst.x, arrangedSecond.x);
    EXPECT_NE(arrangedFirst.x, movedFirst.x);
    EXPECT_NE(arrangedSecond.x, movedSecond.x);
    EXPECT_EQ(Destroyed, 0);
}

} // namespace
