#pragma once
// Resource ids of the recipe file editor (TCreateRecipeFileDialog). Plain
// macros: the resource script includes this header as well as the code.

#define IDD_CREATE_RECIPE "CreateRecipeDialog"
#define IDG_RECIPE_KIND 201
#define IDX_RECIPE_DOWNLOAD 202
#define IDX_RECIPE_UPLOAD 203
#define IDG_RECIPE_STRATEGY 204
#define IDC_RECIPE_STRATEGY 205
#define IDG_RECIPE_ENGINE 206
#define IDC_RECIPE_ENGINE 207
#define IDG_RECIPE_TABLE 208
#define IDC_RECIPE_TABLE 209
#define IDB_RECIPE_ADD_TABLE 210
#define IDG_RECIPE_CHARTS 211
#define IDC_RECIPE_CHART 212
#define IDB_RECIPE_ADD_CHART 213
#define IDG_RECIPE_VARIABLES 214
#define IDB_RECIPE_VARIABLE_KIND 215
#define IDC_RECIPE_VARIABLE 216
#define IDB_RECIPE_ADD_VARIABLE 217
#define IDE_RECIPE_TEXT 218
#define IDB_RECIPE_UNDO 219
#define IDB_RECIPE_REDO 221

// The recipe-file selection dialog (TEditRecipeFileDialog).
#define IDD_SELECT_RECIPE "SelectRecipeDialog"
#define IDG_SELECT_RECIPE_KIND 100
#define IDX_SELECT_RECIPE_DOWNLOAD 101
#define IDX_SELECT_RECIPE_UPLOAD 102
#define IDG_SELECT_RECIPE_FILE 103
#define IDE_SELECT_RECIPE_FILE 104
#define IDB_SELECT_RECIPE_BROWSE 105

// The recipe file validator (TValidateRecipeDialog).
#define IDD_VALIDATE_RECIPE "ValidaterecipeDialog"
#define IDB_VALIDATE_EDIT 101
#define IDX_VALIDATE_DOWNLOAD 102
#define IDG_VALIDATE_FILE 103
#define IDB_VALIDATE_BROWSE 104
#define IDE_VALIDATE_RESULTS 105
#define IDX_VALIDATE_UPLOAD 106
#define IDB_VALIDATE_RETEST 107
