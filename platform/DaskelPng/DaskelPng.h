#pragma once
// DaskelPng: stand-in for the maker's picture helper library, a DLL that the
// program imports by ordinal only (it exports no names; see DaskelPng.def).
// It brings up GDI+, which the picture objects decode and draw with, for the
// life of the process: the program initialises it at start, after COM, and
// shuts it down at exit. COM is the caller's to initialise.
//
// Ordinal  Operation
//   100    DaskelPngInitialize    starts GDI+
//   101    DaskelPngShutdown      stops GDI+

#ifdef DASKELPNG_BUILD
#define DASKELPNG_API extern "C"
#else
#define DASKELPNG_API extern "C" __declspec(dllimport)
#endif

// Starts GDI+ and answers 1, or 0 when GDI+ cannot start. Calls are counted:
// GDI+ starts with the first and stays up until as many shutdowns have been
// called. Not to be called from a DLL's entry point (GDI+ forbids it).
DASKELPNG_API int DaskelPngInitialize();
// Ends one initialisation; the last one stops GDI+. Without a matching
// initialisation it does nothing.
DASKELPNG_API void DaskelPngShutdown();
