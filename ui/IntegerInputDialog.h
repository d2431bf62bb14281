#pragma once
// TIntegerInputDialog: the one-line prompt for a whole number within a range,
// such as a pen width or a text height. It starts from a number. OK takes a
// text that does not start with an integer, which the caller then ignores;
// one that starts with a number outside the range keeps the prompt open with
// the range in the error balloon at the edit, titled with the caption.

#include "owl/Edit.h"
#include "ui/MMIInputDialog.h"

#include <optional>
#include <string>

class TIntegerInputDialog : public TMMIInputDialog {
  public:
    TIntegerInputDialog(owl::TWindow* parent, const char* caption, const char* prompt, int start,
                        int minimum, int maximum);

    bool CanClose() override;

    // After OK: the integer the text starts with; none when it starts with
    // none.
    std::optional<int> GetValue() const;

  private:
    // At most 10 characters, as many as an int needs with its sign.
    static constexpr int TextSize = 11;

    char Text[TextSize];
    std::string Title;
    int Minimum;
    int Maximum;
    owl::TEdit Field;
};
