// The Text menu's Transparency command on the active draw window's
// selection.

#include "app/ConMainWindow.h"

#include "dialogs/common/SetTransparencyDialog.h"
#include "editor/ConDrawWindow.h"
#include "editor/PortBinding.h"
#include "foundation/ui/MessageBox.h"
#include "shapes/Chosen.h"
#include "shapes/OpacitySnapshot.h"

void TConMainWindow::CmSetTransparency()
{
    TConDrawWindow* window = GetActiveDrawWindow();
    if (window == nullptr || window->GetSelectionCount() == 0) {
        ShowMessageBox(GetHandle(), "No object selected", "Set Transparency", MB_ICONSTOP);
        return;
    }
    TChosen* selection = window->GetSelection();
    // The preview also fades the members of selected groups: they are kept
    // with the selected graphics.
    const TOpacitySnapshot saved(selection);
    TSetTransparencyDialog dialog(window, selection);
    if (dialog.Execute() == IDCANCEL) {
        saved.Restore();
        RepaintBounds(*window, *selection);
        return;
    }
    window->SetModified();
}
