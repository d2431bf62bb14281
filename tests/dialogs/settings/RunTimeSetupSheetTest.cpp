// The runtime setup sheet on a copy of the options: its tabs and help, the
// pages applied only when shown, the General page's boxes, their texts
// shown whole, and the "AllowMultiple" registry value, and the
// Windows/Dialogs page's centring list over a monitor list of the test's
// own.

#include "dialogs/settings/RunTimeSetupSheet.h"

#include "dialogs/settings/RuntimeSetupPage5.h"
#include "dynattr/DynAttrPopWindow.h"
#include "foundation/text/VantikString.h"
#include "project/Drawings.h"
#include "project/RegistrySandbox.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"
#include "resources/dialogs/settings/RuntimeSetupPage2Ids.h"
#include "support/InjectedMonitors.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TextsShownWhole.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

using testing_support::Click;
using testing_support::ComboEntries;
using testing_support::ComboSelection;
using testing_support::InjectedMonitors;
using testing_support::Narrow;
using testing_support::OneInjectedMonitor;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::TwoInjectedMonitors;

namespace {

constexpr int GeneralTab = 0;
constexpr int WindowsTab = 1;
constexpr int ControlEngineTab = 2;
constexpr int SecurityTab = 3;
constexpr const char* AllowMultipleKey = "SOFTWARE\\Vantik\\Daskel Runtime";

std::vector<int> RtSheetCorners(const TRunTimeSetup& setup)
{
    std::vector<int> corners(4);
    setup.DialogMonitor.GetRect(corners.data());
    return corners;
}

// The sheet open, modeless, on a copy of new options, in a registry of the
// test's own.
class RunTimeSetupSheetTest : public testing::Test {
  protected:
    void Open() { ASSERT_TRUE(Sheet.Create()); }
    HWND Page(int index)
    {
        if (Sheet.GetPages()[std::size_t(index)]->GetHandle() == nullptr)
            Sheet.SelectPage(index);
        return Sheet.GetPages()[std::size_t(index)]->GetHandle();
    }
    HWND Item(int page, int id) { return GetDlgItem(Page(page), id); }
    bool Checked(int page, int id) { return IsDlgButtonChecked(Page(page), id) == BST_CHECKED; }
    bool Enabled(int page, int id) { return IsWindowEnabled(Item(page, id)) != FALSE; }
    bool Ok()
    {
        Press(Sheet, IDOK);
        return !Sheet.IsWindow() && Sheet.GetReturnValue() == IDOK;
    }

    TRegistrySandbox Registry;
    TRunTimeSetup Setup;
    TDrawings Drawings;
    TRunTimeSetupSheet Sheet{nullptr, &Setup, &Drawings};
};

} // namespace

// Every label and box of the General and Security pages shows its whole
// text in the page's font, hidden ones too.
TEST_F(RunTimeSetupSheetTest, TheGeneralAndSecurityPagesShowEveryTextWhole)
{
    Open();
    EXPECT_EQ(testing_support::ExpectEveryTextWhole(Page(GeneralTab)), 25)
        << "every static and box of the template";
    EXPECT_EQ(testing_support::ExpectEveryTextWhole(Page(SecurityTab)), 13)
        << "every static and box of the template";
}

// "Runtime Setup" without the caption's help button; the pages' tabs in
// order; Help opens topic 137217 on General and nothing on Windows/Dialogs.
TEST_F(RunTimeSetupSheetTest, TabsAndHelp)
{
    HtmlHelpRecorder help;
    Open();
    EXPECT_EQ(Sheet.GetCaption(), "Runtime Setup");
    EXPECT_EQ(GetWindowLongA(Sheet.GetHandle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
    EXPECT_EQ(testing_support::SheetTabText(Sheet.GetHandle(), GeneralTab), "General");
    EXPECT_EQ(testing_support::SheetTabText(Sheet.GetHandle(), WindowsTab), "Windows/Dialogs");

    Press(Sheet, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(137217));
    EXPECT_EQ(help.Calls()[0].Caller, GetDesktopWindow());
    Page(WindowsTab);
    Press(Sheet, IDHELP);
    EXPECT_EQ(help.Calls().size(), 1u);
    PropSheet_SetCurSelByID(Sheet.GetHandle(), IDD_RUNTIME_SECURITY);
    Press(Sheet, IDHELP);
    ASSERT_EQ(help.Calls().size(), 2u);
    EXPECT_EQ(help.Calls()[1].Data, DWORD_PTR(137217));
}

// The five tabs in order. A page that refuses OK stays showing and keeps the
// sheet open; the next OK applies every page shown again from the first.
TEST_F(RunTimeSetupSheetTest, ARefusingPageKeepsTheSheetAndTheNextOkAppliesAgain)
{
    BalloonRecorder balloons;
    Open();
    const char* tabs[] = {"General", "Windows/Dialogs", "Control Engine", "Security",
                          "I/O Unit Tags"};
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(testing_support::SheetTabText(Sheet.GetHandle(), tab), tabs[tab]);
    Click(Item(GeneralTab, IDX_RTG_DAY_FIRST));
    const HWND engine = Page(ControlEngineTab);
    SetWindowTextA(GetDlgItem(engine, IDE_SYNCH_DAYS), "0");

    EXPECT_FALSE(Ok());
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(Sheet.GetHandle()), engine);
    EXPECT_FALSE(balloons.Calls().empty());
    EXPECT_EQ(Setup.DateFormatMonthFirst, 0);

    Setup.DateFormatMonthFirst = 1;
    SetWindowTextA(GetDlgItem(engine, IDE_SYNCH_DAYS), "7");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Setup.DateFormatMonthFirst, 0);
    EXPECT_EQ(Setup.SynchDays, 7u);
}

