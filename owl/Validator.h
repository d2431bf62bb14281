#pragma once
// Validators: attached to an edit (TEdit::SetValidator), a validator refuses
// keys whose result it could never accept, and checks the whole text when the
// edit loses the focus to another control of its dialog and when the dialog
// is asked to close with OK. A refusal is shown as the validator's message.

#include <windows.h>

#include <bitset>
#include <string>

namespace owl {

class TValidator {
  public:
    virtual ~TValidator() = default;

    // Whether the text as typed so far may stand: the edit refuses a key
    // whose result fails.
    virtual bool IsValidInput(const std::string& text) const = 0;
    // Whether the complete text is acceptable.
    virtual bool IsValid(const std::string& text) const = 0;
    // Why a text was refused.
    virtual std::string ErrorText() const = 0;
    // Shows ErrorText in a message box owned by the window.
    void Error(HWND owner) const;
};

// How refusals are shown: the program sets its own message box; until then a
// plain box of the kit's box place (ModalBox.h) shows them.
using TValidatorErrorReporter = void (*)(HWND owner, const char* text, const char* caption);
// Returns the reporter set before, so that it can be put back.
TValidatorErrorReporter SetValidatorErrorReporter(TValidatorErrorReporter reporter);

// Accepts texts made only of the characters of a set. The set is written as
// single characters and ranges: "0-9:" is the digits and the colon; a '-'
// at either end of the set stands for itself.
class TFilterValidator : public TValidator {
  public:
    explicit TFilterValidator(const char* characterSet);

    bool IsValidInput(const std::string& text) const override;
    bool IsValid(const std::string& text) const override;
    std::string ErrorText() const override;

  private:
    std::bitset<256> Allowed;
};

// Accepts a whole number, with an optional sign, from minimum to maximum
// inclusive; typing is limited to digits and signs.
class TRangeValidator : public TFilterValidator {
  public:
    TRangeValidator(long minimum, long maximum);

    bool IsValid(const std::string& text) const override;
    std::string ErrorText() const override;

  private:
    long Minimum;
    long Maximum;
};

} // namespace owl
