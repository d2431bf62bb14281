#pragma once
// The caption font of a hosted control: made from a logical font with the
// default GUI font as fallback, chosen in the font dialog, stored in records
// and shown in reports.

#include "owl/Font.h"
#include "owl/ObjStream.h"

#include <windows.h>

#include <memory>

namespace owl {
class TWindow;
}

// The logical font of the system's default GUI font.
LOGFONTA DefaultGuiLogFont();

// A font from the logical font; when GDI cannot make one, the default GUI
// font's instead.
std::unique_ptr<owl::TFont> MakeControlFont(const LOGFONTA& logFont);

// Runs the font dialog over the owner, starting from the font (the default
// GUI font for none). The chosen logical font after OK; false when
// cancelled.
bool ChooseControlFont(owl::TWindow* owner, const owl::TFont* font, LOGFONTA& chosen);

// A has-font word (1 or 0), then the 60-byte LOGFONTA when there is a font.
void WriteControlFont(owl::opstream& os, const owl::TFont* font);
// Null when the record holds no font.
std::unique_ptr<owl::TFont> ReadControlFont(owl::ipstream& is);

// The report's font block: "Button Font", then face name, size (the logical
// height as stored), bold, italic, underline and strikeout. Bold only for the
// weights 600 to 800.
void WriteControlFontReport(const owl::TFont& font);
