/*
 * Edits an attribute's value ranges: four cut-offs, a deadband and the kind of value the tag is
 * read by. SetupWindow fills the controls from the ranges. The radios write the chosen kind to the
 * ranges at once, while the texts wait for StoreTexts. The kind then steers the rest: which group
 * is enabled, which tag types are accepted and whether CheckFields tests the cut-offs.
 */
#include "dialogs/dynattr/ValueRangeDialog.h"

#include "dialogs/tags/AttributeListOwner.h"
#include "dynattr/ValueRanges.h"
#include "foundation/text/Value.h"
#include "resources/dialogs/dynattr/ValueRangeDialogIds.h"

#include <string>

namespace {

std::unique_ptr<TVantikString> RangeEditText(const owl::TEdit& edit)
{
    // Cuts the text to the length a cut-off keeps, for the deadband as well.
    return std::make_unique<TVantikString>(
        edit.GetText().substr(0, std::size_t(CutOffTextChars)).c_str());
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TValueRangeDialog, TEngineAttrDialog)
    EV_BN_CLICKED(IDR_RANGE_DISCRETE, CmDiscrete),
    EV_BN_CLICKED(IDR_RANGE_CURRENT_VALUE, CmCurrentValue),
    EV_BN_CLICKED(IDR_RANGE_CURRENT_ALARM, CmCurrentAlarm),
    EV_BN_CLICKED(IDR_RANGE_LATCHED_ALARM, CmLatchedAlarm),
    EV_EN_CHANGE(IDE_RANGE_CUTOFF_1, OnCutOffChange),
    EV_EN_CHANGE(IDE_RANGE_CUTOFF_1 + 1, OnCutOffChange),
    EV_EN_CHANGE(IDE_RANGE_CUTOFF_1 + 2, OnCutOffChange),
    EV_EN_CHANGE(IDE_RANGE_CUTOFF_4, OnCutOffChange),
END_RESPONSE_TABLE;
// clang-format on

// Edits hold a cut-off's kept characters and the NUL.
TValueRangeDialog::TValueRangeDialog(owl::TWindow* parent, const char* templateName,
                                     TDynamicAttr& attribute, TValueRanges& ranges, int captionId,
                                     int deadbandChars, TCutOffCheckStyle checkStyle)
    : TEngineAttrDialog(parent, templateName, attribute, captionId, 0, 0, 0), Ranges(ranges),
      CheckStyle(checkStyle), DeadbandEdit(this, IDE_RANGE_DEADBAND, deadbandChars + 1)
{
    // The cut-off edits must have consecutive ids, as each is found by adding its index to the
    // first.
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        CutOffEdits[std::size_t(i)] =
            std::make_unique<owl::TEdit>(this, IDE_RANGE_CUTOFF_1 + i, CutOffTextChars + 1);
    // A starting set for the current value kind; ShowValueKindGroups replaces it once the kind is
    // applied.
    AcceptTagTypes({vtInteger, vtIntegerTable, vtFloat, vtFloatTable});
}

TValueRangeDialog::~TValueRangeDialog() = default;

void TValueRangeDialog::SetupWindow()
{
    // The base set-up comes first, since the controls used below need their windows.
    TEngineAttrDialog::SetupWindow();
    ::ShowWindow(GetDlgItem(IDR_RANGE_CURRENT_ALARM), SW_HIDE);
    ::ShowWindow(GetDlgItem(IDR_RANGE_LATCHED_ALARM), SW_HIDE);
    static constexpr int Radios[] = {IDR_RANGE_DISCRETE, IDR_RANGE_CURRENT_VALUE,
                                     IDR_RANGE_CURRENT_ALARM, IDR_RANGE_LATCHED_ALARM};
    const int kind = Ranges.valueKind.Get();
    // Applying the value kind also names the picker's field label.
    if (kind == TTagValueKind::Discrete || kind == TTagValueKind::CurrentValue)
        SwitchValueKind(kind);
    // The kind itself indexes Radios, so the array must keep the order of the kind numbers. The
    // range test keeps any other stored value from reading outside it.
    if (kind >= TTagValueKind::Discrete && kind <= TTagValueKind::LatchedAlarm)
        CheckRadioButton(Handle, IDR_RANGE_DISCRETE, IDR_RANGE_LATCHED_ALARM, Radios[kind]);
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        CutOffEdits[std::size_t(i)]->SetText(Ranges.LimitText(i));
    DeadbandEdit.SetText(Ranges.deadbandText != nullptr ? Ranges.deadbandText->GetText() : "");
}

void TValueRangeDialog::SwitchValueKind(int kind)
{
    UseValueKind(kind);
    Ranges.valueKind.Set(kind);
}

// The open attribute list shows the tag anew, read by the new kind.
void TValueRangeDialog::ChooseReadKind(int kind)
{
    SwitchValueKind(kind);
    ShowTag();
    // There may be no open list, and then only this dialog's own tag display is renewed.
    if (TAttributeListOwner* list = OpenAttributeList())
        list->PostRefresh(list->ShownPage());
}

void TValueRangeDialog::CmDiscrete() { ChooseReadKind(TTagValueKind::Discrete); }

void TValueRangeDialog::CmCurrentValue() { ChooseReadKind(TTagValueKind::CurrentValue); }

void TValueRangeDialog::CmCurrentAlarm()
{
    // The alarm kinds are only stored and the tag shown again; unlike ChooseReadKind, this neither
    // applies the kind to the dialog nor refreshes the attribute list.
    Ranges.valueKind.Set(TTagValueKind::CurrentAlarm);
    ShowTag();
}

void TValueRangeDialog::CmLatchedAlarm()
{
    Ranges.valueKind.Set(TTagValueKind::LatchedAlarm);
    ShowTag();
}

bool TValueRangeDialog::ShowValueKindGroups()
{
    const int kind = Ranges.valueKind.Get();
    // False means nothing was changed: either the window does not exist yet, or the kind is an
    // alarm kind, which has no group here.
    if (Handle == nullptr
        || (kind != TTagValueKind::Discrete && kind != TTagValueKind::CurrentValue))
        return false;
    EnableDiscreteGroup(kind == TTagValueKind::Discrete);
    EnableCurrentValueGroup(kind == TTagValueKind::CurrentValue);
    // Integer tags suit both kinds; discrete tags are accepted only for Discrete and float tags
    // only for the current value.
    if (kind == TTagValueKind::Discrete)
        AcceptTagTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtIntegerTable});
    else
        AcceptTagTypes({vtInteger, vtIntegerTable, vtFloat, vtFloatTable});
    return true;
}

void TValueRangeDialog::StoreTexts()
{
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        Ranges.limitTexts[i] = RangeEditText(*CutOffEdits[std::size_t(i)]);
    Ranges.deadbandText = RangeEditText(DeadbandEdit);
}

bool TValueRangeDialog::CheckFields()
{
    // Cut-offs matter only when the tag is read by its current value, so the other kinds pass
    // whatever the edits hold.
    if (Ranges.valueKind.Get() != TTagValueKind::CurrentValue)
        return true;
    std::array<owl::TEdit*, 4> edits{};
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i] = CutOffEdits[i].get();
    // The check gets plain pointers to the edits, which the dialog still owns, and is told whether
    // the tag is a 64-bit integer.
    return CheckCutOffs(Handle, edits, DeadbandEdit, Ranges, IsInt64Tag(), CheckStyle);
}
