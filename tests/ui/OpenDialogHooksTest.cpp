// The open dialog's hooks are called by the system's dialog: what fails in
// them is caught there and reported, and the dialog's own processing runs.

#include "ui/OpenDialogHooks.h"

#include "owl/Except.h"
#include "support/FailureReportRecorder.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <dlgs.h>

namespace {

// Stands in for the open dialog: a window whose file-name field leads out of
// the folder, so that OK asks for a message box.
class TFileNameWindow {
  public:
    TFileNameWindow()
        : Handle(CreateWindowExA(0, "STATIC", "Open", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr))
    {
        CreateWindowExA(0, "EDIT", "C:\\elsewhere.uui", WS_CHILD, 0, 0, 150, 20, Handle,
                        reinterpret_cast<HMENU>(edt1), GetModuleHandleA(nullptr), nullptr);
    }
    ~TFileNameWindow() { DestroyWindow(Handle); }
    TFileNameWindow(const TFileNameWindow&) = delete;
    TFileNameWindow& operator=(const TFileNameWindow&) = delete;

    HWND Handle;
};

} // namespace

TEST(OpenDialogHooks, FailureIsReportedAndLeftToTheDialog)
{
    TFileNameWindow dialog;
    FailureReportRecorder reports;
    SetMessageBoxTestHook([](const TMessageBoxCall&) -> int { throw owl::TXOutOfMemory(); });
    const UINT_PTR answer = SameFolderOpenHook(dialog.Handle, WM_COMMAND, IDOK, 0);
    InstallUnexpectedMessageBoxHook();
    EXPECT_EQ(answer, UINT_PTR(FALSE)) << "the dialog's own processing runs";
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_NE(reports.Reports()[0].find("open dialog hook"), std::string::npos);
    EXPECT_NE(reports.Reports()[0].find("Out of memory"), std::string::npos);
}
