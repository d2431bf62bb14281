#pragma once
// File version texts and the version gates of the stream readers.
//
// Two forms exist: letter versions ("A8.10a": prefix letter out of "ABRS",
// major digit, '.', one- or two-digit minor, lower-case suffix) and dotted
// versions ("2.4.3"). Every dotted version is older than every letter one.

#include <cstdint>
#include <string>

class TVantikString;

// The version text of the file being read. The project creates it and owns
// it while it exists; null before, when every version gate reads "".
extern TVantikString* CurrentFileVersion;

// Compares the version of the file being read with the version that
// introduced a field.
enum TFileVersionOrder : int {
    fvSame = 0,
    fvOlder = 1, // the file predates the field: use its default
    fvNewer = 2,
    fvNotComparable = 3,
};

int CompareFileVersion(const char* version);

// For its lifetime the version given is the version of the file being read
// or written, for a file that carries no header of its own; the version
// before comes back after it. Without a version given it keeps the version
// there is, for a file whose header sets its own. Without a project's
// version text it makes one of its own for that time.
class TFileVersionScope {
  public:
    TFileVersionScope();
    explicit TFileVersionScope(const char* version);
    ~TFileVersionScope();
    TFileVersionScope(const TFileVersionScope&) = delete;
    TFileVersionScope& operator=(const TFileVersionScope&) = delete;

  private:
    std::string Kept;
    bool Made = false;
};
// Whether the file being read or written is of that version or newer, so
// that it holds a field that came with the version.
inline bool FileVersionHolds(const char* version) { return CompareFileVersion(version) != fvOlder; }

// Files older than this hold their texts as 8-bit string objects; newer
// ones hold them wide.
inline constexpr const char* WideTextsVersion = "A8.5o";

// Whether the file being read holds a field that came with version a8 in the
// A8 line of versions and with a9 in the A9 line, which starts at "A9.0a"
// and numbers its versions afresh: a field can be older in one line than
// the other's version text says.
bool FileHoldsLineField(const char* a8, const char* a9);

// True when the window file being read holds the window properties before
// the picture.
bool IsNewWindowFileLayout();

std::uint32_t PackDottedVersion(const char* text);
bool IsLetterVersion(const char* text);
std::uint32_t PackLetterVersion(const char* text);
bool LetterVersionEquals(const char* a, const char* b);
bool LetterVersionIsNewer(const char* a, const char* b);
bool LetterVersionIsOlder(const char* a, const char* b);
bool LetterVersionIsAtLeast(const char* a, const char* b);
