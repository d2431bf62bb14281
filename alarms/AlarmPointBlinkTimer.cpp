/*
 * Flashes the graphics linked to alarm points from a Windows timer. Each tick walks the installed
 * point database, shows or hides every linked graphic by the current phase, then flips the phase.
 * The timer stops itself when a tick finds no point with a graphics list, so it must be started
 * again once graphics are linked.
 */
#include "alarms/AlarmPointBlinkTimer.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynObjInterface.h"
#include "graphics/model/Graphic.h"

#include <vector>

AlarmPointBlinkTimer::~AlarmPointBlinkTimer() { Stop(); }

void AlarmPointBlinkTimer::Configure(UINT newInterval, TIMERPROC newCallback)
{
    // A running timer keeps its old interval and callback; new values take effect at the next
    // Start after a Stop.
    interval = newInterval;
    callback = newCallback != nullptr ? newCallback : &OnBlinkTimer;
}

void AlarmPointBlinkTimer::Start()
{
    if (active != 0)
        return;
    // Without a window Windows ignores the requested id and returns its own, which KillTimer
    // needs. Ticks arrive through the message loop of the thread that calls Start.
    timerId = SetTimer(nullptr, RequestedTimerId, interval, callback);
    active = 1;
}

void AlarmPointBlinkTimer::Stop()
{
    if (active == 0)
        return;
    KillTimer(nullptr, timerId);
    active = 0;
}

int AlarmPointBlinkTimer::Tick()
{
    // Once a list is found the flag stays set, so later ticks skip this scan.
    if (graphicsKnown == 0) {
        graphicsKnown = AnyPointHasLinkedGraphics() ? 1 : 0;
        if (graphicsKnown == 0) {
            Stop();
            return blinkPhase;
        }
    }
    // Phase 1 draws flashing graphics shown and becomes 0, so the next tick hides them.
    ApplyBlinkPhase(&blinkPhase);
    blinkPhase = blinkPhase != 0 ? 0 : 1;
    return blinkPhase;
}

void AlarmPointBlinkTimer::ApplyBlinkPhase(int* phase)
{
    TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (database == nullptr)
        return;
    struct TWalk {
        AlarmPointBlinkTimer* Timer;
        int* Phase;
    } walk{this, phase};
    database->ForEach(
        [](TAlarmPoint* point, void* user) {
            auto* w = static_cast<TWalk*>(user);
            w->Timer->BlinkAlarmPointGraphics(point, w->Phase);
        },
        &walk);
}

void AlarmPointBlinkTimer::BlinkAlarmPointGraphics(TAlarmPoint* point, int* phase)
{
    // The guard is 0 while a point's graphics are being redrawn; a nested call draws nothing and
    // only flips the shared phase.
    if (reentryGuard == 0) {
        *phase = *phase != 0 ? 0 : 1;
        return;
    }
    reentryGuard = 0;
    if (const std::vector<TGraphic*>* graphics = point->DependentGraphics()) {
        // A redraw may add graphics to the list: walk by index.
        for (std::size_t i = 0; i < graphics->size(); ++i)
            ApplyPhase((*graphics)[i], *phase);
    }
    reentryGuard = 1;
}

// A graphic that does not flash stays shown.
void AlarmPointBlinkTimer::ApplyPhase(TGraphic* graphic, int phase)
{
    if (graphic == nullptr)
        return;
    const TDynObjInterface* attrs = graphic->GetInterface();
    const auto* alarm = attrs != nullptr
        ? dynamic_cast<const TDynAttrAlarmPoint*>(attrs->GetEngineAttr(AlarmPointKind))
        : nullptr;
    if (alarm != nullptr && alarm->flashing != 0 && phase == 0)
        graphic->ClearFlags(TGraphic::BlinkPhaseFlag);
    else
        graphic->SetFlags(TGraphic::BlinkPhaseFlag);
    graphic->SetFlags(TGraphic::ChangedFlag);
    graphic->Refresh(0);
}

bool AlarmPointBlinkTimer::AnyPointHasLinkedGraphics()
{
    TAlarmPointDataBase* database = GetAlarmPointDataBase();
    bool found = false;
    if (database != nullptr)
        database->ForEach(
            [](TAlarmPoint* point, void* user) {
                // A list that exists but has become empty still counts.
                if (point->DependentGraphics() != nullptr)
                    *static_cast<bool*>(user) = true;
            },
            &found);
    return found;
}

AlarmPointBlinkTimer& ProgramBlinkTimer()
{
    static AlarmPointBlinkTimer timer;
    return timer;
}

void CALLBACK OnBlinkTimer(HWND, UINT, UINT_PTR, DWORD) { ProgramBlinkTimer().Tick(); }
