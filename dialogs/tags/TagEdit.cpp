#include "dialogs/tags/TagEdit.h"

#include "dialogs/tags/DynAttrTagDialog.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "tags/Tag.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TTagEdit, owl::TEdit)
    EV_WM_LBUTTONDOWN,
END_RESPONSE_TABLE;
// clang-format on

TTagEdit::TTagEdit(TDynAttrTagDialog& dialog, int resourceId, int textLimit)
    : TEdit(&dialog, resourceId, textLimit), Dialog(dialog)
{}

void TTagEdit::SetupWindow()
{
    TEdit::SetupWindow();
    SetReadOnly(Mode == TextMode);
}

// The click is not passed on: the line is hidden by it and must not take
// the focus from the picker.
void TTagEdit::EvLButtonDown(UINT, POINT) { ToggleMode(); }

// Hiding the control that has the focus may move the focus on at once (to
// the "?" button, whose focus applies the picker): the switch is marked
// while it runs so that the dialog applies nothing meanwhile.
void TTagEdit::ToggleMode()
{
    const TSwitching switching(Switching);
    Mode = Mode == TextMode ? ComboMode : TextMode;
    const bool text = Mode == TextMode;
    SetReadOnly(text);
    Changed = true;
    Show(text ? SW_SHOW : SW_HIDE);
    for (owl::TWindow* control : Dialog.PickerControls())
        control->Show(text ? SW_HIDE : SW_SHOW);
    Dialog.TagLabel.Show(text ? SW_SHOW : SW_HIDE);
    if (!text)
        EnterPicker();
    Dialog.SendMessage(ModeChangedMessage, static_cast<WPARAM>(Mode), 0);
}

void TTagEdit::SetTextMode()
{
    Mode = TextMode;
    SetReadOnly(true);
}

void TTagEdit::EnterPicker()
{
    const TTag* tag = Dialog.TagSlot.get();
    const bool configured = tag != nullptr && tag->IsConfigured();
    owl::TComboBox& engines = Dialog.EngineCombo;
    if (engines.GetCount() == 1) {
        engines.SetSelIndex(0);
        if (configured) {
            Dialog.ApplyValueKind();
        } else {
            Dialog.OnEngineSelected();
            Dialog.ItemCombo.SetSelIndex(0);
        }
        Dialog.FocusControl(IDC_PICKER_ITEM);
        return;
    }
    if (configured) {
        Dialog.ApplyValueKind();
        Dialog.FocusControl(IDC_PICKER_ITEM);
        return;
    }
    engines.SetSelIndex(0);
    Dialog.OnEngineSelected();
    Dialog.FocusControl(IDC_PICKER_ENGINE);
}
