// Reading recipe files back into the editor's entries: editor-written files
// of every block kind read back to the same text, files of any layout kept
// byte for byte, lines of blanks and a byte-order mark, the refusals with
// their one message naming the line, the comment joins, upload files, and
// hostile files (LF-only, empty, long lines, binary, values holding "TABLE"
// or "CHART", a missing blank line, a read-only file, a file held by
// another without read sharing).

#include "recipes/RecipeFileReader.h"

#include "foundation/system/SystemMessage.h"
#include "recipes/RecipeText.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

using namespace testing_support;

namespace {

// The editor's boxes: engine «E» (id 7) is the second engine of the first
// strategy and «G» (id 11) its third, «F» (id 9) has a strategy the box
// does not list.
class RecordingReadSite : public TRecipeReadSite {
  public:
    // The name is recorded before the refusal, so Selected also lists an engine whose strategy is
    // missing from the box. Positions are filled in on success alone.
    bool SelectEngine(const TController& engine, TPositions& positions) override
    {
        Selected.push_back(engine.GetName());
        if (engine.GetId() != 7 && engine.GetId() != 11)
            return false;
        // The first number is the strategy's place in its box, the second the engine's: id 7 gives
        // {0, 1} and id 11 gives {0, 2}.
        positions = {0, std::int16_t(engine.GetId() == 7 ? 1 : 2)};
        return true;
    }
    std::int16_t ChartPosition(const std::string& name) override { return PositionOf(name); }
    std::int16_t TablePosition(const std::string& name) override { return PositionOf(name); }
    void ShowVariableNames(bool strings) override { VariableBoxes.push_back(strings); }

    // Charts and tables share one map, and -1 stands for a name that is not in the box. That alone
    // does not refuse a block: Temps and Big are not in the map, and the tests read their tables
    // whole.
    std::int16_t PositionOf(const std::string& name)
    {
        const auto found = Positions.find(name);
        return found != Positions.end() ? found->second : -1;
    }

    std::map<std::string, std::int16_t> Positions{{"Speeds", 2}, {"Mixer", 1}, {"Names.Old", 4}};
    std::vector<std::string> Selected;
    std::vector<bool> VariableBoxes;
};

// Holds a small project to read against, and keeps what the last reading left behind: entries,
// head, tail, result and message boxes. Site is not reset between readings, so a test that
// compares its records reads once or clears them itself.
class RecipeFileReading : public testing::Test {
  protected:
    // The names, types and sizes registered here decide what the reader accepts. Temps has 10
    // elements, so 9 is its last index, and the refusal tests count on that. Names.Old has a dot
    // in its name, so the name has to run on past the dot that follows the type word. E and G
    // share a strategy file, F has another.
    RecipeFileReading()
    {
        Engines.AddEngine("E", 7).SetStrategyFile(Folder.In("plant.gml").c_str());
        Engines.AddEngine("F", 9).SetStrategyFile(Folder.In("other.gml").c_str());
        Engines.AddEngine("G", 11).SetStrategyFile(Folder.In("plant.gml").c_str());
        Engines.AddObject(7, "Speeds", 1, recipe_text::IntegerTable, 5000);
        Engines.AddObject(7, "Temps", 2, recipe_text::FloatTable, 10);
        Engines.AddObject(7, "Names.Old", 3, recipe_text::StringTable, 10);
        Engines.AddObject(7, "Big", 4, recipe_text::Integer64Table, 2000);
        Engines.AddObject(7, "Mixer", 5, recipe_text::Chart);
        Engines.AddObject(7, "Count", 6, recipe_text::Integer);
        Engines.AddObject(7, "Setpoint", 7, recipe_text::Float);
        Engines.AddObject(7, "Label", 8, recipe_text::String);
        Engines.AddObject(9, "Other", 1, recipe_text::IntegerTable, 10);
        Engines.AddObject(11, "Other", 1, recipe_text::IntegerTable, 10);
    }

