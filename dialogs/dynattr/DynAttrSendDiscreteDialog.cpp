/*
 * The discrete action to send is either fixed by one of five radios or asked through a message and
 * two button texts, and the tag bound to the attribute limits what can be chosen. ShowTag and
 * UpdateControls both end in ApplyToggleRule while the fixed source is chosen, so Toggle follows a
 * change of tag as well as a change of source. On OK, CanClose asks TagTakesAction whether the tag
 * supports the checked action and writes nothing of its own into the attribute until that has
 * passed.
 */
#include "dialogs/dynattr/DynAttrSendDiscreteDialog.h"

#include "dynattr/DynAttrSendDiscrete.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/Value.h"
#include "resources/dialogs/dynattr/DynAttrSendDiscreteDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "tags/Quelan200Tag.h"

namespace {

// What the attribute keeps of each text, and so what its edit takes.
constexpr int SendDiscreteMessageChars = 30;
constexpr int SendDiscreteButtonChars = 15;

constexpr const char* SendDiscreteCannotSet = "This tag cannot be set with a discrete value";
constexpr const char* SendDiscreteCannotClear = "This tag cannot be cleard with a discrete value";
constexpr const char* SendDiscreteCannotToggle = "This tag cannot be toggled with a discrete value";

// The position in this array is the action's number: SetupWindow compares the index with the
// stored action, CheckedAction returns it and TagTakesAction uses it to find the radio. Reordering
// the entries without the actions' constants would store the wrong action.
constexpr int SendDiscreteActionIds[] = {IDR_SENDDISCRETE_SET, IDR_SENDDISCRETE_CLEAR,
                                         IDR_SENDDISCRETE_TOGGLE, IDR_SENDDISCRETE_REVERSE,
                                         IDR_SENDDISCRETE_DIRECT};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrSendDiscreteDialog, TOperatorAttrDialog)
    EV_BN_CLICKED(IDR_SENDDISCRETE_FIXED, UpdateControls),
    EV_BN_CLICKED(IDR_SENDDISCRETE_PROMPT, UpdateControls),
    EV_EN_CHANGE(IDE_SENDDISCRETE_MESSAGE, OnChanged),
    EV_EN_CHANGE(IDE_SENDDISCRETE_SET_TEXT, OnChanged),
    EV_EN_CHANGE(IDE_SENDDISCRETE_CLEAR_TEXT, OnChanged),
    EV_BN_CLICKED(IDR_SENDDISCRETE_SET, OnChanged),
    EV_BN_CLICKED(IDR_SENDDISCRETE_CLEAR, OnChanged),
    EV_BN_CLICKED(IDR_SENDDISCRETE_TOGGLE, OnChanged),
    EV_BN_CLICKED(IDR_SENDDISCRETE_REVERSE, OnChanged),
    EV_BN_CLICKED(IDR_SENDDISCRETE_DIRECT, OnChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrSendDiscreteDialog::TDynAttrSendDiscreteDialog(owl::TWindow* parent,
                                                       TDynAttrSendDiscrete& attr)
    : TOperatorAttrDialog(parent, IDD_SENDDISCRETE, attr, 1, 0, 1), Attr(attr),
      FixedRadio(this, IDR_SENDDISCRETE_FIXED), PromptRadio(this, IDR_SENDDISCRETE_PROMPT),
      ActionRadios{owl::TRadioButton(this, SendDiscreteActionIds[0]),
                   owl::TRadioButton(this, SendDiscreteActionIds[1]),
                   owl::TRadioButton(this, SendDiscreteActionIds[2]),
                   owl::TRadioButton(this, SendDiscreteActionIds[3]),
                   owl::TRadioButton(this, SendDiscreteActionIds[4])},
      MessageEdit(this, IDE_SENDDISCRETE_MESSAGE, SendDiscreteMessageChars + 1),
      SetTextEdit(this, IDE_SENDDISCRETE_SET_TEXT, SendDiscreteButtonChars + 1),
      ClearTextEdit(this, IDE_SENDDISCRETE_CLEAR_TEXT, SendDiscreteButtonChars + 1)
{}

int TDynAttrSendDiscreteDialog::GetHelpContextId(int) const { return HelpContext; }

// The source radios are set before ShowTag and UpdateControls, since both read FixedRadio.
void TDynAttrSendDiscreteDialog::SetupWindow()
{
    TOperatorAttrDialog::SetupWindow();
    SetAllowedTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtIntegerTable});
    // Exactly 1 means the prompt; any other stored number shows as fixed.
    FixedRadio.SetCheck(Attr.promptForData == 1 ? BST_UNCHECKED : BST_CHECKED);
    PromptRadio.SetCheck(Attr.promptForData == 1 ? BST_CHECKED : BST_UNCHECKED);
    // An action the attribute cannot hold shows as Set.
    const int action = Attr.fixedAction >= TDynAttrSendDiscrete::Set
            && Attr.fixedAction <= TDynAttrSendDiscrete::Direct
        ? Attr.fixedAction
        : TDynAttrSendDiscrete::Set;
    for (std::size_t i = 0; i < ActionRadios.size(); ++i)
        ActionRadios[i].SetCheck(int(i) == action ? BST_CHECKED : BST_UNCHECKED);
    SetWindowTextW(MessageEdit.GetHandle(), Attr.message.GetText());
    SetWindowTextW(SetTextEdit.GetHandle(), Attr.setText.GetText());
    SetWindowTextW(ClearTextEdit.GetHandle(), Attr.clearText.GetText());
    ShowTag();
    UpdateControls();
    EndSetup(TTagValueKind::Discrete);
    // Showing the tag again applies the accepted types and the toggle rule once more after
    // EndSetup.
    ShowTag();
}

