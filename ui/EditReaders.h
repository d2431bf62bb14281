#pragma once
// The edit-field reader: dialogs read the numbers typed into their edit
// controls through ReadField. It reads at most maxChars - 1 characters
// (maxChars at most 32), checks the text's form and the value's range, and
// stores the value; it answers 1 when the value is valid and stored, else 0
// (the value may then hold a partial reading). A refusal is shown as an
// error balloon at the edit, inside owner, titled with the caller's name for
// the field (its text, or its string id) and naming the exact reason; the
// edit gets the focus with its text selected.
//
// How a field is read is a TFieldRead value built where it is used:
//   ReadField(Handle, WidthEdit, width,
//             TFieldRead<int>(WidthChars, "Line Width").Required().Range(1, 1000));

#include <windows.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <type_traits>

class TVantikString;

namespace owl {
class TEdit;
}

// A float with the number of decimals the user typed. Its reading is
// required in itself (an empty or blank field is refused as missing); any
// text that starts with a number in range reads, and every other refusal
// says "Numeric value expected".
struct TFloatDecimals {
    float Value;
    int Decimals;
};

// A signed 64-bit integer as its low and high 32-bit halves, read from at
// most 62 characters whatever maxChars says. Its range is the whole 64-bit
// range: the refusal names it under the title "Value error" and leaves the
// focus where it is.
struct TInt64Halves {
    std::uint32_t Low = 0;
    std::uint32_t High = 0;
};

// The bounds a number type is checked against, and the ones it has when the
// caller names none. Long and unsigned long are 32 bits wide.
template <class T>
struct TFieldBounds {
    using Bound = T;
    static constexpr Bound Lowest = std::numeric_limits<T>::lowest();
    static constexpr Bound Highest = std::numeric_limits<T>::max();
};

// Bounds of an int; the balloon names their low bytes.
template <>
struct TFieldBounds<unsigned char> {
    using Bound = int;
    static constexpr Bound Lowest = 0;
    static constexpr Bound Highest = 255;
};

template <>
struct TFieldBounds<TFloatDecimals> {
    using Bound = float;
    static constexpr Bound Lowest = -FLT_MAX;
    static constexpr Bound Highest = FLT_MAX;
};

// The whole 64-bit range, which the reader checks by itself.
template <>
struct TFieldBounds<TInt64Halves> {
    using Bound = std::int64_t;
    static constexpr Bound Lowest = INT64_MIN;
    static constexpr Bound Highest = INT64_MAX;
};

// What an empty field means.
enum class TEmptyField {
    Read,     // the number's reader judges it (and refuses it as malformed)
    Missing,  // an empty or blank field is refused as missing
    NonEmpty, // only an empty field is refused as missing; blanks are read
    Passes,   // an empty field passes and leaves the value as it was
};

// How one field is read: its length, the balloon's title, what an empty
// field means, the bounds, and where the text read goes.
template <class T>
struct TFieldRead {
    using Bound = typename TFieldBounds<T>::Bound;

    TFieldRead(int maxChars, const char* title) : MaxChars(maxChars), Title(title) {}
    TFieldRead(int maxChars, int titleId) : MaxChars(maxChars), TitleId(titleId), TitleById(true) {}

    TFieldRead& Required()
    {
        Empty = TEmptyField::Missing;
        return *this;
    }
    TFieldRead& NonEmpty()
    {
        Empty = TEmptyField::NonEmpty;
        return *this;
    }
    // For a number the user may leave out.
    TFieldRead& Optional()
    {
        Empty = TEmptyField::Passes;
        return *this;
    }
    // The bounds the value must lie within; without them, its type's whole
    // range.
    TFieldRead& Range(Bound minimum, Bound maximum) requires(!std::is_same_v<T, TInt64Halves>)
    {
        Minimum = minimum;
        Maximum = maximum;
        return *this;
    }
    // The text read also goes into a buffer of maxChars characters.
    TFieldRead& TextTo(char* buffer)
    {
        Buffer = buffer;
        return *this;
    }
    TFieldRead& TextTo(TVantikString& text)
    {
        Text = &text;
        return *this;
    }
    // A float's text that holds a lower-case 'e' is read in exponent form;
    // any other, and every text after NoExponent, may hold only digits, one
    // '.' and a leading '-' between its blanks.
    TFieldRead& NoExponent() requires std::is_same_v<T, float>
    {
        Exponent = false;
        return *this;
    }

    int MaxChars;
    const char* Title = nullptr;
    int TitleId = 0;
    bool TitleById = false;
    TEmptyField Empty = TEmptyField::Read;
    Bound Minimum = TFieldBounds<T>::Lowest;
    Bound Maximum = TFieldBounds<T>::Highest;
    char* Buffer = nullptr;
    TVantikString* Text = nullptr;
    bool Exponent = true;
};

// Built for int, unsigned int, long, unsigned long, unsigned char (no form
// check: any text that starts with a number reads), float, TFloatDecimals
// and TInt64Halves.
template <class T>
int ReadField(HWND owner, owl::TEdit& edit, T& value, const TFieldRead<T>& how);
