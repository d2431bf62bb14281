// The graphic's report lines: name and underline, position and size, the
// rotation, the pen and brush blocks of the shapes that draw with them, and
// the text label's lines.

#include "GraphicProbes.h"
#include "ToolStreams.h"

#include "graphics/label/MMILabel.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/TextPen.h"
#include "shapes/Ellipse.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <string>

using graphic_test::ProbeGraphic;

namespace {

// Checks the text that graphics append to the shared report buffer, through whole strings or
// pieces rebuilt from the tools' own reports. Each test sets up a graphic, calls WriteReport and
// compares what Text() returns. Where a test first takes a tool's report through ToolReport, that
// text lands in the same buffer, so Renew() has to run before the graphic writes its own report.
// The expected strings fix the order of the blocks: heading, position and size, then rotation,
// tool blocks or label text.
class GraphicReport : public tools_test::ReportTest {
  protected:
    // What the tool's report alone appends.
    template <class Tool>
    static std::wstring ToolReport(const Tool& tool)
    {
        // The buffer may already hold text, so the tool's part is cut out by length: what follows
        // the old end is new.
        const std::wstring before = Text();
        tool.WriteReport();
        const std::wstring all = Text();
        return all.substr(before.size());
    }
};

TEST_F(GraphicReport, RectangleWithItsPenAndBrush)
{
    // Corners (10, 5) and (50, 25) give Width 50 - 10 = 40 and Height 25 - 5 = 20. The nine colour
    // components all differ, so a swapped colour or channel shows in the text.
    TRectangle rectangle(10, 5, 50, 25, 0);
    const TMMIColor penColor(1, 2, 3);
    const TMMIColor brushColor(4, 5, 6);
    const TMMIColor backColor(7, 8, 9);
    rectangle.SetPenColor(&penColor);
    rectangle.SetPenStyle(psSolid);
    rectangle.SetPenWidth(2);
    rectangle.SetPenTransparency(ToolOpaque);
    rectangle.SetBrushColor(&brushColor);
    rectangle.SetBrushBackColor(&backColor);
    rectangle.SetBrushStyle(bsSolid);

    rectangle.WriteReport();
    EXPECT_EQ(Text(),
              L"\r\n\tRectangle\r\n\t=========\r\n"
              L"X = 10\tY = 5\tWidth = 40\tHeight = 20\r\n"
              L"Pen Info\r\n"
              L"Pen Color                     : Red - 1, Green - 2, Blue - 3\r\n"
              L"Pen style                     : Solid\r\n"
              L"Pen Width                     : 2\r\n"
              L"Pen Transparency              : Opaque\r\n"
              L"\r\nBrush Info\r\n"
              L"Brush Color                   : Red - 4, Green - 5, Blue - 6\r\n"
              L"Brush Background Color        : Red - 7, Green - 8, Blue - 9\r\n"
              L"Brush Pattern                 : Solid\r\n"
              L"\r\n");
}

TEST_F(GraphicReport, PenAndBrushBlocksByTypeId)
{
    const std::wstring head =
        L"\r\n\tGraphic\r\n\t=======\r\nX = 1\tY = 2\tWidth = 3\tHeight = 4\r\n";
    // The probe gets no tools of its own, so its blocks must repeat what the shared default pen
    // and brush report.
    const std::wstring pen = L"Pen Info\r\n" + ToolReport(*gDefaultPen);
    const std::wstring brush = L"\r\nBrush Info\r\n" + ToolReport(*gDefaultBrush) + L"\r\n";
    // Open shapes report a pen block and closed ones both blocks, except the ellipse and the pie,
    // which end after the size line like a plain graphic.
    const struct {
        int typeId;
        std::wstring tail;
    } cases[] = {
        {TypeId::TLine, pen},
        {TypeId::TRoundRect, pen + brush},
        {TypeId::TRectangle, pen + brush},
        {TypeId::TPolygon, pen + brush},
        {TypeId::TPolyline, pen},
        {TypeId::TBezier, pen},
        {TypeId::TEllipse, L""},
        {TypeId::TGraphic, L""},
        {TypeId::TPie, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeId);
        Renew();
        ProbeGraphic(1, 2, 4, 6, c.typeId).WriteReport();
        EXPECT_EQ(Text(), head + c.tail);
    }
}

// A graphic showing a class name of its choice.
class NamedGraphic : public TGraphic {
  public:
    // Keeps the pointer and not a copy, so the name must outlive the graphic; the test passes
    // string literals.
    explicit NamedGraphic(const char* name) : TGraphic(0, 0, 0, 0), Name(name) {}
    const char* NameOf() const override { return Name; }

