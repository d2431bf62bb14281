#include "ui/PasswordScramble.h"

#include "foundation/system/Registry.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/foundation/StringIds.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t KeyLength = 18;
using TScrambleKey = std::array<std::uint16_t, KeyLength>;

// The built-in key. Every low byte is below 130, so a printable character
// never becomes NUL in the 8-bit form.
constexpr TScrambleKey BuiltInKey = {0x2B17, 0x5C3A, 0x1D09, 0x7E44, 0x0F21, 0x3A5B,
                                     0x6C0E, 0x4F33, 0x1A62, 0x2D4D, 0x0B18, 0x5E71,
                                     0x3C27, 0x6A05, 0x0E56, 0x7B3F, 0x2968, 0x4C12};

// Room for the setting's text: 18 entries with their blanks, and slack.
constexpr int KeyTextSize = 256;
constexpr int MaxEntryDigits = 4;

bool IsPrintable(char c) { return c >= 32 && c <= 126; }

// No printable character may be shifted onto NUL, in either form (a wide
// result of 0 has a low byte of 0 as well).
bool KeepsPrintablesNonNull(unsigned long entry)
{
    for (int c = 32; c <= 126; ++c) {
        if (((c + entry) & 0xFF) == 0)
            return false;
    }
    return true;
}

// The setting's text as a key: exactly 18 hexadecimal numbers of one to four
// digits, blanks between and around them.
bool ParseKey(const char* text, TScrambleKey& key)
{
    const char* next = text;
    for (std::uint16_t& entry : key) {
        while (*next == ' ')
            ++next;
        if (!std::isxdigit(static_cast<unsigned char>(*next)))
            return false;
        char* end = nullptr;
        const unsigned long number = std::strtoul(next, &end, 16);
        if (end - next > MaxEntryDigits || !KeepsPrintablesNonNull(number))
            return false;
        entry = static_cast<std::uint16_t>(number);
        next = end;
    }
    while (*next == ' ')
        ++next;
    return *next == '\0';
}

TScrambleKey CurrentKey()
{
    char text[KeyTextSize] = {};
    TScrambleKey key;
    // The last byte stays NUL, so that a setting stored as another type than
    // a text still reads as a terminated text.
    if (ReadRegistryValueById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_PASSWORD_KEY, text, sizeof text - 1)
        && ParseKey(text, key))
        return key;
    return BuiltInKey;
}

// Each character shifted by its key entry (direction +1 scrambles, -1
// unscrambles), in the width of Unsigned: the low byte of the entry for 8-bit
// text, all of it for wide text.
template <class Unsigned, class Char>
std::basic_string<Char> Shifted(const Char* text, int direction)
{
    const TScrambleKey key = CurrentKey();
    std::basic_string<Char> shifted;
    for (std::size_t i = 0; text != nullptr && text[i] != Char(); ++i) {
        const auto entry = static_cast<Unsigned>(key[i < KeyLength ? i : 0]);
        const int moved = static_cast<Unsigned>(text[i]) + direction * entry;
        shifted += static_cast<Char>(static_cast<Unsigned>(moved));
    }
    return shifted;
}

} // namespace

int ScramblePassword(const char* plain, TVantikString& out)
{
    for (const char* c = plain; c != nullptr && *c != '\0'; ++c) {
        if (!IsPrintable(*c)) {
            ShowMessageBox(GetFocus(), "Password must contain only printable ASCII characters",
                           "Invalid Password", MB_ICONSTOP);
            return 0;
        }
    }
    out.Assign(Shifted<unsigned char>(plain, 1).c_str(), 0);
    return 1;
}

int UnscramblePassword(const char* scrambled, TVantikString& out)
{
    out.Assign(Shifted<unsigned char>(scrambled, -1).c_str(), 0);
    return 1;
}

int ScramblePasswordW(const wchar_t* plain, TVantikStringW& out)
{
    out.Assign(Shifted<std::uint16_t>(plain, 1).c_str(), 0);
    return 1;
}

int UnscramblePasswordW(const wchar_t* scrambled, TVantikStringW& out)
{
    out.Assign(Shifted<std::uint16_t>(scrambled, -1).c_str(), 0);
    return 1;
}
