/*
 * Checks the wide-character report text: label lines padded to a column, the yes/no words, and the
 * life of the one global report buffer. The line test fills a local buffer of its own, while the
 * last test takes gReportBuffer through creation, growth, renewal and deletion, and ends with it
 * deleted so that no report outlives the test.
 */
#include "foundation/text/ReportBuffer.h"

#include "support/BufferText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TextOf;

namespace {

TEST(ReportBuffer, ValueLinesAlignTheirLabels)
{
    struct Case {
        const wchar_t* label;
        const wchar_t* value;
        int width;
        const wchar_t* line;
    };
    const std::vector<Case> cases = {
        {L"Name", L"Pump 1", ReportLabelWidth, L"Name                          : Pump 1\r\n"},
        {L"Deadband", L"0.50", ReportLabelWidth, L"Deadband                      : 0.50\r\n"},
        {L"A label of exactly thirty char", L"x", ReportLabelWidth,
         L"A label of exactly thirty char: x\r\n"},
        {L"A label longer than the thirty-character field", L"kept whole", ReportLabelWidth,
         L"A label longer than the thirty-character field: kept whole\r\n"},
        {L"", L"", ReportLabelWidth, L"                              : \r\n"},
        {L"Window", L"Main", 19, L"Window             : Main\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
        // The text in front shows that the line is appended and that padding counts from the
        // label, not from the start of the buffer. With it the longest label makes 68 characters,
        // more than the 64 given here.
        THugeBufferW report(64, 0.05f);
        report.Append(L"before\r\n");
        AppendReportLine(report, c.label, c.value, c.width);
        EXPECT_EQ(TextOf(report), std::wstring(L"before\r\n") + c.line);
    }
}

TEST(ReportBuffer, YesNo)
{
    EXPECT_STREQ(ReportYesNo(true), L"Yes");
    EXPECT_STREQ(ReportYesNo(false), L"No");
}

// A renewed buffer gives back the room an earlier report grew into.
TEST(ReportBuffer, CreatedEmptyWithRoomForAWholeReport)
{
    CreateReportBuffer();
    ASSERT_TRUE(gReportBuffer);
    EXPECT_EQ(gReportBuffer->Capacity(), 0xA00000);
    EXPECT_EQ(gReportBuffer->Length(), 0);

    // Growing past 0xA00000 first gives the second create something to undo: the capacity must
    // come back down and the text must go.
    gReportBuffer->Reserve(0xA00000 + 100);
    gReportBuffer->Append(L"a report");
    CreateReportBuffer();
    EXPECT_EQ(gReportBuffer->Capacity(), 0xA00000);
    EXPECT_EQ(TextOf(*gReportBuffer), L"");

    DeleteReportBuffer();
    EXPECT_FALSE(gReportBuffer);
}

} // namespace
