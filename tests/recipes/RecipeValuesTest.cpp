// The checks of values typed into the recipe editor, per table type: whole
// numbers within the type's range before an optional '|', the untouched
// prompts, and the variable values a block can hold.

#include "recipes/RecipeValues.h"

#include "recipes/RecipeText.h"

#include <gtest/gtest.h>

namespace {

using recipe_values::TValueCheck;

// Feeds typed values to the recipe_values checks and compares each answer with a table of cases.
// CheckTableValue sorts a text into accepted, prompt or invalid by the item type, while
// IsVariableValueAccepted gives a plain yes or no. Neither needs any set-up, so rows can be added
// in any order.
TEST(RecipeValues, TableValuesPerType)
{
    using namespace recipe_text;
    constexpr auto A = TValueCheck::Accepted;
    constexpr auto P = TValueCheck::Prompt;
    constexpr auto I = TValueCheck::Invalid;
    // The item type decides what a prompt is: "Enter Integer Value" is one for both integer tables
    // but ordinary text for a string table. 1e39 is refused because a float ends near 3.4e38.
    const struct {
        int ItemType;
        const char* Text;
        TValueCheck Check;
    } cases[] = {
        {IntegerTable, "", A},
        {IntegerTable, "-17", A},
        {IntegerTable, "2147483647", A},
        {IntegerTable, "2147483648", I},
        {IntegerTable, "-2147483648", A},
        {IntegerTable, "12|note", A},
        {IntegerTable, "--", I},
        {IntegerTable, "1-2", I},
        {IntegerTable, "-", I},
        {IntegerTable, "|x", I},
        {IntegerTable, "1,5", I},
        {IntegerTable, "1.5", I},
        {IntegerTable, " 5", I},
        {IntegerTable, "Enter Integer Value", P},
        {Integer64Table, "9223372036854775807", A},
        {Integer64Table, "9223372036854775808", I},
        {Integer64Table, "-9223372036854775808", A},
        {Integer64Table, "1-2", I},
        {Integer64Table, "Enter Integer Value", P},
        {FloatTable, "1.5", A},
        {FloatTable, "-.5e3", A},
        {FloatTable, "7", A},
        {FloatTable, "2.5|x", A},
        {FloatTable, "1.2.3", I},
        {FloatTable, "1e39", I},
        {FloatTable, "inf", I},
        {FloatTable, "0x10", I},
        {FloatTable, ".", I},
        {FloatTable, "1,5", I},
        {FloatTable, "Enter Float Value", P},
        {StringTable, "any | text, 1-2", A},
        {StringTable, "Enter Integer Value", A},
        {StringTable, "x Enter String Value", P},
        {Chart, "anything", A},
    };
    for (const auto& c : cases) {
        // The type is part of the trace because the same text, such as "1-2", occurs under more
        // than one type.
        SCOPED_TRACE(std::to_string(c.ItemType) + " " + c.Text);
        EXPECT_EQ(c.Check, recipe_values::CheckTableValue(c.ItemType, c.Text));
    }
}

TEST(RecipeValues, VariableValues)
{
    // Blanks alone are refused, but a leading blank before text is fine. A slash is refused only
    // in first place, where a recipe line would be a comment.
    const struct {
        const char* Value;
        bool Accepted;
    } cases[] = {
        {"12", true}, {" x", true}, {"a/b", true}, {"", false}, {"   ", false}, {"/x", false}, {"\t", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(c.Accepted, recipe_values::IsVariableValueAccepted(c.Value));
    }
}

} // namespace