    // Binary mode and an explicit size keep the bytes as given, including bare LF line ends and
    // NUL characters.
    void Write(const std::string& bytes) const
    {
        std::FILE* out = std::fopen(Path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }

    // Reads the bytes as a file; Result and Boxes tell how it went.
    std::string Read(const std::string& bytes, bool upload = false)
    {
        Write(bytes);
        return ReadWritten(upload);
    }
    // Reads the file as it stands on disk, for tests that set up its attributes first. Entries are
    // cleared so that the result belongs to this reading alone.
    std::string ReadWritten(bool upload = false)
    {
        Entries.clear();
        // Set up before the reader runs, so that its message boxes are recorded; the calls are
        // copied into Boxes as "caption: text" before the recorder goes out of scope.
        MessageBoxRecorder boxes;
        TRecipeFileReader reader(Site, Entries, upload, nullptr);
        // Folds the result into a bool: a refused file and a missing one both give false. The test
        // that must tell them apart uses a reader of its own.
        Result = reader.Read(Path) == TRecipeReadResult::Whole;
        Head = reader.Head();
        Tail = reader.Tail();
        Boxes.clear();
        for (const TMessageBoxCall& call : boxes.Calls())
            Boxes.push_back(Narrow(call.Caption) + ": " + Narrow(call.Text));
        return Texts();
    }
    // The entries' texts joined in order. With Head before and Tail after, this must give back the
    // bytes of a file that was read whole.
    std::string Texts() const
    {
        std::string texts;
        for (const auto& entry : Entries)
            texts += entry->text;
        return texts;
    }

    TagTextEngines Engines;
    TempFolder Folder{"RecipeFileReading"};
    // Folder has to be declared before Path: members are initialised in the order of their
    // declaration, and Path is built from Folder.
    std::string Path = Folder.In("batch.rcp");
    RecordingReadSite Site;
    TRecipeEntryList Entries;
    bool Result = false;
    std::string Head;
    std::string Tail;
    std::vector<std::string> Boxes;
};

// Lines for the indexes first to last, both included. The value is the index modulo 7, so
// neighbouring lines differ: 1023 gets 1 and 1024 gets 2.
std::string Elements(int first, int last)
{
    std::string lines;
    for (int index = first; index <= last; ++index)
        lines += std::to_string(index) + ":" + std::to_string(index % 7) + "\r\n";
    return lines;
}

TEST_F(RecipeFileReading, EditorWrittenFilesReadBackToTheSameText)
{
    // Cut after index 1023, where the renderer starts a new block for 64-bit integers. The second
    // block brings 7 more elements, well inside the 2000 of the table Big.
    const std::string split = "E:Integer 64 Table.Big\r\n" + Elements(0, 1023) + "\r\nE:Integer 64 Table.Big\r\n"
                            + Elements(1024, 1030) + "\r\n";
    // The cases are in the form the renderer writes, the marker being added at reading. In "4:x:y"
    // the first colon ends the index and the second belongs to the value. The longest string is
    // MaxLineLength less 2 because "1:" takes two characters of the line.
    const struct {
        const char* What;
        std::string Blocks;
    } cases[] = {
        {"a table with comments", "E:Integer Table.Speeds\r\n0:100\r\n/ low\r\n1:150\r\n/ two\r\n/ lines\r\n7:50\r\n\r\n"},
        {"each table kind", "E:Float Table.Temps\r\n0:1.5\r\n\r\nE:String Table.Names.Old\r\n3:\r\n4:x:y\r\n\r\n"},
        {"a split Integer 64 table", split},
        {"a table whose later block sets an index again",
         "E:Integer Table.Speeds\r\n0:1\r\n1:2\r\n\r\nE:Integer Table.Speeds\r\n1:20\r\n\r\n"},
        {"charts", "E:Chart.Mixer\r\nStart\r\n\r\nE:Chart.Mixer\r\nSuspend\r\n\r\n"},
        {"a comment entry", "//first batch\r\n"},
        {"the longest string value the download reads",
         "E:String Table.Names.Old\r\n1:" + std::string(recipe_text::MaxLineLength - 2, 'v') + "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The end marker is in the file but not in the expected texts, since it belongs to the
        // tail and to no entry.
        EXPECT_EQ(c.Blocks, Read(c.Blocks + recipe_text::EndMarker));
        EXPECT_TRUE(Result);
        EXPECT_TRUE(Boxes.empty());
    }
}

// A variable takes the comment line right before its header as its
// comment; its text is its lines as they stand.
TEST_F(RecipeFileReading, VariablesJoinTheCommentRightBeforeThem)
{
    // The comment keeps its slashes when read, which is why rendering for a file recipe must not
    // add them again. With a blank line in between, the comment stays apart and the variable has
    // none. The case "e:string.Label" shows that engine and type words are found in either case,
    // and a header at the very end of the file still makes an entry.
    const struct {
        const char* What;
        std::string File;
        std::string Comment;
    } cases[] = {
        {"no comment", "E:INTEGER.Count\r\n7\r\n\r\n", ""},
        {"a comment", "//speed\r\nE:FLOAT.Setpoint\r\n12.5\r\n\r\n", "//speed"},
        {"a comment with LF", "//speed\nE:FLOAT.Setpoint\n12.5\n\n", "//speed"},
        {"a comment a blank line above", "//speed\r\n\r\nE:FLOAT.Setpoint\r\n12.5\r\n\r\n", ""},
        {"a string with blanks", "e:string.Label\r\n  two words \r\n\r\n", ""},
        {"a value missing at the end", "E:INTEGER.Count", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.File, Read(c.File));
        EXPECT_TRUE(Result);
        ASSERT_FALSE(Entries.empty());
        EXPECT_EQ(c.Comment, static_cast<VarRecipeNode&>(*Entries.back()).comment);
    }
    // The readings above have already added to this list, so it is emptied before the one that is
    // compared.
    Site.VariableBoxes.clear();
    Read("//a\r\nE:INTEGER.Count\r\n1\r\n\r\nE:STRING.Label\r\n2\r\n\r\n");
    ASSERT_EQ(2u, Entries.size());
    EXPECT_EQ("//a", static_cast<VarRecipeNode&>(*Entries[0]).comment);
    // The blank line that ends the first variable also separates "//a" from the second one, which
    // therefore takes no comment.
    EXPECT_EQ("", static_cast<VarRecipeNode&>(*Entries[1]).comment);
    // One entry for each variable, false for the integer and true for the string, as the two kinds
    // are listed separately.
    EXPECT_EQ((std::vector<bool>{false, true}), Site.VariableBoxes);
}

// A file read whole is its entries' texts and its tail, byte for byte,
// whatever its layout: blank lines anywhere, LF line ends, comments after a
// table's last element, comments of any form, the end marker anywhere or
// nowhere.
TEST_F(RecipeFileReading, AFileReadWholeIsKeptByteForByte)
{
    // The expected tail is filled just where the end marker has nothing but blank lines after it.
    // With a block or a comment following, the marker is kept among the entries and the tail is
    // empty.
    const struct {
        const char* What;
        std::string File;
        std::string Tail;
    } cases[] = {
        {"a blank line after the leading comments",
         "//first\r\n//batch\r\n\r\nE:Integer Table.Speeds\r\n0:1\r\n\r\n/ End of File\r\n\r\n",
         "/ End of File\r\n\r\n"},
        {"blank lines first and between blocks",
         "\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n\r\n   \r\nE:Chart.Mixer\r\nStop\r\n\r\n", ""},
        {"one blank line after the last variable", "E:INTEGER.Count\r\n5\r\n\r\n/ End of File\r\n\r\n",
         "/ End of File\r\n\r\n"},
        {"LF line ends", "//c\nE:Integer Table.Speeds\n0:1\n/ x\n1:2\n\nE:STRING.Label\nv\n\n/ End of File\n\n",
         "/ End of File\n\n"},
        {"comments after a table's last element", "E:Integer Table.Speeds\r\n0:1\r\n/ tail\r\n\r\n", ""},
        {"element comments of any form", "E:Integer Table.Speeds\r\n/x\r\n0:1\r\n//y\r\n/ z\r\n1:2\r\n\r\n", ""},
        {"a chart action as written", "E:Chart.Mixer\r\n run \r\n\r\nE:Chart.Mixer\r\nPause\r\n\r\n", ""},
        {"the end marker amid the blocks",
         "E:INTEGER.Count\r\n5\r\n\r\n/ End of File\r\n\r\nE:INTEGER.Count\r\n6\r\n\r\n", ""},
        {"the end marker and a comment after it", "E:INTEGER.Count\r\n5\r\n\r\n/ End of File\r\n//more\r\n", ""},
        {"no line end at the end", "E:Integer Table.Speeds\r\n0:1", ""},
        {"a byte-order mark first", "\xEF\xBB\xBF" "E:INTEGER.Count\r\n5\r\n\r\n/ End of File\r\n\r\n",
         "/ End of File\r\n\r\n"},
        {"a tab line between blocks", "E:INTEGER.Count\r\n5\r\n\t\r\nE:Chart.Mixer\r\nStop\r\n\r\n", ""},
        {"blanks after a table's last element",
         "E:Integer Table.Speeds\r\n0:1\r\n1:2\r\n  \t\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string texts = Read(c.File);
        EXPECT_TRUE(Result);
        EXPECT_TRUE(Boxes.empty());
        // The central check: nothing of the file is lost, doubled or normalised, whichever part it
        // ends up in.
        EXPECT_EQ(c.File, Head + texts + Tail);
        EXPECT_EQ(c.Tail, Tail);
    }
    // Comments after the last element have no element to belong to, so they are kept in endComment
    // with their slashes and line ends, ready to be written back.
    Read("E:Integer Table.Speeds\r\n0:1\r\n/ tail\r\n/ two\r\n\r\n");
    ASSERT_EQ(1u, Entries.size());
    EXPECT_EQ("/ tail\r\n/ two\r\n", static_cast<TableRecipeNode&>(*Entries[0]).endComment);
}

// A line of blanks alone (spaces, tabs) is blank wherever it stands: after a
// table's last element it ends the table, and it goes with the blank lines
// after the block, which an edit writes back. A byte-order mark before the
// first line is the file's head, no part of its first entry.
TEST_F(RecipeFileReading, LinesOfBlanksAreBlankAndAByteOrderMarkIsTheHead)
{
    // Kept as a string of its own and joined at run time. Directly in front of a text that starts
    // with E, the escape \xBF would run on, because E is a hexadecimal digit.
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* What;
        std::string File;
        std::string Head;
        int Elements; // of the first entry, a table; -1 for a variable
        std::string BlankLines;
    } cases[] = {
        {"spaces after the last element",
         "E:Integer Table.Speeds\r\n0:1\r\n1:2\r\n   \r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n", "", 2,
         "   \r\n\r\n"},
        {"a tab after the last element", "E:String Table.Names.Old\r\n0:a\r\n\t\r\n", "", 1, "\t\r\n"},
        {"a tab line after a variable", "E:INTEGER.Count\r\n5\r\n\t\r\n\r\nE:Chart.Mixer\r\nStop\r\n\r\n", "",
         -1, "\t\r\n\r\n"},
        {"a byte-order mark before the first header", mark + "E:Integer Table.Speeds\r\n0:1\r\n\r\n", mark, 1,
         "\r\n"},
        {"a byte-order mark before a variable's comment", mark + "//c\r\nE:INTEGER.Count\r\n5\r\n\r\n", mark,
         -1, "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string texts = Read(c.File);
        EXPECT_TRUE(Result);
        EXPECT_EQ(std::vector<std::string>{}, Boxes);
        EXPECT_EQ(c.File, Head + texts + Tail);
        EXPECT_EQ(c.Head, Head);
        ASSERT_FALSE(Entries.empty());
        // The blank lines are kept with their spaces, tabs and line ends, starting with the line
        // that ended the block.
        EXPECT_EQ(c.BlankLines, Entries[0]->blankLines);
        if (c.Elements >= 0)
            EXPECT_EQ(std::size_t(c.Elements), static_cast<TableRecipeNode&>(*Entries[0]).elements.size());
        else
            EXPECT_EQ(typeid(VarRecipeNode), typeid(*Entries[0]));
    }
    // With the mark split off as the head, the first line starts with its slashes and is
    // recognised as the comment of the variable below it.
    Read(mark + "//c\r\nE:INTEGER.Count\r\n5\r\n\r\n");
    ASSERT_EQ(1u, Entries.size());
    EXPECT_EQ("//c", static_cast<VarRecipeNode&>(*Entries[0]).comment);
}

TEST_F(RecipeFileReading, EntriesTakeTheBoxPositionsAndTheElements)
{
    // Three ways to give an index: "5:12" names it, "13" has none and takes the one after the line
    // before, which is 6, and "[9]: 4 " names it in brackets. The value of the last is " 4 " with
    // both blanks.
    Read("E:Integer Table.Speeds\r\n/ one\r\n5:12\r\n13\r\n[9]: 4 \r\n\r\nE:Chart.Mixer\r\n run \r\n\r\n");
    ASSERT_EQ(2u, Entries.size());
    const auto& table = static_cast<TableRecipeNode&>(*Entries[0]);
    EXPECT_EQ(0, table.strategyIndex);
    EXPECT_EQ(1, table.engineIndex);
    EXPECT_EQ(2, table.tableIndex);
    // Stops the test if an element is missing, as the lookups with at() below would throw.
    ASSERT_EQ(3u, table.elements.size());
    EXPECT_EQ("12", table.elements.at(5).value);
    // An element's comment is stored without its "/ ", which rendering puts back.
    EXPECT_EQ("one", table.elements.at(5).comment);
    EXPECT_EQ("13", table.elements.at(6).value);
    EXPECT_EQ(" 4 ", table.elements.at(9).value);
    const auto& chart = static_cast<ChartRecipeNode&>(*Entries[1]);
    EXPECT_EQ(1, chart.chartIndex);
    // The action is recognised from " run " in spite of blanks and case, and the entry's text
    // still shows the line as it was written.
    EXPECT_EQ(ChartRecipeNode::Start, chart.action);
    EXPECT_EQ("E:Chart.Mixer\r\n run \r\n\r\n", chart.text);
    // Two blocks of one engine, so the boxes were brought to it once.
    EXPECT_EQ((std::vector<std::string>{"E"}), Site.Selected);
}

// The boxes are brought to a block's engine when it is not the engine they
// were last brought to: once for a run of blocks of one engine, again after
// a block of another engine.
TEST_F(RecipeFileReading, TheBoxesAreBroughtToEachRunOfOneEngine)
{
    // Five blocks in three runs: two of E, one of G, two of E. G lies in the same strategy as E,
    // so a change of engine alone has to move the boxes.
    Read("E:INTEGER.Count\r\n1\r\n\r\nE:FLOAT.Setpoint\r\n2\r\n\r\n"
         "G:Integer Table.Other\r\n0:1\r\n\r\n"
         "E:INTEGER.Count\r\n3\r\n\r\nE:Chart.Mixer\r\nStop\r\n\r\n");
    EXPECT_EQ((std::vector<std::string>{"E", "G", "E"}), Site.Selected);
    ASSERT_EQ(5u, Entries.size());
    // The engine positions of the five entries. The second block of a run is not selected again
    // and must still carry the position found for the first.
    const std::int16_t engines[] = {1, 1, 2, 1, 1};
    for (std::size_t at = 0; at < Entries.size(); ++at) {
        EXPECT_EQ(0, Entries[at]->strategyIndex);
        EXPECT_EQ(engines[at], Entries[at]->engineIndex);
    }
}

// A value is everything after its index's colon, blanks and tabs included;
// comment lines between a chart's or variable's header and its value are
// comments there and stay there.
TEST_F(RecipeFileReading, ValuesAndCommentsInsideBlocksStayAsTheyStand)
{
    // Blanks matter here because a string's value may begin or end with them; "3: " is a value of
    // one blank, not an empty one.
    const struct {
        const char* What;
        std::string Blocks;
    } cases[] = {
        {"blanks and tabs", "E:String Table.Names.Old\r\n0:  A\r\n1:B \t\r\n2:\t C \t\r\n3: \r\n\r\n"},
        {"an integer with blanks", "E:Integer Table.Speeds\r\n0: 100 \r\n\r\n"},
        {"a comment before a variable's value",
         "E:INTEGER.Count\r\n/ note\r\n5\r\n\r\n\r\nE:Integer Table.Speeds\r\n0:1\r\n\r\n"},
        {"comments before a chart's action", "E:Chart.Mixer\r\n/ a\r\n//b\r\nStop\r\n\r\nE:FLOAT.Setpoint\r\n2\r\n\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Blocks, Read(c.Blocks + recipe_text::EndMarker));
        EXPECT_TRUE(Result);
        EXPECT_TRUE(Boxes.empty());
    }
    // The two comments go to different places: the line above the header to comment, without its
    // line end, and the line below it to valueComment, with its line end.
    Read("//above\r\nE:INTEGER.Count\r\n/ inside\r\n7\r\n\r\n");
    ASSERT_EQ(1u, Entries.size());
    const auto& count = static_cast<VarRecipeNode&>(*Entries[0]);
    EXPECT_EQ("//above", count.comment);
    EXPECT_EQ("/ inside\r\n", count.valueComment);
    EXPECT_EQ("7", count.value);
}

// RUN means the same as Start, and case and blanks around the word do not matter. "x: continue" is
// still read as Continue. An unknown word such as Pause gives action 0 and does not refuse the
// file; its line is preserved in the text.
TEST_F(RecipeFileReading, ChartActionWords)
{
    const struct {
        const char* Line;
        std::int32_t Action;
    } cases[] = {
        {"RUN", ChartRecipeNode::Start},          {"stop", ChartRecipeNode::Stop},
        {"Suspend ", ChartRecipeNode::Suspend},   {"x: continue", ChartRecipeNode::Continue},
        {"Pause", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const std::string block = std::string("E:Chart.Mixer\r\n") + c.Line + "\r\n\r\n";
        EXPECT_EQ(block, Read(block));
        ASSERT_EQ(1u, Entries.size());
        EXPECT_EQ(c.Action, static_cast<ChartRecipeNode&>(*Entries[0]).action);
    }
}

// Shared by two tests: the refusal of a NUL in a header, and the refusal of an upload line without
// an index.
const std::string InvalidFile =
    "The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file";

// The first refused line stops the reading with one box, which names the
// line and the cause: no line after it is read as a header.
TEST_F(RecipeFileReading, RefusalsAndTheirMessages)
{
    using namespace std::string_literals;
    const std::string first = "E:Integer Table.Speeds\r\n0:1\r\n\r\n";
    // Literals that hold a NUL need the s suffix, since without it the string would end at the
    // NUL. A name must fit its type: Speeds is an integer table, so "Float Table.Speeds" is
    // unknown. In the last case 8 is followed by two lines without an index, which become 9 and
    // 10, and 10 is past the end of Temps.
    const struct {
        const char* What;
        std::string File;
        std::string Box;
        std::string Texts;
    } cases[] = {
        {"no engine name", ":::\r\n//after\r\n", "Invalid control engine: :::", ""},
        {"a header with leading colons", "::E:Integer Table.Speeds\r\n0:1\r\n\r\n",
         "Invalid control engine: ::E:Integer Table.Speeds", ""},
        {"a chart's action holding a NUL", "E:Chart.Mixer\r\nSt\0op\r\n\r\n"s,
         "Invalid Recipe File!: E:Chart.Mixer\n\nLine # 2: The line holds a NUL character.", ""},
        {"an unknown engine", "//c\r\nX:Integer.Count\r\n1\r\n\r\n", "Invalid control engine: X", "//c\r\n"},
        {"no type word", "E:Count\r\n", "Edit Recipe File: Cannot find valid type (Table, Chart, etc.)", ""},
        {"an unknown type word", "E:Timer.T\r\n",
         "Edit Recipe File: Cannot find valid type (Table, Chart, etc.)", ""},
        {"an unknown chart", "E:Chart.Nope\r\nStart\r\n\r\n", "Invalid chart name in recipe file.: Nope", ""},
        {"an unknown table", "E:Float Table.Speeds\r\n\r\nE:Chart.Mixer\r\nStop\r\n\r\n",
         "Invalid table name in recipe file.: Speeds", ""},
        {"a blank before the type word", "E: Integer Table.Speeds\r\n\r\n",
         "Edit Recipe File: Cannot find valid type (Table, Chart, etc.)", ""},
        {"an unknown variable", "E:STRING.Count\r\n\r\n", "Invalid table name in recipe file.: Count", ""},
        {"a strategy the box lacks", "F:Integer Table.Other\r\n\r\n",
         "other.gml: Could not find a reference to this Strategy file.", ""},
        {"a variable's value holding a NUL", "//c\r\nE:STRING.Label\r\na\0b\r\n\r\n"s,
         "Invalid Recipe File!: E:STRING.Label\n\nLine # 3: The line holds a NUL character.", "//c\r\n"},
        {"a negative index", "E:Integer Table.Speeds\r\n-1:5\r\n\r\n",
         "Invalid Recipe File!: E:Integer Table.Speeds\n\nLine # 2: Invalid Table Index -1.", ""},
        {"a second block of an engine the project lacks", first + "X:Integer Table.Speeds\r\n6\r\n\r\n",
         "Invalid control engine: X", first},
        {"a NUL inside the second block's header", first + "E:Integer Table.Co\0nveyor\r\n6\r\n\r\n"s,
         "Invalid Recipe File!: " + InvalidFile, first},
        {"an index no table holds in the second block", first + "E:Integer Table.Speeds\r\n2147483647:6\r\n\r\n",
         "Invalid Recipe File!: E:Integer Table.Speeds\n\nLine # 5: Invalid Table Index 2147483647.", first},
        {"an unknown table in the second block", first + "E:Integer Table.Nope\r\n6\r\n\r\n",
         "Invalid table name in recipe file.: Nope", first},
        // Element lines the download and the validator refuse too: the
        // block is refused by its header and the validator's message.
        {"an element past the table's end", first + "E:Float Table.Temps\r\n0:1\r\n15:2\r\n3\r\n\r\n",
         "Invalid Recipe File!: E:Float Table.Temps\n\nLine # 6: Invalid Table Index 15.", first},
        {"an element without an index after the last", "e:FLOAT TABLE.Temps\r\n8:1\r\n2\r\n3\r\n\r\n",
         "Invalid Recipe File!: e:FLOAT TABLE.Temps\n\nLine # 4: Invalid Table Index 10.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Entries read before the refused line stay in the list, while the refused block itself
        // leaves no entry.
        EXPECT_EQ(c.Texts, Read(c.File));
        EXPECT_FALSE(Result);
        // Comparing the whole list also proves that there was one box and no second.
        EXPECT_EQ(std::vector<std::string>{c.Box}, Boxes);
    }
}

TEST_F(RecipeFileReading, UploadFiles)
{
    // For an upload the values are empty, and a value of one blank, as in "1: ", is read as empty
    // too.
    const std::string withChart = "E:Chart.Mixer\r\nStart\r\n\r\nE:Integer Table.Speeds\r\n0:\r\n/ c\r\n1: \r\n\r\n";
    EXPECT_EQ(withChart, Read(withChart, true));
    EXPECT_TRUE(Result);
    EXPECT_TRUE(Boxes.empty());
    ASSERT_EQ(2u, Entries.size());
    // typeid compares the exact class, so an entry of the derived chart class would fail here. The
    // chart block is kept as plain text and its action is not interpreted.
    EXPECT_EQ(typeid(RecipeNode), typeid(*Entries[0])) << "a chart block is kept as text";
    const auto& table = static_cast<TableRecipeNode&>(*Entries[1]);
    ASSERT_EQ(2u, table.elements.size());
    EXPECT_EQ("", table.elements.at(1).value);
    EXPECT_EQ("c", table.elements.at(1).comment);

    // Without a colon the 7 would be a value, and an upload line has to name its index. The
    // message is the general one about the format and gives no line number.
    EXPECT_EQ("", Read("E:Integer Table.Speeds\r\n7\r\n\r\n", true));
    EXPECT_FALSE(Result);
    EXPECT_EQ(std::vector<std::string>{"Invalid Recipe File!: " + InvalidFile}, Boxes);

}

// An index set again in a block takes the value of its last line, as the
// download leaves it, and keeps the comments of both lines; the block's
// text stays as it stands.
TEST_F(RecipeFileReading, AnIndexSetAgainTakesItsLastLine)
{
    // Index 0 is set to 1 and later to 3, so 3 stays. Its comments are joined as "a", a line end
    // and "/ b": the first slash is left off as for other elements, so rendering the element gives
    // both lines back.
    const std::string twice = "E:Float Table.Temps\r\n/ a\r\n0:1\r\n1:2\r\n/ b\r\n0:3\r\n\r\n";
    EXPECT_EQ(twice, Read(twice));
    EXPECT_TRUE(Result);
    EXPECT_TRUE(Boxes.empty());
    ASSERT_EQ(1u, Entries.size());
    const auto& table = static_cast<TableRecipeNode&>(*Entries[0]);
    ASSERT_EQ(2u, table.elements.size());
    EXPECT_EQ("3", table.elements.at(0).value);
    EXPECT_EQ("a\r\n/ b", table.elements.at(0).comment);

    // A line without an index counts on from the line before it, not from the highest index so
    // far. After "0:2" the 3 goes to index 1 and replaces the value set there first.
    const std::string noIndex = "E:Float Table.Temps\r\n1:1\r\n0:2\r\n3\r\n\r\n";
    EXPECT_EQ(noIndex, Read(noIndex));
    EXPECT_TRUE(Result);
    EXPECT_EQ("3", static_cast<TableRecipeNode&>(*Entries[0]).elements.at(1).value);

    // An index listed twice is accepted in an upload file too, and the text keeps both lines.
    const std::string upload = "E:Float Table.Temps\r\n0:\r\n1:\r\n0:\r\n\r\n";
    EXPECT_EQ(upload, Read(upload, true));
    EXPECT_TRUE(Result);
}

TEST_F(RecipeFileReading, HostileFiles)
{
    // The element values contain "TABLE" and "Chart." on purpose: inside a table such a line is an
    // element and must not be taken for a header.
    const std::string crlf = "//c\r\nE:String Table.Names.Old\r\n0:a TABLE b\r\n1:Chart. x\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n";
    // The same content with its CR characters taken out, so both forms are held to the same
    // expectation.
    std::string lf = crlf;
    for (std::size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r'))
        lf.erase(at, 1);
    // Without a blank line the table is still open when the chart's header comes, so that line is
    // refused as an element and the table leaves no entry either. A file cut after its last
    // element is whole, as is an empty one. The binary case gives its length of 11 because it
    // holds a zero byte.
    const struct {
        const char* What;
        std::string File;
        std::string Texts;
        bool Whole;
    } cases[] = {
        {"CR LF", crlf, crlf, true},
        {"LF only", lf, lf, true},
        {"empty", "", "", true},
        {"no blank line before the next header", "E:Integer Table.Speeds\r\n0:1\r\nE:Chart.Mixer\r\nStop\r\n",
         "", false},
        {"a cut at the end of a table", "E:Integer Table.Speeds\r\n0:1", "E:Integer Table.Speeds\r\n0:1", true},
        {"binary", std::string("\x01\x02\xff:\x80\x00.x\r\n\x7f", 11), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Texts, Read(c.File));
        EXPECT_EQ(c.Whole, Result);
    }
}

// A name with no file behind it reads nothing; a file that is there and
// cannot be read (held by another without read sharing) is refused. Either
// way one box names the file and the system's reason.
TEST_F(RecipeFileReading, FilesThatCannotOpenAndReadOnlyFiles)
{
    Write("E:Chart.Mixer\r\nStop\r\n\r\n");
    // Opened with share mode 0, so another attempt to open the file fails with a sharing violation
    // as long as this handle is open. The file has to be written before this point for the same
    // reason.
    const HANDLE held = CreateFileA(Path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without the handle the last case would read the file normally, so the test stops here.
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // The two missing names differ in the system error they cause: a missing file and a missing
    // folder have separate codes, yet both count as NoFile.
    const struct {
        const char* What;
        std::string Path;
        TRecipeReadResult Result;
        DWORD Error;
    } cases[] = {
        {"no file", Folder.In("missing.rcp"), TRecipeReadResult::NoFile, ERROR_FILE_NOT_FOUND},
        {"no folder", Folder.In("none\\missing.rcp"), TRecipeReadResult::NoFile, ERROR_PATH_NOT_FOUND},
        {"a file held without read sharing", Path, TRecipeReadResult::Refused, ERROR_SHARING_VIOLATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The reader is run directly here, because ReadWritten reads the one fixed path and
        // reduces the result to true or false.
        MessageBoxRecorder boxes;
        TRecipeFileReader reader(Site, Entries, false, nullptr);
        EXPECT_EQ(c.Result, reader.Read(c.Path));
        EXPECT_TRUE(Entries.empty());
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ("Unable to open file!", Narrow(boxes.Calls()[0].Caption));
        // The expected reason comes from the same system text lookup for the error code, so the
        // check does not depend on the language of Windows.
        EXPECT_EQ(c.Path + "\n\n" + SystemMessageText(c.Error), Narrow(boxes.Calls()[0].Text));
        // The flags also carry the buttons, so the icon bits are masked out before comparing.
        EXPECT_EQ(MB_ICONERROR, boxes.Calls()[0].Flags & MB_ICONMASK);
    }
    // Has to come before the read-only part, which reads the same file and would otherwise meet
    // the sharing violation again.
    CloseHandle(held);

    // Reading has to work without asking for write access, which Windows denies on a read-only
    // file.
    SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ("E:Chart.Mixer\r\nStop\r\n\r\n", ReadWritten());
    // Windows does not delete a file that is marked read-only, so the mark is taken off before the
    // test's files are cleared away.
    SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
