/*
 * Checks the display state set up at start-up: handle sizes, system colours, text height, icon
 * size, the clipboard format and the standard spaces. This state is shared by the whole test
 * process, so tests that change it set it up again before they end.
 */
#include "graphics/port/StartupDisplay.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/model/SystemColors.h"
#include "graphics/model/TextPen.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

namespace {

// The defaulted comparison lets EXPECT_EQ check all four edges at once.
struct Corners {
    int Left, Top, Right, Bottom;
    bool operator==(const Corners&) const = default;
};

Corners CornersOf(const TRectangle* prototype)
{
    return {prototype->Left(), prototype->Top(), prototype->Right(), prototype->Bottom()};
}

} // namespace

// The handles are a third and a fifth of the scroll-bar metrics; new handle
// groups take them.
TEST(StartupDisplay, SizesTheHandlesFromTheScrollBarMetrics)
{
    TPolymark::InitHandlePrototypes(17, 17);
    const TPolymark handles(0);
    // The first group exists already and must keep its 5 and 3. Integer division gives 30 / 3 = 10
    // by 16 / 3 = 5, and 30 / 5 = 6 by 16 / 5 = 3.
    TPolymark::InitHandlePrototypes(30, 16);
    const TPolymark wide(0);
    // Puts back the sizes of the real metrics, which the next test expects of a new group.
    TPolymark::InitHandlePrototypes(GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(CornersOf(handles.GetPrototypeA()), (Corners{0, 0, 5, 5}));
    EXPECT_EQ(CornersOf(handles.GetPrototypeB()), (Corners{0, 0, 3, 3}));
    EXPECT_EQ(CornersOf(wide.GetPrototypeA()), (Corners{0, 0, 10, 5}));
    EXPECT_EQ(CornersOf(wide.GetPrototypeB()), (Corners{0, 0, 6, 3}));
}

// The tests' start-up ran InitGraphicsGlobals as the program's does.
TEST(StartupDisplay, HasSetUpTheDisplayAtStart)
{
    bool anyColour = false;
    for (int i = 0; i < SystemColorCount; ++i) {
        EXPECT_EQ(SystemColorValue(i), GetSysColor(i)) << i;
        anyColour = anyColour || SystemColorValue(i) != RGB(0, 0, 0);
    }
    // Guards against a comparison that passes only because both sides are 0 throughout.
    EXPECT_TRUE(anyColour);
    EXPECT_GT(gDefaultTextHeight, 0);
    EXPECT_EQ(SystemIconSize().X, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(SystemIconSize().Y, GetSystemMetrics(SM_CYICON));

    const TPolymark handles(0);
    ASSERT_NE(handles.GetPrototypeA(), nullptr);
    EXPECT_EQ(handles.GetPrototypeA()->Width(), GetSystemMetrics(SM_CXHSCROLL) / 3);
    EXPECT_EQ(handles.GetPrototypeB()->Height(), GetSystemMetrics(SM_CYHSCROLL) / 5);
}

TEST(StartupDisplay, KeepsTheClipboardObjectFormat)
{
    const unsigned format = ClipboardObjectFormat();
    EXPECT_NE(format, 0u);
    // Windows returns the same number whenever a name is registered again, and 0 on failure.
    EXPECT_EQ(format, RegisterClipboardFormatA("CF_OGC"));
    EXPECT_EQ(ClipboardObjectFormat(), format);
}

// The application object releases the standard spaces as it goes; a new
// start builds them again.
TEST(StartupDisplay, ReleasesTheStandardSpacesItBuilt)
{
    ReleaseGraphicsGlobals();
    for (int unit = guHundredthsOfInch; unit <= guPixels; ++unit)
        EXPECT_EQ(StandardGraphSpace(unit), nullptr) << unit;
    // The expectations above do not end the test when they fail, so this call is reached and later
    // tests find the spaces built.
    InitGraphicsGlobals();
    for (int unit = guHundredthsOfInch; unit <= guPixels; ++unit)
        EXPECT_NE(StandardGraphSpace(unit), nullptr) << unit;
}
