// The project path dialog: the folder in its label, a folder longer than
// the label widening label and dialog to the left so that it shows whole,
// "Open Folder" opening the folder in the shell's browser while the dialog
// stays, and Esc and the close box closing it with nothing opened.

#include "dialogs/settings/ShowProjectPathDialog.h"

#include "project/RegistrySandbox.h"
#include "resources/dialogs/settings/ShowProjectPathDialogIds.h"
#include "support/DialogDriving.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// The dialog open, modeless, for the folder.
struct TOpenPath {
    explicit TOpenPath(const std::string& folder) : Dialog(nullptr, folder)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Label() const { return Dialog.GetDlgItem(IDT_PROJECT_FOLDER); }
    RECT Rect() const
    {
        RECT rect = {};
        GetWindowRect(Dialog.GetHandle(), &rect);
        return rect;
    }

    TShowProjectPathDialog Dialog;
};

int Width(const RECT& rect) { return rect.right - rect.left; }

int LabelWidth(HWND label)
{
    RECT rect = {};
    GetWindowRect(label, &rect);
    return Width(rect);
}

// The text's width in the label's font.
int TextWidth(HWND label, const std::string& text)
{
    const HDC dc = GetDC(label);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    ReleaseDC(label, dc);
    return size.cx;
}

} // namespace

// A folder that fits keeps the template's size; a longer one makes the
// label as wide as the text, and the dialog grows by text width - dialog
// width + 36 to the left, its right edge staying, so that the whole label
// lies inside it; where that would take it off the monitor's work area,
// it starts at the area's left edge instead.
TEST(ShowProjectPathDialog, WidensToTheLeftForALongFolder)
{
    const TOpenPath template_("");
    const RECT plain = template_.Rect();
    const int labelWidth = LabelWidth(template_.Label());

    const struct {
        std::string Folder;
        bool Widens;
    } cases[] = {
        {"C:\\Plant", false},
        {"C:\\Plants\\" + std::string(120, 'W') + "\\Line 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        const TOpenPath open(c.Folder);
        EXPECT_EQ(TextOf(open.Label()), c.Folder);
        const int textWidth = TextWidth(open.Label(), c.Folder);
        ASSERT_EQ(textWidth > labelWidth, c.Widens);
        const RECT rect = open.Rect();
        EXPECT_EQ(rect.top, plain.top);
        EXPECT_EQ(rect.bottom, plain.bottom);
        if (!c.Widens) {
            EXPECT_EQ(rect.right, plain.right);
            EXPECT_EQ(rect.left, plain.left);
            EXPECT_EQ(LabelWidth(open.Label()), labelWidth);
            continue;
        }
        const int growth = textWidth - Width(plain) + 36;
        EXPECT_EQ(LabelWidth(open.Label()), textWidth);
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoA(MonitorFromRect(&plain, MONITOR_DEFAULTTONEAREST), &monitor);
        const LONG left = std::max(monitor.rcWork.left, plain.left - growth);
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(rect.right, left + Width(plain) + growth);
        RECT label = {};
        GetWindowRect(open.Label(), &label);
        RECT client = {};
        GetClientRect(open.Dialog.GetHandle(), &client);
        MapWindowPoints(open.Dialog.GetHandle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        EXPECT_LE(label.right, client.right);
    }
}

// "Open Folder" opens the folder with the shell's registered command, cut
// before its switches, or with explorer.exe; the dialog stays open until
// OK.
TEST(ShowProjectPathDialog, OpenFolderStartsTheBrowserAndStays)
{
    TRegistrySandbox registry;
    char expanded[MAX_PATH] = "";
    ExpandEnvironmentStringsA("%SystemRoot%\\Explorer.exe ", expanded, sizeof expanded);
    const struct {
        const char* Registered;
        std::string CommandLine;
    } cases[] = {
        {nullptr, "explorer.exe \"C:\\Plant\\Line 1\""},
        {"%SystemRoot%\\Explorer.exe /idlist,%I,%L",
         std::string(expanded) + "\"C:\\Plant\\Line 1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.CommandLine);
        if (c.Registered != nullptr) {
            const std::string value = c.Registered;
            ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE,
                                      "SOFTWARE\\Classes\\Folder\\shell\\open\\command", nullptr,
                                      REG_EXPAND_SZ, value.c_str(), DWORD(value.size() + 1)),
                      ERROR_SUCCESS);
        }
        LaunchRecorder launches;
        TOpenPath open("C:\\Plant\\Line 1");
        Press(open.Dialog, IDB_OPEN_PROJECT_FOLDER);
        ASSERT_EQ(launches.Calls().size(), 1u);
        EXPECT_TRUE(launches.Calls()[0].Application.empty());
        EXPECT_EQ(Narrow(launches.Calls()[0].CommandLine), c.CommandLine);
        EXPECT_TRUE(open.Dialog.IsWindow());
        Press(open.Dialog, IDOK);
        EXPECT_FALSE(open.Dialog.IsWindow());
    }
}

// A browser that cannot be started is reported with its command line.
TEST(ShowProjectPathDialog, ABrowserThatDoesNotStartIsReported)
{
    TRegistrySandbox registry;
    LaunchRecorder launches({false});
    MessageBoxRecorder boxes;
    TOpenPath open("C:\\Plant");
    Press(open.Dialog, IDB_OPEN_PROJECT_FOLDER);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Cannot open explorer.exe \"C:\\Plant\"");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_TRUE(open.Dialog.IsWindow());
}

// Esc, as a message loop hands it to the dialog, and the close box (whose
// cancel command the dialog manager posts) close the dialog and open
// nothing.
TEST(ShowProjectPathDialog, EscAndTheCloseBoxCloseWithNothingOpened)
{
    const struct {
        const char* Name;
        void (*Leave)(HWND dialog);
    } cases[] = {
        {"Esc",
         [](HWND dialog) {
             MSG escape = {GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
             EXPECT_TRUE(IsDialogMessageA(dialog, &escape));
         }},
        {"close box", [](HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LaunchRecorder launches;
        TOpenPath open("C:\\Plant");
        c.Leave(open.Dialog.GetHandle());
        testing_support::Pump();
        EXPECT_FALSE(open.Dialog.IsWindow());
        EXPECT_TRUE(launches.Calls().empty());
    }
}
