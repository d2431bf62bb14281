#pragma once
// The recipe editor's entries: one per block of a recipe file, in file
// order. A table entry with its elements, a chart entry with its action, a
// variable entry with its value, or a comment line kept from a file that
// was read (the base class). Each entry names its object by its positions
// in the editor's boxes (a variable by its name) and holds the exact text
// of its block, which the editor renders whenever it makes or edits the
// entry and Save writes as it is. Block texts are built whole, whatever
// the lengths of names, comments and values.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One element of a table entry.
struct RecipeTableElement {
    // A search key: the index with an empty value and comment.
    explicit RecipeTableElement(std::int32_t index) : index(index) {}
    RecipeTableElement(std::int32_t index, std::string value, std::string comment)
        : index(index), value(std::move(value)), comment(std::move(comment))
    {}

    std::int32_t index;
    // Empty in an upload recipe.
    std::string value;
    // Written above the element's line when not empty.
    std::string comment;
};

class RecipeNode {
  public:
    enum TKind : std::int16_t { Table = 0, Chart = 1, Variable = 2 };

    // A comment entry passes -1 for both positions and kind Table.
    RecipeNode(std::int16_t strategyIndex, std::int16_t engineIndex, std::int16_t kind)
        : strategyIndex(strategyIndex), engineIndex(engineIndex), kind(kind)
    {}
    virtual ~RecipeNode() = default;
    RecipeNode(const RecipeNode&) = default;
    RecipeNode& operator=(const RecipeNode&) = default;

    // Same kind, strategy position and engine position.
    bool IsSameSelection(const RecipeNode& other) const;
    // The same selection and the same table or chart position.
    bool IsSameIndexedObject(const RecipeNode& other) const;
    // The same selection and the same variable name (case counts).
    bool IsSameVariable(const RecipeNode& other) const;

    std::int16_t strategyIndex;
    std::int16_t engineIndex;
    std::int16_t kind;
    // The block's text, byte for byte as Save writes it.
    std::string text;
    // The blank lines that stood after the block in the file read, as they
    // stood (blanks and line ends); a block rendered again ends with them
    // in place of its one empty line.
    std::string blankLines;
    // The line end the block's lines are rendered with: the block's own in
    // the file read, else the file's.
    std::string lineEnd = "\r\n";
};

class TableRecipeNode : public RecipeNode {
  public:
    TableRecipeNode(std::int16_t strategyIndex, std::int16_t engineIndex, std::int16_t tableIndex)
        : RecipeNode(strategyIndex, engineIndex, Table), tableIndex(tableIndex)
    {}

    std::int16_t tableIndex;
    std::map<std::int32_t, RecipeTableElement> elements;
    // Comment lines that stood after the last element in the file read,
    // each with its CR LF; written back there.
    std::string endComment;
};

class ChartRecipeNode : public RecipeNode {
  public:
    enum TAction : std::int32_t { Stop = 102, Suspend = 103, Start = 104, Continue = 105 };

    ChartRecipeNode(std::int16_t strategyIndex, std::int16_t engineIndex, std::int16_t chartIndex)
        : RecipeNode(strategyIndex, engineIndex, Chart), chartIndex(chartIndex)
    {}

    std::int16_t chartIndex;
    std::int32_t action = Start;
    // Comment lines that stood between the header and the action line in
    // the file read, each with its CR LF; written back there.
    std::string actionComment;
};

class VarRecipeNode : public RecipeNode {
  public:
    VarRecipeNode(std::int16_t strategyIndex, std::int16_t engineIndex, std::string name,
                  std::string comment, std::string value)
        : RecipeNode(strategyIndex, engineIndex, Variable), comment(std::move(comment)),
          name(std::move(name)), value(std::move(value))
    {}

    std::string comment;
    std::string name;
    // Empty in an upload recipe.
    std::string value;
    // Comment lines that stood between the header and the value line in the
    // file read, each with its CR LF; written back there.
    std::string valueComment;
};

// A table's elements by index.
using TRecipeTableElements = std::map<std::int32_t, RecipeTableElement>;

// A table may stand in several blocks of a file (the editor itself writes a
// long run in blocks under repeated headers), each block its own entry.
// The table's elements are those the download takes: each index with the
// element of the last block that sets it. blocks are the table's entries in
// file order.
TRecipeTableElements MergedTableElements(const std::vector<TableRecipeNode*>& blocks);
// The table's elements as edited put back into its blocks, so that the
// download takes each as edited: a changed element where it stands (the
// last block that sets it), a new one in the last block, a removed one out
// of every block. Says which blocks changed.
std::vector<bool> SpreadTableElements(const std::vector<TableRecipeNode*>& blocks,
                                      const TRecipeTableElements& edited);

// The most consecutive elements one table block holds: 1024 for an Integer
// 64 Table (item type 45), 2048 for the other tables.
int RecipeBlockLimit(int itemType);

// An element's line of a download recipe as the writer lays it out,
// "<index>:<value>", its end not included.
std::string RecipeElementLine(std::int32_t index, std::string_view value);

// The element lines of the entry appended to its text: for each element in
// index order its comment ("/ " and the comment) when there is one, then
// "<index>:<value>" (download) or "<index>:" (upload). A run longer than
// blockLimit continues after an empty line under header again.
void WriteDownloadElements(TableRecipeNode& entry, const std::string& header, int blockLimit);
void WriteUploadElements(TableRecipeNode& entry, const std::string& header, int blockLimit);

// The text of a table block: the header "<engine>:<kind word>.<table>", the
// element lines, the comment lines after them, and the empty line that ends
// the block (the blank lines read after it, when there were any: so do the
// chart and variable blocks). Every block renders its lines with the
// entry's line end.
void RenderTableBlock(TableRecipeNode& entry, const std::string& engine, int itemType,
                      const std::string& table, bool upload);
// "<engine>:Chart.<chart>", the action's comment lines, the action's word
// ("ERROR!!" for an unknown action), and the empty line.
void RenderChartBlock(ChartRecipeNode& entry, const std::string& engine, const std::string& chart);
// How a variable block's comment is written.
enum class TVariableOrigin {
    NewRecipe,  // made in a recipe without a file: "//" and the comment
    FileRecipe, // made or edited in a recipe read from a file: the comment as it is when it
                // begins with '/', else "//" and the comment
};
// The comment line (none for an empty comment),
// "<engine>:<INTEGER|FLOAT|STRING>.<name>", the value's comment lines, the
// value line (empty in an upload recipe) and the empty line.
void RenderVariableBlock(VarRecipeNode& entry, const std::string& engine, int itemType,
                         TVariableOrigin origin);
