/*
 * Reads module paths and the current folder into strings sized to fit, and cuts a path back to its
 * folder. The narrow and wide forms share one template each, differing in the character type and
 * the system call passed in.
 */
#include "foundation/system/ModulePath.h"

namespace {

// GetModuleFileName truncates silently: grow the buffer until the name fits.
template <class Char, class Query>
std::basic_string<Char> QueryModuleFileName(HMODULE module, Query query)
{
    std::basic_string<Char> name(MAX_PATH, Char(0));
    for (;;) {
        const DWORD length = query(module, name.data(), DWORD(name.size()));
        if (length == 0)
            return {};
        // A truncated name reports the full buffer size, so only a smaller length proves a fit: a
        // 300-character path answers 260, then 300 in the 520-character buffer.
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        if (name.size() >= 32768)
            return {};
        name.resize(name.size() * 2);
    }
}

template <class Char>
std::basic_string<Char> ParentFolder(const std::basic_string<Char>& path)
{
    const auto slash = path.rfind(Char('\\'));
    if (slash == std::basic_string<Char>::npos)
        return {};
    return path.substr(0, slash);
}

} // namespace

std::string ModuleFileNameA(HMODULE module)
{
    return QueryModuleFileName<char>(module, GetModuleFileNameA);
}

std::wstring ModuleFileNameW(HMODULE module)
{
    return QueryModuleFileName<wchar_t>(module, GetModuleFileNameW);
}

std::string FolderOfPath(const std::string& path) { return ParentFolder(path); }

std::wstring FolderOfPath(const std::wstring& path) { return ParentFolder(path); }

std::string CurrentFolder()
{
    // The first call counts the terminating NUL and the second does not, so the resize drops it:
    // 8, then 7 for "C:\Work".
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}
