#pragma once
// Checks a recipe file against the project's control engines and their
// strategies, block by block: each header's form, engine, strategy and
// item (of the header's type, whole type words in any case), the element
// lines of each table block and the value line of each chart and variable
// block, the blank line that ends each block, and the blank line that ends
// the file. Element and value lines are judged by the rules the download
// and the editor's reader judge them by (TTableElementCheck,
// CheckValueLine), against the table's own length; each fault is reported
// in its words (FaultText). Every problem is one message naming its line;
// a file without any gets the success message alone. A header holding a
// NUL, or starting with ':', has an invalid line format.

#include "recipes/RecipeStrategyNames.h"
#include "recipes/RecipeText.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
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
    std::int32_t StrategyHandle = -1;
    // The engine whose strategy is open, -1 for none.
    int OpenEngineId = -1;
    // The open strategy's names, by query, read when it was opened.
    std::array<std::unordered_set<std::string>, 5> KnownNames;
};
