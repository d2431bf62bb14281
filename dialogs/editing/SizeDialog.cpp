/*
 * Lets the user choose a sizing mode for width and another for height, each with an optional typed
 * value. Both directions run through the same TSizeChoice code; a TSizeDirection record supplies
 * the ids, label, limit and help topic that differ. Set-up selects the first button of each group,
 * and a selection change enables or disables that group's edit. CanClose reads the modes and any
 * needed values before it writes to the caller's variables.
 */
#include "dialogs/editing/SizeDialog.h"

#include "resources/dialogs/editing/EditingDialogIds.h"
#include "ui/EditReaders.h"

// What tells the width's group from the height's.
struct TSizeDirection {
    int GroupId;
    // The ids of the five buttons follow this one in the order of the modes.
    int FirstButtonId;
    int EditId;
    // The balloon's title for the value.
    const char* Label;
    // The system metric of the greatest value.
    int ScreenMetric;
    int HelpContext;
};

namespace {

// Six characters and the terminator.
constexpr int ValueChars = 7;
constexpr int SizeHelpContext = 82950;

// Each TSizeChoice keeps a reference to its record, not a copy, so the record must outlive the
// dialog; at namespace scope it does.
constexpr TSizeDirection HorizontalDirection = {
    .GroupId = IDG_SIZE_HORIZONTAL,
    .FirstButtonId = IDR_SIZE_WIDTH_NO_CHANGE,
    .EditId = IDE_SIZE_WIDTH,
    .Label = "Width",
    .ScreenMetric = SM_CXFULLSCREEN,
    .HelpContext = 82948,
};
constexpr TSizeDirection VerticalDirection = {
    .GroupId = IDG_SIZE_VERTICAL,
    .FirstButtonId = IDR_SIZE_HEIGHT_NO_CHANGE,
    .EditId = IDE_SIZE_HEIGHT,
    .Label = "Height",
    .ScreenMetric = SM_CYFULLSCREEN,
    .HelpContext = 82949,
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSizeDialog, TMMIDialog)
    EV_COMMAND_AND_ID(IDG_SIZE_HORIZONTAL, EvSelectionChanged),
    EV_COMMAND_AND_ID(IDG_SIZE_VERTICAL, EvSelectionChanged),
END_RESPONSE_TABLE;
// clang-format on

TSizeDialog::TSizeChoice::TSizeChoice(TSizeDialog* dialog, const TSizeDirection& direction)
    : Direction(direction),
      Group(dialog, direction.GroupId), Buttons{{dialog, direction.FirstButtonId, &Group},
                                                {dialog, direction.FirstButtonId + 1, &Group},
                                                {dialog, direction.FirstButtonId + 2, &Group},
                                                {dialog, direction.FirstButtonId + 3, &Group},
                                                {dialog, direction.FirstButtonId + 4, &Group}},
      Value(dialog, direction.EditId, ValueChars)
{}

TSizeMode TSizeDialog::TSizeChoice::Mode() const
{
    // The index into Buttons is the mode itself, so the constructor's order of ids, the
    // enumerators and this loop have to change together.
    for (int mode = SizeNoChange; mode <= SizeEnterValue; ++mode) {
        if (Buttons[mode].IsChecked())
            return TSizeMode(mode);
    }
    return SizeNoChange;
}

TSizeDialog::TSizeDialog(owl::TWindow* parent, int* horizontalMode, int* verticalMode, int* width,
                         int* height)
    : TMMIDialog(parent, IDD_SIZE), HorizontalMode(horizontalMode), VerticalMode(verticalMode),
      Width(width), Height(height), Horizontal(this, HorizontalDirection),
      Vertical(this, VerticalDirection)
{}

void TSizeDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    for (TSizeChoice* choice : {&Horizontal, &Vertical}) {
        for (owl::TRadioButton& button : choice->Buttons)
            button.Uncheck();
        choice->Buttons[SizeNoChange].Check();
    }
}

void TSizeDialog::EvSelectionChanged(UINT groupId)
{
    // The response table sends only the two group ids here, so anything but the horizontal one
    // means the vertical.
    TSizeChoice& choice = groupId == IDG_SIZE_HORIZONTAL ? Horizontal : Vertical;
    EnableWindow(choice.Value.GetHandle(), choice.Mode() == SizeEnterValue ? TRUE : FALSE);
}

bool TSizeDialog::ReadValue(TSizeChoice& choice, int& value)
{
    const TSizeDirection& direction = choice.Direction;
    // The limit is asked from the system at each check, and both ends are allowed: with a limit of
    // 1920, 0 and 1920 pass and 1921 is refused.
    return ReadField(Handle, choice.Value, value,
                     TFieldRead<int>(ValueChars, direction.Label)
                         .Required()
                         .Range(0, GetSystemMetrics(direction.ScreenMetric)))
        != 0;
}

bool TSizeDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    const TSizeMode horizontal = Horizontal.Mode();
    const TSizeMode vertical = Vertical.Mode();
    int width = 0;
    int height = 0;
    // Text in the edit of a group on another mode is not read, so it cannot block OK. A refused
    // width ends the test before the height is read, and neither mode has been stored by then.
    if ((horizontal == SizeEnterValue && !ReadValue(Horizontal, width))
        || (vertical == SizeEnterValue && !ReadValue(Vertical, height)))
        return false;
    *HorizontalMode = horizontal;
    *VerticalMode = vertical;
    if (horizontal == SizeEnterValue)
        *Width = width;
    if (vertical == SizeEnterValue)
        *Height = height;
    return true;
}

int TSizeDialog::GetHelpContextId(int controlId) const
{
    for (const TSizeChoice* choice : {&Horizontal, &Vertical}) {
        const TSizeDirection& direction = choice->Direction;
        // SizeEnterValue is 4, so the test covers the offsets 0 to 4, the group's five buttons.
        const bool button = controlId >= direction.FirstButtonId
            && controlId <= direction.FirstButtonId + SizeEnterValue;
        if (button || controlId == direction.EditId)
            return direction.HelpContext;
    }
    return SizeHelpContext;
}
