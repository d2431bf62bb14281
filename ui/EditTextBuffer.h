#pragma once
// A caller's text buffer as a dialog's edit shows and fills it: the wide
// buffer when one is given, else the 8-bit one.

#include <windows.h>

#include <string>

struct TEditTextBuffer {
    char* Narrow = nullptr;
    wchar_t* Wide = nullptr;
    // The capacity of the buffer used, in characters with the terminator.
    int Size = 0;

    // The buffer's text into the edit; the buffer is read only up to its
    // size, so that an unterminated one is never read past its end.
    void PutInto(HWND edit) const;
    // The edit's text back, cut to size - 1 characters.
    void TakeFrom(HWND edit) const;
    // The edit's text as TakeFrom would write it back, as wide text.
    std::wstring Entered(HWND edit) const;
};