// "&Define Default..." edits a copy of the default window configuration:
// OK installs it enabled, Cancel keeps the one there was.
TEST_F(RunTimeSetupSheetTest, DefineDefaultInstallsTheEditedCopyOnOk)
{
    Setup.UseDefaultWindowStates = 1;
    Setup.DefaultWindowStates->Disable();
    Open();
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        const TDynAttrPopWindow* before = Setup.DefaultWindowStates.get();
        testing_support::WhenShown dialog("Pop Window",
                                          [button](HWND window) { Press(window, button); });
        Press(Page(GeneralTab), IDB_RTG_DEFINE_DEFAULT);
        EXPECT_TRUE(dialog.Done());
        EXPECT_EQ(Setup.DefaultWindowStates.get() != before, button == IDOK);
        EXPECT_EQ(Setup.DefaultWindowStates->IsEnabled() != 0, button == IDOK);
    }
}

// OK applies only the pages shown: the Windows/Dialogs options stay as they
// were, however the page would show them; the General page writes its boxes,
// the hidden two among them, and keeps the caption text while "Use custom
// caption: " is unchecked.
TEST_F(RunTimeSetupSheetTest, OkAppliesThePagesShown)
{
    const InjectedMonitors monitors(OneInjectedMonitor);
    Setup.DialogMonitor.SetCorners(5, 6, 7, 8);
    Setup.ShowScrollBars = 0;
    Setup.ClearWordsFromController = 1;
    Setup.GenerateScannerInfoFile = 1;
    Setup.CustomCaption->Assign("Kept Caption", 0);
    Open();
    EXPECT_TRUE(Checked(GeneralTab, IDX_RTG_CLEAR_WORDS));
    EXPECT_FALSE(testing_support::IsShown(Item(GeneralTab, IDX_RTG_CLEAR_WORDS)));
    EXPECT_EQ(TextOf(Item(GeneralTab, IDE_RTG_CAPTION)), "Kept Caption");
    SetWindowTextA(Item(GeneralTab, IDE_RTG_CAPTION), "Typed Caption");
    Click(Item(GeneralTab, IDX_RTG_DAY_FIRST));
    Click(Item(GeneralTab, IDX_RTG_COMMAS));
    Click(Item(GeneralTab, IDX_RTG_SOUNDS_TOGETHER));

    ASSERT_TRUE(Ok());
    EXPECT_EQ(RtSheetCorners(Setup), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(Setup.ShowScrollBars, 0);
    EXPECT_EQ(Setup.ClearWordsFromController, 1);
    EXPECT_EQ(Setup.GenerateScannerInfoFile, 1);
    EXPECT_EQ(Setup.DateFormatMonthFirst, 0);
    EXPECT_EQ(Setup.FormatDataWithCommas, 0);
    EXPECT_EQ(Setup.PlaySoundsSimultaneously, 1);
    EXPECT_EQ(Setup.UseCustomCaption, 0);
    EXPECT_STREQ(Setup.CustomCaption->GetText(), "Kept Caption");
}

// The main window's style boxes hang together: no minimize or maximize
// button on an always maximized window or one without title bar; no system
// menu or custom caption without title bar (the system menu box stays free,
// unchecked); a minimize or maximize button needs the system menu.
TEST_F(RunTimeSetupSheetTest, StyleBoxesHangTogether)
{
    Setup.AlwaysMaximized = 1;
    Setup.HasMinimizeButton = 1;
    Open();
    for (const int id : {IDX_RTG_MINIMIZE, IDX_RTG_MAXIMIZE}) {
        EXPECT_FALSE(Checked(GeneralTab, id));
        EXPECT_FALSE(Enabled(GeneralTab, id));
    }
    EXPECT_TRUE(Enabled(GeneralTab, IDX_RTG_SYSTEM_MENU));
    EXPECT_FALSE(Enabled(GeneralTab, IDB_RTG_DEFINE_DEFAULT));
    EXPECT_FALSE(Enabled(GeneralTab, IDX_RTG_INSERT_ASCII));

    Click(Item(GeneralTab, IDX_RTG_ALWAYS_MAXIMIZED));
    EXPECT_TRUE(Enabled(GeneralTab, IDX_RTG_MAXIMIZE));
    Click(Item(GeneralTab, IDX_RTG_MAXIMIZE));
    EXPECT_TRUE(Checked(GeneralTab, IDX_RTG_SYSTEM_MENU));
    EXPECT_FALSE(Enabled(GeneralTab, IDX_RTG_SYSTEM_MENU));
    Click(Item(GeneralTab, IDX_RTG_MAXIMIZE));
    EXPECT_TRUE(Checked(GeneralTab, IDX_RTG_SYSTEM_MENU));
    EXPECT_TRUE(Enabled(GeneralTab, IDX_RTG_SYSTEM_MENU));

    Click(Item(GeneralTab, IDX_RTG_MAXIMIZE));
    Click(Item(GeneralTab, IDX_RTG_CUSTOM_CAPTION));
    Click(Item(GeneralTab, IDX_RTG_TITLE_BAR));
    for (const int id : {IDX_RTG_MINIMIZE, IDX_RTG_MAXIMIZE, IDX_RTG_CUSTOM_CAPTION}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Checked(GeneralTab, id));
        EXPECT_FALSE(Enabled(GeneralTab, id));
    }
    EXPECT_FALSE(Enabled(GeneralTab, IDE_RTG_CAPTION));
    EXPECT_FALSE(Checked(GeneralTab, IDX_RTG_SYSTEM_MENU));
    EXPECT_TRUE(Enabled(GeneralTab, IDX_RTG_SYSTEM_MENU));

    Click(Item(GeneralTab, IDX_RTG_USE_DEFAULT));
    EXPECT_TRUE(Enabled(GeneralTab, IDB_RTG_DEFINE_DEFAULT));
    Click(Item(GeneralTab, IDX_RTG_SCREEN_KEYBOARD));
    EXPECT_TRUE(Enabled(GeneralTab, IDX_RTG_INSERT_ASCII));

    ASSERT_TRUE(Ok());
    EXPECT_EQ(Setup.AlwaysMaximized, 0);
    EXPECT_EQ(Setup.HasMinimizeButton, 0);
    EXPECT_EQ(Setup.HasMaximizeButton, 0);
    EXPECT_EQ(Setup.HasTitleBar, 0);
    EXPECT_EQ(Setup.HasSystemMenu, 0);
    EXPECT_EQ(Setup.UseDefaultWindowStates, 1);
    EXPECT_EQ(Setup.UseOnScreenKeyboard, 1);
}

