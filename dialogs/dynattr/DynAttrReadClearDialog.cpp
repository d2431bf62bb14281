/*
 * Edits an attribute that shows one property of a tag, chosen from a combo whose entries carry the
 * property codes as item data. The code decides which other controls appear: two texts for a
 * latch, number format radios for a numeric property, neither for other codes. ChosenProperty is
 * the single source of the code for the display, the browse and OK. Browsing picks a tag on a copy
 * and then binds it to the field that belongs to the property. CanClose stores the property with
 * its texts or format before the base class has its say.
 */
#include "dialogs/dynattr/DynAttrReadClearDialog.h"

#include "dialogs/tags/TagDialog.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/DynAttrReadClear.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/Value.h"
#include "resources/dialogs/dynattr/DynAttrReadClearDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// What the attribute keeps of each text, and so what its edit takes.
constexpr int ReadClearTextChars = 62;

// The latches show texts; these properties show a number.
constexpr int ReadClearLatchProperties[] = {6, 7};
// No code is in both lists, so a property gets the texts or the radios but not both.
constexpr int ReadClearNumberProperties[] = {3, 4, 5, 8, 9, 10, 11, 12, 13, 101, 102};

bool ReadClearIsOneOf(int code, const int* first, const int* last)
{
    // The range is half open: last points one past the final code, as std::end gives it.
    return std::find(first, last, code) != last;
}

// The tag field that reads and clears a property; the minimum and maximum
// of the high-density analog modules have their own. Another code is its
// own field.
int ReadClearFieldOf(int property, int itemType)
{
    // Matters only for 101 and 102: property 101 gives field 125 on a high-density analog item and
    // 123 on other items. Codes 10, 12 and 13 have no case and come back unchanged.
    const bool highDensity =
        itemType == itHighDensityAnalogInput || itemType == itHighDensityAnalogOutput;
    switch (property) {
        case 3:
            return 110;
        case 4:
            return 111;
        case 5:
            return 112;
        case 6:
            return 113;
        case 7:
            return 114;
        case 8:
            return 115;
        case 9:
            return 116;
        case 11:
            return 117;
        case 101:
            return highDensity ? 125 : 123;
        case 102:
            return highDensity ? 126 : 124;
        default:
            return property;
    }
}

} // namespace

