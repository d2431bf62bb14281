#pragma once
// String ids of the imported pictures.

// A picture file that the picture loader does not accept.
#define IDS_PICTURE_BAD_FORMAT 3214
