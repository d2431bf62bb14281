#pragma once
// String ids of the recipe file editor.

#define IDS_RECIPE_NO_TAG_TYPE 9850
