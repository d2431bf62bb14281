#pragma once
// The drawing tools' command ids, shared by the main frame's tool commands,
// the tool palette, the accelerators and the draw windows, and the frame
// commands a draw window asks for itself. Plain macros: resource scripts
// include this header as well as the code.

#define CM_TOOL_SELECT 301
#define CM_TOOL_RECTANGLE 302
#define CM_TOOL_LINE 303
#define CM_TOOL_ROUND_RECT 304
#define CM_TOOL_ELLIPSE 305
#define CM_TOOL_POLYGON 306
#define CM_TOOL_POLYLINE 307
#define CM_TOOL_CURVE 308
#define CM_TOOL_DIVIDER 309
#define CM_TOOL_BITMAP 310
#define CM_TOOL_TEXT 311
#define CM_TOOL_ALARM 313
#define CM_TOOL_TREND 315
#define CM_TOOL_SUPERTREND 317
#define CM_TOOL_XY_PLOT 318
#define CM_TOOL_TABLE 319
#define CM_TOOL_RESIZE 320
#define CM_TOOL_BUTTON 321
#define CM_TOOL_COMBOBOX 322

// Back to the normal scale, and the zoom tool.
#define CM_NORMAL_SCALE 504
#define CM_ZOOM_TOOL 505

// "&Edit Dynamic Attributes...": a double-click with the Select tool.
#define CM_EDIT_DYNAMIC_ATTRIBUTES 234
