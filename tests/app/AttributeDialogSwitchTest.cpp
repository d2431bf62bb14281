// The two dynamic attributes dialogs the frame runs for Edit Dynamic
// Attributes: the project's option chooses one, and each one's switch to
// the other applies what was edited, sets the option and opens the other
// afresh on the result, so that every dialog's edits stay; the whole edit
// is one step.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "graphics/model/Graphic.h"
#include "project/MMIProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The shown attribute dialog of the thread: the newer one has a status
// line, the older one an operator Edit button and none.
HWND ShownAttributeDialog(bool older)
{
    for (const HWND window : testing_support::ThreadWindows(GetCurrentThreadId())) {
        if (!IsWindowVisible(window) || GetDlgItem(window, IDL_GDA_ENGINE) == nullptr)
            continue;
        const bool hasStatus = GetDlgItem(window, IDT_GDA_STATUS) != nullptr;
        if (older != hasStatus)
            return window;
    }
    return nullptr;
}

bool IsTicked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

} // namespace

TEST_F(FrameTest, EachAttributeDialogSwitchesToTheOtherKeepingItsEdits)
{
    StartWithoutProject();
    TConDrawWindow* window = GiveProject({1}).front();
    window->GetContents()->Add(new TRectangle(10, 10, 40, 30, 1));
    SelectAt(*window, {0});
    Frame->ActivateDrawWindow(0, 1);
    CurrentProject->SetDAEditorStyle(1);

    // A new rectangle beeps. Older: Beep cleared, then the switch. Newer:
    // Beep still clear, Ctrl ticked, then its switch. Older again: Beep
    // clear and Ctrl ticked, OK.
    int step = 0;
    std::vector<bool> seen;
    const auto run = [&](bool older, int stepToRun, const std::function<void(HWND)>& action) {
        return std::make_unique<testing_support::WhenShown>(
            "an attribute dialog",
            [&step, older, stepToRun] {
                return step == stepToRun ? ShownAttributeDialog(older) : nullptr;
            },
            [&step, action](HWND dialog) {
                action(dialog);
                ++step;
            });
    };
    ASSERT_NE(window->GetContents()->At(0)->TestFlags(0x2000), 0);
    const auto first = run(true, 0, [&](HWND dialog) {
        testing_support::Click(GetDlgItem(dialog, IDX_DA_BEEP));
        SendMessageA(dialog, WM_COMMAND, CM_DA_USE_NEWER_EDITOR, 0);
    });
    const auto second = run(false, 1, [&](HWND dialog) {
        seen.push_back(!IsTicked(dialog, IDX_GDA_BEEP));
        seen.push_back(CurrentProject->GetDAEditorStyle() == 0);
        testing_support::Click(GetDlgItem(dialog, IDX_GDA_CTRL));
        SendMessageA(dialog, WM_COMMAND, CM_GDA_USE_OLDER_DIALOGS, 0);
    });
    const auto third = run(true, 2, [&](HWND dialog) {
        seen.push_back(!IsTicked(dialog, IDX_DA_BEEP));
        seen.push_back(IsTicked(dialog, IDX_DA_CTRL));
        seen.push_back(CurrentProject->GetDAEditorStyle() == 1);
        testing_support::Press(dialog, IDOK);
    });
    Send(CM_EDIT_DYNAMIC_ATTRIBUTES);

    EXPECT_EQ(step, 3);
    EXPECT_EQ(seen, std::vector<bool>(5, true));
    const TGraphic& rectangle = *window->GetContents()->At(0);
    EXPECT_EQ(rectangle.TestFlags(0x2000), 0);
    EXPECT_EQ(rectangle.GetOptionWord2(), 2);
    EXPECT_EQ(CurrentProject->GetDAEditorStyle(), 1);
    EXPECT_EQ(UndoSteps(*Frame), 1u);
}
