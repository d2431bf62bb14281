/*
 * Offers three check boxes for the scope of a text search and moves their states through a
 * transfer buffer. ApplyEverything keeps the boxes consistent, both at set-up and on a click on
 * the third box, and CanClose lets the dialog end with OK only when at least one is ticked.
 */
#include "dialogs/editing/TextSearchOptionsDialog.h"

#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/editing/EditingDialogIds.h"

namespace {

constexpr int TextSearchHelp = 1;

// The ticks of the two boxes that "Everything" took in, kept from one
// opening of the dialog to the next.
UINT RememberedAttributes = BST_UNCHECKED;
UINT RememberedObjectTexts = BST_UNCHECKED;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TTextSearchOptionsDialog, TMMIDialog)
    EV_COMMAND(IDX_TEXT_SEARCH_EVERYTHING, ApplyEverything),
END_RESPONSE_TABLE;
// clang-format on

TTextSearchOptionsDialog::TTextSearchOptionsDialog(owl::TWindow* parent,
                                                   TTextSearchOptions& options)
    : TMMIDialog(parent, IDD_TEXT_SEARCH_OPTIONS),
      DynamicAttributes(this, IDX_TEXT_SEARCH_ATTRIBUTES),
      ObjectTexts(this, IDX_TEXT_SEARCH_OBJECT_TEXTS), Everything(this, IDX_TEXT_SEARCH_EVERYTHING)
{
    SetTransferBuffer(&options, sizeof options);
}

void TTextSearchOptionsDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // The base set-up has filled the boxes from the buffer by now, and a buffer with the third box
    // set needs the other two cleared and greyed from the start.
    if (Everything.IsChecked())
        ApplyEverything();
}

void TTextSearchOptionsDialog::ApplyEverything()
{
    const bool everything = Everything.IsChecked();
    // The ticks must be saved before the calls below clear them. With 1 and 0 in the two boxes,
    // ticking the third stores 1 and 0 and shows 0 and 0; unticking it brings 1 and 0 back.
    if (everything) {
        RememberedAttributes = DynamicAttributes.GetCheck();
        RememberedObjectTexts = ObjectTexts.GetCheck();
    }
    DynamicAttributes.SetCheck(everything ? BST_UNCHECKED : RememberedAttributes);
    ObjectTexts.SetCheck(everything ? BST_UNCHECKED : RememberedObjectTexts);
    EnableWindow(DynamicAttributes.GetHandle(), everything ? FALSE : TRUE);
    EnableWindow(ObjectTexts.GetHandle(), everything ? FALSE : TRUE);
}

bool TTextSearchOptionsDialog::CanClose()
{
    if (DynamicAttributes.IsChecked() || ObjectTexts.IsChecked() || Everything.IsChecked())
        return TMMIDialog::CanClose();
    ShowMessageBox(Handle, "Select an option or click Cancel", "No Option Selected",
                   MB_OK | MB_ICONSTOP);
    return false;
}

int TTextSearchOptionsDialog::GetHelpContextId(int) const { return TextSearchHelp; }
