#pragma once
// Strings of the main frame's menus: the item texts that change with the
// state of the frame and the active draw window, and the Resize Tool's
// prompt.

#define IDS_SHOW_TOOLBOX 3350
#define IDS_HIDE_TOOLBOX 3351
#define IDS_SHOW_GRID 3352
#define IDS_HIDE_GRID 3353
#define IDS_SHOW_GRID_CAPTION 3354
#define IDS_GRID_TOO_FINE 3355
#define IDS_TURN_SNAP_ON 3356
#define IDS_TURN_SNAP_OFF 3357

#define IDS_SCALE_WINDOW_PROMPT 3508
#define IDS_SCALE_WINDOW_CAPTION 3509
