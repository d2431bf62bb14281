/*
 * Lets the user pick the control engine an alarm point watches and the priorities for its
 * last-known-value and comm-failure states. The page takes effect only for points of the
 * controller type: SetActive disables its controls for other types, and CanClose then passes
 * without reading them. Otherwise CanClose stores the engine by name and id, reads both
 * priorities, fixes the limits and level, and finally rebuilds the tag addresses.
 */
#include "dialogs/alarms/AlarmPointControllerPage.h"

#include "alarms/AlarmPoint.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "ui/EditReaders.h"

#include <string>

namespace {

// Priorities are read from at most 19 characters; the engine's name from at
// most 511.
constexpr int ApcPriorityChars = 20;
constexpr int ApcHighestPriority = 99999;
constexpr std::size_t ApcEngineNameChars = 511;

} // namespace

TAlarmPointControllerPage::TAlarmPointControllerPage(owl::TPropertySheet* sheet, TAlarmPoint* point)
    : TAlarmPointPage(sheet, IDD_AP_CONTROLLER_PAGE, "Control Engines", point),
      Engines(this, IDL_APC_ENGINES), LastKnownPriority(this, IDE_APC_LAST_KNOWN),
      CommFailurePriority(this, IDE_APC_COMM_FAILURE)
{}

// A point that names an engine shows the engine its id finds, nothing when
// that engine is gone; a point without one offers the first engine.
void TAlarmPointControllerPage::SetupWindow()
{
    TPropertyPage::SetupWindow();
    const TControllerList* engines = GetControllerList();
    if (engines != nullptr)
        engines->ForEach(
            [](TController* engine, void* list) {
                // The callback captures nothing, so the list box reaches it through the void
                // pointer given as ForEach's second argument.
                static_cast<owl::TListBox*>(list)->AddString(engine->GetName());
            },
            &Engines);
    if (Point.ControllerName.Length() == 0) {
        Engines.SetSelIndex(0);
    } else if (const TController* engine =
                   engines != nullptr ? engines->FindById(Point.ControllerId) : nullptr) {
        // The match must be on the whole name: a prefix search for "Pump 1" could stop at "Pump
        // 10".
        Engines.SetSelIndex(Engines.FindStringExact(engine->GetName()));
    }
    LastKnownPriority.SetText(std::to_string(Point.Settings.LastKnownValuePriority).c_str());
    CommFailurePriority.SetText(std::to_string(Point.Settings.CommFailurePriority).c_str());
}

int TAlarmPointControllerPage::SetActive()
{
    // Asked at each activation, so a type changed while another page was showing is respected.
    const bool watchesEngine = Point.GetType() == TAlarmPoint::ControllerType;
    for (const int id : {IDL_APC_ENGINES, IDE_APC_LAST_KNOWN, IDE_APC_COMM_FAILURE, IDT_APC_SELECT,
                         IDT_APC_LAST_KNOWN, IDT_APC_COMM_FAILURE})
        EnableItem(id, watchesEngine);
    return 0;
}

bool TAlarmPointControllerPage::CanClose()
{
    if (Point.GetType() != TAlarmPoint::ControllerType)
        return true;
    const int selected = Engines.GetSelIndex();
    if (selected < 0) {
        RefuseAt(Engines.GetHandle(), "Control Engine Required", "No Control Engine Selected");
        return false;
    }
    // The shortened name is used for both the stored name and the lookup below, so the two agree.
    const std::string name = Engines.GetString(selected).substr(0, ApcEngineNameChars);
    Point.ControllerName.Assign(name.c_str(), 0);
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindByName(name.c_str()) : nullptr;
    // An engine that can no longer be found by name, or a missing engine list, gives the id -1
    // while the name is still kept.
    Point.ControllerId = engine != nullptr ? engine->GetId() : -1;
    TAlarmPoint::TSettings& settings = Point.Settings;
    // The second priority is read only if the first passed, so at most one field is refused per
    // attempt. Both must lie in 0 to 99999, and an empty field is refused.
    const bool read = ReadField(Handle, LastKnownPriority, settings.LastKnownValuePriority,
                                TFieldRead<int>(ApcPriorityChars, "Last Known Value Priority")
                                    .Required()
                                    .Range(0, ApcHighestPriority))
            != 0
        && ReadField(Handle, CommFailurePriority, settings.CommFailurePriority,
                     TFieldRead<int>(ApcPriorityChars, "Comm Failure Priority")
                         .Required()
                         .Range(0, ApcHighestPriority))
            != 0;
    if (!read) {
        // The sheet may be closing from a different page, so this one is selected to bring the
        // refused field into view.
        SelectOwnPage();
        return false;
    }
    // The status point alarms on the engine's states alone.
    settings.IntLimits[TAlarmPoint::HiHiLimit] = 0;
    settings.IntLimits[TAlarmPoint::HiLimit] = 0;
    settings.LevelEnabled[TAlarmPoint::NormalLevel] = 1;
    // Called last because it takes no arguments and can draw only on what the point already holds,
    // including the engine and limits set above.
    Point.BuildTagAddresses();
    return true;
}
