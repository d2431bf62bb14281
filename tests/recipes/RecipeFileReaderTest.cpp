// Reading recipe files back into the editor's entries: editor-written files
// of every block kind read back to the same text, the refusals with their
// messages, the comment joins, upload files, and hostile files (LF-only,
// empty, long lines, binary, values holding "TABLE" or "CHART", a missing
// blank line, a read-only file).

#include "recipes/RecipeFileReader.h"

#include "recipes/RecipeText.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The editor's boxes: engine «E» (id 7) is the second engine of the first
// strategy, «F» (id 9) has a strategy the box does not list.
class RecordingReadSite : public TRecipeReadSite {
  public:
    bool SelectEngine(const TController& engine, TPositions& positions) override
    {
        Selected.push_back(engine.GetName());
        if (engine.GetId() != 7)
            return false;
        positions = {0, 1};
        return true;
    }
    std::int16_t ChartPosition(const std::string& name) override { return PositionOf(name); }
    std::int16_t TablePosition(const std::string& name) override { return PositionOf(name); }
    void ShowVariableNames(bool strings) override { VariableBoxes.push_back(strings); }

    std::int16_t PositionOf(const std::string& name)
    {
        const auto found = Positions.find(name);
        return found != Positions.end() ? found->second : -1;
    }

    std::map<std::string, std::int16_t> Positions{{"Speeds", 2}, {"Mixer", 1}, {"Names.Old", 4}};
    std::vector<std::string> Selected;
    std::vector<bool> VariableBoxes;
};

class RecipeFileReading : public testing::Test {
  protected:
    RecipeFileReading()
    {
        Engines.AddEngine("E", 7).SetStrategyFile(Folder.In("plant.gml").c_str());
        Engines.AddEngine("F", 9).SetStrategyFile(Folder.In("other.gml").c_str());
        Engines.AddObject(7, "Speeds", 1, recipe_text::IntegerTable, 5000);
        Engines.AddObject(7, "Temps", 2, recipe_text::FloatTable, 10);
        Engines.AddObject(7, "Names.Old", 3, recipe_text::StringTable, 10);
        Engines.AddObject(7, "Big", 4, recipe_text::Integer64Table, 2000);
        Engines.AddObject(7, "Mixer", 5, recipe_text::Chart);
        Engines.AddObject(7, "Count", 6, recipe_text::Integer);
        Engines.AddObject(7, "Setpoint", 7, recipe_text::Float);
        Engines.AddObject(7, "Label", 8, recipe_text::String);
        Engines.AddObject(9, "Other", 1, recipe_text::IntegerTable, 10);
    }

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
    std::string ReadWritten(bool upload = false)
    {
        Entries.clear();
        MessageBoxRecorder boxes;
        TRecipeFileReader reader(Site, Entries, upload, nullptr);
        Result = reader.Read(Path);
        Boxes.clear();
        for (const TMessageBoxCall& call : boxes.Calls())
            Boxes.push_back(Narrow(call.Caption) + ": " + Narrow(call.Text));
        return Texts();
    }
    std::string Texts() const
    {
        std::string texts;
        for (const auto& entry : Entries)
            texts += entry->text;
        return texts;
    }

    TagTextEngines Engines;
    TempFolder Folder{"RecipeFileReading"};
    std::string Path = Folder.In("batch.rcp");
    RecordingReadSite Site;
    TRecipeEntryList Entries;
    bool Result = false;
    std::vector<std::string> Boxes;
};

std::string Elements(int first, int last)
{
    std::string lines;
    for (int index = first; index <= last; ++index)
        lines += std::to_string(index) + ":" + std::to_string(index % 7) + "\r\n";
    return lines;
}

