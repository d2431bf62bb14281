// One graphic's dynamic-attribute report: written only for graphics with
// attributes or a report part of their own, its separator naming the
// report's window, the position line (unsigned for long class names), the
// attribute headings, the attributes' own reports and the hot-key line
// only where a hot key is set; tables, XY plots, trends and SuperTrends
// report their bound tags.

#include "project/GraphicAttributeReport.h"

#include "controls/DAPIDButton.h"
#include "controls/Table.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/text/ReportBuffer.h"
#include "shapes/Line.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/TrendPen.h"
#include "trends/XYPlot.h"

#include "support/BufferText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::wstring AttrReportSeparator = L"\r\n\r\n-------------------------\r\nIn Window \"Main\"";

// The Windows attribute's report with no project open: its three choices
// for the other windows.
std::wstring WindowsAttributeReport()
{
    THugeBufferW report(256, 0);
    TDynAttrPopWindow().AppendReport(report);
    return testing_support::TextOf(report);
}

class GraphicAttributeReport : public testing::Test {
  protected:
    GraphicAttributeReport()
    {
        gReportBuffer = std::make_unique<THugeBufferW>(4096, 2.0F);
        gReportWindowName = L"Main";
    }
    ~GraphicAttributeReport() override
    {
        gReportBuffer.reset();
        gReportWindowName.clear();
    }

    static void AddWindowsAttribute(TGraphic& graphic)
    {
        graphic.GetOrCreateInterface().SetOperatorAttr(new TDynAttrPopWindow);
    }
    static std::wstring ReportOf(TGraphic& graphic)
    {
        ReportGraphicDynamicAttributes(&graphic, nullptr);
        return testing_support::TextOf(*gReportBuffer);
    }
};

TEST_F(GraphicAttributeReport, AGraphicWithoutAttributesWritesNothingAPIDButtonItsHeadingAlone)
{
    TRectangle plain(0, 0, 10, 10, 1);
    EXPECT_EQ(ReportOf(plain), L"");

    TDAPIDButton button(nullptr, 4, 5, 14, 25);
    EXPECT_EQ(ReportOf(button),
              AttrReportSeparator + L"\r\nPIDButton\tX =   4\t\tY =   5\t\tW =  10\t\tH =  20\r\n");
}

TEST_F(GraphicAttributeReport, AnOperatorAttributeIsReportedUnderItsHeadingAfterThePosition)
{
    TRectangle rectangle(10, 20, 40, 60, 1);
    AddWindowsAttribute(rectangle);
    EXPECT_EQ(ReportOf(rectangle),
              AttrReportSeparator + L"\r\nRectangle\tX =  10\t\tY =  20\t\tW =  30\t\tH =  40\r\n"
                  + L"\r\n\t\tOperator-Driven Dynamic Attribute:\r\n" + WindowsAttributeReport());
}

// A class name of up to 8 characters shows signed numbers with two tabs
// after the label; a longer one unsigned numbers after one tab.
TEST_F(GraphicAttributeReport, ThePositionLineIsSignedOnlyForShortClassNames)
{
    const auto positionLine = [this](TGraphic& graphic, std::size_t length) {
        gReportBuffer->Clear();
        AddWindowsAttribute(graphic);
        return ReportOf(graphic).substr(AttrReportSeparator.size(), length);
    };
    TLine line(-5, 3, 20, 10, 1);
    const std::wstring signedLine = L"\r\nLine\t\tX =  -5\t\tY =   3\t\tW =  25\t\tH =   7\r\n";
    EXPECT_EQ(positionLine(line, signedLine.size()), signedLine);

    TRectangle rectangle(-10, 0, 10, 10, 1);
    const std::wstring unsignedLine =
        L"\r\nRectangle\tX = 4294967286\t\tY =   0\t\tW =  20\t\tH =  10\r\n";
    EXPECT_EQ(positionLine(rectangle, unsignedLine.size()), unsignedLine);
}

TEST_F(GraphicAttributeReport, TheHotKeyLineStandsOnlyWhereAKeyOrAModifierIsSet)
{
    struct Case {
        int Code;
        int Modifiers;
        const wchar_t* Line;
    };
    const Case cases[] = {
        {0, 0, nullptr},
        {VK_F1, 0, L"HotKey:  F1\r\n"},
        {'A', 2, L"HotKey: Ctrl +  A\r\n"},
        {VK_LEFT, 6, L"HotKey: Ctrl + Shift +  Left\r\n"},
        {0, 4, L"HotKey: Shift +  <None>\r\n"},
        // A code the attribute dialogs do not offer has no name.
        {':', 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        gReportBuffer->Clear();
        TRectangle rectangle(0, 0, 10, 10, 1);
        AddWindowsAttribute(rectangle);
        rectangle.SetOptionWords(c.Code, c.Modifiers);
        const std::wstring text = ReportOf(rectangle);
        const std::wstring heading = L"\r\n\r\n\t\tOperator Driven Dynamic Attribute ";
        if (c.Line == nullptr)
            EXPECT_EQ(text.find(heading), std::wstring::npos);
        else
            EXPECT_NE(text.find(heading + c.Line + L"\r\n\t\tOperator-Driven Dynamic Attribute:"),
                      std::wstring::npos);
    }
}

// A control-engine tag that names an item of a strategy.
TQuelan200Tag* ConfiguredReportTag(const char* name)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = 1;
    tag->objectId = 7;
    tag->itemType = itInteger;
    tag->SetName(name);
    return tag;
}

