#pragma once
// TCheckBox and TRadioButton: buttons with a check state. A button given a
// group box tells it of every click (TGroupBox::SelectionChanged) when its
// parent does not handle the click itself.

#include "owl/Button.h"

#include <cstddef>

namespace owl {

class TGroupBox;

class TCheckBox : public TButton {
  public:
    TCheckBox(TWindow* parent, int resourceId, TGroupBox* group = nullptr,
              TModule* module = nullptr);
    // Created as an automatic check box.
    TCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
              TGroupBox* group = nullptr, TModule* module = nullptr);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    UINT GetCheck() const;
    void SetCheck(UINT state);
    bool IsChecked() const { return GetCheck() == BST_CHECKED; }
    void Check() { SetCheck(BST_CHECKED); }
    void Uncheck() { SetCheck(BST_UNCHECKED); }
    TGroupBox* GetGroup() const { return Group; }

    // The check state as a 16-bit value (0, 1 or 2).
    std::size_t Transfer(void* buffer, TTransferDirection direction) override;

  protected:
    void BnClicked();

  private:
    TGroupBox* Group;

    DECLARE_RESPONSE_TABLE(TCheckBox);
};

class TRadioButton : public TCheckBox {
  public:
    TRadioButton(TWindow* parent, int resourceId, TGroupBox* group = nullptr,
                 TModule* module = nullptr);
    // Created as an automatic radio button.
    TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 TGroupBox* group = nullptr, TModule* module = nullptr);
};

} // namespace owl
