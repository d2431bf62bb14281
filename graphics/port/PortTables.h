#pragma once
// The program-wide tables kept with the drawing port, one each for the
// whole run: the mouse cursors of the tools, and the setters of the brush
// pattern and font face tables that files and windows change.

#include <windows.h>

#include <string>

// Brush styles 21 to 30 take a pattern bitmap by resource name or number;
// other styles are ignored.
void SetPatternBitmapName(int style, const char* name);
void SetPatternBitmapId(int style, WORD id);

// Font kinds 11 to 20 take a face name (a copy; null empties the entry);
// other kinds are ignored.
void SetFontFaceName(int kind, const char* face);

// The cursor of each cursor kind 0 to 24. Kinds 15 to 24 can be changed,
// by resource name or number; the others are fixed.
void SetCursorName(int kind, const char* name);
void SetCursorId(int kind, WORD id);
// What a settable kind holds: its resource name, or an empty name and its
// resource number. False for the fixed kinds.
bool GetCursorSlot(int kind, std::string& name, WORD& id);
// The kind's cursor from the program's resources, else from the system's;
// null for kind 0 and kinds outside 0..24.
HCURSOR LoadToolCursor(int kind);
