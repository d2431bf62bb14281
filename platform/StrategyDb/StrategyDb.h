#pragma once
// StrategyDb: stand-in for the maker's strategy-database library, the
// library through which the program reads the control engines' strategy
// files. One source is built as two DLLs with the same entry points,
// exported by name:
//   VantikCdb.dll  takes four selector words; opens "<directory><name>.cdb"
//   PelCdb.dll     takes five selector words; opens "<directory><name>.idb"
// PelCdb.dll is also linked by the program at build time and called by
// ordinal: 6 closes (as CdbClose), 13 counts and 14 fetches objects (as
// CdbGetObjectCount and CdbGetAllObjects, five selector words). Its version
// resource is product version 10,5,2,1, file version text "R10.5b".
//
// Every entry point answers a 16-bit status, CdbOk or one of the failures
// below. A database handle is a 32-bit integer; CdbNoHandle means none. Texts
// are 8-bit and NUL-terminated. Several databases may be open at once, each
// read whole into memory when it opens; a file that breaks any rule below
// does not open (CdbMalformed) and costs no more memory than its own size.
//
// The strategy file (little-endian; "uint" unsigned, "int" signed):
//   Offset  Size  Field
//        0     8  "DSKSTRAT"
//        8     4  uint32 format: 1
//       12    12  date and time stamp: uint16 year (1..9999), month (1..12),
//                 day (1..31), hour (0..23), minute (0..59), second (0..59)
//       24    64  version text, NUL-terminated within the field
//       88     4  uint32 controller count C (at most CdbMaxControllers)
//       92     4  uint32 category count K (at most CdbMaxCategories)
//       96        C controller records of CdbControllerRecordSize bytes;
//                 each starts with the engine name, NUL-terminated within
//                 its first CdbControllerNameSize bytes
//        then K object categories, each:
//                20  five int32 selector words s1..s5
//                 4  uint32 record size R (1..CdbMaxRecordSize)
//                 4  uint32 record count N
//               N*R  the object records, as the library hands them out
//   The file ends with the last category; it is at most CdbMaxFileSize
//   bytes. No two categories have the same five selector words.
//
// A request names a category by its selector words: PelCdb.dll finds the
// category with all five words, VantikCdb.dll the first category whose first
// four words match its four. A category the file does not hold has no
// objects. For the categories the program reads (below) the library knows
// its record size, and a file whose category has another size is malformed;
// a caller's buffer of count records of that size is always large enough.

#include <stdint.h>

#if defined(VANTIKCDB_BUILD) || defined(PELCDB_BUILD)
#define STRATEGYDB_API extern "C"
#else
#define STRATEGYDB_API extern "C" __declspec(dllimport)
#endif

enum : int16_t {
    CdbOk = 0,
    CdbBadArgument = 1, // a null pointer, negative count or non-zero reserved word
    CdbCannotOpen = 2,  // no such file, or it cannot be read
    CdbMalformed = 3,   // the file breaks the format
    CdbBadHandle = 4,   // no open database has the handle
    CdbTooManyOpen = 5, // CdbMaxOpen databases are open already
    CdbOutOfRange = 6,  // first plus count goes beyond the records
};

enum : int32_t {
    CdbNoHandle = -1,
    CdbControllerRecordSize = 6458,
    CdbControllerNameSize = 51,
    // The date ("MM/DD/YY") and time ("HH:MM:SS") buffers each take this.
    CdbStampTextSize = 20,
    CdbVersionTextSize = 64,
    CdbMaxControllers = 1000,
    CdbMaxCategories = 256,
    CdbMaxRecordSize = 65536,
    CdbMaxOpen = 16,
    CdbMaxFileSize = 256 * 1024 * 1024,
};

// The entry points, as the program resolves them by name. The reserved words
// must be 0.
//
// CdbOpen: opens the strategy file of the name in the directory (which ends
// in "\"); *handle gets its handle, CdbNoHandle on failure.
using CdbOpenFn = int16_t (*)(int32_t* handle, const char* directory, const char* name,
                              int32_t reserved);
