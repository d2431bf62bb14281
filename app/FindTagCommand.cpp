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

bool TConMainWindow::FindTagMayClose() { return TFindTagDialog::MayCloseAll(); }

bool TConMainWindow::FindTagClosed()
{
    if (!FindTagMayClose())
        return false;
    TFindTagDialog::CloseAll();
    return true;
}
