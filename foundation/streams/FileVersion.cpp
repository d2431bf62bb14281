#include "foundation/streams/FileVersion.h"

#include "foundation/text/VantikString.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

TVantikString* CurrentFileVersion = nullptr;

namespace {

const char* const PrefixLetters = "ABRS";

// The version starts at the first prefix letter; null when there is none.
const char* FindPrefix(const char* text)
{
    if (text == nullptr)
        return nullptr;
    for (; *text != '\0'; ++text)
        if (std::strchr(PrefixLetters, *text) != nullptr)
            return text;
    return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

bool StartsWithDigit(const char* text) { return text != nullptr && IsDigit(text[0]); }

// The text after the next '.' from text on; null when the text ends before
// another number could follow ("2" or "2.").
const char* AfterNextDot(const char* text)
{
    const char* dot = std::strchr(text, '.');
    return dot != nullptr && dot[1] != '\0' ? dot + 1 : nullptr;
}

// The version of the file being read; empty while no project exists.
const char* CurrentVersionText()
{
    return CurrentFileVersion != nullptr && CurrentFileVersion->GetText() != nullptr
        ? CurrentFileVersion->GetText()
        : "";
}

} // namespace

TFileVersionScope::TFileVersionScope()
{
    if (CurrentFileVersion == nullptr) {
        CurrentFileVersion = new TVantikString("");
        Made = true;
        return;
    }
    Kept = CurrentVersionText();
}

TFileVersionScope::TFileVersionScope(const char* version) : TFileVersionScope()
{
    CurrentFileVersion->Assign(version, 0);
}

TFileVersionScope::~TFileVersionScope()
{
    if (Made) {
        delete CurrentFileVersion;
        CurrentFileVersion = nullptr;
        return;
    }
    CurrentFileVersion->Assign(Kept.c_str(), 0);
}

bool IsLetterVersion(const char* text)
{
    const char* v = FindPrefix(text);
    if (v == nullptr)
        return false;
    const std::size_t length = std::strlen(v);
    if (length == 5)
        return IsDigit(v[1]) && v[2] == '.' && IsDigit(v[3]) && IsLower(v[4]);
    if (length == 6)
        return IsDigit(v[1]) && v[2] == '.' && IsDigit(v[3]) && IsDigit(v[4]) && IsLower(v[5]);
    return false;
}

// Key: major digit's code, minor number + 48, prefix letter, suffix letter,
// from the most significant byte down.
std::uint32_t PackLetterVersion(const char* text)
{
    if (!IsLetterVersion(text))
        return 0;
    const char* v = FindPrefix(text);
    const bool twoDigitMinor = std::strlen(v) == 6;
    const unsigned minor =
        twoDigitMinor ? unsigned(v[3] - '0') * 10 + unsigned(v[4] - '0') : unsigned(v[3] - '0');
    const char suffix = twoDigitMinor ? v[5] : v[4];
    return (std::uint32_t(std::uint8_t(v[1])) << 24) | (std::uint32_t((minor + 48) & 0xFF) << 16)
        | (std::uint32_t(std::uint8_t(v[0])) << 8) | std::uint8_t(suffix);
}

std::uint32_t PackDottedVersion(const char* text)
{
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    const unsigned long a = std::strtoul(text, &end, 10);
    const char* next = AfterNextDot(end);
    if (next == nullptr)
        return 0;
    const unsigned long b = std::strtoul(next, &end, 10);
    next = AfterNextDot(end);
    if (next == nullptr)
        return 0;
    const unsigned long c = std::strtoul(next, &end, 10);
    return std::uint32_t(((a * 1024 + b) * 1024 + c) & 0xFFFFFFFF);
}

bool LetterVersionEquals(const char* a, const char* b)
{
    return FindPrefix(a) != nullptr && FindPrefix(b) != nullptr
        && PackLetterVersion(a) == PackLetterVersion(b);
}

bool LetterVersionIsNewer(const char* a, const char* b)
{
    return FindPrefix(a) != nullptr && FindPrefix(b) != nullptr
        && PackLetterVersion(a) > PackLetterVersion(b);
}

bool LetterVersionIsOlder(const char* a, const char* b)
{
    return !LetterVersionIsNewer(a, b) && !LetterVersionEquals(a, b);
}

bool LetterVersionIsAtLeast(const char* a, const char* b)
{
    return FindPrefix(a) != nullptr && FindPrefix(b) != nullptr
        && PackLetterVersion(a) >= PackLetterVersion(b);
}

namespace {

// The shape of a version text, found once, so that a comparison scans each
// text once (every record's reader compares); the key is packed only where
// the shapes let the keys decide.
struct TVersionShape {
    const char* Text;
    bool Dotted;
    bool Letter;
};

TVersionShape ShapeOf(const char* text)
{
    return {text, StartsWithDigit(text), IsLetterVersion(text)};
}

} // namespace

int CompareFileVersion(const char* version)
{
    const TVersionShape current = ShapeOf(CurrentVersionText());
    const TVersionShape field = ShapeOf(version);
    if (current.Dotted && field.Dotted) {
        const std::uint32_t file = PackDottedVersion(current.Text);
        const std::uint32_t wanted = PackDottedVersion(field.Text);
        if (file == 0 || wanted == 0)
            return fvNotComparable;
        return file == wanted ? fvSame : file > wanted ? fvNewer : fvOlder;
    }
    if (current.Dotted && field.Letter)
        return fvOlder;
    if (current.Letter && field.Dotted)
        return fvNewer;
    if (!current.Letter || !field.Letter)
        return fvNotComparable;
    const std::uint32_t file = PackLetterVersion(current.Text);
    const std::uint32_t wanted = PackLetterVersion(field.Text);
    return file == wanted ? fvSame : wanted > file ? fvOlder : fvNewer;
}

bool FileHoldsLineField(const char* a8, const char* a9)
{
    const bool a9Line = CompareFileVersion("A9.0a") != fvOlder;
    return CompareFileVersion(a9Line ? a9 : a8) != fvOlder;
}

// Properties first: files newer than "A4.0d", and files between "B3.0g" and
// "A4.0a" (both excluded). Everything else, dotted files included, holds the
// picture first.
bool IsNewWindowFileLayout()
{
    const char* current = CurrentVersionText();
    if (!IsLetterVersion(current))
        return false;
    return LetterVersionIsNewer(current, "A4.0d")
        || (LetterVersionIsNewer(current, "B3.0g") && LetterVersionIsNewer("A4.0a", current));
}
