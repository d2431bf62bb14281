// Text > Transparency... on the active draw window's selection: refused
// without one; Cancel gives every graphic the preview faded its opacity
// back, the members of a selected group included, however they differed;
// OK keeps the new opacities and marks the window modified.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/common/ColorDialogsIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::Press;
using testing_support::Type;
using testing_support::WhenShown;

class TransparencyCommandTest : public FrameTest {
  protected:
    // A rectangle of opacity 128 (place 0) and a group holding one of
    // opacity 90 (place 1), both selected.
    TConDrawWindow& Open()
    {
        StartWithoutProject();
        TConDrawWindow& window = *GiveProject({1}).front();
        Frame->ActivateDrawWindow(0, 1);
        auto* rectangle = new TRectangle(10, 10, 60, 40, 1);
        rectangle->SetOpacity(128);
        window.GetContents()->Add(rectangle);
        auto* group = new TPicture(1);
        auto* member = new TRectangle(80, 10, 120, 40, 1);
        member->SetOpacity(90);
        group->Add(member);
        window.GetContents()->Add(group);
        Member = member;
        SelectAt(window, {0, 1});
        window.ClearModified();
        return window;
    }

    std::vector<int> Opacities(TConDrawWindow& window) const
    {
        return {window.GetContents()->At(0)->GetOpacity(),
                window.GetContents()->At(1)->GetOpacity(), Member->GetOpacity()};
    }

    // Sends the command while the dialog takes the percentage and ends
    // with the button.
    void SendAnswering(const char* percent, int button)
    {
        WhenShown dialog(
            "Set Transparency",
            [percent, button](HWND box) {
                const HWND edit = GetDlgItem(box, IDE_TRANSPARENCY_PERCENT);
                SendMessageA(edit, EM_SETSEL, 0, -1);
                Type(edit, percent);
                Press(box, button);
            },
            [](HWND box) { return GetDlgItem(box, IDC_TRANSPARENCY_SLIDER) != nullptr; });
        Send(CM_SET_TRANSPARENCY);
        EXPECT_TRUE(dialog.Done()) << "Set Transparency was not shown";
    }

    TGraphic* Member = nullptr;
};

} // namespace

TEST_F(TransparencyCommandTest, CancelRestoresEveryGraphicTheDialogChanged)
{
    TConDrawWindow& window = Open();
    SendAnswering("30", IDCANCEL);
    EXPECT_EQ(Opacities(window), (std::vector<int>{128, 255, 90}));
    EXPECT_EQ(window.IsModified(), 0);
}

TEST_F(TransparencyCommandTest, OkKeepsTheOpacitiesAndMarksTheWindow)
{
    TConDrawWindow& window = Open();
    SendAnswering("30", IDOK);
    EXPECT_EQ(Opacities(window), (std::vector<int>{178, 178, 178}));
    EXPECT_NE(window.IsModified(), 0);
}

TEST_F(TransparencyCommandTest, NothingSelectedIsRefused)
{
    TConDrawWindow& window = Open();
    SelectAt(window, {});
    MessageBoxRecorder boxes;
    Send(CM_SET_TRANSPARENCY);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"No object selected");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Set Transparency");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT{MB_ICONSTOP});
    EXPECT_EQ(boxes.Calls()[0].Owner, Frame->GetHandle());
}
