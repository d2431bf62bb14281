#pragma once
// An entry point of a library loaded at run time, as the function pointer
// type the caller names.

#include <windows.h>

// Null when the library lacks the entry point.
template <class FunctionPointer>
FunctionPointer LibraryFunction(HMODULE library, const char* name)
{
    // Through the generic function type, which converts to any other.
    return reinterpret_cast<FunctionPointer>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}
