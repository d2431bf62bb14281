#pragma once
// Reading the fields of a comma-separated line in place: imports of lists
// and settings walk a wide line field by field with one cursor.

// Answer of ReadCsvFieldW for a field that does not fit the caller's buffer.
inline constexpr int CsvFieldTooLong = -2;

// Copies the text from the cursor up to the next comma into field (size
// fieldSize characters, its NUL included), moves the cursor past the comma
// and answers the field's length. When no comma follows, field becomes
// empty, the cursor stays and the answer is -1. A field of fieldSize
// characters or more leaves field empty and the cursor where it was, and
// answers CsvFieldTooLong.
int ReadCsvFieldW(wchar_t** cursor, wchar_t* field, int fieldSize);
