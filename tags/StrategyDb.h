#pragma once
// The process-wide gateway to the strategy-database library. It picks the
// library file by the strategy file's extension ('C': VantikCdb.dll, four
// selector words; 'I': PelCdb.dll, five), loads it by name, resolves its
// entry points and keeps at most one database open: every user opens, reads
// and closes within one operation. Statuses are 16-bit; 0 is success.
//
// User-interface thread only; only the creation of the instance is guarded.

#include "platform/StrategyDb/StrategyDb.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace daskel {
class TFile;
}

struct TStrategyDb {
    // The loaded library; null when none is known.
    HMODULE Library;
    // The open database; -1 when none.
    std::int32_t DbHandle;
    // The open database came from VantikCdb.dll.
    std::uint8_t IsTypeC;
    CdbOpenFn FnOpen;
    CdbCloseFn FnClose;
    CdbGetDateTimeStampStrFn FnGetDateTimeStamp;
    CdbGetVersionFn FnGetVersion;
    // Both resolve CdbGetObjectCount and CdbGetAllObjects, called with five
    // or with four selector words.
    CdbGetObjectCount5Fn FnGetObjectCount5;
    CdbGetObjectCount4Fn FnGetObjectCount4;
    CdbGetAllObjects4Fn FnGetAllObjects4;
    CdbGetAllObjects5Fn FnGetAllObjects5;
    CdbGetControllerCountFn FnGetControllerCount;
    CdbGetAllControllersFn FnGetAllControllers;
};

// The one instance, reset on first use.
TStrategyDb& StrategyDbInstance();

// DbHandle -1, Library null, every other member zero.
void StrategyDbReset();

// Opens the database of the directory (ending in "\") and base name with the
// library that the first character of file's extension picks, closing an
// open one first. Both texts null: 0, nothing done. Another extension: *handle
// and the answer -1. A library that cannot be loaded: its message, -1.
// Else the library's status, and *handle the database's handle.
std::int16_t StrategyDbOpen(std::int32_t* handle, const char* directory, const char* baseName,
                            std::int32_t reserved, const daskel::TFile& file);
// Closes the open database: -1, with "Database handle mismatch", when handle
// names another one; -1 with no library; else the library's status. The
// library stays loaded.
std::int16_t StrategyDbClose(std::int32_t handle);
// Closes an open database, else frees a known library.
void StrategyDbRelease();

// The open database's entry points; the four-selector forms serve
// VantikCdb.dll (StrategyDbIsTypeC), the others PelCdb.dll.
std::int16_t StrategyDbGetDateTimeStamp(char* date, char* time);
std::int16_t StrategyDbGetVersion(char* text);
std::int16_t StrategyDbGetControllerCount(std::int32_t* count);
std::int16_t StrategyDbGetAllControllers(std::int32_t count, void* buffer);
std::int16_t StrategyDbGetObjectCount(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                      std::int32_t s4, std::int32_t s5, std::int32_t reserved,
                                      std::int32_t* count);
std::int16_t StrategyDbGetAllObjects(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                     std::int32_t s4, std::int32_t s5, std::int32_t first,
                                     std::int32_t count, void* buffer);
std::int16_t StrategyDbGetObjectCount4(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                       std::int32_t s4, std::int32_t reserved, std::int32_t* count);
std::int16_t StrategyDbGetAllObjects4(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                      std::int32_t s4, std::int32_t first, std::int32_t count,
                                      void* buffer);
bool StrategyDbIsTypeC();

// The record size of the category for the library that opened the database.
int StrategyDbRecordSize(const TCdbCategory& category);
// Every record of one object category of the open database, each of the
// record size of the library that opened it, in records; count records of
// size bytes. Which step failed otherwise (the memory not had counts as the
// fetch).
enum class TStrategyDbRead { Read, CountFailed, FetchFailed };
TStrategyDbRead StrategyDbReadCategory(const TCdbCategory& category, std::vector<std::uint8_t>& records,
                            std::int32_t& count, int& size);
