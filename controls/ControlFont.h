#pragma once
// The caption font of a hosted control: made from a logical font with the
// default GUI font as fallback, chosen in the font dialog, stored in records
// and shown in reports.

#include "owl/Font.h"
#include "owl/ObjStream.h"

#include <windows.h>

#include <memory>
#include <string>

namespace owl {
class TWindow;
}

// The logical font of the system's default GUI font.
LOGFONTA DefaultGuiLogFont();

// A font from the logical font; when GDI cannot make one, the default GUI
// font's instead.
std::unique_ptr<owl::TFont> MakeControlFont(const LOGFONTA& logFont);

// A bold font of the face, ten points high on a device of the pixels per
// inch, in the default character set: the default font of lists.
LOGFONTA BoldListLogFont(const char* face, int pixelsPerInch);

// Same face, height, width, weight, italic, underline and strikeout; two
// nulls look alike, a null and a font do not.
bool FontsLookAlike(const owl::TFont* a, const owl::TFont* b);

// Runs the font dialog over the owner, starting from the font (the default
// GUI font for none). The chosen logical font after OK; false when
// cancelled.
bool ChooseControlFont(owl::TWindow* owner, const owl::TFont* font, LOGFONTA& chosen);

// A has-font word (1 or 0), then the 60-byte LOGFONTA when there is a font.
void WriteControlFont(owl::opstream& os, const owl::TFont* font);
// Null when the record holds no font.
std::unique_ptr<owl::TFont> ReadControlFont(owl::ipstream& is);

// A list's font field by field: height, width, escapement, orientation and
// weight as int32 words, the eight byte fields, then the face name as an
// embedded 8-bit string record.
void WriteLogFontFields(owl::opstream& os, const LOGFONTA& logFont);
// The fields into the logical font, its face name left empty; the face
// name read is returned, for the caller to check against LF_FACESIZE.
std::string ReadLogFontFields(owl::ipstream& is, LOGFONTA& logFont);

// A list's font lines in a report: face name, size (the logical height as
// stored), bold (the weights 600, 700 and 800), italic, underline and
// strikeout when there is a font, then whether the header uses it.
void WriteListFontReport(const owl::TFont* font, int useForHeader);

// The report's font block: "Button Font", then face name, size (the logical
// height as stored), bold, italic, underline and strikeout. Bold only for the
// weights 600 to 800.
void WriteControlFontReport(const owl::TFont& font);
