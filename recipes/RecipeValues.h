#pragma once
// The checks of values typed into the recipe editor: a table element's value
// must be what the download parser reads back whole, a variable's value what
// a variable block can hold.

#include <cstdint>
#include <string>
#include <string_view>

namespace recipe_values {

enum class TValueCheck {
    Accepted,
    Prompt,  // the cell's untouched prompt: refused without a message
    Invalid, // refused with InvalidValueText
};

// A table element's value for the table's item type (5, 45, 6, 7). Empty
// text is accepted (the element is left out). For the numeric tables the
// text before an optional '|' must be one whole number within the type's
// range: an integer of 32 or 64 bits, or a decimal number a 32-bit float
// holds. A string passes unless it holds the prompt. Other types pass.
TValueCheck CheckTableValue(int itemType, std::string_view text);
// The message of an Invalid value of the item type.
const char* InvalidValueText(int itemType);

// The prompt an empty value cell shows for the item type.
const char* ValuePrompt(int itemType);

// Whether a variable block can hold the value: not empty, not only blanks
// (which would end the block), not beginning with '/' (a comment line).
bool IsVariableValueAccepted(std::string_view value);

// Why the line the editor writes for the value would be longer than the
// download reads: a message naming the line limit and the room it leaves
// for the value; "" when the line fits. A variable's value stands alone on
// its line; a table element's follows its index ("<index>:<value>").
std::string VariableLineTooLong(std::string_view value);
std::string ElementLineTooLong(std::int32_t index, std::string_view value);

} // namespace recipe_values
