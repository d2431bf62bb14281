#include "dialogs/dynattr/DynAttrColorDialog.h"

#include "dialogs/dynattr/CutOffCheck.h"
#include "dialogs/tags/AttributeListOwner.h"
#include "dynattr/DynAttrColor.h"
#include "foundation/text/Value.h"
#include "resources/dialogs/dynattr/DynAttrColorDialogIds.h"

#include <string>

namespace {

// Edits hold a cut-off's or the hysteresis's kept characters and the NUL.
constexpr int CutOffEditLimit = CutOffTextChars + 1;
constexpr int HysteresisEditLimit = DeadbandTextChars + 1;

std::unique_ptr<TVantikString> TextOf(const owl::TEdit& edit, int chars)
{
    return std::make_unique<TVantikString>(edit.GetText().substr(0, std::size_t(chars)).c_str());
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrColorDialog, TEngineAttrDialog)
    EV_BN_CLICKED(IDR_COLOR_DISCRETE, CmDiscrete),
    EV_BN_CLICKED(IDR_COLOR_CURRENT_VALUE, CmCurrentValue),
    EV_BN_CLICKED(IDR_COLOR_CURRENT_ALARM, CmCurrentAlarm),
    EV_BN_CLICKED(IDR_COLOR_LATCHED_ALARM, CmLatchedAlarm),
    EV_COMMAND_AND_ID(IDB_COLOR_ON, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_OFF, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_1, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_1 + 1, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_1 + 2, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_1 + 3, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_5, CmPickColor),
    EV_EN_CHANGE(IDE_COLOR_CUTOFF_1, OnCutOffChange),
    EV_EN_CHANGE(IDE_COLOR_CUTOFF_2, OnCutOffChange),
    EV_EN_CHANGE(IDE_COLOR_CUTOFF_3, OnCutOffChange),
    EV_EN_CHANGE(IDE_COLOR_CUTOFF_4, OnCutOffChange),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrColorDialog::TDynAttrColorDialog(owl::TWindow* parent, TDynAttrColor& attribute,
                                         int captionId)
    : TEngineAttrDialog(parent, IDD_DYNATTR_COLOR, attribute, captionId, 0, 0, 0),
      Attribute(attribute), OnButton(this, IDB_COLOR_ON, attribute.onColor.get()),
      OffButton(this, IDB_COLOR_OFF, attribute.offColor.get()),
      HysteresisEdit(this, IDE_COLOR_HYSTERESIS, HysteresisEditLimit)
{
    for (int i = 0; i < TValueRanges::RangeCount; ++i)
        BandButtons[std::size_t(i)] = std::make_unique<TColorButton>(
            this, IDB_COLOR_BAND_1 + i, attribute.rangeColors[i].get());
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        CutOffEdits[std::size_t(i)] =
            std::make_unique<owl::TEdit>(this, IDE_COLOR_CUTOFF_1 + i, CutOffEditLimit);
    AcceptTagTypes({vtInteger, vtIntegerTable, vtFloat, vtFloatTable});
}

TDynAttrColorDialog::~TDynAttrColorDialog() = default;

int TDynAttrColorDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrColorDialog::SetupWindow()
{
    TEngineAttrDialog::SetupWindow();
    ::ShowWindow(GetDlgItem(IDR_COLOR_CURRENT_ALARM), SW_HIDE);
    ::ShowWindow(GetDlgItem(IDR_COLOR_LATCHED_ALARM), SW_HIDE);
    static constexpr int Radios[] = {IDR_COLOR_DISCRETE, IDR_COLOR_CURRENT_VALUE,
                                     IDR_COLOR_CURRENT_ALARM, IDR_COLOR_LATCHED_ALARM};
    const int kind = Attribute.valueKind.Get();
    // Applying the value kind also names the picker's field label.
    if (kind == TTagValueKind::Discrete || kind == TTagValueKind::CurrentValue)
        SwitchValueKind(kind);
    if (kind >= TTagValueKind::Discrete && kind <= TTagValueKind::LatchedAlarm)
        CheckRadioButton(Handle, IDR_COLOR_DISCRETE, IDR_COLOR_LATCHED_ALARM, Radios[kind]);
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        CutOffEdits[std::size_t(i)]->SetText(Attribute.LimitText(i));
    HysteresisEdit.SetText(Attribute.deadbandText != nullptr ? Attribute.deadbandText->GetText()
                                                             : "");
    ShowTag();
}

void TDynAttrColorDialog::ShowTag()
{
    TEngineAttrDialog::ShowTag();
    if (Handle == nullptr)
        return;
    switch (Attribute.valueKind.Get()) {
    case TTagValueKind::Discrete:
        EnableDiscreteGroup(true);
        EnableCurrentValueGroup(false);
        AcceptTagTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtIntegerTable});
        break;
    case TTagValueKind::CurrentValue:
        EnableDiscreteGroup(false);
        EnableCurrentValueGroup(true);
        AcceptTagTypes({vtInteger, vtIntegerTable, vtFloat, vtFloatTable});
        break;
    default:
        break;
    }
    NotifyOwnerChanged();
}

