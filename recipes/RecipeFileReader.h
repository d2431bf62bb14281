#pragma once
// Reads a recipe file back into the recipe editor's entries: one comment
// entry per comment line between blocks, one table, chart or variable entry
// per block. Every block is checked against the project's control engines
// and their strategies, and the editor's boxes are brought to each block's
// engine on the way (through TRecipeReadSite).
//
// Each entry's text is its lines as they stand in the file, line ends
// included, with the blank lines after them: a file read whole and saved
// unedited is the same file. Blank lines before the first entry make an
// entry of their own; the end marker with the lines after it, at the end
// of the file, is the file's tail (written after the entries in place of
// the editor's own marker). An upload file's chart block is kept as text.
//
// The first refused line stops the reading: one message box names what
// was refused and why, and no line after it is read. A file that exists
// but cannot be read is refused as a whole, with the system's reason.
// Lines are read whole, ended by LF or CR LF; a byte-order mark before the
// first line is kept apart (Head). A line of blanks alone (spaces, tabs)
// is blank. A table block ends at a blank line or at the end of the file.
// Values of a download file are kept as they stand after the colon, blanks
// included. Comment lines between a chart's or variable's header and its
// value, and after a table's last element, stay there. A header that
// starts with ':' names no engine, as the validator finds. Element and
// value lines are judged by the rules the validator and the download judge
// them by (TTableElementCheck, CheckValueLine): a block the download would
// refuse, or that holds an element past the table's end, is refused by its
// header and the validator's message for the line. An index set again, in
// the block or in a later block of the table, takes the value of its last
// line, as the download leaves it: the editor edits the table's blocks as
// one table.

#include "recipes/RecipeEntries.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class TController;
class TQuelan200Tag;

using TRecipeEntryList = std::vector<std::unique_ptr<RecipeNode>>;

// The editor's boxes as the reader moves them.
class TRecipeReadSite {
  public:
    virtual ~TRecipeReadSite() = default;

    struct TPositions {
        std::int16_t Strategy = -1;
        std::int16_t Engine = -1;
    };
    // Selects the strategy entry of the engine's strategy file name (case
    // counts) and the engine's entry, refilling what depends on them when
    // they change, and gives their positions; false when no strategy entry
    // names the engine's strategy file.
    virtual bool SelectEngine(const TController& engine, TPositions& positions) = 0;
    // The position of the name in the chart or table box, -1 when none.
    virtual std::int16_t ChartPosition(const std::string& name) = 0;
    virtual std::int16_t TablePosition(const std::string& name) = 0;
    // Lists the string variable names, or the numeric ones, in the variable
    // box.
    virtual void ShowVariableNames(bool strings) = 0;
};

enum class TRecipeReadResult {
    Whole,   // every line read
    NoFile,  // no file of the name (reported): nothing read
    Refused, // the file did not open, or a line was refused (reported): the entries hold
             // only what came before it
};

class TRecipeFileReader {
  public:
    // Entries read are appended to entries; upload says the file is an
    // upload format file (its chart blocks are not entries, its element
    // lines need an index). Messages are owned by owner.
    TRecipeFileReader(TRecipeReadSite& site, TRecipeEntryList& entries, bool upload, HWND owner)
        : Site(site), Entries(entries), Upload(upload), Owner(owner)
    {}

    TRecipeReadResult Read(const std::string& path);
    // After a whole read: the byte-order mark before the file's first line,
    // empty when there is none.
    const std::string& Head() const { return FileHead; }
    // After a whole read: the end marker that ends the file and the lines
    // after it, as they stand; empty when the file does not end so.
    const std::string& Tail() const { return PendingTail; }
    // After a read: the line end of the file's first line that has one,
    // CR LF when none has; new blocks take it.
    const std::string& LineEnd() const { return FileLineEnd; }

  private:
    // The next line without its end; its text as it stands is added to
    // Taken.
    bool NextLine(std::string& line);
    // A blank line between blocks goes with what stands before it: after a
    // block, among the blank lines that end it.
    void KeepBlankLine();
    // An end marker held as the tail becomes a comment entry once a line
    // other than a blank one follows it.
    void KeepTailAsComment();
    // An entry of its own for the lines taken.
    void KeepTakenAsText();
    // A header line: its engine, type word and name, then the block.
    bool ReadBlock(const std::string& line);
    // The engine's object of the item type, with the editor's boxes on its
    // engine; null (after the message) when the block is refused.
    const TQuelan200Tag* ResolveBlock(const TController& engine, int itemType,
                                      const std::string& name,
                                      TRecipeReadSite::TPositions& positions);
    // Each loader reads the rest of its block; false when it refused it.
    bool LoadChart(const TController& engine, const std::string& name);
    bool LoadTable(const TController& engine, const std::string& name, int itemType);
    bool LoadVariable(const TController& engine, const std::string& name, int itemType);
    // The elements of a table of the item type and length, up to the line
    // that ends the block.
    bool ReadElements(TableRecipeNode& entry, int itemType, long long length);
    // The value line of a chart or variable block ("" at the end of the
    // file), the comment lines before it gathered in comments, each with
    // its CR LF.
    void ReadValueLine(std::string& comments, std::string& value);
    // The comment entry that stands right before a variable's header (taken
    // off the list), else null.
    std::unique_ptr<RecipeNode> TakeVariableComment();
    // The box of a refused line.
    void Report(const std::string& text, const std::string& caption);
    // Whether the value line of a chart or variable block is one the
    // download reads; else its refusal.
    bool AcceptValueLine(const std::string& line);
    // The refusal of a line the block cannot hold.
    void ReportInvalidFile();
    // The refusal of the block, named by its header, with the validator's
    // message for the line.
    void ReportBlock(const std::string& message);

    TRecipeReadSite& Site;
    TRecipeEntryList& Entries;
    bool Upload;
    HWND Owner;
    std::FILE* File = nullptr;
    // No line of the file was read yet.
    bool AtFileStart = true;
    // The byte-order mark before the file's first line.
    std::string FileHead;
    std::string FileLineEnd;
    // The header of the block being read, without its line end.
    std::string BlockHeader;
    // The line end of the block being read: its header's, else the file's.
    std::string BlockLineEnd;
    // The number of the line last read, the first line 1.
    int LineNumber = 0;
    // The last line read as it stands.
    std::string LastRaw;
    // The lines taken for the entry being read, as they stand.
    std::string Taken;
    // An end marker and the blank lines after it, held until the file
    // ends or another line follows.
    std::string PendingTail;
    // The engine the editor's boxes were last brought to, and their
    // positions there. The boxes stay on it until a block of another engine
    // comes, so the blocks of that engine that follow (nearly all of a
    // file) take the positions without asking the boxes again.
    const TController* SelectedEngine = nullptr;
    TRecipeReadSite::TPositions SelectedPositions;
};
