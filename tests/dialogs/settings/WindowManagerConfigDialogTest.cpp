// The window manager's entry dialog on managers whose triggers watch engine
// Mixer's items: the names OK accepts and refuses (another manager's name
// in any letter case, but not the manager's own), the trigger it requires,
// the trigger text after the trigger dialog's OK and Cancel, and the window
// action edited on a clone.

#include "dialogs/settings/WindowManagerConfigDialog.h"

#include "dynattr/Trigger.h"
#include "foundation/text/VantikString.h"
#include "project/Drawings.h"
#include "project/WindowManager.h"
#include "resources/dialogs/dynattr/DynAttrPopWindowDialogIds.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "tags/ItemTypes.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/WindowPropertiesFor.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using testing_support::Click;
using testing_support::MixerItems;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WhenShown;
using testing_support::WideTextOf;
using testing_support::WindowPropertiesFor;

namespace {

constexpr const char* WmConfigTitle = "Window Manager Configuration";

// A list holding Pump (id 0) and Horn (id 1), both with a trigger on Count.
class WindowManagerConfigDialogTest : public testing::Test {
  protected:
    WindowManagerConfigDialogTest()
    {
        Mixer.AddItem("Count", 11, itInteger);
        for (const wchar_t* name : {L"Pump", L"Horn"})
            List.Add(NewManager(name).release());
        auto* window = new TMMIDrawWindow(nullptr, WindowPropertiesFor(L"Boiler", 7).get());
        window->Attr().Style = WS_POPUP;
        EXPECT_TRUE(window->Create());
        Windows.Add(window);
    }

    std::unique_ptr<TWindowManager> NewManager(const wchar_t* name, bool configured = true)
    {
        auto manager = std::make_unique<TWindowManager>();
        manager->GetName().Assign(name, 0);
        manager->SetId(std::uint32_t(List.TakeId()));
        if (configured)
            manager->GetTrigger()->TagSlot().reset(Mixer.NewTagOf("Count"));
        return manager;
    }

    // OK on the manager with the name typed; the dialog was refused when it
    // is still open.
    bool Accepts(TWindowManager& manager, int mode, const wchar_t* name)
    {
        TWindowManagerConfigDialog dialog(nullptr, List, manager, Windows, mode);
        EXPECT_TRUE(dialog.Create());
        SetDlgItemTextW(dialog.GetHandle(), IDE_WINDOW_MANAGER_NAME, name);
        Press(dialog, IDOK);
        LastTriggerButton = nullptr;
        const bool closed = !dialog.IsWindow();
        if (!closed) {
            LastDialog = dialog.GetHandle();
            LastNameEdit = dialog.GetDlgItem(IDE_WINDOW_MANAGER_NAME);
            LastTriggerButton = dialog.GetDlgItem(IDB_WINDOW_MANAGER_TRIGGER);
            dialog.Destroy();
        }
        return closed;
    }

    static std::string TextOfTrigger(const TWindowManager& manager)
    {
        TVantikString text(0);
        manager.GetTrigger()->Describe(text);
        return text.GetText() != nullptr ? text.GetText() : "";
    }

    MixerItems Mixer;
    TWindowManagerList List;
    TDrawings Windows;
    BalloonRecorder Balloons;
    HWND LastDialog = nullptr;
    HWND LastNameEdit = nullptr;
    HWND LastTriggerButton = nullptr;
};

} // namespace

// The dialog shows the manager's name, limited to 40 characters, and its
// trigger's text, limited to 79.
TEST_F(WindowManagerConfigDialogTest, ShowsTheManager)
{
    TWindowManager& pump = *List.FindById(0);
    TWindowManagerConfigDialog dialog(nullptr, List, pump, Windows, 1);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), WmConfigTitle);
    EXPECT_EQ(dialog.GetHelpContextId(-1), 80897);
    EXPECT_EQ(WideTextOf(dialog.GetDlgItem(IDE_WINDOW_MANAGER_NAME)), L"Pump");
    EXPECT_EQ(SendMessageW(dialog.GetDlgItem(IDE_WINDOW_MANAGER_NAME), EM_GETLIMITTEXT, 0, 0), 40);
    EXPECT_EQ(SendMessageW(dialog.GetDlgItem(IDE_WINDOW_MANAGER_TRIGGER), EM_GETLIMITTEXT, 0, 0),
              79);
    EXPECT_FALSE(TextOfTrigger(pump).empty());
    EXPECT_EQ(TextOf(dialog.GetDlgItem(IDE_WINDOW_MANAGER_TRIGGER)), TextOfTrigger(pump));
    dialog.Destroy();
}

