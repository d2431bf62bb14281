#pragma once
// What the attribute dialogs tell an attribute editor about where it runs,
// beside the tag pickers' modes (dialogs/tags/TagSelectionModes.h): set by
// the dialog that opens the editor, read by the editor while its window is
// created.

// The Visibility/Blink editor runs on a GIF picture, which shows or hides
// but does not blink: only the states a picture can take are offered.
extern bool GifVisibilityMode;
