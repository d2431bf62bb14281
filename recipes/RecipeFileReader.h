#pragma once
// Reads a recipe file back into the recipe editor's entries: one comment
// entry per comment line between blocks, one table, chart or variable entry
// per block, each with its block text rendered again. Every block is
// checked against the project's control engines and their strategies, and
// the editor's boxes are brought to each block's engine on the way (through
// TRecipeReadSite). A refused block or header is reported in a message box;
// what was read before it stays.
//
// Lines are read whole, ended by LF or CR LF (only a line end that is there
// is cut). A table block ends at a blank line, at the end of the file, or at
// the header of a following block, which is then read as that block. Values
// of a download file are kept as they stand after the colon, blanks
// included. Comment lines
// between a chart's or variable's header and its value stay there. An
// element index no table can hold and a value line holding a NUL make the
// file invalid.

#include "recipes/RecipeEntries.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TController;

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

class TRecipeFileReader {
  public:
    // Entries read are appended to entries; upload says the file is an
    // upload format file (its chart blocks are dropped, its element lines
    // need an index). Messages are owned by owner.
    TRecipeFileReader(TRecipeReadSite& site, TRecipeEntryList& entries, bool upload, HWND owner)
        : Site(site), Entries(entries), Upload(upload), Owner(owner)
    {}

    // True when the whole file was read, false after a refusal that stopped
    // the reading (or a file that does not open).
    bool Read(const std::string& path);

  private:
    bool NextLine(std::string& line);
    // A header line: its engine, type word and name, then the block.
    bool ReadBlock(const std::string& line);
    // The engine's object of the item type, with the editor's boxes on its
    // engine; false (after the message) when the block is refused.
    bool ResolveBlock(const TController& engine, int itemType, const std::string& name,
                      TRecipeReadSite::TPositions& positions);
    void LoadChart(const TController& engine, const std::string& engineText, const std::string& name);
    void LoadTable(const TController& engine, const std::string& engineText, const std::string& name,
                   int itemType);
    void LoadVariable(const TController& engine, const std::string& engineText,
                      const std::string& name, int itemType);
    bool ReadElements(std::map<std::int32_t, RecipeTableElement>& elements);
    // The value line of a chart or variable block ("" at the end of the
    // file), the comment lines before it gathered in comments, each with
    // its CR LF.
    void ReadValueLine(std::string& comments, std::string& value);
    // The comment the last entry read holds when it is a comment entry
    // (taken off the list), else "".
    std::string TakeVariableComment();
    void Report(const std::string& text, const std::string& caption);
    // The refusal of a line the block cannot hold.
    void ReportInvalidFile();

    TRecipeReadSite& Site;
    TRecipeEntryList& Entries;
    bool Upload;
    HWND Owner;
    std::FILE* File = nullptr;
    // A line read ahead, handed out again by NextLine.
    std::optional<std::string> Pushed;
    // The engine the editor's boxes were last brought to, and their
    // positions there. The boxes stay on it until a block of another engine
    // comes, so the blocks of that engine that follow (nearly all of a
    // file) take the positions without asking the boxes again.
    const TController* SelectedEngine = nullptr;
    TRecipeReadSite::TPositions SelectedPositions;
};
