/*
 * The overloads that fill a string do the scanning, and those with a caller's buffer run them on a
 * local string and then check that the result fits. The number readers and the skipping build on
 * the buffer form. A field counts only when a comma ends it, so the last field of a line needs one
 * too, and the cursor moves only past a field that was read.
 */
#include "foundation/text/CsvField.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <utility>

namespace {

// A field read whole, handed to a caller's buffer of fieldSize characters:
// one that does not fit puts the cursor back where it was.
int CopyFieldIn(wchar_t** cursor, wchar_t* start, const std::wstring& text, int length,
                wchar_t* field, int fieldSize)
{
    if (length < 0)
        return length;
    // The NUL needs a place as well: a buffer of 256 takes 255 characters and refuses 256.
    if (length >= fieldSize) {
        *cursor = start;
        return CsvFieldTooLong;
    }
    std::wmemcpy(field, text.c_str(), text.size() + 1);
    return length;
}

} // namespace

int ReadCsvFieldW(wchar_t** cursor, std::wstring& field)
{
    field.clear();
    if (cursor == nullptr || *cursor == nullptr)
        return -1;
    const wchar_t* comma = std::wcschr(*cursor, L',');
    if (comma == nullptr)
        return -1;
    const auto length = static_cast<int>(comma - *cursor);
    field.assign(*cursor, static_cast<std::size_t>(length));
    *cursor += length + 1;
    return length;
}

int ReadCsvFieldW(wchar_t** cursor, wchar_t* field, int fieldSize)
{
    if (fieldSize > 0)
        field[0] = L'\0';
    // The start is kept before the read moves the cursor, so that CopyFieldIn can put it back.
    // With a null cursor the read answers -1 and CopyFieldIn returns before using it.
    wchar_t* const start = cursor != nullptr ? *cursor : nullptr;
    std::wstring text;
    return CopyFieldIn(cursor, start, text, ReadCsvFieldW(cursor, text), field, fieldSize);
}

bool SkipCsvFieldsW(wchar_t** cursor, int count)
{
    wchar_t field[CsvFieldSize];
    for (int skipped = 0; skipped < count; ++skipped)
        if (ReadCsvFieldW(cursor, field, CsvFieldSize) < 0)
            return false;
    return true;
}

std::wstring QuoteCsvFieldW(const std::wstring& text)
{
    if (text.find_first_of(L",\"") == std::wstring::npos)
        return text;
    std::wstring quoted = L"\"";
    for (const wchar_t c : text) {
        quoted += c;
        if (c == L'"')
            quoted += c;
    }
    return quoted + L"\"";
}

int ReadQuotableCsvFieldW(wchar_t** cursor, std::wstring& field)
{
    if (cursor == nullptr || *cursor == nullptr || **cursor != L'"')
        return ReadCsvFieldW(cursor, field);
    std::wstring text;
    for (wchar_t* at = *cursor + 1; *at != L'\0'; ++at) {
        if (*at != L'"') {
            text += *at;
            continue;
        }
        if (at[1] == L'"') {
            // This steps onto the second quote of the pair and the loop's own step passes it, so
            // "a""b", reads as a"b.
            text += *at++;
            continue;
        }
        // A lone quote before anything but a comma means the field was not quoted as a whole:
        // "ab"c, falls through to the plain read, which keeps its quotes.
        if (at[1] != L',')
            break;
        field = std::move(text);
        *cursor = at + 2;
        return static_cast<int>(field.size());
    }
    return ReadCsvFieldW(cursor, field);
}

int ReadQuotableCsvFieldW(wchar_t** cursor, wchar_t* field, int fieldSize)
{
    if (fieldSize > 0)
        field[0] = L'\0';
    wchar_t* const start = cursor != nullptr ? *cursor : nullptr;
    std::wstring text;
    return CopyFieldIn(cursor, start, text, ReadQuotableCsvFieldW(cursor, text), field, fieldSize);
}

bool ReadCsvNumberW(wchar_t** cursor, long long low, long long high, long long& value)
{
    wchar_t field[CsvFieldSize];
    if (ReadCsvFieldW(cursor, field, CsvFieldSize) <= 0)
        return false;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // refuse a good number.
    errno = 0;
    value = std::wcstoll(field, &end, 10);
    return end != field && errno != ERANGE && value >= low && value <= high;
}

bool ReadCsvIntW(wchar_t** cursor, int& target)
{
    long long value = 0;
    if (!ReadCsvNumberW(cursor, INT_MIN, INT_MAX, value))
        return false;
    target = static_cast<int>(value);
    return true;
}
