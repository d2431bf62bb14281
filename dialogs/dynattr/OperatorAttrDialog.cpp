/*
 * Ties an operator-driven attribute's tag to the tag part and gives derived dialogs their closing
 * set-up step and a wide text reader.
 */
#include "dialogs/dynattr/OperatorAttrDialog.h"

#include "dynattr/DynamicAttr.h"

#include <vector>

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
    // The kind must be set before it is applied.
    ValueKind.Set(valueKind);
    ApplyValueKind();
}

std::wstring TOperatorAttrDialog::WideTextOf(HWND control, int chars)
{
    // The extra element holds the NUL, so up to chars characters survive and longer text is cut.
    std::vector<wchar_t> text(std::size_t(chars) + 1, L'\0');
    GetWindowTextW(control, text.data(), int(text.size()));
    return text.data();
}
