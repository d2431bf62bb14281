// The Tags menu's Find Tag command.

#include "app/ConMainWindow.h"

#include "dialogs/tags/FindTagDialog.h"
#include "project/ConProject.h"

void TConMainWindow::CmFindTag()
{
    if (Project() != nullptr)
        TFindTagDialog::OpenModeless(this);
}
