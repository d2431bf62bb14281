// The Tags menu's Find Tag command, and Find Tag making way for the project
// to go.

#include "app/ConMainWindow.h"

#include "dialogs/tags/FindTagDialog.h"
#include "project/ConProject.h"

void TConMainWindow::CmFindTag()
{
    if (Project() != nullptr)
        TFindTagDialog::OpenModeless(this);
}

// A modal window up over Find Tag is brought forward, as a click on a window
// it holds brings it.
bool TConMainWindow::FindTagClosed()
{
    if (const HWND modal = TFindTagDialog::ModalWindowOver()) {
        SetActiveWindow(modal);
        return false;
    }
    TFindTagDialog::CloseAll();
    return true;
}
