#pragma once
// TRecipeUploadElementsDialog: which elements of a table an upload recipe
// reads back, each row with a check box and a comment. "Select All" checks
// every row and turns into "Clear All", which unchecks them. OK makes every
// checked row an element of the entry (with an empty value).

#include "dialogs/recipes/RecipeTableDialog.h"

class TRecipeUploadElementsDialog : public TRecipeTableDialog {
  public:
    static constexpr int HelpContext = 5507;
    enum TColumn : int { IndexColumn = 0, CommentColumn = 1 };

    TRecipeUploadElementsDialog(owl::TWindow* parent, int lastIndex, TableRecipeNode& entry);

    int GetHelpContextId(int) const override { return HelpContext; }
    bool CanClose() override;
    const char* NameOf() const override { return "TRecipeUploadElementsDialog"; }

  protected:
    void SetupWindow() override;

  private:
    bool EditsColumn(int column) const override { return column == CommentColumn; }
    void CellEdited(int row, int column, const std::string& text) override;
    void CmSelectAll();

    DECLARE_RESPONSE_TABLE(TRecipeUploadElementsDialog);
};
