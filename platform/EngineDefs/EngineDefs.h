#pragma once
// EngineDefs: stand-in for the maker's engine-definition library, a DLL that
// the program imports by name. It keeps one definition per control engine,
// named by the engine's name, in the local machine's registry:
//   HKLM\SOFTWARE\Vantik\Control Engines\<name>   "Address", "SecondAddress"
//                                                  (text)
//   HKLM\SOFTWARE\Vantik\Controllers\<name>       "Port", "TimeOut", "Retry"
//                                                  (32-bit numbers)
// and hands it out as a 1048-byte definition record. Texts are 8-bit and
// NUL-terminated; engine names are compared as the registry compares key
// names, without regard to case.

#include <stdint.h>

#ifdef ENGINEDEFS_BUILD
#define ENGINEDEFS_API extern "C"
#else
#define ENGINEDEFS_API extern "C" __declspec(dllimport)
#endif

// The definition record. Fields not listed are zero.
enum : int {
    EngineDefSize = 1048,
    // Primary and backup network address texts, NUL-terminated; a longer
    // registry text is cut to the field.
    EngineDefPrimaryAddress = 256,
    EngineDefBackupAddress = 512,
    EngineDefAddressSize = 256,
    // int32 fields.
    EngineDefPort = 1028,
    EngineDefRetry = 1032,
    EngineDefTimeout = 1044,
};

// Zeroes the record and fills it with the engine's definition; values the
// registry does not hold stay zero. 1 when the registry holds anything of the
// engine, else 0. A null name or record answers 0 (a null record is not
// touched).
ENGINEDEFS_API int ReadCDef(const char* engineName, void* record);

// Store one value of the engine's definition, creating its keys when needed;
// 1 when stored, 0 when the name is null or empty or the registry refused. A
// null address stores the empty text.
ENGINEDEFS_API int WriteCDefRetries(const char* engineName, int32_t retries);
ENGINEDEFS_API int WriteCDefTimeout(const char* engineName, int32_t timeout);
ENGINEDEFS_API int WriteCDefEnet1Address(const char* engineName, const char* address);
