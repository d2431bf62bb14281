#include "GroupFixtures.h"
#include "shapes/Picture.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "support/PlayWindow.h"

#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/RuntimeWindow.h"
#include "graphics/model/TextPen.h"
#include "owl/LongRun.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace group_fixtures;
using testing_support::PlayWindow;

std::unique_ptr<TPolygon> NewTriangle()
{
    auto triangle = std::make_unique<TPolygon>(1);
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{110, 10}, std::pair{60, 110}})
        triangle->AddVertex(new TMMIPoint(x, y));
    return triangle;
}

// A window's contents with factors (2, 1.5): a graphic by its corners
// doubles its x and scales its y by one and a half from the moved first
// corner; the members of a nested group scale as direct members would.
TEST(GroupScaleAll, EveryKindOfMemberByItsOwnRule)
{
    TPicture window(1);
    auto* rectangle = new TRectangle(10, 10, 30, 20, 1);
    auto* combo = new TDACombo(nullptr, 10, 10, 30, 20, 1);
    auto* label = new TMMILabel(10, 10, L"abc", 1);
    label->SetTextHeight(20);
    auto* plot = new TXYPlot(nullptr, 10, 10, 30, 20, 1);
    auto* trend = new TTrend(10, 10, 110, 60, 1);
    auto* table = new TTable(nullptr, 10, 10, 30, 20, 1);
    auto* nested = new TPicture(1);
    auto* nestedRectangle = new TRectangle(10, 10, 30, 20, 1);
    nested->Add(nestedRectangle);
    auto* inner = new TPicture(1);
    auto* innerTriangle = NewTriangle().release();
    inner->Add(innerTriangle);
    nested->Add(inner);
    for (TGraphic* member : {static_cast<TGraphic*>(rectangle), static_cast<TGraphic*>(combo),
                             static_cast<TGraphic*>(label), static_cast<TGraphic*>(plot),
                             static_cast<TGraphic*>(trend), static_cast<TGraphic*>(table),
                             static_cast<TGraphic*>(nested)})
        window.Add(member);
    auto twin = NewTriangle();
    twin->ScaleFromOrigin(2.0, 1.5);

    window.ScaleAll(2.0, 1.5);

    EXPECT_EQ(CornersOf(*rectangle), (Corners{20, 15, 60, 30}));
    EXPECT_EQ(CornersOf(*nestedRectangle), (Corners{20, 15, 60, 30}));
    // A combo box keeps its y coordinates.
    EXPECT_EQ(CornersOf(*combo), (Corners{20, 10, 60, 20}));
    EXPECT_EQ(label->GetTextPen()->GetHeight(), 30);
    // An XY plot (at least 120 by 90) takes its scaled second corner as its
    // frame's, one inside its bounds.
    EXPECT_EQ(CornersOf(*plot), (Corners{20, 15, 261, 151}));
    // A trend (at least 90 by 45) lays out its own rectangle the same way.
    EXPECT_EQ(CornersOf(*trend), (Corners{20, 15, 220, 90}));
    // Polyshapes scale from the origin, nested ones included.
    EXPECT_EQ(CornersOf(*innerTriangle), CornersOf(*twin));
    EXPECT_NE(CornersOf(*innerTriangle), (Corners{20, 15, 220, 165}));
    // A table (at least 100 by 50) keeps its rectangle.
    EXPECT_EQ(CornersOf(*table), (Corners{10, 10, 110, 60}));
}

TEST(GroupScaleAll, AFactorOfOneLeavesItsAxis)
{
    TPicture window(1);
    auto* rectangle = new TRectangle(-5, 7, 15, 21, 1);
    window.Add(rectangle);
    window.ScaleAll(1.0, 1.5);
    // y1 = trunc(7 * 1.5) = 10, y2 = trunc(14 * 1.5) + 10 = 31.
    EXPECT_EQ(CornersOf(*rectangle), (Corners{-5, 10, 15, 31}));
    window.ScaleAll(1.5, 1.0);
    // x1 = trunc(-7.5) = -7, x2 = trunc(20 * 1.5) - 7 = 23.
    EXPECT_EQ(CornersOf(*rectangle), (Corners{-7, 10, 23, 31}));
}

