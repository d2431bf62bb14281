#pragma once
// VantikTrnd: stand-in for the maker's SuperTrend time library, a DLL that
// the program imports by ordinal only (it exports no names; see
// VantikTrnd.def).
//
// Every time is a FILETIME of local time, 100-nanosecond units, worked on as
// one unsigned 64-bit count.
//
// Ordinal  Operation
//   100    VtrTimeToX               a time's x position on the graph
//   102    VtrAddMilliseconds       time later by n ms, in place
//   103    VtrSubtractMilliseconds  time earlier by n ms, in place
//   104    VtrAlignToDivision       time down onto a multiple of a division

#include <windows.h>

#include <stdint.h>

#ifdef VANTIKTRND_BUILD
#define VANTIKTRND_API extern "C"
#else
#define VANTIKTRND_API extern "C" __declspec(dllimport)
#endif

// 0 at the view start, width at start + span, linear and rounded down
// between and beyond, so a time before the start is negative; a result
// beyond the 32-bit range saturates. A span of 0 gives 0 up to the start and
// the width after it.
VANTIKTRND_API int32_t VtrTimeToX(FILETIME time, FILETIME viewStart, uint32_t spanMilliseconds,
                                  int32_t width);
VANTIKTRND_API void VtrAddMilliseconds(FILETIME* time, uint32_t milliseconds);
VANTIKTRND_API void VtrSubtractMilliseconds(FILETIME* time, uint32_t milliseconds);
// Rounds down; a division of 0 leaves the time as it is.
VANTIKTRND_API void VtrAlignToDivision(FILETIME* time, uint32_t divisionMilliseconds);
