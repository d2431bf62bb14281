/*
 * Readies a label for run mode: its text becomes the Text In attribute's format when it has one,
 * and a pending measurement is settled before the base preparation.
 */
#include "graphics/label/MMILabel.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynObjInterface.h"
#include "graphics/model/RuntimeWindow.h"

void TMMILabel::PrepareRuntime(TRuntimeWindow* window)
{
    if (Interface) {
        if (auto* textIn = dynamic_cast<TDynAttrTextIn*>(Interface->GetEngineAttr(TextInKind)))
            textIn->SetFormat(GetWideText());
    }
    if (NeedsMeasure() != 0)
        MeasureOnDisplay(window != nullptr ? window->GetGraphSpace() : nullptr);
    TGraphic::PrepareRuntime(window);
}
