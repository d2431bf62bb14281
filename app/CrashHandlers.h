#pragma once
// The two crash handlers, one for unhandled exceptions and one to be called
// first for every exception. For an exception that is not one of the codes
// the handler lets pass, each appends the faulting thread's call stack to
// its abort log, writes a minidump and a short text of the exception into
// the abort-log folder, and aborts the process. Start-up installs neither.

#include <windows.h>

#include <string>

LONG WINAPI GlobalExceptionHandler(EXCEPTION_POINTERS* pointers);
LONG WINAPI VectoredExceptionHandler(EXCEPTION_POINTERS* pointers);

enum class TCrashHandler { Global, Vectored };

// True for the codes the handler answers at once with 1: the debug-output
// exceptions for both; the failed remote calls for the global handler,
// which sees them only when nothing handled them; thrown C++ exceptions for
// the vectored handler, which sees them before their catch blocks.
bool PassesException(TCrashHandler handler, DWORD code);

// Writes the crash report of the exception into the folder: a normal
// minidump of the process into "DaskelConf.basic.exe_<process id>_<time>.dmp"
// and its code and address into the same name with ".txt", the time given
// as "YYYY_MM_DD_hh_mm_ss.mmm". A file that cannot be written is left out.
void WriteCrashReport(EXCEPTION_POINTERS* pointers, const std::string& folder,
                      const SYSTEMTIME& time);
