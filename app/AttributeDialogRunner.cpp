// The dynamic attributes dialog of a graphic, run modally over its draw
// window: the older list-and-buttons dialog while the project's "Use Older
// Dynamic Attribute Dialogs" is set, else the newer one. Each may end with
// the switch to the other, which the draw window applies as OK before it
// opens the other one.

#include "app/EditingDialogRunner.h"

#include "dialogs/dynattr/DynAttrDialog.h"
#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"
#include "editor/ConDrawWindow.h"
#include "project/ConProject.h"
#include "project/MMIProject.h"

#include <windows.h>

namespace {

template <class TDialog>
int RunAttributeDialogOf(TConDrawWindow& window, TGraphic& graphic, TDynAttrValues& values,
                         TDynObjInterface& working)
{
    TDialog dialog(&window, dynamic_cast<TConProject*>(CurrentProject), &graphic, &values.Beep,
                   &values.FocusFrame, &values.HotKeyCode, &values.HotKeyModifiers, &working,
                   &window, window.GetPort());
    return dialog.Execute();
}

} // namespace

TAttrDialogEnd TEditingDialogRunner::RunAttributeDialog(TConDrawWindow& window, TGraphic& graphic,
                                                        TDynAttrValues& values,
                                                        TDynObjInterface& working)
{
    const bool older = CurrentProject != nullptr && CurrentProject->GetDAEditorStyle() != 0;
    const int result = older
        ? RunAttributeDialogOf<TDynAttrDialog>(window, graphic, values, working)
        : RunAttributeDialogOf<GraphicDynamicAttributesDlg>(window, graphic, values, working);
    switch (result) {
        case IDOK:
            return TAttrDialogEnd::Ok;
        case TDynAttrDialog::UseNewerEditorResult:
            return TAttrDialogEnd::UseNewerDialogs;
        case GraphicDynamicAttributesDlg::UseOlderDialogsResult:
            return TAttrDialogEnd::UseOlderDialogs;
        default:
            return TAttrDialogEnd::Cancel;
    }
}
