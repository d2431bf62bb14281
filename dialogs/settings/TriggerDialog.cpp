#include "dialogs/settings/TriggerDialog.h"

#include "dynattr/Trigger.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/Value.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/InputChecks.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// The value holds 12 characters and the NUL.
constexpr int TriggerValueSize = TTrigger::MaxValueText + 1;
// How much of the caption chooses the help topic.
constexpr std::size_t TriggerHelpCaptionChars = 98;
constexpr const char* TriggerValueTitle = "A Trigger Condition Value required";
constexpr const char* TagRangeText =
    "Numeric value not within the tag's range:\n %lld <= value <= %lld";

// The values an integer tag can hold. A value beyond them could never be
// met by the tag, so the comparison refuses it.
struct TIntegerRange {
    long long Lowest;
    long long Highest;

    // Whether the number the text reads as lies within the range, judged on
    // the exact reading (every 64-bit integer is a long double): a float
    // holds neither end of a 32-bit or 64-bit range, and rounds values
    // beyond them onto the ends.
    bool Holds(const char* text) const
    {
        const long double number = std::strtold(text, nullptr);
        return static_cast<long double>(Lowest) <= number
            && number <= static_cast<long double>(Highest);
    }
};

// The range of an integer tag: a 64-bit item's, or a 32-bit integer's for
// every other item that delivers integers; none for other tags.
std::optional<TIntegerRange> IntegerTagRange(const TTag* tag, TValueType type)
{
    if (type != vtInteger && type != vtIntegerTable)
        return std::nullopt;
    const auto* item = dynamic_cast<const TQuelan200Tag*>(tag);
    if (item != nullptr && IsInteger64ItemType(item->itemType))
        return TIntegerRange{INT64_MIN, INT64_MAX};
    return TIntegerRange{INT_MIN, INT_MAX};
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TTriggerDialog, TDynAttrTagDialog)
    EV_BN_CLICKED(IDR_TRIGGER_DISCRETE, CmDiscrete),
    EV_BN_CLICKED(IDR_TRIGGER_CURRENT_VALUE, CmCurrentValue),
    EV_BN_CLICKED(IDR_TRIGGER_ON, CmOn),
    EV_BN_CLICKED(IDR_TRIGGER_OFF, CmOff),
    EV_CBN_SELCHANGE(IDC_TRIGGER_OPERATOR, CmOperatorChanged),
END_RESPONSE_TABLE;
// clang-format on

TTriggerDialog::TTriggerDialog(owl::TWindow* parent, const char* caption, TTrigger* trigger)
    : TDynAttrTagDialog(parent, IDD_TRIGGER, trigger->TagSlot(), 0, 0, 0), Trigger(*trigger),
      Caption(caption != nullptr ? caption : ""), DiscreteRadio(this, IDR_TRIGGER_DISCRETE),
      CurrentValueRadio(this, IDR_TRIGGER_CURRENT_VALUE), OnRadio(this, IDR_TRIGGER_ON),
      OffRadio(this, IDR_TRIGGER_OFF), Operators(this, IDC_TRIGGER_OPERATOR),
      ValueEdit(this, IDE_TRIGGER_VALUE, TriggerValueSize)
{
    TagTypeEnabled[ControlEngineTagType] = 1;
}

int TTriggerDialog::GetHelpContextId(int) const
{
    return GetCaption().substr(0, TriggerHelpCaptionChars).find("Alarm Point") != std::string::npos
        ? AlarmPointHelp
        : TriggerHelp;
}

void TTriggerDialog::SetupWindow()
{
    TDynAttrTagDialog::SetupWindow();
    SetCaption(Caption.c_str());
    Operators.ClearList();
    for (int code = TTriggerOperator::First(); code <= TTriggerOperator::Last(); ++code) {
        const int entry =
            Operators.AddString(TStringResource(TTriggerOperator::StringId(code)).GetText());
        Operators.SetItemData(entry, code);
        if (code == Trigger.GetOperator().Get())
            Operators.SetSelIndex(entry);
    }
    ValueEdit.SetText(Trigger.GetValueText());
    ShowTag();
}

