#include "recipes/RecipeFileReader.h"

#include "foundation/system/File.h"
#include "foundation/ui/MessageBox.h"
#include "recipes/RecipeObjects.h"
#include "recipes/RecipeText.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <share.h>

#include <cctype>
#include <typeinfo>

namespace {

constexpr const char* RecipeFileEndComment = "/ End of File";
constexpr const char* RecipeFileNoType = "Cannot find valid type (Table, Chart, etc.)";
constexpr const char* RecipeFileReadCaption = "Edit Recipe File";

bool IsRecipeFileBlank(char c) { return c == ' ' || c == '\t'; }

// The text after the line's first ':' (the whole line without one), without
// its leading and trailing blanks: a chart's action word, or what follows an
// index in an upload file, where no value stands.
std::string RecipeFileTrimmedValue(const std::string& line)
{
    const std::size_t colon = line.find(':');
    std::size_t first = colon == std::string::npos ? 0 : colon + 1;
    std::size_t end = line.size();
    while (first < end && IsRecipeFileBlank(line[first]))
        ++first;
    while (end > first && IsRecipeFileBlank(line[end - 1]))
        --end;
    return line.substr(first, end - first);
}

std::string RecipeFileUpper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The action of a chart's action line, and the word its block keeps.
std::int32_t RecipeFileChartAction(const std::string& word, std::string& kept)
{
    const std::string upper = RecipeFileUpper(word);
    kept = word;
    if (upper == "START" || upper == "RUN") {
        kept = "Start";
        return ChartRecipeNode::Start;
    }
    if (upper == "STOP")
        return ChartRecipeNode::Stop;
    if (upper == "SUSPEND")
        return ChartRecipeNode::Suspend;
    if (upper == "CONTINUE")
        return ChartRecipeNode::Continue;
    kept = "ERROR!";
    return 0;
}

// A table element's comment as read: its lines joined by CR LF, without the
// "/ " the editor puts before the first line when it writes the comment.
std::string RecipeFileElementComment(const std::string& pending)
{
    std::string comment = pending.substr(0, pending.rfind('\r') == std::string::npos ? pending.size()
                                                                                     : pending.rfind('\r'));
    if (comment.rfind("/ ", 0) == 0)
        comment.erase(0, 2);
    return comment;
}

} // namespace

bool TRecipeFileReader::Read(const std::string& path)
{
    File = _fsopen(path.c_str(), "rb", _SH_DENYNO);
    if (File == nullptr) {
        Report(path, "Unable to open file!");
        return false;
    }
    bool whole = true;
    SelectedEngine = nullptr;
    std::string line;
    while (whole && NextLine(line)) {
        switch (recipe_text::ClassifyLine(line)) {
            case recipe_text::TLineKind::Blank:
            case recipe_text::TLineKind::Spaces: break;
            case recipe_text::TLineKind::Comment:
                if (line.find(RecipeFileEndComment) == std::string::npos) {
                    auto comment = std::make_unique<RecipeNode>(-1, -1, RecipeNode::Table);
                    comment->text = line + "\r\n";
                    Entries.push_back(std::move(comment));
                }
                break;
            case recipe_text::TLineKind::Other: whole = ReadBlock(line); break;
        }
    }
    std::fclose(File);
    File = nullptr;
    Pushed.reset();
    return whole;
}

bool TRecipeFileReader::NextLine(std::string& line)
{
    if (Pushed) {
        line = std::move(*Pushed);
        Pushed.reset();
        return true;
    }
    return recipe_text::ReadLine(File, line);
}

bool TRecipeFileReader::ReadBlock(const std::string& line)
{
    const std::size_t engineStart = line.find_first_not_of(':');
    if (engineStart == std::string::npos)
        return false;
    const std::size_t colon = line.find(':', engineStart);
    const std::string engineText = line.substr(engineStart, colon - engineStart);
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr && !recipe_text::HoldsNul(engineText)
                                    ? engines->FindByName(engineText.c_str())
                                    : nullptr;
    if (engine == nullptr) {
        Report(engineText, "Invalid control engine");
        return false;
    }
    const std::size_t point = colon == std::string::npos ? colon : line.find('.', colon + 1);
    const int itemType = point == std::string::npos
                             ? 0
                             : recipe_text::MatchTypeWord(line.substr(colon + 1, point - colon - 1));
    if (itemType == 0) {
        Report(RecipeFileNoType, RecipeFileReadCaption);
        return false;
    }
    const std::string name = line.substr(point + 1);
    if (itemType == recipe_text::Chart)
        LoadChart(*engine, engineText, name);
    else if (recipe_text::IsTableType(itemType))
        LoadTable(*engine, engineText, name, itemType);
    else
        LoadVariable(*engine, engineText, name, itemType);
    return true;
}

