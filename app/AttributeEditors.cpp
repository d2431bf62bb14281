#include "app/AttributeEditors.h"

#include "dialogs/dynattr/DynAttrColorDialog.h"
#include "dialogs/dynattr/DynAttrSendDataDialog.h"
#include "dialogs/dynattr/DynAttrTextInDialog.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrTextIn.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Window.h"
#include "resources/foundation/StringIds.h"

#include <windows.h>

namespace {

bool ShowKindName(TAttrFamily family, int kind, owl::TWindow* parent)
{
    const bool engine = family == TAttrFamily::EngineDriven;
    const TStringResource name((engine ? IDS_DYN_ATTR_KIND_BASE : IDS_OPERATOR_ATTR_KIND_BASE)
                               + kind);
    ShowMessageBox(parent != nullptr ? parent->GetHandle() : nullptr, name.GetText(),
                   engine ? "CDDA" : "ODDA", MB_ICONEXCLAMATION);
    return false;
}

} // namespace

bool RunAttributeEditor(TAttrFamily family, int kind, TDynamicAttr& attr, owl::TWindow* parent)
{
    if (family == TAttrFamily::EngineDriven && kind >= LineColorKind && kind <= TextColorKind) {
        if (auto* color = dynamic_cast<TDynAttrColor*>(&attr)) {
            TDynAttrColorDialog dialog(parent, *color, TDynAttrColorDialog::CaptionBase + kind);
            return dialog.Execute() == IDOK;
        }
    }
    if (family == TAttrFamily::EngineDriven && kind == TextInKind) {
        if (auto* textIn = dynamic_cast<TDynAttrTextIn*>(&attr)) {
            TDynAttrTextInDialog dialog(parent, *textIn);
            return dialog.Execute() == IDOK;
        }
    }
    if (family == TAttrFamily::OperatorDriven && kind == SendValueKind) {
        if (auto* sendValue = dynamic_cast<TDynAttrSendData*>(&attr)) {
            TDynAttrSendDataDialog dialog(parent, *sendValue);
            return dialog.Execute() == IDOK;
        }
    }
    return ShowKindName(family, kind, parent);
}
