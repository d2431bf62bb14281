#pragma once
// String ids of the drawing port's clipboard.

// A block of the graphics format that the paste refuses.
#define IDS_CLIPBOARD_PASTE_REFUSED 3215
