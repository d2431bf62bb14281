/*
 * Turns a recipe file into editor entries in one forward pass. Read classifies the lines that
 * stand between blocks and keeps them as text or hands a header to ReadBlock, whose loaders pull
 * the rest of the block through the same NextLine. NextLine adds each raw line to Taken, and the
 * code that completes an entry moves Taken into it, so no line is lost between entries. A helper
 * that refuses a block has shown its message before it returns false, which then ends the loop in
 * Read.
 */
#include "recipes/RecipeFileReader.h"

#include "foundation/system/File.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/system/WideFilePath.h"
#include "foundation/ui/MessageBox.h"
#include "recipes/RecipeObjects.h"
#include "recipes/RecipeText.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"

#include <fcntl.h>
#include <io.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace {

constexpr const char* RecipeFileEndComment = "/ End of File";
constexpr const char* RecipeFileNoType = "Cannot find valid type (Table, Chart, etc.)";
constexpr const char* RecipeFileReadCaption = "Edit Recipe File";
constexpr const char* RecipeFileInvalidCaption = "Invalid Recipe File!";

// The file opened for reading, shared with other readers and writers, by a
// path of any length as Save writes it; null when it does not open, with the
// system's error (none when the system opened it and the C library could
// not take it).
std::FILE* OpenRecipeFile(const std::string& path, DWORD& error)
{
    const HANDLE handle = CreateFileW(WideFilePath(path.c_str()).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // Stays ERROR_SUCCESS when only the later C library steps fail, so Read answers Refused for
    // them and not NoFile.
    error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    // On success the descriptor owns the handle, and after _fdopen the stream owns the descriptor.
    // Each failure below therefore closes just the outermost layer reached, and the fclose in Read
    // releases all three.
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "rb");
    if (file == nullptr)
        _close(descriptor);
    return file;
}

// The text after the line's first ':' (the whole line without one), without
// its leading and trailing blanks: a chart's action word, or what follows an
// index in an upload file, where no value stands.
std::string RecipeFileTrimmedValue(const std::string& line)
{
    // For "3: 12.5 " first moves to the '1' and end to just after the '5', which gives "12.5".
    // With blanks alone after the colon the two meet and the result is empty.
    const std::size_t colon = line.find(':');
    std::size_t first = colon == std::string::npos ? 0 : colon + 1;
    std::size_t end = line.size();
    while (first < end && recipe_text::IsBlankCharacter(line[first]))
        ++first;
    while (end > first && recipe_text::IsBlankCharacter(line[end - 1]))
        --end;
    return line.substr(first, end - first);
}

// The action of a chart's action line.
std::int32_t RecipeFileChartAction(const std::string& word)
{
    switch (recipe_text::MatchChartCommand(word)) {
        case recipe_text::ChartStart: return ChartRecipeNode::Start;
        case recipe_text::ChartStop: return ChartRecipeNode::Stop;
        case recipe_text::ChartSuspend: return ChartRecipeNode::Suspend;
        case recipe_text::ChartContinue: return ChartRecipeNode::Continue;
        default: return 0;
    }
}

// A table element's comment as read: its lines joined by CR LF, without the
// "/ " the editor puts before the first line when it writes the comment.
std::string RecipeFileElementComment(const std::string& pending)
{
    // Cuts the last line end, then the first mark only: "/ a\r\n/ b\r\n" becomes "a\r\n/ b". Later
    // lines keep their "/ ", and ReadElements relies on this form when it joins two comments.
    std::string comment = pending.substr(0, pending.rfind('\r') == std::string::npos ? pending.size()
                                                                                     : pending.rfind('\r'));
    if (comment.rfind("/ ", 0) == 0)
        comment.erase(0, 2);
    return comment;
}

