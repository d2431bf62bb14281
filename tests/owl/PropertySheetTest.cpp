// Property sheets: the sheet's set-up, pages made and activated when first
// shown, leaving a page, OK applying the pages that were shown (a refusing
// page keeps the sheet open and is shown), Cancel, the pages' own command
// routing, the pages' clean-up and the modal run's result.

#include "AppKitTestIds.h"

#include "owl/PropertySheet.h"
#include "support/DialogDriving.h"
#include "support/MouseHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

const char* const SheetCaption = "App Kit Sheet";

class TTestSheet : public owl::TPropertySheet {
  public:
    explicit TTestSheet(Log& log)
        : TPropertySheet(nullptr, SheetCaption, 0, false, PSH_NOAPPLYNOW), Calls(log)
    {}

  protected:
    void SetupWindow() override
    {
        TPropertySheet::SetupWindow();
        Calls.push_back(GetHandle() != nullptr ? "sheet setup" : "sheet setup without window");
    }

  private:
    Log& Calls;
};

class TTestPage : public owl::TPropertyPage {
  public:
    TTestPage(owl::TPropertySheet* sheet, std::string name, Log& log)
        : TPropertyPage(sheet, IDD_APPKIT_PAGE, name.c_str()), Name(std::move(name)), Calls(log)
    {}

    bool Valid = true;
    bool MayLeave = true;
    int Cleanups = 0;
    // The clicks, menu commands and text changes the page's own routing
    // saw, by id (the edit's other notices follow the focus).
    std::vector<UINT> Commands;

  protected:
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override
    {
        if (notifyCode == BN_CLICKED || notifyCode == EN_CHANGE)
            Commands.push_back(id);
        return TPropertyPage::EvCommand(id, control, notifyCode);
    }
    void SetupWindow() override
    {
        TPropertyPage::SetupWindow();
        Calls.push_back(Name + " setup");
    }
    int SetActive() override
    {
        Calls.push_back(Name + " active");
        return TPropertyPage::SetActive();
    }
    bool KillActive() override
    {
        Calls.push_back(Name + " leave");
        return MayLeave;
    }
    bool CanClose() override
    {
        Calls.push_back(Name + " close");
        return Valid;
    }
    void TransferData(owl::TTransferDirection direction) override
    {
        if (direction == owl::TTransferDirection::Get)
            Calls.push_back(Name + " store");
    }
    void Reset() override { Calls.push_back(Name + " reset"); }
    void CleanupWindow() override
    {
        ++Cleanups;
        TPropertyPage::CleanupWindow();
    }

  private:
    std::string Name;
    Log& Calls;
};

using testing_support::Press;

class PropertySheetTest : public testing::Test {
  protected:
    // The sheet's window goes before the pages' objects.
    void TearDown() override { Sheet.Destroy(); }

    Log Calls;
    TTestSheet Sheet{Calls};
    TTestPage One{&Sheet, "one", Calls};
    TTestPage Two{&Sheet, "two", Calls};
    TTestPage Three{&Sheet, "three", Calls};
};

} // namespace

TEST_F(PropertySheetTest, PagesAreMadeWhenShownAndOkAppliesOnlyThose)
{
    ASSERT_TRUE(Sheet.Create());
    EXPECT_EQ(Sheet.GetCaption(), SheetCaption);
    EXPECT_EQ(Sheet.GetCurrentPage(), &One);
    EXPECT_EQ(Calls, (Log{"sheet setup", "one setup", "one active"}));

    Calls.clear();
    EXPECT_TRUE(Sheet.SelectPage(1));
    EXPECT_EQ(Sheet.GetCurrentPage(), &Two);
    EXPECT_EQ(Calls, (Log{"one leave", "two setup", "two active"}));

    Calls.clear();
    Press(Sheet, IDOK);
    EXPECT_EQ(Calls, (Log{"two leave", "one close", "one store", "two close", "two store"}))
        << "the page never shown is not asked";
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetReturnValue(), IDOK);
}

TEST_F(PropertySheetTest, PageThatRefusesOkKeepsTheSheetOpenAndIsShown)
{
    ASSERT_TRUE(Sheet.Create());
    Sheet.SelectPage(1);
    One.Valid = false;

    Calls.clear();
    Press(Sheet, IDOK);
    EXPECT_EQ(Calls, (Log{"two leave", "one close"}));
    EXPECT_TRUE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetCurrentPage(), &One);
    EXPECT_NE(Sheet.GetReturnValue(), IDOK);

    One.Valid = true;
    Press(Sheet, IDOK);
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetReturnValue(), IDOK);
}

TEST_F(PropertySheetTest, PageThatMayNotBeLeftStaysCurrent)
{
    ASSERT_TRUE(Sheet.Create());
    One.MayLeave = false;

    Calls.clear();
    EXPECT_FALSE(Sheet.SelectPage(1));
    EXPECT_EQ(Sheet.GetCurrentPage(), &One);
    Press(Sheet, IDOK);
    EXPECT_EQ(Calls, (Log{"one leave", "one leave"})) << "neither the tab nor OK got past it";
    EXPECT_TRUE(Sheet.IsWindow());
}

TEST_F(PropertySheetTest, CancelStoresNothing)
{
    ASSERT_TRUE(Sheet.Create());
    Sheet.SelectPage(1);

    Calls.clear();
    Press(Sheet, IDCANCEL);
    EXPECT_EQ(Calls, (Log{"one reset", "two reset"}));
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetReturnValue(), IDCANCEL);
}

// Each page shown is cleaned up once as the sheet's window goes; a page
// never shown has no window to clean up.
TEST_F(PropertySheetTest, ThePagesShownAreCleanedUpOnceWhenTheSheetEnds)
{
    ASSERT_TRUE(Sheet.Create());
    Sheet.SelectPage(1);
    EXPECT_EQ(One.Cleanups + Two.Cleanups, 0);
    Press(Sheet, IDCANCEL);
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(One.Cleanups, 1);
    EXPECT_EQ(Two.Cleanups, 1);
    EXPECT_EQ(Three.Cleanups, 0);
}

// A page's own routing sees the commands of its controls and the sheet's
// buttons pressed on it, which it passes on to the sheet; it is cleaned up
// when the sheet ends.
TEST_F(PropertySheetTest, APageRoutesItsCommandsItselfAndIsCleanedUp)
{
    ASSERT_TRUE(Sheet.Create());
    SetDlgItemTextA(One.GetHandle(), IDE_APPKIT_PAGE_VALUE, "7");
    EXPECT_EQ(One.Commands, std::vector<UINT>{IDE_APPKIT_PAGE_VALUE});

    Calls.clear();
    Press(One, IDOK);
    EXPECT_EQ(One.Commands, (std::vector<UINT>{IDE_APPKIT_PAGE_VALUE, IDOK}));
    EXPECT_EQ(Calls, (Log{"one leave", "one close", "one store"})) << "OK went on to the sheet";
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(One.Cleanups, 1);
}

// The modal run lets go of a mouse that a press holds before the sheet
// shows, and returns how the sheet ended.
TEST_F(PropertySheetTest, ModalRunLetsGoOfTheMouseAndReturnsHowItEnded)
{
    for (const int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        const testing_support::MouseHolder mouse;
        bool heldWhileShown = true;
        const testing_support::WhenShown press(SheetCaption, [&, button](HWND sheet) {
            heldWhileShown = mouse.Holds();
            Press(sheet, button);
        });
        EXPECT_EQ(Sheet.Execute(), button);
        EXPECT_TRUE(press.Done());
        EXPECT_FALSE(heldWhileShown);
        EXPECT_FALSE(Sheet.IsWindow());
    }
}
