#pragma once
// Hexadecimal entries of numbers: "0x" or "0X" followed by hex digits and
// nothing else. The operator's fields take them beside decimal numbers.

#include <cstdint>
#include <optional>
#include <string>

// Whether the text is wholly a hexadecimal entry with at most maxDigits
// significant digits (leading zeros do not count).
bool IsHexEntry(const std::string& text, int maxDigits);

// A 32-bit entry's value: its digits as a signed 32-bit pattern
// ("0xFFFFFFFF" is -1); none for a text that is not such an entry.
std::optional<std::int32_t> HexEntryToInt32(const std::string& text);
