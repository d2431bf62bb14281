// The program-wide tables kept with the port: tool cursors, the bitmaps of
// the named brush patterns and the faces of the named font kinds; and the
// display measurement that gives new text pens their height.

#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/DisplayMetrics.h"
#include "graphics/port/PortTables.h"
#include "resources/graphics/PatternNames.h"

#include <gtest/gtest.h>

namespace {

POINT HotSpot(HCURSOR cursor)
{
    ICONINFO info = {};
    EXPECT_TRUE(GetIconInfo(cursor, &info));
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

TEST(CursorTable, InitialEntries)
{
    EXPECT_EQ(LoadToolCursor(0), nullptr);
    EXPECT_EQ(LoadToolCursor(-1), nullptr);
    EXPECT_EQ(LoadToolCursor(25), nullptr);
    struct Case {
        int kind;
        LPCSTR system;
    };
    const Case systemCursors[] = {
        {1, IDC_ARROW}, {2, IDC_ARROW}, {3, IDC_IBEAM}, {4, IDC_IBEAM},  {5, IDC_WAIT},
        {6, IDC_WAIT},  {11, IDC_SIZE}, {12, IDC_SIZE}, {15, IDC_ARROW}, {24, IDC_ARROW},
    };
    for (const Case& c : systemCursors)
        EXPECT_EQ(LoadToolCursor(c.kind), LoadCursorA(nullptr, c.system)) << c.kind;

    // The program's own cursors, told apart by their hot spots.
    struct Own {
        int kind;
        const char* name;
        POINT hotSpot;
    };
    const Own ownCursors[] = {
        {7, "CROSSHAIRS", {16, 15}}, {8, "CROSSHAIRS", {16, 15}}, {9, "SPREAD", {15, 14}},
        {10, "SPREAD", {15, 14}},    {13, "FINGER", {8, 1}},      {14, "FINGER", {8, 1}},
    };
    for (const Own& c : ownCursors) {
        const HCURSOR cursor = LoadToolCursor(c.kind);
        ASSERT_NE(cursor, nullptr) << c.kind;
        EXPECT_EQ(cursor, LoadCursorA(GetModuleHandleA(nullptr), c.name)) << c.kind;
        const POINT hotSpot = HotSpot(cursor);
        EXPECT_EQ(hotSpot.x, c.hotSpot.x) << c.kind;
        EXPECT_EQ(hotSpot.y, c.hotSpot.y) << c.kind;
    }
}

// Only kinds 15 to 24 change, by name from the program (else the system)
// or by number.
TEST(CursorTable, TheDrawWindowKindsCanBeSet)
{
    SetCursorName(18, "square");
    const HCURSOR square = LoadToolCursor(18);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(HotSpot(square).x, 15);
    SetCursorId(15, 32644);
    EXPECT_EQ(LoadToolCursor(15), LoadCursorA(nullptr, IDC_SIZEWE));
    SetCursorId(24, 32645);
    EXPECT_EQ(LoadToolCursor(24), LoadCursorA(nullptr, IDC_SIZENS));

    SetCursorName(14, "square");
    SetCursorId(25, 32644);
    SetCursorId(0, 32644);
    EXPECT_EQ(LoadToolCursor(14), LoadCursorA(GetModuleHandleA(nullptr), "FINGER"));
    EXPECT_EQ(LoadToolCursor(0), nullptr);

    SetCursorId(15, 32512);
    SetCursorId(18, 32512);
    SetCursorId(24, 32512);
}

// A brush that no file named a bitmap takes the program-wide one of its
// style; one read from a file keeps its own.
TEST(PatternTable, NamedStylesTakeTheProgramWideBitmap)
{
    TMMIBrush fresh(nullptr);
    fresh.SetStyle(23);
    TMMIBrush other(nullptr);
    other.SetStyle(24);
    EXPECT_EQ(fresh.GetPatternName(), PATTERN_TEN);

    SetPatternBitmapName(23, PATTERN_HATCH);
    EXPECT_EQ(fresh.GetPatternName(), PATTERN_HATCH);
    EXPECT_EQ(other.GetPatternName(), PATTERN_TEN);
    SetPatternBitmapId(23, 4005);
    EXPECT_EQ(fresh.GetPatternName(), "#4005");

    SetPatternBitmapName(20, PATTERN_HATCH);
    SetPatternBitmapName(31, PATTERN_HATCH);
    TMMIBrush fixed(nullptr);
    fixed.SetStyle(20);
    EXPECT_EQ(fixed.GetPatternName(), PATTERN_DIAGONAL2);
    SetPatternBitmapName(23, PATTERN_TEN);
}

// A pen that no file gave a face for kinds 12 to 20 draws with the
// program-wide face of its kind, else "system".
TEST(FaceTable, NamedKindsTakeTheProgramWideFace)
{
    TTextPen pen(nullptr, nullptr);
    pen.SetFont(15, nullptr);
    EXPECT_STREQ(pen.BuildLogFont().lfFaceName, "system");
    SetFontFaceName(15, "Courier New");
    EXPECT_STREQ(pen.BuildLogFont().lfFaceName, "Courier New");
    SetFontFaceName(15, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_STREQ(pen.BuildLogFont().lfFaceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    SetFontFaceName(10, "Courier New");
    pen.SetFont(10, nullptr);
    EXPECT_STREQ(pen.BuildLogFont().lfFaceName, "");
    pen.SetFont(15, nullptr);
    SetFontFaceName(15, nullptr);
    EXPECT_STREQ(pen.BuildLogFont().lfFaceName, "system");
}

TEST(DisplayMetrics, NewTextPensTakeTheDisplayFontHeight)
{
    const int saved = gDefaultTextHeight;
    gDefaultTextHeight = -1;
    TMMIPoint pixels;
    TMMIPoint millimetres;
    ReadDisplayMetrics(&pixels, &millimetres);

    HDC display = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(display, nullptr);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(display, &metrics);
    EXPECT_EQ(pixels.X, GetDeviceCaps(display, HORZRES));
    EXPECT_EQ(millimetres.Y, GetDeviceCaps(display, VERTSIZE));
    DeleteDC(display);
    EXPECT_GT(metrics.tmHeight, 0);
    EXPECT_EQ(gDefaultTextHeight, metrics.tmHeight);
    EXPECT_EQ(TTextPen(nullptr, nullptr).GetHeight(), metrics.tmHeight);
    EXPECT_EQ(gDefaultTextPen->GetHeight(), 0);
    gDefaultTextHeight = saved;
}

} // namespace
