#pragma once
// TRecipeDataDialog: the values and comments of a download recipe's table
// elements, one row per index. A value cell takes only what
// ValidateValue accepts for the table's type and the row's line;
// "Configure Multiple..." gives several selected rows one value (the
// comment to the first of them), refused in its own dialog when some row
// cannot take it. OK makes every row with a value an element of the entry.

#include "dialogs/recipes/RecipeTableDialog.h"
#include "owl/Edit.h"

#include <string>

class TRecipeDataDialog : public TRecipeTableDialog {
  public:
    static constexpr int HelpContext = 5506;
    enum TColumn : int { IndexColumn = 0, ValueColumn = 1, CommentColumn = 2 };

    // typeCode is the table's item type (5, 45, 6, 7).
    TRecipeDataDialog(owl::TWindow* parent, int typeCode, int lastIndex, TableRecipeNode& entry);

    int GetHelpContextId(int) const override { return HelpContext; }
    bool CanClose() override;
    const char* NameOf() const override { return "TRecipeDataDialog"; }

    // Whether the value suits the table's type and its element line at
    // index fits the line limit (at the highest index of several rows, the
    // longest line); a refusal other than an untouched prompt is shown in a
    // balloon at the edit it was typed in.
    bool ValidateValue(const std::string& text, int index, owl::TEdit& typedIn);

  protected:
    void SetupWindow() override;

  private:
    bool EditsColumn(int column) const override;
    std::string StartText(int row, int column) const override;
    void SelectionCounted(int count) override;
    void CellEdited(int row, int column, const std::string& text) override;
    void CmConfigureMultiple();

    int TypeCode;

    DECLARE_RESPONSE_TABLE(TRecipeDataDialog);
};
