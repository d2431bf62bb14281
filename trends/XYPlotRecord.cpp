// The XY plot's record, its shared id counter and its report.

#include "trends/XYPlot.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/streams/VersionedText.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/text/ReportBuffer.h"
#include "owl/OwnedPointer.h"
#include "trends/UnlaidChartReads.h"

namespace {

// Constructing this object during static initialisation is its whole use; no other line here
// refers to it by name.
const owl::TStreamRegistration<TXYPlot> XYPlotRegistration;

// Highest id given out so far, shared by all XY plots in the process. It is incremented before
// use, so a counter of 0 gives the first new plot id 1.
std::uint32_t XYPlotIdCounter = 0;

// Y ranges became floats with this version; older files hold whole numbers.
constexpr const char* XYFloatRangeVersion = "A8.3n";
// Files older than this join the points of every pen.
constexpr const char* XYConnectingLinesVersion = "A5.0c";

// A colour, or the placed plot's default when the record holds none.
TMMIColor ReadXYPlotColor(owl::ipstream& is, const TMMIColor& fallback)
{
    // The record holds the colour as an object pointer, which may be null. The object read is
    // owned here, copied into the result and freed on return.
    const std::unique_ptr<TMMIColor> color = owl::ReadOwnedPointer<TMMIColor>(is);
    return color ? *color : fallback;
}

// Reads one end of the Y range in the form the file's version uses. The field has to be consumed
// in the matching form, or the fields after it would be misread.
float ReadXYRangeValue(owl::ipstream& is)
{
    if (FileVersionHolds(XYFloatRangeVersion)) {
        float value = 0.0F;
        is >> value;
        return value;
    }
    // The cast to int comes before the one to float so that negative limits survive. A stored -50
    // arrives as the word 0xFFFFFFCE; converted straight to float it would become about 4.29
    // billion.
    return static_cast<float>(static_cast<int>(is.ReadWord32()));
}

// Fills the fields in list order, one 32-bit word each. Each list passed here must name the same
// settings in the same order as the matching WriteXYWords call in Write.
void ReadXYWords(owl::ipstream& is, std::initializer_list<int*> fields)
{
    for (int* field : fields)
        *field = static_cast<int>(is.ReadWord32());
}

void WriteXYWords(owl::opstream& os, std::initializer_list<int> fields)
{
    for (const int field : fields)
        os.WriteWord32(static_cast<owl::uint32>(field));
}

void AppendXYColorLine(THugeBufferW& report, const wchar_t* label, const TMMIColor& color)
{
    // A COLORREF keeps red in its lowest byte, so 0x00102030 is reported as Red = 48, Green = 32,
    // Blue = 16.
    const COLORREF value = color.GetValue();
    AppendReportFormat(report, 1024, L"%ls: Red = %d, Green = %d, Blue = %d\r\n", label,
                       GetRValue(value), GetGValue(value), GetBValue(value));
}

} // namespace

std::uint32_t TXYPlot::GetIdCounter() { return XYPlotIdCounter; }

// Stores the value unchecked. A value below an id already in use makes later new plots repeat
// existing ids, since Write simply counts up from here.
void TXYPlot::SetIdCounter(std::uint32_t value) { XYPlotIdCounter = value; }

// Writes the fields in exactly the order in which Read takes them back. The record carries no
// field names, so a field added, dropped or moved here needs the same change in Read, with a
// version test for older files.
void TXYPlot::Streamer::Write(owl::opstream& os) const
{
    TXYPlot& plot = *Target();
    WriteGraphicBasePart(&plot, os);
    os << &plot.Title;
    // Colours go out through pointers, the form ReadXYPlotColor expects, in the index order that
    // Read uses to pick each default.
    for (const TMMIColor& color : plot.Colors)
        os << static_cast<const TLogColor*>(&color);
    const TXYPlotSettings& s = plot.Settings;
    WriteXYWords(os,
                 {s.Inset, s.XMajorDivisions, s.XMinorDivisions, s.XLabelStep, s.YMajorDivisions,
                  s.YMinorDivisions, s.YLabelStep});
    os << s.YMaximum << s.YMinimum;
    WriteXYWords(
        os, {s.XMaximum, s.XMinimum, s.LabelStyle, s.LabelFontHeight, s.SideMargin, s.TopMargin});
    // A new plot takes its id when it is first written.
    if (plot.ObjectId == 0xFFFFFFFF)
        plot.ObjectId = ++XYPlotIdCounter;
    // This must follow the id assignment, so that the record never holds the unassigned mark
    // 0xFFFFFFFF for a new plot. With the counter at 7, a new plot is written as 8 and keeps 8 on
    // later writes, because the assignment changes the plot itself.
    os.WriteWord32(plot.ObjectId);
    // The window is stored by its id, not as an object; Read looks it up again with FindById.
    os.WriteWord32(static_cast<owl::uint32>(plot.Window.Id()));
    WriteXYWords(
        os, {s.AllowRangeChange, s.LabelsOnLeft, s.LabelsOnRight, s.LabelsOnTop, s.LabelsOnBottom});
    for (std::size_t pen = 0; pen < PenCount; ++pen) {
        os.WriteWord32(static_cast<owl::uint32>(plot.Pens[pen].RuntimeLegend));
        os << static_cast<const TXYValue*>(plot.XValues[pen].get())
           << static_cast<const TXYValue*>(plot.YValues[pen].get());
        os.WriteWord32(static_cast<owl::uint32>(plot.Pens[pen].Width));
        os << plot.Pens[pen].Color;
    }
    // These flags follow all the pens instead of sitting inside the loop above. Files from before
    // the flags existed have the same layout up to this point, so Read can take one pen loop for
    // both.
    for (const TXYPlotPen& pen : plot.Pens)
        os.WriteWord32(static_cast<owl::uint32>(pen.ConnectingLines));
}

