/*
 * Renders recipe entries into the block text that Save writes, tells whether two entries mean the
 * same object, and moves a table's elements between one merged map and the blocks they stand in.
 * Each Render function rebuilds entry.text from nothing, with CR LF throughout, and calls
 * RecipeEndBlock last, which puts in the entry's own line end and closes the block. For an edit,
 * MergedTableElements gives the map and SpreadTableElements puts it back; the latter changes
 * elements but not text, so the blocks it marks need rendering again.
 */
#include "recipes/RecipeEntries.h"

#include "recipes/RecipeText.h"

#include <string>

namespace {

// Both the line end used while rendering and the mark RecipeEndBlock searches for: a line ended in
// another way would miss the change to the entry's line end.
constexpr const char* RecipeBlockEnd = "\r\n";

// The entry's rendered lines, written with CR LF, take its line end; then
// what ends the block: the blank lines read after it, as they stood, else
// one empty line.
void RecipeEndBlock(RecipeNode& entry)
{
    if (entry.lineEnd != RecipeBlockEnd) {
        std::string text;
        text.reserve(entry.text.size());
        // With "\n" as line end, "A\r\nB\r\n" is cut at 1 and 4 and becomes "A\nB\n"; next + 2
        // steps over the CR LF.
        for (std::size_t at = 0, next = 0; at < entry.text.size(); at = next + 2) {
            next = entry.text.find(RecipeBlockEnd, at);
            if (next == std::string::npos) {
                text.append(entry.text, at);
                break;
            }
            text.append(entry.text, at, next - at).append(entry.lineEnd);
        }
        entry.text = std::move(text);
    }
    entry.text += entry.blankLines.empty() ? entry.lineEnd : entry.blankLines;
}

std::string RecipeHeaderLine(const std::string& engine, const std::string& word, const std::string& name)
{
    return engine + ":" + word + "." + name + "\r\n";
}

// The element lines, each element written by its line writer.
template <class TLine>
void WriteRecipeElements(TableRecipeNode& entry, const std::string& header, int blockLimit, TLine line)
{
    // 64 bits keep index - last from overflowing: for a first index of 2147483647 it is
    // 2147483648.
    long long first = -1;
    long long last = -1;
    for (const auto& [index, element] : entry.elements) {
        if (first == -1)
            first = index;
        // Starting last at -1 lets index 0 count as following on. Only an unbroken run is
        // measured: with a limit of 3, indexes 0 to 3 get a second header before 3, while a gap
        // restarts the count under the same header.
        if (index - last <= 1) {
            if (index - first > blockLimit - 1) {
                // The line before already ended, so this makes the empty line that closes the
                // block. The new header comes before the element's comment, which keeps the two
                // together.
                entry.text += RecipeBlockEnd;
                entry.text += header;
                first = index;
            }
        } else {
            first = index;
        }
        last = index;
        if (!element.comment.empty())
            entry.text += "/ " + element.comment + "\r\n";
        entry.text += RecipeElementLine(index, line(element)) + "\r\n";
    }
}

const char* RecipeVariableWord(int itemType)
{
    switch (itemType) {
        case recipe_text::Integer: return "INTEGER";
        case recipe_text::Float: return "FLOAT";
        default: return "STRING";
    }
}

const char* RecipeChartWord(std::int32_t action)
{
    switch (action) {
        case ChartRecipeNode::Stop: return "Stop";
        case ChartRecipeNode::Suspend: return "Suspend";
        case ChartRecipeNode::Start: return "Start";
        case ChartRecipeNode::Continue: return "Continue";
        default: return "ERROR!!";
    }
}

} // namespace

bool RecipeNode::IsSameSelection(const RecipeNode& other) const
{
    return kind == other.kind && strategyIndex == other.strategyIndex
        && engineIndex == other.engineIndex;
}

bool RecipeNode::IsSameIndexedObject(const RecipeNode& other) const
{
    if (!IsSameSelection(other))
        return false;
    // The casts matter beyond reaching the position: a comment entry also has kind Table, so two
    // of them pass the selection test and are told apart from tables only here. Comments and
    // variables answer false, even compared with themselves.
    if (const auto* table = dynamic_cast<const TableRecipeNode*>(this))
        if (const auto* otherTable = dynamic_cast<const TableRecipeNode*>(&other))
            return table->tableIndex == otherTable->tableIndex;
    if (const auto* chart = dynamic_cast<const ChartRecipeNode*>(this))
        if (const auto* otherChart = dynamic_cast<const ChartRecipeNode*>(&other))
            return chart->chartIndex == otherChart->chartIndex;
    return false;
}

