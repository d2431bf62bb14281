// The list browser: the groups of the first disk provider, computers,
// shares and folders opened and closed by double-click as the levels of the
// line and of the next line say, the chosen computer's name on OK, the
// arrow keys, and the owner-drawn lines.

#include "dialogs/network/NetworkBrowseDialog.h"

#include "dialogs/network/NetworkBrowseList.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/VantikString.h"
#include "resources/dialogs/network/NetworkDialogIds.h"

#include "support/DialogDriving.h"
#include "support/MemoryCanvas.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/NetworkFeed.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using testing_support::MemoryCanvas;
using testing_support::NamedResource;
using testing_support::Narrow;
using testing_support::NetworkFeed;
using testing_support::PlainFolder;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// PLANT's computers come as SCADA2, then SCADA1 with a comment; SCADA1
// shares "data" and "logs"; "data" holds one folder of each kind of entry.
struct BrowseNetwork {
    BrowseNetwork() : Network({{"PLANT", {}}, {"OFFICE", {}}})
    {
        Network.List("PLANT", {NamedResource("\\\\SCADA2"), NamedResource("\\\\SCADA1", "Line 1")});
        Network.List("\\\\SCADA1",
                     {NamedResource("\\\\SCADA1\\data", nullptr, RESOURCEDISPLAYTYPE_SHARE),
                      NamedResource("\\\\SCADA1\\logs", nullptr, RESOURCEDISPLAYTYPE_SHARE)});
        Network.Folder("\\\\SCADA1\\data\\*.*",
                       {ERROR_SUCCESS,
                        {PlainFolder("."),
                         PlainFolder(".."),
                         PlainFolder("Recipes"),
                         {"Hidden", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
                         {"notes.txt", FILE_ATTRIBUTE_ARCHIVE},
                         PlainFolder("Batches")}});
        Network.Folder("\\\\SCADA1\\data\\Batches\\*.*", {ERROR_SUCCESS, {PlainFolder("Old")}});
    }

    NetworkFeed Network;
};

struct OpenBrowser {
    explicit OpenBrowser(int browseShares = 1, int resultChars = 64)
        : Result(resultChars), Dialog(nullptr, &Result, browseShares)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND List() const { return Dialog.GetDlgItem(IDL_NETWORK_BROWSE_LIST); }
    int Find(const std::string& text) const
    {
        return int(SendMessageA(List(), LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str())));
    }
    // Selects the line as a click does, with the notice to the dialog.
    void Select(const std::string& text) const
    {
        SendMessageA(List(), LB_SETCURSEL, WPARAM(Find(text)), 0);
        SendMessageA(Dialog.GetHandle(), WM_COMMAND,
                     MAKEWPARAM(IDL_NETWORK_BROWSE_LIST, LBN_SELCHANGE), LPARAM(List()));
    }
    void DoubleClick(const std::string& text) const
    {
        Select(text);
        SendMessageA(Dialog.GetHandle(), WM_COMMAND,
                     MAKEWPARAM(IDL_NETWORK_BROWSE_LIST, LBN_DBLCLK), LPARAM(List()));
    }
    // Each line as its level, a space and its text.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        const int count = int(SendMessageA(List(), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::string text(std::size_t(SendMessageA(List(), LB_GETTEXTLEN, WPARAM(i), 0)), '\0');
            SendMessageA(List(), LB_GETTEXT, WPARAM(i), LPARAM(text.data()));
            lines.push_back(std::to_string(SendMessageA(List(), LB_GETITEMDATA, WPARAM(i), 0)) + " "
                            + text);
        }
        return lines;
    }
    int Selected() const { return int(SendMessageA(List(), LB_GETCURSEL, 0, 0)); }

    TVantikString Result;
    TNetworkBrowseDialog Dialog;
};

using Lines = std::vector<std::string>;

} // namespace

TEST(NetworkBrowseDialog, ListsTheGroupsOfTheFirstDiskProvider)
{
    BrowseNetwork feed;
    feed.Network.List(
        "", {NamedResource("Microsoft Windows Network"), NamedResource("Web Client Network")});
    feed.Network.List("Web Client Network", {NamedResource("ELSEWHERE")});
    OpenBrowser open;
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Select Computer");
    EXPECT_EQ(open.Lines(), (Lines{"1 PLANT", "1 OFFICE"}));
    EXPECT_EQ(open.Selected(), 0);
    EXPECT_EQ(TextOf(open.Dialog.GetDlgItem(IDT_NETWORK_BROWSE_COMPUTER)), "");
    ASSERT_EQ(feed.Network.Enumerations().size(), 2u);
    for (const TNetworkEnumeration& asked : feed.Network.Enumerations())
        EXPECT_EQ(asked.Type, DWORD(RESOURCETYPE_DISK));
    EXPECT_FALSE(feed.Network.Enumerations()[0].Container.has_value());
}

