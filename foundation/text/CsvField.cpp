#include "foundation/text/CsvField.h"

#include <cwchar>

int ReadCsvFieldW(wchar_t** cursor, wchar_t* field, int fieldSize)
{
    if (fieldSize > 0)
        field[0] = L'\0';
    if (cursor == nullptr || *cursor == nullptr)
        return -1;
    const wchar_t* comma = std::wcschr(*cursor, L',');
    if (comma == nullptr)
        return -1;
    const auto length = static_cast<int>(comma - *cursor);
    if (length >= fieldSize)
        return CsvFieldTooLong;
    std::wmemcpy(field, *cursor, static_cast<std::size_t>(length));
    field[length] = L'\0';
    *cursor += length + 1;
    return length;
}
