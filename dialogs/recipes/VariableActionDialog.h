#pragma once
// TVariableActionDialog: a recipe variable's comment and, in a download
// recipe, its value, stored into the entry on OK. The caption is the
// variable's name. A value must be one a variable block can hold: not
// empty, not only blanks, not beginning with '/', not so long that its line
// is longer than the download reads. The comment is taken whole, whatever
// its length; a refused value stays in its box.

#include "owl/Edit.h"
#include "ui/MMIDialog.h"

class VarRecipeNode;

class TVariableActionDialog : public TMMIDialog {
  public:
    // The entry stays the caller's.
    TVariableActionDialog(owl::TWindow* parent, VarRecipeNode& entry, bool isDownload);

    bool CanClose() override;
    const char* NameOf() const override { return "TVariableActionDialog"; }

  protected:
    void SetupWindow() override;

  private:
    VarRecipeNode& Entry;
    bool IsDownload;
    owl::TEdit CommentEdit;
    owl::TEdit ValueEdit;
};
