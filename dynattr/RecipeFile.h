#pragma once
// What the download and upload recipe attributes share for each recipe file
// they name: where its name comes from, the word the reports give that
// source, its texts and name tag as the records hold them, and its folder,
// which may be kept relative to the project folder so that a project moved
// elsewhere finds its recipe folders again.

#include <cstddef>
#include <memory>

namespace daskel {
class TFile;
}
namespace owl {
class ipstream;
}
class TQuelan200Tag;
class TVantikString;

// Where a recipe file's name comes from.
enum TRecipeNameSource : int {
    rnsFixed = 0,       // a folder, a fixed name and an extension
    rnsPrompt = 1,      // the name the operator types
    rnsTolvinString = 2 // the value of a string variable of the strategy
};

// A folder relative to the project folder: 259 characters and the NUL.
inline constexpr std::size_t RelativeDirectorySize = 260;

// The capacity of a new folder or fixed name text.
inline constexpr int RecipeTextCapacity = 16;

// A name source from a record. Files older than "2.4.4" store a 0/1 choice:
// a stored 1 is rnsPrompt, anything else rnsFixed.
int ReadNameSource(owl::ipstream& is);
// "Fixed" for 0, "Prompt" for 1, "From Tolvin String" for any other source.
const wchar_t* NameSourceWord(int source);

// A text of the record, as an object pointer. A null pointer, or none on a
// failed stream, gives an empty text so that every text exists.
std::unique_ptr<TVantikString> ReadRecipeText(owl::ipstream& is);
// A name tag of the record. Files older than "2.4.4" hold none; they, a
// null pointer and a failed stream give a new unbound tag.
std::unique_ptr<TQuelan200Tag> ReadNameTag(owl::ipstream& is);
// Whether the file being read holds the relative folders ("A8.5c").
bool HoldsRelativeFolders();

// The text of a recipe string; "" for none.
const char* RecipeText(const TVantikString* text);

// Sets the folder's path object after reading. With a relative folder kept
// (relativeToProject nonzero, relativeDirectory a relative path) and a
// project folder to join it to, the joined path becomes the path object's
// path and the folder text; otherwise the path object takes the folder
// text as it is.
void ResolveRecipeFolder(int relativeToProject, const char* relativeDirectory,
                         TVantikString& directory, daskel::TFile& file);