// The toggle rule is left out while the prompt is chosen: all the action radios are disabled then,
// and the rule would enable Toggle by itself for a tag that can toggle.
void TDynAttrSendDiscreteDialog::ShowTag()
{
    TOperatorAttrDialog::ShowTag();
    AllowTypes({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtIntegerTable});
    if (FixedRadio.IsChecked())
        ApplyToggleRule();
}

// Toggle is greyed when there is a configured tag of type vtDiscreteNoToggle; with no tag, or one
// not configured, it stays available. The attribute's stored action is not touched here, just the
// radios.
void TDynAttrSendDiscreteDialog::ApplyToggleRule()
{
    TValueType type = vtNull;
    const TTag* tag = Attr.GetTag();
    if (tag != nullptr)
        tag->GetValueType(type);
    owl::TRadioButton& toggle = ActionRadios[TDynAttrSendDiscrete::Toggle];
    if (tag != nullptr && tag->IsConfigured() && type == vtDiscreteNoToggle) {
        // A disabled radio can still be checked, and CheckedAction looks at the check alone, so
        // the choice is moved to Set before Toggle is greyed.
        if (toggle.IsChecked()) {
            toggle.Uncheck();
            ActionRadios[TDynAttrSendDiscrete::Set].Check();
        }
        EnableWindow(toggle.GetHandle(), FALSE);
    } else {
        EnableWindow(toggle.GetHandle(), TRUE);
    }
}

// Going back to the fixed action keeps Toggle greyed for a tag that cannot
// toggle.
void TDynAttrSendDiscreteDialog::UpdateControls()
{
    const bool fixed = FixedRadio.IsChecked();
    // This enables Toggle along with the rest, so the toggle rule has to come after it; the other
    // way round the greying would be undone.
    for (owl::TRadioButton& radio : ActionRadios)
        EnableWindow(radio.GetHandle(), fixed);
    if (fixed)
        ApplyToggleRule();
    for (const int id :
         {IDT_SENDDISCRETE_MESSAGE, IDE_SENDDISCRETE_MESSAGE, IDT_SENDDISCRETE_SET_TEXT,
          IDE_SENDDISCRETE_SET_TEXT, IDT_SENDDISCRETE_CLEAR_TEXT, IDE_SENDDISCRETE_CLEAR_TEXT})
        EnableWindow(GetDlgItem(id), !fixed);
    NotifyOwnerChanged();
}

// With no radio checked the answer is Set, so the result is always a valid index into
// ActionRadios.
int TDynAttrSendDiscreteDialog::CheckedAction() const
{
    for (std::size_t i = 0; i < ActionRadios.size(); ++i)
        if (ActionRadios[i].IsChecked())
            return int(i);
    return TDynAttrSendDiscrete::Set;
}

// Reverse and Direct both clear and set the tag: Clear is asked first.
bool TDynAttrSendDiscreteDialog::TagTakesAction(int action)
{
    // The cast gives null for a missing tag and for a tag of another class alike, and every action
    // is then refused.
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(Attr.GetTag());
    const char* refusal = nullptr;
    switch (action) {
        case TDynAttrSendDiscrete::Set:
            refusal = tag != nullptr && tag->AcceptsOn() != 0 ? nullptr : SendDiscreteCannotSet;
            break;
        case TDynAttrSendDiscrete::Clear:
            refusal = tag != nullptr && tag->AcceptsOff() != 0 ? nullptr : SendDiscreteCannotClear;
            break;
        case TDynAttrSendDiscrete::Toggle:
            refusal =
                tag != nullptr && tag->AcceptsToggle() != 0 ? nullptr : SendDiscreteCannotToggle;
            break;
        // Reverse and Direct need both abilities, so a tag that takes On but not Off is refused
        // here with the message about clearing.
        default:
            if (tag == nullptr || tag->AcceptsOff() == 0)
                refusal = SendDiscreteCannotClear;
            else if (tag->AcceptsOn() == 0)
                refusal = SendDiscreteCannotSet;
            break;
    }
    if (refusal == nullptr)
        return true;
    // The balloon points at the action that was refused, but the focus goes to the tag's browse
    // button, where another tag can be chosen.
    ShowBalloonAt(ActionRadios[std::size_t(action)].GetHandle(),
                  TStringResource(IDS_SENDDISCRETE_TITLE).GetText(), refusal);
    FocusControl(IDB_TAG_BROWSE);
    return false;
}

// With the prompt chosen no action is checked and fixedAction keeps its stored value.
bool TDynAttrSendDiscreteDialog::CanClose()
{
    if (!TOperatorAttrDialog::CanClose())
        return false;
    const bool fixed = FixedRadio.IsChecked();
    if (fixed) {
        const int action = CheckedAction();
        if (!TagTakesAction(action))
            return false;
        Attr.fixedAction = action;
    }
    Attr.promptForData = fixed ? 0 : 1;
    // The three texts are stored whichever source is chosen, so those typed for a prompt are kept
    // when the dialog is closed on a fixed action. The limits given here count characters without
    // the terminator, which the edits' sizes include.
    Attr.message.Set(WideTextOf(MessageEdit.GetHandle(), SendDiscreteMessageChars).c_str());
    Attr.setText.Set(WideTextOf(SetTextEdit.GetHandle(), SendDiscreteButtonChars).c_str());
    Attr.clearText.Set(WideTextOf(ClearTextEdit.GetHandle(), SendDiscreteButtonChars).c_str());
    return true;
}
