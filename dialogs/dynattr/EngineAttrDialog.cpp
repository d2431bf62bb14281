/*
 * Runs the OK sequence and the tag type filter for dialogs that edit one TDynamicAttr. A derived
 * editor fills the set of accepted types, and CanClose tests the tag's type against it between the
 * base's tag check and the editor's own CheckFields. The order is fixed here because CanClose is
 * final; editors take part through the virtual StoreTexts and CheckFields.
 */
#include "dialogs/dynattr/EngineAttrDialog.h"

#include "dynattr/DynamicAttr.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/Value.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "ui/InputChecks.h"

TEngineAttrDialog::TEngineAttrDialog(owl::TWindow* parent, const char* templateName,
                                     TDynamicAttr& attribute, int captionId, int pickerOption1,
                                     int pickerOption2, int restrictedFields)
    : TDynAttrTagDialog(parent, templateName, attribute.TagSlot(), pickerOption1, pickerOption2,
                        restrictedFields),
      Attribute(attribute), CaptionId(captionId), AcceptedTypes(ValueTypeCount(), 0)
{
    TagTypeEnabled[ControlEngineTagType] = 1;
}

void TEngineAttrDialog::SetupWindow()
{
    TDynAttrTagDialog::SetupWindow();
    if (CaptionId != 0)
        SetCaption(TStringResource(CaptionId).GetText());
}

void TEngineAttrDialog::UseValueKind(int kind)
{
    ValueKind.Set(kind);
    ApplyValueKind();
}

void TEngineAttrDialog::AcceptTagTypes(std::initializer_list<int> types)
{
    // Each call replaces the earlier set rather than adding to it, so an editor must pass its full
    // list every time.
    AcceptedTypes.ClearAll();
    for (const int type : types)
        AcceptedTypes.Set(type);
}

bool TEngineAttrDialog::IsInt64Tag() const
{
    // The cast gives null both for no tag and for a tag of another class, so either one answers
    // false.
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(Attribute.GetTag());
    return tag != nullptr && (tag->itemType == itInteger64 || tag->itemType == itInteger64Table);
}

void TEngineAttrDialog::EnableControls(std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids)
        ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE);
}

bool TEngineAttrDialog::CanClose()
{
    if (IsPickerShown()) {
        ApplyFieldText();
        return false;
    }
    // Stored ahead of the checks, so the attribute already holds the new texts when a later check
    // refuses and the dialog stays open.
    StoreTexts();
    if (!TDynAttrTagDialog::CanClose())
        return false;
    if (!TagTypeChecked)
        return CheckFields();
    // Without a tag the type stays vtNull and goes through the same check as a real one.
    TValueType type = vtNull;
    if (const TTag* tag = Attribute.GetTag())
        tag->GetValueType(type);
    if (CheckTagBaseType(AcceptedTypes, type, Handle) == 0) {
        FocusControl(IDE_TAG_LINE);
        return false;
    }
    return CheckFields();
}
