// The window chooser: the captions of the project's windows in its list;
// OK puts the chosen ones, in the project's order, in place of what the
// result set held; Cancel leaves the result set alone.

#include "dialogs/settings/ShowAllWindowsDialog.h"

#include "project/Drawings.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"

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

class ShowAllWindowsDialogTest : public testing::Test {
  protected:
    ShowAllWindowsDialogTest()
    {
        int id = 0;
        for (const wchar_t* caption : {L"Pumps", L"Boiler", L"Tanks"}) {
            const auto properties = WindowPropertiesFor(caption, ++id);
            Owned.push_back(std::make_unique<TMMIDrawWindow>(nullptr, properties.get()));
            Windows.Add(Owned.back().get());
        }
    }

    // The dialog open, modeless, with the entries at those places of its
    // list chosen, then closed with the button.
    void Choose(std::initializer_list<int> entries, int button)
    {
        TShowAllWindowsDialog dialog(nullptr, &Windows, &Result);
        ASSERT_TRUE(dialog.Create());
        const HWND list = dialog.GetDlgItem(IDL_ALL_WINDOWS);
        Listed = ListEntries(list);
        for (const int entry : entries)
            SendMessageA(list, LB_SETSEL, TRUE, entry);
        Press(dialog, button);
    }

    std::vector<TMMIDrawWindow*> Chosen() const
    {
        std::vector<TMMIDrawWindow*> chosen;
        for (int index = 0; index < Result.Count(); ++index)
            chosen.push_back(Result.At(index));
        return chosen;
    }

    std::vector<std::unique_ptr<TMMIDrawWindow>> Owned;
    TSubDrawings Windows;
    TSubDrawings Result;
    std::vector<std::string> Listed;
};

} // namespace

TEST_F(ShowAllWindowsDialogTest, ListsTheWindowsAndOkTakesTheChosenInTheProjectsOrder)
{
    Result.Add(Owned[1].get());
    Choose({2, 0}, IDOK);
    EXPECT_EQ((std::vector<std::string>{"Pumps", "Boiler", "Tanks"}), Listed);
    EXPECT_EQ((std::vector<TMMIDrawWindow*>{Owned[0].get(), Owned[2].get()}), Chosen());

    Choose({}, IDOK);
    EXPECT_TRUE(Chosen().empty());
}

TEST_F(ShowAllWindowsDialogTest, CancelLeavesTheResultAlone)
{
    Choose({0, 1}, IDCANCEL);
    EXPECT_TRUE(Chosen().empty());
}
