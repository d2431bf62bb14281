// "Bring Window To Front": the open windows' names in order with the first
// selected; OK and a double click hand back the first window of the chosen
// name; nothing chosen, or an empty list, hands back null.

#include "dialogs/common/OpenWindowListDialog.h"

#include "project/Drawings.h"
#include "resources/dialogs/common/OpenWindowListDialogIds.h"

#include "support/DialogDriving.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A non-null marker that is never dereferenced; it differs from null and from every real window,
// so a test can tell a null written by the dialog from nothing written.
TMMIDrawWindow* const WindowListUnset = reinterpret_cast<TMMIDrawWindow*>(1);

// Members are destroyed in reverse order, so the dialog goes before the list, the result slot and
// the windows it was given pointers to.
class OpenWindowListDialogTest : public testing::Test {
  protected:
    // A failed ASSERT here leaves only this method, not the calling test. Windows from an earlier
    // call stay in both containers, so Owned's indexes match the captions only if nothing was
    // added before.
    void Open(std::initializer_list<const wchar_t*> captions)
    {
        int id = 0;
        for (const wchar_t* caption : captions) {
            const auto properties = WindowPropertiesFor(caption, ++id);
            Owned.push_back(std::make_unique<TMMIDrawWindow>(nullptr, properties.get()));
            // The list finds a window by the caption its window shows.
            ASSERT_TRUE(Owned.back()->Create());
            Windows.Add(Owned.back().get());
        }
        Dialog = std::make_unique<TOpenWindowListDialog>(nullptr, &Windows, &Chosen);
        ASSERT_TRUE(Dialog->Create());
        List = Dialog->GetDlgItem(IDL_OPEN_WINDOW_LIST);
    }

    std::vector<std::unique_ptr<TMMIDrawWindow>> Owned;
    TSubDrawings Windows;
    TMMIDrawWindow* Chosen = WindowListUnset;
    std::unique_ptr<TOpenWindowListDialog> Dialog;
    HWND List = nullptr;
};

} // namespace

TEST_F(OpenWindowListDialogTest, ListsTheNamesInOrderAndOkTakesTheSelected)
{
    Open({L"Pumps", L"Boiler", L"Tanks"});
    EXPECT_EQ((std::vector<std::string>{"Pumps", "Boiler", "Tanks"}), ListEntries(List));
    EXPECT_EQ(0, SendMessageA(List, LB_GETCURSEL, 0, 0));
    // LB_SETCURSEL sends the dialog no LBN_SELCHANGE, so OK has to work from the list's current
    // selection.
    SendMessageA(List, LB_SETCURSEL, 2, 0);
    Press(*Dialog, IDOK);
    EXPECT_EQ(Owned[2].get(), Chosen);
    EXPECT_FALSE(IsWindow(List));
}

TEST_F(OpenWindowListDialogTest, TheSameNameFindsTheFirstWindowOfIt)
{
    Open({L"Pumps", L"Tanks", L"Tanks"});
    // Row 2 is the second "Tanks", yet the lookup by name stops at the first, Owned[1].
    SendMessageA(List, LB_SETCURSEL, 2, 0);
    Press(*Dialog, IDOK);
    EXPECT_EQ(Owned[1].get(), Chosen);
}

TEST_F(OpenWindowListDialogTest, NothingChosenOrNoWindowsGiveNull)
{
    Open({});
    EXPECT_TRUE(ListEntries(List).empty());
    Press(*Dialog, IDOK);
    EXPECT_EQ(nullptr, Chosen);

    // The first half left null here, which would let the second pass without a write.
    Chosen = WindowListUnset;
    Open({L"Pumps"});
    // Index -1 removes the selection the dialog starts with.
    SendMessageA(List, LB_SETCURSEL, WPARAM(-1), 0);
    Press(*Dialog, IDOK);
    EXPECT_EQ(nullptr, Chosen);
}

TEST_F(OpenWindowListDialogTest, ADoubleClickChoosesAndCloses)
{
    Open({L"Pumps", L"Boiler"});
    SendMessageA(List, LB_SETCURSEL, 1, 0);
    SendMessageA(Dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDL_OPEN_WINDOW_LIST, LBN_DBLCLK),
                 LPARAM(List));
    EXPECT_EQ(Owned[1].get(), Chosen);
    // The choice is stored during the notification, but the window goes only once Pump has run the
    // queued messages.
    EXPECT_TRUE(IsWindow(List));
    Pump();
    EXPECT_FALSE(IsWindow(List));
    EXPECT_EQ(Owned[1].get(), Chosen);
}
