/*
 * Carries a graphic's own settings between the dialog's controls and their owners: the flags and
 * the hot key live in the caller's integers, the position, size and hint in the graphic. Show
 * fills the controls and records the geometry it displayed; ApplyGeometry measures the typed text
 * against that record, so Show has to run first. WriteBack touches only the caller's values, while
 * EditHint changes the graphic directly.
 */
#include "dialogs/dynattr/GraphicSettingsControls.h"

#include "editor/ConDrawWindow.h"
#include "graphics/model/Graphic.h"
#include "project/ConProject.h"
#include "resources/TypeIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <initializer_list>
#include <string>

namespace {

// Characters each position and size edit accepts.
constexpr int GeometryFieldChars = 5;

bool IsTypeOneOf(int typeId, std::initializer_list<int> ids)
{
    for (const int id : ids)
        if (typeId == id)
            return true;
    return false;
}

int ReadField(const owl::TEdit& edit, int shown)
{
    return ReadGeometryField(edit.GetText().c_str(), shown);
}

void SetBox(owl::TCheckBox& box, bool checked)
{
    box.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

// Only the pointers in the values are copied, so the caller's integers must still exist when
// WriteBack runs. Each edit gets one place more than the accepted characters, for the NUL; a minus
// sign uses up one of the five, so -9999 is the lowest number that can be typed.
TGraphicSettingsControls::TGraphicSettingsControls(owl::TWindow* dialog,
                                                   TGraphicSettingValues values,
                                                   TSettingsGraphic graphic)
    : Dialog(dialog), Values(values), Target(graphic), TypeLabel(dialog, IDT_GDA_TYPE_LABEL),
      XEdit(dialog, IDE_GDA_X, GeometryFieldChars + 1),
      YEdit(dialog, IDE_GDA_Y, GeometryFieldChars + 1),
      WidthEdit(dialog, IDE_GDA_WIDTH, GeometryFieldChars + 1),
      HeightEdit(dialog, IDE_GDA_HEIGHT, GeometryFieldChars + 1),
      FocusFrameBox(dialog, IDX_GDA_FOCUS_FRAME), BeepBox(dialog, IDX_GDA_BEEP),
      CtrlBox(dialog, IDX_GDA_CTRL), ShiftBox(dialog, IDX_GDA_SHIFT),
      HotKeyCombo(dialog, IDC_GDA_HOT_KEY)
{}

void TGraphicSettingsControls::Show()
{
    if (Target.Graphic == nullptr)
        return;
    TGraphic& graphic = *Target.Graphic;
    const int type = graphic.GetTypeId();
    if (type == TypeId::TButtonGraphic)
        ::EnableWindow(Dialog->GetDlgItem(IDB_GDA_HINT), FALSE);
    if (graphic.IsLocked() != 0) {
        XEdit.SetReadOnly(true);
        YEdit.SetReadOnly(true);
    }
    if (graphic.IsLocked() != 0 || type == TypeId::TGIF)
        for (owl::TEdit* edit : {&WidthEdit, &HeightEdit}) {
            edit->SetReadOnly(true);
            ::EnableWindow(*edit, FALSE);
        }
    // This has to come before ShownGeometry, since swapping the corners changes the first corner
    // and with it the X and Y shown.
    if (NormaliseLineCorners(graphic) && Target.Window != nullptr)
        Target.Window->ShowPositionInToolbox(nullptr, &graphic);
    TypeLabel.SetText(graphic.GetTypeLabel());
    Shown = ShownGeometry(graphic);
    XEdit.SetText(std::to_string(Shown.X).c_str());
    YEdit.SetText(std::to_string(Shown.Y).c_str());
    // A negative size would appear as a large number, -1 as 4294967295. ReadGeometryField finds
    // that out of range and falls back to the recorded value, so the untouched field still counts
    // as unchanged.
    WidthEdit.SetText(std::to_string(unsigned(Shown.Width)).c_str());
    HeightEdit.SetText(std::to_string(unsigned(Shown.Height)).c_str());
    if (type == TypeId::TMMILabel)
        for (owl::TEdit* edit : {&WidthEdit, &HeightEdit})
            ::EnableWindow(*edit, FALSE);

    SetBox(FocusFrameBox, Values.FocusFrame != nullptr && *Values.FocusFrame != 0);
    SetBox(BeepBox, Values.Beep != nullptr && *Values.Beep != 0);
    const int modifiers = Values.HotKeyModifiers != nullptr ? *Values.HotKeyModifiers : 0;
    SetBox(CtrlBox, (modifiers & 2) != 0);
    SetBox(ShiftBox, (modifiers & 4) != 0);
    if (IsTypeOneOf(type, {TypeId::TButtonGraphic, TypeId::TDACombo, TypeId::TDAPIDButton})) {
        // The box is cleared after the stored flag was shown, so WriteBack stores 0 for these
        // types even if the flag was 1.
        FocusFrameBox.Uncheck();
        ::EnableWindow(FocusFrameBox, FALSE);
    }
    FillHotKeyCombo(HotKeyCombo, Values.HotKeyCode != nullptr ? *Values.HotKeyCode : 0);
}

void TGraphicSettingsControls::WriteBack(bool anyRows)
{
    if (Values.Beep != nullptr)
        *Values.Beep = BeepBox.IsChecked() ? 1 : 0;
    if (Values.FocusFrame != nullptr)
        *Values.FocusFrame = FocusFrameBox.IsChecked() ? 1 : 0;
    // Both boxes checked give 2 + 4 = 6. The value is built afresh, so no other bit of the old one
    // is kept.
    if (Values.HotKeyModifiers != nullptr)
        *Values.HotKeyModifiers =
            anyRows ? (CtrlBox.IsChecked() ? 2 : 0) + (ShiftBox.IsChecked() ? 4 : 0) : 0;
    // The old code is read as the fallback before it is overwritten.
    if (Values.HotKeyCode != nullptr)
        *Values.HotKeyCode = anyRows ? ChosenHotKey(HotKeyCombo, *Values.HotKeyCode) : 0;
}

void TGraphicSettingsControls::ApplyGeometry()
{
    if (Target.Graphic == nullptr)
        return;
    // Fields that Show made read-only or greyed still hold the text it put there, so they parse
    // back to the recorded values.
    const TGeometryFields typed = {ReadField(XEdit, Shown.X), ReadField(YEdit, Shown.Y),
                                   ReadField(WidthEdit, Shown.Width),
                                   ReadField(HeightEdit, Shown.Height)};
    ApplyGeometryInWindow(*Target.Graphic, Shown, typed, Target.Window, Target.Port);
}

void TGraphicSettingsControls::EditHint()
{
    if (Target.Graphic == nullptr || !EditHintText(Dialog, *Target.Graphic))
        return;
    if (Target.Project != nullptr)
        Target.Project->SetModified();
    if (Target.Window != nullptr)
        Target.Window->SetModified();
}
