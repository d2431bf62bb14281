/*
 * Loads a recipe file into memory and walks its lines with one cursor, gathering messages as it
 * goes. CheckHeader comes first in each block: it opens the engine's strategy, looks the item up,
 * and leaves BlockType and TableLength for the value checks. A TableLength of -1 sends the block
 * to the single value line check, any other length to the element check. SkipBlock then moves the
 * cursor past the blank line that ends the block. The strategy and its cached names stay open from
 * block to block, and are replaced when a header names another engine.
 */
#include "recipes/RecipeValidator.h"

#include "foundation/system/File.h"
#include "recipes/RecipeObjects.h"
#include "recipes/RecipeStrategyNames.h"
#include "recipes/RecipeText.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyDb.h"

namespace {

std::string LineText(int lineNumber) { return recipe_text::LineMessage(lineNumber, ""); }

// The query that lists the item type's objects.
recipe_objects::TNameQuery ValidatorQuery(int itemType)
{
    using recipe_objects::TNameQuery;
    // Integer and Float variables share a query, and so do the numeric tables. The name check
    // therefore does not tell them apart; FindObject is given the exact item type afterwards. A
    // type of 0 would fall to the default, so CheckHeader refuses it first.
    switch (itemType) {
        case recipe_text::StringTable: return TNameQuery::StringTables;
        case recipe_text::Chart: return TNameQuery::Charts;
        case recipe_text::Integer:
        case recipe_text::Float: return TNameQuery::NumericVariables;
        case recipe_text::String: return TNameQuery::StringVariables;
        default: return TNameQuery::NumericTables;
    }
}

// The message of an item the strategy lacks.
std::string MissingItemText(int lineNumber, int itemType, const std::string& name)
{
    if (recipe_text::IsTableType(itemType))
        return LineText(lineNumber) + "Invalid " + recipe_text::TypeWord(itemType) + " \"" + name
             + "\" specified. Not verifying indexes.";
    if (itemType == recipe_text::Chart)
        return LineText(lineNumber) + "Invalid Chart \"" + name + "\" specified. Not verifying commands.";
    return LineText(lineNumber) + "Invalid Variable \"" + name + "\" specified.";
}

// Whether the last four bytes of the file are two carriage returns and two
// line feeds, in any order.
bool EndsWithBlankLine(std::FILE* file)
{
    // The seek fails in a file shorter than four bytes, which then counts as having no blank line
    // at its end.
    if (std::fseek(file, -4, SEEK_END) != 0)
        return false;
    char last[4] = {};
    if (std::fread(last, 1, 4, file) != 4)
        return false;
    int returns = 0;
    int feeds = 0;
    for (const char c : last) {
        returns += c == '\r' ? 1 : 0;
        feeds += c == '\n' ? 1 : 0;
    }
    // A file ending in "5\n\r\n" has two line feeds but one carriage return, and is refused.
    return returns == 2 && feeds == 2;
}

} // namespace

// Validate leaves the last strategy open for reuse, so it is closed here at the latest.
TRecipeValidator::~TRecipeValidator() { CloseStrategy(); }

std::vector<std::string> TRecipeValidator::Validate(std::FILE* file)
{
    // Clears what an earlier call left, so one validator can check several files; an open strategy
    // is kept.
    Lines.clear();
    Messages.clear();
    TableLength = -1;
    std::rewind(file);
    std::string line;
    while (recipe_text::ReadLine(file, line))
        Lines.push_back(line);
    if (!Lines.empty())
        recipe_text::DropByteOrderMark(Lines.front());
    std::size_t at = 0;
    while (at < Lines.size()) {
        const std::string& header = Lines[at++];
        if (recipe_text::ClassifyLine(header) != recipe_text::TLineKind::Other)
            continue;
        // The cursor has already moved past the header, so its value equals the header's line
        // number counted from 1.
        if (!CheckHeader(header, int(at))) {
            SkipBlock(at);
            continue;
        }
        // CheckValueLine gets a copy of the cursor and CheckTableValues moves it. After either,
        // SkipBlock finds the end of the block from where the cursor stands.
        if (TableLength == -1)
            CheckValueLine(at);
        else if (CheckTableValues(at) == TValues::HeaderFollows)
            continue;
        SkipBlock(at);
    }
    if (!EndsWithBlankLine(file))
        Add("File does not end with blank line containing only carriage return / line feed.");
    if (Messages.empty())
        Add(SuccessText);
    return Messages;
}

bool TRecipeValidator::CheckHeader(const std::string& line, int lineNumber)
{
    // Reset first, so that a refused header cannot leave the previous table's length behind.
    TableLength = -1;
    recipe_text::THeader header;
    recipe_text::ParseHeader(line, header);
    const std::string& engineName = header.Engine;
    // The search begins behind the character after the engine name, at position 6 for a name of
    // five characters, so a further '.' is required. When the line ends with the engine name, the
    // start lies past its end and find simply answers npos.
    if (engineName.empty() || line.find('.', engineName.size() + 1) == std::string::npos) {
        Add(LineText(lineNumber) + "Invalid line format. Not verifying indexes or commands.");
        return false;
    }
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindByName(engineName.c_str()) : nullptr;
    if (engine == nullptr) {
        Add(LineText(lineNumber) + "Invalid Control Engine \"" + engineName
            + "\" referenced.  Not verifying indexes or commands.");
        return false;
    }
    // This must come before HoldsName, which looks in the names of the open strategy.
    if (!OpenStrategy(*engine))
        return false;
    const std::string& name = header.Name;
    const int itemType = header.ItemType;
    BlockType = itemType;
    if (itemType == 0) {
        Add(LineText(lineNumber) + "Invalid type \"" + header.TypeWord
            + "\" specified. Not verifying indexes or commands.");
        return false;
    }
    const TQuelan200Tag* object =
        HoldsName(ValidatorQuery(itemType), name)
            ? recipe_objects::FindObject(engine->GetId(), itemType, name.c_str())
            : nullptr;
    const bool table = recipe_text::IsTableType(itemType);
    // A table with a negative length is treated as missing, which keeps -1 free to mean that the
    // block is not a table.
    if (object == nullptr || (table && object->tableLength < 0)) {
        Add(MissingItemText(lineNumber, itemType, name));
        return false;
    }
    if (table)
        TableLength = object->tableLength;
    return true;
}