TEST_F(RecipeFileReading, EditorWrittenFilesReadBackToTheSameText)
{
    const std::string split = "E:Integer 64 Table.Big\r\n" + Elements(0, 1023) + "\r\nE:Integer 64 Table.Big\r\n"
                            + Elements(1024, 1030) + "\r\n";
    const struct {
        const char* What;
        std::string Blocks;
    } cases[] = {
        {"a table with comments", "E:Integer Table.Speeds\r\n0:100\r\n/ low\r\n1:150\r\n/ two\r\n/ lines\r\n7:50\r\n\r\n"},
        {"each table kind", "E:Float Table.Temps\r\n0:1.5\r\n\r\nE:String Table.Names.Old\r\n3:\r\n4:x:y\r\n\r\n"},
        {"a split Integer 64 table", split},
        {"charts", "E:Chart.Mixer\r\nStart\r\n\r\nE:Chart.Mixer\r\nSuspend\r\n\r\n"},
        {"a comment entry", "//first batch\r\n"},
        {"a long string value", "E:String Table.Names.Old\r\n1:" + std::string(3000, 'v') + "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Blocks, Read(c.Blocks + recipe_text::EndMarker));
        EXPECT_TRUE(Result);
        EXPECT_TRUE(Boxes.empty());
    }
}

TEST_F(RecipeFileReading, VariablesJoinTheCommentBeforeThemAndGainAnEmptyLine)
{
    const struct {
        const char* What;
        std::string File;
        std::string Texts;
    } cases[] = {
        {"no comment", "E:INTEGER.Count\r\n7\r\n\r\n", "E:INTEGER.Count\r\n7\r\n\r\n\r\n"},
        {"a comment", "//speed\r\nE:FLOAT.Setpoint\r\n12.5\r\n\r\n", "//speed\r\nE:FLOAT.Setpoint\r\n12.5\r\n\r\n\r\n"},
        {"a string with blanks", "e:string.Label\r\n  two words \r\n\r\n", "e:STRING.Label\r\n  two words \r\n\r\n\r\n"},
        {"a commented variable before one without",
         "//a\r\nE:INTEGER.Count\r\n1\r\n\r\nE:FLOAT.Setpoint\r\n2\r\n\r\n",
         "//a\r\nE:INTEGER.Count\r\n1\r\n\r\n\r\nE:FLOAT.Setpoint\r\n2\r\n\r\n\r\n"},
        {"a value missing at the end", "E:INTEGER.Count", "E:INTEGER.Count\r\n\r\n\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Texts, Read(c.File));
        EXPECT_TRUE(Result);
    }
    Site.VariableBoxes.clear();
    Read("//a\r\nE:INTEGER.Count\r\n1\r\n\r\nE:STRING.Label\r\n2\r\n\r\n");
    ASSERT_EQ(2u, Entries.size());
    EXPECT_EQ("//a", static_cast<VarRecipeNode&>(*Entries[0]).comment);
    EXPECT_EQ((std::vector<bool>{false, true}), Site.VariableBoxes);
}

TEST_F(RecipeFileReading, EntriesTakeTheBoxPositionsAndTheElements)
{
    Read("E:Integer Table.Speeds\r\n/ one\r\n5:12\r\n13\r\n[9]: 4 \r\n\r\nE:Chart.Mixer\r\n run \r\n\r\n");
    ASSERT_EQ(2u, Entries.size());
    const auto& table = static_cast<TableRecipeNode&>(*Entries[0]);
    EXPECT_EQ(0, table.strategyIndex);
    EXPECT_EQ(1, table.engineIndex);
    EXPECT_EQ(2, table.tableIndex);
    ASSERT_EQ(3u, table.elements.size());
    EXPECT_EQ("12", table.elements.at(5).value);
    EXPECT_EQ("one", table.elements.at(5).comment);
    EXPECT_EQ("13", table.elements.at(6).value);
    EXPECT_EQ(" 4 ", table.elements.at(9).value);
    const auto& chart = static_cast<ChartRecipeNode&>(*Entries[1]);
    EXPECT_EQ(1, chart.chartIndex);
    EXPECT_EQ(ChartRecipeNode::Start, chart.action);
    EXPECT_EQ("E:Chart.Mixer\r\nStart\r\n\r\n", chart.text);
    EXPECT_EQ((std::vector<std::string>{"E"}), Site.Selected);
}

// The boxes are brought to a block's engine when it is not the engine they
// were last brought to: once for a run of blocks of one engine, again after
// a block of another engine, even one the boxes refused.
TEST_F(RecipeFileReading, TheBoxesAreBroughtToEachRunOfOneEngine)
{
    Read("E:INTEGER.Count\r\n1\r\n\r\nE:FLOAT.Setpoint\r\n2\r\n\r\n"
         "F:Integer Table.Other\r\n\r\n"
         "E:INTEGER.Count\r\n3\r\n\r\nE:Chart.Mixer\r\nStop\r\n\r\n");
    EXPECT_EQ((std::vector<std::string>{"E", "F", "E"}), Site.Selected);
    ASSERT_EQ(4u, Entries.size());
    for (const auto& entry : Entries) {
        EXPECT_EQ(0, entry->strategyIndex);
        EXPECT_EQ(1, entry->engineIndex);
    }
}

// A value is everything after its index's colon, blanks and tabs included;
// comment lines between a chart's or variable's header and its value are
// comments there and stay there.
TEST_F(RecipeFileReading, ValuesAndCommentsInsideBlocksStayAsTheyStand)
{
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
    Read("//above\r\nE:INTEGER.Count\r\n/ inside\r\n7\r\n\r\n");
    ASSERT_EQ(1u, Entries.size());
    const auto& count = static_cast<VarRecipeNode&>(*Entries[0]);
    EXPECT_EQ("//above", count.comment);
    EXPECT_EQ("/ inside\r\n", count.valueComment);
    EXPECT_EQ("7", count.value);
}

TEST_F(RecipeFileReading, ChartActionWords)
{
    const struct {
        const char* Line;
        std::int32_t Action;
        const char* Kept;
    } cases[] = {
        {"RUN", ChartRecipeNode::Start, "Start"},  {"stop", ChartRecipeNode::Stop, "stop"},
        {"Suspend ", ChartRecipeNode::Suspend, "Suspend"}, {"x: continue", ChartRecipeNode::Continue, "continue"},
        {"Pause", 0, "ERROR!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        Read(std::string("E:Chart.Mixer\r\n") + c.Line + "\r\n\r\n");
        ASSERT_EQ(1u, Entries.size());
        EXPECT_EQ(c.Action, static_cast<ChartRecipeNode&>(*Entries[0]).action);
        EXPECT_EQ(std::string("E:Chart.Mixer\r\n") + c.Kept + "\r\n\r\n", Entries[0]->text);
    }
}

TEST_F(RecipeFileReading, RefusalsAndTheirMessages)
{
    using namespace std::string_literals;
    const struct {
        const char* What;
        std::string File;
        bool Whole;
        std::vector<std::string> Boxes;
        std::string Texts;
    } cases[] = {
        {"no engine name", ":::\r\n//after\r\n", false, {}, ""},
        {"an unknown engine", "//c\r\nX:Integer.Count\r\n1\r\n\r\n", false,
         {"Invalid control engine: X"}, "//c\r\n"},
        {"no type word", "E:Count\r\n", false, {"Edit Recipe File: Cannot find valid type (Table, Chart, etc.)"}, ""},
        {"an unknown type word", "E:Timer.T\r\n", false,
         {"Edit Recipe File: Cannot find valid type (Table, Chart, etc.)"}, ""},
        {"an unknown chart, its line read as a header", "E:Chart.Nope\r\nStart\r\n\r\n", false,
         {"Invalid chart name in recipe file.: Nope", "Invalid control engine: Start"}, ""},
        {"an unknown table", "E:Float Table.Speeds\r\n\r\nE:Chart.Mixer\r\nStop\r\n\r\n", true,
         {"Invalid table name in recipe file.: Speeds"}, "E:Chart.Mixer\r\nStop\r\n\r\n"},
        {"a blank before the type word", "E: Integer Table.Speeds\r\n\r\n", false,
         {"Edit Recipe File: Cannot find valid type (Table, Chart, etc.)"}, ""},
        {"an unknown variable", "E:STRING.Count\r\n\r\n", true, {"Invalid table name in recipe file.: Count"}, ""},
        {"a strategy the box lacks", "F:Integer Table.Other\r\n\r\n", true,
         {"other.gml: Could not find a reference to this Strategy file."}, ""},
        {"a variable's value holding a NUL", "//c\r\nE:STRING.Label\r\na\0b\r\n\r\n"s, true,
         {"Invalid Recipe File!: The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file"},
         "//c\r\n"},
        {"a negative index", "E:Integer Table.Speeds\r\n-1:5\r\n\r\n", true,
         {"Invalid Recipe File!: The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Texts, Read(c.File));
        EXPECT_EQ(c.Whole, Result);
        EXPECT_EQ(c.Boxes, Boxes);
    }
}

TEST_F(RecipeFileReading, UploadFiles)
{
    EXPECT_EQ("E:Integer Table.Speeds\r\n0:\r\n/ c\r\n1:\r\n\r\n",
              Read("E:Chart.Mixer\r\nStart\r\n\r\nE:Integer Table.Speeds\r\n0:\r\n/ c\r\n1: \r\n\r\n", true));
    EXPECT_TRUE(Boxes.empty());

    EXPECT_EQ("", Read("E:Integer Table.Speeds\r\n7\r\n\r\n", true));
    EXPECT_EQ((std::vector<std::string>{
                  "Invalid Recipe File!: The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file"}),
              Boxes);
}

TEST_F(RecipeFileReading, HostileFiles)
{
    const std::string crlf = "//c\r\nE:String Table.Names.Old\r\n0:a TABLE b\r\n1:Chart. x\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n";
    std::string lf = crlf;
    for (std::size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r'))
        lf.erase(at, 1);
    const std::string crlfTexts = "//c\r\nE:String Table.Names.Old\r\n0:a TABLE b\r\n1:Chart. x\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n\r\n";
    const struct {
        const char* What;
        std::string File;
        std::string Texts;
        bool Whole;
    } cases[] = {
        {"CR LF", crlf, crlfTexts, true},
        {"LF only", lf, crlfTexts, true},
        {"empty", "", "", true},
        {"no blank line before the next header",
         "E:Integer Table.Speeds\r\n0:1\r\nE:Chart.Mixer\r\nStop\r\n",
         "E:Integer Table.Speeds\r\n0:1\r\n\r\nE:Chart.Mixer\r\nStop\r\n\r\n", true},
        {"a cut at the end of a table", "E:Integer Table.Speeds\r\n0:1", "E:Integer Table.Speeds\r\n0:1\r\n\r\n", true},
        {"binary", std::string("\x01\x02\xff:\x80\x00.x\r\n\x7f", 11), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Texts, Read(c.File));
        EXPECT_EQ(c.Whole, Result);
    }
}

TEST_F(RecipeFileReading, FilesThatCannotOpenAndReadOnlyFiles)
{
    const std::string missing = Folder.In("missing.rcp");
    MessageBoxRecorder boxes;
    TRecipeFileReader reader(Site, Entries, false, nullptr);
    EXPECT_FALSE(reader.Read(missing));
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ("Unable to open file!", Narrow(boxes.Calls()[0].Caption));
    EXPECT_EQ(missing, Narrow(boxes.Calls()[0].Text));
    EXPECT_EQ(MB_ICONERROR, boxes.Calls()[0].Flags & MB_ICONMASK);

    Write("E:Chart.Mixer\r\nStop\r\n\r\n");
    SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ("E:Chart.Mixer\r\nStop\r\n\r\n", ReadWritten());
    SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