void TTriggerDialog::EnableControls(std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids)
        ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE);
}

// The picker reads the tag as the trigger does: ApplyValueKind offers
// Discrete, Discrete (no toggle), Integer and Integer Table for a transition,
// Integer, Float and the two tables for a comparison. "On" and "Off" keep
// their checks while the comparison is shown.
void TTriggerDialog::ShowTag()
{
    TDynAttrTagDialog::ShowTag();
    const bool discrete = Trigger.GetValueKind() == TTagValueKind::Discrete;
    if (!discrete && Trigger.GetValueKind() != TTagValueKind::CurrentValue)
        return;
    ValueKind.Set(Trigger.GetValueKind());
    ApplyValueKind();
    EnableControls({IDG_TRIGGER_DISCRETE, IDR_TRIGGER_ON, IDR_TRIGGER_OFF}, discrete);
    EnableControls({IDG_TRIGGER_VALUE, IDC_TRIGGER_OPERATOR, IDE_TRIGGER_VALUE}, !discrete);
    if (discrete) {
        const bool off = Trigger.GetOffTransition() != 0;
        OnRadio.SetCheck(off ? BST_UNCHECKED : BST_CHECKED);
        OffRadio.SetCheck(off ? BST_CHECKED : BST_UNCHECKED);
    }
    DiscreteRadio.SetCheck(discrete ? BST_CHECKED : BST_UNCHECKED);
    CurrentValueRadio.SetCheck(discrete ? BST_UNCHECKED : BST_CHECKED);
}

void TTriggerDialog::SetMode(int valueKind)
{
    Trigger.SetValueKind(valueKind);
    ShowTag();
}

void TTriggerDialog::CmDiscrete() { SetMode(TTagValueKind::Discrete); }

void TTriggerDialog::CmCurrentValue() { SetMode(TTagValueKind::CurrentValue); }

void TTriggerDialog::CmOn()
{
    Trigger.SetOffTransition(0);
    ShowTag();
}

void TTriggerDialog::CmOff()
{
    Trigger.SetOffTransition(1);
    ShowTag();
}

// An entry's data outside the operators leaves the trigger's as it was.
void TTriggerDialog::CmOperatorChanged()
{
    const int entry = Operators.GetSelIndex();
    if (entry >= 0)
        Trigger.GetOperator().Set(static_cast<int>(Operators.GetItemData(entry)));
}

bool TTriggerDialog::CanClose()
{
    if (!TDynAttrTagDialog::CanClose())
        return false;
    TValueType type = vtNull;
    if (const TTag* tag = Trigger.GetTag())
        tag->GetValueType(type);
    if (CheckTagBaseType(GetAllowedTypes(), type, Handle) == 0) {
        FocusControl(IDE_TAG_LINE);
        return false;
    }
    if (Trigger.GetValueKind() != TTagValueKind::CurrentValue)
        return true;
    char text[TriggerValueSize] = "";
    float value = 0.0F;
    if (ReadField(Handle, ValueEdit, value,
                  TFieldRead<float>(TriggerValueSize, TriggerValueTitle).Required().TextTo(text))
        == 0)
        return false;
    if (const std::optional<TIntegerRange> range = IntegerTagRange(Trigger.GetTag(), type);
        range && !range->Holds(text)) {
        char refusal[128];
        std::snprintf(refusal, sizeof refusal, TagRangeText, range->Lowest, range->Highest);
        TEditFieldCheck(Handle, ValueEdit, TriggerValueTitle).Refuse(refusal);
        return false;
    }
    Trigger.SetValueText(text);
    Trigger.SetValue(value);
    return true;
}

bool EditTriggerCopy(owl::TWindow* owner, const char* caption, TTrigger& trigger,
                     bool enableConfigured)
{
    const std::unique_ptr<TTrigger> copy(trigger.Clone());
    TTriggerDialog dialog(owner, caption, copy.get());
    if (dialog.Execute() != IDOK)
        return false;
    if (enableConfigured && copy->GetTag() != nullptr && copy->GetTag()->IsConfigured())
        copy->Enable();
    trigger.Assign(copy.get());
    return true;
}
