#include "dialogs/dynattr/OperatorAttrDialog.h"

#include "dynattr/DynamicAttr.h"

TOperatorAttrDialog::TOperatorAttrDialog(owl::TWindow* parent, const char* templateName,
                                         TDynamicAttr& attr, int pickerOption1, int pickerOption2,
                                         int restrictedFields)
    : TDynAttrTagDialog(parent, templateName, attr.TagSlot(), pickerOption1, pickerOption2,
                        restrictedFields)
{
    TagTypeEnabled[ControlEngineTagType] = 1;
}

void TOperatorAttrDialog::EndSetup(int valueKind)
{
    ValueKind.Set(valueKind);
    ApplyValueKind();
}
