// The Tags menu's Find Tag command, and Find Tag making way for the
// commands that replace what it works on.

#include "app/ConMainWindow.h"

#include "dialogs/tags/FindTagDialog.h"
#include "project/ConProject.h"

void TConMainWindow::CmFindTag()
{
    if (Project() != nullptr)
        TFindTagDialog::OpenModeless(this);
}

namespace {

// A modal window up over Find Tag is brought forward, as a click on a window
// it holds brings it; whether none was.
bool NoModalWindowOverFindTag()
{
    const HWND modal = TFindTagDialog::ModalWindowOver();
    if (modal != nullptr)
        SetActiveWindow(modal);
    return modal == nullptr;
}

} // namespace

bool TConMainWindow::FindTagClosed()
{
    if (!NoModalWindowOverFindTag())
        return false;
    TFindTagDialog::CloseAll();
    return true;
}

bool TConMainWindow::FindTagListsClosed(TFindListKind kind)
{
    if (!NoModalWindowOverFindTag())
        return false;
    TFindTagDialog::HandBackLists(kind);
    return true;
}

bool TConMainWindow::FindTagListsClosed()
{
    if (!NoModalWindowOverFindTag())
        return false;
    TFindTagDialog::HandBackEveryList();
    return true;
}