// One scenario through every row of the double-click table, each step
// acting on the state the one before left.
TEST(NetworkBrowseDialog, DoubleClicksOpenAndCloseByTheLevelsOfTheLineAndTheNext)
{
    BrowseNetwork feed;
    OpenBrowser open;
    const struct {
        const char* Line;
        Lines After;
    } steps[] = {
        // A closed group opens: its computers in reverse order.
        {"PLANT", {"3 PLANT", "2 \\\\SCADA1\tLine 1", "2 \\\\SCADA2", "1 OFFICE"}},
        // An open group closes.
        {"PLANT", {"1 PLANT", "1 OFFICE"}},
        {"PLANT", {"3 PLANT", "2 \\\\SCADA1\tLine 1", "2 \\\\SCADA2", "1 OFFICE"}},
        // A computer opens its shares.
        {"\\\\SCADA1\tLine 1",
         {"3 PLANT", "2 \\\\SCADA1\tLine 1", "4 \\\\SCADA1\\data", "4 \\\\SCADA1\\logs",
          "2 \\\\SCADA2", "1 OFFICE"}},
        // A closed share lists its plain folders.
        {"\\\\SCADA1\\data",
         {"3 PLANT", "2 \\\\SCADA1\tLine 1", "4 \\\\SCADA1\\data", "5 \\\\SCADA1\\data\\Recipes",
          "5 \\\\SCADA1\\data\\Batches", "4 \\\\SCADA1\\logs", "2 \\\\SCADA2", "1 OFFICE"}},
        // An open share: nothing.
        {"\\\\SCADA1\\data",
         {"3 PLANT", "2 \\\\SCADA1\tLine 1", "4 \\\\SCADA1\\data", "5 \\\\SCADA1\\data\\Recipes",
          "5 \\\\SCADA1\\data\\Batches", "4 \\\\SCADA1\\logs", "2 \\\\SCADA2", "1 OFFICE"}},
        // A folder before a share lists its folders.
        {"\\\\SCADA1\\data\\Batches",
         {"3 PLANT", "2 \\\\SCADA1\tLine 1", "4 \\\\SCADA1\\data", "5 \\\\SCADA1\\data\\Recipes",
          "5 \\\\SCADA1\\data\\Batches", "5 \\\\SCADA1\\data\\Batches\\Old", "4 \\\\SCADA1\\logs",
          "2 \\\\SCADA2", "1 OFFICE"}},
        // A folder before a folder removes every share and folder after it.
        {"\\\\SCADA1\\data\\Recipes",
         {"3 PLANT", "2 \\\\SCADA1\tLine 1", "4 \\\\SCADA1\\data", "5 \\\\SCADA1\\data\\Recipes",
          "2 \\\\SCADA2", "1 OFFICE"}},
        // A computer before its share closes.
        {"\\\\SCADA1\tLine 1", {"3 PLANT", "2 \\\\SCADA1\tLine 1", "2 \\\\SCADA2", "1 OFFICE"}},
        {"\\\\SCADA1\tLine 1",
         {"3 PLANT", "2 \\\\SCADA1\tLine 1", "4 \\\\SCADA1\\data", "4 \\\\SCADA1\\logs",
          "2 \\\\SCADA2", "1 OFFICE"}},
        // Closing the group stops at its open first computer's first share.
        {"PLANT",
         {"1 PLANT", "4 \\\\SCADA1\\data", "4 \\\\SCADA1\\logs", "2 \\\\SCADA2", "1 OFFICE"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Line);
        open.DoubleClick(step.Line);
        ASSERT_EQ(open.Lines(), step.After);
    }
}

// The last share or folder listed is selected; shares are opened only when
// the dialog browses them.
TEST(NetworkBrowseDialog, ListingSelectsTheLastLineAndSharesNeedTheFlag)
{
    BrowseNetwork feed;
    {
        OpenBrowser open;
        open.DoubleClick("PLANT");
        open.DoubleClick("\\\\SCADA1\tLine 1");
        EXPECT_EQ(open.Selected(), open.Find("\\\\SCADA1\\logs"));
        open.DoubleClick("\\\\SCADA1\\data");
        EXPECT_EQ(open.Selected(), open.Find("\\\\SCADA1\\data\\Batches"));
    }
    OpenBrowser withoutShares(0);
    withoutShares.DoubleClick("PLANT");
    withoutShares.DoubleClick("\\\\SCADA1\tLine 1");
    EXPECT_EQ(withoutShares.Lines(),
              (Lines{"3 PLANT", "2 \\\\SCADA1\tLine 1", "2 \\\\SCADA2", "1 OFFICE"}));
}

// A group without computers opens empty; one whose enumeration fails stays
// closed.
TEST(NetworkBrowseDialog, AGroupThatCannotBeEnumeratedStaysClosed)
{
    BrowseNetwork feed;
    feed.Network.List("Microsoft Windows Network",
                      {NamedResource("OFFICE"), NamedResource("UNREACHABLE")});
    OpenBrowser open;
    open.DoubleClick("OFFICE");
    open.DoubleClick("UNREACHABLE");
    EXPECT_EQ(open.Lines(), (Lines{"3 OFFICE", "1 UNREACHABLE"}));
}

// A folder that cannot be searched says why; one whose subfolder paths
// would reach MAX_PATH leaves those out.
TEST(NetworkBrowseDialog, FolderSearchesReportFailureAndStopShortOfMaxPath)
{
    BrowseNetwork feed;
    feed.Network.Folder("\\\\SCADA1\\logs\\*.*",
                        {ERROR_SUCCESS, {PlainFolder(std::string(250, 'x')), PlainFolder("ok")}});
    OpenBrowser open;
    open.DoubleClick("PLANT");
    open.DoubleClick("\\\\SCADA1\tLine 1");
    open.DoubleClick("\\\\SCADA1\\logs");
    EXPECT_EQ(open.Find("\\\\SCADA1\\logs\\ok"), open.Find("\\\\SCADA1\\logs") + 1);
    EXPECT_EQ(open.Lines().size(), 7u);

    MessageBoxRecorder boxes;
    open.DoubleClick("\\\\SCADA1\\logs\\ok");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Error in Traversing Directory");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), SystemMessageText(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_OK));
    EXPECT_EQ(open.Lines().size(), 7u);
}

TEST(NetworkBrowseDialog, TheChosenComputerIsShownAndGivenOnOk)
{
    BrowseNetwork feed;
    const struct {
        const char* Line;
        const char* Shown;
    } selections[] = {
        {"\\\\SCADA1\tLine 1", "\\\\SCADA1"},
        {"PLANT", ""},
        {"\\\\SCADA2", "\\\\SCADA2"},
    };
    OpenBrowser open;
    open.DoubleClick("PLANT");
    for (const auto& s : selections) {
        SCOPED_TRACE(s.Line);
        open.Select(s.Line);
        EXPECT_EQ(TextOf(open.Dialog.GetDlgItem(IDT_NETWORK_BROWSE_COMPUTER)), s.Shown);
    }
    Press(open.Dialog, IDOK);
    EXPECT_EQ(open.Dialog.GetReturnValue(), IDOK);
    EXPECT_STREQ(open.Result.GetText(), "\\\\SCADA2");

    // Cut to the result's capacity, its NUL included.
    OpenBrowser small(1, 6);
    small.DoubleClick("PLANT");
    small.Select("\\\\SCADA2");
    Press(small.Dialog, IDOK);
    EXPECT_STREQ(small.Result.GetText(), "\\\\SCA");
}

TEST(NetworkBrowseDialog, ArrowKeysOpenAndCloseTheSelectedGroup)
{
    BrowseNetwork feed;
    OpenBrowser open;
    const struct {
        const char* Line; // null: no selection
        int Key;
        int Answer;
        Lines After;
    } cases[] = {
        {"PLANT", VK_DOWN, -1, {"1 PLANT", "1 OFFICE"}},
        {nullptr, VK_RIGHT, -1, {"1 PLANT", "1 OFFICE"}},
        {"PLANT", VK_LEFT, -2, {"1 PLANT", "1 OFFICE"}},
        {"PLANT", VK_RIGHT, -2, {"3 PLANT", "2 \\\\SCADA1\tLine 1", "2 \\\\SCADA2", "1 OFFICE"}},
        {"PLANT", VK_RIGHT, -2, {"3 PLANT", "2 \\\\SCADA1\tLine 1", "2 \\\\SCADA2", "1 OFFICE"}},
        {"\\\\SCADA2",
         VK_LEFT,
         -2,
         {"3 PLANT", "2 \\\\SCADA1\tLine 1", "2 \\\\SCADA2", "1 OFFICE"}},
        {"PLANT", VK_LEFT, -2, {"1 PLANT", "1 OFFICE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Key) + (c.Line != nullptr ? c.Line : " none"));
        if (c.Line != nullptr)
            open.Select(c.Line);
        else
            SendMessageA(open.List(), LB_SETCURSEL, WPARAM(-1), 0);
        EXPECT_EQ(open.Dialog.HandleArrowKey(c.Key), c.Answer);
        EXPECT_EQ(open.Lines(), c.After);
    }
    // Nothing routes the list's keys to it: they move the selection as in
    // any list.
    open.Select("PLANT");
    SendMessageA(open.List(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(open.Selected(), 1);
    EXPECT_EQ(open.Lines(), (Lines{"1 PLANT", "1 OFFICE"}));
}

namespace {

constexpr int BrowseLineWidth = 300;

// Draws a line of the list into a canvas first filled with a marker colour.
void DrawBrowseLine(const OpenBrowser& open, const MemoryCanvas& canvas, int index, UINT action,
                    UINT state)
{
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = IDL_NETWORK_BROWSE_LIST;
    item.itemID = UINT(index);
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = open.List();
    item.hDC = canvas.Context();
    item.rcItem = {0, 0, BrowseLineWidth, TNetworkBrowseList::LineHeight};
    SendMessageA(open.Dialog.GetHandle(), WM_DRAWITEM, IDL_NETWORK_BROWSE_LIST, LPARAM(&item));
}

// The first column from left on with any pixel other than the colour; the
// width when none.
int FirstInkColumn(const MemoryCanvas& canvas, int left, COLORREF background)
{
    for (int x = left; x < BrowseLineWidth; ++x)
        for (int y = 0; y < TNetworkBrowseList::LineHeight; ++y)
            if (canvas.Pixel(x, y) != background)
                return x;
    return BrowseLineWidth;
}

} // namespace

// Each level's picture at its indent, the name 20 pixels right of it and a
// comment 180 pixels right of it; a share without a picture.
TEST(NetworkBrowseDialog, LinesAreDrawnAtTheirLevelsOffsets)
{
    BrowseNetwork feed;
    OpenBrowser open;
    open.DoubleClick("PLANT");
    open.DoubleClick("\\\\SCADA1\tLine 1");
    open.DoubleClick("\\\\SCADA1\\data");
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF marker = RGB(255, 0, 0);
    const struct {
        const char* Line;
        int PictureLeft; // -1: no picture
        int TextLeft;
        bool Comment;
    } lines[] = {
        {"PLANT", 0, 20, false},
        {"\\\\SCADA1\tLine 1", 16, 36, true},
        {"\\\\SCADA1\\data", -1, 52, false},
        {"\\\\SCADA1\\data\\Recipes", 48, 68, false},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.Line);
        const MemoryCanvas canvas(BrowseLineWidth, TNetworkBrowseList::LineHeight, marker);
        DrawBrowseLine(open, canvas, open.Find(l.Line), ODA_DRAWENTIRE, 0);
        // The whole line on the window colour, nothing of the marker left.
        EXPECT_EQ(canvas.Count({0, 0, BrowseLineWidth, TNetworkBrowseList::LineHeight}, marker), 0);
        const int first = FirstInkColumn(canvas, 0, window);
        if (l.PictureLeft >= 0) {
            EXPECT_GE(first, l.PictureLeft);
            EXPECT_LT(first, l.PictureLeft + TNetworkPictures::Width);
            const int text =
                FirstInkColumn(canvas, l.PictureLeft + TNetworkPictures::Width, window);
            EXPECT_GE(text, l.TextLeft);
            EXPECT_LT(text, l.TextLeft + 4);
        } else {
            EXPECT_GE(first, l.TextLeft);
            EXPECT_LT(first, l.TextLeft + 4);
        }
        const int commentLeft = l.TextLeft - 20 + 180;
        const int comment = FirstInkColumn(canvas, commentLeft - 20, window);
        if (l.Comment) {
            EXPECT_GE(comment, commentLeft);
            EXPECT_LT(comment, commentLeft + 4);
        } else {
            EXPECT_EQ(comment, BrowseLineWidth);
        }
    }

    // A selected line is inverted; a missing line or a focus change alone
    // draws nothing.
    const MemoryCanvas selected(BrowseLineWidth, TNetworkBrowseList::LineHeight, marker);
    DrawBrowseLine(open, selected, 0, ODA_DRAWENTIRE, ODS_SELECTED);
    EXPECT_EQ(selected.Pixel(BrowseLineWidth - 1, 0), window ^ 0xFFFFFF);
    for (const auto& [index, action] :
         {std::pair{-1, UINT(ODA_DRAWENTIRE)}, {0, UINT(ODA_FOCUS)}}) {
        const MemoryCanvas untouched(BrowseLineWidth, TNetworkBrowseList::LineHeight, marker);
        DrawBrowseLine(open, untouched, index, action, ODS_FOCUS);
        EXPECT_EQ(untouched.Count({0, 0, BrowseLineWidth, TNetworkBrowseList::LineHeight}, marker),
                  BrowseLineWidth * TNetworkBrowseList::LineHeight);
    }
}
