#pragma once
// The recipe text format, the one syntax of download recipes, upload format
// files and upload results: 8-bit text in the ANSI code page, blocks each
// headed by "<engine>:<type word>.<item name>" and closed by a blank line,
// with comment lines ('/' first) anywhere. A table block holds one element
// line per element, "<index>:<value>" (the index may stand in square
// brackets, or be left out in a download recipe to take the next one); a
// variable or chart block holds one value line. A line of blanks alone
// (spaces, tabs) is blank, and a byte-order mark before the file's first
// line is no part of it.
//
// Every reader of recipe files classifies its lines, parses its headers and
// splits its element lines here, and counts its runs of consecutive
// elements with TRecipeRunLimit.

#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace recipe_text {

// The item types a recipe can hold, as the strategy numbers them.
enum TItemType : int {
    Integer = 1,
    Float = 2,
    String = 3,
    IntegerTable = 5,
    FloatTable = 6,
    StringTable = 7,
    Chart = 36,
    Integer64Table = 45,
};

// The chart commands as tag field kinds.
enum TChartCommand : int { ChartStart = 65, ChartStop = 66, ChartSuspend = 67, ChartContinue = 68 };

// The longest line a reader takes, its end not counted.
inline constexpr std::size_t MaxLineLength = 1021;
// The longest run of consecutive indexes a download or upload takes.
inline constexpr int MaxRunElements = 4096;
// The highest index a table can have: a table's length is a 32-bit count.
inline constexpr long long MaxTableIndex = INT_MAX - 1;
// The comment the editor ends every file with, and the blank line after it.
inline constexpr const char* EndMarker = "/ End of File\r\n\r\n";
// The UTF-8 byte-order mark an editor may put before a file's first line.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

enum class TLineKind {
    Comment,    // '/' first
    Blank,      // empty, or only its line end
    BlanksOnly, // nothing but spaces and tabs
    Other,      // a header or a value, by where it stands
};

// Spaces and tabs are the blanks of a line.
inline bool IsBlankCharacter(char c) { return c == ' ' || c == '\t'; }

// Reads the next line of a file read as text, whatever its length and
// whatever it holds (a NUL byte is a character of the line like any other):
// line takes it without its end, and ended says whether a line end followed
// it. False at the end of the file.
bool ReadLine(std::FILE* file, std::string& line, bool* ended = nullptr);
// The same line as it stands in the file, its end included.
bool ReadRawLine(std::FILE* file, std::string& line);
// Whether the download and upload read a header, value or element line of
// this length (its end not counted); a comment line may have any length.
inline bool FitsLine(std::string_view line) { return line.size() <= MaxLineLength; }
// Whether the text holds a NUL byte, a character no part of a recipe line
// may hold.
bool HoldsNul(std::string_view text);

// The line without its end (CR LF, or a lone LF or CR) is classified.
TLineKind ClassifyLine(std::string_view line);
// Whether a line of the kind ends a block: an empty line, or one of blanks
// alone, which shows as empty.
inline bool EndsBlock(TLineKind kind)
{
    return kind == TLineKind::Blank || kind == TLineKind::BlanksOnly;
}
// Drops a byte-order mark from the start of a file's first line; whether
// there was one.
bool DropByteOrderMark(std::string& firstLine);
// The line without its trailing CR and LF characters.
std::string_view WithoutLineEnd(std::string_view line);
// The end of a line as read (ReadRawLine): "\r\n", "\n", or "" for a
// file's last line without one.
std::string_view LineEndOf(std::string_view line);

bool IsTableType(int itemType);
bool IsVariableType(int itemType);

// The item type of a type word compared without regard to case (from the
// string table, the longer table words before the variable ones), or 0 (a
// word holding a NUL included).
int MatchTypeWord(std::string_view word);
// The type word of an item type as the string table gives it; "" for none.
std::string TypeWord(int itemType);

// A chart command compared without regard to case ("Start", also "RUN",
// "Stop", "Suspend", "Continue"), or 0.
int MatchChartCommand(std::string_view word);

// A header's parts: the engine name (before the first ':'), the type word
// (from there to the next '.'), and the name (the rest of the line).
struct THeader {
    std::string Engine;
    std::string TypeWord;
    int ItemType = 0;
    std::string Name;
};

