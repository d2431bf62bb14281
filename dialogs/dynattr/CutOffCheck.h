#pragma once
// The check on OK of a value-range attribute's four cut-offs and its
// deadband, shared by the engine-driven attribute editors, with the entry
// checks that the editors of end values (rotate) share with it. Each refusal is
// a balloon at the offending edit, which gets the focus; the attribute
// keeps what was stored before it.

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace owl {
class TEdit;
}
class TValueRanges;
class TVantikString;

// The largest int that a float holds exactly, and every smaller one.
constexpr int FloatExactIntLimit = 16777215;

// Characters kept of a cut-off text, and of a deadband text.
constexpr int CutOffTextChars = 21;
constexpr int DeadbandTextChars = 11;

// Whether the left cut-off is not below the right one. The floats decide
// while both int readings lie within +-FloatExactIntLimit, where a float
// tells every int apart and keeps fractions; beyond it neighbouring ints
// share a float, so the ints decide.
bool CutOffsNotAscending(float leftFloat, int leftInt, float rightFloat, int rightInt);

// Whether the text is a decimal integer: an optional '-', then digits only,
// blanks allowed around it.
bool IsInt64IntegerText(const char* text);

// Reads a required 64-bit integer from the edit into its halves and its
// trimmed text, refusing under the title "Integer 64"; a text that is no
// integer is refused as missing rather than as out of the 64-bit range. A
// refused edit gets the focus.
bool ReadRequiredInt64Entry(HWND owner, owl::TEdit& edit, int chars, std::uint32_t& low,
                            std::uint32_t& high, std::string& text);

// How the check of number cut-offs (not the 64-bit ones) reports. The
// colour editor reads all four numbers before their int readings and
// refuses an order error with a balloon; the visibility editor checks each
// cut-off's int reading right after its number and refuses an order error
// with a warning box, after which the edit takes the focus.
enum class TCutOffCheckStyle { Balloons, OrderWarningBox };

// Reads the four cut-off edits into the ranges and checks that they rise
// left to right, then reads the deadband. With int64Tag the cut-offs are
// 64-bit integers (an empty or non-numeric one refused); otherwise numbers
// whose leading integer must be an int, stored as float and int. Answers
// false at the first refusal.
bool CheckCutOffs(HWND owner, const std::array<owl::TEdit*, 4>& cutOffs, owl::TEdit& deadband,
                  TValueRanges& ranges, bool int64Tag,
                  TCutOffCheckStyle style = TCutOffCheckStyle::Balloons);
