#pragma once
// Lists whose entries carry a number as item data: finding and selecting
// an entry by its data, and the refresh-group list of the dialogs that
// choose a refresh group.

#include <windows.h>

#include <initializer_list>

namespace owl {
class TComboBox;
class TListControl;
} // namespace owl

// The first entry whose item data is data, selected; -1, with the
// selection left as it was, when no entry has it.
int SelectItemData(owl::TListControl& list, LPARAM data);

// Adds the texts in order, each with its position plus firstData as its
// item data.
void AddItemsWithData(owl::TListControl& list, std::initializer_list<const char*> texts,
                      LPARAM firstData = 0);

// Adds the refresh groups 0 to 13 by their labels (name, then the period in
// parentheses), each with its group as item data; none without the
// project's refresh groups.
void FillRefreshGroupList(owl::TComboBox& list);
