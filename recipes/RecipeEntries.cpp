#include "recipes/RecipeEntries.h"

#include "recipes/RecipeText.h"

#include <string>

namespace {

constexpr const char* RecipeBlockEnd = "\r\n";

// What ends a rendered block: the blank lines read after it, else one
// empty line.
std::string RecipeBlockEndOf(const RecipeNode& entry)
{
    return entry.blankLines.empty() ? RecipeBlockEnd : entry.blankLines;
}

std::string RecipeHeaderLine(const std::string& engine, const std::string& word, const std::string& name)
{
    return engine + ":" + word + "." + name + "\r\n";
}

// The element lines, each element written by its line writer.
template <class TLine>
void WriteRecipeElements(TableRecipeNode& entry, const std::string& header, int blockLimit, TLine line)
{
    long long first = -1;
    long long last = -1;
    for (const auto& [index, element] : entry.elements) {
        if (first == -1)
            first = index;
        if (index - last <= 1) {
            if (index - first > blockLimit - 1) {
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
        entry.text += std::to_string(index) + ":" + line(element) + "\r\n";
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

int RecipeBlockLimit(int itemType)
{
    return itemType == recipe_text::Integer64Table ? 1024 : 2048;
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
    const std::string header = RecipeHeaderLine(engine, recipe_text::TypeWord(itemType), table);
    entry.text = header;
    if (upload)
        WriteUploadElements(entry, header, RecipeBlockLimit(itemType));
    else
        WriteDownloadElements(entry, header, RecipeBlockLimit(itemType));
    entry.text += entry.endComment + RecipeBlockEndOf(entry);
}

void RenderChartBlock(ChartRecipeNode& entry, const std::string& engine, const std::string& chart)
{
    entry.text = RecipeHeaderLine(engine, "Chart", chart) + entry.actionComment
        + RecipeChartWord(entry.action) + "\r\n" + RecipeBlockEndOf(entry);
}

void RenderVariableBlock(VarRecipeNode& entry, const std::string& engine, int itemType,
                         TVariableOrigin origin)
{
    std::string comment;
    if (!entry.comment.empty()) {
        const bool asItIs = origin == TVariableOrigin::FileRecipe && entry.comment.front() == '/';
        comment = (asItIs ? "" : "//") + entry.comment + "\r\n";
    }
    entry.text = comment + RecipeHeaderLine(engine, RecipeVariableWord(itemType), entry.name)
        + entry.valueComment + entry.value + "\r\n" + RecipeBlockEndOf(entry);
}
