#pragma once
// TMMIDialog: the base of the program's dialogs. Over the kit dialog it adds
// context help (F1 and the Help button open the help file at the dialog's
// help context), focusing a control by id, a caller's caption in place of
// the template's, and placement by the project's dialog-centring option
// when the dialog opens.

#include "owl/Dialog.h"
#include "resources/TypeIds.h"

class TMMIDialog : public owl::TDialog {
  public:
    TMMIDialog(owl::TWindow* parent, const char* templateName, owl::TModule* module = nullptr);
    TMMIDialog(owl::TWindow* parent, int templateId, owl::TModule* module = nullptr);

    // The help context of a control, or of the whole dialog for -1; 0 when
    // there is none. Each dialog answers its own.
    virtual int GetHelpContextId(int controlId) const;
    // Moves the focus to the dialog's control with this id (posted, so it
    // happens once the current message is done); 0 when there is no such
    // control.
    virtual int FocusControl(int controlId);
    virtual int IsA() const { return TypeId::TMMIDialog; }
    virtual const char* NameOf() const { return "TMMIDialog"; }

  protected:
    // The kit's set-up, the caption given before the dialog opened (when
    // one was) in place of the template's, then, when the window has just
    // opened, the placement by the project's option.
    void SetupWindow() override;

  private:
    // Places the opened dialog: over the main frame when the option says so,
    // else as the option says with the parent as the reference window.
    void Place();
    // Opens the help file at the context, else with the fallback command.
    void ShowHelp(int context, UINT fallbackCommand);

    void EvEnterIdle(UINT source, HWND window);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void CmHelp();

    // The window the dialog last placed.
    HWND PlacedWindow = nullptr;

    DECLARE_RESPONSE_TABLE(TMMIDialog);
};
