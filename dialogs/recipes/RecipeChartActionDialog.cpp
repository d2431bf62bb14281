/*
 * Maps the entry's action to a radio button and back, an action of 2 being the button with id
 * RECIPE_CHART_ACTION_BASE + 2.
 */
#include "dialogs/recipes/RecipeChartActionDialog.h"

#include "recipes/RecipeEntries.h"
#include "resources/dialogs/recipes/RecipeEditorDialogIds.h"

#include <windows.h>

TRecipeChartActionDialog::TRecipeChartActionDialog(owl::TWindow* parent, ChartRecipeNode& entry)
    : TMMIDialog(parent, IDD_RECIPE_CHART_ACTION), Entry(entry)
{}

void TRecipeChartActionDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    CheckDlgButton(Handle, Entry.action + RECIPE_CHART_ACTION_BASE, BST_CHECKED);
}

bool TRecipeChartActionDialog::CanClose()
{
    TMMIDialog::CanClose();
    // Relies on the action buttons having consecutive ids from Stop to Continue.
    for (int id = IDX_RECIPE_CHART_STOP; id <= IDX_RECIPE_CHART_CONTINUE; ++id)
        if (IsDlgButtonChecked(Handle, id) == BST_CHECKED) {
            Entry.action = id - RECIPE_CHART_ACTION_BASE;
            break;
        }
    return true;
}
