#pragma once
// Shared by the tests of the 8-bit and the wide string class: what a string
// holds, and a string of a given capacity holding a text.

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

namespace testing_support {

// The character type of a string class.
template <class String>
using CharOf =
    std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const String&>().GetText())>>;

// The string class of a character type.
template <class Char>
struct VantikStringOf;
template <>
struct VantikStringOf<char> {
    using Type = TVantikString;
};
template <>
struct VantikStringOf<wchar_t> {
    using Type = TVantikStringW;
};

// text null: the string must have no buffer.
template <class String>
void ExpectString(const String& s, const CharOf<String>* text, int capacity)
{
    using Text = std::basic_string<CharOf<String>>;
    EXPECT_EQ(s.Capacity(), capacity);
    if (text == nullptr) {
        EXPECT_EQ(s.GetText(), nullptr);
        EXPECT_EQ(s.Length(), 0);
        return;
    }
    ASSERT_NE(s.GetText(), nullptr);
    EXPECT_EQ(Text(s.GetText()), Text(text));
    EXPECT_EQ(s.Length(), static_cast<int>(Text(text).size()));
}

template <class Char>
typename VantikStringOf<Char>::Type Holding(const Char* text, int capacity)
{
    typename VantikStringOf<Char>::Type s(capacity);
    s.Assign(text, 0);
    return s;
}

} // namespace testing_support
