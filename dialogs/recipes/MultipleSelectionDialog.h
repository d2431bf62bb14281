#pragma once
// TMultipleSelectionDialog: one value and one comment for several rows of
// the table values dialog, taken whole; it checks nothing, its caller does.

#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <string>

class TMultipleSelectionDialog : public TMMIDialog {
  public:
    explicit TMultipleSelectionDialog(owl::TWindow* parent);

    // Takes the two texts; always true.
    bool CanClose() override;
    const char* NameOf() const override { return "TMultipleSelectionDialog"; }

    // After OK.
    const std::string& GetValue() const { return Value; }
    const std::string& GetComment() const { return Comment; }

  private:
    owl::TEdit ValueEdit;
    owl::TEdit CommentEdit;
    std::string Value;
    std::string Comment;
};
