#include "editor/GraphicControls.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "editor/ConDrawWindow.h"
#include "editor/PortBinding.h"
#include "graphics/port/Port.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"

namespace {

// The child windows of the graphic itself; a group releases nothing of its
// own. The chart a SuperTrend copied onto the window goes with its toolbar.
void ReleaseOwnControls(TGraphic* graphic)
{
    if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend)) {
        trend->DestroyToolbar();
        trend->InvalidateDrawing();
    } else if (auto* alarm = OfType<TAlarm>(graphic, TypeId::TAlarm))
        alarm->DestroyControls();
    else if (auto* table = OfType<TTable>(graphic, TypeId::TTable))
        table->ResetListView();
    else if (auto* button = AsButtonGraphic(graphic))
        button->DestroyControl();
    else if (auto* combo = OfType<TDACombo>(graphic, TypeId::TDACombo))
        combo->DestroyControl();
}

void CreateOwnControls(TGraphic* graphic)
{
    if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend))
        trend->CreateToolbar();
    else if (auto* alarm = OfType<TAlarm>(graphic, TypeId::TAlarm))
        alarm->CreateControls();
    else if (auto* table = OfType<TTable>(graphic, TypeId::TTable))
        table->CreateListView();
    else if (auto* button = AsButtonGraphic(graphic))
        button->CreateButtonWindow();
    else if (auto* combo = OfType<TDACombo>(graphic, TypeId::TDACombo))
        combo->CreateComboWindow();
}

// The port sets the control's text and layered alpha and shows or hides it
// by the graphic's visible flag.
void ShowOwnControl(TGraphic* graphic, TPort& port)
{
    if (auto* button = AsButtonGraphic(graphic))
        port.ShowButtonControl(button);
    else if (auto* combo = OfType<TDACombo>(graphic, TypeId::TDACombo))
        port.ShowComboControl(combo);
}

// An alarm window leaves its alarm points and the project's alarm-window
// database, a SuperTrend the SuperTrend manager. The database drops the
// window itself, not the first window with its id: a copy may share the id.
// The window's destructor drops it again, which then finds nothing.
void ReleaseRegistrations(TGraphic* graphic)
{
    if (auto* alarm = OfType<TAlarm>(graphic, TypeId::TAlarm)) {
        alarm->UnlinkAlarmPoints();
        if (TAlarmDataBase* database = GetAlarmDataBase())
            database->RemoveAlarmWindow(alarm);
    } else if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend)) {
        if (TSuperTrendMgr* manager = GetSuperTrendMgr())
            manager->Unregister(*trend);
    }
}

void RestoreOwnRegistrations(TGraphic* graphic, int windowId)
{
    if (auto* alarm = OfType<TAlarm>(graphic, TypeId::TAlarm)) {
        if (TAlarmDataBase* database = GetAlarmDataBase())
            database->AppendAlarmWindow(alarm);
        alarm->LinkAlarmPoints();
    } else if (TSuperTrendMgr* manager = GetSuperTrendMgr()) {
        manager->RegisterGraphic(graphic, windowId);
    }
}

} // namespace

void ReleaseGroupControls(TPicture* group)
{
    auto release = [](TGraphic* member) { ReleaseOwnControls(member); };
    VisitMembersDeep(group, release);
}

void ReleaseAndRemoveGraphic(TGraphic* graphic, TPicture* group)
{
    if (graphic == nullptr)
        return;
    ReleaseRegistrations(graphic);
    ReleaseOwnControls(graphic);
    if (auto* members = OfType<TPicture>(graphic, TypeId::TPicture))
        ReleaseGroupControls(members);
    if (group != nullptr)
        group->Remove(graphic);
}

void CreateChildWindows(TGraphic* graphic, TConDrawWindow& window, bool show)
{
    if (graphic == nullptr)
        return;
    auto create = [](TGraphic* part) { CreateOwnControls(part); };
    VisitSelfAndMembers(graphic, create);
    if (show) {
        const TWindowPortBinding binding(window);
        if (TPort* port = binding.GetPort())
            ShowOwnControl(graphic, *port);
    }
}

void RestoreRegistrations(TGraphic* graphic, int windowId)
{
    auto restore = [windowId](TGraphic* part) { RestoreOwnRegistrations(part, windowId); };
    VisitSelfAndMembers(graphic, restore);
}

void ForgetRegistration(TGraphic* graphic)
{
    if (const auto* alarm = OfType<TAlarm>(graphic, TypeId::TAlarm))
        alarm->UnlinkAlarmPoints();
    else if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend))
        if (TSuperTrendMgr* manager = GetSuperTrendMgr())
            manager->Unregister(*trend);
}

void AttachCopy(TGraphic* copy, TConDrawWindow& window)
{
    if (auto* alarm = OfType<TAlarm>(copy, TypeId::TAlarm))
        alarm->AttachToWindow(&window);
    else if (auto* table = OfType<TTable>(copy, TypeId::TTable))
        table->AttachToWindow(&window);
    else if (auto* superTrend = OfType<TSuperTrend>(copy, TypeId::TSuperTrend))
        superTrend->AttachToWindow(&window);
    else if (auto* trend = OfType<TTrend>(copy, TypeId::TTrend))
        trend->Relayout();
}
