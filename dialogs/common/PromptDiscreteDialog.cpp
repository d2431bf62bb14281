/*
 * Asks the operator for Set or Clear and stores the answer in the attribute's fixedAction.
 * SetupWindow fills the controls from the attribute, which must not be null; both buttons go
 * through Choose, which stores and then closes.
 */
#include "dialogs/common/PromptDiscreteDialog.h"

#include "dynattr/DynAttrSendDiscrete.h"
#include "editor/MMIDrawWindow.h"
#include "resources/dialogs/common/PromptsIds.h"

namespace {

constexpr int DiscreteMessageChars = 31;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TPromptDiscreteDialog, TMMIDialog)
    EV_COMMAND(IDB_PROMPT_SET, CmSet),
    EV_COMMAND(IDB_PROMPT_CLEAR, CmClear),
END_RESPONSE_TABLE;
// clang-format on

TPromptDiscreteDialog::TPromptDiscreteDialog(TMMIDrawWindow* window,
                                             TDynAttrSendDiscrete* attribute)
    : TMMIDialog(window, IDD_PROMPT_DISCRETE), Window(window), Attribute(attribute)
{}

int TPromptDiscreteDialog::GetHelpContextId(int) const { return 0; }

// Blank texts leave the template's captions.
void TPromptDiscreteDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    MessageHandle = GetDlgItem(IDE_PROMPT_MESSAGE);
    // In an edit control this limits typing only: the message set below by SetWindowTextW may be
    // longer.
    SendMessageW(MessageHandle, EM_LIMITTEXT, DiscreteMessageChars, 0);
    SetButton = GetDlgItem(IDB_PROMPT_SET);
    ClearButton = GetDlgItem(IDB_PROMPT_CLEAR);
    SetWindowTextW(MessageHandle, Attribute->message.GetText());
    if (!Attribute->setText.Get().IsBlank())
        SetWindowTextW(SetButton, Attribute->setText.GetText());
    if (!Attribute->clearText.Get().IsBlank())
        SetWindowTextW(ClearButton, Attribute->clearText.GetText());
}

void TPromptDiscreteDialog::CmSet() { Choose(TDynAttrSendDiscrete::Set); }

void TPromptDiscreteDialog::CmClear() { Choose(TDynAttrSendDiscrete::Clear); }

void TPromptDiscreteDialog::Choose(int action)
{
    // Without a window the action is stored. With one whose contents are unloaded the store is
    // skipped, yet the result is still IDOK, so IDOK alone does not prove that fixedAction was
    // set.
    if (Window == nullptr || Window->IsLoaded())
        Attribute->fixedAction = action;
    CloseWindow(IDOK);
}
