// What a command keeps across its modal dialog. Should the project be
// closed and another opened, or the edited object replaced, while a
// Configure dialog is up, its OK installs nothing, records nothing and
// marks nothing; so too Window Properties of a window deleted meanwhile.
// Should the graphic an editing dialog edits be deleted meanwhile, the
// dialog ends as Cancel with the deletion undone: the graphic is back, and
// no step of the edit is left.

#include "FrameTesting.h"

#include "alarms/EventMessageLog.h"
#include "controls/DACombo.h"
#include "editor/ConDrawWindow.h"
#include "logs/FileAccess.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/alarms/MessageLogDialogIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

using testing_support::Press;
using testing_support::WhenShown;

TEST_F(FrameTest, AConfigureDialogInstallsNothingOnceItsProjectOrObjectWent)
{
    const struct {
        const char* What;
        std::function<void()> Change;
    } cases[] = {
        {"the project closed and another opened",
         [this] {
             Send(CM_CLOSE_PROJECT);
             GiveProject({1});
             Frame->ActivateDrawWindow(0, 1);
         }},
        {"the event log replaced",
         [this] { Frame->Project()->EventLog = std::make_unique<TEventMessageLog>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        StartWithoutProject();
        GiveProject({1});
        Frame->ActivateDrawWindow(0, 1);
        const TEventMessageLog* installed = nullptr;
        WhenShown driver("Event Log Configuration", [&](HWND dialog) {
            testing_support::Click(GetDlgItem(dialog, IDX_MESSAGE_LOG_ENABLED));
            c.Change();
            installed = Frame->Project()->EventLog.get();
            Press(dialog, IDOK);
        });
        const MessageBoxRecorder boxes;
        Send(CM_CONFIGURE_EVENT_LOG);
        ASSERT_TRUE(driver.Done());
        const TConProject& project = *Frame->Project();
        EXPECT_EQ(project.EventLog.get(), installed);
        EXPECT_EQ(project.EventLog->GetLogFile().enabled, 0);
        EXPECT_EQ(project.Modified, 0);
        EXPECT_EQ(UndoSteps(*Frame), 0u);
    }
}

TEST_F(FrameTest, WindowPropertiesInstallNothingOnceTheWindowWasDeleted)
{
    StartWithoutProject();
    TConDrawWindow& window = *GiveProject({1}, {L"Boiler"})[0];
    Frame->ActivateDrawWindow(0, 1);
    TConProject& project = *Frame->Project();
    RunCommandDialog(
        *Frame, CM_WINDOW_PROPERTIES, "Window Properties",
        [&](HWND dialog) {
            SetDlgItemTextA(dialog, IDE_WINPROP_NAME, "Pumps");
            // As Delete Window leaves it: out of the project, kept for Undo.
            project.Drawings->Remove(&window);
            project.DeletedWindows->Add(&window);
        },
        IDOK);
    EXPECT_EQ(std::wstring(window.GetProperties()->Name), L"Boiler");
    EXPECT_EQ(project.Modified, 0);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
}

TEST_F(FrameTest, AnEditingDialogWhoseGraphicWasDeletedEndsAsCancel)
{
    const struct {
        const char* What;
        const char* Caption;
        std::function<TGraphic*(TConDrawWindow&)> Make;
    } cases[] = {
        {"a rectangle's dynamic attributes", "Graphic Dynamic Attributes",
         [](TConDrawWindow&) { return new TRectangle(10, 10, 40, 30, 1); }},
        {"a combo box's dialog", "ComboBox Dynamic Attributes",
         [](TConDrawWindow& window) { return new TDACombo(&window, 10, 10, 90, 30, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        StartWithoutProject();
        TConDrawWindow& window = *GiveProject({1})[0];
        TGraphic* graphic = c.Make(window);
        window.GetContents()->Add(graphic);
        SelectAt(window, {0});
        Frame->ActivateDrawWindow(0, 1);
        int leftWhileUp = -1;
        WhenShown driver(c.Caption, [&](HWND dialog) {
            Send(CM_DELETE);
            leftWhileUp = window.GetContents()->GetCount();
            Press(dialog, IDOK);
        });
        const MessageBoxRecorder boxes;
        Send(CM_EDIT_DYNAMIC_ATTRIBUTES);
        ASSERT_TRUE(driver.Done());
        EXPECT_EQ(leftWhileUp, 0) << "the graphic was not deleted";
        ASSERT_EQ(window.GetContents()->GetCount(), 1);
        EXPECT_EQ(window.GetContents()->At(0), graphic);
        EXPECT_EQ(UndoSteps(*Frame), 0u);
        Frame->Redo();
        EXPECT_EQ(window.GetContents()->GetCount(), 0) << "Redo deletes it again";
        Frame->Undo();
        EXPECT_EQ(window.GetContents()->GetCount(), 1);
    }
}
