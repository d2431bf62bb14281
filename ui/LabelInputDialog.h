#pragma once
// TLabelInputDialog: the small box of a draw window's in-place text entry.
// It opens at a point of the screen with the size the caller gives, its one
// edit filling it in the caller's font, and edits the caller's wide buffer:
// the typed text goes back into it on OK, Cancel leaves it alone. Return
// accepts the text (OK); Control+Return starts a new line in it.

#include "owl/Edit.h"
#include "owl/Validator.h"
#include "ui/MMIDialog.h"

#include <windows.h>

#include <memory>

class TLabelInputDialog : public TMMIDialog {
  public:
    // (x, y) is the box's top-left corner on the screen. maxLength is the
    // buffer's capacity with the terminator: the edit takes maxLength - 1
    // characters. The validator checks the text on OK.
    TLabelInputDialog(owl::TWindow* parent, int x, int y, int width, int height, int maxLength,
                      wchar_t* buffer, owl::TModule* module = nullptr,
                      std::unique_ptr<owl::TValidator> validator = nullptr);
    ~TLabelInputDialog() override;

    // The edit shows its text in the font, which stays the caller's and
    // must outlive the box.
    void SetFont(HFONT font);
    // The text typed so far into the buffer, as OK would write it, for an
    // entry that is ended from outside the box.
    void KeepTypedText();

  protected:
    // The base's set-up, then the box on its point and size with the edit
    // filling it, in the font.
    void SetupWindow() override;
    void TransferData(owl::TTransferDirection direction) override;

  private:
    class TEntryEdit;

    int X;
    int Y;
    int Width;
    int Height;
    int MaxLength;
    wchar_t* Buffer;
    HFONT Font = nullptr;
    // Carries the entry limit and the validator, and takes Return as OK.
    std::unique_ptr<TEntryEdit> Edit;
};
