// The main frame's Configure commands: the refresh groups edited in their
// sheet on a copy that OK installs, recorded for undo and marked for new
// scanner tag names when it differs; Cancel and a refused record leave the
// project as it was.

#include "FrameTesting.h"

#include "editor/UndoManager.h"
#include "project/ConProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/RefreshListSheetIds.h"
#include "tags/RefreshTime.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <memory>
#include <new>

using namespace testing_support;

namespace {

constexpr int EditedGroup = 4;

// Runs the command with the sheet answered by the button, after the scan
// value of the edited group is typed when there is one.
void ConfigureRefreshTimes(TConMainWindow& frame, const char* scanValue, int button)
{
    WhenShown driver("Refresh Times", [&](HWND sheet) {
        const HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        if (scanValue != nullptr)
            SetWindowTextA(GetDlgItem(page, IDE_REFRESH_SCAN_VALUE + EditedGroup), scanValue);
        Press(sheet, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_REFRESH_TIMES, 0);
    EXPECT_TRUE(driver.Done());
}

// The first copy, the sheet's, is made; any further copy fails for lack of
// memory, as the undo record's would.
class TListCopiedOnce : public TRefreshTimeList {
  public:
    TRefreshTimeList* Clone() const override
    {
        if (Copied)
            throw std::bad_alloc();
        Copied = true;
        return TRefreshTimeList::Clone();
    }

  private:
    mutable bool Copied = false;
};

} // namespace

TEST_F(FrameTest, RefreshTimesInstallTheEditedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const struct {
        const char* What;
        const char* Scan; // null: nothing typed
        int Button;
        bool Installed;
        bool Changed;
    } cases[] = {
        {"Cancel", "5", IDCANCEL, false, false},
        {"OK with nothing changed", nullptr, IDOK, true, false},
        {"OK with a new scan rate", "5", IDOK, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        project.ScannerTagsNeedRegeneration = 0;
        frame.ClearUndoHistory();
        const TRefreshTimeList* before = project.RefreshTimes.get();

        ConfigureRefreshTimes(frame, c.Scan, c.Button);
        EXPECT_EQ(project.RefreshTimes.get() != before, c.Installed);
        EXPECT_EQ(GetRefreshTimeList(), project.RefreshTimes.get());
        EXPECT_EQ(project.RefreshTimes->GetGroup(EditedGroup)->GetScanValue(), c.Changed ? 5 : 1);
        EXPECT_EQ(project.Modified, c.Installed ? 1 : 0);
        EXPECT_EQ(project.ScannerTagsNeedRegeneration, c.Changed ? 1 : 0);
        ASSERT_EQ(frame.GetUndoManager() != nullptr, c.Changed);
        if (!c.Changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(),
                     "Undo Configure Refresh Times\tCtrl+Z");
        frame.Undo();
        EXPECT_EQ(project.RefreshTimes->GetGroup(EditedGroup)->GetScanValue(), 1);
    }
}

// Short of memory for the undo record, No to going on without one keeps the
// project's groups and its modified mark.
TEST_F(FrameTest, RefreshTimesRefusedRecordChangesNothing)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    project.RefreshTimes.Install(std::make_unique<TListCopiedOnce>());
    const TRefreshTimeList* inUse = project.RefreshTimes.get();
    project.ClearModified();

    MessageBoxRecorder boxes({IDNO});
    ConfigureRefreshTimes(frame, "5", IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Insufficient memory for Undo. Do you want to continue with this action?");
    EXPECT_EQ(project.RefreshTimes.get(), inUse);
    EXPECT_EQ(inUse->GetGroup(EditedGroup)->GetScanValue(), 1);
    EXPECT_EQ(project.Modified, 0);
    EXPECT_EQ(project.ScannerTagsNeedRegeneration, 0);
    EXPECT_EQ(frame.GetUndoManager(), nullptr);
}
