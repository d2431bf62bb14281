#pragma once
// TDlgEditAscii: an edit of a dialog template that takes ASCII input only:
// typed characters and pasted text outside 7-bit ASCII are refused with a
// beep. A validator (a kit filter validator such as "0-9:") narrows the
// accepted keys further. It keeps a caller's value and an initial text,
// which it shows when it is set up.

#include "foundation/text/VantikString.h"
#include "owl/Edit.h"

#include <cstdint>

class TDlgEditAscii : public owl::TEdit {
  public:
    // textLimit counts the terminating NUL: 6 lets the user type 5
    // characters.
    TDlgEditAscii(owl::TWindow* parent, int resourceId, int textLimit, std::intptr_t userValue,
                  const char* initialText);

    std::intptr_t GetUserValue() const { return UserValue; }
    const TVantikString& GetInitialText() const { return InitialText; }
    bool IsSetUp() const { return SetUpMark != 0; }

  protected:
    void SetupWindow() override;
    LRESULT EvAsciiChar(WPARAM character, LPARAM keyData);
    LRESULT EvPaste(WPARAM, LPARAM);

  private:
    std::intptr_t UserValue;
    TVantikString InitialText{16};
    std::uint32_t SetUpMark = 0;

    DECLARE_RESPONSE_TABLE(TDlgEditAscii);
};