// Text kept as it stands in the file: a comment line, or lines no entry
// reads.
std::unique_ptr<RecipeNode> RecipeFileKeptText(std::string text)
{
    // Belongs to no strategy or engine, hence the two -1. The object must stay a plain RecipeNode,
    // because TakeVariableComment tells kept text from blocks by the exact type.
    auto kept = std::make_unique<RecipeNode>(-1, -1, RecipeNode::Table);
    kept->text = std::move(text);
    return kept;
}

} // namespace

TRecipeReadResult TRecipeFileReader::Read(const std::string& path)
{
    DWORD error = ERROR_SUCCESS;
    File = OpenRecipeFile(path, error);
    if (File == nullptr) {
        // Only a name with no file behind it may be written afresh: a file
        // that is there and cannot be read is refused whole.
        Report(path + "\n\n" + SystemMessageText(error, "The file could not be opened."),
               "Unable to open file!");
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
            ? TRecipeReadResult::NoFile
            : TRecipeReadResult::Refused;
    }
    // State of an earlier read is reset here, but Entries is not, so new entries follow those
    // already in the list. SelectedEngine goes back to null so that the first block asks the site
    // again instead of using positions from before this read.
    bool whole = true;
    SelectedEngine = nullptr;
    AtFileStart = true;
    FileHead.clear();
    FileLineEnd.clear();
    PendingTail.clear();
    Taken.clear();
    LineNumber = 0;
    std::string line;
    while (whole && NextLine(line)) {
        switch (recipe_text::ClassifyLine(line)) {
            case recipe_text::TLineKind::Blank:
            case recipe_text::TLineKind::BlanksOnly:
                KeepBlankLine();
                break;
            case recipe_text::TLineKind::Comment:
                // Taken already holds the current line, while an earlier marker still waits in
                // PendingTail. The marker must become an entry first, or the two would change
                // places in the list.
                KeepTailAsComment();
                // The marker counts anywhere in a comment line, so "// End of File" is one too. It
                // is only held here, since a later comment or block shows that it did not end the
                // file.
                if (line.find(RecipeFileEndComment) != std::string::npos)
                    PendingTail = std::move(Taken);
                else
                    KeepTakenAsText();
                break;
            case recipe_text::TLineKind::Other:
                KeepTailAsComment();
                whole = ReadBlock(line);
                break;
        }
        // Needed after the moves above, which leave the string in an unspecified state, and after
        // KeepBlankLine, which only copies it.
        Taken.clear();
    }
    std::fclose(File);
    File = nullptr;
    if (FileLineEnd.empty())
        FileLineEnd = "\r\n";
    Taken.clear();
    // The entries read before the refusal stay in the list; only the head and tail are dropped.
    if (!whole) {
        FileHead.clear();
        PendingTail.clear();
    }
    return whole ? TRecipeReadResult::Whole : TRecipeReadResult::Refused;
}

bool TRecipeFileReader::NextLine(std::string& line)
{
    if (recipe_text::ReadRawLine(File, LastRaw)) {
        // The mark is taken off LastRaw before that is added to Taken, so it lives in FileHead
        // alone and does not hide the first line's engine name.
        if (AtFileStart && recipe_text::DropByteOrderMark(LastRaw))
            FileHead = recipe_text::ByteOrderMark;
        AtFileStart = false;
        // A mark alone at the end of the file leaves no line.
        if (LastRaw.empty())
            return false;
        // A last line without a line end yields an empty string, which leaves FileLineEnd unset;
        // Read then falls back to CR LF.
        if (FileLineEnd.empty())
            FileLineEnd = recipe_text::LineEndOf(LastRaw);
        line = recipe_text::WithoutLineEnd(LastRaw);
        ++LineNumber;
    } else {
        return false;
    }
    Taken += LastRaw;
    return true;
}

