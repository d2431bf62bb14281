#pragma once
// Resource ids of the recipe editor's sub-dialogs (table values, upload
// elements, multiple entry, chart action, variable). Plain macros: the
// resource script includes this header as well as the code.

#define IDD_RECIPE_TABLE_VALUES "RecipeTableValues"
#define IDD_RECIPE_UPLOAD_ELEMENTS "UploadRecipeElements2"
#define IDD_RECIPE_MULTIPLE_ENTRY "MultipleRecipeEntryDialog"
#define IDD_RECIPE_CHART_ACTION "RecipeChartAction"
#define IDD_RECIPE_VARIABLE "VariableAction"

// Both table dialogs.
#define IDL_RECIPE_ELEMENTS 103
#define IDE_RECIPE_VALUE_CELL 107
#define IDB_RECIPE_CONFIGURE_MULTIPLE 108
#define IDB_RECIPE_SELECT_ALL 105
#define IDB_RECIPE_SELECT_RANGE 106
#define IDE_RECIPE_COMMENT_CELL 199

// The multiple-entry and variable dialogs.
#define IDE_RECIPE_MULTIPLE_VALUE 102
#define IDE_RECIPE_COMMENT 401
#define IDS_RECIPE_VALUE_LABEL 402
#define IDE_RECIPE_VALUE 403

// The chart action dialog: an action code is its button's id - 400.
#define IDG_RECIPE_CHART_ACTION 501
#define IDX_RECIPE_CHART_STOP 502
#define IDX_RECIPE_CHART_SUSPEND 503
#define IDX_RECIPE_CHART_START 504
#define IDX_RECIPE_CHART_CONTINUE 505
#define RECIPE_CHART_ACTION_BASE 400
