#pragma once
// Rows for a list view that sorts its rows by text as they are inserted
// (LVS_SORTASCENDING). The list finds a new row's place by comparing it
// with its rows from the top, without regard to case: rows given in
// descending order stop at the first row each, where ascending or
// unordered rows pass most rows before (50 million comparisons for 10,000
// rows). The rows end in the order that inserting them as given would
// leave, as a new row goes before the rows whose texts equal its own.

#include <windows.h>

#include <algorithm>
#include <vector>

// Puts the rows into that descending order; textOf(row) is the row's wide
// text.
template <class TRow, class TTextOf>
void OrderForSortedListView(std::vector<TRow>& rows, TTextOf textOf)
{
    std::stable_sort(rows.begin(), rows.end(), [&textOf](const TRow& a, const TRow& b) {
        return lstrcmpiW(textOf(a), textOf(b)) > 0;
    });
}
