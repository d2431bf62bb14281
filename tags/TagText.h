#pragma once
// Reading a control-engine tag back from its text. TQuelan200Tag::FormatName
// writes the display form, "engine:item" followed by range, element, field
// and bit; the readers here take that form apart for the tag-bound dialogs:
// the split that selects the inline pickers' entries, the field entry the
// user types into the field picker, and the check of a display text before
// a dialog closes.
//
// Every reader works on its own copy of the text; none writes past a field
// or lets a number wrap: a number that does not fit the member it is meant
// for is refused.

#include <string>

class TController;
class TQuelan200Tag;

// The messages of a tag text that cannot be taken. The Invalid Tag Change
// box shows string IDS_INVALID_TAG_CHANGE (resources/tags/TagTextStringIds.h)
// under its caption; the writer's own error names an engine that is gone.
inline constexpr const char* TagErrorCaption = "Tag Error";
inline constexpr const char* TagNotSelectedText = "Please select a tag using the \"?\" button";
inline constexpr const char* UnknownEngineNameText = "Invalid Control Engine Name";
inline constexpr const char* InvalidTagChangeCaption = "Invalid Tag Change";

// The split for the pickers: the display form cut as "%[^:]:%[^.].%s" cuts
// it, each part at most 254 characters; a part that cannot be read is
// empty, and so is every part after it.
struct TTagTextParts {
    std::string Engine;
    std::string Item;
    std::string Field;
};
TTagTextParts SplitTagText(const char* text);

// What a field entry did to the tag it was applied to.
enum class TFieldEntry {
    // The index or bit it holds was taken.
    Applied,
    // It holds neither: it names a field, which the caller looks up.
    FieldName,
    // A number in it does not fit the tag: the tag is left as it was.
    Refused,
};

// Applies a field entry (the text of the field picker: "[3]", "[0-9]",
// "[3].BIT4", "12", "Val" ...) to a tag just copied from its strategy
// object. An entry that contains '[' has an index part, read from its first
// character as "[first-last]" or "[element]": a range sets start and count
// (last - first + 1), a single number the element, no number at the start
// no element. With bitEntries (a discrete attribute, or a value picker that
// takes a bit) an entry that starts with a digit or contains '.' is in bit
// form: "x.BITn", "x.n" or a plain number give the bit, -1 keeping the
// object's; otherwise the tag has no bit. A bit the one-byte bit index
// cannot hold, or a range count or number beyond an int, is refused.
//
// With TFieldNumbers::Sound the entry is also refused for a number no tag
// can use: a negative index or range start, a range whose last element
// precedes its first, a bit above 63.
enum class TFieldNumbers { Fitting, Sound };
TFieldEntry ApplyFieldEntry(const char* entry, bool bitEntries, TQuelan200Tag& tag,
                            TFieldNumbers numbers = TFieldNumbers::Fitting);

// The field picker's text for a tag whose field kind it does not list: the
// element as "[n]", else the range as "[first-last]"; with discrete, a bit
// after it as ".n", or alone as "n". Empty when there is none of them.
std::string FieldEntryText(const TQuelan200Tag& tag, bool discrete);

// Whether the tag's bit, when it has one, is one its item type takes: bits
// 0..31 of Integer and Integer Table, 0..63 of Integer 64 and Integer 64
// Table (and of their pointer twins); no other item type takes a bit.
bool TagBitFitsItemType(const TQuelan200Tag& tag);

// The readers of a display text that the check runs. The text is cut into
// the engine part (up to the first ':', leading ':' skipped), the item name
// and the rest (index, field and bit). The item name runs after the ':' up
// to the first '.' or '['. A tag on the engine itself (item type 37) names
// the engine as its item, and engine names may hold '.' and '[': for that
// item type only, when the text after the ':' begins with the engine part
// followed by the end, a '.' or a '[', that whole name is the item. An item
// whose name merely begins with the engine's name, and any item of another
// type, is cut the plain way.

// The engine the engine part names in the project's list (case-insensitive);
// null when the text has no engine part before a ':' or no engine has that
// name.
const TController* TagTextEngine(const char* text);
bool TagTextEngineId(const char* text, int& engineId);
std::string TagTextItemName(const char* text, int itemType);
// Whether the rest holds an index part ('[').
bool TagTextHasIndex(const char* text, int itemType);
// The first "[...]" of the rest: "first-last" sets the tag's range start
// and count (last - first + 1, below 1 for a range that runs backwards), a
// single number its element index. Refused, the tag unchanged, without an
// item name before it, without its ']', with nothing or more than 15
// characters between the brackets, without a number, with a negative first
// one, one beyond an int, or a range whose count does not fit an int.
bool TagTextParseIndex(const char* text, TQuelan200Tag& tag);
// The decimal number after the rest's first ".BIT" becomes the tag's bit
// index; without ".BIT" the bit stays. Refused, the bit unchanged, when no
// number follows or the number does not fit the one-byte bit index.
bool TagTextParseBit(const char* text, TQuelan200Tag& tag);
// The field kind the text names for the tag's item type, among the fields
// GetAllowedFields(restricted) offers. The field is the rest after the index
// part (and a high-density module's ".Module n"), after its '.' and before
// a closing ".BITn" (a high-density module's ".Point n"); a field text may
// hold '.' itself ("Prog. State"). An item type that offers no fields
// succeeds with kind 0 whatever follows; one that offers fields succeeds
// only when the field equals an offered kind's text exactly (the lowest such
// kind), and fails without a field.
bool TagTextParseField(const char* text, const TQuelan200Tag& tag, bool restricted, int& fieldKind);
