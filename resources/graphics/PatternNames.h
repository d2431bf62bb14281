#pragma once
// Resource names of the 8x8 brush pattern bitmaps, in the order of the brush
// styles 3 to 20 that draw them. Plain macros: the resource script includes
// this header as well as the code.

#define PATTERN_TEN "TEN"
#define PATTERN_FIFTEEN "FIFTEEN"
#define PATTERN_THIRTY "THIRTY"
#define PATTERN_FIFTY "FIFTY"
#define PATTERN_SEVENTY "SEVENTY"
#define PATTERN_EIGHTYFIVE "EIGHTYFIVE"
#define PATTERN_HORIZONTAL "HORIZONTAL"
#define PATTERN_THINHORZ "THINHORZ"
#define PATTERN_VERTICAL "VERTICAL"
#define PATTERN_THINVERT "THINVERT"
#define PATTERN_DIAGONAL "DIAGONAL"
#define PATTERN_THINDIAG "THINDIAG"
#define PATTERN_HATCH "HATCH"
#define PATTERN_THINHATCH "THINHATCH"
#define PATTERN_PEBBLE "PEBBLE"
#define PATTERN_THINPEBBLE "THINPEBBLE"
#define PATTERN_BRICK "BRICK"
#define PATTERN_DIAGONAL2 "DIAGONAL2"
