#pragma once
// TLabelInputDialog: the small box of a draw window's in-place text entry.
// A borderless box at a point of the screen with the size the caller gives,
// its one edit filling it in the caller's font, editing the caller's wide
// buffer: the typed text goes back into it on OK, Cancel leaves it alone.
// Enter commits the text (OK), and so does a click elsewhere in the
// program: the box commits when another of its windows takes the
// activation. Control+Enter stays with the edit.
// One box exists at a time.

#include "owl/Edit.h"
#include "owl/Validator.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <memory>

class TLabelInputDialog : public TMMIDialog {
  public:
    // (x, y) is the box's top-left corner on the screen. maxLength is the
    // buffer's capacity with the terminator: the edit takes maxLength - 1
    // characters. A validator checks the text on OK. The parent gets the
    // focus back when the text is taken.
    TLabelInputDialog(owl::TWindow* parent, int x, int y, int width, int height, int maxLength,
                      wchar_t* buffer, owl::TModule* module = nullptr,
                      std::unique_ptr<owl::TValidator> validator = nullptr);
    ~TLabelInputDialog() override;

    // The edit shows its text in the font, which stays the caller's and
    // must outlive the box.
    void SetFont(HFONT font);
    // Empties the edit and gives it the focus.
    void ClearText();
    // The text typed so far into the buffer, as OK would write it, for an
    // entry that is ended from outside the box.
    void KeepTypedText();

  protected:
    // The base's set-up, the edit's procedure replaced, the entry limit,
    // then the box on its point and size with the edit filling it, in the
    // font.
    void SetupWindow() override;
    // Set: the buffer's text into the edit. Get: the edit's text into the
    // buffer, the mouse let go and the focus back to the parent.
    void TransferData(owl::TTransferDirection direction) override;

  private:
    // Enter without Control is handed to the box, which the dialog manager
    // turns into OK; every other message is the edit's own.
    static LRESULT CALLBACK EditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam);
    // The box losing activation to another window of the program commits
    // the text as Enter does.
    LRESULT EvNcActivate(WPARAM active, LPARAM);
    LRESULT EvActivationLost(WPARAM, LPARAM);
    // The edit gets its own procedure back while it still exists.
    LRESULT EvDestroy(WPARAM, LPARAM);
    void RestoreEditProc();

    // The edit's own procedure while the box has replaced it.
    static WNDPROC EditOwnProc;

    int MaxLength;
    wchar_t* Buffer;
    int X;
    int Y;
    int Width;
    int Height;
    HWND EditHandle = nullptr;
    HFONT Font = nullptr;
    // Built only to carry a validator.
    std::unique_ptr<owl::TEdit> ValidatedEdit;

    DECLARE_RESPONSE_TABLE(TLabelInputDialog);
};
