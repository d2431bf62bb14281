#pragma once
// The selection test of the group dialogs' list views: the first selected
// row, or, when none is selected, an error balloon at the list that says
// what to select.

#include "owl/ListViewCtrl.h"

// The first selected row of the list; -1, after the balloon with the title
// and text, when there is none.
int SelectedRowOrBalloon(const owl::TListViewCtrl& list, const char* title, const char* text);
