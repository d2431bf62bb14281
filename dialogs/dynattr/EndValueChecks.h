#pragma once
// The checks on OK that the size and position editors share: an end value
// read as a number or, for a tag of a 64-bit integer item, as a 64-bit
// integer; a deadband; the integer reading of a number text kept within
// int; and the three radios of the edge a size or movement keeps. Each
// refusal is a balloon at the edit, which gets the focus.

#include "dynattr/LinearAttr.h"

#include <windows.h>

#include <string>

namespace owl {
class TEdit;
}

// Reads an end value's edit into the attribute's text field and the float,
// or with int64 into the text field and the 64-bit value; required, under
// the title. Answers false at a refusal.
bool ReadEndValue(HWND owner, owl::TEdit& edit, bool int64, char (&text)[ValueTextSize],
                  float& value, TInt64Value& value64, const char* title);

// Reads a deadband's edit into its text field and float (balloon title
// "Deadband").
bool ReadDeadband(HWND owner, owl::TEdit& edit, char (&text)[DeadbandTextSize], float& value);

// Whether the integer reading of the text is an int; otherwise the balloon
// "Integer not within required range" titled "Value error" at the edit.
bool CheckIntegerReading(HWND owner, owl::TEdit& edit, const char* text);

// A percent or movement as its edit shows it: empty when not set (-1),
// else as an unsigned decimal.
std::string NotSetOrUnsignedText(int value);

// The edge radios: the first (left or top), the centre, the second (right
// or bottom), with consecutive ids from firstId, for edges 0, 1 and 2.
void CheckEdgeRadio(HWND dialog, int firstId, int edge);
// The edge of the checked radio; fallback when none is checked.
int CheckedEdge(HWND dialog, int firstId, int fallback);
