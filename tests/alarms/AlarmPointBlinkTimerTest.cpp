// The alarm-point blink timer: ticks driven directly against a database of
// the test's own, the nested-call guard, and one real window-less timer.

#include "alarms/AlarmPointBlinkTimer.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynObjInterface.h"
#include "graphics/model/Graphic.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr std::uint32_t Shown = TGraphic::BlinkPhaseFlag;

// A graphic whose redraw runs an action, to call back into the timer.
class RedrawingGraphic : public TGraphic {
  public:
    RedrawingGraphic() : TGraphic(0, 0, 10, 10) {}
    void Refresh(int value) override
    {
        TGraphic::Refresh(value);
        if (OnRefresh)
            OnRefresh();
    }

    std::function<void()> OnRefresh;
};

// The test's database as the program's, and a timer of the test's own.
class BlinkTicks : public testing::Test {
  protected:
    BlinkTicks() { SetAlarmPointDataBase(&Points); }
    ~BlinkTicks() override { SetAlarmPointDataBase(nullptr); }

    // A point with an id of its own whose linked graphics are the given ones.
    TAlarmPoint* AddPoint(std::vector<TGraphic*> graphics)
    {
        auto* point = new TAlarmPoint(static_cast<int>(++PointCount));
        point->DependentGraphics() = new std::vector<TGraphic*>(std::move(graphics));
        Points.AddAlarmPoint(point);
        return point;
    }

    // A graphic with an Alarm Point attribute that is flashing or not.
    static void GiveAlarmAttr(TGraphic& graphic, int flashing)
    {
        auto* attr = new TDynAttrAlarmPoint(AlarmPointKind);
        attr->flashing = flashing;
        graphic.GetOrCreateInterface().SetEngineAttr(attr);
    }

    TAlarmPointDataBase Points;
    AlarmPointBlinkTimer Timer;
    unsigned PointCount = 0;
};

TEST_F(BlinkTicks, TheFirstTickStopsATimerWhileNoPointHasLinkedGraphics)
{
    Points.AddAlarmPoint(new TAlarmPoint(1));
    Timer.Configure(60000, nullptr);
    EXPECT_EQ(Timer.GetCallback(), &OnBlinkTimer);
    Timer.Start();
    ASSERT_TRUE(Timer.IsActive());
    EXPECT_NE(Timer.GetTimerId(), 0u);
    EXPECT_EQ(Timer.Tick(), 1);
    EXPECT_FALSE(Timer.IsActive());
    // Stopping again does nothing.
    Timer.Stop();
    EXPECT_FALSE(Timer.IsActive());
}

// Shown after tick 1 and tick 2, per graphic.
TEST_F(BlinkTicks, FlashingGraphicsHideThenShowOthersStayShown)
{
    struct {
        const char* What;
        bool HasAttr;
        int Flashing;
        bool ShownAfterFirst;
        bool ShownAfterSecond;
    } cases[] = {
        {"flashing", true, 1, true, false},
        {"not flashing", true, 0, true, true},
        {"no alarm attribute", false, 0, true, true},
    };
    // The phase starts at 1: the first tick shows, the second hides; a graphic
    // hidden before the first tick shows that it is shown again.
    std::vector<std::unique_ptr<TGraphic>> graphics;
    std::vector<TGraphic*> linked{nullptr};
    for (const auto& c : cases) {
        graphics.push_back(std::make_unique<TGraphic>(0, 0, 10, 10));
        if (c.HasAttr)
            GiveAlarmAttr(*graphics.back(), c.Flashing);
        graphics.back()->ClearFlags(Shown);
        linked.push_back(graphics.back().get());
    }
    AddPoint(linked);
    Timer.Configure(60000, nullptr);
    Timer.Start();

    EXPECT_EQ(Timer.Tick(), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(graphics[i]->TestFlags(Shown) != 0, cases[i].ShownAfterFirst) << cases[i].What;
        EXPECT_EQ(graphics[i]->TestFlags(TGraphic::ChangedFlag), 0) << cases[i].What;
    }
    EXPECT_EQ(Timer.Tick(), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(graphics[i]->TestFlags(Shown) != 0, cases[i].ShownAfterSecond) << cases[i].What;
    EXPECT_EQ(Timer.Tick(), 0);
    EXPECT_NE(graphics[0]->TestFlags(Shown), 0);
    EXPECT_TRUE(Timer.IsActive());
    Timer.Stop();
}

// Once a point had linked graphics, a tick never stops the timer again.
TEST_F(BlinkTicks, GraphicsOnceFoundKeepTheTimerRunning)
{
    TAlarmPoint* point = AddPoint({});
    Timer.Configure(60000, nullptr);
    Timer.Start();
    Timer.Tick();
    delete point->DependentGraphics();
    point->DependentGraphics() = nullptr;
    Timer.Tick();
    EXPECT_TRUE(Timer.IsActive());
    Timer.Stop();
}

// A redraw that applies a phase again only inverts that phase: the graphics
// keep what the outer call gave them.
TEST_F(BlinkTicks, ACallNestedInARedrawOnlyInvertsItsPhase)
{
    RedrawingGraphic graphic;
    GiveAlarmAttr(graphic, 1);
    AddPoint({&graphic});
    AddPoint({});
    AddPoint({});
    std::vector<int> nestedPhases;
    graphic.OnRefresh = [&] {
        int phase = 0;
        Timer.ApplyBlinkPhase(&phase);
        nestedPhases.push_back(phase);
    };
    int phase = 0;
    Timer.ApplyBlinkPhase(&phase);
    EXPECT_EQ(phase, 0);
    EXPECT_EQ(graphic.TestFlags(Shown), 0);
    // Inverted once for each of the three points.
    EXPECT_EQ(nestedPhases, (std::vector<int>{1}));
}

// Without a database a tick finds no graphics.
TEST(BlinkTimer, WithoutADatabaseTheTickStopsTheTimer)
{
    SetAlarmPointDataBase(nullptr);
    AlarmPointBlinkTimer timer;
    timer.Configure(60000, nullptr);
    timer.Start();
    timer.Tick();
    EXPECT_FALSE(timer.IsActive());
}

// The program's timer, set for real: its first tick, dispatched by this
// thread's message loop, finds no linked graphics and stops it.
TEST(BlinkTimer, TheProgramsTimerTicksInTheMessageLoopAndStopsItself)
{
    TAlarmPointDataBase points;
    SetAlarmPointDataBase(&points);
    AlarmPointBlinkTimer& timer = ProgramBlinkTimer();
    timer.Configure(10, nullptr);
    EXPECT_EQ(timer.GetInterval(), 10u);
    timer.Start();
    ASSERT_TRUE(timer.IsActive());
    const DWORD end = GetTickCount() + 5000;
    MSG message;
    while (timer.IsActive() && GetTickCount() < end) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(5);
    }
    EXPECT_FALSE(timer.IsActive());
    timer.Stop();
    SetAlarmPointDataBase(nullptr);
}

} // namespace