// A null title reads as empty and a null colour or value as the placed
// plot's, so that the layout, the drawing and the report always find them.
void TXYPlot::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TXYPlot& plot = *Target();
    // The old plot area belongs to the previous settings. Dropping it first means that a read
    // which stops early leaves no stale rectangle, and OnTagValue then repaints nothing.
    plot.PlotArea.reset();
    ReadGraphicBasePart(&plot, is);
    const std::unique_ptr<TVantikStringW> title = ReadVersionedText(is, WideTextsVersion);
    plot.Title = title ? *title : TVantikStringW(L"");
    // Each colour falls back to the default of its own index, so one missing colour doesn't
    // disturb the others.
    for (int i = 0; i < ColorCount; ++i)
        plot.Colors[std::size_t(i)] = ReadXYPlotColor(is, DefaultColor(i));
    TXYPlotSettings& s = plot.Settings;
    ReadXYWords(is,
                {&s.Inset, &s.XMajorDivisions, &s.XMinorDivisions, &s.XLabelStep,
                 &s.YMajorDivisions, &s.YMinorDivisions, &s.YLabelStep});
    s.YMaximum = ReadXYRangeValue(is);
    s.YMinimum = ReadXYRangeValue(is);
    ReadXYWords(
        is,
        {&s.XMaximum, &s.XMinimum, &s.LabelStyle, &s.LabelFontHeight, &s.SideMargin, &s.TopMargin});
    plot.ObjectId = is.ReadWord32();
    // Keeps the counter at or above the ids already loaded in configurator mode. With the counter
    // at 7, reading id 12 raises it to 12 and the next new plot gets 13, while reading id 5
    // changes nothing. The unassigned mark is left out because it would raise the counter to its
    // maximum, and the next increment would wrap to 0.
    if (IsConfiguratorMode() && plot.ObjectId != 0xFFFFFFFF && plot.ObjectId > XYPlotIdCounter)
        XYPlotIdCounter = plot.ObjectId;
    // Only kept for now; the lookup comes after the remaining fields have been read.
    const int windowId = static_cast<int>(is.ReadWord32());
    ReadXYWords(is,
                {&s.AllowRangeChange, &s.LabelsOnLeft, &s.LabelsOnRight, &s.LabelsOnTop,
                 &s.LabelsOnBottom});
    for (std::size_t pen = 0; pen < PenCount; ++pen) {
        plot.Pens[pen].RuntimeLegend = static_cast<int>(is.ReadWord32());
        // X is read before Y, as Write stores them. Assigning to the slot frees the value it held
        // before, and a null in the record leaves the slot empty until the loop further down fills
        // it.
        for (auto* slot : {&plot.XValues[pen], &plot.YValues[pen]}) {
            std::unique_ptr<TXYValue> value = owl::ReadOwnedPointer<TXYValue>(is);
            // The value must point to this plot as its owner; values made new below get the same
            // owner through their constructor.
            if (value)
                value->SetOwner(&plot);
            *slot = std::move(value);
        }
        plot.Pens[pen].Width = static_cast<int>(is.ReadWord32());
        is >> plot.Pens[pen].Color;
    }
    // The version is tested once for all pens. An older file has no words here, so nothing is read
    // and each pen gets 1, which joins its points.
    const bool linesStored = FileVersionHolds(XYConnectingLinesVersion);
    for (TXYPlotPen& pen : plot.Pens)
        pen.ConnectingLines = linesStored ? static_cast<int>(is.ReadWord32()) : 1;
    // A value the record left out is a new one, as the layout, the drawing
    // and the report expect every pen to have both.
    for (std::size_t pen = 0; pen < PenCount; ++pen) {
        // New ids are built from the pen index, so pen 2 gets 102 for X and 202 for Y. FindPen
        // matches on these ids, so they have to differ between pens and between the axes.
        if (!plot.XValues[pen])
            plot.XValues[pen] = std::make_unique<TXYValue>(100 + int(pen), 'X', &plot);
        if (!plot.YValues[pen])
            plot.YValues[pen] = std::make_unique<TXYValue>(200 + int(pen), 'Y', &plot);
    }
    plot.Window.FindById(windowId);
    // A record cut short is freed by the reader: no layout for it. One whose
    // corners and settings leave no room for the layout within the int
    // range fails the read; unlaid, the layout is only measured.
    if (is.Fail())
        return;
    // Active() decides between measuring with CanLayOut and really laying out with Rebuild. In
    // both cases false means failure, and failbit is added to the bits already set so that none of
    // them is lost.
    if (TUnlaidChartReads::Active() ? !plot.CanLayOut() : !plot.Rebuild())
        is.SetState(is.State() | owl::pstream::failbit);
}

