#pragma once
// PELERR: stand-in for the maker's error-text library, a DLL that the program
// imports by ordinal only (see PELERR.def).
//
// Ordinal  Operation
//     2    PelErrGetText   the text of an error code of PELCOM.dll's name
//                          check (PelCom.h)

#include <stdint.h>

#ifdef PELERR_BUILD
#define PELERR_API extern "C"
#else
#define PELERR_API extern "C" __declspec(dllimport)
#endif

// Writes the code's text into text, cut to size - 1 characters, and its
// whole length into *length when length is given. Non-zero when a text was
// written; 0, with nothing written, for an unknown code, a null buffer or a
// size below 1.
PELERR_API int PelErrGetText(uint16_t code, char* text, int size, int32_t* length);
