// The tag tip's line rule: the first name starts the text, further names
// are lines, a text that would pass 499 bytes ends with "<more>" and takes
// nothing more, and no write passes the buffer.

#include "tags/TagTipText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TLine {
    std::string Name;
    bool Output;
};

std::string Built(const std::vector<TLine>& lines)
{
    char text[TagTipTextSize] = {};
    for (const TLine& line : lines)
        AppendTagTipLine(text, line.Name.c_str(), line.Output);
    return text;
}

TEST(TagTipText, LinesAreAppendedByTheRule)
{
    // "Input: " and these make a text of 499 bytes.
    const std::string long492(492, 'x');
    const struct {
        const char* Case;
        std::vector<TLine> Lines;
        std::string Text;
    } cases[] = {
        {"input then output", {{"A", false}, {"B", true}}, "Input: A\r\nOutput: B"},
        {"an empty first name is a line", {{"", false}, {"A", true}}, "\r\nInput: \r\nOutput: A"},
        {"an empty later name is a line", {{"A", false}, {"", false}}, "Input: A\r\nInput: "},
        {"past 499 the text is closed", {{long492, false}, {"B", false}, {"C", false}},
         "Input: " + long492 + "\r\n<more>"},
        {"at 499 a line still fits", {{long492, false}, {"", true}},
         "Input: " + long492 + "\r\nOutput: "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Built(c.Lines), c.Text) << c.Case;
}

// A name or a replacement longer than the buffer is cut, never written past
// it; a cut text takes "<more>" only as far as there is room.
TEST(TagTipText, EveryWriteStopsAtTheBuffer)
{
    const std::string huge(2000, 'n');
    char text[TagTipTextSize + 8];
    std::string(sizeof text, '#').copy(text, sizeof text);
    text[0] = '\0';
    AppendTagTipLine(text, huge.c_str(), false);
    EXPECT_EQ(std::string(text).size(), TagTipTextSize - 1);
    AppendTagTipLine(text, "B", false);
    EXPECT_EQ(std::string(text).size(), TagTipTextSize - 1);
    ReplaceTagTipText(text, huge.c_str());
    EXPECT_EQ(std::string(text), huge.substr(0, TagTipTextSize - 1));
    EXPECT_EQ(text[TagTipTextSize], '#') << "nothing written past the buffer";
}

} // namespace