// "AllowMultiple" shows checked only for 1, and OK writes 1 or 0.
TEST_F(RunTimeSetupSheetTest, AllowMultipleFollowsTheUsersValue)
{
    const struct {
        const char* What;
        bool HasValue;
        DWORD Stored;
        bool Shown;
        bool Click;
        DWORD Written;
    } cases[] = {
        {"no value", false, 0, false, false, 0},
        {"2", true, 2, false, false, 0},
        {"1", true, 1, true, false, 1},
        {"0, checked", true, 0, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        RegDeleteTreeA(HKEY_CURRENT_USER, AllowMultipleKey);
        if (c.HasValue) {
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, AllowMultipleKey, 0, nullptr, 0,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr),
                      ERROR_SUCCESS);
            RegSetValueExA(key, "AllowMultiple", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&c.Stored), sizeof c.Stored);
            RegCloseKey(key);
        }
        TRunTimeSetup setup;
        TRunTimeSetupSheet sheet(nullptr, &setup, &Drawings);
        ASSERT_TRUE(sheet.Create());
        const HWND page = sheet.GetPages()[GeneralTab]->GetHandle();
        EXPECT_EQ(IsDlgButtonChecked(page, IDX_RTG_ALLOW_MULTIPLE) == BST_CHECKED, c.Shown);
        if (c.Click)
            Click(GetDlgItem(page, IDX_RTG_ALLOW_MULTIPLE));
        Press(sheet, IDOK);
        DWORD written = 99;
        DWORD size = sizeof written;
        EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, AllowMultipleKey, "AllowMultiple",
                               RRF_RT_REG_DWORD, nullptr, &written, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(written, c.Written);
    }
}

