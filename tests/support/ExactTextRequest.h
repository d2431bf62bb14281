#pragma once
// A Replace Tags request's exact-text search, the text given once for both
// the tag names (8-bit) and the object texts (wide).

#include "tags/ReplaceTagRequest.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace testing_support {

inline void SetExactText(TReplaceTagRequest& request, const char* find, const char* replace)
{
    request.SearchFor = TReplaceTagRequest::SearchExactText;
    std::strcpy(request.FindString, find);
    std::strcpy(request.ReplaceString, replace);
    const std::wstring wideFind(find, find + std::strlen(find));
    const std::wstring wideReplace(replace, replace + std::strlen(replace));
    std::wcscpy(request.FindStringW, wideFind.c_str());
    std::wcscpy(request.ReplaceStringW, wideReplace.c_str());
}

} // namespace testing_support
