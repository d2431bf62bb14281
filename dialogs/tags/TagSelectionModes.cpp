/*
 * Defines the program-wide selection modes, which start out off, with field 0.
 */
#include "dialogs/tags/TagSelectionModes.h"

bool WriteMode = false;
bool DiscreteWriteMode = false;
bool ReadClearMode = false;
int ReadClearField = 0;
bool DiscreteSelection = false;
bool ValueSelection = false;
bool BitInValueMode = false;
bool GifVisibilityMode = false;