// The name test leaves the manager itself out: its own name in another
// letter case is accepted, another manager's name in any case is refused
// with the box at the name edit; the typed name is stored either way.
TEST_F(WindowManagerConfigDialogTest, NamesOkAcceptsAndRefuses)
{
    const struct {
        const char* Case;
        int Mode;
        const wchar_t* Typed;
        bool Accepted;
    } cases[] = {
        {"unchanged", 1, L"Pump", true},        {"own name in capitals", 1, L"PUMP", true},
        {"three spaces", 1, L"   ", true},      {"another's name in other case", 1, L"horn", false},
        {"a new name", 1, L"Pump Start", true}, {"add with a listed name", 0, L"PUMP", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::unique_ptr<TWindowManager> clone(
            c.Mode == 1 ? List.FindById(0)->Clone()
                        : NewManager(L"Example Window Manager").release());
        const MessageBoxRecorder boxes;
        EXPECT_EQ(Accepts(*clone, c.Mode, c.Typed), c.Accepted);
        EXPECT_STREQ(clone->GetNameText(), c.Typed);
        EXPECT_TRUE(Balloons.Calls().empty());
        if (c.Accepted) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1U);
        EXPECT_EQ(boxes.Calls()[0].Owner, LastDialog);
        EXPECT_EQ(boxes.Calls()[0].Text, L"A Window Manager with that name already exists.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Window Manager Configuration");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_ICONSTOP | MB_OKCANCEL), UINT(MB_ICONSTOP));
    }
}

// An empty name, and then a trigger whose tag is not configured, refuse OK
// with their balloons.
TEST_F(WindowManagerConfigDialogTest, OkNeedsANameAndATrigger)
{
    const std::unique_ptr<TWindowManager> added = NewManager(L"Example Window Manager", false);
    EXPECT_FALSE(Accepts(*added, 0, L""));
    Balloons.ExpectOnlyError(LastNameEdit, WmConfigTitle, "A valid name must be specified.");
    Balloons.Clear();
    EXPECT_FALSE(Accepts(*added, 0, L"Alarm Page"));
    Balloons.ExpectOnlyError(LastTriggerButton, WmConfigTitle,
                             "A valid trigger must be specified.");
    EXPECT_STREQ(added->GetNameText(), L"Alarm Page");
}

// The trigger dialog runs on a copy under its caption: OK puts the copy in
// the manager without enabling it; Cancel keeps both the trigger and the
// text showing it, whatever was changed in the dialog.
TEST_F(WindowManagerConfigDialogTest, TriggerOkAndCancel)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const std::unique_ptr<TWindowManager> clone(List.FindById(0)->Clone());
        clone->GetTrigger()->Disable();
        const std::string before = TextOfTrigger(*clone);
        TWindowManagerConfigDialog dialog(nullptr, List, *clone, Windows, 1);
        ASSERT_TRUE(dialog.Create());
        const WhenShown edit("Window Manager Start Trigger Configuration", [ok](HWND trigger) {
            Click(GetDlgItem(trigger, IDR_TRIGGER_DISCRETE));
            Press(trigger, ok ? IDOK : IDCANCEL);
        });
        Press(dialog, IDB_WINDOW_MANAGER_TRIGGER);
        EXPECT_TRUE(edit.Done());
        EXPECT_EQ(clone->GetTrigger()->GetValueKind(),
                  ok ? TTagValueKind::Discrete : TTagValueKind::CurrentValue);
        EXPECT_EQ(clone->GetTrigger()->IsEnabled(), 0);
        const std::string shown = TextOf(dialog.GetDlgItem(IDE_WINDOW_MANAGER_TRIGGER));
        EXPECT_EQ(shown, TextOfTrigger(*clone));
        EXPECT_EQ(shown == before, !ok);
        dialog.Destroy();
    }
}

// The Windows attribute dialog edits a clone of the action: OK takes the
// appended window over, Cancel leaves the action empty.
TEST_F(WindowManagerConfigDialogTest, PopWindowOkAndCancel)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const std::unique_ptr<TWindowManager> clone(List.FindById(0)->Clone());
        TWindowManagerConfigDialog dialog(nullptr, List, *clone, Windows, 1);
        ASSERT_TRUE(dialog.Create());
        const WhenShown edit("Pop Window", [ok](HWND pop) {
            SendDlgItemMessageA(pop, IDL_POPWIN_WINDOWS, LB_SETSEL, TRUE, 0);
            Press(pop, IDB_POPWIN_APPEND);
            Press(pop, ok ? IDOK : IDCANCEL);
        });
        Press(dialog, IDB_WINDOW_MANAGER_POP_WINDOW);
        EXPECT_TRUE(edit.Done());
        const TDynAttrPopWindow& action = clone->GetWindowAction();
        ASSERT_EQ(action.GetItemCount(), ok ? 1 : 0);
        if (ok) {
            EXPECT_EQ(action.ItemAt(0)->windowId, 7U);
        }
        dialog.Destroy();
    }
}