enum THeaderResult : int { HeaderRead = 0, HeaderSyntax = 3, HeaderType = 6 };
// Parses the header line (its end dropped) in the order the readers check
// it: HeaderSyntax when it holds a NUL, lacks ':' or '.', or the engine name
// (a line that starts with ':' has none); then
// HeaderSyntax without a type word, HeaderType when the type word is not
// one of the eight, HeaderSyntax without a name. The engine is the
// caller's to look up, between the engine name and the type word: Engine
// is left empty exactly when the line fails before it.
int ParseHeader(std::string_view line, THeader& header);

// An element line split at its first ':'. Without ':' the whole line is the
// value. The index is the text before the ':' with every '[' and ']'
// dropped.
struct TElement {
    bool HasColon = false;
    std::string IndexText;
    std::string_view Value;
};
TElement SplitElement(std::string_view line);

// Whether a line that stands among a table's elements is a header whose
// blank line is missing: it parses as a header and the text before its
// first ':' is not an index. A String Table value holding "Table" or '.'
// is no header. element is the line's split.
bool IsHeaderLine(std::string_view line, const TElement& element);

// Whether the text is an index: blanks, an optional sign, decimal digits,
// blanks, and nothing else.
bool IsIndexText(std::string_view text);
// The text read as a C integer: leading blanks skipped, an optional sign and
// decimal digits up to the first other character (0 without digits). With
// prefixes, also 0x for hexadecimal and a leading 0 for octal. Values
// beyond a 32-bit int are clamped.
int ReadInteger(std::string_view text, bool withPrefixes = false);
// An element index read as ReadInteger reads, in 64 bits. An index beyond
// every table is held within IndexBound either way, so that the indexes
// after it, one per line, stay far inside 64 bits.
inline constexpr long long IndexBound = 1'000'000'000'000'000'000;
long long ReadIndex(std::string_view text, bool withPrefixes = false);
// The text read as strtof reads it: leading blanks skipped, as much of a
// number as there is, 0 without one.
float ReadFloat(std::string_view text);
// Whether some table can hold the index (0 to MaxTableIndex).
inline bool IsTableIndex(long long index) { return index >= 0 && index <= MaxTableIndex; }

// What is wrong with an element line of a table block, judged alike by the
// editor's reader, which refuses the block, and the validator, which
// reports the line.
enum class TElementFault {
    None,
    NoIndex,    // a line without ':' where an index is needed (an upload format file)
    HoldsNul,   // a NUL inside the line, which the download would cut there
    OutOfTable, // an index below 0 or past the table's end
    SetAgain,   // an index an earlier line of the table set
};

// The element lines of one table, block after block, in file order.
class TTableElementCheck {
  public:
    // length is the table's element count; upload says every line needs
    // its index.
    TTableElementCheck(long long length, bool upload) : Length(length), Upload(upload) {}

    struct TResult {
        TElementFault Fault = TElementFault::None;
        // The line's index: its own, or the one after the previous line's
        // (0 first in a block). Not read for NoIndex.
        long long Index = 0;
    };
    // The line (split as SplitElement splits it) judged, the faults in the
    // order above; an index it sets is then set.
    TResult Check(std::string_view line, const TElement& element);
    // A new block of the table: a line without an index takes 0 again;
    // the indexes set stay set.
    void NewBlock() { Next = 0; }

  private:
    // Marks the index set; false when it was.
    bool Set(long long index);

    long long Length;
    bool Upload;
    long long Next = 0;
    // The indexes set, as runs of consecutive indexes: first to last.
    std::map<long long, long long> SetRuns;
};

// The runs of one table block, element by element: a run is a sequence of
// indexes each at most one above the one before, and spans at most
// MaxRunElements indexes from its first to its last. A line without an
// index takes the one after the previous line's (0 first in a block).
class TRecipeRunLimit {
  public:
    // A run spans at most limit indexes.
    explicit TRecipeRunLimit(int limit = MaxRunElements) : Limit(limit) {}
    // False when the element would make its run span more than the limit
    // (the run stays as it was). Indexes come from ReadIndex or NextIndex.
    bool Add(long long index);
    // The index an element line without one takes.
    long long NextIndex() const { return Open ? Last + 1 : 0; }
    // A blank line or a new block ends the run.
    void Break() { Open = false; }

  private:
    int Limit;
    bool Open = false;
    long long First = 0;
    long long Last = 0;
};

} // namespace recipe_text
