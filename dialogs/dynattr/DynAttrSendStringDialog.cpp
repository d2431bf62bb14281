/*
 * Fills the Send String window from the opener's copy of the attribute and writes the controls
 * back on OK. The two source radios decide which fields are enabled: set-up and each click on a
 * radio run UpdateControls, while an edit or a click on the hide box only notifies the owner.
 * CanClose lets the base refuse first, so the source, texts and hide flag are stored only once the
 * base's checks have passed.
 */
#include "dialogs/dynattr/DynAttrSendStringDialog.h"

#include "dynattr/DynAttrSendString.h"
#include "foundation/text/Value.h"
#include "resources/dialogs/dynattr/DynAttrSendStringDialogIds.h"

namespace {

// What the attribute keeps of each text, and so what its edit takes.
constexpr int SendStringFixedChars = 127;
constexpr int SendStringMessageChars = 30;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrSendStringDialog, TOperatorAttrDialog)
    EV_BN_CLICKED(IDR_SENDSTRING_FIXED, UpdateControls),
    EV_BN_CLICKED(IDR_SENDSTRING_PROMPT, UpdateControls),
    EV_EN_CHANGE(IDE_SENDSTRING_FIXED_TEXT, OnChanged),
    EV_EN_CHANGE(IDE_SENDSTRING_MESSAGE, OnChanged),
    EV_BN_CLICKED(IDX_SENDSTRING_HIDE, OnChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrSendStringDialog::TDynAttrSendStringDialog(owl::TWindow* parent, TDynAttrSendString& attr)
    : TOperatorAttrDialog(parent, IDD_SENDSTRING, attr, 1, 0, 0), Attr(attr),
      FixedRadio(this, IDR_SENDSTRING_FIXED), PromptRadio(this, IDR_SENDSTRING_PROMPT),
      FixedEdit(this, IDE_SENDSTRING_FIXED_TEXT, SendStringFixedChars + 1),
      MessageEdit(this, IDE_SENDSTRING_MESSAGE, SendStringMessageChars + 1),
      HideBox(this, IDX_SENDSTRING_HIDE)
{}

int TDynAttrSendStringDialog::GetHelpContextId(int) const { return HelpContext; }

// The hide box shows the stored flag whichever the source: OK stores the
// box, so a fixed text's flag kept for a later prompt survives the dialog.
void TDynAttrSendStringDialog::SetupWindow()
{
    TOperatorAttrDialog::SetupWindow();
    SetAllowedTypes({vtString, vtStringTable});
    // Only the exact value 1 opens as a prompt. Any other stored value opens as fixed text, and OK
    // then stores it as 0.
    const bool prompt = Attr.promptForData == 1;
    FixedRadio.SetCheck(prompt ? BST_UNCHECKED : BST_CHECKED);
    PromptRadio.SetCheck(prompt ? BST_CHECKED : BST_UNCHECKED);
    HideBox.SetCheck(Attr.hideCharacters != 0 ? BST_CHECKED : BST_UNCHECKED);
    FixedEdit.SetText(Attr.fixedString.GetText());
    SetWindowTextW(MessageEdit.GetHandle(), Attr.message.GetText());
    // Needs the radios set above, since it reads FixedRadio to choose the fields to enable.
    UpdateControls();
    EndSetup(TTagValueKind::String);
    ShowTag();
}

void TDynAttrSendStringDialog::ShowTag()
{
    TOperatorAttrDialog::ShowTag();
    AllowTypes({vtString, vtStringTable});
}

void TDynAttrSendStringDialog::UpdateControls()
{
    const bool fixed = FixedRadio.IsChecked();
    for (const int id : {IDT_SENDSTRING_FIXED_TEXT, IDE_SENDSTRING_FIXED_TEXT})
        EnableWindow(GetDlgItem(id), fixed);
    for (const int id : {IDT_SENDSTRING_MESSAGE, IDE_SENDSTRING_MESSAGE, IDX_SENDSTRING_HIDE})
        EnableWindow(GetDlgItem(id), !fixed);
    NotifyOwnerChanged();
}

bool TDynAttrSendStringDialog::CanClose()
{
    if (!TOperatorAttrDialog::CanClose())
        return false;
    if (FixedRadio.IsChecked()) {
        // Cut to 127 characters. With the prompt chosen this step is skipped, so the attribute
        // keeps its earlier fixed text even if the field was edited before the switch.
        Attr.fixedString.Set(FixedEdit.GetText().substr(0, SendStringFixedChars).c_str());
        Attr.promptForData = 0;
    } else {
        Attr.promptForData = 1;
    }
    // The message is stored with either source, so one typed for a prompt is kept while the
    // attribute sends a fixed text.
    Attr.message.Set(WideTextOf(MessageEdit.GetHandle(), SendStringMessageChars).c_str());
    Attr.hideCharacters = HideBox.IsChecked() ? 1 : 0;
    return true;
}
