// The dynamic attributes dialog of a graphic, run modally over its draw
// window. Both settings of the project's "Use Older Dynamic Attribute
// Dialogs" open this dialog for now.

#include "app/EditingDialogRunner.h"

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"
#include "editor/ConDrawWindow.h"
#include "project/ConProject.h"
#include "project/MMIProject.h"

#include <windows.h>

TAttrDialogEnd TEditingDialogRunner::RunDynamicAttributesDialog(TConDrawWindow& window,
                                                                TGraphic& graphic,
                                                                TDynAttrValues& values,
                                                                TDynObjInterface& working)
{
    GraphicDynamicAttributesDlg dialog(&window, dynamic_cast<TConProject*>(CurrentProject),
                                       &graphic, &values.Beep, &values.FocusFrame,
                                       &values.HotKeyCode, &values.HotKeyModifiers, &working,
                                       &window, window.GetPort());
    switch (dialog.Execute()) {
        case IDOK:
            return TAttrDialogEnd::Ok;
        case GraphicDynamicAttributesDlg::UseOlderDialogsResult:
            return TAttrDialogEnd::UseOlderDialogs;
        default:
            return TAttrDialogEnd::Cancel;
    }
}
