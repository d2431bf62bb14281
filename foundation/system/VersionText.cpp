/*
 * Version texts come from two kinds of source: the FileVersion string, fetched by one function and
 * parsed field by field by another, and binary numbers, from the fixed file information or a
 * packed 32-bit value. Both file routes load the whole version block first and copy out what they
 * need, since the block is freed on return. The binary routes meet in FormatVersion, while the
 * string route has its own letter table and may end without a letter.
 */
#include "foundation/system/VersionText.h"

#include "foundation/system/ModulePath.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The whole version block of a file; empty when it has none.
std::vector<BYTE> ReadVersionBlock(const char* path)
{
    const DWORD size = GetFileVersionInfoSizeA(path, nullptr);
    std::vector<BYTE> block(size);
    if (size == 0 || !GetFileVersionInfoA(path, 0, size, block.data()))
        block.clear();
    return block;
}

char ReleaseLetter(unsigned index) { return index <= 3 ? "ABRS"[index] : '?'; }

char SuffixLetter(unsigned suffix) { return suffix < 26 ? char('a' + suffix) : '?'; }

void FormatVersion(char* out, unsigned letterIndex, unsigned major, unsigned minor, unsigned suffix)
{
    // Two 16-bit numbers at their widest just fit: R65535.65535c is 13 characters, and the NUL
    // makes 14.
    std::snprintf(out, VersionTextSize, "%c%u.%u%c", ReleaseLetter(letterIndex), major, minor,
                  SuffixLetter(suffix));
}

// One field of a resource version string: blanks, then its digits (at most
// five, the width of a 16-bit number); the cursor ends after the comma that
// closes the field, or at the end of the text.
std::string ReadVersionField(const char*& cursor)
{
    while (*cursor == ' ')
        ++cursor;
    std::string digits;
    // A sixth digit is dropped, not carried into the next field: 123456 gives 12345, and the loop
    // below skips the 6 on its way to the comma.
    while (std::isdigit(static_cast<unsigned char>(*cursor)) && digits.size() < 5)
        digits += *cursor++;
    while (*cursor != '\0' && *cursor != ',')
        ++cursor;
    if (*cursor == ',')
        ++cursor;
    return digits;
}

char TypeLetter(const std::string& type)
{
    // The digits are compared as text, so 02 or an empty field gives no letter.
    if (type == "0")
        return 'A';
    if (type == "1")
        return 'B';
    if (type == "2")
        return 'R';
    return '\0';
}

} // namespace

int GetFileVersionText(const char* folder, const char* file, char** out)
{
    if (folder == nullptr || *folder == '\0' || file == nullptr || *file == '\0')
        return 0;
    const std::string path = std::string(folder) + file;
    std::vector<BYTE> block = ReadVersionBlock(path.c_str());
    if (block.empty())
        return 0;
    static const char* const queries[] = {
        "\\StringFileInfo\\040904B0\\FileVersion",
        "\\StringFileInfo\\04090000\\FileVersion",
        "\\StringFileInfo\\040904E4\\FileVersion",
    };
    for (const char* query : queries) {
        void* text = nullptr;
        UINT length = 0;
        if (VerQueryValueA(block.data(), query, &text, &length) && text != nullptr) {
            // The value may hold no NUL within its length, so the scan is bounded and the copy
            // gets its own.
            const std::size_t size = strnlen(static_cast<const char*>(text), length);
            *out = new char[size + 1];
            std::memcpy(*out, text, size);
            (*out)[size] = '\0';
            break;
        }
    }
    return 1;
}

void FormatVersionText(const char** source, char* out)
{
    const char* cursor = *source;
    // The reads must stay in this order, since each moves the same cursor on by one field. Past
    // the end of the text they give empty strings, and an empty build counts as 0, suffix 'a'.
    const std::string major = ReadVersionField(cursor);
    const std::string minor = ReadVersionField(cursor);
    const char letter = TypeLetter(ReadVersionField(cursor));
    const std::string build = ReadVersionField(cursor);
    *source = cursor;
    if (letter != '\0')
        std::snprintf(out, VersionTextSize, "%c%s.%s%c", letter, major.c_str(), minor.c_str(),
                      SuffixLetter(unsigned(std::atoi(build.c_str()))));
    else
        std::snprintf(out, VersionTextSize, "%s.%s", major.c_str(), minor.c_str());
}

bool ReadFixedFileInfo(const char* path, VS_FIXEDFILEINFO& info)
{
    std::vector<BYTE> block = ReadVersionBlock(path);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (block.empty()
        || !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &size)
        || fixed == nullptr || size < sizeof *fixed)
        return false;
    info = *fixed;
    return true;
}

void GetFileVersionText(char* out, const char* path)
{
    out[0] = '\0';
    VS_FIXEDFILEINFO info;
    if (!ReadFixedFileInfo(path != nullptr ? path : ModuleFileNameA(nullptr).c_str(), info))
        return;
    FormatVersion(out, HIWORD(info.dwProductVersionLS), HIWORD(info.dwProductVersionMS),
                  LOWORD(info.dwProductVersionMS), LOWORD(info.dwProductVersionLS));
}

void GetModuleVersionText(char* out, const char* moduleName)
{
    out[0] = '\0';
    if (HMODULE module = GetModuleHandleA(moduleName); module != nullptr)
        GetFileVersionText(out, ModuleFileNameA(module).c_str());
}

void FormatPackedVersion(char* out, std::uint32_t packed)
{
    // 0x0A050202 splits into 10, 5, 2 and 2, which also gives R10.5c.
    FormatVersion(out, (packed >> 8) & 0xFF, packed >> 24, (packed >> 16) & 0xFF, packed & 0xFF);
}
