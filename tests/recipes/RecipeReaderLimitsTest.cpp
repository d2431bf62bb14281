// The recipe readers at their limits and by their one set of rules, one
// file at a time. The download parser (its table loader and its
// single-value reader), the uploader, the editor's reader and the validator
// over files with element indexes at and beyond the largest a table can
// have, and with NUL bytes in their lines: each refuses such a file where
// it reads the fault, with its own answer for it, and never counts past a
// 32-bit index. Then recipe layouts through the download (as its driver
// calls its steps), the validator and the editor's reader: each layout
// gets one verdict from all three, and the editor refuses a block in the
// validator's words.

#include "recipes/RecipeFileReader.h"
#include "recipes/RecipeText.h"
#include "recipes/RecipeTransfers.h"
#include "recipes/RecipeValidator.h"

#include "foundation/system/File.h"
#include "foundation/text/Value.h"
#include "tags/Quelan200Tag.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The scanner's range writes as "first-last:v,v,...".
std::vector<std::string> LimitWrites;

constexpr TRecipeTransfers LimitTransfers = {
    [](TQuelan200Tag&, void*, int first, int last, std::vector<VARIANT>& values) {
        std::string write = std::to_string(first) + "-" + std::to_string(last) + ":";
        for (VARIANT& value : values) {
            write += (write.back() == ':' ? "" : ",") + std::to_string(value.lVal);
            VariantClear(&value);
        }
        values.clear();
        LimitWrites.push_back(write);
        return HRESULT{S_OK};
    },
    [](int, int, SAFEARRAY*, int) { return HRESULT{S_OK}; },
    [](void*, const std::vector<std::string>&) { return HRESULT{S_OK}; },
    [](TQuelan200Tag&, std::string&) { return HRESULT{S_OK}; },
};

// The editor's boxes with every engine on the first strategy and engine.
class LimitReadSite : public TRecipeReadSite {
  public:
    bool SelectEngine(const TController&, TPositions& positions) override
    {
        positions = {0, 0};
        return true;
    }
    std::int16_t ChartPosition(const std::string&) override { return 0; }
    std::int16_t TablePosition(const std::string&) override { return 0; }
    void ShowVariableNames(bool) override {}
};

// Engine «E» (id 7) whose strategy holds the integer table T of 10
// elements, and for the layouts the integer table L of 6000, the 64-bit
// table B of 5000, the float table F and string table S of 10, the chart
// Mixer, and the variables Count and Label.
class RecipeReaderLimits : public testing::Test {
  protected:
    RecipeReaderLimits()
    {
        Engines.Engines.DeleteById(TagTextEngines::PlantId);
        StrategyFixture strategy;
        strategy.AddObject(strategy_category::NumericTables, "T", 1);
        strategy.AddObject(strategy_category::NumericTables, "L", 2);
        strategy.AddObject(strategy_category::NumericTables, "B", 3);
        strategy.AddObject(strategy_category::NumericTables, "F", 4);
        strategy.AddObject(strategy_category::StringTables, "S", 5);
        strategy.AddObject(strategy_category::Charts, "Mixer", 6);
        strategy.AddObject(strategy_category::NumericVariables, "Count", 7);
        strategy.AddObject(strategy_category::StringVariables, "Label", 8);
        Engines.AddEngine("E", 7).SetStrategyFile(strategy.WriteIn(Folder.Path(), "plant").c_str());
        Engines.AddObject(7, "T", 1, recipe_text::IntegerTable, 10);
        Engines.AddObject(7, "L", 2, recipe_text::IntegerTable, 6000);
        Engines.AddObject(7, "B", 3, recipe_text::Integer64Table, 5000);
        Engines.AddObject(7, "F", 4, recipe_text::FloatTable, 10);
        Engines.AddObject(7, "S", 5, recipe_text::StringTable, 10);
        Engines.AddObject(7, "Mixer", 6, recipe_text::Chart);
        Engines.AddObject(7, "Count", 7, recipe_text::Integer);
        Engines.AddObject(7, "Label", 8, recipe_text::String);
        SetRecipeTransfers(&LimitTransfers);
    }
    ~RecipeReaderLimits() override
    {
        SetRecipeTransfers(nullptr);
        downloadInProgress = 0;
    }

