#pragma once
// String ids of the drawing port's clipboard.

// What a draw window tells when a paste brings nothing.
#define IDS_CLIPBOARD_PASTE_REFUSED 3215
