// The four recipe readers at their limits, one file at a time: the download
// parser (its table loader and its single-value reader), the uploader, the
// editor's reader and the validator over files with element indexes at and
// beyond the largest a table can have, and with NUL bytes in their lines.
// Each reader refuses such a file where it reads the fault, with its own
// answer for it, and never counts past a 32-bit index.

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
// elements.
class RecipeReaderLimits : public testing::Test {
  protected:
    RecipeReaderLimits()
    {
        Engines.Engines.DeleteById(TagTextEngines::PlantId);
        StrategyFixture strategy;
        strategy.AddObject(strategy_category::NumericTables, "T", 1);
        Engines.AddEngine("E", 7).SetStrategyFile(strategy.WriteIn(Folder.Path(), "plant").c_str());
        Engines.AddObject(7, "T", 1, recipe_text::IntegerTable, 10);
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
// The editor refuses a table block with an element past the table's end.
const std::string PastTheEndBox =
    "Invalid Recipe File!: E:Integer Table.T\n\nElement 2147483646 is past the end of the table, which has 10 "
    "elements.";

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
         {RecipeValueSyntax}, {UploadFileInvalid}, false, {InvalidFileBox},
         "", {"Line # 2: Invalid Table Index 2147483647.", "Line # 3: Invalid Table Index 2147483647."}},
        {"2147483647, then a line without an index", LimitHeader + "2147483647:1\r\n2\r\n\r\n", RecipeValueSyntax,
         {}, {RecipeValueSyntax}, {UploadFileInvalid}, false, {InvalidFileBox}, "",
         {"Line # 2: Invalid Table Index 2147483647.", "Line # 3: Invalid Table Index 2147483648."}},
        {"an upload line at 2147483647", LimitHeader + "2147483647:\r\n\r\n", RecipeValueSyntax, {},
         {RecipeValueSyntax}, {UploadFileInvalid}, false, {InvalidFileBox}, "",
         {"Line # 2: Invalid Table Index 2147483647."}},
        {"an index beyond 64 bits", LimitHeader + "99999999999999999999:1\r\n\r\n", RecipeValueSyntax, {},
         {RecipeValueSyntax}, {UploadFileInvalid}, false, {InvalidFileBox}, "",
         {"Line # 2: Invalid Table Index 99999999999999999999."}},
        {"a NUL in the header", "E:Integer Table.T\0\r\n0:1\r\n\r\n"s, RecipeTagSyntax, {}, {},
         {}, false, {InvalidFileBox}, "",
         {"Line # 1: Invalid line format. Not verifying indexes or commands."}},
        {"a NUL in a value", LimitHeader + "0:1\0x\r\n1:2\r\n\r\n"s, RecipeValueSyntax, {},
         {RecipeValueSyntax}, {UploadFileInvalid}, false, {InvalidFileBox}, "",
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

} // namespace
