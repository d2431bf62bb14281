#pragma once
// TGraphicSettingsControls: the controls of a graphic's own settings that
// both graphic attribute dialogs show under the same ids: the type label,
// position and size, the hint, beep, focus frame and the hot key with its
// modifiers. The dialog shows the caller's values at set-up and writes them
// back only on OK (or the switch to the other dialog), when the typed
// position and size are also applied to the graphic; the hint goes into the
// graphic as soon as its prompt is left with OK.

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

// The graphic whose settings these are, the project and the draw window
// it is in, and that window's drawing port; all stay the caller's. Without
// a graphic the controls show and change nothing of one.
struct TSettingsGraphic {
    TConProject* Project;
    TGraphic* Graphic;
    TConDrawWindow* Window;
    TPort* Port;
};

class TGraphicSettingsControls {
  public:
    TGraphicSettingsControls(owl::TWindow* dialog, TGraphicSettingValues values,
                             TSettingsGraphic graphic);

    // Set-up. A button's hint is not edited here; a locked graphic's
    // position is read-only, and a locked graphic's or a GIF picture's size
    // too and greyed; a line drawn leftwards or upwards has its corners
    // swapped at once (the window shows its new position); a text label's
    // size is greyed. Buttons, combo boxes and PID buttons show no focus
    // frame of their own.
    void Show();
    // OK: the values written back; with no attribute rows at all the hot
    // key and its modifiers are 0.
    void WriteBack(bool anyRows);
    // OK: the typed position and size go to the graphic (a field that is
    // empty or no number keeps what it showed).
    void ApplyGeometry();
    // Hint...: the prompt on the graphic's hint. On OK the graphic takes it
    // at once, and the project and the window are marked modified: Cancel
    // of the dialog does not take it back.
    void EditHint();

  private:
    owl::TWindow* Dialog;
    TGraphicSettingValues Values;
    TSettingsGraphic Target;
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
