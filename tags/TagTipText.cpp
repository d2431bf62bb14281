/*
 * Builds tip text in a caller's buffer, which must already hold a zero-terminated string when a
 * line is added. A tag is turned into its name and then into a line, and all text goes through one
 * bounded append. The text itself is the only state between calls: its last character tells
 * whether it is closed.
 */
#include "tags/TagTipText.h"

#include "tags/Quelan200Tag.h"

#include <cstring>

namespace {

// Longest text plus name that still takes a line of its own.
constexpr std::size_t LongestListed = 499;
constexpr const char* InputPrefix = "Input: ";
constexpr const char* OutputPrefix = "Output: ";
constexpr const char* LineBreak = "\r\n";
constexpr const char* MoreLine = "\r\n<more>";

// Appends what fits of the piece, keeping room for the zero.
void AppendBounded(char* text, const char* piece)
{
    std::size_t length = std::strlen(text);
    // Stops at length 639, so the zero still fits at index 639.
    for (; *piece != '\0' && length + 1 < TagTipTextSize; ++piece)
        text[length++] = *piece;
    text[length] = '\0';
}

} // namespace

bool IsTagTipTextClosed(const char* text)
{
    const std::size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == '>';
}

void AppendTagTipLine(char* text, const char* name, bool output)
{
    if (IsTagTipTextClosed(text))
        return;
    const char* prefix = output ? OutputPrefix : InputPrefix;
    const std::size_t length = std::strlen(text);
    if (length == 0 && name[0] != '\0') {
        AppendBounded(text, prefix);
        AppendBounded(text, name);
    } else if (length + std::strlen(name) > LongestListed) {
        // Prefix and line break are not counted: 490 bytes of text still take a 9-byte name, but a
        // 10-byte one ends up here.
        AppendBounded(text, MoreLine);
    } else {
        AppendBounded(text, LineBreak);
        AppendBounded(text, prefix);
        AppendBounded(text, name);
    }
}

void AppendTagTipTag(char* text, const TTag* tag, bool output)
{
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    if (engineTag == nullptr)
        return;
    // Zero-filled, so that the name reads as empty if GetName writes nothing.
    char name[TTag::NameBufferSize] = {};
    engineTag->GetName(name, nullptr);
    AppendTagTipLine(text, name, output);
}

void ReplaceTagTipText(char* text, const char* replacement)
{
    text[0] = '\0';
    AppendBounded(text, replacement);
}
