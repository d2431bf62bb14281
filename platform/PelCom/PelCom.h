#pragma once
// PELCOM: stand-in for the maker's library of control-engine names, a DLL
// that the program imports by ordinal only (see PELCOM.def).
//
// Ordinal  Operation
//   213    PelComBrowseEngines    the engine browser: a modal dialog listing
//                                 the control engines the engine-definition
//                                 library knows, to choose one
//   244    PelComCheckEngineName  the engine-name check
//
// A control-engine name has 1 to 50 characters: a letter first, then
// letters, digits, '_' and '-'. Texts are 8-bit and NUL-terminated; the
// error codes' texts come from PELERR.dll.

#include <stdint.h>

#ifdef PELCOM_BUILD
#define PELCOM_API extern "C"
#else
#define PELCOM_API extern "C" __declspec(dllimport)
#endif

// Error codes of the name check, checked in this order.
enum : uint16_t {
    PelComNameEmpty = 1,            // no name, or an empty one
    PelComNameTooLong = 2,          // more than PelComMaxName characters
    PelComNameFirstNotLetter = 3,   // the first character is no letter
    PelComNameInvalidCharacter = 4, // a character other than a letter, digit, '_' or '-'
};

enum : int { PelComMaxName = 50 };

// Non-zero when the name is valid; otherwise 0 and, when error is given, the
// code of the first rule the name breaks in *error.
PELCOM_API int PelComCheckEngineName(const char* name, uint16_t* error);

// Shows the engine browser, owned by the calling thread's active window.
// Non-zero when the user chose an engine: its name is then in name, cut to
// size - 1 characters. 0 on Cancel, and without a dialog for a null buffer
// or a size below 1; the buffer is then untouched.
PELCOM_API int PelComBrowseEngines(char* name, int size);
