// The recipe validator on both strategy kinds: files the editor writes
// pass; each fault gives its message with the right line number; type
// words in any case, the type checked by the strategy's own type, values
// holding "Chart." that stay values, runs past the limit named once.

#include "recipes/RecipeValidator.h"

#include "recipes/RecipeText.h"

#include "support/StrategyFixture.h"
#include "support/TempFiles.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Runs TRecipeValidator over whole recipe texts and compares its full list of messages with the
// expected one. The fixture writes a strategy file of the kind given by the test parameter, ties
// it to engine Plant and enters objects of the same names under that engine. Validate then passes
// each text through a real file, because the validator reads from a FILE*. The cases of one test
// share the fixture and the file check.rcp, which each call overwrites, while gtest builds a new
// fixture for each test and strategy kind.
class RecipeValidating : public testing::TestWithParam<StrategyLibrary> {
  protected:
    // Plant's seven objects are entered twice, in the strategy file and in the engine list, with
    // the same names and numbers. Keep the two lists in step when changing one.
    RecipeValidating()
    {
        Engines.Engines.DeleteById(TagTextEngines::PlantId);
        StrategyFixture strategy(GetParam());
        strategy.AddObject(strategy_category::NumericTables, "Levels", 1);
        strategy.AddObject(strategy_category::NumericTables, "Temps", 2);
        strategy.AddObject(strategy_category::NumericTables, "Big", 3);
        strategy.AddObject(strategy_category::StringTables, "Names", 4);
        strategy.AddObject(strategy_category::Charts, "Mixer", 5);
        strategy.AddObject(strategy_category::NumericVariables, "Count", 6);
        strategy.AddObject(strategy_category::StringVariables, "Label", 7);
        // The strategy is written only after its last AddObject, so the file holds all seven
        // objects.
        Engines.AddEngine("Plant", 7).SetStrategyFile(strategy.WriteIn(Folder.Path(), "line").c_str());
        // Bare gets no strategy file and no objects, yet a recipe that names Bare:Integer.Count is
        // expected to pass.
        Engines.AddEngine("Bare", 8);
        // The last argument is the table's length: with 3 elements, indexes 0 to 2 are valid and 3
        // is the first one refused, which several cases rely on.
        Engines.AddObject(7, "Levels", 1, recipe_text::IntegerTable, 3);
        Engines.AddObject(7, "Temps", 2, recipe_text::FloatTable, 10);
        // With 5000 elements, a run of indexes 0 to 4097 stays inside the table, so the limit on
        // consecutive elements is the one fault left to report.
        Engines.AddObject(7, "Big", 3, recipe_text::Integer64Table, 5000);
        Engines.AddObject(7, "Names", 4, recipe_text::StringTable, 10);
        Engines.AddObject(7, "Mixer", 5, recipe_text::Chart);
        Engines.AddObject(7, "Count", 6, recipe_text::Integer);
        Engines.AddObject(7, "Label", 7, recipe_text::String);
    }

    // Both opens are binary, so the line ends reach the validator exactly as the case spells them,
    // bare LF and CR included. Pass false for download to have the text judged as an upload file.
    std::vector<std::string> Validate(const std::string& text, bool download = true)
    {
        const std::string path = Folder.In("check.rcp");
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        TRecipeValidator validator(download);
        std::vector<std::string> messages = validator.Validate(file);
        std::fclose(file);
        return messages;
    }

    // Declared before Engines, so it is built first and destroyed last; the strategy file and
    // check.rcp both lie in it.
    TempFolder Folder{"RecipeValidating"};
    TagTextEngines Engines;
};

using Messages = std::vector<std::string>;
// A pass is a list of one message, the success text, and not an empty list.
const Messages Passed{TRecipeValidator::SuccessText};

// Both ends are included, so 0 to 4097 gives 4098 elements. No blank line follows the last one;
// the caller adds it to end the block.
std::string ElementRun(const char* header, int first, int last)
{
    std::string text = std::string(header) + "\r\n";
    for (int index = first; index <= last; ++index)
        text += std::to_string(index) + ":1\r\n";
    return text;
}

