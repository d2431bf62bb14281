// The main frame's base: the open windows in the Window menu, the caption
// with the project's path, F1 and menu help, the printed image's size on
// paper, and printing the frame's image.

#include "editor/MMIWindow.h"

#include "MMIWindowTestIds.h"
#include "MetafilePrinter.h"
#include "editor/GPrinter.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/Help.h"
#include "foundation/text/VantikString.h"
#include "owl/PrintDialog.h"
#include "project/Drawings.h"
#include "resources/editor/FrameCommandIds.h"
#include "support/CommonDialogRecorder.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScopedKeyState.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A main frame as the configurator's is set up: the Window menu third in the
// menu bar, its window entries from CM_FIRST_WINDOW on.
class TestFrame : public TMMIWindow {
  public:
    TestFrame() : TMMIWindow(nullptr, "Daskel Configurator -", IDM_MMI_WINDOW_TEST)
    {
        SetWindowMenuPosition(2);
        SetFirstWindowCommand(CM_FIRST_WINDOW);
        Attr().Style = WS_OVERLAPPEDWINDOW;
        Attr().X = 40;
        Attr().Y = 40;
        Attr().W = 400;
        Attr().H = 300;
    }

    void ShowMenuItemHelp() override { ++MenuItemHelps; }

    using TMMIWindow::GetHighlightedCommand;
    using TMMIWindow::IsItemHighlighted;
    using TMMIWindow::SetMenuBarShown;

    int MenuItemHelps = 0;
};

class MMIWindowTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Frame.Create()); }

    // The Window menu's items: "-" for a separator, else "id text".
    std::vector<std::wstring> WindowMenuItems() const
    {
        const HMENU menu = GetSubMenu(GetMenu(Frame.GetHandle()), 2);
        std::vector<std::wstring> items;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[128] = L"";
            GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION);
            const UINT id = GetMenuItemID(menu, i);
            items.push_back(id == 0 ? L"-" : std::to_wstring(id) + L" " + text);
        }
        return items;
    }

    // Open windows named "Screen 1" ... in a non-owning list.
    void OpenWindows(int count)
    {
        Open.RemoveAll();
        for (int i = 1; i <= count; ++i) {
            Windows.push_back(std::make_unique<TMMIDrawWindow>(
                nullptr,
                testing_support::WindowPropertiesFor((L"Screen " + std::to_wstring(i)).c_str(), i)
                    .get()));
            Open.Add(Windows.back().get());
        }
    }

    std::string Caption() const
    {
        char text[256] = "";
        GetWindowTextA(Frame.GetHandle(), text, sizeof text);
        return text;
    }

    TestFrame Frame;
    std::vector<std::unique_ptr<TMMIDrawWindow>> Windows;
    TSubDrawings Open;
};

std::vector<std::wstring> Entries(const std::vector<std::wstring>& captions)
{
    std::vector<std::wstring> items = {std::to_wstring(CM_TEST_CASCADE) + L" &Cascade",
                                       std::to_wstring(CM_TEST_TILE) + L" &Tile"};
    if (!captions.empty())
        items.push_back(L"-");
    for (std::size_t i = 0; i < captions.size(); ++i)
        items.push_back(std::to_wstring(CM_FIRST_WINDOW + i) + L" " + captions[i]);
    return items;
}

} // namespace

// Set-up takes the resource's ten placeholders and their separator out.
TEST_F(MMIWindowTest, WindowMenuListsTheOpenWindows)
{
    EXPECT_EQ(WindowMenuItems(), Entries({}));

    OpenWindows(12);
    Frame.UpdateWindowListMenu(&Open);
    EXPECT_EQ(WindowMenuItems(),
              Entries({L"&1 Screen 1", L"&2 Screen 2", L"&3 Screen 3", L"&4 Screen 4",
                       L"&5 Screen 5", L"&6 Screen 6", L"&7 Screen 7", L"&8 Screen 8",
                       L"&9 Screen 9", L"&0 More Windows..."}));

    // A window that exists is listed by its window text, an 8-bit text in
    // the ANSI code page.
    OpenWindows(3);
    Frame.UpdateWindowListMenu(&Open);
    EXPECT_EQ(WindowMenuItems(), Entries({L"&1 Screen 1", L"&2 Screen 2", L"&3 Screen 3"}));
    ASSERT_TRUE(Open.At(1)->Create());
    SetWindowTextA(Open.At(1)->GetHandle(), "K\xF6rner \xA7 4");
    Frame.UpdateWindowListMenu(&Open);
    EXPECT_EQ(WindowMenuItems(),
              Entries({L"&1 Screen 1", L"&2 K\u00F6rner \u00A7 4", L"&3 Screen 3"}));

    OpenWindows(0);
    Frame.UpdateWindowListMenu(&Open);
    EXPECT_EQ(WindowMenuItems(), Entries({}));

    // A hidden menu bar is left as it is.
    OpenWindows(2);
    Frame.SetMenuBarShown(0);
    Frame.UpdateWindowListMenu(&Open);
    EXPECT_EQ(WindowMenuItems(), Entries({}));
    Frame.SetMenuBarShown(1);
}

