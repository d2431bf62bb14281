// The common-dialog header defines FindText and ReplaceText as macros for
// their A forms. A file that includes it before the objects' headers must
// still reach the objects' own text replacements and the replace request's
// texts, so it comes first here.
#include <windows.h>

#include <commdlg.h>

#include "controls/Table.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/text/VantikStringW.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// Macros replace whole identifiers only, so a longer name such as ReplaceTitleText passes through
// unchanged, while a member called exactly ReplaceText would be renamed in this file. Much of the
// check is therefore that these calls compile and link; the assertions then confirm the right text
// changed.
TEST(CommonDialogNames, TheObjectsTextReplacementsAreReachedAfterTheCommonDialogHeader)
{
    TTrend trend(0, 0, 10, 10, 1);
    // The assignment goes through GetTitle() into the trend's own title, which the replacement
    // then edits in place.
    trend.GetTitle() = L"Pump speed";
    EXPECT_TRUE(trend.ReplaceTitleText(L"Pump", L"Fan"));
    EXPECT_STREQ(trend.GetTitle().GetText(), L"Fan speed");

    TXYPlot plot(nullptr, 0, 0, 10, 10, 1);
    plot.GetTitle() = L"Pump curve";
    EXPECT_TRUE(plot.ReplaceInTitle(L"Pump", L"Fan"));
    EXPECT_STREQ(plot.GetTitle().GetText(), L"Fan curve");

    TSuperTrend superTrend(0, 0, 10, 10, 1);
    superTrend.GetPen(2).GetName() = L"Pump 2";
    auto* penTag = new TQuelan200Tag;
    // The tag's name lacks "Pump", so only the pen's own name can supply the match.
    penTag->SetName("Speed");
    penTag->engineId = 1;
    penTag->objectId = 2;
    penTag->itemType = itFloat;
    superTrend.GetPen(2).SetTag(penTag);
    EXPECT_TRUE(superTrend.ReplacePenNameText(L"Pump", L"Fan"));
    EXPECT_STREQ(superTrend.GetPen(2).GetName().GetText(), L"Fan 2");

    TTable table(nullptr, 0, 0, 10, 10, 1);
    TTableDynAttr column(nullptr);
    column.description->Assign(L"Pump flow", 0);
    auto* tag = new TQuelan200Tag;
    tag->itemType = itIntegerTable;
    tag->rangeStart = 0;
    tag->rangeCount = 4;
    column.SetTag(tag);
    table.SetColumn(0, &column);
    EXPECT_TRUE(table.ReplaceTableText(L"Pump", L"Fan"));
    // The text is read back through the table, not from the local column, so the check covers what
    // the table itself holds.
    EXPECT_STREQ(table.GetTableDynAttr(0)->description->GetText(), L"Fan flow");
}

TEST(CommonDialogNames, TheReplaceRequestsTextsAreReachedAfterTheCommonDialogHeader)
{
    TReplaceTagRequest request;
    // The copy needs room for five wide characters, the four letters and the terminator.
    std::wcscpy(request.FindStringW, L"Pump");
    std::wcscpy(request.ReplaceStringW, L"Fan");
    TVantikStringW name(L"Pump 1");
    // The name is edited in place and the unmatched " 1" stays.
    ReplaceNameText(request, name);
    EXPECT_STREQ(name.GetText(), L"Fan 1");
}

} // namespace
