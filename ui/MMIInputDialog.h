#pragma once
// TMMIInputDialog: the program's one-line text prompt. It shows a caption, a
// prompt and one edit, masked in password mode, and edits the caller's
// buffer: the wide one when given, else the 8-bit one. OK writes the text
// back (after the validator, if any, accepted it); Cancel leaves the buffers
// untouched.

#include "owl/Edit.h"
#include "owl/Validator.h"
#include "ui/EditTextBuffer.h"
#include "ui/MMIDialog.h"

#include <memory>
#include <string>

class TMMIInputDialog : public TMMIDialog {
  public:
    // size is the capacity of the buffer used, in characters with the
    // terminator; the caption is cut to 99 characters. The validator checks
    // the plain edit's text on OK.
    TMMIInputDialog(owl::TWindow* parent, const char* caption, const char* prompt, char* buffer,
                    int size, wchar_t* wideBuffer = nullptr, bool password = false,
                    owl::TModule* module = nullptr,
                    std::unique_ptr<owl::TValidator> validator = nullptr);

    // Empties the visible edit and gives it the focus (after a wrong
    // password, say).
    void ClearInput();

  protected:
    // The base's set-up with the transfer in, then the caption and the plain
    // edit's limit.
    void SetupWindow() override;
    void TransferData(owl::TTransferDirection direction) override;
    // The visible edit's text as OK would write it back: at most size - 1
    // characters.
    std::wstring EnteredText() const;

  private:
    static constexpr int CaptionSize = 100;

    int VisibleEditId() const;

    std::string Prompt;
    TEditTextBuffer Text;
    char Caption[CaptionSize];
    bool Password;
    // The plain edit's object, made only to carry a validator.
    std::unique_ptr<owl::TEdit> ValidatedEdit;
};
