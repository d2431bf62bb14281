// The "Project Load Status" box: it opens shown, or hidden, and above every
// window, and each status text replaces the line, in each of its forms.

#include "ui/ProjectProgressDialog.h"

#include "foundation/text/VantikString.h"
#include "resources/ui/ProjectProgressIds.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

using testing_support::IsShown;
using testing_support::TextOf;
using testing_support::WideTextOf;

// Made hidden, the box is topmost all the same, and shows when told.
TEST(ProjectProgressDialog, OpensTopmostWithItsHeadingAndAHiddenCloseShownOrNot)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        TRTProjectProgressDialog box(nullptr);
        ASSERT_TRUE(hidden ? box.CreateHidden() : box.Create());
        EXPECT_EQ(IsWindowVisible(box.GetHandle()) != FALSE, !hidden);
        EXPECT_NE(0, GetWindowLongA(box.GetHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_EQ("Project Load Status", TextOf(box.GetHandle()));
        EXPECT_EQ("", TextOf(box.GetDlgItem(IDT_PROJECT_PROGRESS_STATUS)));
        EXPECT_FALSE(IsShown(box.GetDlgItem(IDCANCEL)));
        EXPECT_TRUE(box.CanClose());
        ShowWindow(box.GetHandle(), SW_SHOWNORMAL);
        EXPECT_TRUE(IsWindowVisible(box.GetHandle()));
    }
}

TEST(ProjectProgressDialog, EachTextReplacesTheLine)
{
    TRTProjectProgressDialog box(nullptr);
    ASSERT_TRUE(box.Create());
    const HWND line = box.GetDlgItem(IDT_PROJECT_PROGRESS_STATUS);

    box.SetStatusText("Reading Internal List Objects");
    EXPECT_EQ("Reading Internal List Objects", TextOf(line));
    box.SetStatusText(TVantikString("Backing Up Project..."));
    EXPECT_EQ("Backing Up Project...", TextOf(line));
    box.SetStatusTextW(L"Processing Window: \u0394\u03ad\u03bb\u03c4\u03b1");
    EXPECT_EQ(L"Processing Window: \u0394\u03ad\u03bb\u03c4\u03b1", WideTextOf(line));
    box.SetStatusText("");
    EXPECT_EQ("", TextOf(line));
    box.SetStatusText("Archiving  Project...");
    box.SetStatusText(nullptr);
    EXPECT_EQ("", TextOf(line));
}
