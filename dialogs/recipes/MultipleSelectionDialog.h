#pragma once
// TMultipleSelectionDialog: one value and one comment for several rows of
// the table values dialog, taken whole. OK takes them when the caller's
// check lets the value close the dialog; a value it refuses stays in its
// box.

#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <functional>
#include <string>

class TMultipleSelectionDialog : public TMMIDialog {
  public:
    // The check answers whether the value closes the dialog, and shows its
    // own refusal at the value box.
    using TValueCheck = std::function<bool(const std::string& value, owl::TEdit& valueEdit)>;
    TMultipleSelectionDialog(owl::TWindow* parent, TValueCheck check);

    // Takes the two texts when the check lets the value close the dialog.
    bool CanClose() override;
    const char* NameOf() const override { return "TMultipleSelectionDialog"; }

    // After OK.
    const std::string& GetValue() const { return Value; }
    const std::string& GetComment() const { return Comment; }

  private:
    TValueCheck Check;
    owl::TEdit ValueEdit;
    owl::TEdit CommentEdit;
    std::string Value;
    std::string Comment;
};