// The browse replaces the tag part's own: this one binds the property's
// field.
// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrReadClearDialog, TOperatorAttrDialog)
    EV_BN_CLICKED(IDB_TAG_BROWSE, CmBrowseTag),
    EV_CHILD_NOTIFY(IDC_READCLEAR_PROPERTY, CBN_SELENDOK, CmPropertyChosen),
    EV_CBN_SELCHANGE(IDC_READCLEAR_PROPERTY, OnChanged),
    EV_EN_CHANGE(IDE_READCLEAR_ON, OnChanged),
    EV_EN_CHANGE(IDE_READCLEAR_OFF, OnChanged),
    EV_BN_CLICKED(IDR_READCLEAR_DECIMAL, OnChanged),
    EV_BN_CLICKED(IDR_READCLEAR_HEXADECIMAL, OnChanged),
    EV_BN_CLICKED(IDR_READCLEAR_BINARY, OnChanged),
    EV_BN_CLICKED(IDR_READCLEAR_EXPONENTIAL, OnChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrReadClearDialog::TDynAttrReadClearDialog(owl::TWindow* parent, TDynAttrReadClear& attr)
    : TOperatorAttrDialog(parent, IDD_READCLEAR, attr, 1, 0, 1), Attr(attr),
      PropertyCombo(this, IDC_READCLEAR_PROPERTY),
      OnEdit(this, IDE_READCLEAR_ON, ReadClearTextChars + 1),
      OffEdit(this, IDE_READCLEAR_OFF, ReadClearTextChars + 1),
      FormatRadios{owl::TRadioButton(this, IDR_READCLEAR_DECIMAL),
                   owl::TRadioButton(this, IDR_READCLEAR_HEXADECIMAL),
                   owl::TRadioButton(this, IDR_READCLEAR_BINARY),
                   owl::TRadioButton(this, IDR_READCLEAR_EXPONENTIAL)}
{}

int TDynAttrReadClearDialog::GetHelpContextId(int) const { return HelpContext; }

// A stored property the list does not offer is listed after the others, so
// that OK keeps it rather than the first one listed.
void TDynAttrReadClearDialog::SetupWindow()
{
    TOperatorAttrDialog::SetupWindow();
    // An attribute without a feature list of its own offers the default one. The reference keeps
    // the returned temporary alive to the end of the method.
    const std::vector<int>& properties =
        Attr.GetFeatures().value_or(TDynAttrReadClear::DefaultFeatures());
    PropertyCombo.ClearList();
    for (const int code : properties)
        PropertyCombo.SetItemData(
            PropertyCombo.AddString(TDynAttrReadClear::FeatureText(code).c_str()), code);
    // Stays 0, the first entry, when no property is stored yet (-1).
    int selected = 0;
    if (Attr.feature != -1) {
        const auto at = std::find(properties.begin(), properties.end(), Attr.feature);
        if (at != properties.end()) {
            // The offset in the vector serves as combo index, so the entries must stand in the
            // order they were added. With properties 3, 4, 6 and a stored 6, entry 2 is selected;
            // a stored 13 would be added as entry 3 and selected there.
            selected = int(at - properties.begin());
        } else {
            selected =
                PropertyCombo.AddString(TDynAttrReadClear::FeatureText(Attr.feature).c_str());
            PropertyCombo.SetItemData(selected, Attr.feature);
        }
    }
    PropertyCombo.SetSelIndex(selected);
    // Selecting an entry from code sends no notification, so the handler is called directly to
    // show the matching controls.
    CmPropertyChosen();
    ShowTag();
    EndSetup(TTagValueKind::CurrentValue);
}

int TDynAttrReadClearDialog::ChosenProperty() const
{
    const int entry = PropertyCombo.GetSelIndex();
    // With nothing selected the stored property stands in, so OK does not replace it with an
    // arbitrary code.
    return entry >= 0 ? int(PropertyCombo.GetItemData(entry)) : Attr.feature;
}

void TDynAttrReadClearDialog::CmPropertyChosen()
{
    const int property = ChosenProperty();
    ReadClearField = property;
    const bool latch = ReadClearIsOneOf(property, std::begin(ReadClearLatchProperties),
                                        std::end(ReadClearLatchProperties));
    const bool number = ReadClearIsOneOf(property, std::begin(ReadClearNumberProperties),
                                         std::end(ReadClearNumberProperties));
    for (const int id : {IDT_READCLEAR_ON, IDE_READCLEAR_ON, IDT_READCLEAR_OFF, IDE_READCLEAR_OFF})
        ::ShowWindow(GetDlgItem(id), latch ? SW_SHOW : SW_HIDE);
    for (owl::TRadioButton& radio : FormatRadios)
        radio.Show(number ? SW_SHOW : SW_HIDE);
    // The texts come from the attribute, not from what the edits last showed; the attribute
    // receives them only in CanClose.
    if (latch) {
        SetWindowTextW(OnEdit.GetHandle(), Attr.GetOnText().c_str());
        SetWindowTextW(OffEdit.GetHandle(), Attr.GetOffText().c_str());
    }
    // The radio's index is the stored format: 0 decimal, 1 hexadecimal, 2 binary, 3 exponential.
    // The order of FormatRadios in the constructor must therefore not change.
    if (number)
        for (std::size_t format = 0; format < FormatRadios.size(); ++format)
            FormatRadios[format].SetCheck(int(format) == Attr.GetNumberFormat() ? BST_CHECKED
                                                                                : BST_UNCHECKED);
}

void TDynAttrReadClearDialog::CmBrowseTag()
{
    LeaveInlinePicker();
    // The set starts empty, and only the four value types listed are switched on for the picker.
    TIndexBitSet types(ValueTypeCount(), 0);
    for (const int type : {vtIoPoint, vtInteger, vtDiscrete, vtFloat})
        types.Set(type);
    // The picker works on a copy, so Cancel leaves the attribute's tag untouched. If the attribute
    // has no tag, or one of another class, the cast gives null and the copy stays as constructed.
    auto copy = std::make_unique<TQuelan200Tag>();
    auto* tag = dynamic_cast<TQuelan200Tag*>(Attr.GetTag());
    if (tag != nullptr)
        copy->Assign(tag);
    ReadClearField = ChosenProperty();
    copy->fieldKind = ReadClearField;
    TTagDialog picker(this, copy.get(), &types, 1, 0, 0, 1, 0);
    if (picker.Execute() == IDOK) {
        // A new tag is put in the slot only after OK; it replaces whatever the slot held,
        // including a tag of another class.
        if (tag == nullptr) {
            Attr.TagSlot() = std::make_unique<TQuelan200Tag>();
            tag = static_cast<TQuelan200Tag*>(Attr.GetTag());
        }
        tag->Assign(copy.get());
        // Has to follow Assign, which brings in the chosen item type that the mapping depends on.
        // The copy carried the plain property code, so the field is set here, before the address
        // is built.
        tag->fieldKind = ReadClearFieldOf(ReadClearField, tag->itemType);
        tag->BuildItemAddress();
    }
    ShowTag();
    NotifyOwnerChanged();
}

bool TDynAttrReadClearDialog::CanClose()
{
    const int property = ChosenProperty();
    Attr.feature = property;
    if (ReadClearIsOneOf(property, std::begin(ReadClearNumberProperties),
                         std::end(ReadClearNumberProperties))) {
        // If no radio is checked, as when the stored format is outside 0 to 3, the stored format
        // is kept.
        for (std::size_t format = 0; format < FormatRadios.size(); ++format)
            if (FormatRadios[format].IsChecked()) {
                Attr.SetNumberFormat(std::int16_t(format));
                break;
            }
    } else if (ReadClearIsOneOf(property, std::begin(ReadClearLatchProperties),
                                std::end(ReadClearLatchProperties))) {
        // Only the settings of the chosen kind are written: a latch leaves the stored number
        // format alone, and a numeric property leaves the texts alone.
        Attr.SetOnText(WideTextOf(OnEdit.GetHandle(), ReadClearTextChars).c_str());
        Attr.SetOffText(WideTextOf(OffEdit.GetHandle(), ReadClearTextChars).c_str());
    }
    // The base decides last whether the dialog may close; by then the property and its settings
    // are already in the attribute, even if it refuses.
    return TOperatorAttrDialog::CanClose();
}
