/*
 * The row is returned even when it is -1, so callers must test it before using it as an index.
 */
#include "dialogs/security/SelectedRow.h"

#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"

int SelectedRowOrBalloon(const owl::TListViewCtrl& list, const char* title, const char* text)
{
    const int row = list.GetNextSelected();
    if (row == -1)
        CXBalloonMsg::Show(title, text, list.GetHandle(), ::GetParent(list.GetHandle()),
                           owl::TModule::Program(), TTI_ERROR);
    return row;
}