void TRecipeFileReader::KeepBlankLine()
{
    // The tail is asked first, because blank lines after an end marker belong to it and not to the
    // last entry. Of two blank lines at the top of a file read into an empty list, the first makes
    // an entry and the second is added to that entry.
    if (!PendingTail.empty()) {
        PendingTail += Taken;
    } else if (Entries.empty()) {
        KeepTakenAsText();
    } else {
        // Both fields take the lines: text holds the whole entry as it stands, blankLines only its
        // ending. A comment entry that grows this way no longer counts as standing right before a
        // variable.
        Entries.back()->text += Taken;
        Entries.back()->blankLines += Taken;
    }
}

void TRecipeFileReader::KeepTailAsComment()
{
    if (!PendingTail.empty())
        Entries.push_back(RecipeFileKeptText(std::move(PendingTail)));
    PendingTail.clear();
}

void TRecipeFileReader::KeepTakenAsText() { Entries.push_back(RecipeFileKeptText(std::move(Taken))); }

bool TRecipeFileReader::ReadBlock(const std::string& line)
{
    BlockHeader = line;
    // LastRaw is still the header here; once a loader reads on, the header's line end is gone.
    BlockLineEnd = recipe_text::LineEndOf(LastRaw);
    if (BlockLineEnd.empty())
        BlockLineEnd = FileLineEnd.empty() ? "\r\n" : FileLineEnd;
    // Tested before the lookups, which pass C strings and would see only the part before the NUL.
    if (recipe_text::HoldsNul(line)) {
        ReportInvalidFile();
        return false;
    }
    // A line that starts with ':' names no engine, as the download finds.
    const std::size_t colon = line.find(':');
    if (colon == 0) {
        Report(line, "Invalid control engine");
        return false;
    }
    // Without a colon, find gives npos and substr takes the whole line as the engine's name.
    const std::string engineText = line.substr(0, colon);
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindByName(engineText.c_str()) : nullptr;
    if (engine == nullptr) {
        Report(engineText, "Invalid control engine");
        return false;
    }
    recipe_text::THeader header;
    recipe_text::ParseHeader(line, header);
    const int itemType = header.ItemType;
    // The engine has been checked by now, so a header with both an unknown engine and no type is
    // reported for its engine.
    if (itemType == 0) {
        Report(RecipeFileNoType, RecipeFileReadCaption);
        return false;
    }
    const std::string& name = header.Name;
    if (itemType == recipe_text::Chart)
        return LoadChart(*engine, name);
    if (recipe_text::IsTableType(itemType))
        return LoadTable(*engine, name, itemType);
    return LoadVariable(*engine, name, itemType);
}

const TQuelan200Tag* TRecipeFileReader::ResolveBlock(const TController& engine, int itemType,
                                                     const std::string& name,
                                                     TRecipeReadSite::TPositions& positions)
{
    // Looked up before the boxes are touched, so an unknown name leaves them on the engine of the
    // block before.
    const TQuelan200Tag* object =
        recipe_objects::FindObject(engine.GetId(), itemType, name.c_str());
    if (object == nullptr) {
        Report(name, itemType == recipe_text::Chart ? "Invalid chart name in recipe file."
                                                    : "Invalid table name in recipe file.");
        return nullptr;
    }
    if (&engine != SelectedEngine) {
        // Cleared before the call, which may change SelectedPositions and still fail. Otherwise a
        // later block of the former engine would match and take positions that are not its own.
        SelectedEngine = nullptr;
        if (!Site.SelectEngine(engine, SelectedPositions)) {
            const daskel::TFile* strategy = engine.GetStrategyFile();
            Report("Could not find a reference to this Strategy file.",
                   strategy != nullptr ? strategy->GetFileName() : "");
            return nullptr;
        }
        SelectedEngine = &engine;
    }
    positions = SelectedPositions;
    return object;
}

