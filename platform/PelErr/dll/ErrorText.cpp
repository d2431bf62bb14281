// The texts of the name check's error codes (ordinal 2).

#include "platform/PelErr/PelErr.h"

#include "platform/PelCom/PelCom.h"

#include <cstring>

namespace {

// Looks up a fixed English text by error code and copies as much of it as fits into the caller's
// buffer; a code without a text changes neither the buffer nor the length.
const char* TextOf(uint16_t code)
{
    switch (code) {
        case PelComNameEmpty:
            return "The name is empty.";
        case PelComNameTooLong:
            return "The name has more than 50 characters.";
        case PelComNameFirstNotLetter:
            return "The name must begin with a letter.";
        case PelComNameInvalidCharacter:
            return "The name may hold only letters, digits, '_' and '-'.";
        default:
            return nullptr;
    }
}

} // namespace

int PelErrGetText(uint16_t code, char* text, int size, int32_t* length)
{
    const char* found = TextOf(code);
    if (found == nullptr || text == nullptr || size < 1)
        return 0;
    const std::size_t whole = std::strlen(found);
    // A text that does not fit gives up room for the NUL: with size 10, "The name is empty." (18
    // characters) keeps 9, while *length still gets 18.
    const std::size_t kept = whole < static_cast<std::size_t>(size) ? whole : size - 1;
    std::memcpy(text, found, kept);
    text[kept] = '\0';
    if (length != nullptr)
        *length = static_cast<int32_t>(whole);
    return 1;
}
