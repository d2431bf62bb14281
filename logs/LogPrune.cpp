/*
 * Finds the log files in a folder that rollover naming could have produced and returns them oldest
 * first, ready for deletion from the front. Each directory entry must pass the attribute check,
 * the name check and an exclusive open before its creation time is read. An entry that fails any
 * step is left out, which keeps it from being pruned.
 */
#include "logs/LogPrune.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The rollover names before the extension: '#' a digit, '+' one digit or
// more, anything else that letter in any case.
constexpr const char* RolloverForms[] = {"RH+_######", "RD######", "RW######", "RM####",
                                         "RT+_##_##_##_##_##"};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool SameLetter(char a, char b)
{
    return std::toupper(static_cast<unsigned char>(a))
        == std::toupper(static_cast<unsigned char>(b));
}

// Walks form and stem together. For "RH+_######" and "RH12_345678", the '+' takes "12", then the
// underscore and six digits match and the stem is used up. Leftover characters fail the match.
bool MatchesForm(const char* form, const char* stem, std::size_t length)
{
    std::size_t at = 0;
    for (; *form != '\0'; ++form) {
        if (*form == '+') {
            const std::size_t start = at;
            while (at < length && IsDigit(stem[at]))
                ++at;
            if (at == start)
                return false;
        } else if (at >= length
                   || !(*form == '#' ? IsDigit(stem[at]) : SameLetter(*form, stem[at]))) {
            return false;
        } else {
            ++at;
        }
    }
    return at == length;
}

bool OlderFirst(const TLogFileEntry& a, const TLogFileEntry& b)
{
    const LONG order = CompareFileTime(&a.Created, &b.Created);
    if (order != 0)
        return order < 0;
    // Equal creation times are ordered by path, so the result does not depend on the directory's
    // order.
    return _stricmp(a.Path.c_str(), b.Path.c_str()) < 0;
}

} // namespace

bool IsRolloverFileName(const char* name, const char* ext)
{
    // The last dot splits the name, and ext is compared without its dot. A name with no dot never
    // matches.
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr || _stricmp(dot + 1, ext) != 0)
        return false;
    const std::size_t length = static_cast<std::size_t>(dot - name);
    return std::any_of(std::begin(RolloverForms), std::end(RolloverForms),
                       [&](const char* form) { return MatchesForm(form, name, length); });
}

std::vector<TLogFileEntry> CollectLogFiles(const std::string& folder, const char* ext)
{
    std::vector<TLogFileEntry> files;
    const std::string pattern = folder + "\\*.*";
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0
            || !IsRolloverFileName(found.cFileName, ext))
            continue;
        TLogFileEntry entry{folder + "\\" + found.cFileName, {}};
        // Share mode 0 makes the open fail while another handle is reading or writing the file, so
        // a log in use stays off the list.
        const HANDLE file =
            CreateFileA(entry.Path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        const BOOL timed = GetFileTime(file, &entry.Created, nullptr, nullptr);
        CloseHandle(file);
        if (timed)
            files.push_back(std::move(entry));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(files.begin(), files.end(), OlderFirst);
    return files;
}