  private:
    const char* Name;
};

TEST_F(GraphicReport, NameIsTheClassNameWithoutItsLeadingT)
{
    // A name without a leading T is shown whole, and the underline is as long as the name shown: 9
    // signs for Rectangle, 15 for DynamicComboBox.
    const struct {
        const char* className;
        const wchar_t* head;
    } cases[] = {
        {"TRectangle", L"\r\n\tRectangle\r\n\t=========\r\n"},
        {"DynamicComboBox", L"\r\n\tDynamicComboBox\r\n\t===============\r\n"},
        {"TLabel", L"\r\n\tLabel\r\n\t=====\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        Renew();
        NamedGraphic(c.className).WriteReport();
        EXPECT_EQ(Text(), std::wstring(c.head) + L"X = 0\tY = 0\tWidth = 0\tHeight = 0\r\n");
    }
}

TEST_F(GraphicReport, EllipseHasNoToolBlocks)
{
    TEllipse(0, 0, 30, 10, 0).WriteReport();
    EXPECT_EQ(Text(), L"\r\n\tEllipse\r\n\t=======\r\nX = 0\tY = 0\tWidth = 30\tHeight = 10\r\n");
}

TEST_F(GraphicReport, GroupShowsItsTypeLabel)
{
    // The heading is Group although the class is TPicture, so it does not come from the class
    // name. The bounds are those of the one member: 30 - 10 = 20 wide and 25 - 20 = 5 high.
    TPicture group(1);
    group.Add(new TGraphic(10, 20, 30, 25));
    group.WriteReport();
    EXPECT_EQ(Text(), L"\r\n\tGroup\r\n\t=====\r\nX = 10\tY = 20\tWidth = 20\tHeight = 5\r\n");
}

TEST_F(GraphicReport, RotatedGraphicShowsItsFrameSizeAndAngle)
{
    // The corners alone would give 40 by 20. With an angle set the size comes from the frame, 30
    // by 60, while X and Y still come from the first corner.
    ProbeGraphic graphic(10, 5, 50, 25);
    graphic.SetFrame(0, 0, 30, 60);
    graphic.SetAngle(45);
    graphic.WriteReport();
    EXPECT_EQ(Text(),
              L"\r\n\tGraphic\r\n\t=======\r\nX = 10\tY = 5\tWidth = 30\tHeight = 60\r\n"
              L"Degrees Rotated               : 45\r\n");
}

TEST_F(GraphicReport, NothingWithoutAReportBuffer)
{
    // Writing a report must neither fail nor create the buffer when there is none.
    DeleteReportBuffer();
    TRectangle(0, 0, 1, 1, 0).WriteReport();
    TMMILabel(0, 0, L"x", 0).WriteReport();
    EXPECT_EQ(gReportBuffer, nullptr);
}

//
// The text label
//

// The head of a collapsed label's report at (x, y).
std::wstring LabelHead(int x, int y)
{
    return L"\r\n\tLabel\r\n\t=====\r\nX = " + std::to_wstring(x) + L"\tY = " + std::to_wstring(y)
        + L"\tWidth = 0\tHeight = 0\r\n";
}

TEST_F(GraphicReport, LabelShowsTextEmptyLineAndTextPen)
{
    TMMILabel label(10, 20, L"Hello", 0);
    const TMMIColor green(0, 128, 0);
    label.SetTextColor(&green);
    // Taken after the colour is set, so the expected block holds the label's own pen as it will be
    // reported.
    const std::wstring textPen = ToolReport(*label.GetTextPen());
    Renew();

    label.WriteReport();
    EXPECT_EQ(Text(),
              LabelHead(10, 20)
                  + L"Text                          : Hello\r\n"
                    L"\r\n"
                    L"Text Pen Info  :\r\n"
                  + textPen);
    // The comparison above takes its pen text from the same pen and would pass with any colour;
    // this shows that the green really arrived.
    EXPECT_NE(textPen.find(L"Red - 0, Green - 128, Blue - 0"), std::wstring::npos);
}

TEST_F(GraphicReport, LabelWithoutTextOrOwnTextPen)
{
    // A null text is reported as an empty one, with its line kept, and the pen block falls back to
    // the shared default text pen.
    const TMMILabel label(3, 4, nullptr, 1);
    const std::wstring textPen = ToolReport(*gDefaultTextPen);
    Renew();

    label.WriteReport();
    EXPECT_EQ(Text(),
              LabelHead(3, 4) + L"Text                          : \r\n\r\nText Pen Info  :\r\n"
                  + textPen);
}

TEST_F(GraphicReport, LabelShowsItsReadClearText)
{
    TMMILabel label(0, 0, L"Level", 0);
    // No operation of the label sets this text; it is set in place here.
    const_cast<TVantikString&>(label.GetReadClearText()).Assign("Reset", 0);
    const std::wstring textPen = ToolReport(*label.GetTextPen());
    Renew();

    label.WriteReport();
    EXPECT_EQ(Text(),
              LabelHead(0, 0)
                  + L"Text                          : Level\r\n"
                    L"Read / Clear Text             : Reset\r\n\r\n"
                    L"Text Pen Info  :\r\n"
                  + textPen);
}

// Far longer than any line buffer: the text arrives whole, once.
TEST_F(GraphicReport, LongLabelTextIsReportedWhole)
{
    // Counting numbers make the text differ along its length, so a lost, repeated or reordered
    // stretch could not match.
    std::wstring text;
    for (int i = 0; text.size() < 3000; ++i)
        text += std::to_wstring(i) + L' ';
    TMMILabel label(0, 0, text.c_str(), 0);

    label.WriteReport();
    const std::wstring report = Text();
    const std::wstring line = L"Text                          : " + text + L"\r\n";
    const auto at = report.find(line);
    ASSERT_NE(at, std::wstring::npos);
    EXPECT_EQ(report.find(line, at + 1), std::wstring::npos);
    // The 20 characters are the blank line's 2, the heading's 16 and its line end's 2; they must
    // follow the text directly.
    EXPECT_EQ(report.substr(at + line.size(), 20), L"\r\nText Pen Info  :\r\n");
}

} // namespace
