#pragma once
// TGraphicSettingsControls: the controls of a graphic's own settings that
// both graphic attribute dialogs show under the same ids: the type label,
// position and size, beep, focus frame and the hot key with its modifiers.
// The dialog shows the caller's values at set-up and writes them back only
// on OK (or the switch to the other dialog), when the typed position and
// size are also applied to the graphic.

#include "dialogs/dynattr/GraphicSettings.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"

class TConDrawWindow;
class TConProject;
class TGraphic;
class TPort;

// The values the caller owns: the beep and focus-frame flags (0 or 1), the
// hot key's virtual-key code and its modifier bits (2 Ctrl, 4 Shift).
struct TGraphicSettingValues {
    int* Beep;
    int* FocusFrame;
    int* HotKeyCode;
    int* HotKeyModifiers;
};

class TGraphicSettingsControls {
  public:
    TGraphicSettingsControls(owl::TWindow* dialog, TGraphicSettingValues values);

    // Set-up. A button's hint is not edited here; a locked graphic's
    // position is read-only, and a locked graphic's or a GIF picture's size
    // too and greyed; a line drawn leftwards or upwards has its corners
    // swapped at once (the window shows its new position); a text label's
    // size is greyed. Buttons, combo boxes and PID buttons show no focus
    // frame of their own.
    void Show(TGraphic& graphic, TConDrawWindow* window);
    // OK: the values written back; with no attribute rows at all the hot
    // key and its modifiers are 0.
    void WriteBack(bool anyRows);
    // OK: the typed position and size go to the graphic (a field that is
    // empty or no number keeps what it showed).
    void ApplyGeometry(TGraphic& graphic, TConDrawWindow* window, TPort* port);
    // Hint...: the prompt on the graphic's hint. On OK the graphic takes it
    // at once, and the project and the window are marked modified: Cancel
    // of the dialog does not take it back.
    void EditHint(TGraphic* graphic, TConProject* project, TConDrawWindow* window);

  private:
    owl::TWindow* Dialog;
    TGraphicSettingValues Values;
    owl::TStatic TypeLabel;
    owl::TEdit XEdit;
    owl::TEdit YEdit;
    owl::TEdit WidthEdit;
    owl::TEdit HeightEdit;
    owl::TCheckBox FocusFrameBox;
    owl::TCheckBox BeepBox;
    owl::TCheckBox CtrlBox;
    owl::TCheckBox ShiftBox;
    owl::TComboBox HotKeyCombo;
    TGeometryFields Shown;
};