TEST_F(MMIWindowTest, CaptionShowsThePathWithin96Characters)
{
    const std::string title = "Daskel Configurator - ";
    const std::string folder = "C:\\Projects\\" + std::string(60, 'f') + "\\";
    const std::string longName = std::string(80, 'n') + ".UUI";
    const struct {
        const char* Name;
        const char* Title;
        std::string Path;
        bool WithPath;
        std::string Expected;
    } cases[] = {
        {"short path", nullptr, "C:\\Projects\\Tank.UUI", true, title + "C:\\Projects\\Tank.UUI"},
        {"path of exactly 96", nullptr, "C:\\" + std::string(96 - title.size() - 7, 'p') + ".UUI",
         true, title + "C:\\" + std::string(96 - title.size() - 7, 'p') + ".UUI"},
        {"long path", nullptr, folder + "Tank.UUI", true, title + "Tank.UUI"},
        {"long file name", nullptr, folder + longName, true,
         title + longName.substr(0, 96 - title.size())},
        {"no path", nullptr, "", false, "Daskel Configurator "},
        {"title without a dash", "Daskel Runtime", "C:\\Tank.UUI", true, "Daskel Runtime"},
        {"dash not last", "Daskel - Runtime", "C:\\Tank.UUI", true, "Daskel - Runtime"},
        {"title given", "Viewer -", "C:\\Tank.UUI", true, "Viewer - C:\\Tank.UUI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        daskel::TFile path(c.Path.c_str());
        std::unique_ptr<TVantikString> given(c.Title != nullptr ? new TVantikString(c.Title)
                                                                : nullptr);
        Frame.UpdateCaption(c.WithPath ? &path : nullptr, given.get());
        EXPECT_EQ(Caption(), c.Expected);
        EXPECT_LE(Caption().size(), 96u);
        EXPECT_EQ(Frame.GetTitle(), "Daskel Configurator -");
    }
}

// F1 in the frame opens the help index once a menu has been opened and
// closed, and only while the frame keys are enabled.
TEST_F(MMIWindowTest, F1OpensTheHelpIndexAfterAMenuClosed)
{
    const std::string savedHelp = HelpFilePath;
    HelpFilePath = "C:\\Daskel\\DaskelHelp.chm";
    HtmlHelpRecorder help;
    const auto pressF1 = [this] { SendMessageA(Frame.GetHandle(), WM_KEYDOWN, VK_F1, 0); };
    const auto select = [this](WPARAM item) {
        SendMessageA(Frame.GetHandle(), WM_MENUSELECT, item, LPARAM(GetMenu(Frame.GetHandle())));
    };

    pressF1();
    EXPECT_TRUE(help.Calls().empty());

    select(MAKEWPARAM(CM_PRINT_SCREEN, MF_STRING));
    EXPECT_EQ(Frame.IsItemHighlighted(), 1);
    EXPECT_EQ(Frame.GetHighlightedCommand(), CM_PRINT_SCREEN);
    select(MAKEWPARAM(4242, MF_STRING));
    EXPECT_EQ(Frame.IsItemHighlighted(), 0);
    EXPECT_EQ(Frame.GetHighlightedCommand(), 0);
    select(MAKEWPARAM(0, 0xFFFF));
    Frame.DisableFrameKeys();
    pressF1();
    EXPECT_TRUE(help.Calls().empty());

    Frame.EnableFrameKeys();
    SendMessageA(Frame.GetHandle(), WM_KEYDOWN, VK_F2, 0);
    pressF1();
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_DISPLAY_INDEX));
    EXPECT_EQ(help.Calls()[0].File, "C:\\Daskel\\DaskelHelp.chm");
    EXPECT_EQ(help.Calls()[0].Caller, GetDesktopWindow());

    // Highlighting an item opens the menu again.
    select(MAKEWPARAM(CM_EXIT, MF_STRING));
    pressF1();
    EXPECT_EQ(help.Calls().size(), 1u);
    HelpFilePath = savedHelp;
}