void TDynAttrColorDialog::EnableDiscreteGroup(bool enable)
{
    EnableControls({IDT_COLOR_DISCRETE, IDT_COLOR_ON, IDT_COLOR_OFF}, enable);
    for (TColorButton* button : {&OnButton, &OffButton}) {
        ::EnableWindow(button->GetHandle(), enable ? TRUE : FALSE);
        button->Show(enable ? SW_SHOW : SW_HIDE);
    }
}

void TDynAttrColorDialog::EnableCurrentValueGroup(bool enable)
{
    EnableControls({IDT_COLOR_CURRENT_VALUE, IDT_COLOR_CUTOFFS, IDT_COLOR_HYSTERESIS,
                    IDE_COLOR_HYSTERESIS},
                   enable);
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        EnableControls({IDT_COLOR_AT_OR_BELOW_1 + i, IDT_COLOR_BELOW_1 + i, IDE_COLOR_CUTOFF_1 + i},
                       enable);
    for (const auto& button : BandButtons) {
        ::EnableWindow(button->GetHandle(), enable ? TRUE : FALSE);
        button->Show(enable ? SW_SHOW : SW_HIDE);
    }
}

void TDynAttrColorDialog::SwitchValueKind(int kind)
{
    UseValueKind(kind);
    Attribute.valueKind.Set(kind);
}

void TDynAttrColorDialog::CmDiscrete()
{
    SwitchValueKind(TTagValueKind::Discrete);
    ShowTag();
    if (TAttributeListOwner* list = OpenAttributeList())
        list->PostRefresh(list->ShownPage());
}

void TDynAttrColorDialog::CmCurrentValue()
{
    SwitchValueKind(TTagValueKind::CurrentValue);
    ShowTag();
    if (TAttributeListOwner* list = OpenAttributeList())
        list->PostRefresh(list->ShownPage());
}

void TDynAttrColorDialog::CmCurrentAlarm()
{
    Attribute.valueKind.Set(TTagValueKind::CurrentAlarm);
    ShowTag();
}

void TDynAttrColorDialog::CmLatchedAlarm()
{
    Attribute.valueKind.Set(TTagValueKind::LatchedAlarm);
    ShowTag();
}

TColorButton* TDynAttrColorDialog::ColorButton(UINT id)
{
    if (id == IDB_COLOR_ON)
        return &OnButton;
    if (id == IDB_COLOR_OFF)
        return &OffButton;
    return BandButtons[id - IDB_COLOR_BAND_1].get();
}

TMMIColor* TDynAttrColorDialog::AttributeColor(UINT id) const
{
    if (id == IDB_COLOR_ON)
        return Attribute.onColor.get();
    if (id == IDB_COLOR_OFF)
        return Attribute.offColor.get();
    return Attribute.rangeColors[id - IDB_COLOR_BAND_1].get();
}

void TDynAttrColorDialog::CmPickColor(UINT buttonId)
{
    const TMMIColor* color = AttributeColor(buttonId);
    const COLORREF before = color != nullptr ? color->GetValue() : 0;
    ColorButton(buttonId)->CmChooseColor();
    if (color != nullptr && color->GetValue() != before)
        NotifyOwnerChanged();
}

void TDynAttrColorDialog::StoreTexts()
{
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        Attribute.limitTexts[i] = TextOf(*CutOffEdits[std::size_t(i)], CutOffTextChars);
    Attribute.deadbandText = TextOf(HysteresisEdit, CutOffTextChars);
}

bool TDynAttrColorDialog::CheckFields()
{
    if (Attribute.valueKind.Get() != TTagValueKind::CurrentValue)
        return true;
    std::array<owl::TEdit*, 4> edits{};
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i] = CutOffEdits[i].get();
    return CheckCutOffs(Handle, edits, HysteresisEdit, Attribute, IsInt64Tag());
}
