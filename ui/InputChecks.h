#pragma once
// Shared checks of what the user typed, and the small text tests that the
// edit-field readers use. Results are ints: 1 for yes, 0 for no.

#include <windows.h>

#include <optional>

class TIndexBitSet;
class TVantikString;

// 1 when the value-type code (TValueType) is in the allowed set. Otherwise
// shows which types are expected and which was selected, in an exclamation
// box owned by owner, and answers 0.
int CheckTagBaseType(const TIndexBitSet& allowed, int type, HWND owner);

// Whether the decimal integer at the start of the text (blanks before it
// skipped, reading up to the first non-digit) is a 32-bit int whose sign the
// text shows: a text with a '-' anywhere must read negative, one without
// must not; a reading of 0 from a text with a '.' always passes. A reading
// beyond the range of int fails.
int IsIntegerTextInRange(const char* text);

// 1 when some character is not a digit, except a '-' as the very first
// character (when allowMinus) and one '.' (when allowDot). An empty or null
// text answers 0.
int IsBadNumberText(const char* text, int allowMinus, int allowDot);

// The integer a text starts with, as the C library reads it (blanks and a
// sign allowed, a number beyond int read as its nearer end); none when the
// text starts with anything else.
std::optional<int> LeadingInteger(const char* text);

// The whole text (blanks around it allowed) as a decimal int with an
// optional sign; none for any other text, an empty one, or a number beyond
// the range of int.
std::optional<int> WholeInteger(const char* text);

// The decimal floating-point number a text starts with, as the C library
// reads it; none when it starts with no number, or when the number is not a
// finite float (infinity, NaN, or beyond the float range).
std::optional<float> LeadingFiniteFloat(const char* text);

// 1 for a null or empty text, or one made only of spaces.
int IsBlankText(const char* text);
int IsBlankTextW(const wchar_t* text);

// The last character that is not a space; null when there is none.
const char* FindLastNonBlank(const char* text);

// The number of characters after the first '.', up to and including the
// last character that is not a space; 0 without a '.'.
int DecimalPlaces(const char* text);

// The text of a string id, held in one shared string that the next call
// overwrites.
const char* GetStringText(int id);

// The value printed with the given number of decimals ("%.2f" for 2); a
// negative count prints none.
void FormatFixed(double value, int decimals, TVantikString& out);
