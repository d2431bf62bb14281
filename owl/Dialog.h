#pragma once
// TDialog: a dialog from a template, run modally (Execute) or modelessly
// (Create). OK and Cancel end it: OK only when CanClose agrees, after which
// TransferData moves the controls' data out; Cancel leaves the data alone.

#include "owl/Window.h"

namespace owl {

class TDialog : public TWindow {
  public:
    TDialog(TWindow* parent, const char* templateName, TModule* module = nullptr);
    TDialog(TWindow* parent, int templateId, TModule* module = nullptr);

    // Runs the dialog modally, a held mouse press ended first
    // (EndMousePress), owned by the window the modal-owner rule names for
    // the parent (ModalOwner.h); the value it ended with (IDOK, IDCANCEL,
    // ...).
    virtual int Execute();
    // Creates the dialog modelessly, its parent the owner.
    bool Create() override;
    // Creates the dialog modelessly from a copy of its template in memory
    // whose window style is replaced by style (a child page inside another
    // dialog, say). Whether the template carries a font stays as the
    // template has it, since the rest of its layout depends on that. The
    // template resource itself is left alone, so the same dialog still opens
    // as designed from it. False when the template is missing or the dialog
    // could not be created.
    bool CreateWithStyle(DWORD style);
    void Destroy(int returnValue = 0) override;
    bool PreProcessMsg(MSG& message) override;

    // Ends the dialog with a value: the modal loop returns it; a modeless
    // dialog is destroyed.
    void CloseWindow(int returnValue = 0) override;
    int GetReturnValue() const { return ReturnValue; }
    bool IsModal() const { return Modal; }

    void CmOk();
    void CmCancel();

  protected:
    // Controls' data in (Set), then the template's own set-up. A set-up that
    // gives one of the dialog's controls the focus keeps it there; otherwise
    // the dialog manager focuses the first tab-stop control.
    void SetupWindow() override;
    // Leaves the message to the system's dialog manager: the dialog
    // procedure then answers FALSE for it.
    LRESULT DefaultProcessing(const TEventInfo& info) override;
    // What OK does, ending with another value: when CanClose agrees, the
    // controls' data out (Get) and the dialog closed with the value.
    void CloseAccepted(int returnValue);

    // The procedure of every dialog of the kit; WM_INITDIALOG carries the
    // dialog object. Every other message is routed as a window's is
    // (HandleMessage: EvCommand, CleanupWindow, the response tables, the
    // controls), and answered as a dialog procedure answers: FALSE for what
    // was left to the dialog manager, the result itself for the messages
    // that take it so, else TRUE with the result in DWLP_MSGRESULT.
    static INT_PTR CALLBACK DialogProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
    // The template, as the dialog calls take it.
    const char* TemplateResource() const;

  protected:
    // Sets the dialog up; WM_INITDIALOG's answer: FALSE when the set-up
    // chose the focus, TRUE to let the dialog manager choose it. A base
    // that must act once the whole chain of SetupWindow overrides is done
    // wraps it.
    virtual INT_PTR InitDialog();

  private:
    class TUnansweredMark;

    // The dialog procedure's answer for a message other than WM_INITDIALOG.
    INT_PTR Answer(UINT msg, WPARAM wParam, LPARAM lParam);
    // Creates the modeless dialog from a template in memory.
    bool CreateIndirect(const DLGTEMPLATE* dialogTemplate);
    // Binds the dialog's controls that have objects to their handles.
    void AttachControls();

    const char* TemplateName = nullptr;
    int TemplateId = 0;
    bool Modal = false;
    int ReturnValue = 0;
    // The flag of the message being answered that default processing sets;
    // null while none is.
    bool* LeftToManager = nullptr;

    DECLARE_RESPONSE_TABLE(TDialog);
};

} // namespace owl
