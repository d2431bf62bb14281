#pragma once
// Checks a recipe file against the project's control engines and their
// strategies, block by block: each header's form, engine, strategy and
// item (of the header's type, whole type words in any case), each table
// element's index (the number before its first ':', brackets dropped)
// within the table, runs of consecutive elements within the limit of the
// block's type, the blank line that ends each block, and the blank line
// that ends the file. Element lines are judged as the editor judges them
// (TTableElementCheck): an index set again, in the same block or a later
// block of the table, is reported, and so is a NUL in an element line or in
// a variable's or chart's value line. Every problem is one message naming
// its line (an index as it is written); a file without any gets the success
// message alone. A header holding a NUL, or starting with ':', has an
// invalid line format.

#include "recipes/RecipeStrategyNames.h"
#include "recipes/RecipeText.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

class TController;

class TRecipeValidator {
  public:
    static constexpr const char* SuccessText = "Recipe File successfully parsed!";

    // download says how element lines without an index are taken: the next
    // index (a download recipe), or a fault (an upload format file).
    explicit TRecipeValidator(bool download) : Download(download) {}
    ~TRecipeValidator();
    TRecipeValidator(const TRecipeValidator&) = delete;
    TRecipeValidator& operator=(const TRecipeValidator&) = delete;

    // The messages of the file, read from its start; the success message
    // alone when it has no problem.
    std::vector<std::string> Validate(std::FILE* file);

  private:
    enum class TValues { Ended, HeaderFollows };

    // The header's checks; false (after the message) when the block is not
    // checked further. TableLength is -1 after a chart or variable.
    bool CheckHeader(const std::string& line, int lineNumber);
    // Opens the engine's strategy unless it is the one open.
    bool OpenStrategy(const TController& engine);
    void CloseStrategy();
    // Whether the open strategy holds an object of the query of that name
    // (a count or read that failed finds none).
    bool HoldsName(recipe_objects::TNameQuery query, const std::string& name) const;
    TValues CheckTableValues(std::size_t& at);
    // The value line of a chart or variable block, from at.
    void CheckValueLine(std::size_t at);
    void SkipBlock(std::size_t& at) const;
    void Add(std::string message) { Messages.push_back(std::move(message)); }

    bool Download;
    std::vector<std::string> Lines;
    std::vector<std::string> Messages;
    int TableLength = -1;
    // The item type of the block's header.
    int BlockType = 0;
    // The table of the block's header: its engine's id and its name.
    std::pair<int, std::string> BlockTable;
    // Every table's element lines so far, by table.
    std::map<std::pair<int, std::string>, recipe_text::TTableElementCheck> TableChecks;
    std::int32_t StrategyHandle = -1;
    // The engine whose strategy is open, -1 for none.
    int OpenEngineId = -1;
    // The open strategy's names, by query, read when it was opened.
    std::array<std::unordered_set<std::string>, 5> KnownNames;
};