    void Write(const std::string& text) const
    {
        std::FILE* out = std::fopen(Path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }

    // The header, then the table loader's answer with the writes it made.
    int Download(std::vector<std::string>& writes)
    {
        LimitWrites.clear();
        std::FILE* file = std::fopen(Path.c_str(), "r");
        TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
        parser.SetFile(file);
        TQuelan200Tag tag;
        int answer = parser.ReadBlockHeader(tag);
        if (answer == RecipeOk)
            answer = int(parser.LoadTableBlock(tag, nullptr));
        std::fclose(file);
        writes = LimitWrites;
        return answer;
    }

    // The whole download as its driver runs it: the check of the file's
    // runs, then block after block its header and its values (a table's
    // block by the table loader, a variable's value and a chart's command
    // by the single-value reader, the command sent by the table loader).
    // The first refusal, or 0 when every block was sent.
    int DownloadWhole()
    {
        std::FILE* file = std::fopen(Path.c_str(), "r");
        TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
        parser.SetFile(file);
        int answer = parser.CheckTableRanges() ? RecipeRangeError : RecipeOk;
        while (answer == RecipeOk) {
            TQuelan200Tag tag;
            answer = parser.ReadBlockHeader(tag);
            if (answer != RecipeOk)
                break;
            if (!recipe_text::IsTableType(tag.itemType)) {
                TValue value;
                answer = parser.ReadValue(tag, value);
                if (answer != RecipeOk || tag.itemType != recipe_text::Chart)
                    continue;
            }
            parser.SetCurrentIndex(0);
            answer = int(parser.LoadTableBlock(tag, nullptr));
            if (answer == RecipeEndOfBlock)
                answer = RecipeOk;
        }
        std::fclose(file);
        return answer == RecipeEndOfFile || answer == RecipeEndOfBlock ? RecipeOk : answer;
    }

    // The single-value reader's answers, value after value, up to the first
    // that reads none.
    std::vector<int> SingleValues()
    {
        std::FILE* file = std::fopen(Path.c_str(), "r");
        TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
        parser.SetFile(file);
        TQuelan200Tag tag;
        std::vector<int> answers;
        if (parser.ReadBlockHeader(tag) == RecipeOk)
            do {
                TValue value;
                answers.push_back(parser.ReadValue(tag, value));
            } while (answers.back() == RecipeOk);
        std::fclose(file);
        return answers;
    }

    // The ranges the uploader answers, range after range, up to the first
    // answer that is none.
    std::vector<int> UploadRanges()
    {
        std::FILE* file = std::fopen(Path.c_str(), "r");
        TUploader uploader(nullptr, &RecipeFile, &RecipeFile, nullptr, true);
        uploader.SetTemplate(file);
        TQuelan200Tag tag;
        std::vector<int> answers;
        if (uploader.ReadBlockHeader(tag) == RecipeOk)
            do {
                uploader.SetRangeFirst(-1);
                answers.push_back(uploader.ReadTableRange(tag));
            } while (answers.back() >= 0 && answers.back() != RecipeNoRange
                     && answers.back() != UploadFileInvalid);
        std::fclose(file);
        return answers;
    }

    // The editor's reading: whether the whole file was read, its boxes as
    // "caption: text" and the texts of its entries.
    bool EditorRead(std::vector<std::string>& boxes, std::string& texts)
    {
        TRecipeEntryList entries;
        LimitReadSite site;
        MessageBoxRecorder recorder;
        const bool whole = TRecipeFileReader(site, entries, false, nullptr).Read(Path) == TRecipeReadResult::Whole;
        for (const TMessageBoxCall& call : recorder.Calls())
            boxes.push_back(Narrow(call.Caption) + ": " + Narrow(call.Text));
        for (const auto& entry : entries)
            texts += entry->text;
        return whole;
    }

    std::vector<std::string> Validate() const
    {
        std::FILE* file = std::fopen(Path.c_str(), "rb");
        std::vector<std::string> messages = TRecipeValidator(true).Validate(file);
        std::fclose(file);
        return messages;
    }

    TempFolder Folder{"RecipeReaderLimits"};
    TagTextEngines Engines;
    std::string Path = Folder.In("limits.rcp");
    daskel::TFile RecipeFile{Path.c_str()};
};

const std::string LimitHeader = "E:Integer Table.T\r\n";
const std::string InvalidFileBox =
    "Invalid Recipe File!: The recipe file format is invalid.  Please run \"Validate Recipe File\" on this file";
// The editor refuses a table block by its header, with the validator's
// message for the line.
std::string RefusedBlockBox(const std::string& message)
{
    return "Invalid Recipe File!: E:Integer Table.T\n\n" + message;
}
const std::string PastTheEndBox = RefusedBlockBox("Line # 2: Invalid Table Index 2147483646.");
const std::string NoTableHoldsBox = RefusedBlockBox("Line # 2: Invalid Table Index 2147483647.");

TEST_F(RecipeReaderLimits, EachReaderRefusesAnIndexNoTableHoldsAndALineHoldingANul)
{
    using namespace std::string_literals;
    using Texts = std::vector<std::string>;
    using Answers = std::vector<int>;
    const struct {
        const char* What;
        std::string File;
        int Download;
        Texts Writes;
        Answers Values;
        Answers Upload;
        bool EditorWhole;
        Texts EditorBoxes;
        std::string EditorTexts;
        Texts Validator;
    } cases[] = {
        {"the largest index a table can have", LimitHeader + "2147483646:1\r\n\r\n", RecipeEndOfBlock,
         {"2147483646-2147483646:1"}, {RecipeOk, RecipeEndOfBlock}, {2147483646, RecipeNoRange}, false,
         {PastTheEndBox}, "", {"Line # 2: Invalid Table Index 2147483646."}},
        {"the line after it without an index", LimitHeader + "2147483646:1\r\n2\r\n\r\n", RecipeValueSyntax, {},
         {RecipeOk, RecipeValueSyntax}, {RecipeNoRange}, false, {PastTheEndBox}, "",
         {"Line # 2: Invalid Table Index 2147483646.", "Line # 3: Invalid Table Index 2147483647."}},
        {"two lines at 2147483647", LimitHeader + "2147483647:7\r\n2147483647:8\r\n\r\n", RecipeValueSyntax, {},
         {RecipeValueSyntax}, {UploadFileInvalid}, false, {NoTableHoldsBox},
         "", {"Line # 2: Invalid Table Index 2147483647.", "Line # 3: Invalid Table Index 2147483647."}},
        {"2147483647, then a line without an index", LimitHeader + "2147483647:1\r\n2\r\n\r\n", RecipeValueSyntax,
         {}, {RecipeValueSyntax}, {UploadFileInvalid}, false, {NoTableHoldsBox}, "",
         {"Line # 2: Invalid Table Index 2147483647.", "Line # 3: Invalid Table Index 2147483648."}},
        {"an upload line at 2147483647", LimitHeader + "2147483647:\r\n\r\n", RecipeValueSyntax, {},
         {RecipeValueSyntax}, {UploadFileInvalid}, false, {NoTableHoldsBox}, "",
         {"Line # 2: Invalid Table Index 2147483647."}},
        {"an index beyond 64 bits", LimitHeader + "99999999999999999999:1\r\n\r\n", RecipeValueSyntax, {},
         {RecipeValueSyntax}, {UploadFileInvalid}, false,
         {RefusedBlockBox("Line # 2: Invalid Table Index 99999999999999999999.")}, "",
         {"Line # 2: Invalid Table Index 99999999999999999999."}},
        {"a NUL in the header", "E:Integer Table.T\0\r\n0:1\r\n\r\n"s, RecipeTagSyntax, {}, {},
         {}, false, {InvalidFileBox}, "",
         {"Line # 1: Invalid line format. Not verifying indexes or commands."}},
        {"a NUL in a value", LimitHeader + "0:1\0x\r\n1:2\r\n\r\n"s, RecipeValueSyntax, {},
         {RecipeValueSyntax}, {UploadFileInvalid}, false,
         {RefusedBlockBox("Line # 2: The line holds a NUL character.")}, "",
         {"Line # 2: The line holds a NUL character."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Write(c.File);
        Texts writes;
        EXPECT_EQ(Download(writes), c.Download);
        EXPECT_EQ(writes, c.Writes);
        EXPECT_EQ(SingleValues(), c.Values);
        EXPECT_EQ(UploadRanges(), c.Upload);
        Texts boxes;
        std::string texts;
        EXPECT_EQ(EditorRead(boxes, texts), c.EditorWhole);
        EXPECT_EQ(boxes, c.EditorBoxes);
        EXPECT_EQ(texts, c.EditorTexts);
        EXPECT_EQ(Validate(), c.Validator);
    }
}

std::string LayoutRun(const std::string& header, int first, int last)
{
    std::string text = header;
    for (int index = first; index <= last; ++index)
        text += std::to_string(index) + ":" + std::to_string(index % 9) + "\r\n";
    return text;
}

// Every layout gets one verdict: the download sends it whole and the
// validator and the editor take it, or the download refuses it, the
// validator reports it and the editor refuses it, a block's element or
// value line in the validator's words. The checks of a header are each
// reader's own, with the editor's boxes as its reading defines them.
TEST_F(RecipeReaderLimits, EveryLayoutGetsOneVerdictFromTheDownloadTheValidatorAndTheEditor)
{
    using namespace std::string_literals;
    using Texts = std::vector<std::string>;
    const Texts Passed{TRecipeValidator::SuccessText};
    const std::string table = "E:Integer Table.L\r\n";
    const std::string table64 = "E:Integer 64 Table.B\r\n";
    const std::string longValue(recipe_text::MaxLineLength - 1, 'v');
    const struct {
        const char* What;
        std::string File;
        int Download;
        Texts Validator;
        std::string EditorBox; // "caption: text"; "" when the editor reads the file whole
    } cases[] = {
        // Taken by all three.
        {"an editor-written file of every block kind",
         "//c\r\nE:Integer Table.T\r\n0:1\r\n/ note\r\n2:3\r\n\r\nE:Float Table.F\r\n0:1.5\r\n\r\n"
         "E:String Table.S\r\n0:a\r\n1:\r\n\r\nE:Chart.Mixer\r\nStart\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n"
         "E:STRING.Label\r\nx\r\n\r\n/ End of File\r\n\r\n",
         RecipeOk, Passed, ""},
        {"a run split into blocks as the editor writes it",
         LayoutRun(table, 0, 2047) + "\r\n" + LayoutRun(table, 2048, 4999) + "\r\n", RecipeOk, Passed, ""},
        {"4096 consecutive elements, then a gap of two", LayoutRun(table, 0, 4095) + "4097:1\r\n\r\n", RecipeOk,
         Passed, ""},
        {"3000 consecutive elements of an Integer 64 table", LayoutRun(table64, 0, 2999) + "\r\n",
         RecipeOk, Passed, ""},
        {"an index set in both blocks of a split table",
         "E:Integer Table.T\r\n0:1\r\n1:2\r\n\r\nE:Integer Table.T\r\n1:5\r\n\r\n", RecipeOk, Passed, ""},
        {"an index set twice in a block", "E:Float Table.F\r\n4:1\r\n3:2\r\n4\r\n\r\n", RecipeOk, Passed, ""},
        {"lines without an index", "E:Float Table.F\r\n0:1.5\r\n2.5\r\n7:3\r\n\r\n", RecipeOk, Passed, ""},
        {"an empty value in a String Table", "E:String Table.S\r\n3:\r\n\r\n", RecipeOk, Passed, ""},
        {"the longest line the download reads", "E:String Table.S\r\n1:" + longValue.substr(1) + "\r\n\r\n",
         RecipeOk, Passed, ""},
        // Refused by all three.
        {"5000 consecutive elements", LayoutRun(table, 0, 4999) + "\r\n", RecipeRangeError,
         {"Line # 4098: More than 4096 consecutive elements specified."},
         "Invalid Recipe File!: E:Integer Table.L\n\n"
         "Line # 4098: More than 4096 consecutive elements specified."},
        {"a header straight after a table's last element",
         "E:Integer Table.T\r\n0:1\r\nE:Float Table.F\r\n0:2\r\n\r\n", DownloadFileInvalid,
         {"Line # 3: No blank line with Carriage Return/Line Feed before next entry."},
         "Invalid Recipe File!: E:Integer Table.T\n\n"
         "Line # 3: No blank line with Carriage Return/Line Feed before next entry."},
        {"an empty value in an Integer Table", "E:Integer Table.T\r\n0:1\r\n1:\r\n\r\n", RecipeValueSyntax,
         {"Line # 3: No value specified for Table Index 1."},
         "Invalid Recipe File!: E:Integer Table.T\n\nLine # 3: No value specified for Table Index 1."},
        {"an empty value in a Float Table", "E:Float Table.F\r\n[2]:\r\n\r\n", RecipeValueSyntax,
         {"Line # 2: No value specified for Table Index 2."},
         "Invalid Recipe File!: E:Float Table.F\n\nLine # 2: No value specified for Table Index 2."},
        {"an empty value in an Integer 64 Table", table64 + "5:\r\n\r\n", RecipeValueSyntax,
         {"Line # 2: No value specified for Table Index 5."},
         "Invalid Recipe File!: E:Integer 64 Table.B\n\nLine # 2: No value specified for Table Index 5."},
        {"a table block without elements", "E:Integer Table.T\r\n/ none\r\n\r\nE:INTEGER.Count\r\n5\r\n\r\n",
         DownloadFileInvalid, {"Line # 1: No table elements specified."},
         "Invalid Recipe File!: E:Integer Table.T\n\nLine # 1: No table elements specified."},
        {"an element line longer than the download reads", "E:String Table.S\r\n1:" + longValue + "\r\n\r\n",
         DownloadFileInvalid, {"Line # 2: The line is longer than 1021 characters."},
         "Invalid Recipe File!: E:String Table.S\n\nLine # 2: The line is longer than 1021 characters."},
        {"a value line longer than the download reads", "E:STRING.Label\r\n" + longValue + "vv\r\n\r\n",
         RecipeValueSyntax, {"Line # 2: The line is longer than 1021 characters."},
         "Invalid Recipe File!: E:STRING.Label\n\nLine # 2: The line is longer than 1021 characters."},
        {"a negative index", "E:Integer Table.T\r\n-1:5\r\n\r\n", RecipeValueSyntax,
         {"Line # 2: Invalid Table Index -1."},
         "Invalid Recipe File!: E:Integer Table.T\n\nLine # 2: Invalid Table Index -1."},
        {"a NUL in a chart's command", "E:Chart.Mixer\r\nSt\0art\r\n\r\n"s, RecipeValueSyntax,
         {"Line # 2: The line holds a NUL character."},
         "Invalid Recipe File!: E:Chart.Mixer\n\nLine # 2: The line holds a NUL character."},
        {"a header without '.'", "E:Integer Table\r\n0:1\r\n\r\n", RecipeTagSyntax,
         {"Line # 1: Invalid line format. Not verifying indexes or commands."},
         "Edit Recipe File: Cannot find valid type (Table, Chart, etc.)"},
        {"an engine the project lacks", "X:Integer Table.T\r\n0:1\r\n\r\n", RecipeNoEngine,
         {"Line # 1: Invalid Control Engine \"X\" referenced.  Not verifying indexes or commands."},
         "Invalid control engine: X"},
        {"a type word not among the eight", "E:Timer.T\r\n0:1\r\n\r\n", RecipeBadType,
         {"Line # 1: Invalid type \"Timer\" specified. Not verifying indexes or commands."},
         "Edit Recipe File: Cannot find valid type (Table, Chart, etc.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Write(c.File);
        const bool refused = c.Download != RecipeOk;
        EXPECT_EQ(DownloadWhole(), c.Download);
        const Texts messages = Validate();
        EXPECT_EQ(messages, c.Validator);
        EXPECT_EQ(messages != Passed, refused) << "the validator's verdict";
        Texts boxes;
        std::string texts;
        EXPECT_EQ(EditorRead(boxes, texts), !refused) << "the editor's verdict";
        EXPECT_EQ(boxes, refused ? Texts{c.EditorBox} : Texts{});
    }
}

} // namespace