using CdbCloseFn = int16_t (*)(int32_t handle);
// The stamp as "MM/DD/YY" (the last two digits of the year) and "HH:MM:SS",
// each into CdbStampTextSize bytes.
using CdbGetDateTimeStampStrFn = int16_t (*)(int32_t handle, char* date, char* time);
// The version text into CdbVersionTextSize bytes.
using CdbGetVersionFn = int16_t (*)(int32_t handle, char* version);
using CdbGetObjectCount5Fn = int16_t (*)(int32_t handle, int32_t s1, int32_t s2, int32_t s3,
                                         int32_t s4, int32_t s5, int32_t reserved, int32_t* count);
using CdbGetObjectCount4Fn = int16_t (*)(int32_t handle, int32_t s1, int32_t s2, int32_t s3,
                                         int32_t s4, int32_t reserved, int32_t* count);
// count records of the category from record first on into buffer.
using CdbGetAllObjects5Fn = int16_t (*)(int32_t handle, int32_t s1, int32_t s2, int32_t s3,
                                        int32_t s4, int32_t s5, int32_t first, int32_t count,
                                        void* buffer);
using CdbGetAllObjects4Fn = int16_t (*)(int32_t handle, int32_t s1, int32_t s2, int32_t s3,
                                        int32_t s4, int32_t first, int32_t count, void* buffer);
using CdbGetControllerCountFn = int16_t (*)(int32_t handle, int32_t* count);
// The first count controller records into buffer (count records of
// CdbControllerRecordSize bytes).
using CdbGetAllControllersFn = int16_t (*)(int32_t handle, int32_t count, void* buffer);

// The object categories whose record size the library knows: the five
// selector words and the record sizes of VantikCdb.dll and PelCdb.dll. The
// program's strategy reader loads them in this order.
struct TCdbCategory {
    int32_t Selectors[5];
    int32_t VantikRecordSize;
    int32_t PelRecordSize;
};
inline constexpr TCdbCategory CdbKnownCategories[] = {
    {{0, 256, 0, 0, 0}, 328, 296},                              // charts
    {{0, 0, -36033, 0, 7}, 1973, 26213},                        // I/O units
    {{static_cast<int32_t>(0xF0000000), 0, 0, 0, 0}, 245, 268}, // digital points
    {{0, 3, 0, 0, 0}, 328, 399},                                // analog points
    {{0, 0, 0, 24632, 0}, 224, 266},                            // numeric variables
    {{0, 0, 0, 64, 0}, 346, 1255},                              // string variables
    {{0, 0, 0, 67328, 0}, 236, 278},                            // numeric tables
    {{0, 0, 0, 2048, 0}, 358, 1267},                            // string tables
    {{0, 516, 0, 0, 0}, 293, 389},                              // PID loops
    {{0, 120, 0, 0, 0}, 269, 269},                              // event/reactions
    {{0, 0, 0, static_cast<int32_t>(0x80000000), 0}, 240, 240}, // pointer variables
};

#if !defined(VANTIKCDB_BUILD) && !defined(PELCDB_BUILD)
// PelCdb.dll's entry points the program imports by ordinal.
STRATEGYDB_API int16_t PelCdbClose(int32_t handle);                                 // 6
STRATEGYDB_API int16_t PelCdbGetObjectCount(int32_t handle, int32_t s1, int32_t s2, // 13
                                            int32_t s3, int32_t s4, int32_t s5, int32_t reserved,
                                            int32_t* count);
STRATEGYDB_API int16_t PelCdbGetAllObjects(int32_t handle, int32_t s1, int32_t s2, // 14
                                           int32_t s3, int32_t s4, int32_t s5, int32_t first,
                                           int32_t count, void* buffer);
#endif
