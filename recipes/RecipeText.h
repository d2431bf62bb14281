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
// splits its element lines here, judges a table block's element lines by
// TTableElementCheck and a value line by CheckValueLine, and counts its
// runs of consecutive elements with TRecipeRunLimit.

#include <climits>
#include <cstdint>
#include <cstdio>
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

// The runs of one table block, element by element: a run is a sequence of
// indexes each at most one above the one before, and spans at most
// MaxRunElements indexes from its first to its last. A line without an
// index takes the one after the previous line's (0 first in a block).
class TRecipeRunLimit {
  public:
    // False when the element would make its run span more than MaxRunElements
    // (the run stays as it was). Indexes come from ReadIndex or NextIndex.
    bool Add(long long index);
    // The index an element line without one takes.
    long long NextIndex() const { return Open ? Last + 1 : 0; }
    // A blank line or a new block ends the run.
    void Break() { Open = false; }

  private:
    bool Open = false;
    long long First = 0;
    long long Last = 0;
};

// What is wrong with an element line of a table block, and what ends a
// table block with no element line: the one set of rules by which the
// download refuses a table block, the validator reports it and the
// editor's reader refuses it. Each fault has one text (FaultText), the
// validator's words, which the editor shows too.
enum class TElementFault {
    None,
    HeaderFollows, // a header: the blank line before it is missing
    TooLong,       // longer than the download reads (FitsLine)
    NoIndex,       // a line without ':' where an index is needed (an upload format file)
    HoldsNul,      // a NUL inside the line, which the download would cut there
    OutOfTable,    // an index below 0 or past the table's end
    NoValue,       // an index and no value, in a download recipe's table other than a String Table
    RunTooLong,    // the first element of a run past MaxRunElements
    NoElements,    // a block ended by a blank line before any element (a download recipe)
};

// The element lines of one table block, in file order. An index the block
// sets again is no fault: the download writes the block's lines in turn,
// and the last line of an index gives its value.
class TTableElementCheck {
  public:
    // The length of a table the caller cannot look up: every index a table
    // can have is inside it.
    static constexpr long long AnyTable = MaxTableIndex + 1;

    // itemType is the table's (5, 6, 7, 45); length its element count;
    // upload says the file is an upload format file, where every line needs
    // its index and no line needs a value.
    TTableElementCheck(int itemType, long long length, bool upload)
        : ItemType(itemType), Length(length), Upload(upload)
    {}

    struct TResult {
        TElementFault Fault = TElementFault::None;
        // The line's index: its own, or the one after the previous line's
        // (0 first in the block). Not read for HeaderFollows or NoIndex.
        long long Index = 0;
        TElement Element;
    };
    // The line (neither a comment nor one that ends the block) judged, the
    // faults in the order of TElementFault. Every line that has an index
    // counts in its run.
    TResult Check(std::string_view line);
    // The fault of a block ended by a blank line: NoElements in a download
    // recipe with no element line, else None.
    TElementFault EndedByBlankLine() const;

  private:
    int ItemType;
    long long Length;
    bool Upload;
    long long Next = 0;
    bool AnyElement = false;
    TRecipeRunLimit Runs;
    // The run in Runs was reported too long.
    bool RunReported = false;
};

// The fault of a variable's value line or a chart's command line: TooLong
// or HoldsNul, else None.
TElementFault CheckValueLine(std::string_view line);

// "Line # <lineNumber>: " and the text: a validator's message.
std::string LineMessage(int lineNumber, std::string_view text);
// The text of a line's fault: an index is named as it is written when it
// is, else by its number.
std::string FaultText(const TTableElementCheck::TResult& result);
// The text of a fault that names no index.
std::string FaultText(TElementFault fault);

} // namespace recipe_text
