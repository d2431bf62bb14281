/*
 * Moves a discrete point's alarm settings between the sheet's point and the page's controls.
 * SetupWindow fills the controls from the point once, SetActive sets which of them are enabled
 * each time the page comes to the front, and CanClose writes them back. The Normal box governs two
 * other fields, so ApplyNormalRule has to run after anything that changes the box or enables those
 * fields wholesale.
 */
#include "dialogs/alarms/AlarmPointDiscretePage.h"

#include "alarms/AlarmPoint.h"
#include "dialogs/alarms/AlarmPointPersistDlg.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "ui/EditReaders.h"

#include <string>

namespace {

// Priorities are read from at most 19 characters.
constexpr int ApdPriorityChars = 20;
constexpr int ApdHighestPriority = 999;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmPointDiscretePage, TAlarmPointPage)
    EV_BN_CLICKED(IDX_APD_NORMAL, ApplyNormalRule),
    EV_BN_CLICKED(IDB_APD_MORE, CmMore),
END_RESPONSE_TABLE;
// clang-format on

TAlarmPointDiscretePage::TAlarmPointDiscretePage(owl::TPropertySheet* sheet, TAlarmPoint* point)
    : TAlarmPointPage(sheet, IDD_AP_DISCRETE_PAGE, "Discrete", point),
      AlarmWhenTrue(this, IDR_APD_TRUE), AlarmWhenFalse(this, IDR_APD_FALSE),
      AlarmPriority(this, IDE_APD_ALARM_PRIORITY), NormalReported(this, IDX_APD_NORMAL),
      NormalPriority(this, IDE_APD_NORMAL_PRIORITY)
{}

void TAlarmPointDiscretePage::SetupWindow()
{
    TPropertyPage::SetupWindow();
    const TAlarmPoint::TSettings& settings = Point.Settings;
    ShowComment(IDE_APD_ALARM_COMMENT, Point.DiscreteAlarmComment);
    AlarmPriority.SetText(std::to_string(settings.DiscreteAlarmPriority).c_str());
    ShowComment(IDE_APD_NORMAL_COMMENT, Point.DiscreteNormalComment);
    NormalPriority.SetText(std::to_string(settings.DiscreteNormalPriority).c_str());
    NormalReported.SetCheck(settings.DiscreteNormalEnabled != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Setting the check from code sends no BN_CLICKED, so the rule is applied here by hand, after
    // the box has its state.
    ApplyNormalRule();
    // Any other alarm-when value leaves both choices open.
    if (Point.GetType() == TAlarmPoint::DiscreteType) {
        if (settings.AlarmWhen == 0)
            AlarmWhenFalse.Check();
        else if (settings.AlarmWhen == 1)
            AlarmWhenTrue.Check();
    }
}

int TAlarmPointDiscretePage::SetActive()
{
    const bool discrete = Point.GetType() == TAlarmPoint::DiscreteType;
    for (const int id :
         {IDE_APD_ALARM_PRIORITY, IDE_APD_ALARM_COMMENT, IDE_APD_NORMAL_PRIORITY,
          IDE_APD_NORMAL_COMMENT, IDT_APD_ALARM_WHEN, IDT_APD_PRIORITY, IDT_APD_COMMENT,
          IDT_APD_ALARM, IDT_APD_NORMAL, IDR_APD_TRUE, IDR_APD_FALSE, IDX_APD_NORMAL, IDB_APD_MORE})
        EnableItem(id, discrete);
    // The loop has just enabled the Normal priority and comment along with the rest, so the rule
    // must come after it. For other point types it is skipped, since a checked box would enable
    // those two fields again.
    if (discrete)
        ApplyNormalRule();
    return 0;
}

void TAlarmPointDiscretePage::ApplyNormalRule()
{
    const bool reported = NormalReported.IsChecked();
    EnableItem(IDE_APD_NORMAL_PRIORITY, reported);
    EnableItem(IDE_APD_NORMAL_COMMENT, reported);
}

// The dialog edits the point's times itself; its result does not matter.
void TAlarmPointDiscretePage::CmMore()
{
    TAlarmPointPersistDlg(this, &Point, TAlarmPoint::InAlarmState).Execute();
}

// Both priorities are required, the Normal one also while the return to
// Normal is not reported. Without an alarm-when choice the page refuses
// silently: the open choice is plain to see.
bool TAlarmPointDiscretePage::CanClose()
{
    TAlarmPoint::TSettings& settings = Point.Settings;
    // These three go into the point before the type test and the checks, so they stay stored even
    // when the page then refuses to close.
    ReadComment(IDE_APD_ALARM_COMMENT, Point.DiscreteAlarmComment);
    ReadComment(IDE_APD_NORMAL_COMMENT, Point.DiscreteNormalComment);
    settings.DiscreteNormalEnabled = NormalReported.IsChecked() ? 1 : 0;
    if (Point.GetType() != TAlarmPoint::DiscreteType)
        return true;
    // The same coding SetupWindow reads back: 0 alarms on false, 1 on true. A point that arrived
    // with 2, say, shows neither button checked and is refused here until one is picked.
    if (AlarmWhenFalse.IsChecked())
        settings.AlarmWhen = 0;
    else if (AlarmWhenTrue.IsChecked())
        settings.AlarmWhen = 1;
    else
        return false;
    // The && stops at the first refusal: when the alarm priority fails, the Normal priority is not
    // read and keeps its stored value.
    const bool read = ReadField(Handle, AlarmPriority, settings.DiscreteAlarmPriority,
                                TFieldRead<int>(ApdPriorityChars, "Discrete Alarm Priority")
                                    .Required()
                                    .Range(0, ApdHighestPriority))
            != 0
        && ReadField(Handle, NormalPriority, settings.DiscreteNormalPriority,
                     TFieldRead<int>(ApdPriorityChars, "Discrete Normal Priority")
                         .Required()
                         .Range(0, ApdHighestPriority))
            != 0;
    if (!read)
        SelectOwnPage();
    return read;
}
