/*
 * Edits the shown flag and width of each alarm-list column through one pair of controls per
 * column, with loops over the column index in place of code per column. SetupWindow copies the
 * format into the controls, and a click on a box comes through the response table to
 * CmShownClicked, which turns the control id back into an index. CanClose works in two passes,
 * first reading and checking, then storing.
 */
#include "dialogs/alarms/AlarmColumnFormatDialog.h"

#include "resources/dialogs/alarms/AlarmColumnFormatDialogIds.h"
#include "ui/EditReaders.h"

#include <string>

namespace {

// The widths are read from this many characters, less one.
constexpr int ColumnWidthChars = 20;

// The refusals name the column, in column order.
constexpr std::array<const char*, TAlarmColumnFormat::ColumnCount> ColumnWidthTitles = {
    "Time Width",     "Date Width",  "Name Width",    "State Width",
    "Priority Width", "Value Width", "Comment Width",
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmColumnFormatDialog, TMMIDialog)
    EV_CHILD_NOTIFY_AND_ID(IDX_COLUMN_TIME, BN_CLICKED, CmShownClicked),
    EV_CHILD_NOTIFY_AND_ID(IDX_COLUMN_DATE, BN_CLICKED, CmShownClicked),
    EV_CHILD_NOTIFY_AND_ID(IDX_COLUMN_NAME, BN_CLICKED, CmShownClicked),
    EV_CHILD_NOTIFY_AND_ID(IDX_COLUMN_STATE, BN_CLICKED, CmShownClicked),
    EV_CHILD_NOTIFY_AND_ID(IDX_COLUMN_PRIORITY, BN_CLICKED, CmShownClicked),
    EV_CHILD_NOTIFY_AND_ID(IDX_COLUMN_VALUE, BN_CLICKED, CmShownClicked),
    EV_CHILD_NOTIFY_AND_ID(IDX_COLUMN_COMMENT, BN_CLICKED, CmShownClicked),
END_RESPONSE_TABLE;
// clang-format on

TAlarmColumnFormatDialog::TColumnFields::TColumnFields(owl::TWindow* dialog, TColumn column)
    : Shown(dialog, IDX_COLUMN_SHOWN_FIRST + column), Width(dialog, IDE_COLUMN_WIDTH_FIRST + column)
{}

void TAlarmColumnFormatDialog::TColumnFields::EnableWidth()
{
    owl::EnableControl(Width, Shown.IsChecked());
}

TAlarmColumnFormatDialog::TAlarmColumnFormatDialog(owl::TWindow* parent, TAlarmColumnFormat* format)
    : TMMIDialog(parent, IDD_ALARM_COLUMN_FORMAT), Format(format)
{
    // Ids are computed as first id plus column, so both id ranges must be consecutive and in
    // column order.
    for (int column = 0; column < TAlarmColumnFormat::ColumnCount; ++column)
        Columns[std::size_t(column)] = std::make_unique<TColumnFields>(this, TColumn(column));
}

TAlarmColumnFormatDialog::~TAlarmColumnFormatDialog() = default;

int TAlarmColumnFormatDialog::GetHelpContextId(int) const { return HelpContext; }

void TAlarmColumnFormatDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    for (int column = 0; column < TAlarmColumnFormat::ColumnCount; ++column) {
        TColumnFields& fields = *Columns[std::size_t(column)];
        // Only a stored 1 counts as shown; with another value the box starts unchecked and OK
        // stores 0.
        fields.Shown.SetCheck(Format->IsShown(TColumn(column)) == 1 ? BST_CHECKED : BST_UNCHECKED);
        fields.Width.SetText(std::to_string(Format->GetWidth(TColumn(column))).c_str());
        fields.EnableWidth();
    }
}

void TAlarmColumnFormatDialog::CmShownClicked(UINT id)
{
    // Undoes the constructor's sum: the first id plus 2 gives Columns[2], the Name column. The
    // index is not checked here, so an id added to the response table must lie in the same range.
    Columns[id - IDX_COLUMN_SHOWN_FIRST]->EnableWidth();
}

bool TAlarmColumnFormatDialog::CanClose()
{
    std::array<int, TAlarmColumnFormat::ColumnCount> widths{};
    for (int column = 0; column < TAlarmColumnFormat::ColumnCount; ++column) {
        TColumnFields& fields = *Columns[std::size_t(column)];
        int& width = widths[std::size_t(column)];
        // Preloaded so that a hidden column writes back the width it had; text left in its
        // disabled edit is ignored, even if it was changed before the box was cleared.
        width = Format->GetWidth(TColumn(column));
        if (fields.Shown.IsChecked()
            && ReadField(Handle, fields.Width, width,
                         TFieldRead<int>(ColumnWidthChars, ColumnWidthTitles[std::size_t(column)])
                             .Required()
                             .Range(0, MaxWidth))
                == 0)
            return false;
    }
    for (int column = 0; column < TAlarmColumnFormat::ColumnCount; ++column) {
        Format->SetShown(TColumn(column), Columns[std::size_t(column)]->Shown.IsChecked() ? 1 : 0);
        Format->SetWidth(TColumn(column), widths[std::size_t(column)]);
    }
    return TMMIDialog::CanClose();
}