// A message-only window of the test's own that counts a private message.
class CountingWindow {
  public:
    static constexpr UINT Message = WM_APP + 71;

    CountingWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (msg == Message)
                ++*reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        };
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "GroupScaleAllCountingWindow";
        RegisterClassA(&wc);
        Handle = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
        SetWindowLongPtrA(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Count));
    }
    ~CountingWindow() { DestroyWindow(Handle); }
    CountingWindow(const CountingWindow&) = delete;
    CountingWindow& operator=(const CountingWindow&) = delete;

    void Post() const { PostMessageA(Handle, Message, 0, 0); }

    HWND Handle = nullptr;
    int Count = 0;
};

// A container lets messages through once: what the command's long run
// serves (its box, here the counter) is handled; without a run, or without
// a container, everything waits.
TEST(GroupScaleAll, ContainersLetTheLongRunServeItsBox)
{
    struct Case {
        std::string Name;
        bool Run;
        bool Container;
        int Handled;
    };
    const Case cases[] = {
        {"long run and container", true, true, 1},
        {"no long run", false, true, 0},
        {"no container", true, false, 0},
    };
    for (const Case& c : cases) {
        TPicture window(1);
        if (c.Container) {
            auto* nested = new TPicture(1);
            nested->Add(new TRectangle(0, 0, 10, 10, 1));
            window.Add(nested);
        } else {
            window.Add(new TRectangle(0, 0, 10, 10, 1));
        }
        CountingWindow counter;
        ASSERT_NE(counter.Handle, nullptr);
        std::optional<owl::TLongRun> run;
        if (c.Run)
            run.emplace(counter.Handle);
        counter.Post();
        window.ScaleAll(2.0, 2.0);
        EXPECT_EQ(counter.Count, c.Handled) << c.Name;
    }
}

// A group of two rectangles side by side, and a window to play it in.
class GroupRunMode : public testing::Test {
  protected:
    GroupRunMode()
    {
        group.Add(first);
        group.Add(second);
    }

    PlayWindow window;
    TPicture group{1};
    TRectangle* first = new TRectangle(10, 10, 30, 20, 1);
    TRectangle* second = new TRectangle(40, 10, 60, 20, 1);
};

TEST_F(GroupRunMode, PreparingGivesMembersEmptyAttributesAndTheGroupItsOwnTools)
{
    first->GetOrCreateInterface().SetEngineAttr(new TDynAttrVisibleBlink);

    // Without attributes of its own the group is not prepared.
    group.PrepareRuntime(&window);
    ASSERT_NE(first->GetInterface()->GetEngineAttr(VisibilityBlinkKind), nullptr);
    EXPECT_EQ(second->GetInterface(), nullptr);
    EXPECT_EQ(group.GetRuntimeData(), nullptr);

    group.GetOrCreateInterface();
    group.PrepareRuntime(&window);
    for (const TGraphic* member : {first, second}) {
        ASSERT_NE(member->GetInterface(), nullptr);
        EXPECT_EQ(member->GetInterface()->GetEngineAttr(VisibilityBlinkKind), nullptr);
        EXPECT_NE(member->GetRuntimeData(), nullptr);
    }
    ASSERT_NE(group.GetRuntimeData(), nullptr);
    EXPECT_NE(group.GetPen(), gDefaultPen);
    EXPECT_NE(group.GetBrush(), gDefaultBrush);
    EXPECT_NE(group.GetTextPen(), gDefaultTextPen);
}

// Members return to their reference widths and to their reference places
// relative to the group's first corner.
TEST_F(GroupRunMode, ReferenceWidthAndHeightFollowTheGroup)
{
    group.GetOrCreateInterface();
    group.PrepareRuntime(&window);

    group.MoveBy(TMMIPoint(5, 3));
    first->SetRight(50);
    first->SetBottom(40);
    group.RestoreReferenceWidth();
    group.RestoreReferenceHeight();

    EXPECT_EQ(CornersOf(*first), (Corners{15, 13, 35, 23}));
    EXPECT_EQ(CornersOf(*second), (Corners{45, 13, 65, 23}));
    EXPECT_EQ(CornersOf(group), (Corners{15, 13, 65, 23}));
}

} // namespace
