#pragma once
// TPasswordDialog: a new password typed twice, in two masked edits. OK takes
// the text only when both entries are the same, letter case included (two
// empty entries remove the password); otherwise a balloon at the first edit
// says they differ and the dialog stays open. Callers give the dialog their
// own caption.

#include "owl/Edit.h"
#include "ui/MMIDialog.h"

class TVantikStringW;

class TPasswordDialog : public TMMIDialog {
  public:
    // The password stays the caller's: the edits start with its text, and
    // it takes the new text on OK.
    TPasswordDialog(owl::TWindow* parent, TVantikStringW& password);

    int GetHelpContextId(int controlId) const override;
    bool CanClose() override;
    const char* NameOf() const override { return "TPasswordDialog"; }

  protected:
    void SetupWindow() override;

  private:
    TVantikStringW& Password;
    owl::TEdit Entry;
    owl::TEdit Confirmation;
};

// Edits a password kept scrambled: the dialog, with the caption, offers the
// clear text and OK stores the new text scrambled. Cancel keeps the stored
// password, as the engineer only declined to change it. True after OK.
bool EditScrambledPassword(owl::TWindow* parent, TVantikStringW& stored, const char* caption);
