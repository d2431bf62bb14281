#pragma once
// What the rotate, size, position and slider attributes share: the texts
// typed in their editors, kept beside the numbers in fields of fixed size;
// the deadband test against the last accepted value; which end of a range a
// value has reached; and the names of the edge a size or movement keeps.
// The colour and visibility attributes share the number texts and the
// deadband's distance rule too; the text display and read-and-clear
// attributes share the wide texts of their records.

#include "foundation/text/Int64Value.h"

#include <cstddef>
#include <optional>
#include <string>

namespace owl {
class ipstream;
class opstream;
} // namespace owl

// The fields of the texts as typed: 21 characters for an end value or an
// angle, 11 for a deadband, each with its NUL.
inline constexpr std::size_t ValueTextSize = 22;
inline constexpr std::size_t DeadbandTextSize = 12;

// Copies the text into a field of size bytes, cut to fit; null is empty.
void CopyTextCut(char* field, std::size_t size, const char* text);
template <std::size_t Size>
void SetFieldText(char (&field)[Size], const char* text)
{
    CopyTextCut(field, Size, text);
}
// Reads an 8-bit string into a field of size bytes, cut to fit; a null
// string, or none on a failed stream, reads as empty.
void ReadTextCut(owl::ipstream& is, char* field, std::size_t size);
template <std::size_t Size>
void ReadFieldText(owl::ipstream& is, char (&field)[Size])
{
    ReadTextCut(is, field, Size);
}

// The first length characters of a wide text.
std::wstring CutWideText(std::wstring text, std::size_t length);
// A wide text of the newer records: its byte count as a stream word, then
// its UTF-16 characters without terminator. Count 0 reads as absent. Only
// the first length characters are kept (the rest is skipped), and the text
// ends at a NUL character. An odd or negative count, or one beyond the
// data, fails the stream.
std::optional<std::wstring> ReadWideTextCut(owl::ipstream& is, std::size_t length);
// Writes a text in that form; the empty text as count 0.
void WriteWideText(owl::opstream& os, const std::wstring& text);
// A wide text of the older records: an 8-bit string object in the ANSI code
// page, widened and cut to length characters. A null or empty string reads
// as absent.
std::optional<std::wstring> ReadAnsiTextCut(owl::ipstream& is, std::size_t length);

// Two 64-bit end values as four uint32, each low half first. Files older
// than "A8.6a" hold none: both read as 0.
void WriteInt64Ends(owl::opstream& os, const TInt64Value& first, const TInt64Value& second);
void ReadInt64Ends(owl::ipstream& is, TInt64Value& first, TInt64Value& second);

// A number as the reports print a float, "%f" (six decimals).
std::string FixedPointText(float value);
// A deadband as the reports show it, "%f".
std::wstring DeadbandReportText(float deadband);
// An 8-bit text widened as the reports show it.
std::wstring ReportText(const char* text);

// The leading decimal integer of a text (blanks and a sign may stand before
// it), 0 without digits; a number beyond the int range stops at its end.
int LeadingInt(const char* text);

// The deadband without its fraction as a 64-bit integer: 0 for one that is
// no number, the 64-bit range's end beyond it.
TInt64Value WholeDeadband(float deadband);

// Whether a value passes the deadband measured from the last accepted value:
// with deadband 0 it must differ from it, otherwise the distance must be at
// least the deadband. 64-bit values measure the 64-bit distance against the
// whole deadband.
bool PassesDeadband(double value, double last, float deadband);
bool PassesDeadband(const TInt64Value& value, const TInt64Value& last, float deadband);

// -1, 0 or 1 as a is below, equal to or above b, in every value form.
template <class Value>
int Order(const Value& a, const Value& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
int Order(const TInt64Value& a, const TInt64Value& b);

// The end of a range a value has reached. "toward" is the end whose result
// is the positive one (clockwise, right, down), "from" the other. When toward
// lies above from, a value at or above toward reaches it and one at or below
// from reaches from; reversed ends mirror this. Equal ends take every value:
// one at or below them counts as toward, any other as from.
enum class TRangeEnd { None, Toward, From };
template <class Value>
TRangeEnd ReachedEnd(const Value& value, const Value& toward, const Value& from)
{
    const bool towardAbove = Order(toward, from) > 0;
    if (towardAbove ? Order(value, toward) >= 0 : Order(value, toward) <= 0)
        return TRangeEnd::Toward;
    if (towardAbove ? Order(value, from) <= 0 : Order(value, from) >= 0)
        return TRangeEnd::From;
    return TRangeEnd::None;
}

// The edge a size or position attribute keeps: "Left", "Center", "Right"
// for the horizontal kinds (5, 7 and the horizontal slider 0), "Top",
// "Center", "Bottom" for the vertical ones (6, 8 and the vertical slider
// 1); any reference but 0 and 1 names the far edge. Other kinds are
// "Undefined".
const wchar_t* ReferenceName(int kind, int reference);
