// The recipe text format as every reader sees it: line kinds, headers with
// their eight type words in any case, element lines with their optional
// bracketed index, numbers, chart commands, the header recogniser used
// inside table blocks, and runs of consecutive elements.

#include "recipes/RecipeText.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace recipe_text;

namespace {

TEST(RecipeText, LineKinds)
{
    const struct {
        const char* Line;
        TLineKind Kind;
    } cases[] = {
        {"", TLineKind::Blank},
        {"\r\n", TLineKind::Blank},
        {"\n", TLineKind::Blank},
        {"/ End of File\r\n", TLineKind::Comment},
        {"//first batch", TLineKind::Comment},
        {"   ", TLineKind::BlanksOnly},
        {"  \r\n", TLineKind::BlanksOnly},
        {"\t", TLineKind::BlanksOnly},
        {" \t \r\n", TLineKind::BlanksOnly},
        {" /not a comment", TLineKind::Other},
        {"\t0:1", TLineKind::Other},
        {"E:Chart.Mixer", TLineKind::Other},
        {"\xEF\xBB\xBF", TLineKind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(ClassifyLine(c.Line), c.Kind);
        EXPECT_EQ(EndsBlock(ClassifyLine(c.Line)), c.Kind == TLineKind::Blank || c.Kind == TLineKind::BlanksOnly);
    }
    EXPECT_EQ(std::string(WithoutLineEnd("A:\r\n")), "A:");
    EXPECT_STREQ(EndMarker, "/ End of File\r\n\r\n");
}

// A UTF-8 byte-order mark is dropped from the start of a first line only.
TEST(RecipeText, ByteOrderMarks)
{
    const struct {
        std::string Line;
        bool Dropped;
        std::string Left;
    } cases[] = {
        {"\xEF\xBB\xBF" "E:Chart.Mixer\r\n", true, "E:Chart.Mixer\r\n"},
        {"\xEF\xBB\xBF", true, ""},
        {"E:Chart.Mixer", false, "E:Chart.Mixer"},
        {"\xEF\xBB" "E:Chart.Mixer", false, "\xEF\xBB" "E:Chart.Mixer"},
        {" \xEF\xBB\xBF", false, " \xEF\xBB\xBF"},
    };
    for (const auto& c : cases) {
        std::string line = c.Line;
        EXPECT_EQ(DropByteOrderMark(line), c.Dropped) << c.Line;
        EXPECT_EQ(line, c.Left);
    }
}

// The engine before the first ':', the type word to the next '.', the rest
// of the line the name, further points included.
TEST(RecipeText, Headers)
{
    const struct {
        const char* Line;
        int Result;
        const char* Engine;
        int ItemType;
        const char* Name;
    } cases[] = {
        {"E:Integer Table.Speeds\r\n", HeaderRead, "E", IntegerTable, "Speeds"},
        {"e:integer table.Speeds", HeaderRead, "e", IntegerTable, "Speeds"},
        {"E:INTEGER 64 TABLE.Big", HeaderRead, "E", Integer64Table, "Big"},
        {"E:Float Table.F", HeaderRead, "E", FloatTable, "F"},
        {"E:String Table.Names.Old", HeaderRead, "E", StringTable, "Names.Old"},
        {"E:Chart.Mixer", HeaderRead, "E", Chart, "Mixer"},
        {"E:INTEGER.Count", HeaderRead, "E", Integer, "Count"},
        {"E:FLOAT.Setpoint", HeaderRead, "E", Float, "Setpoint"},
        {"E:string.Label", HeaderRead, "E", String, "Label"},
        {"E:Timer.T", HeaderType, "E", 0, "T"},
        {"E:Timer.", HeaderType, "E", 0, ""},
        {"E:Integer 64.T", HeaderType, "E", 0, "T"},
        {"E:Integer Table", HeaderSyntax, "", 0, ""},
        {"E.Integer Table", HeaderSyntax, "", 0, ""},
        {":Integer.X", HeaderSyntax, "", 0, ""},
        {"E:.X", HeaderSyntax, "", 0, ""},
        {"E:Integer.", HeaderSyntax, "", 0, ""},
        {"E.x:Integer", HeaderSyntax, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        THeader header;
        EXPECT_EQ(ParseHeader(c.Line, header), c.Result);
        if (c.Result != HeaderSyntax) {
            EXPECT_EQ(header.Engine, c.Engine);
            EXPECT_EQ(header.ItemType, c.ItemType);
            EXPECT_EQ(header.Name, c.Name);
        }
    }
    // The engine name is there for the caller to look up exactly when the
    // line fails after it.
    const struct {
        const char* Line;
        const char* Engine;
    } engines[] = {{"E:.X", "E"}, {"E:Integer.", "E"}, {"E.x:Integer", "E.x"},
                   {"E:Integer Table", ""}, {":Integer.X", ""}};
    for (const auto& c : engines) {
        THeader header;
        EXPECT_EQ(ParseHeader(c.Line, header), HeaderSyntax) << c.Line;
        EXPECT_EQ(header.Engine, c.Engine) << c.Line;
    }
    EXPECT_EQ(TypeWord(Integer64Table), "Integer 64 Table");
    EXPECT_EQ(TypeWord(Chart), "Chart");
    EXPECT_EQ(TypeWord(44), "");
    EXPECT_TRUE(IsTableType(Integer64Table));
    EXPECT_FALSE(IsTableType(Chart));
    EXPECT_TRUE(IsVariableType(String));
    EXPECT_FALSE(IsVariableType(StringTable));
}

// A line among a table's elements is a header only when it parses as one
// and the text before its first ':' is not an index: a String Table value
// holding "Table" is a value.
TEST(RecipeText, HeaderLinesAmongElements)
{
    const struct {
        const char* Line;
        bool Header;
    } cases[] = {
        {"E:Integer Table.T", true},
        {"PLANT:String Table.Names\r\n", true},
        {"2:Table A", false},
        {"2:E:Integer Table.T", false},
        {"[3]:Float Table.X", false},
        {" 7 :String Table.N", false},
        {"Table A", false},
        {"E:Table.T", false},
        {"x:y.z", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHeaderLine(c.Line, SplitElement(c.Line)), c.Header) << c.Line;
}

TEST(RecipeText, ElementLines)
{
    const struct {
        const char* Line;
        bool HasColon;
        const char* Index;
        const char* Value;
    } cases[] = {
        {"0:100\r\n", true, "0", "100"},
        {"[4]:10", true, "4", "10"},
        {"3:", true, "3", ""},
        {"2:a:b:c", true, "2", "a:b:c"},
        {"2.5", false, "", "2.5"},
        {"  leading", false, "", "  leading"},
        {"[[1]]: x", true, "1", " x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const TElement element = SplitElement(c.Line);
        EXPECT_EQ(element.HasColon, c.HasColon);
        EXPECT_EQ(element.IndexText, c.Index);
        EXPECT_EQ(std::string(element.Value), c.Value);
    }
}

TEST(RecipeText, Numbers)
{
    const struct {
        const char* Text;
        bool Index;
        int Decimal;
        int WithPrefixes;
    } cases[] = {
        {"12", true, 12, 12},     {"  -3 ", true, -3, -3},   {"+7", true, 7, 7},
        {"0x1A", false, 0, 26},   {"017", true, 17, 15},     {"12abc", false, 12, 12},
        {"abc", false, 0, 0},     {"", false, 0, 0},         {"-", false, 0, 0},
        {"99999999999", true, 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(IsIndexText(c.Text), c.Index);
        EXPECT_EQ(ReadInteger(c.Text), c.Decimal);
        EXPECT_EQ(ReadInteger(c.Text, true), c.WithPrefixes);
    }
}

// Plain decimal numbers are read without strtoll; every text reads as
// strtoll reads it, in both bases, on either side of that path.
TEST(RecipeText, NumbersReadAsStrtoll)
{
    const char* const texts[] = {
        "0", "7", "-0", "+0", "-12", "+12", "12:x", "12 ", "12abc", "007", "08", "0x1F",
        "-0x1F", "123456789012345678", "-123456789012345678", "1234567890123456789",
        "9223372036854775807", "9223372036854775808", "-9223372036854775809",
        "0000000000000000000042", " 5", "\t5", "+-5", "-", "+", "", "x5", "4294967296",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        for (const bool withPrefixes : {false, true}) {
            const long long read = std::strtoll(text, nullptr, withPrefixes ? 0 : 10);
            EXPECT_EQ(ReadIndex(text, withPrefixes), std::clamp(read, -IndexBound, IndexBound));
            EXPECT_EQ(ReadInteger(text, withPrefixes),
                      int(std::clamp<long long>(read, INT_MIN, INT_MAX)));
        }
    }
}

// Plain decimal numbers are read without strtof: every text reads to the
// same float, bit for bit, as strtof reads it, ties and the ends of the
// range included.
TEST(RecipeText, FloatsReadAsStrtof)
{
    const char* const texts[] = {
        "0", "-0", "1.25", "123.25", "-7.5", "0.1", "1.", "1e", "1e+", "2.5abc", "1,5",
        "16777217", "16777219", "1.0000000596046447753906250", "1.00000005960464477539062501",
        "3.4028235e38", "3.40282357e38", "1e39", "-1e39", "1e-40", "1.4e-45", "7e-46", "1e-50",
        "0x1p3", "-0X10", "  2.5", "+2.5", ".5", "-.5", "inf", "nan", "", "-", "x",
        "123456789012345678901234567890.5",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const float read = ReadFloat(text);
        const float expected = std::strtof(text, nullptr);
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << read << " for " << expected;
    }
}

// Indexes are read in 64 bits, those beyond every table held at the bound;
// a table holds 0 to 2147483646.
TEST(RecipeText, Indexes)
{
    const struct {
        const char* Text;
        long long Index;
        bool InATable;
    } cases[] = {
        {"0", 0, true},
        {"2147483646", 2147483646, true},
        {"2147483647", 2147483647, false},
        {"4294967296", 4294967296, false},
        {"-1", -1, false},
        {"99999999999999999999", IndexBound, false},
        {"-99999999999999999999", -IndexBound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadIndex(c.Text), c.Index);
        EXPECT_EQ(IsTableIndex(ReadIndex(c.Text)), c.InATable);
    }
    EXPECT_EQ(ReadIndex("0x7FFFFFFF", true), 2147483647);
}

// A line ends at its line end whatever it holds: a NUL neither cuts it nor
// joins the next line to it.
TEST(RecipeText, LinesHoldingNul)
{
    using namespace std::string_literals;
    const testing_support::TempFolder folder{"RecipeTextNul"};
    const std::string file = folder.In("zero.rcp");
    const std::string bytes = "E:Integer Table.T\0\r\n0:1\r\nx\0\0y"s;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    for (const char* mode : {"r", "rb"}) {
        SCOPED_TRACE(mode);
        std::FILE* in = std::fopen(file.c_str(), mode);
        std::string line;
        bool ended = false;
        ASSERT_TRUE(ReadLine(in, line, &ended));
        EXPECT_EQ(line, "E:Integer Table.T\0"s);
        EXPECT_TRUE(ended);
        ASSERT_TRUE(ReadLine(in, line, &ended));
        EXPECT_EQ(line, "0:1");
        ASSERT_TRUE(ReadLine(in, line, &ended));
        EXPECT_EQ(line, "x\0\0y"s);
        EXPECT_FALSE(ended);
        EXPECT_FALSE(ReadLine(in, line, &ended));
        std::fclose(in);
    }
    EXPECT_TRUE(HoldsNul("x\0\0y"s));
    EXPECT_FALSE(HoldsNul("0:1"));
    EXPECT_EQ(MatchTypeWord("Integer Table\0x"s), 0);
}

TEST(RecipeText, ChartCommands)
{
    const struct {
        const char* Word;
        int Command;
    } cases[] = {
        {"Start", ChartStart}, {"run", ChartStart},        {"RUN", ChartStart},
        {"STOP", ChartStop},   {"suspend", ChartSuspend}, {"Continue", ChartContinue},
        {"Go", 0},             {" Start", 0},             {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchChartCommand(c.Word), c.Command) << c.Word;
}

// Elements 0 to 4095 make one run; 4096 in the same run is refused, 4097
// (a gap of two) opens a new one; a line without an index takes the next.
TEST(RecipeText, Runs)
{
    TRecipeRunLimit runs;
    EXPECT_EQ(runs.NextIndex(), 0);
    for (int index = 0; index < 4096; ++index)
        ASSERT_TRUE(runs.Add(index)) << index;
    EXPECT_EQ(runs.NextIndex(), 4096);
    EXPECT_FALSE(runs.Add(4096));
    EXPECT_TRUE(runs.Add(4097));
    EXPECT_EQ(runs.NextIndex(), 4098);

    TRecipeRunLimit broken;
    for (int index = 0; index < 4000; ++index)
        broken.Add(index);
    broken.Break();
    EXPECT_EQ(broken.NextIndex(), 0);
    EXPECT_TRUE(broken.Add(4000)) << "a blank line ends the run";

    // An index going back stays in the run; the next one follows it.
    TRecipeRunLimit back;
    back.Add(10);
    back.Add(11);
    EXPECT_TRUE(back.Add(3));
    EXPECT_EQ(back.NextIndex(), 4);

    // Beyond 32 bits the run goes on counting.
    TRecipeRunLimit large;
    EXPECT_TRUE(large.Add(2147483647));
    EXPECT_EQ(large.NextIndex(), 2147483648LL);
    EXPECT_TRUE(large.Add(large.NextIndex()));
}

} // namespace