std::wstring TagReportOf(const TQuelan200Tag& tag)
{
    THugeBufferW report(256, 0);
    tag.AppendReport(report);
    return testing_support::TextOf(report);
}

// A table's heading is followed by one line end a column, the configured
// one's tag reported before its line end.
TEST_F(GraphicAttributeReport, ATableReportsItsConfiguredColumnAmongSixteenLineEnds)
{
    TTable table;
    TTableDynAttr column(&table);
    column.SetTag(ConfiguredReportTag("LEVEL"));
    table.SetColumn(0, &column);
    const std::wstring text = ReportOf(table);
    const std::wstring heading = L"                Controller-Driven Dynamic Attribute(s):\r\n";
    const std::size_t at = text.find(heading);
    ASSERT_NE(at, std::wstring::npos);
    std::wstring expected = heading + L"Table 1: \r\n"
        + TagReportOf(static_cast<const TQuelan200Tag&>(*table.GetTableDynAttr(0)->GetTag()))
        + L"\r\n";
    for (int column = 1; column < 16; ++column)
        expected += L"\r\n";
    EXPECT_EQ(text.substr(at), expected);
}

// An XY plot reports only the plots whose X value is bound to a configured
// tag: the X tag, then the Y tag under its own heading.
TEST_F(GraphicAttributeReport, AnXYPlotReportsThePlotsWithAConfiguredXTag)
{
    TXYPlot plot(nullptr, 0, 0, 120, 100, 1);
    TQuelan200Tag* x = ConfiguredReportTag("FLOW");
    TQuelan200Tag* y = ConfiguredReportTag("PRESSURE");
    plot.GetPenXValue(2)->SetTag(x);
    plot.GetPenYValue(2)->SetTag(y);
    const std::wstring text = ReportOf(plot);
    const std::wstring heading = L"                Controller-Driven Dynamic Attribute(s):\r\n";
    const std::size_t at = text.find(heading);
    ASSERT_NE(at, std::wstring::npos);
    EXPECT_EQ(text.substr(at),
              heading + L"\r\n\r\nPlot 3: X Axis \r\n" + TagReportOf(*x)
                  + L"\r\n        Y Axis \r\n" + TagReportOf(*y) + L"\r\n\r\n\r\n\r\n");
}

// A trend reports its pens bound to a named tag under the engine heading; a
// SuperTrend its active pens, whose tags take its refresh group.
TEST_F(GraphicAttributeReport, TrendsReportTheirPensTags)
{
    const std::wstring heading = L"\r\n\t\tController-Driven Dynamic Attribute(s):\r\n";
    TTrend trend(0, 0, 200, 100, 1);
    TTrendPen& pen = *trend.GetPen(1);
    pen.SetInUse(true);
    pen.SetTag(ConfiguredReportTag("TEMP"));
    const std::wstring trendText = ReportOf(trend);
    const std::wstring trendPen =
        L"Trend Pen2\r\n" + TagReportOf(static_cast<const TQuelan200Tag&>(*pen.GetTag()));
    EXPECT_EQ(trendText.substr(trendText.size() - heading.size() - trendPen.size()),
              heading + trendPen);

    gReportBuffer->Clear();
    TSuperTrend superTrend(0, 0, 300, 200, 1);
    superTrend.SetRefreshGroup(3);
    TSuperTrendPen& superPen = superTrend.GetPen(2);
    superPen.SetActive(1);
    superPen.SetNumber(2);
    TQuelan200Tag* tag = ConfiguredReportTag("LEVEL");
    superPen.SetTag(tag);
    const std::wstring superText = ReportOf(superTrend);
    EXPECT_EQ(tag->GetRefreshGroup(), 3);
    const std::wstring superPenText = L"SuperTrend Pen2\r\n" + TagReportOf(*tag);
    EXPECT_EQ(superText.substr(superText.size() - heading.size() - superPenText.size()),
              heading + superPenText);
}

TEST(GraphicAttributeReportHotKeys, NamesTheKeysAsTheAttributeDialogsOfferThem)
{
    const std::pair<int, const wchar_t*> names[] = {
        {0, L"<None>"},
        {'A', L"A"},
        {'0', L"0"},
        {VK_F24, L"F24"},
        {VK_NUMPAD7, L"Keypad 7"},
        {VK_DIVIDE, L"Keypad /"},
        {VK_DECIMAL, L"Keypad ."},
        {VK_BACK, L"Backspace"},
        {VK_PAUSE, L"Pause"},
        {VK_NEXT, L"Page Down"},
        {VK_DOWN, L"Down"},
        {VK_RETURN, L"Enter"},
        {VK_SCROLL, L"Scroll"},
        {':', L""},
        {200, L""},
        {-1, L""},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(attribute_report::GetHotKeyName(code), name) << code;
}

} // namespace
