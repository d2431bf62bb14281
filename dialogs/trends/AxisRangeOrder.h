#pragma once
// The range check the chart dialogs share: an axis whose minimum is not
// below its maximum would be drawn upside down, or flat.

#include <windows.h>

// Whether minimum lies below maximum. When it does not, an error balloon
// under title at the minimum's edit, inside owner, says that the minimum
// must be less than the maximum, and the edit takes the focus.
bool CheckAxisRangeOrder(double minimum, double maximum, HWND minimumEdit, HWND owner,
                         const char* title);
