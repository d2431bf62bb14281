#pragma once
// Steps the draw window takes around the configuration of two of its
// graphics: the members of an accepted SuperTrend are fitted to it, and the
// alarm points of a cancelled alarm-window configuration list the window
// again exactly when the window lists them.

class TAlarm;
class TGraphic;
class TMathRect;

// The member takes the SuperTrend's two corners, as its corners and as the
// reference corners (the frame) it is rotated and sized from.
void FitSuperTrendMember(TGraphic& member, const TMathRect& superTrend);

// Called, when an alarm window's configuration is cancelled, with each
// point id of the edited copy's list: a point the alarm window did not list
// before the dialog is looked up in the project's alarm-point database and
// no longer lists the alarm window. Points listed before keep it.
class ForgetAddedAlarmPoint {
  public:
    // Neither alarm window is owned; both outlive the object.
    ForgetAddedAlarmPoint(const TAlarm& before, const TAlarm& edited)
        : Before(before), Edited(edited)
    {}

    void operator()(int pointId) const;

  private:
    const TAlarm& Before;
    const TAlarm& Edited;
};

// After an alarm window's configuration is cancelled: the dialog's Add and
// Delete linked and unlinked the project's points at once, while the window
// keeps its list from before. Each point the edited copy added forgets the
// window (ForgetAddedAlarmPoint), and each point the copy dropped lists the
// window again.
void ReconcileCancelledAlarmPoints(const TAlarm& before, const TAlarm& edited);
