// The Tags menu's Find Tag command: each press opens a modeless Find Tag
// dialog of its own over the frame, and Done closes it; a closed dialog
// leaves nothing behind. What a list of Find Tag accepts with OK is
// installed as the list's Configure command installs its copy.

#include "FrameTesting.h"

#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dialogs/tags/FindListDialogs.h"
#include "editor/UndoManager.h"
#include "owl/Window.h"
#include "project/ConProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/FindTagDialogIds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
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

// A list that Find Tag's list dialog accepted with OK: a changed one takes
// the project's list's place as one undo step under the Configure command's
// label, which Undo takes back, and the project is modified; one equal to
// the project's list changes nothing and records nothing.
TEST_F(FindTagCommandTest, AListsOkInstallsAsItsConfigureCommandDoes)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        project.ClearModified();
        frame.ClearUndoHistory();
        const TSoundList* before = project.Sounds.get();
        const int count = before->GetCount();
        std::unique_ptr<TSoundList> clone(before->Clone());
        if (changed) {
            auto* horn = new TSoundItem;
            horn->SetName(L"Horn");
            horn->SetId(std::uint32_t(clone->AllocateId()));
            ASSERT_TRUE(clone->Add(horn));
        }
        const TSoundList* accepted = clone.get();
        InstallFoundList(TProjectList::Sounds, std::move(clone));

        EXPECT_EQ(project.Sounds.get(), changed ? accepted : before);
        EXPECT_EQ(project.Modified, changed ? 1 : 0);
        ASSERT_EQ(frame.GetUndoManager() != nullptr, changed);
        if (!changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo Configure Sounds\tCtrl+Z");
        frame.Undo();
        EXPECT_EQ(project.Sounds->GetCount(), count);
    }
}
