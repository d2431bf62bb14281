#pragma once
// The operator's prompt for a Send Discrete attribute: the attribute's
// message and two buttons, captioned with its set and clear texts where it
// has them; the button pressed becomes the attribute's action (Set or
// Clear) and closes the prompt with OK. When the draw window's contents
// were unloaded meanwhile, either button closes it without touching the
// attribute.

#include "ui/MMIDialog.h"

class TDynAttrSendDiscrete;
class TMMIDrawWindow;

class TPromptDiscreteDialog : public TMMIDialog {
  public:
    // The window is also the dialog's parent.
    TPromptDiscreteDialog(TMMIDrawWindow* window, TDynAttrSendDiscrete* attribute);

    int GetHelpContextId(int controlId) const override;

  protected:
    void SetupWindow() override;
    bool CanClose() override { return true; }
    void CmSet();
    void CmClear();

  private:
    void Choose(int action);

    TMMIDrawWindow* Window;
    TDynAttrSendDiscrete* Attribute;
    HWND MessageHandle = nullptr;
    HWND SetButton = nullptr;
    HWND ClearButton = nullptr;

    DECLARE_RESPONSE_TABLE(TPromptDiscreteDialog);
};