TEST_P(RecipeValidating, FilesAndTheirMessages)
{
    // Just the first case carries the end marker; the other passing cases show that a file passes
    // without it.
    const std::string end = recipe_text::EndMarker;
    const struct {
        const char* What;
        // A std::string, since one case holds NUL characters. That case gives its length, 95,
        // because a string built from the bare literal would stop at the first NUL.
        std::string Text;
        Messages Expected;
    } cases[] = {
        {"an editor-written recipe",
         "//c\r\nPlant:Integer Table.Levels\r\n0:1\r\n/ note\r\n2:3\r\n\r\nPlant:Chart.Mixer\r\nStart\r\n\r\n"
         "//speed\r\nPlant:INTEGER.Count\r\n5\r\n\r\nPlant:STRING.Label\r\nx\r\n\r\n" + end,
         Passed},
        {"no blank line at the end", "Plant:INTEGER.Count\r\n5\r\n",
         {"File does not end with blank line containing only carriage return / line feed."}},
        {"an ending of LF CR LF CR", "Plant:INTEGER.Count\r\n5\n\r\n\r", Passed},
        {"an engine in another case", "PLANT:Float Table.Temps\r\n1:2.5\r\n\r\n", Passed},
        {"a table name in another case", "Plant:Float Table.temps\r\n1:2.5\r\n\r\n",
         {"Line # 1: Invalid Float Table \"temps\" specified. Not verifying indexes."}},
        {"an Integer Table header naming a Float table", "Plant:Integer Table.Temps\r\n1:2\r\n\r\n",
         {"Line # 1: Invalid Integer Table \"Temps\" specified. Not verifying indexes."}},
        {"a string value holding Chart.", "Plant:String Table.Names\r\n0:a Chart. b\r\n1:Integer Table.x\r\n\r\n",
         Passed},
        {"a string value holding [", "Plant:String Table.Names\r\n0:a[50\r\n[1]:[99\r\n\r\n", Passed},
        {"index-less values past the table", "//c\r\nPlant:Integer Table.Levels\r\n7\r\n8\r\n9\r\n10\r\n\r\n",
         {"Line # 6: Invalid Table Index 3."}},
        {"an index below 0 and one in brackets", "Plant:Integer Table.Levels\r\n-1:1\r\n[2]:1\r\n[3]:1\r\n\r\n",
         {"Line # 2: Invalid Table Index -1.", "Line # 4: Invalid Table Index 3."}},
        {"no blank line before the next header",
         "Plant:Integer Table.Levels\r\n0:1\r\n/ c\r\nPlant:Float Table.Nope\r\n\r\n",
         {"Line # 4: No blank line with Carriage Return/Line Feed before next entry.",
          "Line # 4: Invalid Float Table \"Nope\" specified. Not verifying indexes."}},
        {"comments counted once", "Plant:Integer Table.Levels\r\n0:1\r\n/ a\r\n/ b\r\n\r\nPlant:Timer.T\r\n\r\n",
         {"Line # 6: Invalid type \"Timer\" specified. Not verifying indexes or commands."}},
        {"a bad line format and an unknown engine", "Plant Count\r\n\r\nX:Integer.Count\r\n1\r\n\r\n",
         {"Line # 1: Invalid line format. Not verifying indexes or commands.",
          "Line # 3: Invalid Control Engine \"X\" referenced.  Not verifying indexes or commands."}},
        {"an unknown chart and variable", "Plant:Chart.Pump\r\nStart\r\n\r\nPlant:String.Count\r\nx\r\n\r\n",
         {"Line # 1: Invalid Chart \"Pump\" specified. Not verifying commands.",
          "Line # 4: Invalid Variable \"Count\" specified."}},
        {"an engine without a strategy", "Bare:Integer.Count\r\n1\r\n\r\n", Passed},
        // An Integer 64 Table's runs have the limit of every table, as the
        // download takes them.
        {"a run past 4096 under an Integer 64 Table header",
         ElementRun("Plant:Integer 64 Table.Big", 0, 4097) + "\r\n" + ElementRun("Plant:Integer Table.Levels", 0, 1) + "\r\n",
         {"Line # 4098: More than 4096 consecutive elements specified."}},
        {"a long name quoted whole", "Plant:Chart." + std::string(400, 'n') + "\r\n\r\n",
         {"Line # 1: Invalid Chart \"" + std::string(400, 'n') + "\" specified. Not verifying commands."}},
        // A line of blanks alone is blank; a byte-order mark is no part of
        // the first line.
        {"a byte-order mark before the first header", "\xEF\xBB\xBFPlant:INTEGER.Count\r\n5\r\n\r\n", Passed},
        {"blanks after the last element", "Plant:Integer Table.Levels\r\n0:1\r\n2:3\r\n \t \r\n\r\n", Passed},
        // Judged as the download and the editor judge them: an index set
        // again, in its block or a later block of the table, takes the
        // value of its last line; a NUL in an element or a value and a
        // header that starts with ':' are refused.
        {"an index set again in a later block",
         "Plant:Float Table.Temps\r\n0:1\r\n1:2\r\n\r\nPlant:Float Table.Temps\r\n2:3\r\n[1]:20\r\n\r\n",
         Passed},
        {"an index given twice in a block", "Plant:Float Table.Temps\r\n4:1\r\n3:2\r\n4\r\n\r\n", Passed},
        {"a NUL in an element and in values",
         std::string("Plant:String Table.Names\r\n0:a\0b\r\n\r\nPlant:STRING.Label\r\n/ c\r\nx\0\r\n\r\n"
                     "Plant:Chart.Mixer\r\nSt\0art\r\n\r\n", 95),
         {"Line # 2: The line holds a NUL character.", "Line # 6: The line holds a NUL character.",
          "Line # 9: The line holds a NUL character."}},
        {"a header with leading colons", "::Plant:Float Table.Temps\r\n0:1\r\n\r\n",
         {"Line # 1: Invalid line format. Not verifying indexes or commands."}},
        {"a tab line ends a block", "Plant:INTEGER.Count\r\n5\r\n\t\r\nPlant:Chart.Pump\r\nStart\r\n\r\n",
         {"Line # 4: Invalid Chart \"Pump\" specified. Not verifying commands."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The whole lists are compared, so an extra, missing or reordered message fails the case,
        // and the remaining cases still run.
        EXPECT_EQ(c.Expected, Validate(c.Text));
    }
}

TEST_P(RecipeValidating, UploadFilesNeedTheirColons)
{
    EXPECT_EQ((Messages{"Line # 3: Invalid Upload Format - missing ':'"}),
              Validate("Plant:Integer Table.Levels\r\n0:\r\n1\r\n2:\r\n\r\n", false));
    // The variable's block has an empty line where a value would stand, and passes as an upload.
    EXPECT_EQ(Passed, Validate("Plant:Integer Table.Levels\r\n0:\r\n2:\r\n\r\nPlant:INTEGER.Count\r\n\r\n\r\n", false));
}

// Each test runs once per strategy kind against the same expected messages, so both kinds must be
// judged alike.
INSTANTIATE_TEST_SUITE_P(BothKinds, RecipeValidating,
                         testing::Values(StrategyLibrary::Pel, StrategyLibrary::Vantik));

} // namespace
