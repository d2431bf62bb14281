/*
 * Collects the buffer's strings, then joins the first to each later one unless it stands alone.
 */
#include "ui/SelectedFileNames.h"

#include <cwchar>

std::vector<std::wstring> SplitSelectedFileNames(const wchar_t* buffer)
{
    std::vector<std::wstring> strings;
    for (const wchar_t* next = buffer; next != nullptr && *next != L'\0';
         next += std::wcslen(next) + 1)
        strings.emplace_back(next);
    if (strings.size() < 2)
        return strings;
    std::wstring folder = strings.front();
    // The loop stops at an empty string, so the folder has a last character.
    if (folder.back() != L'\\')
        folder += L'\\';
    std::vector<std::wstring> paths;
    for (std::size_t name = 1; name < strings.size(); ++name)
        paths.push_back(folder + strings[name]);
    return paths;
}
