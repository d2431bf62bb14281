#pragma once
// TInputDialog: asks for one line of text. The caller's buffer gives the
// starting text and, after OK, holds the text entered, cut to fit (the edit
// takes at most bufferSize - 1 characters). Cancel leaves the buffer alone.

#include "owl/Dialog.h"

#include <string>

namespace owl {

class TInputDialog : public TDialog {
  public:
    TInputDialog(TWindow* parent, const char* title, const char* prompt, char* buffer,
                 int bufferSize);

    const char* GetBuffer() const { return Buffer; }

  protected:
    // Caption, prompt and the buffer's text.
    void SetupWindow() override;
    void TransferData(TTransferDirection direction) override;

  private:
    std::string Prompt;
    char* Buffer;
    int BufferSize;
};

} // namespace owl
