// The Text menu of the running configurator: Transparency... on a drawn
// rectangle, saved with its window.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/common/ColorDialogsIds.h"
#include "shapes/Picture.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ProgramRunText : public ProgramRunFixture {};

// A rectangle drawn in a new project, Text > Transparency..., 50 typed and
// OK, then Save: the window file holds the rectangle with opacity 127.
TEST_F(ProgramRunText, SavesTheOpacityTransparencySetsOnADrawnRectangle)
{
    const std::string path = Folder.In("Plant.UUI");
    SaveNewProjectDrawnWith(Folder, path, [](ProgramUser& user, HWND window) {
        user.DrawWithTool(window, CM_TOOL_RECTANGLE, {20, 20}, {80, 60});
        user.Choose(CM_SELECT_ALL);
        user.Choose(CM_SET_TRANSPARENCY);
        // The dialog among the program's own windows, those of its frame's
        // thread, once it is set up and shown.
        const DWORD thread = GetWindowThreadProcessId(user.Frame(), nullptr);
        HWND dialog = nullptr;
        ASSERT_TRUE(ComesTrue([&] {
            dialog = testing_support::FindThreadWindow(thread, "Set Transparency");
            return dialog != nullptr && IsWindowVisible(dialog);
        })) << "Transparency... opened no dialog";
        SendDlgItemMessageA(dialog, IDE_TRANSPARENCY_PERCENT, WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>("50"));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(Closes(dialog)) << "OK did not close the dialog";
    });
    std::vector<int> opacities;
    ASSERT_TRUE(ReadSavedWindow(path, 0, [&opacities](TPicture& contents) {
        for (int i = 0; i < contents.GetCount(); ++i)
            opacities.push_back(contents.At(i)->GetOpacity());
    }));
    EXPECT_EQ(opacities, std::vector<int>{127});
}