// A value that cannot be written is reported with the system's reason under
// its caption, and the sheet still closes with OK. (A stable key cannot be
// made under a volatile one.)
TEST_F(RunTimeSetupSheetTest, AllowMultipleWriteFailureIsReported)
{
    HKEY key = nullptr;
    RegDeleteTreeA(HKEY_CURRENT_USER, "SOFTWARE\\Vantik");
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Vantik", 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    Open();
    MessageBoxRecorder boxes;
    EXPECT_TRUE(Ok());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption),
              "Error Saving 'Multiple Instances' Value to Registry");
    EXPECT_FALSE(boxes.Calls()[0].Text.empty());
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

// One 1920 by 1080 monitor gives the two choices and its entry, in that
// order; a new project's centring shows the first and stores it as shown.
TEST_F(RunTimeSetupSheetTest, CentringListOfOneMonitor)
{
    const InjectedMonitors monitors(OneInjectedMonitor);
    Open();
    const HWND list = Item(WindowsTab, IDC_RTW_CENTRE_ON);
    EXPECT_EQ(ComboEntries(list),
              (std::vector<std::string>{"Center of Runtime Window", "Overall center of monitors",
                                        "Primary monitor (0,0 - 1920,1080)"}));
    EXPECT_EQ(ComboSelection(list), "Center of Runtime Window");
    EXPECT_FALSE(testing_support::IsShown(Item(WindowsTab, IDX_RTW_SCROLLBARS)));
    ASSERT_TRUE(Ok());
    EXPECT_EQ(RtSheetCorners(Setup), (std::vector<int>{0, -1, 0, -1}));
}

// What the stored centring shows, and what OK stores with no pick and after
// a pick. A monitor no entry shows (the options were made on another
// computer) shows "Center of Runtime Window" and is kept until a pick.
TEST_F(RunTimeSetupSheetTest, CentringShownAndStored)
{
    const InjectedMonitors monitors(TwoInjectedMonitors);
    using TCorners = std::vector<int>;
    const struct {
        const char* What;
        TCorners Stored;
        const char* Shown;
        const char* Pick; // null: none
        TCorners Result;
    } cases[] = {
        {"runtime window", {0, -1, 0, -1}, "Center of Runtime Window", nullptr, {0, -1, 0, -1}},
        {"all monitors", {0, -2, 0, -2}, "Overall center of monitors", nullptr, {0, -2, 0, -2}},
        {"new", {0, 0, 0, 0}, "Center of Runtime Window", nullptr, {0, -1, 0, -1}},
        {"secondary",
         {1920, 0, 3200, 1024},
         "Secondary monitor (1920,0 - 3200,1024)",
         nullptr,
         {1920, 0, 3200, 1024}},
        {"vanished, untouched",
         {3200, 0, 4480, 1024},
         "Center of Runtime Window",
         nullptr,
         {3200, 0, 4480, 1024}},
        {"vanished, picked",
         {3200, 0, 4480, 1024},
         "Center of Runtime Window",
         "Primary monitor (0,0 - 1920,1080)",
         {0, 0, 1920, 1080}},
        {"vanished, shown entry picked",
         {3200, 0, 4480, 1024},
         "Center of Runtime Window",
         "Center of Runtime Window",
         {0, -1, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRunTimeSetup setup;
        setup.DialogMonitor.SetCorners(c.Stored[0], c.Stored[1], c.Stored[2], c.Stored[3]);
        TRunTimeSetupSheet sheet(nullptr, &setup, &Drawings);
        ASSERT_TRUE(sheet.Create());
        sheet.SelectPage(WindowsTab);
        const HWND page = sheet.GetPages()[WindowsTab]->GetHandle();
        EXPECT_EQ(ComboSelection(GetDlgItem(page, IDC_RTW_CENTRE_ON)), c.Shown);
        if (c.Pick != nullptr)
            testing_support::Choose(page, IDC_RTW_CENTRE_ON, c.Pick, true);
        Press(sheet, IDOK);
        EXPECT_EQ(RtSheetCorners(setup), c.Result);
    }
}
