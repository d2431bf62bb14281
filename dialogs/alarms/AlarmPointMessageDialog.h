#pragma once
// TAlarmPointMessageDialog: the small modeless window that pops up at run
// time while an alarm point is in an alarm state. It shows the alarm as six
// lines of text (time and date, name, state, value, priority, comment) and
// has one button that asks the main window to handle the alarm. The point
// keeps and closes it (AlarmPointMessage.h).

#include "alarms/AlarmPointMessage.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <string>

class TAlarmPoint;
class TTimeDate;

class TAlarmPointMessageDialog : public TMMIDialog, public TAlarmPointMessage {
  public:
    // The message sent to the main window by the button: wParam the point's
    // id, lParam the state.
    static constexpr UINT AcknowledgeMessage = WM_USER + 35;

    // point: shown, not owned; the integer value is shown when isInteger is
    // not 0, else the float value; state: 1, 2, 4, 5 or 7.
    TAlarmPointMessageDialog(owl::TWindow* parent, TAlarmPoint* point, int intValue,
                             float floatValue, int isInteger, int state);
    // While attached, the point's slot that holds this dialog is emptied.
    ~TAlarmPointMessageDialog() override;

    // Creates the window; no waiting message is handled here.
    void Open() override;
    void CloseMessage() override;
    void DetachPoint() override { Point = nullptr; }

    // The text of the alarm at the time given, its parts on separate lines.
    std::wstring MessageText(const TTimeDate& at) const;

    const char* NameOf() const override { return "TAlarmPointMessageDialog"; }

  protected:
    // Control 102 takes the text at the time the window is set up.
    void SetupWindow() override;

  private:
    // Posts AcknowledgeMessage to the main window; the dialog stays open.
    void Acknowledge();

    TAlarmPoint* Point;
    int IntValue;
    float FloatValue;
    int IsInteger;
    int State;

    DECLARE_RESPONSE_TABLE(TAlarmPointMessageDialog);
};

// The maker the program installs for the alarm points: a dialog over the
// main window.
std::unique_ptr<TAlarmPointMessage> MakeAlarmPointMessageDialog(TAlarmPoint& point, int intValue,
                                                                float floatValue, int isInteger,
                                                                int state);
