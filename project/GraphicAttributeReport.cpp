/*
 * Turns one graphic's dynamic attributes into report text in the shared gReportBuffer.
 * ReportGraphicDynamicAttributes writes a separator with gReportWindowName, the position line and
 * then the parts; ReportGraphicAttributeParts writes the parts alone. Both pass the same gate,
 * ReportsAttributeParts, and share AppendAttributeParts, which puts the engine part before the
 * operator part. The engine part picks its layout by type id, and attribute lists are walked with
 * callbacks that get the buffer as a void pointer. Without a shared buffer neither entry point
 * writes anything.
 */
#include "project/GraphicAttributeReport.h"

#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/DynAttrGraphic.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "dynattr/StringDynamicObject.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/HotKeys.h"
#include "project/ReportMessages.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/TrendPen.h"
#include "trends/XYPlot.h"

#include <cstring>
#include <string>

std::wstring gReportWindowName;

namespace {

// The scratch a formatted report line is built in.
constexpr int AttributeReportScratch = 260;
// The longest type label a position line shows.
constexpr int AttributeReportLabelChars = 79;
// A class name longer than this shows the position as unsigned numbers.
constexpr std::size_t AttributeReportShortClassName = 8;
// Bits of the graphic's second option word. Both may be set: a word of 6 gives "Ctrl + Shift + ".
constexpr int AttributeReportCtrl = 2;
constexpr int AttributeReportShift = 4;
constexpr int AttributeReportTableColumns = 16;

const wchar_t* const ControllerDrivenHeading =
    L"\r\n\t\tController-Driven Dynamic Attribute(s):\r\n";
const wchar_t* const ControlTagsHeading =
    L"                Controller-Driven Dynamic Attribute(s):\r\n";

// The cast from void is unchecked, so a walk that uses these callbacks has to pass the address of
// the THugeBufferW itself as its user value.
THugeBufferW& ReportOf(void* user) { return *static_cast<THugeBufferW*>(user); }

// A graphic's attribute reports itself (its settings and its tag); any
// other attribute its tag.
void AppendAttributeReport(const TDynamicAttr& attr, THugeBufferW& report)
{
    if (const auto* graphicAttr = dynamic_cast<const TDynAttrGraphic*>(&attr))
        graphicAttr->AppendReport(report);
    else
        attr.DescribeTag(report);
}

// The attribute's tag when it is a control-engine tag, else null.
TQuelan200Tag* EngineTagOf(const TDynamicAttr* attr)
{
    // The cast also answers null for an attribute without a tag, so callers need to test only this
    // result.
    return attr != nullptr ? dynamic_cast<TQuelan200Tag*>(attr->GetTag()) : nullptr;
}

TQuelan200Tag* ConfiguredEngineTagOf(const TDynamicAttr* attr)
{
    TQuelan200Tag* tag = EngineTagOf(attr);
    return tag != nullptr && tag->IsConfigured() ? tag : nullptr;
}

// The kinds whose report has a part of its own even without attributes.
bool HasOwnReportPart(int typeId)
{
    // These types pass the gate with no attribute at all, so their separator and position line
    // still appear. For a PID button without attributes that is the whole report.
    return typeId == TypeId::TSuperTrend || typeId == TypeId::TTable || typeId == TypeId::TDACombo
        || typeId == TypeId::TXYPlot || typeId == TypeId::TDAPIDButton;
}

void ReportEngineAttribute(TDynamicAttr* attr, void* report)
{
    if (attr != nullptr && attr->IsEnabled() != 0) {
        ReportOf(report).Append(L"\r\n\t\tController-Driven Dynamic Attribute:\r\n");
        AppendAttributeReport(*attr, ReportOf(report));
    }
    // Stands outside the test above, so a long run of disabled attributes still reaches it.
    DrainPendingMessagesWhenDue();
}

void ReportOperatorAttribute(TDynamicAttr* attr, void* report)
{
    if (attr != nullptr && attr->IsEnabled() != 0) {
        ReportOf(report).Append(L"\r\n\t\tOperator-Driven Dynamic Attribute:\r\n");
        AppendAttributeReport(*attr, ReportOf(report));
    }
    DrainPendingMessagesWhenDue();
}

void ReportTrendPen(TDynamicAttr* attr, void* report)
{
    // The heading is written only after all tests have passed: an enabled pen whose control-engine
    // tag has a name. Anything else in the walk leaves no text.
    const auto* pen = dynamic_cast<const TTrendPen*>(attr);
    if (pen == nullptr || pen->IsEnabled() == 0)
        return;
    const TQuelan200Tag* tag = EngineTagOf(pen);
    if (tag == nullptr || !tag->HasName())
        return;
    // Pens count from 0 in the object and from 1 in the text: pen 0 is shown as "Trend Pen1".
    AppendReportFormat(ReportOf(report), AttributeReportScratch, L"Trend Pen%d\r\n",
                       pen->GetPenNumber() + 1);
    tag->AppendReport(ReportOf(report));
}

// Each pen reports its tag in the SuperTrend's refresh group, which the tag
// keeps, as the SuperTrend scans its pens in that group.
void ReportSuperTrendPens(TSuperTrend& trend, THugeBufferW& report)
{
    // Slots run from 1 up to and including PenCount, unlike the zero-based pens of an XY plot, and
    // the pen's own number is printed as it stands.
    for (int slot = 1; slot <= TSuperTrend::PenCount; ++slot) {
        const TSuperTrendPen& pen = trend.GetPen(slot);
        if (!pen.GetActive())
            continue;
        AppendReportFormat(report, AttributeReportScratch, L"SuperTrend Pen%d\r\n",
                           pen.GetNumber());
        if (TQuelan200Tag* tag = EngineTagOf(&pen)) {
            tag->SetRefreshGroup(trend.GetRefreshGroup());
            tag->AppendReport(report);
        }
    }
}

void ReportTableTags(const TTable& table, THugeBufferW& report)
{
    report.Append(ControlTagsHeading);
    for (int column = 0; column < AttributeReportTableColumns; ++column) {
        if (const TQuelan200Tag* tag = ConfiguredEngineTagOf(table.GetTableDynAttr(column))) {
            AppendReportFormat(report, AttributeReportScratch, L"Table %d: \r\n", column + 1);
            tag->AppendReport(report);
        }
        // Added for skipped columns as well, so a table without any configured tag still gives the
        // heading and 16 line ends.
        report.Append(L"\r\n");
    }
}

void ReportXYPlotTags(const TXYPlot& plot, THugeBufferW& report)
{
    report.Append(ControlTagsHeading);
    for (int pen = 0; pen < TXYPlot::PenCount; ++pen) {
        // The X value decides for the pair: without a configured X tag the pen's Y tag is not
        // listed either, while Y itself needs only to be a control-engine tag.
        if (const TQuelan200Tag* x = ConfiguredEngineTagOf(plot.GetPenXValue(pen))) {
            AppendReportFormat(report, AttributeReportScratch, L"Plot %d: X Axis \r\n", pen + 1);
            x->AppendReport(report);
            report.Append(L"\r\n        Y Axis \r\n");
            if (const TQuelan200Tag* y = EngineTagOf(plot.GetPenYValue(pen)))
                y->AppendReport(report);
        }
        report.Append(L"\r\n");
    }
}

void ReportComboAttributes(const TDACombo& combo, THugeBufferW& report)
{
    report.Append(L"                                  Dynamic Attribute(s):\r\n");
    // An entry without an interface is passed over, its line end included. The others list their
    // engine attributes first and then the operator ones.
    for (const TStringDynamicObject* item : combo.GetItems()) {
        const TDynObjInterface* attributes = item->GetInterface();
        if (attributes == nullptr)
            continue;
        attributes->ForEachEngineAttr(ReportEngineAttribute, &report);
        attributes->ForEachOperatorAttr(ReportOperatorAttribute, &report);
        report.Append(L"\r\n");
    }
}

void ReportPosition(const TGraphic& graphic, THugeBufferW& report)
{
    // Even a label of 79 characters fits the scratch of 260: the fixed text takes at most 28
    // characters and the four numbers at most 11 each, 151 in all.
    const std::wstring label = daskel::detail::AnsiToWide(
        std::string(graphic.GetTypeLabel()).substr(0, AttributeReportLabelChars).c_str());
    const TMMIPoint& first = graphic.FirstCorner();
    const TMMIPoint& second = graphic.SecondCorner();
    // The size is the plain difference of the corners: (10, 20) and (110, 70) give W = 100 and H =
    // 50.
    const int width = second.X - first.X;
    const int height = second.Y - first.Y;
    // The length of the class name, not of the printed label, chooses the form: nine characters or
    // more take one tab after the label, eight or fewer take two.
    if (std::strlen(graphic.GetClassName()) > AttributeReportShortClassName)
        AppendReportFormat(report, AttributeReportScratch,
                           L"\r\n%ls\tX = %3u\t\tY = %3u\t\tW = %3u\t\tH = %3u\r\n", label.c_str(),
                           unsigned(first.X), unsigned(first.Y), unsigned(width), unsigned(height));
    else
        AppendReportFormat(report, AttributeReportScratch,
                           L"\r\n%ls\t\tX = %3d\t\tY = %3d\t\tW = %3d\t\tH = %3d\r\n",
                           label.c_str(), first.X, first.Y, width, height);
}

void ReportEnginePart(TGraphic& graphic, bool engineDriven, THugeBufferW& report)
{
    const int typeId = graphic.GetTypeId();
    const TDynObjInterface* attributes = graphic.GetInterface();
    // SuperTrends and tables come in here even without engine attributes; a trend lists its pens
    // only when it has some. An XY plot or combo box that does have engine attributes also lands
    // here and goes through the generic walk at the end, so its own layout below serves the case
    // without them.
    if (engineDriven || typeId == TypeId::TSuperTrend || typeId == TypeId::TTable) {
        if (typeId == TypeId::TTrend) {
            report.Append(ControllerDrivenHeading);
            if (attributes != nullptr)
                attributes->ForEachEngineAttr(ReportTrendPen, &report);
        } else if (typeId == TypeId::TSuperTrend) {
            report.Append(ControllerDrivenHeading);
            // The type id alone vouches for this cast and the ones below, since static_cast checks
            // nothing at run time.
            ReportSuperTrendPens(static_cast<TSuperTrend&>(graphic), report);
        } else if (typeId == TypeId::TTable) {
            ReportTableTags(static_cast<const TTable&>(graphic), report);
        } else if (attributes != nullptr) {
            attributes->ForEachEngineAttr(ReportEngineAttribute, &report);
        }
    } else if (typeId == TypeId::TXYPlot) {
        ReportXYPlotTags(static_cast<const TXYPlot&>(graphic), report);
    } else if (typeId == TypeId::TDACombo) {
        ReportComboAttributes(static_cast<const TDACombo&>(graphic), report);
    }
}

// The hot-key line stands only where a modifier or a key is set: a
// graphic without a hot key (code 0, no modifier) gets none, although the
// key's name for 0 is "<None>".
void ReportOperatorPart(const TGraphic& graphic, THugeBufferW& report)
{
    std::wstring modifiers;
    if ((graphic.GetOptionWord2() & AttributeReportCtrl) != 0)
        modifiers += L"Ctrl + ";
    if ((graphic.GetOptionWord2() & AttributeReportShift) != 0)
        modifiers += L"Shift + ";
    const int code = graphic.GetOptionWord1();
    const std::wstring key = attribute_report::GetHotKeyName(code);
    // A modifier alone is enough for the line. Without one, a code whose name is empty gives no
    // line, so no heading stands without a key.
    if (!modifiers.empty() || (code != 0 && !key.empty()))
        report.Append((L"\r\n\r\n\t\tOperator Driven Dynamic Attribute HotKey: " + modifiers + L" "
                       + key + L"\r\n")
                          .c_str());
    if (const TDynObjInterface* attributes = graphic.GetInterface())
        attributes->ForEachOperatorAttr(ReportOperatorAttribute, &report);
}

bool ReportsAttributeParts(const TGraphic& graphic)
{
    // Tested before anything is written, so that a graphic with nothing to report leaves no
    // separator behind.
    return graphic.HasEngineAttributes() != 0 || graphic.HasOperatorAttributes() != 0
        || HasOwnReportPart(graphic.GetTypeId());
}

void AppendAttributeParts(TGraphic& graphic, THugeBufferW& report)
{
    // Called even without engine attributes, because SuperTrends, tables, plots and combo boxes
    // report there regardless. The hot key, by contrast, is listed only when the graphic answers
    // that it has operator attributes.
    ReportEnginePart(graphic, graphic.HasEngineAttributes() != 0, report);
    if (graphic.HasOperatorAttributes() != 0)
        ReportOperatorPart(graphic, report);
}

} // namespace

std::wstring attribute_report::GetHotKeyName(int key)
{
    return daskel::detail::AnsiToWide(HotKeyTableName(key));
}

void ReportGraphicDynamicAttributes(TGraphic* graphic, void*)
{
    if (graphic == nullptr || !gReportBuffer)
        return;
    if (ReportsAttributeParts(*graphic)) {
        THugeBufferW& report = *gReportBuffer;
        report.Append((L"\r\n\r\n-------------------------\r\nIn Window \"" + gReportWindowName
                       + L"\"")
                          .c_str());
        ReportPosition(*graphic, report);
        AppendAttributeParts(*graphic, report);
    }
    // Reached for graphics that wrote nothing too, so a window full of plain graphics does not
    // hold messages back.
    DrainPendingMessagesWhenDue();
}

void ReportGraphicAttributeParts(TGraphic& graphic)
{
    if (gReportBuffer && ReportsAttributeParts(graphic))
        AppendAttributeParts(graphic, *gReportBuffer);
}
