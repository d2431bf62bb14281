/*
 * Shows a caller's grid settings in two edits and two check boxes and takes them back on OK.
 * Set-up copies the record into the controls. CanClose reads both numbers into locals and touches
 * the record only after every check has passed, so a refused entry leaves the caller's values as
 * they were.
 */
#include "dialogs/editing/GridDialog.h"

#include "resources/dialogs/editing/EditingDialogIds.h"
#include "ui/EditReaders.h"

#include <climits>
#include <string>

namespace {

// Ten characters and the terminator.
constexpr int SpacingChars = 11;
constexpr int LeastSpacing = 3;
constexpr int GreatestSpacing = 2048;
// What the fields offer for a window without a grid.
constexpr int OfferedSpacing = 5;

constexpr int SpacingHelp = 91138;
constexpr int OptionsHelp = 91139;
constexpr int GridHelpContext = 91140;

} // namespace

TGridDialog::TGridDialog(owl::TWindow* parent, TGridRecord& record)
    : TMMIDialog(parent, IDD_GRID), Record(record), X(this, IDE_GRID_X, SpacingChars),
      Y(this, IDE_GRID_Y, SpacingChars), ShowGrid(this, IDX_GRID_SHOW), SnapOn(this, IDX_GRID_SNAP)
{}

void TGridDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    FillControls();
}

void TGridDialog::FillControls()
{
    const TMMIPoint& spacing = Record.Spacing;
    // Only a pair of zeros counts as no grid: 0 and 0 are offered as 5 and 5, while 0 and 8 appear
    // as they are, and CanClose then refuses the 0 as below 3.
    const bool none = spacing.X == 0 && spacing.Y == 0;
    X.SetText(std::to_string(none ? OfferedSpacing : spacing.X).c_str());
    Y.SetText(std::to_string(none ? OfferedSpacing : spacing.Y).c_str());
    ShowGrid.SetCheck(Record.Show != 0 ? BST_CHECKED : BST_UNCHECKED);
    const bool snap = Record.Snap != 0 || spacing.X == 0 || spacing.Y == 0;
    SnapOn.SetCheck(snap ? BST_CHECKED : BST_UNCHECKED);
}

bool TGridDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    int x = 0;
    int y = 0;
    // A failed read returns 0 from ReadField. The range INT_MIN to INT_MAX turns no int down, so
    // the first pass tests only the form: with 2 in X and abc in Y the balloon is about Y, and the
    // 2 is refused once Y holds an integer.
    const auto read = [this](owl::TEdit& field, int& value, const char* label, int least,
                             int greatest) {
        return ReadField(Handle, field, value,
                         TFieldRead<int>(SpacingChars, label).Required().Range(least, greatest))
            != 0;
    };
    // Both fields are checked for an integer before either is checked for
    // its range.
    if (!read(X, x, "X", INT_MIN, INT_MAX) || !read(Y, y, "Y", INT_MIN, INT_MAX)
        || !read(X, x, "X", LeastSpacing, GreatestSpacing)
        || !read(Y, y, "Y", LeastSpacing, GreatestSpacing))
        return false;
    Record.Spacing.Set(x, y);
    Record.Show = ShowGrid.IsChecked() ? 1 : 0;
    Record.Snap = SnapOn.IsChecked() ? 1 : 0;
    return true;
}

int TGridDialog::GetHelpContextId(int controlId) const
{
    switch (controlId) {
        case IDE_GRID_X:
        case IDE_GRID_Y:
            return SpacingHelp;
        case IDX_GRID_SHOW:
        case IDX_GRID_SNAP:
            return OptionsHelp;
        default:
            return GridHelpContext;
    }
}
