// The program's own services behind the lower layers' seams, as start-up
// connects them.

#include "alarms/AlarmPointMessage.h"
#include "app/Startup.h"
#include "dialogs/alarms/AlarmPointMessageDialog.h"
#include "dialogs/notices/NoInt64Dialog.h"
#include "dialogs/tags/DlgStrategyNotFoundError.h"
#include "dialogs/tags/MakeOPCNameMessageDialog.h"
#include "foundation/system/AbortLog.h"
#include "owl/Except.h"
#include "owl/Window.h"
#include "project/NoInt64Notice.h"
#include "project/ScannerProgress.h"
#include "project/StrategyNotFoundNotice.h"
#include "support/MessageBoxRecorder.h"
#include "support/SharedStateLock.h"
#include "support/TempFiles.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

using testing_support::ReadWholeFile;

namespace {

// Joins the machine-wide application data folder, the log folder and the file name; no separator
// is added before the log folder, so that constant has to bring its own.
std::string GlobalHandlerLogPath()
{
    char common[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_DEFAULT, common);
    return std::string(common) + TAbortLogWalker::LogFolder + "\\"
        + TAbortLogWalker::GlobalHandlerLog;
}

// Its WM_APP handler throws, so an exception leaves a message handler while the window is being
// sent a message. The popup style lets it be created without a parent, which a child window could
// not.
class TFailingWindow : public owl::TWindow {
  public:
    TFailingWindow() : TWindow(nullptr, "Failing") { Attr().Style = WS_POPUP; }

  private:
    LRESULT EvFail(WPARAM, LPARAM) { throw owl::TXBase("the drawing is on fire"); }

    DECLARE_RESPONSE_TABLE(TFailingWindow);
};

DEFINE_RESPONSE_TABLE1(TFailingWindow, owl::TWindow)
    EV_MESSAGE(WM_APP, EvFail),
END_RESPONSE_TABLE;

} // namespace

// The log is appended to, never emptied: other lines may stand before ours.
TEST(ProgramServices, FailureCaughtByTheKitIsLoggedAndShown)
{
    // Held until the test ends, so no other holder of this lock can append between the two reads
    // of the log.
    const SharedStateLock lock("AbortLogFolder");
    const std::string path = GlobalHandlerLogPath();
    const std::string before = ReadWholeFile(path);
    TFailingWindow window;
    ASSERT_TRUE(window.Create());
    MessageBoxRecorder boxes;
    // SendMessage returns only after the handler has ended, so the box and the log line can be
    // checked at once.
    window.SendMessage(WM_APP);

    ASSERT_EQ(boxes.Calls().size(), 1u);
    const TMessageBoxCall& box = boxes.Calls()[0];
    EXPECT_EQ(box.Caption, L"Fatal Error");
    // The mask leaves only the icon bits: flags of 0x1010 would give 0x10, which is MB_ICONSTOP.
    EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    const std::wstring& text = box.Text;
    EXPECT_NE(text.find(L"TFailingWindow"), std::wstring::npos);
    EXPECT_NE(text.find(L"the drawing is on fire"), std::wstring::npos);

    const std::string after = ReadWholeFile(path);
    // Stops the test if the log did not grow, since substr throws when its start lies past the
    // end.
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(after.substr(0, before.size()), before);
    // The growth must be exactly one entry, the box's text and a line end. Copying wide characters
    // one by one into a narrow string keeps only plain ASCII intact.
    EXPECT_EQ(after.substr(before.size()), std::string(text.begin(), text.end()) + "\r\n");
}

TEST(ProgramServices, ProjectShowsTheProgramsDialogs)
{
    // The four seams are process-wide, so their earlier values are kept here and put back at the
    // end. The checks between are EXPECT, not ASSERT, so a failed one does not skip that.
    const TStrategyNotFoundNotice strategyNotice = GetStrategyNotFoundNotice();
    const TScannerProgressMaker progressMaker = GetScannerProgressMaker();
    const TNoInt64Notice int64Notice = GetNoInt64Notice();
    const TAlarmPointMessageMaker messageMaker = GetAlarmPointMessageMaker();
    ConnectProgramDialogs();
    EXPECT_EQ(GetStrategyNotFoundNotice(), &ShowStrategyNotFoundError);
    EXPECT_EQ(GetScannerProgressMaker(), &MakeScannerProgressBox);
    EXPECT_EQ(GetNoInt64Notice(), &ShowNoInt64Notice);
    EXPECT_EQ(GetAlarmPointMessageMaker(), &MakeAlarmPointMessageDialog);
    SetStrategyNotFoundNotice(strategyNotice);
    SetScannerProgressMaker(progressMaker);
    SetNoInt64Notice(int64Notice);
    SetAlarmPointMessageMaker(messageMaker);
}
