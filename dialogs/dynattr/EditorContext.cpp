/*
 * Holds the flag's single definition; it starts false, the unrestricted mode.
 */
#include "dialogs/dynattr/EditorContext.h"

bool GifVisibilityMode = false;
