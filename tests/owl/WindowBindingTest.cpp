// How the kit finds each handle's object: every attached control gets its
// own messages and its class's procedure gets the rest; a handle that has
// gone finds no object; a window made while another is being created finds
// its own.

#include "ControlsTestIds.h"

#include "owl/Control.h"
#include "owl/Dialog.h"
#include "owl/Edit.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT WhoAreYou = WM_USER + 40;

// A control of any system class that answers one message of its own and
// notes each text it is given before its class stores it.
class TProbeControl : public owl::TControl {
  public:
    TProbeControl(owl::TWindow* parent, int id, const char* className, DWORD style)
        : TControl(parent, id, "", 0, 0, 80, 20), ClassName(className)
    {
        Attr().Style |= style;
    }

    std::vector<std::string> TextsSeen;

  protected:
    const char* GetClassName() const override { return ClassName; }

  private:
    LRESULT EvWhoAreYou(WPARAM, LPARAM) { return GetId(); }
    // Attached controls get their messages in UTF-16.
    LRESULT EvSetText(WPARAM wParam, LPARAM lParam)
    {
        const std::wstring text(reinterpret_cast<const wchar_t*>(lParam));
        TextsSeen.emplace_back(text.begin(), text.end());
        return DefaultProcessing({WM_SETTEXT, 0, WM_SETTEXT, wParam, lParam});
    }

    const char* ClassName;

    DECLARE_RESPONSE_TABLE(TProbeControl);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TProbeControl, owl::TControl)
    EV_MESSAGE(WhoAreYou, EvWhoAreYou),
    EV_MESSAGE(WM_SETTEXT, EvSetText),
END_RESPONSE_TABLE;
// clang-format on

class TPopup : public owl::TWindow {
  public:
    explicit TPopup(const char* title) : TWindow(nullptr, title) { Attr().Style = WS_POPUP; }
};

} // namespace

TEST(KitWindowBinding, EachAttachedControlGetsItsOwnMessagesAndItsClassTheRest)
{
    TPopup parent("Kit binding: attached controls");
    TProbeControl first(&parent, 101, "EDIT", ES_AUTOHSCROLL);
    TProbeControl second(&parent, 102, "EDIT", ES_AUTOHSCROLL);
    TProbeControl check(&parent, 103, "BUTTON", BS_AUTOCHECKBOX);
    ASSERT_TRUE(parent.Create());

    for (TProbeControl* control : {&first, &second, &check}) {
        SCOPED_TRACE(control->GetId());
        EXPECT_EQ(owl::TWindow::GetWindowPtr(*control), control);
        EXPECT_EQ(control->SendMessage(WhoAreYou), control->GetId());
        const std::string text = "text of " + std::to_string(control->GetId());
        SetWindowTextA(*control, text.c_str());
        EXPECT_EQ(control->TextsSeen, std::vector<std::string>{text});
        EXPECT_EQ(testing_support::TextOf(*control), text);
    }

    // Messages no table handles reach each control's own class.
    first.SendMessage(EM_SETLIMITTEXT, 7);
    second.SendMessage(EM_SETLIMITTEXT, 9);
    check.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(first.SendMessage(EM_GETLIMITTEXT), 7);
    EXPECT_EQ(second.SendMessage(EM_GETLIMITTEXT), 9);
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), BST_CHECKED);
}

TEST(KitWindowBinding, AHandleThatHasGoneFindsNoObject)
{
    TPopup parent("Kit binding: handles gone");
    TProbeControl edit(&parent, 101, "EDIT", 0);
    ASSERT_TRUE(parent.Create());

    // A control destroyed under its object, then made again.
    const HWND destroyed = edit.GetHandle();
    DestroyWindow(destroyed);
    EXPECT_EQ(owl::TWindow::GetWindowPtr(destroyed), nullptr);
    EXPECT_EQ(edit.GetHandle(), nullptr);
    ASSERT_TRUE(edit.Create());
    EXPECT_EQ(owl::TWindow::GetWindowPtr(edit), &edit);
    EXPECT_EQ(edit.SendMessage(WhoAreYou), 101);
    edit.SendMessage(EM_SETLIMITTEXT, 4);
    EXPECT_EQ(edit.SendMessage(EM_GETLIMITTEXT), 4);

    // A window the kit never bound has no object.
    const HWND plain = CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 10, 10, parent, HMENU(102),
                                     nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(owl::TWindow::GetWindowPtr(plain), nullptr);

    // A window of the kit's own class.
    const HWND parentHandle = parent.GetHandle();
    const HWND editHandle = edit.GetHandle();
    parent.Destroy();
    EXPECT_EQ(owl::TWindow::GetWindowPtr(parentHandle), nullptr);
    EXPECT_EQ(owl::TWindow::GetWindowPtr(editHandle), nullptr);
}