bool TRecipeFileReader::LoadChart(const TController& engine, const std::string& name)
{
    TRecipeReadSite::TPositions positions;
    if (ResolveBlock(engine, recipe_text::Chart, name, positions) == nullptr)
        return false;
    // Asked only after ResolveBlock, since selecting the engine can refill the box in which the
    // name is sought.
    const std::int16_t chartIndex = Site.ChartPosition(name);
    std::string comments;
    std::string line;
    ReadValueLine(comments, line);
    if (!AcceptValueLine(line))
        return false;
    // The value line of an upload chart is still checked above; only then are header, comments and
    // value kept together as one text entry.
    if (Upload) {
        KeepTakenAsText();
        return true;
    }
    auto entry = std::make_unique<ChartRecipeNode>(positions.Strategy, positions.Engine, chartIndex);
    entry->action = RecipeFileChartAction(RecipeFileTrimmedValue(line));
    entry->actionComment = std::move(comments);
    entry->lineEnd = BlockLineEnd;
    entry->text = std::move(Taken);
    Entries.push_back(std::move(entry));
    return true;
}

bool TRecipeFileReader::LoadTable(const TController& engine, const std::string& name, int itemType)
{
    TRecipeReadSite::TPositions positions;
    const TQuelan200Tag* table = ResolveBlock(engine, itemType, name, positions);
    if (table == nullptr)
        return false;
    auto entry =
        std::make_unique<TableRecipeNode>(positions.Strategy, positions.Engine, Site.TablePosition(name));
    // On a refusal the unfinished entry is destroyed here, so no part of the table reaches the
    // list.
    if (!ReadElements(*entry, itemType, table->tableLength))
        return false;
    entry->lineEnd = BlockLineEnd;
    // Includes the blank line that ended the block, because ReadElements read it through NextLine.
    // Further blank lines are added later by KeepBlankLine.
    entry->text = std::move(Taken);
    Entries.push_back(std::move(entry));
    return true;
}

// Each line is judged by the rules the validator and the download judge it
// by, and the first fault refuses the block in the validator's words. An
// index set again takes the value the download leaves it with, that of its
// last line; the comments of its lines are kept together.
bool TRecipeFileReader::ReadElements(TableRecipeNode& entry, int itemType, long long length)
{
    // A fault found when the block ends concerns the block as a whole, so it is reported at the
    // header's number; LineNumber has moved on by then.
    const int headerLine = LineNumber;
    recipe_text::TTableElementCheck check(itemType, length, Upload);
    std::string pendingComment;
    std::string line;
    while (NextLine(line)) {
        const recipe_text::TLineKind kind = recipe_text::ClassifyLine(line);
        if (recipe_text::EndsBlock(kind)) {
            if (const recipe_text::TElementFault fault = check.EndedByBlankLine();
                fault != recipe_text::TElementFault::None) {
                ReportBlock(recipe_text::LineMessage(headerLine, recipe_text::FaultText(fault)));
                return false;
            }
            entry.blankLines = LastRaw;
            break;
        }
        if (kind == recipe_text::TLineKind::Comment) {
            pendingComment += line + "\r\n";
            continue;
        }
        const recipe_text::TTableElementCheck::TResult checked = check.Check(line);
        if (checked.Fault == recipe_text::TElementFault::NoIndex) {
            ReportInvalidFile();
            return false;
        }
        if (checked.Fault != recipe_text::TElementFault::None) {
            ReportBlock(recipe_text::LineMessage(LineNumber, recipe_text::FaultText(checked)));
            return false;
        }
        const auto key = static_cast<std::int32_t>(checked.Index);
        // An upload line such as "5: abc " gives "abc", while a download line keeps the value as
        // the check split it off, blanks included.
        std::string value =
            Upload ? RecipeFileTrimmedValue(line) : std::string(checked.Element.Value);
        // The value is passed as an lvalue and so copied, which leaves it intact for the branch
        // below when the index is already there.
        const auto [kept, added] =
            entry.elements.try_emplace(key, key, value, RecipeFileElementComment(pendingComment));
        if (!added) {
            // The comment lines of both, as the writer writes the first.
            RecipeTableElement& element = kept->second;
            element.value = std::move(value);
            // Puts back the mark and line end that were stripped when the first comment was
            // stored. A stored "a" and a pending "/ b\r\n" become "/ a\r\n/ b\r\n", which is then
            // stored as "a\r\n/ b".
            if (!element.comment.empty())
                pendingComment = "/ " + element.comment + "\r\n" + pendingComment;
            element.comment = RecipeFileElementComment(pendingComment);
        }
        pendingComment.clear();
    }
    // Comments no element followed. Unlike an element's comment, they keep their first "/ " and
    // their last CR LF.
    entry.endComment = std::move(pendingComment);
    return true;
}

