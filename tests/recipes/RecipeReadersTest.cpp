// The download parser and the uploader over small recipe files: each
// fragment against what the step answers, the ranges it writes or finds
// and the values it queues; the faults of long, index-less, negative and
// "Table"-holding lines; and the golden texts of every refusal, an event
// only for a manager's transfer and a box too for a button's.

#include "recipes/RecipeTransfers.h"

#include "foundation/system/File.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/EventRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The scanner's writes as the test records them: "first-last:v,v,...".
struct RecordingTransfers {
    // The transfers capture nothing, so what they record has to live in statics. These outlive a
    // test: the fixture's constructor empties both lists, and a test that loops over cases empties
    // Writes again before each case.
    static inline std::vector<std::string> Writes;
    static inline std::vector<std::string> Names;

    // Renders a value without taking it over; the caller still has to clear the VARIANT. Floats go
    // through std::to_string and so carry six decimals: 1.5 becomes "1.500000".
    static std::string Text(const VARIANT& value)
    {
        switch (value.vt) {
            case VT_I4: return std::to_string(value.lVal);
            case VT_R4: return std::to_string(value.fltVal);
            case VT_BOOL: return value.boolVal ? "true" : "false";
            case VT_BSTR: {
                std::string text;
                // Characters outside ASCII are recorded as '?', so the byte 0xE9 in "caf\xe9" is
                // expected as "caf?" and the tables need no wide text.
                for (const wchar_t* c = value.bstrVal; *c != 0; ++c)
                    text += *c < 128 ? char(*c) : '?';
                return "'" + text + "'";
            }
            default: break;
        }
        // A 64-bit value arrives as an array of two 32-bit halves, the low one at element 0 and
        // the high one at element 1. An array's vt matches none of the cases above, so it falls
        // through the switch to here. The smallest 64-bit value reads "00000000/80000000".
        if ((value.vt & VT_ARRAY) != 0) {
            LONG low = 0;
            LONG high = 0;
            LONG at = 0;
            SafeArrayGetElement(value.parray, &at, &low);
            at = 1;
            SafeArrayGetElement(value.parray, &at, &high);
            char text[32];
            std::snprintf(text, sizeof text, "%08lx/%08lx", (unsigned long)low, (unsigned long)high);
            return text;
        }
        return "?";
    }

    // The order of the entries is that of the table's members: a range write, the write of a
    // 64-bit array, the registration of item names, and the reading of a variable.
    // SixtyFourBitValuesGoAsOneArray copies this table and replaces the first entry.
    static constexpr TRecipeTransfers Transfers = {
        [](TQuelan200Tag&, void*, int first, int last, std::vector<VARIANT>& values) {
            std::string write = std::to_string(first) + "-" + std::to_string(last) + ":";
            for (VARIANT& value : values) {
                // The write still ends in ':' before its first value, which therefore gets no
                // comma. A string value cannot be mistaken for that state, because Text closes it
                // with a quote.
                write += (write.back() == ':' ? "" : ",") + Text(value);
                // A VARIANT has no destructor, so emptying the vector would leak the strings and
                // arrays the values own. They are cleared one by one first.
                VariantClear(&value);
            }
            // The receiver of a range empties the vector it was handed. DownloadTableBlocks relies
            // on this when it expects no pending values after the block.
            values.clear();
            Writes.push_back(write);
            return HRESULT{S_OK};
        },
        [](int first, int second, SAFEARRAY* array, int count) {
            std::string write = "array " + std::to_string(first) + " " + std::to_string(second) + ":";
            // The array has two LONGs per element, low half before high half, so a count of 2
            // gives four numbers. They are printed signed: -1 appears as "-1 -1".
            for (LONG at = 0; at < 2 * count; ++at) {
                LONG half = 0;
                SafeArrayGetElement(array, &at, &half);
                write += " " + std::to_string(half);
            }
            Writes.push_back(write);
            return HRESULT{S_OK};
        },
        [](void*, const std::vector<std::string>& names) {
            // Names are appended, so a test sees the registrations of several writes in their
            // order.
            Names.insert(Names.end(), names.begin(), names.end());
            return HRESULT{S_OK};
        },
        [](TQuelan200Tag&, std::string& text) {
            // A fixed answer that UploadHeaderCopies recognises when ReadVariableValue hands it
            // back.
            text = "read";
            return HRESULT{S_OK};
        },
    };
};

