#pragma once
// TTagEdit: the line that shows the display text of a tag-bound attribute
// dialog's tag. It is never typed into: in text mode it is read-only, and a
// click on it switches its dialog to the inline picker (engine, item and
// field combos), hiding the line. It belongs to one TDynAttrTagDialog and
// shows and hides that dialog's picker controls.

#include "owl/Edit.h"

class TDynAttrTagDialog;

class TTagEdit : public owl::TEdit {
  public:
    // Sent to the dialog at each switch, wParam the new mode, lParam 0.
    static constexpr UINT ModeChangedMessage = WM_USER + 100;
    enum TMode : int { ComboMode = 0, TextMode = 1 };

    // Text mode, not changed.
    TTagEdit(TDynAttrTagDialog& dialog, int resourceId, int textLimit);

    // Switches between text mode and combo mode, shows the controls of the
    // mode and hides the others, sets the changed flag and tells the dialog.
    // Entering combo mode selects the engine and moves the focus into the
    // picker.
    void ToggleMode();
    // Text mode and read-only, without showing, hiding or telling anything.
    void SetTextMode();
    TMode GetMode() const { return Mode; }

    // Set at every switch; the dialog clears it once it has applied or
    // checked the text.
    bool IsChanged() const { return Changed; }
    void ClearChanged() { Changed = false; }
    // While a switch runs.
    bool IsSwitching() const { return Switching; }

  protected:
    void SetupWindow() override;

  private:
    // Entering combo mode: the engine selected (the only one, or the first
    // for an unconfigured tag), the picker filled and the focus in it.
    void EnterPicker();
    void EvLButtonDown(UINT modKeys, POINT point);

    // Sets the flag for its own life.
    class TSwitching {
      public:
        explicit TSwitching(bool& flag) : Flag(flag) { Flag = true; }
        ~TSwitching() { Flag = false; }
        TSwitching(const TSwitching&) = delete;
        TSwitching& operator=(const TSwitching&) = delete;

      private:
        bool& Flag;
    };

    TDynAttrTagDialog& Dialog;
    TMode Mode = TextMode;
    bool Changed = false;
    bool Switching = false;

    DECLARE_RESPONSE_TABLE(TTagEdit);
};