bool RecipeNode::IsSameVariable(const RecipeNode& other) const
{
    const auto* variable = dynamic_cast<const VarRecipeNode*>(this);
    const auto* otherVariable = dynamic_cast<const VarRecipeNode*>(&other);
    return IsSameSelection(other) && variable != nullptr && otherVariable != nullptr
        && variable->name == otherVariable->name;
}

TRecipeTableElements MergedTableElements(const std::vector<TableRecipeNode*>& blocks)
{
    TRecipeTableElements merged;
    for (const TableRecipeNode* block : blocks)
        for (const auto& [index, element] : block->elements)
            merged.insert_or_assign(index, element);
    return merged;
}

// With blocks {1:10, 2:20} and {2:25} and edited {2:30, 3:5}, element 1 leaves the first block, 2
// becomes 30 in the second and 3 joins it there, so both are marked. The first block keeps its
// 2:20, which the second overrides.
std::vector<bool> SpreadTableElements(const std::vector<TableRecipeNode*>& blocks,
                                      const TRecipeTableElements& edited)
{
    std::vector<bool> changed(blocks.size(), false);
    // Without a block there is nowhere to put an element, and size() - 1 below would wrap around.
    if (blocks.empty())
        return changed;
    // Each index's block, the last that sets it.
    std::map<std::int32_t, std::size_t> standsIn;
    for (std::size_t at = 0; at < blocks.size(); ++at)
        for (const auto& [index, element] : blocks[at]->elements)
            standsIn[index] = at;
    // A removed index has to leave every block, or an earlier block's overridden element would
    // come back into force.
    for (const auto& [index, at] : standsIn)
        if (edited.count(index) == 0)
            for (std::size_t block = 0; block < blocks.size(); ++block)
                if (blocks[block]->elements.erase(index) != 0)
                    changed[block] = true;
    for (const auto& [index, element] : edited) {
        const auto stands = standsIn.find(index);
        const std::size_t at = stands != standsIn.end() ? stands->second : blocks.size() - 1;
        // try_emplace leaves an existing element alone, so the old one can still be compared; an
        // unchanged element does not mark its block.
        auto [kept, added] = blocks[at]->elements.try_emplace(index, element);
        if (!added && kept->second.value == element.value && kept->second.comment == element.comment)
            continue;
        kept->second = element;
        changed[at] = true;
    }
    return changed;
}

int RecipeBlockLimit(int itemType)
{
    return itemType == recipe_text::Integer64Table ? 1024 : 2048;
}

std::string RecipeElementLine(std::int32_t index, std::string_view value)
{
    return std::to_string(index) + ":" + std::string(value);
}

void WriteDownloadElements(TableRecipeNode& entry, const std::string& header, int blockLimit)
{
    WriteRecipeElements(entry, header, blockLimit,
                  [](const RecipeTableElement& element) { return element.value; });
}

void WriteUploadElements(TableRecipeNode& entry, const std::string& header, int blockLimit)
{
    WriteRecipeElements(entry, header, blockLimit, [](const RecipeTableElement&) { return std::string(); });
}

void RenderTableBlock(TableRecipeNode& entry, const std::string& engine, int itemType,
                      const std::string& table, bool upload)
{
    // Kept as a string of its own because a long run repeats it at the start of each further
    // block.
    const std::string header = RecipeHeaderLine(engine, recipe_text::TypeWord(itemType), table);
    entry.text = header;
    if (upload)
        WriteUploadElements(entry, header, RecipeBlockLimit(itemType));
    else
        WriteDownloadElements(entry, header, RecipeBlockLimit(itemType));
    entry.text += entry.endComment;
    RecipeEndBlock(entry);
}

void RenderChartBlock(ChartRecipeNode& entry, const std::string& engine, const std::string& chart)
{
    entry.text = RecipeHeaderLine(engine, "Chart", chart) + entry.actionComment
        + RecipeChartWord(entry.action) + "\r\n";
    RecipeEndBlock(entry);
}

void RenderVariableBlock(VarRecipeNode& entry, const std::string& engine, int itemType,
                         TVariableOrigin origin)
{
    std::string comment;
    if (!entry.comment.empty()) {
        // In a file recipe "/ note" stays as it is and "note" becomes "//note"; in a new recipe "/
        // note" becomes "/// note". front() relies on the test for an empty comment above.
        const bool asItIs = origin == TVariableOrigin::FileRecipe && entry.comment.front() == '/';
        comment = (asItIs ? "" : "//") + entry.comment + "\r\n";
    }
    entry.text = comment + RecipeHeaderLine(engine, RecipeVariableWord(itemType), entry.name)
        + entry.valueComment + entry.value + "\r\n";
    RecipeEndBlock(entry);
}
