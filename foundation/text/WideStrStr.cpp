/*
 * Wraps wcsstr, which must not be given null, with null checks.
 */
#include "foundation/text/WideStrStr.h"

#include <cwchar>

const wchar_t* WideStrStr(const wchar_t* text, const wchar_t* what)
{
    if (text == nullptr || what == nullptr)
        return nullptr;
    return std::wcsstr(text, what);
}