// Only a command of the menu bar counts as highlighted: a menu's title
// tells its position rather than an id, and a separator's id 0 is no
// command, whatever items of the bar those numbers would name.
TEST_F(MMIWindowTest, OnlyACommandOfTheMenuBarIsHighlighted)
{
    const struct {
        const char* Item;
        WPARAM Selected;
        int Highlighted;
        std::uint16_t Command;
    } cases[] = {
        {"Print...", MAKEWPARAM(CM_PRINT_SCREEN, MF_STRING | MF_HILITE), 1, CM_PRINT_SCREEN},
        {"the title &File at position 0", MAKEWPARAM(0, MF_POPUP | MF_HILITE), 0, 0},
        {"the title &Window at position 2", MAKEWPARAM(2, MF_POPUP | MF_HILITE), 0, 0},
        {"the separator above Exit", MAKEWPARAM(0, MF_SEPARATOR | MF_HILITE), 0, 0},
        {"an id of no item", MAKEWPARAM(4242, MF_STRING | MF_HILITE), 0, 0},
    };
    const HMENU bar = GetMenu(Frame.GetHandle());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item);
        // Each case starts from a highlighted command.
        SendMessageA(Frame.GetHandle(), WM_MENUSELECT, MAKEWPARAM(CM_EXIT, MF_STRING), LPARAM(bar));
        SendMessageA(Frame.GetHandle(), WM_MENUSELECT, c.Selected, LPARAM(bar));
        EXPECT_EQ(Frame.IsItemHighlighted(), c.Highlighted);
        EXPECT_EQ(Frame.GetHighlightedCommand(), c.Command);
    }
}

