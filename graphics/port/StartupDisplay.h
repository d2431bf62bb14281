#pragma once
// The program-wide graphics values: what drawing needs from the display
// before any window exists. They are made at program start and released
// when the application object goes.

#include "graphics/model/MMIPoint.h"

// Sizes the two selection-handle prototypes from the scroll-bar metrics,
// reads the display metrics and the default text height, builds the standard
// coordinate spaces, keeps the system icon size, registers the clipboard
// object format "CF_OGC" and fills the system colour table.
void InitGraphicsGlobals();
// Deletes the standard coordinate spaces that InitGraphicsGlobals built.
void ReleaseGraphicsGlobals();

// The id of the clipboard object format "CF_OGC"; registered on the first
// call when InitGraphicsGlobals has not run.
unsigned ClipboardObjectFormat();

// The system icon size as InitGraphicsGlobals found it.
TMMIPoint SystemIconSize();