std::unique_ptr<RecipeNode> TRecipeFileReader::TakeVariableComment()
{
    // Chart, table and variable entries derive from RecipeNode and fail the exact type test, so
    // only kept text goes on.
    if (Entries.empty() || typeid(*Entries.back()) != typeid(RecipeNode))
        return nullptr;
    const std::string& text = Entries.back()->text;
    // The first line end must also be the last character. "/ x\r\n" has it at 4 of 5 and passes;
    // with a blank line added the text has 7 characters and is left alone. A single line without a
    // line end passes too, since npos is not smaller.
    if (recipe_text::ClassifyLine(text) != recipe_text::TLineKind::Comment
        || text.find('\n') < text.size() - 1)
        return nullptr;
    std::unique_ptr<RecipeNode> comment = std::move(Entries.back());
    Entries.pop_back();
    return comment;
}

bool TRecipeFileReader::LoadVariable(const TController& engine, const std::string& name, int itemType)
{
    Site.ShowVariableNames(itemType == recipe_text::String);
    TRecipeReadSite::TPositions positions;
    if (ResolveBlock(engine, itemType, name, positions) == nullptr)
        return false;
    std::string comments;
    std::string value;
    ReadValueLine(comments, value);
    if (!AcceptValueLine(value))
        return false;
    // Taken off the list only once the value line is accepted, so a refused block leaves the
    // comment entry where it was.
    const std::unique_ptr<RecipeNode> comment = TakeVariableComment();
    auto entry = std::make_unique<VarRecipeNode>(
        positions.Strategy, positions.Engine, name,
        comment ? std::string(recipe_text::WithoutLineEnd(comment->text)) : "", std::move(value));
    entry->valueComment = std::move(comments);
    entry->lineEnd = BlockLineEnd;
    // The comment's own raw text goes in front of the header, which keeps the file's order
    // although its entry is gone.
    entry->text = (comment ? comment->text : "") + Taken;
    Entries.push_back(std::move(entry));
    return true;
}

void TRecipeFileReader::ReadValueLine(std::string& comments, std::string& value)
{
    while (NextLine(value)) {
        // A blank line also ends the search and is returned as the value line for AcceptValueLine
        // to judge. The gathered comments get CR LF whatever the file uses, while Taken keeps the
        // original line ends.
        if (recipe_text::ClassifyLine(value) != recipe_text::TLineKind::Comment)
            return;
        comments += value + "\r\n";
    }
    // A failed NextLine leaves the last comment line in value, which would otherwise pass for the
    // value.
    value.clear();
}

void TRecipeFileReader::Report(const std::string& text, const std::string& caption)
{
    ShowMessageBox(Owner, text.c_str(), caption.c_str(), MB_ICONERROR);
}

void TRecipeFileReader::ReportInvalidFile()
{
    Report("The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file",
           RecipeFileInvalidCaption);
}

bool TRecipeFileReader::AcceptValueLine(const std::string& line)
{
    const recipe_text::TElementFault fault = recipe_text::CheckValueLine(line);
    if (fault == recipe_text::TElementFault::None)
        return true;
    // When the file ended before a value came, the number is that of the last line read.
    ReportBlock(recipe_text::LineMessage(LineNumber, recipe_text::FaultText(fault)));
    return false;
}

void TRecipeFileReader::ReportBlock(const std::string& message)
{
    Report(BlockHeader + "\n\n" + message, RecipeFileInvalidCaption);
}
