// The event-log dialog: "Enabled" shows and sets the log file's flag at
// once, the database record controls stay hidden and do nothing, and "File
// Setup..." edits the log file's settings in the shared log-file dialog,
// which only its OK copies back.

#include "dialogs/alarms/MessageLogDialog.h"

#include "alarms/EventMessageLog.h"
#include "foundation/system/File.h"
#include "logs/FileAccess.h"
#include "resources/dialogs/alarms/MessageLogDialogIds.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"

#include "support/DialogDriving.h"
#include "support/FocusRecorder.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

constexpr const char* MessageLogFileCaption = "Event Log File Configuration";

// The dialog open, modeless, on an event log whose file is written, with
// its weekly rollover on Wednesday, and a copy of its settings as they
// were.
class MessageLogDialogTest : public testing::Test {
  protected:
    void Open(int enabled = 1)
    {
        Log.GetLogFile().enabled = enabled;
        Log.GetLogFile().SetRolloverWeekDay(3);
        Before.reset(Log.GetLogFile().Clone());
        Dialog = std::make_unique<TMessageLogDialog>(nullptr, &Log);
        ASSERT_TRUE(Dialog->Create());
    }
    HWND Item(int id) const { return ItemOf(*Dialog, id); }
    bool Unchanged() const { return Log.GetLogFile().IsEqual(*Before); }
    // "File Setup..." with its dialog driven by the action, which ends it.
    void FileSetup(const std::function<void(HWND)>& action)
    {
        WhenShown driver(MessageLogFileCaption, action);
        Press(*Dialog, IDB_MESSAGE_LOG_FILE_SETUP);
        EXPECT_TRUE(driver.Done());
    }

    TestProject Project;
    TEventMessageLog Log;
    std::unique_ptr<TFileAccess> Before;
    std::unique_ptr<TMessageLogDialog> Dialog;
};

TEST_F(MessageLogDialogTest, OpensWithTheEnabledFlagAndTheDatabaseControlsHidden)
{
    const struct {
        int Enabled;
        bool Ticked;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Enabled);
        Open(c.Enabled);
        EXPECT_EQ(TextOf(Dialog->GetHandle()), "Event Log Configuration");
        EXPECT_EQ(IsItemChecked(*Dialog, IDX_MESSAGE_LOG_ENABLED), c.Ticked);
        EXPECT_TRUE(IsShown(Item(IDB_MESSAGE_LOG_FILE_SETUP)));
        EXPECT_FALSE(IsShown(Item(IDB_MESSAGE_LOG_DATABASE)));
        EXPECT_FALSE(IsShown(Item(IDX_MESSAGE_LOG_DATABASE_ENABLED)));
        for (const int control : {-1, IDX_MESSAGE_LOG_ENABLED, IDB_MESSAGE_LOG_FILE_SETUP})
            EXPECT_EQ(Dialog->GetHelpContextId(control), 111617);
        EXPECT_TRUE(Unchanged());
    }
}

// Each click sets the flag at once; the database record command and OK
// leave the settings as the clicks made them.
TEST_F(MessageLogDialogTest, EnabledSetsTheFlagAtOnce)
{
    Open(1);
    Click(Item(IDX_MESSAGE_LOG_ENABLED));
    EXPECT_EQ(Log.GetLogFile().enabled, 0);
    Click(Item(IDX_MESSAGE_LOG_ENABLED));
    EXPECT_EQ(Log.GetLogFile().enabled, 1);
    Click(Item(IDX_MESSAGE_LOG_ENABLED));
    Press(*Dialog, IDB_MESSAGE_LOG_DATABASE);
    EXPECT_EQ(Log.GetLogFile().enabled, 0);
    Log.GetLogFile().enabled = 1;
    EXPECT_TRUE(Unchanged());
    Press(*Dialog, IDOK);
    EXPECT_FALSE(Dialog->IsWindow());
    EXPECT_EQ(Log.GetLogFile().enabled, 1);
}

// The file dialog opens under the event log's caption with the file name
// locked to Automatic and the rollover day preselected; its edits reach the
// log file only through its OK, and the focus returns to OK either way.
TEST_F(MessageLogDialogTest, FileSetupCopiesBackOnlyOnOk)
{
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        Open(1);
        FocusRecorder focus;
        FileSetup([&](HWND fileDialog) {
            EXPECT_EQ(ComboSelection(GetDlgItem(fileDialog, IDC_FILE_WEEKDAY)), "Wednesday");
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(fileDialog, IDX_FILE_SOURCE_FIXED)));
            EXPECT_TRUE(IsDlgButtonChecked(fileDialog, IDX_FILE_SOURCE_AUTOMATIC));
            // The directory choice writes the settings under edit at once.
            Click(GetDlgItem(fileDialog, IDX_FILE_DIRECTORY_NAME));
            SetWindowTextA(GetDlgItem(fileDialog, IDE_FILE_DIRECTORY), "C:\\Event Logs");
            SetWindowTextA(GetDlgItem(fileDialog, IDE_FILE_LINES_BUFFERED), "50");
            Press(fileDialog, button);
        });
        Pump();
        EXPECT_EQ(focus.Last(), Item(IDOK));
        const TFileAccess& logFile = Log.GetLogFile();
        if (button == IDCANCEL) {
            EXPECT_TRUE(Unchanged());
            continue;
        }
        EXPECT_EQ(logFile.useProjectDirectory, 0);
        EXPECT_STREQ(logFile.logPath->GetPath(), "C:\\Event Logs");
        EXPECT_EQ(logFile.linesBuffered, 50);
        EXPECT_EQ(logFile.enabled, 1);
        EXPECT_EQ(logFile.GetRolloverWeekDay(), 3);
    }
}

} // namespace
