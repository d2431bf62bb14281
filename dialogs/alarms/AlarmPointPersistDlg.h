#pragma once
// TAlarmPointPersistDlg: "More..." of the alarm point's Value and Discrete
// pages. For one alarm state it sets how long the state's condition must
// hold before the point alarms (persistence) and after how long an
// unacknowledged alarm sounds again (re-alarm), each typed as a number of a
// unit; "Use for all levels" copies a time to every state but Normal. The
// two flag boxes follow the times but stay hidden.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <cstdint>

class TAlarmPoint;

class TAlarmPointPersistDlg : public TMMIDialog {
  public:
    // The units in the order of the unit lists.
    enum TTimeUnit : int { Milliseconds = 0, Seconds = 1, Minutes = 2, Hours = 3 };
    // A time as the dialog shows it.
    struct TShownTime {
        std::uint32_t Number;
        TTimeUnit Unit;
        bool operator==(const TShownTime&) const = default;
    };

    // point: edited in place on OK; state: the state code whose times are
    // edited (1, 2, 4, 5 or 7).
    TAlarmPointPersistDlg(owl::TWindow* parent, TAlarmPoint* point, int state);

    // The time in the largest unit of which it is a whole multiple.
    static TShownTime ShowTime(std::uint32_t milliseconds);
    // Milliseconds per unit.
    static std::uint32_t UnitFactor(TTimeUnit unit);

    // Both times are checked before either is stored, so a refusal leaves
    // the point as it was.
    bool CanClose() override;
    // The dialog has no help topic.
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TAlarmPointPersistDlg"; }

  protected:
    void SetupWindow() override;

  private:
    // One time's controls: its number, its unit, its "Use for all levels"
    // box and its flag box.
    class TTimeFields {
      public:
        TTimeFields(owl::TWindow* dialog, int numberId, int unitId, int allLevelsId, int flagId);

        void Show(std::uint32_t milliseconds);
        // The flag box is enabled while the number is 1 or more.
        void EnableFlag();
        // The number times its unit; false, after a balloon at the number,
        // when the number is missing, not a number, beyond 2147483647, or
        // its time beyond the 32 bits the point keeps.
        bool Read(HWND owner, std::uint32_t& milliseconds);

        owl::TEdit Number;
        owl::TComboBox Unit;
        owl::TCheckBox AllLevels;
        owl::TCheckBox Flag;
    };

    void PersistenceChanged() { Persistence.EnableFlag(); }
    void ReAlarmChanged() { ReAlarm.EnableFlag(); }

    TAlarmPoint* Point;
    int State;
    TTimeFields Persistence;
    TTimeFields ReAlarm;

    DECLARE_RESPONSE_TABLE(TAlarmPointPersistDlg);
};
