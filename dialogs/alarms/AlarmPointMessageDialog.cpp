#include "dialogs/alarms/AlarmPointMessageDialog.h"

#include "alarms/AlarmLogger.h"
#include "alarms/AlarmPoint.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/TimeDate.h"
#include "resources/dialogs/alarms/AlarmPointMessageDialogIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmPointMessageDialog, TMMIDialog)
    EV_COMMAND(IDB_ALARM_POINT_MESSAGE_ACKNOWLEDGE, Acknowledge),
END_RESPONSE_TABLE;
// clang-format on

TAlarmPointMessageDialog::TAlarmPointMessageDialog(owl::TWindow* parent, TAlarmPoint* point,
                                                   int intValue, float floatValue, int isInteger,
                                                   int state)
    : TMMIDialog(parent, IDD_ALARM_POINT_MESSAGE), Point(point), IntValue(intValue),
      FloatValue(floatValue), IsInteger(isInteger), State(state)
{}

// A detached dialog's point may be gone: it is not read.
TAlarmPointMessageDialog::~TAlarmPointMessageDialog()
{
    if (Point != nullptr)
        Point->ForgetMessageDialog(this, State);
}

// The dialog opens while its point takes in a value: the messages waiting
// meanwhile are left to the loop that runs the thread, as one of them may
// close the point's dialog, or the project with the point.
void TAlarmPointMessageDialog::Open() { Create(); }

void TAlarmPointMessageDialog::CloseMessage()
{
    if (GetHandle() != nullptr)
        SendMessage(WM_CLOSE);
}

std::wstring TAlarmPointMessageDialog::MessageText(const TTimeDate& at) const
{
    using daskel::detail::AnsiToWide;
    const TAlarmPoint& point = *Point;
    const bool integer = IsInteger != 0;
    const std::string value =
        integer ? point.FormatIntValue(IntValue) : point.FormatFloatValue(FloatValue);
    const char* stateName =
        integer ? point.GetStateNameForInt(IntValue) : point.GetStateNameForFloat(FloatValue);
    const char* priority =
        integer ? point.GetPriorityTextForInt(IntValue) : point.GetPriorityTextForFloat(FloatValue);
    const wchar_t* comment =
        integer ? point.GetStateCommentForInt(IntValue) : point.GetStateCommentForFloat(FloatValue);
    return L"TIME/DATE: " + AlarmTimeText(at) + L"  " + AlarmDateText(at) + L"\nNAME: "
        + point.GetWideName() + L"\nSTATE: " + AnsiToWide(stateName) + L"\nVALUE: "
        + AnsiToWide(value.c_str()) + L"\nPRIORITY: " + AnsiToWide(priority) + L"\nCOMMENT: "
        + (comment != nullptr ? comment : L"");
}

void TAlarmPointMessageDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetDlgItemTextW(GetHandle(), IDT_ALARM_POINT_MESSAGE_TEXT, MessageText(TTimeDate()).c_str());
}

// The point detaches the dialog only as it closes its window, so a press
// always has its point.
void TAlarmPointMessageDialog::Acknowledge()
{
    PostMessageA(MainFrameHandle(), AcknowledgeMessage, static_cast<WPARAM>(Point->GetId()),
                 static_cast<LPARAM>(State));
}

std::unique_ptr<TAlarmPointMessage> MakeAlarmPointMessageDialog(TAlarmPoint& point, int intValue,
                                                                float floatValue, int isInteger,
                                                                int state)
{
    return std::make_unique<TAlarmPointMessageDialog>(MainFrameWindow(), &point, intValue,
                                                      floatValue, isInteger, state);
}