// A project with the engine «E», a recipe file of the test's text opened as
// the drivers open it (text mode), and the recording transfers.
class RecipeReaders : public testing::Test {
  protected:
    // The engine's id 7 is what DownloadHeadersAndValues expects in a tag read from a header that
    // starts with "E:" or "e:".
    RecipeReaders()
    {
        Engines.AddEngine("E", 7);
        RecordingTransfers::Writes.clear();
        RecordingTransfers::Names.clear();
        SetRecipeTransfers(&RecordingTransfers::Transfers);
    }
    // The transfers are taken out so that later tests do not write into these records. The file is
    // closed here in the body because the members, the temporary folder among them, are destroyed
    // after it.
    ~RecipeReaders() override
    {
        SetRecipeTransfers(nullptr);
        CloseFile();
    }

    // Replaces the recipe file's content and returns a handle at its start. The bytes are written
    // in binary, so "\r\n" and bytes above 127 reach the disk as given, while the reading handle
    // is in text mode and turns "\r\n" into "\n". The fixture keeps the handle: it stays valid
    // until the next Open or CloseFile, and a test must not close it.
    std::FILE* Open(const std::string& text)
    {
        CloseFile();
        std::FILE* out = std::fopen(Path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        File = std::fopen(Path.c_str(), "r");
        return File;
    }
    void CloseFile()
    {
        if (File != nullptr)
            std::fclose(File);
        // Resetting the pointer lets Open and the destructor call this again without closing a
        // handle twice.
        File = nullptr;
    }

    TagTextEngines Engines;
    TempFolder Folder{"RecipeReaders"};
    // Path is built from Folder and RecipeFile from Path, so these three must stay declared in
    // this order.
    std::string Path = Folder.In("batch.rcp");
    daskel::TFile RecipeFile{Path.c_str()};
    std::FILE* File = nullptr;
};

// Reads in binary, so a test sees the line ends exactly as they were written. The writer must have
// closed its handle first, or buffered text may be absent.
std::string FileBytes(const std::string& path)
{
    std::string bytes;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    // The character is kept as an int so that a byte 0xFF is not taken for EOF.
    for (int ch = std::fgetc(in); ch != EOF; ch = std::fgetc(in))
        bytes += char(ch);
    std::fclose(in);
    return bytes;
}

// Builds count element lines with the indexes first to first + count - 1: Lines(4097, 5, "1") runs
// from 4097 to 4101. Without indexes first has no effect on the text.
std::string Lines(int first, int count, const std::string& value, bool withIndex = true)
{
    std::string text;
    for (int index = first; index < first + count; ++index)
        text += (withIndex ? std::to_string(index) + ":" : "") + value + "\r\n";
    return text;
}

// A header, then LoadTableBlock over the block: its answer and the writes.
TEST_F(RecipeReaders, DownloadTableBlocks)
{
    // 1022 characters are already one more than the 1021 a line may have, before the index and its
    // colon are added.
    const std::string longLine(1022, 'x');
    const struct {
        const char* What;
        std::string Text;
        // The answers in this table are 2 when a blank line closed the block, 1 when the file
        // ended first, 4 for a bad element line and 4212 for a malformed block. An empty Float
        // Table block therefore gives 4212 with its blank line but 1 when the file stops after the
        // header.
        HRESULT Result;
        // One entry per run of consecutive indexes: 0, 1, 5 gives "0-1" and "5-5". A line without
        // an index takes the next one, so 2.5 after "0:1.5" lands at 1. In the refused cases
        // nothing is written, even where good elements come before the fault, as "0:a" does before
        // the line that is too long.
        std::vector<std::string> Writes;
    } cases[] = {
        {"a gap", "E:Integer Table.T\r\n0:1\r\n1:2\r\n5:3\r\n\r\n", 2, {"0-1:1,2", "5-5:3"}},
        {"brackets", "E:Integer Table.T\r\n[3]:7\r\n\r\n", 2, {"3-3:7"}},
        {"lines without index", "E:Float Table.F\r\n0:1.5\r\n2.5\r\n/ note\r\n7:3\r\n", 1,
         {"0-1:1.500000,2.500000", "7-7:3.000000"}},
        {"an empty block", "E:Float Table.F\r\n\r\n", 4212, {}},
        {"an empty Integer 64 Table block", "E:Integer 64 Table.B\r\n/ none\r\n\r\n", 4212, {}},
        {"an empty block at the end", "E:Float Table.F\r\n", 1, {}},
        {"a string holding Table", "E:String Table.S\r\n1:x\r\n2:Table A\r\n3:E:Float Table.F\r\n\r\n",
         2, {"1-3:'x','Table A','E:Float Table.F'"}},
        {"a header without its blank line", "E:Integer Table.T\r\n0:1\r\nE:Integer Table.U\r\n",
         4212, {}},
        {"a negative index", "E:Integer Table.T\r\n-1:5\r\n0:6\r\n\r\n", 4, {}},
        {"a line too long", "E:String Table.S\r\n0:a\r\n1:" + longLine + "\r\n2:b\r\n\r\n", 4212, {}},
        {"the smallest 64-bit value", "E:Integer 64 Table.B\r\n0:-9223372036854775808\r\n1:5\r\n\r\n",
         2, {"0-1:00000000/80000000,00000005/00000000"}},
        {"a string in code page 1252", "E:String Table.S\r\n0:caf\xe9\r\n\r\n", 2, {"0-0:'caf?'"}},
        // A line of blanks alone ends the block as an empty line does.
        {"spaces after the last element", "E:Integer Table.T\r\n0:1\r\n1:2\r\n   \r\n3:4\r\n\r\n", 2,
         {"0-1:1,2"}},
        {"a tab after the last element", "E:String Table.S\r\n0:a\r\n\t\r\n", 2, {"0-0:'a'"}},
        {"blanks for the only element", "E:Float Table.F\r\n \t\r\n", 4212, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        RecordingTransfers::Writes.clear();
        // A new parser for each case keeps queued values, line count and abort state from reaching
        // the next one.
        TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
        parser.SetFile(Open(c.Text));
        TQuelan200Tag tag;
        // LoadTableBlock goes on from where the header's reading stopped, so the rest of the case
        // means nothing if the header fails.
        ASSERT_EQ(parser.ReadBlockHeader(tag), 0);
        EXPECT_EQ(parser.LoadTableBlock(tag, nullptr), c.Result);
        EXPECT_EQ(RecordingTransfers::Writes, c.Writes);
        // This holds for the refused blocks too: values read before the fault must not stay queued
        // for a later write.
        EXPECT_TRUE(parser.GetPendingValues().empty());
    }
}

// 3000 strings go in two writes, with or without their indexes; 3000
// integers in one.
TEST_F(RecipeReaders, DownloadWritesAtMost2048Strings)
{
    const struct {
        const char* What;
        std::string Text;
        std::vector<std::string> Ranges;
    } cases[] = {
        {"strings", "E:String Table.S\r\n" + Lines(0, 3000, "s"), {"0-2047", "2048-2999"}},
        {"strings without indexes", "E:String Table.S\r\n" + Lines(0, 3000, "s", false),
         {"0-2047", "2048-2999"}},
        {"integers", "E:Integer Table.T\r\n" + Lines(0, 3000, "1"), {"0-2999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        RecordingTransfers::Writes.clear();
        TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
        // The added blank line closes the block, which is why all three cases answer 2 and not 1.
        parser.SetFile(Open(c.Text + "\r\n"));
        TQuelan200Tag tag;
        ASSERT_EQ(parser.ReadBlockHeader(tag), 0);
        EXPECT_EQ(parser.LoadTableBlock(tag, nullptr), 2);
        std::vector<std::string> ranges;
        // The values are dropped and the ranges kept. 3000 strings split into 0-2047, which is
        // 2048 elements, and 2048-2999, the remaining 952.
        for (const std::string& write : RecordingTransfers::Writes)
            ranges.push_back(write.substr(0, write.find(':')));
        EXPECT_EQ(ranges, c.Ranges);
    }
}

TEST_F(RecipeReaders, DownloadHeadersAndValues)
{
    // "E:String." and 1020 more characters make 1029, past the 1021 that fit a line, so the header
    // is refused with 3 although its form is right.
    const std::string longHeader = "E:String." + std::string(1020, 'n');
    // Value is -1 where the header already fails and no value is read, and Index is -1 where the
    // element index is not compared. Queued stays empty for table elements, since ReadValue queues
    // nothing for them here, whereas variables and chart commands do queue their value. An index
    // is read with C prefixes, so "0x10" is element 16.
    const struct {
        const char* What;
        std::string Text;
        int Header;
        int Value;
        std::string Queued;
        int Index;
    } cases[] = {
        {"an index in brackets", "E:Integer Table.T\r\n[3]:7\r\n", 0, 0, "", 0},
        {"a C prefix", "E:Integer Table.T\r\n0x10:7\r\n", 0, 0, "", 16},
        {"no value", "E:Integer Table.T\r\n3:\r\n", 0, 4, "", -1},
        {"an empty string", "E:String Table.T\r\n3:\r\n", 0, 0, "", 3},
        {"a negative index", "E:Integer Table.T\r\n-2:5\r\n", 0, 4, "", -1},
        {"run", "e:chart.Mixer\r\n/ go\r\nrun\r\n", 0, 0, "true", -1},
        {"a chart word", "E:Chart.Mixer\r\nGo\r\n", 0, 7, "", -1},
        {"spaces", "E:Chart.Mixer\r\n   \r\n", 0, 2, "", -1},
        {"a string", "E:STRING.Label\r\ncaf\xe9 au lait\r\n", 0, 0, "caf? au lait", -1},
        {"a float", "E:FLOAT.Setpoint\r\n12.5\r\n", 0, 0, "12.500000", -1},
        {"no point", "E:Integer\r\n", 3, -1, "", -1},
        {"another engine", "Z:Integer.I\r\n", 5, -1, "", -1},
        {"a timer", "E:Timer.T\r\n", 6, -1, "", -1},
        // The engine before the type word, the type word before the name.
        {"another engine and no name", "NOPE:Integer.\r\n", 5, -1, "", -1},
        {"a timer without a name", "E:Timer.\r\n", 6, -1, "", -1},
        {"no type word", "E:.Count\r\n", 3, -1, "", -1},
        {"no name", "E:Integer.\r\n", 3, -1, "", -1},
        {"a header too long", longHeader + "\r\n", 3, -1, "", -1},
        {"nothing", "/ only a comment\r\n\r\n  \r\n", 1, -1, "", -1},
        {"a tab for a chart's command", "E:Chart.Mixer\r\n\t\r\n", 0, 2, "", -1},
        {"tab lines before the header", "\t\r\n \t\r\nE:FLOAT.Setpoint\r\n12.5\r\n", 0, 0, "12.500000", -1},
        {"a byte-order mark before the header", "\xEF\xBB\xBF" "E:FLOAT.Setpoint\r\n12.5\r\n", 0, 0, "12.500000",
         -1},
        {"a byte-order mark before a comment", "\xEF\xBB\xBF//c\r\nE:FLOAT.Setpoint\r\n12.5\r\n", 0, 0,
         "12.500000", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
        parser.SetFile(Open(c.Text));
        TQuelan200Tag tag;
        ASSERT_EQ(parser.ReadBlockHeader(tag), c.Header);
        // A second handle on the same file lets the uploader start at the top without moving the
        // parser's position. Both must give the same answer for the same header.
        std::FILE* again = std::fopen(Path.c_str(), "r");
        TUploader uploader(nullptr, &RecipeFile, &RecipeFile, nullptr, true);
        uploader.SetTemplate(again);
        TQuelan200Tag uploaded;
        EXPECT_EQ(uploader.ReadBlockHeader(uploaded), c.Header) << "the uploader";
        // Closed before the continue below, so that the refused headers do not leak a handle.
        std::fclose(again);
        if (c.Header != 0)
            continue;
        EXPECT_EQ(tag.engineId, 7);
        TValue value;
        EXPECT_EQ(parser.ReadValue(tag, value), c.Value);
        std::string queued;
        for (const VARIANT& variant : parser.GetPendingValues())
            queued += RecordingTransfers::Text(variant);
        // Text puts quotes around strings, but the table holds them plain, so a string loses its
        // first and last character here. A float has no quotes and stays as it is.
        if (!c.Queued.empty() && c.Queued != "true")
            queued = queued.substr(queued.front() == '\'' ? 1 : 0,
                                   queued.size() - (queued.front() == '\'' ? 2 : 0));
        EXPECT_EQ(queued, c.Queued);
        if (c.Index >= 0) {
            EXPECT_EQ(tag.elementIndex, c.Index);
        }
    }
    TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
    parser.SetFile(Open("E:Chart.M\r\nSuspend\r\n"));
    TQuelan200Tag chart;
    TValue value;
    ASSERT_EQ(parser.ReadBlockHeader(chart), 0);
    ASSERT_EQ(parser.ReadValue(chart, value), 0);
    EXPECT_EQ(chart.fieldKind, 67);
    EXPECT_EQ(chart.GetName(), std::string("M"));
    EXPECT_EQ(parser.GetLineNumber(), 2);
}

// Runs of more than 4096 elements, counted whole lines at a time and with
// index-less lines as the next index.
TEST_F(RecipeReaders, RunChecks)
{
    // A line of 604 characters with a second ':' inside its value. It has to count as the single
    // element 0, not as several pieces or another index.
    const std::string longValue = "0:" + std::string(600, '7') + ":1";
    const struct {
        const char* What;
        std::string Text;
        // True from the 4097th consecutive element on. A gap, a blank line or a new block starts
        // the count again: 0 to 3999 and 4000 to 4099 would be 4100 together, but pass with a line
        // of blanks between them. Lines without an index carry a run on even from 2147483647,
        // where 1 + 4096 lines are too many.
        bool TooLong;
    } cases[] = {
        {"4096 elements", "E:Integer Table.T\r\n" + Lines(0, 4096, "1") + "\r\n", false},
        {"4097 elements", "E:Integer Table.T\r\n" + Lines(0, 4097, "1") + "\r\n", true},
        {"4097 without indexes", "E:Integer Table.T\r\n" + Lines(0, 4097, "1", false), true},
        {"a gap of two", "E:Integer Table.T\r\n" + Lines(0, 4096, "1") + Lines(4097, 5, "1"), false},
        {"two blocks", "E:Integer Table.T\r\n" + Lines(0, 3000, "1") + "\r\nE:Integer Table.U\r\n"
                           + Lines(3000, 3000, "1"),
         false},
        {"variables are no elements", "E:FLOAT.F\r\n" + Lines(0, 5000, "1", false), false},
        {"a long value", "E:String Table.S\r\n" + longValue + "\r\n" + Lines(1, 10, "x"), false},
        {"4097 lines from the largest int on",
         "E:Integer Table.T\r\n2147483647:1\r\n" + Lines(0, 4096, "1", false), true},
        {"a line of blanks between two runs",
         "E:Integer Table.T\r\n" + Lines(0, 4000, "1") + " \t\r\n" + Lines(4000, 100, "1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
        // Must stay ahead of SetFile: it checks that a parser without a file answers false.
        EXPECT_FALSE(parser.CheckTableRanges()) << "no file";
        parser.SetFile(Open(c.Text));
        EXPECT_EQ(parser.CheckTableRanges(), c.TooLong);
        TUploader uploader(nullptr, &RecipeFile, &RecipeFile, nullptr, true);
        // The uploader checks through the same handle as the parser, so both move one file
        // position.
        uploader.SetTemplate(File);
        EXPECT_EQ(uploader.CheckTableRanges(), c.TooLong);
        TQuelan200Tag tag;
        // The parser can read the first header only if the checks have left the shared handle at
        // the start of the file. The driver depends on this, since it reads the blocks after the
        // check.
        EXPECT_EQ(parser.ReadBlockHeader(tag), 0) << "rewound";
    }
}

// The runtime's range write of a 64-bit table hands the queued values to
// WriteInt64Values, which writes them as one array of their halves and
// registers the current item.
TDownloadFileParser* WritingParser = nullptr;

// LoadTableBlock calls WriteRange, and the replacement calls back into the same parser. The parser
// is reached through WritingParser because the replacement can capture nothing. The pointer must
// be set before the block is loaded, and is reset at the end because the parser is a local.
TEST_F(RecipeReaders, SixtyFourBitValuesGoAsOneArray)
{
    TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
    parser.SetFile(Open("E:Integer 64 Table.B\r\n0:-9223372036854775808\r\n1:-1\r\n"));
    TQuelan200Tag tag;
    ASSERT_EQ(parser.ReadBlockHeader(tag), 0);
    // WriteInt64Values takes the name it registers from the current item, here "B".
    // LoadTableBlock's own tag argument does not replace this call.
    parser.SetCurrentItem(&tag);
    // A copy, so that the range write can be replaced while the array write and the registration
    // still record.
    TRecipeTransfers driver = RecordingTransfers::Transfers;
    driver.WriteRange = [](TQuelan200Tag&, void*, int first, int last, std::vector<VARIANT>&) {
        return WritingParser->WriteInt64Values(first, last);
    };
    WritingParser = &parser;
    SetRecipeTransfers(&driver);
    EXPECT_EQ(parser.LoadTableBlock(tag, nullptr), 1);
    EXPECT_TRUE(parser.HasInt64Queued());
    // -9223372036854775808 has the low half 0 and the high half 0x80000000, which is -2147483648
    // as a signed LONG; -1 has all bits set in both halves.
    EXPECT_EQ(RecordingTransfers::Writes,
              std::vector<std::string>{"array 0 1: 0 -2147483648 -1 -1"});
    EXPECT_EQ(RecordingTransfers::Names, std::vector<std::string>{"B"});
    EXPECT_TRUE(parser.GetPendingValues().empty());
    parser.RequestAbort();
    EXPECT_EQ(parser.WriteInt64Values(4, 5), E_FAIL);
    WritingParser = nullptr;
}

// The abort comes between the header and the block. The jump from index 0 to 5 would normally
// cause a write in the middle of the block, so the empty record shows that the abort takes effect
// before the first range goes out.
TEST_F(RecipeReaders, AbortStopsTheBlock)
{
    TDownloadFileParser parser(nullptr, &RecipeFile, nullptr, 0);
    parser.SetFile(Open("E:Integer Table.T\r\n0:1\r\n5:2\r\n"));
    TQuelan200Tag tag;
    ASSERT_EQ(parser.ReadBlockHeader(tag), 0);
    parser.RequestAbort();
    EXPECT_EQ(parser.LoadTableBlock(tag, nullptr), E_FAIL);
    EXPECT_TRUE(RecordingTransfers::Writes.empty());
    EXPECT_EQ(downloadInProgress.load(), 1);
}

// ReadTableRange over a template block, range after range as the driver
// asks (RangeFirst -1 before each), with what it copies.
TEST_F(RecipeReaders, UploadRanges)
{
    const std::string longLine(1022, '1');
    const struct {
        const char* What;
        std::string Text;
        // An answer is the last index of the range found: 0, 1, 2, 5 gives 2, then 5, then 2500
        // for no further range. 4211 refuses the template and -2 stands for a chart's block. A
        // comment ends a range, so 0, 1, comment, 2 gives 1 and then 2.
        std::vector<int> Answers;
        // What reaches the output while the ranges are read: comments and a chart's command line,
        // but no element lines, whose values are still to be fetched.
        std::string Copied;
    } cases[] = {
        {"a gap", "E:Integer Table.T\r\n0:\r\n1:\r\n2:\r\n5:\r\n\r\n", {2, 5, 2500}, ""},
        {"a comment inside", "E:Integer Table.T\r\n0:\r\n1:\r\n/ c\r\n2:\r\n\r\n", {1, 2, 2500},
         "/ c\n"},
        {"no index first", "E:Integer Table.T\r\nplain\r\n\r\n", {4211}, ""},
        {"a chart", "E:Chart.M\r\nStart\r\n\r\n", {-2}, "Start\n"},
        {"a negative end", "E:Integer Table.T\r\n-2:\r\n\r\n", {4211}, ""},
        {"a line too long", "E:String Table.S\r\n0:" + longLine + "\r\n\r\n", {4211}, ""},
        {"4097 lines", "E:Integer Table.T\r\n" + std::string(4097 * 4, ' '), {4211}, ""},
        {"a header without its blank line", "E:Integer Table.T\r\n0:\r\nE:Integer Table.U\r\n0:\r\n",
         {2500, 2500}, ""},
        {"a string holding Table", "E:String Table.S\r\n0:\r\n1:Table\r\n\r\n", {1, 2500}, ""},
        {"a variable", "E:INTEGER.I\r\n\r\n\r\n", {2500}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::string text = c.Text;
        // This row's real text is built here. All 4097 lines carry index 0, so they form no run of
        // consecutive indexes, yet the answer is still 4211.
        if (std::string(c.What) == "4097 lines") {
            text = "E:Integer Table.T\r\n";
            for (int line = 0; line < 4097; ++line)
                text += "0:\r\n";
        }
        Open(text);
        const std::string outPath = Folder.In("out.rcp");
        std::FILE* out = std::fopen(outPath.c_str(), "wb");
        TUploader uploader(nullptr, &RecipeFile, &RecipeFile, nullptr, false);
        uploader.SetTemplate(File);
        uploader.SetOutput(out);
        TQuelan200Tag tag;
        ASSERT_EQ(uploader.ReadBlockHeader(tag), 0);
        if (tag.itemType == 1) {
            EXPECT_TRUE(uploader.IsVariablePending());
        }
        std::vector<int> answers;
        // One call per expected answer, so the calls that find no range are checked as well. The
        // header without its blank line must answer 2500 both times.
        for (std::size_t call = 0; call < c.Answers.size(); ++call) {
            uploader.SetRangeFirst(-1);
            answers.push_back(uploader.ReadTableRange(tag));
        }
        // Closing flushes the output; FileBytes would otherwise read a file that may still be
        // incomplete.
        std::fclose(out);
        EXPECT_EQ(answers, c.Answers);
        const std::string copied = FileBytes(outPath);
        EXPECT_EQ(copied, c.Copied);
    }
}

// The comments and blank lines before the first block reach the
// destination in their order, unless copying is suppressed.
TEST_F(RecipeReaders, UploadHeaderCopies)
{
    for (const bool suppress : {false, true}) {
        Open("/ one\r\n/ two\r\n\r\n   \r\nE:FLOAT.F\r\n\r\n");
        const std::string outPath = Folder.In("head.rcp");
        std::FILE* out = std::fopen(outPath.c_str(), "wb");
        TUploader uploader(nullptr, &RecipeFile, &RecipeFile, nullptr, suppress);
        uploader.SetTemplate(File);
        uploader.SetOutput(out);
        TQuelan200Tag tag;
        EXPECT_EQ(uploader.ReadBlockHeader(tag), 0);
        std::string text;
        EXPECT_EQ(uploader.ReadVariableValue(tag, text), S_OK);
        EXPECT_EQ(text, "read");
        std::fclose(out);
        const std::string copied = FileBytes(outPath);
        // The text-mode read drops the "\r" and the binary output adds none, so the copies end in
        // a bare "\n". The line of three spaces arrives as an empty line.
        EXPECT_EQ(copied, suppress ? "" : "/ one\n/ two\n\n\n");
    }
    EXPECT_EQ(TUploader::ElapsedSeconds(5, 5), 0u);
    // Ticks are milliseconds and the seconds are cut, not rounded: 3999 - 1000 = 2999 gives 2.
    EXPECT_EQ(TUploader::ElapsedSeconds(1000, 3999), 2u);
    // The tick counter may pass zero during an upload. 0xFFFFFC18 is 1000 below 2^32, so up to
    // 1000 it is 2000 milliseconds, which unsigned subtraction gets right.
    EXPECT_EQ(TUploader::ElapsedSeconds(0xFFFFFC18u, 1000), 2u);
}

// A line given back after a gap is read again but counted once: the
// refusal of the sixth line names line 6.
TEST_F(RecipeReaders, UploadCountsEachTemplateLineOnce)
{
    Open("E:Integer Table.T\r\n0:\r\n2:\r\n3:\r\n\r\nX:Integer Table.U\r\n");
    TUploader uploader(nullptr, &RecipeFile, &RecipeFile, nullptr, true);
    uploader.SetTemplate(File);
    TQuelan200Tag tag;
    ASSERT_EQ(uploader.ReadBlockHeader(tag), 0);
    uploader.SetRangeFirst(-1);
    EXPECT_EQ(uploader.ReadTableRange(tag), 0);
    uploader.SetRangeFirst(-1);
    EXPECT_EQ(uploader.ReadTableRange(tag), 3);
    EXPECT_EQ(uploader.GetLineNumber(), 5);
    ASSERT_EQ(uploader.ReadBlockHeader(tag), 5);
    EXPECT_EQ(uploader.GetLineNumber(), 6);
    const EventRecorder events;
    const MessageBoxRecorder boxes;
    uploader.ReportError(5, &tag);
    ASSERT_EQ(events.Events.size(), 1u);
    const std::string text = "Error - " + Path
        + " - Error in line 6 of upload recipe template.\nThe specified control engine\ndoes not "
          "exist in this project.";
    // Widening char by char is correct for ASCII text only, which includes the path of the
    // temporary folder here.
    EXPECT_EQ(events.Events[0].Text2, std::wstring(text.begin(), text.end()));
}

class StarterName : public TReportingManager {
  public:
    // The name comes back as the event's Text1; with no manager that text is empty.
    const wchar_t* GetManagerName() const override { return L"Batch"; }
};

// Every code's text; the event for both starters, the box for a button's.
TEST_F(RecipeReaders, RefusalTexts)
{
    // The reports come from objects that have read nothing, so their line number is 0.
    const std::string line = "Error in line 0.\n";
    const std::string upLine = "Error in line 0 of upload recipe template.\n";
    const std::string failed = "Recipe Upload failed. See Event Log. Possible reason(s):\n";
    const std::string range = "Invalid table range encountered. Possible Reasons:\nRecipe format "
                              "file does not contain blank line with carriage return.\nContiguous "
                              "number of elements is greater than 4096.";
    // The two sides differ by code. The download has no text of its own for 1, 8 and 4211 and
    // calls them unknown, while the upload words 8 and 4211 itself and gives 1 and 4212 the same
    // text. 2501 names no line on either side. Code 9 shows "(tag name not found)" because no tag
    // is passed.
    const struct {
        int Code;
        std::string Download;
        std::string Upload;
    } cases[] = {
        {3, line + "The tag info is formatted incorrectly.\n Should be: Control Engine:Tag Type.Tag Name",
         upLine + "The tag info is formatted incorrectly.\n Should be: Control Engine:Tag Type.Tag Name"},
        {4, line + "The tag value is formatted incorrectly.\nShould be: Index (optional): Value",
         upLine + "The tag value is formatted incorrectly.\nShould be: Index (optional): Value"},
        {5, line + "The specified control engine\ndoes not exist in this project.",
         upLine + "The specified control engine\ndoes not exist in this project."},
        {6, line + "Invalid type specified.  Valid types are:\nInteger Table, Float Table, String Table and Chart.",
         upLine + "Invalid type specified.  Valid types are:\nInteger Table, Float Table, String Table and Chart."},
        {7, line + "The specified chart state is invalid.\nValid states are Run, Stop, Suspend or Continue.",
         upLine + "The specified chart state is invalid.\nValid states are Run, Stop, Suspend or Continue."},
        {8, line + "An unknown error occurred on the indicated line.",
         upLine + "The recipe file does not exist!"},
        {9, line + "A scanner error while accessing tag: (tag name not found)",
         upLine + "A scanner error while accessing tag: (tag name not found)"},
        {10, line + range, upLine + range},
        {2501, "Download aborted by user", "Recipe Upload aborted by user."},
        {4211, line + "An unknown error occurred on the indicated line.",
         failed + "The upload format file is invalid. Possible reasons:\nNo blank line with carriage "
                  "return between tables.\nMore than 4096 elements requested."},
        {4212, line + "The download format file is invalid.",
         failed + "\nRecipe format file error (no blank line with carriage return?).\nData "
                  "requested before scanner could connect to control engine.\nGeneral scanner "
                  "error."},
        {1, line + "An unknown error occurred on the indicated line.",
         failed + "\nRecipe format file error (no blank line with carriage return?).\nData "
                  "requested before scanner could connect to control engine.\nGeneral scanner "
                  "error."},
    };
    const StarterName starter;
    const auto wide = [](const std::string& text) { return std::wstring(text.begin(), text.end()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // The casts give both entries one pointer type, which the braced list needs to deduce its
        // element type.
        for (const TReportingManager* manager : {static_cast<const TReportingManager*>(nullptr),
                                                 static_cast<const TReportingManager*>(&starter)}) {
            // New recorders for each starter, so the counts and positions below belong to one pair
            // of reports: the download's at 0, the upload's at 1.
            const EventRecorder events;
            const MessageBoxRecorder boxes;
            TDownloadFileParser(nullptr, &RecipeFile, manager, 0).ReportError(c.Code, nullptr);
            TUploader(nullptr, &RecipeFile, &RecipeFile, manager, false).ReportError(c.Code, nullptr);
            // An ASSERT, because the checks after it index into the events.
            ASSERT_EQ(events.Events.size(), 2u);
            EXPECT_EQ(events.Events[0].Category, 9);
            EXPECT_EQ(events.Events[0].Text1, manager ? L"Batch" : L"");
            EXPECT_EQ(events.Events[0].Text2, wide("Error - " + Path + " - " + c.Download));
            EXPECT_EQ(events.Events[1].Category, 10);
            EXPECT_EQ(events.Events[1].Text2, wide("Error - " + Path + " - " + c.Upload));
            ASSERT_EQ(boxes.Calls().size(), manager ? 0u : 2u);
            if (manager == nullptr) {
                EXPECT_EQ(boxes.Calls()[0].Text, wide(c.Download));
                EXPECT_EQ(boxes.Calls()[0].Caption, wide("Download Recipe Error: " + Path));
                // The low byte holds the buttons and the icon. Comparing it whole also requires a
                // plain OK box, while higher bits such as modality are left free.
                EXPECT_EQ(boxes.Calls()[0].Flags & 0xFFu, UINT(MB_ICONEXCLAMATION));
                EXPECT_EQ(boxes.Calls()[1].Text, wide(c.Upload));
                EXPECT_EQ(boxes.Calls()[1].Caption, wide("Upload Recipe Error: " + Path));
            }
        }
    }
    // A failed write to the destination has its own text and caption, with the path in brackets
    // and no line number. Of its event the category is checked, 10 as for the other upload
    // reports.
    const EventRecorder events;
    const MessageBoxRecorder boxes;
    TUploader(nullptr, &RecipeFile, &RecipeFile, nullptr, false).ReportWriteFailure(nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text,
              wide("Recipe Upload failed. Could not write to destination file.\n(" + Path + ")"));
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Recipe Update Failed");
    ASSERT_EQ(events.Events.size(), 1u);
    EXPECT_EQ(events.Events[0].Category, 10);
}

} // namespace