// A control the kit does not route sees no end of its own: it is forgotten
// with its dialog, or with its object when that goes first.
TEST(KitWindowBinding, AnUnroutedControlIsForgottenWithItsDialogOrItsObject)
{
    owl::TDialog dialog(nullptr, IDD_CTL_VALIDATE);
    owl::TEdit withDialog(&dialog, IDE_CTL_RANGE);
    auto withObject = std::make_unique<owl::TEdit>(&dialog, IDE_CTL_FILTER);
    withDialog.SetRouted(false);
    withObject->SetRouted(false);
    ASSERT_TRUE(dialog.Create());
    const HWND dialogsEdit = withDialog.GetHandle();
    const HWND objectsEdit = withObject->GetHandle();
    ASSERT_EQ(owl::TWindow::GetWindowPtr(dialogsEdit), &withDialog);
    ASSERT_EQ(owl::TWindow::GetWindowPtr(objectsEdit), withObject.get());

    withObject.reset();
    EXPECT_EQ(owl::TWindow::GetWindowPtr(objectsEdit), nullptr);
    EXPECT_EQ(owl::TWindow::GetWindowPtr(dialogsEdit), &withDialog);
    dialog.Destroy();
    EXPECT_EQ(owl::TWindow::GetWindowPtr(dialogsEdit), nullptr);
    EXPECT_EQ(withDialog.GetHandle(), nullptr);
}

namespace {

// Makes a child window of the kit while its own creation is under way, and
// notes which objects each handle found at that time.
class TNestingWindow : public owl::TWindow {
  public:
    class TInner : public owl::TWindow {
      public:
        explicit TInner(owl::TWindow* parent) : TWindow(parent) {}
        owl::TWindow* FoundForItself = nullptr;
        owl::TWindow* FoundForParent = nullptr;

      private:
        LRESULT EvCreate(WPARAM, LPARAM)
        {
            FoundForItself = GetWindowPtr(Handle);
            FoundForParent = GetWindowPtr(::GetParent(Handle));
            return 0;
        }

        DECLARE_RESPONSE_TABLE(TInner);
    };

    TNestingWindow() : TWindow(nullptr, "Kit binding: nested creation"), Inner(this)
    {
        Attr().Style = WS_POPUP;
        Inner.Attr().Style = WS_CHILD;
    }

    TInner Inner;
    owl::TWindow* FoundForItselfAfterInner = nullptr;

  private:
    LRESULT EvCreate(WPARAM, LPARAM)
    {
        if (!Inner.Create())
            return -1;
        FoundForItselfAfterInner = GetWindowPtr(Handle);
        return 0;
    }

    DECLARE_RESPONSE_TABLE(TNestingWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TNestingWindow::TInner, owl::TWindow)
    EV_MESSAGE(WM_CREATE, EvCreate),
END_RESPONSE_TABLE;

DEFINE_RESPONSE_TABLE1(TNestingWindow, owl::TWindow)
    EV_MESSAGE(WM_CREATE, EvCreate),
END_RESPONSE_TABLE;
// clang-format on

} // namespace

TEST(KitWindowBinding, AWindowMadeWhileAnotherIsCreatedFindsItsOwnObject)
{
    TNestingWindow outer;
    ASSERT_TRUE(outer.Create());
    ASSERT_NE(outer.Inner.GetHandle(), nullptr);
    EXPECT_EQ(outer.Inner.FoundForItself, &outer.Inner);
    EXPECT_EQ(outer.Inner.FoundForParent, &outer);
    EXPECT_EQ(outer.FoundForItselfAfterInner, &outer);
    EXPECT_EQ(owl::TWindow::GetWindowPtr(outer.Inner), &outer.Inner);
    EXPECT_EQ(owl::TWindow::GetWindowPtr(outer), &outer);
}
