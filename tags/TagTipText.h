#pragma once
// The text of a draw window's tag tip: one line per tag a selection reads
// ("Input: ") or writes ("Output: "). The draw window, the XY plot and the
// table all write into the same fixed buffer by the same rule; a graphic
// may also replace the whole text with its own.
//
// Every write is cut to the buffer: the text never holds more than
// TagTipTextSize - 1 bytes and always ends with its zero.

#include <cstddef>

class TTag;

// The size of the tip text buffer, its zero included.
inline constexpr std::size_t TagTipTextSize = 640;

// Whether the text takes no further lines: it ends with '>' ("<more>").
bool IsTagTipTextClosed(const char* text);

// Appends the line for the name. An empty text is started with the prefix
// and the name; an empty name is added as a further line. When the text and
// the name together would pass 499 bytes, "\r\n<more>" is appended instead,
// which closes the text. A closed text is left as it is.
void AppendTagTipLine(char* text, const char* name, bool output);

// The line for a control-engine tag, named as the engine shows it; any
// other tag, or none, adds nothing.
void AppendTagTipTag(char* text, const TTag* tag, bool output);

// The whole text replaced by the given one.
void ReplaceTagTipText(char* text, const char* replacement);