bool TRecipeValidator::OpenStrategy(const TController& engine)
{
    const daskel::TFile* strategy = engine.GetStrategyFile();
    if (strategy == nullptr || *strategy->GetPath() == '\0')
        return false;
    // Consecutive blocks of one engine reuse the open strategy and its names.
    if (StrategyHandle != -1 && OpenEngineId == engine.GetId())
        return true;
    CloseStrategy();
    std::string baseName = strategy->GetFileName();
    // Only the last extension is cut: "Line.v2.abc" gives "Line.v2". A name without a dot stays
    // whole, as rfind answers npos.
    baseName = baseName.substr(0, baseName.rfind('.'));
    const std::string folder = std::string(strategy->GetDir()) + "\\";
    if (StrategyDbOpen(&StrategyHandle, folder.c_str(), baseName.c_str(), 0, *strategy) != 0) {
        // The failed call was given the handle's address, so it is set back to -1 to keep
        // CloseStrategy from closing something that never opened. OpenEngineId is still -1, so the
        // next header of this engine tries again.
        StrategyHandle = -1;
        Add(std::string("Cannot open strategy file: ") + strategy->GetPath());
        return false;
    }
    OpenEngineId = engine.GetId();
    // The names are read while this strategy is the open database: the
    // object look-ups that follow may open others.
    for (std::size_t at = 0; at < KnownNames.size(); ++at) {
        std::vector<std::string> names;
        // The position in KnownNames is the query's numeric value, here and in HoldsName, so the
        // values of TNameQuery must match the array's five places.
        recipe_objects::ReadObjectNames(static_cast<recipe_objects::TNameQuery>(at), names);
        KnownNames[at].insert(names.begin(), names.end());
    }
    return true;
}

void TRecipeValidator::CloseStrategy()
{
    if (StrategyHandle != -1)
        StrategyDbClose(StrategyHandle);
    StrategyHandle = -1;
    OpenEngineId = -1;
    // Opening inserts into these sets, so names left here would pass as objects of the next
    // strategy.
    for (std::unordered_set<std::string>& names : KnownNames)
        names.clear();
}

bool TRecipeValidator::HoldsName(recipe_objects::TNameQuery query, const std::string& name) const
{
    return KnownNames[static_cast<std::size_t>(query)].count(name) != 0;
}

TRecipeValidator::TValues TRecipeValidator::CheckTableValues(std::size_t& at)
{
    const int headerLine = int(at);
    recipe_text::TTableElementCheck check(BlockType, TableLength, !Download);
    for (; at < Lines.size(); ++at) {
        const std::string& line = Lines[at];
        const recipe_text::TLineKind kind = recipe_text::ClassifyLine(line);
        if (kind == recipe_text::TLineKind::Comment)
            continue;
        if (recipe_text::EndsBlock(kind)) {
            if (const recipe_text::TElementFault fault = check.EndedByBlankLine();
                fault != recipe_text::TElementFault::None)
                Add(recipe_text::LineMessage(headerLine, recipe_text::FaultText(fault)));
            // The cursor stays on the blank line, and SkipBlock consumes it.
            return TValues::Ended;
        }
        const recipe_text::TTableElementCheck::TResult checked = check.Check(line);
        if (checked.Fault != recipe_text::TElementFault::None)
            Add(recipe_text::LineMessage(int(at) + 1, recipe_text::FaultText(checked)));
        if (checked.Fault == recipe_text::TElementFault::HeaderFollows)
            return TValues::HeaderFollows;
    }
    return TValues::Ended;
}

// Judges the first line that is not a comment and ignores later ones.
void TRecipeValidator::CheckValueLine(std::size_t at)
{
    for (; at < Lines.size(); ++at) {
        const recipe_text::TLineKind kind = recipe_text::ClassifyLine(Lines[at]);
        if (kind == recipe_text::TLineKind::Comment)
            continue;
        if (recipe_text::EndsBlock(kind))
            return;
        if (const recipe_text::TElementFault fault = recipe_text::CheckValueLine(Lines[at]);
            fault != recipe_text::TElementFault::None)
            Add(recipe_text::LineMessage(int(at) + 1, recipe_text::FaultText(fault)));
        return;
    }
}

void TRecipeValidator::SkipBlock(std::size_t& at) const
{
    // The cursor moves before the test's result is used, so it ends just past the blank line, or
    // at Lines.size() when there is none.
    while (at < Lines.size())
        if (recipe_text::EndsBlock(recipe_text::ClassifyLine(Lines[at++])))
            return;
}