// F1 held down while a menu waits asks the frame for the item's help; while
// a dialog waits the dialog gets the key.
TEST_F(MMIWindowTest, F1HeldWhileIdleGoesToTheMenuOrTheDialog)
{
    owl::TWindow dialog(nullptr, "Idle Dialog Stand-in");
    dialog.Attr().Style = WS_POPUP;
    ASSERT_TRUE(dialog.Create());
    const auto idle = [&](UINT source) {
        SendMessageA(Frame.GetHandle(), WM_ENTERIDLE, source, LPARAM(dialog.GetHandle()));
    };
    const auto keysPosted = [&] {
        int count = 0;
        MSG message;
        while (PeekMessageA(&message, dialog.GetHandle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
            count += message.wParam == VK_F1 ? 1 : 100;
        return count;
    };

    {
        const ScopedKeyState released(VK_F1, false);
        idle(MSGF_MENU);
        idle(MSGF_DIALOGBOX);
        EXPECT_EQ(Frame.MenuItemHelps, 0);
        EXPECT_EQ(keysPosted(), 0);
    }

    const ScopedKeyState held(VK_F1, true);
    idle(MSGF_MENU);
    EXPECT_EQ(Frame.MenuItemHelps, 1);
    idle(MSGF_DIALOGBOX);
    EXPECT_EQ(keysPosted(), 1);
    Frame.DisableFrameKeys();
    idle(MSGF_MENU);
    EXPECT_EQ(Frame.MenuItemHelps, 1);
}

TEST(PrintedImageSize, FillsThePageWidthOrItsHeight)
{
    const struct {
        int ImageWidth, ImageHeight, PageWidth, PageHeight;
        LONG Width, Height;
    } cases[] = {
        {1000, 750, 4800, 6000, 4800, 3600},
        {1000, 750, 4800, 3000, 4000, 3000},
        {800, 600, 4800, 3600, 4800, 3600},
        {1000, 333, 4800, 6000, 4800, 1598},
        {3, 7, 4800, 6000, 2571, 6000},
        // Single precision: exactly 5424 and 2654.8...
        {100, 113, 4800, 6000, 4800, 5424},
        {100, 113, 4800, 3000, 2654, 3000},
    };
    for (const auto& c : cases) {
        const SIZE size = PrintedImageSize(c.ImageWidth, c.ImageHeight, c.PageWidth, c.PageHeight);
        EXPECT_EQ(size.cx, c.Width)
            << c.ImageWidth << "x" << c.ImageHeight << " on " << c.PageWidth << "x" << c.PageHeight;
        EXPECT_EQ(size.cy, c.Height)
            << c.ImageWidth << "x" << c.ImageHeight << " on " << c.PageWidth << "x" << c.PageHeight;
    }
}

// The printer chosen in set-up is preselected for the print; the image is
// printed as "Daskel Print Screen", and the printer goes with it, so the
// next set-up starts again from the system's default printer.
TEST_F(MMIWindowTest, PrintScreenPrintsTheFrameOnTheChosenPrinter)
{
    MetafilePrinter device;
    std::vector<DWORD> flags;
    std::vector<std::string> preselected;
    CommonDialogRecorder<owl::TPrintDialog> dialogs([&](owl::TPrintData& data) {
        flags.push_back(data.Flags);
        preselected.push_back(data.DevNames != nullptr ? data.GetDeviceName() : "");
        data.SetDevNames("winspool", "Plotter B", "LPT2:");
        if (data.Flags & PD_RETURNDC)
            data.DC = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        return IDOK;
    });
    ShowWindow(Frame.GetHandle(), SW_SHOWNOACTIVATE);
    SendMessageA(Frame.GetHandle(), WM_COMMAND, CM_PRINTER_SETUP, 0);
    SendMessageA(Frame.GetHandle(), WM_COMMAND, CM_PRINT_SCREEN, 0);
    SendMessageA(Frame.GetHandle(), WM_COMMAND, CM_PRINTER_SETUP, 0);

    EXPECT_EQ(device.Documents, std::vector<std::string>{"Daskel Print Screen"});
    EXPECT_EQ(flags,
              (std::vector<DWORD>{PD_PRINTSETUP,
                                  PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC | PD_HIDEPRINTTOFILE,
                                  PD_PRINTSETUP}));
    const TGPrinter fresh(nullptr);
    const std::string systemDefault = fresh.HasAllNames() ? fresh.GetDeviceName() : "";
    EXPECT_EQ(preselected, (std::vector<std::string>{systemDefault, "Plotter B", systemDefault}));
    EXPECT_EQ(dialogs.Calls(), std::vector<HWND>(3, Frame.GetHandle()));
}

// Without a context nothing prints and the printer stays, with the names
// chosen in the Print dialog.
TEST_F(MMIWindowTest, PrintScreenWithoutAPrinterContextSaysSo)
{
    MetafilePrinter device;
    int answer = IDOK;
    std::vector<std::string> preselected;
    CommonDialogRecorder<owl::TPrintDialog> dialogs([&](owl::TPrintData& data) {
        preselected.push_back(data.DevNames != nullptr ? data.GetDeviceName() : "");
        const std::string name = "Printer " + std::to_string(preselected.size());
        data.SetDevNames("winspool", name.c_str(), "LPT1:");
        return answer;
    });
    MessageBoxRecorder boxes;
    SendMessageA(Frame.GetHandle(), WM_COMMAND, CM_PRINTER_SETUP, 0);
    answer = IDCANCEL;
    SendMessageA(Frame.GetHandle(), WM_COMMAND, CM_PRINT_SCREEN, 0);
    EXPECT_TRUE(boxes.Calls().empty());

    answer = IDOK;
    SendMessageA(Frame.GetHandle(), WM_COMMAND, CM_PRINT_SCREEN, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Error creating printer device context");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"VantikDisplay Printing Error");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_OK));
    EXPECT_EQ(boxes.Calls()[0].Owner, Frame.GetHandle());
    EXPECT_TRUE(device.Documents.empty());

    SendMessageA(Frame.GetHandle(), WM_COMMAND, CM_PRINTER_SETUP, 0);
    ASSERT_EQ(preselected.size(), 4u);
    EXPECT_EQ(preselected[1], "Printer 1");
    EXPECT_EQ(preselected[2], "Printer 1");
    EXPECT_EQ(preselected[3], "Printer 3");
}

TEST_F(MMIWindowTest, ExitClosesTheFrame)
{
    SendMessageA(Frame.GetHandle(), WM_COMMAND, CM_EXIT, 0);
    EXPECT_FALSE(Frame.IsWindow());
}
