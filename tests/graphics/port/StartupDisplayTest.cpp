#include "graphics/port/StartupDisplay.h"

#include "graphics/model/SystemColors.h"
#include "graphics/model/TextPen.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

// The handles are a third and a fifth of the scroll-bar metrics.
TEST(StartupDisplay, SizesTheHandlesFromTheScrollBarMetrics)
{
    struct Case {
        int Width, Height, First, Second;
    };
    for (const Case c : {Case{17, 17, 5, 3}, Case{16, 21, 5, 3}, Case{2, 4, 0, 0}, Case{30, 15, 10, 6}}) {
        const THandleSizes sizes = HandleSizesFor(c.Width, c.Height);
        EXPECT_EQ(sizes.First.X, c.First) << c.Width;
        EXPECT_EQ(sizes.Second.X, c.Second) << c.Width;
    }
    const THandleSizes tall = HandleSizesFor(17, 26);
    EXPECT_EQ(tall.First.Y, 8);
    EXPECT_EQ(tall.Second.Y, 5);
}

// The tests' start-up ran SetUpDisplay as the program's does.
TEST(StartupDisplay, HasSetUpTheDisplayAtStart)
{
    bool anyColour = false;
    for (int i = 0; i < SystemColorCount; ++i) {
        EXPECT_EQ(SystemColorValue(i), GetSysColor(i)) << i;
        anyColour = anyColour || SystemColorValue(i) != RGB(0, 0, 0);
    }
    EXPECT_TRUE(anyColour);
    EXPECT_GT(gDefaultTextHeight, 0);
    EXPECT_EQ(SystemIconSize().X, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(SystemIconSize().Y, GetSystemMetrics(SM_CYICON));

    const TPolymark handles(0);
    ASSERT_NE(handles.GetFirstPrototype(), nullptr);
    EXPECT_EQ(handles.GetFirstPrototype()->Width(), GetSystemMetrics(SM_CXHSCROLL) / 3);
    EXPECT_EQ(handles.GetSecondPrototype()->Width(), GetSystemMetrics(SM_CXHSCROLL) / 5);
}

TEST(StartupDisplay, KeepsTheClipboardObjectFormat)
{
    const unsigned format = ClipboardObjectFormat();
    EXPECT_NE(format, 0u);
    EXPECT_EQ(format, RegisterClipboardFormatA("CF_OGC"));
    EXPECT_EQ(ClipboardObjectFormat(), format);
}
