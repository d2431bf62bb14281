#pragma once
// Reading the fields of a comma-separated line in place: imports of lists
// and settings walk a wide line field by field with one cursor.

#include <string>

// Answer of ReadCsvFieldW for a field that does not fit the caller's buffer.
inline constexpr int CsvFieldTooLong = -2;

// Copies the text from the cursor up to the next comma into field (size
// fieldSize characters, its NUL included), moves the cursor past the comma
// and answers the field's length. When no comma follows, field becomes
// empty, the cursor stays and the answer is -1. A field of fieldSize
// characters or more leaves field empty and the cursor where it was, and
// answers CsvFieldTooLong.
int ReadCsvFieldW(wchar_t** cursor, wchar_t* field, int fieldSize);
// The same for a field of any length, read whole into field.
int ReadCsvFieldW(wchar_t** cursor, std::wstring& field);

// A free text as an export writes it into a field: the text itself, or, when
// it holds a comma or a double quote, the text between double quotes with
// each of its quotes doubled, so that it reads back as one field.
std::wstring QuoteCsvFieldW(const std::wstring& text);

// Reads a field that QuoteCsvFieldW may have quoted: a field that begins
// with a double quote and whose closing quote is followed by a comma gives
// the text between the quotes, doubled quotes read as one. Any other field
// (one written before its text was quoted may begin with a quote too) is
// read as ReadCsvFieldW reads it. Answers and moves the cursor as
// ReadCsvFieldW does; a quoted text of fieldSize characters or more answers
// CsvFieldTooLong.
int ReadQuotableCsvFieldW(wchar_t** cursor, wchar_t* field, int fieldSize);
// The same for a text of any length, read whole into field.
int ReadQuotableCsvFieldW(wchar_t** cursor, std::wstring& field);

// The buffer size the imports read their fields into: 255 characters.
inline constexpr int CsvFieldSize = 256;

// Moves the cursor past count fields; false at the first one that is
// missing or does not fit a CsvFieldSize buffer.
bool SkipCsvFieldsW(wchar_t** cursor, int count);

// Reads a required number field as "%d," scans one: the field must begin
// with a decimal number (blanks and a sign before it allowed, anything after
// it ignored) that lies within [low, high]. False for a missing, empty,
// over-long or non-numeric field and for a number out of range; the cursor
// has then moved past any field it could read.
bool ReadCsvNumberW(wchar_t** cursor, long long low, long long high, long long& value);
// The same for a 32-bit int; target is set only when the field is good.
bool ReadCsvIntW(wchar_t** cursor, int& target);