bool TRecipeFileReader::ResolveBlock(const TController& engine, int itemType, const std::string& name,
                                     TRecipeReadSite::TPositions& positions)
{
    if (recipe_text::HoldsNul(name)
        || recipe_objects::FindObject(engine.GetId(), itemType, name.c_str()) == nullptr) {
        Report(name, itemType == recipe_text::Chart ? "Invalid chart name in recipe file."
                                                    : "Invalid table name in recipe file.");
        return false;
    }
    if (&engine != SelectedEngine) {
        SelectedEngine = nullptr;
        if (!Site.SelectEngine(engine, SelectedPositions)) {
            const daskel::TFile* strategy = engine.GetStrategyFile();
            Report("Could not find a reference to this Strategy file.",
                   strategy != nullptr ? strategy->GetFileName() : "");
            return false;
        }
        SelectedEngine = &engine;
    }
    positions = SelectedPositions;
    return true;
}

void TRecipeFileReader::LoadChart(const TController& engine, const std::string& engineText,
                                  const std::string& name)
{
    TRecipeReadSite::TPositions positions;
    if (!ResolveBlock(engine, recipe_text::Chart, name, positions))
        return;
    const std::int16_t chartIndex = Site.ChartPosition(name);
    std::string comments;
    std::string line;
    ReadValueLine(comments, line);
    std::string word;
    const std::int32_t action = RecipeFileChartAction(RecipeFileTrimmedValue(line), word);
    if (Upload)
        return;
    auto entry = std::make_unique<ChartRecipeNode>(positions.Strategy, positions.Engine, chartIndex);
    entry->action = action;
    entry->actionComment = std::move(comments);
    entry->text = engineText + ":Chart." + name + "\r\n" + entry->actionComment + word + "\r\n\r\n";
    Entries.push_back(std::move(entry));
}

void TRecipeFileReader::LoadTable(const TController& engine, const std::string& engineText,
                                  const std::string& name, int itemType)
{
    TRecipeReadSite::TPositions positions;
    if (!ResolveBlock(engine, itemType, name, positions))
        return;
    auto entry =
        std::make_unique<TableRecipeNode>(positions.Strategy, positions.Engine, Site.TablePosition(name));
    if (!ReadElements(entry->elements))
        return;
    RenderTableBlock(*entry, engineText, itemType, name, false);
    Entries.push_back(std::move(entry));
}

// The running index is kept in 64 bits: an index no table can hold is
// refused where it is read, whether written or taken after the previous.
bool TRecipeFileReader::ReadElements(std::map<std::int32_t, RecipeTableElement>& elements)
{
    long long index = 0;
    std::string pendingComment;
    std::string line;
    while (NextLine(line)) {
        if (line.empty())
            return true;
        if (line.front() == '/') {
            pendingComment += line + "\r\n";
            continue;
        }
        const recipe_text::TElement element = recipe_text::SplitElement(line);
        if (recipe_text::IsHeaderLine(line, element)) {
            Pushed = line;
            return true;
        }
        if (element.HasColon)
            index = recipe_text::ReadIndex(element.IndexText);
        if ((Upload && !element.HasColon) || !recipe_text::IsTableIndex(index)
            || recipe_text::HoldsNul(line)) {
            ReportInvalidFile();
            return false;
        }
        const auto key = static_cast<std::int32_t>(index);
        std::string value = Upload ? RecipeFileTrimmedValue(line) : std::string(element.Value);
        elements.try_emplace(key, key, std::move(value), RecipeFileElementComment(pendingComment));
        pendingComment.clear();
        ++index;
    }
    return true;
}

std::string TRecipeFileReader::TakeVariableComment()
{
    if (Entries.empty() || typeid(*Entries.back()) != typeid(RecipeNode))
        return "";
    const std::string& text = Entries.back()->text;
    std::string comment = text.substr(0, text.rfind('\r'));
    Entries.pop_back();
    return comment;
}

void TRecipeFileReader::LoadVariable(const TController& engine, const std::string& engineText,
                                     const std::string& name, int itemType)
{
    Site.ShowVariableNames(itemType == recipe_text::String);
    TRecipeReadSite::TPositions positions;
    if (!ResolveBlock(engine, itemType, name, positions))
        return;
    std::string comments;
    std::string value;
    ReadValueLine(comments, value);
    if (recipe_text::HoldsNul(value)) {
        ReportInvalidFile();
        return;
    }
    auto entry = std::make_unique<VarRecipeNode>(positions.Strategy, positions.Engine, name,
                                                 TakeVariableComment(), std::move(value));
    entry->valueComment = std::move(comments);
    RenderVariableBlock(*entry, engineText, itemType, TVariableOrigin::ReadFromFile);
    Entries.push_back(std::move(entry));
}

void TRecipeFileReader::ReadValueLine(std::string& comments, std::string& value)
{
    while (NextLine(value)) {
        if (recipe_text::ClassifyLine(value) != recipe_text::TLineKind::Comment)
            return;
        comments += value + "\r\n";
    }
    value.clear();
}

void TRecipeFileReader::Report(const std::string& text, const std::string& caption)
{
    ShowMessageBox(Owner, text.c_str(), caption.c_str(), MB_ICONERROR);
}

void TRecipeFileReader::ReportInvalidFile()
{
    Report("The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file",
           "Invalid Recipe File!");
}
