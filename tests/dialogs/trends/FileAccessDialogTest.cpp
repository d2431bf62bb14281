// The log-file settings dialog as the runtime setup opens it: the caption
// and help topic of each owner, the weekday preset, the settings stored on
// OK, and the checks that keep it open.

#include "dialogs/trends/FileAccessDialog.h"

#include "logs/FileAccess.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace testing_support;

namespace {

// The dialog open, modeless, on new settings as the runtime setup opens it.
struct TOpenFileAccess {
    explicit TOpenFileAccess(const char* caption = "Runtime Logging File Setup", int weekday = 2)
        : Dialog(nullptr, IDD_FILE_ACCESS, caption, &Settings, true, true, false)
    {
        Dialog.SetRolloverWeekday(weekday);
        Dialog.EnableKeepFileOpen(false);
        EXPECT_TRUE(Dialog.Create());
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Ok()
    {
        Press(Dialog, IDOK);
        return !Dialog.IsWindow();
    }

    TestProject Project;
    TFileAccess Settings{nullptr};
    TFileAccessDialog Dialog;
};

} // namespace

// Each owner's caption picks its help topic; the runtime's shows its
// caption, the preset day, the settings, and "Keep file open" disabled.
TEST(FileAccessDialog, ShowsTheSettingsUnderTheOwnersCaption)
{
    const struct {
        const char* Caption;
        int Help;
    } owners[] = {
        {"Historical Log File Configuration", 77832},
        {"Alarm Logging File Access", 91030},
        {"Event Log File Configuration", 92035},
        {"Runtime Logging File Setup", 92040},
    };
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.Caption);
        TOpenFileAccess open(owner.Caption);
        EXPECT_EQ(open.Dialog.GetHelpContextId(-1), owner.Help);
        EXPECT_EQ(TextOf(open.Dialog.GetHandle()), owner.Caption);
    }
    TOpenFileAccess open;
    EXPECT_EQ(ComboSelection(open.Item(IDC_FILE_WEEKDAY)), "Tuesday");
    EXPECT_EQ(ComboSelection(open.Item(IDC_FILE_ROLLOVER)), "Days");
    EXPECT_EQ(TextOf(open.Item(IDE_FILE_LINES_BUFFERED)), "20");
    EXPECT_EQ(TextOf(open.Item(IDE_FILE_RETAIN)), "10");
    EXPECT_TRUE(IsDlgButtonChecked(open.Dialog.GetHandle(), IDX_FILE_PROJECT_DIRECTORY));
    EXPECT_FALSE(IsWindowEnabled(open.Item(IDX_FILE_KEEP_OPEN)));
    EXPECT_FALSE(IsWindowEnabled(open.Item(IDE_FILE_DIRECTORY)));
}

// The weekday preset: 7 or more shows Sunday; a negative one shows none,
// and OK stores -1.
TEST(FileAccessDialog, WeekdayPreset)
{
    const struct {
        int Preset;
        const char* Shown;
        int Stored;
    } cases[] = {{7, "Sunday", 0}, {9, "Sunday", 0}, {-1, "", -1}, {6, "Saturday", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Preset);
        TOpenFileAccess open("Runtime Logging File Setup", c.Preset);
        EXPECT_EQ(ComboSelection(open.Item(IDC_FILE_WEEKDAY)), c.Shown);
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(open.Settings.GetRolloverWeekDay(), c.Stored);
    }
}

// OK stores the fields; a fixed name stores one file and no rollover, and
// letters in the lines field with a blank fixed name show both refusals.
TEST(FileAccessDialog, OkStoresOrRefuses)
{
    {
        TOpenFileAccess open;
        SetWindowTextA(open.Item(IDE_FILE_LINES_BUFFERED), "50");
        SetWindowTextA(open.Item(IDE_FILE_RETAIN), "4");
        Click(open.Item(IDX_FILE_HUNDREDTHS));
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(open.Settings.linesBuffered, 50);
        EXPECT_EQ(open.Settings.maxFilesToKeep, 4);
        EXPECT_EQ(open.Settings.useHundredths, 0);
    }
    {
        TOpenFileAccess open;
        Click(open.Item(IDX_FILE_SOURCE_FIXED));
        SetWindowTextA(open.Item(IDE_FILE_FIXED_NAME), "Operators");
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(open.Settings.maxFilesToKeep, 1);
        EXPECT_EQ(open.Settings.interval.Get(), int(TFileInterval::None));
        EXPECT_STREQ(open.Settings.fixedFileName->GetText(), "Operators");
    }
    TOpenFileAccess open;
    Click(open.Item(IDX_FILE_SOURCE_FIXED));
    SetWindowTextA(open.Item(IDE_FILE_LINES_BUFFERED), "ab");
    BalloonRecorder balloons;
    EXPECT_FALSE(open.Ok());
    ASSERT_EQ(balloons.Calls().size(), 2u);
    EXPECT_EQ(balloons.Calls()[0].Control, open.Item(IDE_FILE_LINES_BUFFERED));
    EXPECT_EQ(balloons.Calls()[1].Control, open.Item(IDE_FILE_FIXED_NAME));
    EXPECT_EQ(Narrow(balloons.Calls()[1].Text), "File Name must be specified");
}

// An owner that locks the name to Automatic (the event log) on settings
// that name a fixed file: the dialog shows Automatic and OK stores it, with
// the files to retain and the rollover as typed and chosen, instead of
// refusing a fixed name that no enabled control can give.
TEST(FileAccessDialog, LockedFileNameStoresAutomatic)
{
    TestProject project;
    TFileAccess settings(nullptr);
    settings.fileNameSource = lfFixed;
    TFileAccessDialog dialog(nullptr, IDD_FILE_ACCESS, "Event Log File Configuration", &settings,
                             false, true, false);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(IsDlgButtonChecked(dialog.GetHandle(), IDX_FILE_SOURCE_AUTOMATIC));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDE_FILE_FIXED_NAME)));
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDE_FILE_RETAIN)));
    SetWindowTextA(dialog.GetDlgItem(IDE_FILE_RETAIN), "4");
    BalloonRecorder balloons;
    Press(dialog, IDOK);
    EXPECT_TRUE(balloons.Calls().empty());
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(settings.fileNameSource, int(lfAutomatic));
    EXPECT_EQ(settings.maxFilesToKeep, 4);
    EXPECT_EQ(settings.interval.Get(), int(TFileInterval::Days));
}
