#include "foundation/system/WideFilePath.h"

#include <windows.h>

namespace {

// The longest path the 8-bit calls take for a folder, whose name must leave
// room for an 8.3 file name in it.
constexpr std::size_t FolderPathLimit = MAX_PATH - 12;

constexpr wchar_t ExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t ExtendedSharePrefix[] = L"\\\\?\\UNC\\";

std::wstring WideOfAnsi(const char* text)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
    wide.resize(std::size_t(size) - 1);
    return wide;
}

// The full path; the path as it is when the system cannot make one.
std::wstring FullPathOf(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return path;
    full.resize(length);
    return full;
}

// The extended form of the path's full path; the path as it is when it has
// that form already.
std::wstring ExtendedForm(const std::wstring& path)
{
    if (path.rfind(ExtendedPrefix, 0) == 0)
        return path;
    const std::wstring full = FullPathOf(path);
    if (full.rfind(L"\\\\", 0) == 0)
        return ExtendedSharePrefix + full.substr(2);
    return ExtendedPrefix + full;
}

} // namespace

std::wstring WideFilePath(const char* path)
{
    const std::wstring wide = WideOfAnsi(path != nullptr ? path : "");
    return wide.size() < FolderPathLimit ? wide : ExtendedForm(wide);
}

std::wstring WideFolderPath(const char* folder)
{
    std::wstring extended = ExtendedForm(WideOfAnsi(folder != nullptr ? folder : ""));
    if (extended.back() != L'\\')
        extended += L'\\';
    return extended;
}
