#pragma once
// TCompletionComboBox: a combo box with an edit field that completes the
// typed text from its list while the user types. Each edit update looks up
// the first entry that begins with the text, shows it and selects the
// completed tail, so the next key replaces it. Delete and Backspace edit
// without completing. A blank cannot be typed: it opens or closes the list
// instead.

#include "owl/ComboBox.h"

class TCompletionComboBox : public owl::TComboBox {
  public:
    // The field combo box of the tag pickers, whose texts that contain '['
    // or begin with a digit (array indexes, numbers) are left as typed.
    static constexpr int FieldComboId = 9992;

    TCompletionComboBox(owl::TWindow* parent, int resourceId);
    ~TCompletionComboBox() override;

  protected:
    void SetupWindow() override;

  private:
    void EvEditUpdate();
    // Notes each key pressed in the edit field before the field handles it.
    static LRESULT CALLBACK EditKeyProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR data);
    // Whether the text is one the field combo box leaves alone.
    bool LeftAsTyped(const std::string& text) const;

    HWND EditField = nullptr;
    bool Complete = true;

    DECLARE_RESPONSE_TABLE(TCompletionComboBox);
};
