#pragma once
// The start-up display object: what drawing needs from the display before
// any window exists. It runs at program start, after the picture helper
// library (platform/DaskelPng) has started GDI+, which drawing uses.

#include "graphics/model/MMIPoint.h"

// Sizes the two selection-handle prototypes from the scroll-bar metrics,
// reads the display metrics and the default text height, builds the standard
// coordinate spaces, keeps the system icon size, registers the clipboard
// object format "CF_OGC" and fills the system colour table.
void SetUpDisplay();

// The id of the clipboard object format "CF_OGC"; registered on the first
// call when SetUpDisplay has not run.
unsigned ClipboardObjectFormat();

// The system icon size as SetUpDisplay found it.
TMMIPoint SystemIconSize();