// Appends the plot's settings after the part written by TPicture. The base is called before the
// buffer test, so it runs even when there is no report buffer and nothing is added here.
void TXYPlot::WriteReport() const
{
    TPicture::WriteReport();
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    const TXYPlotSettings& s = Settings;
    // The text pointer may be null, and %ls needs a real string, so an empty one stands in.
    AppendReportFormat(report, 1024, L"Title                         : %ls\r\n",
                       Title.GetText() != nullptr ? Title.GetText() : L"");
    AppendXYColorLine(report, L"Border Color                  ", Colors[BorderColor]);
    AppendXYColorLine(report, L"Chart Color                   ", Colors[ChartColor]);
    AppendXYColorLine(report, L"Background Color              ", Colors[BackgroundColor]);
    AppendReportFormat(report, 1024, L"Allow Range Change in Runtime : %ls\r\n\r\n",
                       ReportYesNo(s.AllowRangeChange));
    report.Append(L"X-Axis Info\r\n");
    AppendReportFormat(report, 1024, L"Major Divisions               : %d\r\n", s.XMajorDivisions);
    AppendXYColorLine(report, L"Major Divisions Color         ", Colors[XMajorColor]);
    AppendReportFormat(report, 1024, L"Minor Divisions               : %d\r\n", s.XMinorDivisions);
    AppendXYColorLine(report, L"Minor Divisions Color         ", Colors[XMinorColor]);
    // The X limits are whole numbers and use %d; the Y limits further down are floats and are
    // widened to double for %f.
    AppendReportFormat(report, 1024, L"Minimum Value                 : %d\r\n", s.XMinimum);
    AppendReportFormat(report, 1024, L"Maximum Value                 : %d\r\n", s.XMaximum);
    AppendReportFormat(report, 1024, L"Labels on Left                : %ls\r\n",
                       ReportYesNo(s.LabelsOnLeft));
    AppendReportFormat(report, 1024, L"Labels on Right               : %ls\r\n",
                       ReportYesNo(s.LabelsOnRight));
    report.Append(L"\r\nY-Axis Info\r\n");
    AppendReportFormat(report, 1024, L"Major Divisions               : %d\r\n", s.YMajorDivisions);
    AppendXYColorLine(report, L"Major Divisions Color         ", Colors[YMajorColor]);
    AppendReportFormat(report, 1024, L"Minor Divisions               : %d\r\n", s.YMinorDivisions);
    AppendXYColorLine(report, L"Minor Divisions Color         ", Colors[YMinorColor]);
    AppendReportFormat(report, 1024, L"Minimum Value                 : %f\r\n",
                       static_cast<double>(s.YMinimum));
    AppendReportFormat(report, 1024, L"Maximum Value                 : %f\r\n",
                       static_cast<double>(s.YMaximum));
    AppendReportFormat(report, 1024, L"Labels on Top                 : %ls\r\n",
                       ReportYesNo(s.LabelsOnTop));
    AppendReportFormat(report, 1024, L"Labels on Bottom              : %ls\r\n",
                       ReportYesNo(s.LabelsOnBottom));
    for (std::size_t pen = 0; pen < PenCount; ++pen) {
        // A pen is listed only if its X value exists and is in use; the Y value isn't consulted.
        // OnTagValue applies the same in-use test to X.
        if (!XValues[pen] || XValues[pen]->IsInUse() == 0)
            continue;
        const TXYPlotPen& p = Pens[pen];
        // Numbers start at 1 and follow the pen's index, not the count of listed pens: if pen 1 is
        // unused, the report goes from Plot 1 to Plot 3.
        AppendReportFormat(report, 1024, L"\r\nPlot %d\r\n=====\r\n", int(pen) + 1);
        AppendXYColorLine(report, L"Pen Color                     ", p.Color);
        AppendReportFormat(report, 1024, L"Pen Width                     : %d\r\n", p.Width);
        AppendReportFormat(report, 1024, L"Runtime Legends               : %ls\r\n",
                           ReportYesNo(p.RuntimeLegend));
        AppendReportFormat(report, 1024, L"Show Connecting Lines         : %ls\r\n",
                           ReportYesNo(p.ConnectingLines));
    }
}
