// The Tags menu's Find Tag command: each press opens a modeless Find Tag
// dialog of its own over the frame, and Done closes it; a closed dialog
// leaves nothing behind.

#include "FrameTesting.h"

#include "resources/app/MenuCommandIds.h"
#include "owl/Window.h"
#include "resources/dialogs/tags/FindTagDialogIds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

using FindTagCommandTest = FrameTest;

// The Find Tag dialogs the frame owns.
std::vector<HWND> FindDialogsOf(HWND frame)
{
    struct Search {
        HWND Frame;
        std::vector<HWND> Found;
    } search{frame, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM user) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(user);
            if (GetWindow(window, GW_OWNER) == s.Frame
                && GetDlgItem(window, IDB_FIND_NEXT) != nullptr
                && GetDlgItem(window, IDL_FIND_TAGS) != nullptr)
                s.Found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

void DeliverMessages()
{
    MSG message;
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

} // namespace

TEST_F(FindTagCommandTest, EachPressOpensADialogThatDoneCloses)
{
    Start();
    GiveProject({1});
    Send(CM_FIND_TAG);
    Send(CM_FIND_TAG);
    const std::vector<HWND> dialogs = FindDialogsOf(Frame->GetHandle());
    ASSERT_EQ(dialogs.size(), 2u);
    for (const HWND dialog : dialogs) {
        EXPECT_TRUE(IsWindowVisible(dialog));
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
    DeliverMessages();
    for (const HWND dialog : dialogs)
        EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(FindDialogsOf(Frame->GetHandle()).empty());
}

// Opened and closed a hundred times, the dialogs leave no window object and
// no window handle behind (Wine counts no USER objects: there the window
// objects tell).
TEST_F(FindTagCommandTest, ClosedDialogsLeaveNothingBehind)
{
    Start();
    GiveProject({1});
    const auto userObjects = [] { return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS); };
    const std::size_t objectsBefore = owl::TWindow::LiveObjects();
    const DWORD userObjectsBefore = userObjects();
    for (int round = 0; round < 100; ++round) {
        Send(CM_FIND_TAG);
        const std::vector<HWND> dialogs = FindDialogsOf(Frame->GetHandle());
        ASSERT_EQ(dialogs.size(), 1u) << round;
        ASSERT_GT(owl::TWindow::LiveObjects(), objectsBefore);
        SendMessageA(dialogs.front(), WM_COMMAND, IDOK, 0);
        ASSERT_FALSE(IsWindow(dialogs.front()));
    }
    // Each dialog is deleted once the message that closed it is done.
    for (int wait = 0; wait < 20 && owl::TWindow::LiveObjects() != objectsBefore; ++wait)
        DeliverMessages();
    EXPECT_EQ(owl::TWindow::LiveObjects(), objectsBefore);
    EXPECT_LE(userObjects(), userObjectsBefore);
}
