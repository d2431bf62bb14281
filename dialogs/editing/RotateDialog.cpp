/*
 * Asks for a rotation angle and for the way a selection turns, and keeps both in the dialog for
 * the caller to fetch. SetupWindow puts the starting values into the controls, and CanClose
 * replaces the stored ones only when the angle reads as an integer.
 */
#include "dialogs/editing/RotateDialog.h"

#include "resources/dialogs/editing/EditingDialogIds.h"
#include "shapes/Chosen.h"
#include "ui/EditReaders.h"

#include <climits>
#include <string>

namespace {

// As many characters as the readers look at.
constexpr int DegreesChars = 32;
constexpr int RotateHelp = 91010;

} // namespace

TRotateDialog::TRotateDialog(owl::TWindow* parent, const TChosen* selection, int degrees)
    : TMMIDialog(parent, IDD_ROTATE), Selection(selection), Degrees(degrees),
      DegreesField(this, IDE_ROTATE_DEGREES), Options(this, IDG_ROTATE_OPTIONS),
      EachObject(this, IDR_ROTATE_EACH), AroundCenter(this, IDR_ROTATE_AROUND_CENTER)
{}

void TRotateDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    DegreesField.SetText(std::to_string(Degrees).c_str());
    EachObject.Check();
    AroundCenter.Uncheck();
    // Only a count of exactly 1 greys the choice; a null selection leaves it enabled.
    const BOOL choice = Selection != nullptr && Selection->GetCount() == 1 ? FALSE : TRUE;
    for (const HWND control :
         {Options.GetHandle(), EachObject.GetHandle(), AroundCenter.GetHandle()})
        EnableWindow(control, choice);
}

bool TRotateDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    int degrees = 0;
    if (ReadField(Handle, DegreesField, degrees,
                  TFieldRead<int>(DegreesChars, "Degrees").Required())
        == 0)
        return false;
    Degrees = degrees;
    // For a single graphic the greyed buttons still hold what SetupWindow checked, so the mode
    // comes out as RotateEachObject.
    Mode = EachObject.IsChecked() ? RotateEachObject : RotateAroundCenter;
    return true;
}

int TRotateDialog::GetHelpContextId(int) const { return RotateHelp; }
