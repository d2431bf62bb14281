/*
 * Moves text between a caller's buffer and an edit control; Wide wins over Narrow when both are
 * set, and a Size below 1 leaves both sides untouched.
 */
#include "ui/EditTextBuffer.h"

#include <cstring>
#include <cwchar>
#include <string>

void TEditTextBuffer::PutInto(HWND edit) const
{
    if (Size < 1)
        return;
    // An unterminated buffer of Size 8 gives 7 characters.
    if (Wide != nullptr)
        SetWindowTextW(edit, std::wstring(Wide, wcsnlen(Wide, Size - 1)).c_str());
    else if (Narrow != nullptr)
        SetWindowTextA(edit, std::string(Narrow, strnlen(Narrow, Size - 1)).c_str());
}

void TEditTextBuffer::TakeFrom(HWND edit) const
{
    if (Size < 1)
        return;
    if (Wide != nullptr)
        GetWindowTextW(edit, Wide, Size);
    else if (Narrow != nullptr)
        GetWindowTextA(edit, Narrow, Size);
}

std::wstring TEditTextBuffer::Entered(HWND edit) const
{
    if (Size < 1)
        return {};
    std::wstring text(static_cast<std::size_t>(Size), L'\0');
    // The returned count excludes the terminator, so the unused tail goes.
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), Size)));
    return text;
}
