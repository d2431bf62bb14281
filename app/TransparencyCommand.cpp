// The Text menu's Transparency command on the active draw window's
// selection.

#include "app/ConMainWindow.h"
#include "app/KeptAcrossDialog.h"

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
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).ChosenIn(*window);
    TSetTransparencyDialog dialog(window, selection);
    const int answer = dialog.Execute();
    if (!kept.StillValid())
        return;
    if (answer == IDCANCEL) {
        saved.Restore();
        RepaintBounds(*window, *selection);
        return;
    }
    window->SetModified();
}
