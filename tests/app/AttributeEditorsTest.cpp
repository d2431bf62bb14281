// The editors of single attributes the frame installs for the dialogs that
// list attributes: present while the frame lives, and a kind without an
// editor of its own shows its name in a box captioned by its family; the
// kinds with an editor open it modally.

#include "FrameTesting.h"

#include "app/AttributeEditors.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/AttributeEditor.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST_F(FrameTest, AttributeEditorsAreInstalledWhileTheFrameLives)
{
    ASSERT_EQ(GetAttributeEditor(), nullptr);
    StartWithoutProject();
    EXPECT_EQ(GetAttributeEditor(), &RunAttributeEditor);
    Frame.reset();
    EXPECT_EQ(GetAttributeEditor(), nullptr);
}

TEST_F(FrameTest, AKindWithoutAnEditorShowsItsNameAndCountsAsCancelled)
{
    StartWithoutProject();
    const struct {
        TAttrFamily Family;
        int Kind;
        std::function<TDynamicAttr*()> Make;
        const wchar_t* Name;
        const wchar_t* Caption;
    } cases[] = {
        {TAttrFamily::EngineDriven, 9, [] { return new TDynAttrRotate; },
         L"Horizontal Percent Fill", L"CDDA"},
        {TAttrFamily::OperatorDriven, AlarmAckKind, [] { return new TDynAttrUploadRecipe; },
         L"Alarm Ack", L"ODDA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::unique_ptr<TDynamicAttr> attr(c.Make());
        MessageBoxRecorder boxes;
        EXPECT_FALSE(GetAttributeEditor()(c.Family, c.Kind, *attr, Frame.get()));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, c.Name);
        EXPECT_EQ(boxes.Calls()[0].Caption, c.Caption);
        EXPECT_EQ(boxes.Calls()[0].Owner, Frame->GetHandle());
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
}

TEST_F(FrameTest, VisibilityAndRotateOpenTheirEditors)
{
    StartWithoutProject();
    const struct {
        int Kind;
        std::function<TDynamicAttr*()> Make;
        const char* Caption;
    } cases[] = {
        {VisibilityBlinkKind, [] { return new TDynAttrVisibleBlink; },
         "Dynamic Attribute - Visibility/Blink"},
        {RotateKind, [] { return new TDynAttrRotate; }, "Dynamic Attribute - Rotate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        const std::unique_ptr<TDynamicAttr> attr(c.Make());
        testing_support::WhenShown cancel(
            c.Caption, [](HWND dialog) { testing_support::Press(dialog, IDCANCEL); });
        EXPECT_FALSE(GetAttributeEditor()(TAttrFamily::EngineDriven, c.Kind, *attr, Frame.get()));
        EXPECT_TRUE(cancel.Done());
    }
}
