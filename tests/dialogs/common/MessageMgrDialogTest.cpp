// The runtime message viewer: its lines (stamp, line feeds, the 300-line
// cap, selection, pop-up), the diagnostics option and the stored placement
// from the registry, hiding instead of closing, the layout on resize, the
// saved "RTMSGLOG.txt" and its failures, messages from other threads, and
// the event log handing it its events.

#include "dialogs/common/MessageMgrDialog.h"

#include "alarms/EventMessageLog.h"
#include "foundation/system/File.h"
#include "foundation/system/Registry.h"
#include "foundation/system/SystemMessage.h"
#include "project/ConProject.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/common/MessageMgrDialogIds.h"
#include "resources/editor/FrameCommandIds.h"
#include "tags/EventMgr.h"

#include "project/RegistrySandbox.h"
#include "support/DialogDriving.h"
#include "support/FailingFileOperations.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <htmlhelp.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace {

const char* const ViewerKey = "Software\\Vantik\\Daskel\\Runtime\\Basic\\EventLog";

// Each case has a registry of its own, without the viewer's values.
class MessageMgrDialogTest : public testing::Test {
  protected:
    // The viewer writes its placement to the registry when it is destroyed, so it has to go while
    // the sandbox is still in place. The diagnostics flag is shared by the whole process and is
    // cleared so that the next case doesn't inherit it.
    ~MessageMgrDialogTest() override
    {
        Viewer.reset();
        DiagnosticsEnabled = 0;
    }

    // A case that opens the viewer twice resets Viewer first. Assigning over a live one would
    // build the new viewer before the old one is destroyed, and the old one's placement would then
    // be written after the new one was constructed. The ASSERT leaves only this helper, not the
    // calling test.
    void Open()
    {
        Viewer = std::make_unique<TMessageMgrDialog>(nullptr);
        ASSERT_TRUE(Viewer->Create());
    }
    HWND Handle() const { return Viewer->GetHandle(); }
    HWND Item(int id) const { return GetDlgItem(Handle(), id); }
    // Asks the list box itself rather than Lines(), so the tests compare the control with the
    // viewer's own store.
    int LineCount() const
    {
        return int(SendMessageA(Item(IDL_MESSAGE_VIEWER_LINES), LB_GETCOUNT, 0, 0));
    }
    int Selected() const
    {
        return int(SendMessageA(Item(IDL_MESSAGE_VIEWER_LINES), LB_GETCURSEL, 0, 0));
    }
    // The message part of a line, behind its stamp.
    std::wstring MessageOf(int line) const
    {
        // The stamp has only single spaces inside it, so the first double space ends it:
        // "2024/07/04 12:00:00  Pump" gives "Pump". Later double spaces stay in the message, and a
        // line without any is returned whole.
        const std::wstring& text = Viewer->Lines()[std::size_t(line)];
        const std::size_t at = text.find(L"  ");
        return at == std::wstring::npos ? text : text.substr(at + 2);
    }

    // Declared before Viewer so that it is destroyed after it; the viewer's last registry write
    // then still lands in the sandbox.
    TRegistrySandbox Registry;
    std::unique_ptr<TMessageMgrDialog> Viewer;
};

} // namespace

TEST_F(MessageMgrDialogTest, LinesAreStampedKeptToThreeHundredAndTheNewestSelected)
{
    Open();
    // With the pop-up left on, the message below would show the window again and the hidden check
    // at the end of this step would fail.
    Viewer->SetPopUpOnMessage(0);
    ShowWindow(Handle(), SW_HIDE);
    Viewer->AddMessage(L"Scanner:Pump 1=>first\nsecond\r\nthird");
    ASSERT_EQ(1, LineCount());
    // Only the line feed is turned into a space. The carriage return stays, so "\r\n" becomes "\r
    // ".
    EXPECT_EQ(L"Scanner:Pump 1=>first second\r third", MessageOf(0));
    const std::string line = Narrow(Viewer->Lines()[0]);
    // The date may have its year first or last, as either outer part takes two to four digits. The
    // closing S is the first letter of "Scanner" and proves that exactly two spaces follow the
    // time.
    EXPECT_TRUE(std::regex_search(line, std::regex(R"(^\d{2,4}/\d{2}/\d{2,4} \d\d:\d\d:\d\d  S)")))
        << line;
    EXPECT_FALSE(IsWindowVisible(Handle())) << "with the pop-up off the viewer stays hidden";

    // One line is already there, so messages 2 to 301 make 301 in all. The cap drops the oldest,
    // which leaves "2" at index 0 and "301" at index 299.
    for (int message = 2; message <= 301; ++message)
        Viewer->AddMessage(std::to_wstring(message).c_str());
    EXPECT_EQ(300, LineCount());
    EXPECT_EQ(L"2", MessageOf(0)) << "the 301st message dropped the first";
    EXPECT_EQ(L"301", MessageOf(299));
    EXPECT_EQ(299, Selected());

    Press(*Viewer, IDB_MESSAGE_VIEWER_CLEAR);
    EXPECT_EQ(0, LineCount());
    EXPECT_TRUE(Viewer->Lines().empty());
}

TEST_F(MessageMgrDialogTest, APopUpShowsTheViewerInFrontWithoutMakingItTopmost)
{
    Open();
    ShowWindow(Handle(), SW_HIDE);
    // Nothing is stored in this case's registry, so this is the default: pop-up on.
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(Handle(), IDX_MESSAGE_VIEWER_POP_UP));
    Viewer->AddMessage(L"Control Engine:PLC 2");
    EXPECT_TRUE(IsWindowVisible(Handle()));
    EXPECT_EQ(0, GetWindowLongA(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    // The box is the user's choice; the setter and the lock drive it too.
    Click(Item(IDX_MESSAGE_VIEWER_POP_UP));
    // The message before has shown the window, so it is hidden again; otherwise the next check
    // couldn't tell whether "unshown" popped it up.
    ShowWindow(Handle(), SW_HIDE);
    Viewer->AddMessage(L"unshown");
    EXPECT_FALSE(IsWindowVisible(Handle()));
    Viewer->SetPopUpOnMessage(1);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(Handle(), IDX_MESSAGE_VIEWER_POP_UP));
    Viewer->LockPopUpOption(1);
    EXPECT_FALSE(IsWindowEnabled(Item(IDX_MESSAGE_VIEWER_POP_UP)));
    Viewer->LockPopUpOption(0);
    EXPECT_TRUE(IsWindowEnabled(Item(IDX_MESSAGE_VIEWER_POP_UP)));
}

TEST_F(MessageMgrDialogTest, DiagnosticsAreOfferedOnlyWhenTheRegistrySaysY)
{
    // Set beforehand to prove that creating the viewer clears the flag when the registry has no
    // value, rather than leaving it as it was.
    DiagnosticsEnabled = 1;
    Open();
    EXPECT_EQ(0, DiagnosticsEnabled.load());
    EXPECT_FALSE(IsShown(Item(IDX_MESSAGE_VIEWER_DIAGNOSTICS)));
    EXPECT_FALSE(IsShown(Item(IDT_MESSAGE_VIEWER_DIAGNOSTICS)));
    Viewer.reset();

    // The match is case-sensitive, so a small "y" counts as no, and so does an empty value. Each
    // turn destroys its viewer, because the value is read when a viewer is opened.
    for (const char* value : {"No", "y", ""}) {
        WriteRegistryString(ViewerKey, "Show Diagnostics", value);
        Open();
        EXPECT_FALSE(IsShown(Item(IDX_MESSAGE_VIEWER_DIAGNOSTICS))) << value;
        EXPECT_EQ(0, DiagnosticsEnabled.load()) << value;
        Viewer.reset();
    }

    WriteRegistryString(ViewerKey, "Show Diagnostics", "Yes");
    Open();
    EXPECT_EQ(1, DiagnosticsEnabled.load());
    EXPECT_TRUE(IsShown(Item(IDX_MESSAGE_VIEWER_DIAGNOSTICS)));
    EXPECT_TRUE(IsShown(Item(IDT_MESSAGE_VIEWER_DIAGNOSTICS)));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(Handle(), IDX_MESSAGE_VIEWER_DIAGNOSTICS));
    // The click changes only the flag in memory. The registry keeps "Yes", so a viewer opened
    // later starts with diagnostics on again.
    Click(Item(IDX_MESSAGE_VIEWER_DIAGNOSTICS));
    EXPECT_EQ(0, DiagnosticsEnabled.load());
    char stored[8] = {};
    ReadRegistryValue(ViewerKey, "Show Diagnostics", stored, sizeof stored);
    EXPECT_STREQ("Yes", stored) << "the choice is not written";
}

TEST_F(MessageMgrDialogTest, APlacementReachingTheScreensEdgeIsIgnoredAndDestructionWritesIt)
{
    // With no stored placement the window stands where its template puts it. Destroying it writes
    // that place as "left,top,width,height", with a size rather than the right and bottom edges.
    Open();
    RECT templatePlace = {};
    GetWindowRect(Handle(), &templatePlace);
    Viewer.reset();
    char stored[32] = {};
    ASSERT_NE(0, ReadRegistryValue(ViewerKey, "NbLanaNum", stored, sizeof stored));
    EXPECT_EQ(std::to_string(templatePlace.left) + "," + std::to_string(templatePlace.top) + ","
                  + std::to_string(templatePlace.right - templatePlace.left) + ","
                  + std::to_string(templatePlace.bottom - templatePlace.top),
              stored);

    // The limit is the full-screen width less two cursor widths. With a width of 1920 and a cursor
    // of 32 it is 1856, so the stored left is 1256 and 1256 + 600 meets the limit exactly.
    // Touching it is already enough for the placement to be refused and the template's used.
    const int usableWidth = GetSystemMetrics(SM_CXFULLSCREEN) - 2 * GetSystemMetrics(SM_CXCURSOR);
    const std::string atTheEdge = std::to_string(usableWidth - 600) + ",40,600,400";
    WriteRegistryString(ViewerKey, "NbLanaNum", atTheEdge.c_str());
    Open();
    RECT place = {};
    GetWindowRect(Handle(), &place);
    EXPECT_EQ(templatePlace.left, place.left);
    Viewer.reset();

    // A placement well inside the limit is taken as it is: 30 + 600 gives the right edge 630, and
    // 40 + 400 the bottom edge 440.
    WriteRegistryString(ViewerKey, "NbLanaNum", "30,40,600,400");
    Open();
    GetWindowRect(Handle(), &place);
    EXPECT_EQ(30, place.left);
    EXPECT_EQ(40, place.top);
    EXPECT_EQ(630, place.right);
    EXPECT_EQ(440, place.bottom);

    ShowWindow(Handle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(Handle()));
    Viewer.reset();
    ReadRegistryValue(ViewerKey, "NbLanaNum", stored, sizeof stored);
    // A minimized viewer stores 5000,10000 as its left and top. Finding the prefix at position 0
    // is a starts-with test, so the width and height behind it are left unchecked.
    EXPECT_EQ(0, std::string(stored).rfind("5000,10000,", 0)) << stored;
}

TEST_F(MessageMgrDialogTest, CancelExitAndCloseHideTheViewerAndHelpIsItsTopic)
{
    Open();
    // The window is shown again in each turn, since the command before has hidden it. The handle
    // must stay valid, because the viewer goes on collecting messages while hidden.
    for (const UINT command : {UINT(IDCANCEL), UINT(CM_EXIT)}) {
        ShowWindow(Handle(), SW_SHOW);
        SendMessageA(Handle(), WM_COMMAND, command, 0);
        EXPECT_TRUE(IsWindow(Handle())) << command;
        EXPECT_FALSE(IsWindowVisible(Handle())) << command;
    }
    ShowWindow(Handle(), SW_SHOW);
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(Handle()));
    EXPECT_FALSE(IsWindowVisible(Handle()));

    HtmlHelpRecorder help;
    Press(*Viewer, IDHELP);
    ASSERT_EQ(1u, help.Calls().size());
    EXPECT_EQ(DWORD_PTR(5602), help.Calls()[0].Data);
}

TEST_F(MessageMgrDialogTest, ADoubleClickShowsTheSelectedLineUpTo2047Characters)
{
    Open();
    Viewer->SetPopUpOnMessage(0);
    Viewer->AddMessage(std::wstring(3000, L'x').c_str());
    MessageBoxRecorder boxes;
    // The notification is sent straight to the dialog, so no mouse position is needed. The line it
    // shows is the selected one, which is the newest.
    SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDL_MESSAGE_VIEWER_LINES, LBN_DBLCLK),
                 LPARAM(Item(IDL_MESSAGE_VIEWER_LINES)));
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ(L"Event Log View Message", boxes.Calls()[0].Caption);
    // The limit counts the stamp too: the text is the first 2047 characters of the whole line, not
    // of the message.
    EXPECT_EQ(Viewer->Lines()[0].substr(0, 2047), boxes.Calls()[0].Text);
    // The mask keeps only the bits for the buttons, so an icon flag wouldn't fail this.
    EXPECT_EQ(UINT(MB_OK), boxes.Calls()[0].Flags & 0xF);
}

// The controls keep to the bottom edge, Save to the corner; the list fills
// the rest and its lines are measured again at the new width.
TEST_F(MessageMgrDialogTest, ResizingLaysOutTheControlsAndRemeasuresTheLines)
{
    Open();
    Viewer->SetPopUpOnMessage(0);
    ShowWindow(Handle(), SW_SHOW);
    std::wstring words;
    // Sixty words of five characters make a line of 300, long enough to wrap into several rows at
    // the template's width and into fewer once the window is wider.
    for (int word = 0; word < 60; ++word)
        words += L"word ";
    Viewer->AddMessage(words.c_str());
    const HWND list = Item(IDL_MESSAGE_VIEWER_LINES);
    const auto placeOf = [this](int id) {
        RECT place = {};
        GetWindowRect(Item(id), &place);
        // Turns both corners of the rectangle from screen into client coordinates, so places taken
        // before and after the resize compare directly.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    };
    const RECT save = placeOf(IDB_MESSAGE_VIEWER_SAVE);
    const RECT clear = placeOf(IDB_MESSAGE_VIEWER_CLEAR);
    RECT client = {};
    GetClientRect(Handle(), &client);
    RECT listClient = {};
    GetClientRect(list, &listClient);
    // Taken from the list's client area, not its window, so the margins include the list's border
    // and any scroll bar. They must be measured before the resize, as the viewer keeps to these
    // first values.
    const int marginWidth = client.right - listClient.right;
    const int marginHeight = client.bottom - listClient.bottom;
    const int narrowHeight = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));

    RECT window = {};
    GetWindowRect(Handle(), &window);
    SetWindowPos(Handle(), nullptr, 0, 0, 900, window.bottom - window.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    RECT resized = {};
    GetClientRect(Handle(), &resized);
    // The growth is measured on the client area instead of being assumed from the requested 900
    // and 60. Save must move by both amounts, Clear only downwards.
    const int dW = resized.right - client.right;
    const int dH = resized.bottom - client.bottom;
    EXPECT_EQ(save.left + dW, placeOf(IDB_MESSAGE_VIEWER_SAVE).left);
    EXPECT_EQ(save.top + dH, placeOf(IDB_MESSAGE_VIEWER_SAVE).top);
    EXPECT_EQ(clear.left, placeOf(IDB_MESSAGE_VIEWER_CLEAR).left);
    EXPECT_EQ(clear.top + dH, placeOf(IDB_MESSAGE_VIEWER_CLEAR).top);
    EXPECT_TRUE(IsWindowVisible(Item(IDB_MESSAGE_VIEWER_SAVE)));
    // The list's window takes the size its client had less the margins.
    RECT listPlace = {};
    GetWindowRect(list, &listPlace);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&listPlace), 2);
    EXPECT_EQ(marginWidth / 2, listPlace.left);
    EXPECT_EQ(marginWidth / 2, listPlace.top);
    EXPECT_EQ(resized.right - marginWidth, listPlace.right - listPlace.left);
    EXPECT_EQ(resized.bottom - marginHeight, listPlace.bottom - listPlace.top);
    EXPECT_EQ(1, LineCount());
    EXPECT_LT(int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)), narrowHeight)
        << "the wider list wraps the line into fewer rows";

    MINMAXINFO limits = {};
    // Sent directly with a zeroed structure, so the minimum of 500 by 300 can only come from the
    // viewer's answer.
    SendMessageA(Handle(), WM_GETMINMAXINFO, 0, LPARAM(&limits));
    EXPECT_EQ(500, limits.ptMinTrackSize.x);
    EXPECT_EQ(300, limits.ptMinTrackSize.y);
}

TEST_F(MessageMgrDialogTest, SavesTheLinesAsUtf16BehindAByteOrderMark)
{
    TempFolder folder("MessageViewer");
    TConProject project;
    // The log is saved in the folder of the project file, so this path decides where
    // "RTMSGLOG.txt" appears.
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    Open();
    Viewer->SetPopUpOnMessage(0);
    const std::string saved = folder.In("RTMSGLOG.txt");
    {
        MessageBoxRecorder boxes;
        Press(*Viewer, IDB_MESSAGE_VIEWER_SAVE);
        // Saving an empty list still writes a file, holding only the two bytes of the mark U+FEFF
        // with the low byte first.
        EXPECT_EQ("\xFF\xFE", ReadWholeFile(saved)) << "an empty list";
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ(L"Event Log Saved To:", boxes.Calls()[0].Caption);
        EXPECT_EQ(Widen(saved), boxes.Calls()[0].Text);
        EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), boxes.Calls()[0].Flags & 0xFF);
    }
    Viewer->AddMessage(L"Drive:C \u03a9");
    Viewer->AddMessage(L"Printer");
    MessageBoxRecorder boxes;
    Press(*Viewer, IDB_MESSAGE_VIEWER_SAVE);
    // Every line ends in "\r\n", the last one too. A wchar_t on Windows is two bytes with the low
    // one first, so the raw bytes of this string are what the file must hold. The second save
    // replaces the first file instead of adding to it.
    const std::wstring expected =
        L"\xFEFF" + Viewer->Lines()[0] + L"\r\n" + Viewer->Lines()[1] + L"\r\n";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(expected.data()),
                          expected.size() * sizeof(wchar_t)),
              ReadWholeFile(saved));
}

// A failed step, or a folder whose path leaves no room for the file name,
// is reported with the system's reason; the old file stays.
TEST_F(MessageMgrDialogTest, ASaveThatFailsIsReportedAndKeepsTheOldFile)
{
    TempFolder folder("MessageViewerFails");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    Open();
    Viewer->SetPopUpOnMessage(0);
    Viewer->AddMessage(L"Database");
    const std::string saved = folder.In("RTMSGLOG.txt");
    {
        // This save succeeds and makes the old file. The recorder takes its message box, which
        // would otherwise wait for an answer.
        MessageBoxRecorder boxes;
        Press(*Viewer, IDB_MESSAGE_VIEWER_SAVE);
    }
    const std::string old = ReadWholeFile(saved);
    // Makes the list differ from the saved file, so that a failed save which touched the file
    // would show in the comparison with the old text.
    Viewer->AddMessage(L"Launch Application");

    for (const FileStep step : {CreateStep, WriteStep, ReplaceStep}) {
        FailingFileOperations failing({1, ERROR_ACCESS_DENIED, step});
        // Declared after the operations it installs, so it is destroyed before them at the end of
        // each turn.
        InstalledFileOperations installed(failing);
        MessageBoxRecorder boxes;
        Press(*Viewer, IDB_MESSAGE_VIEWER_SAVE);
        ASSERT_EQ(1u, boxes.Calls().size()) << step;
        EXPECT_EQ(L"Event Log Not Saved", boxes.Calls()[0].Caption);
        EXPECT_NE(std::wstring::npos, boxes.Calls()[0].Text.find(Widen(saved)));
        EXPECT_NE(std::wstring::npos,
                  boxes.Calls()[0].Text.find(Widen(SystemMessageText(ERROR_ACCESS_DENIED))))
            << Narrow(boxes.Calls()[0].Text);
        EXPECT_EQ(old, ReadWholeFile(saved)) << step;
    }
    // The saved file is the only entry left, so none of the three failures leaves a partly written
    // file behind.
    EXPECT_EQ((std::set<std::string>{"RTMSGLOG.txt"}), folder.Entries());

    // The project file still fits a path; the saved file beside it does not.
    const std::string longFolder =
        folder.Path() + "\\" + std::string(248 - folder.Path().size() - 1, 'f');
    // The folder is built to be 248 characters long. "\Plant.UUI" adds 10 and gives 258, within
    // the 259 that MAX_PATH allows besides the terminator; "\RTMSGLOG.txt" adds 13 and gives 261,
    // which is too long.
    project.ProjectFile->SetPath((longFolder + "\\Plant.UUI").c_str());
    // Makes sure the project kept the long folder whole; a shortened one would let the file name
    // fit and the case would test nothing.
    ASSERT_EQ(longFolder, project.GetFolder());
    MessageBoxRecorder boxes;
    Press(*Viewer, IDB_MESSAGE_VIEWER_SAVE);
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ(L"Event Log Not Saved", boxes.Calls()[0].Caption);
    EXPECT_NE(std::wstring::npos,
              boxes.Calls()[0].Text.find(Widen(SystemMessageText(ERROR_FILENAME_EXCED_RANGE))));
}

// A worker's messages are posted and arrive in their order once the
// viewer's thread runs its loop; the worker never waits for the viewer.
TEST_F(MessageMgrDialogTest, MessagesFromAnotherThreadArriveInOrderWithoutBlocking)
{
    Open();
    Viewer->SetPopUpOnMessage(0);
    // Added on the viewer's own thread, so it is in the list at once, without a message loop.
    Viewer->AddMessage(L"first");
    std::thread worker([this] {
        for (int message = 0; message < 50; ++message)
            Viewer->AddMessage(std::to_wstring(message).c_str());
    });
    // The viewer's thread is blocked here and handles no messages. If AddMessage waited for the
    // viewer to take a line in, the worker would never finish and this join would hang.
    worker.join();
    EXPECT_EQ(1, LineCount()) << "nothing reached the list before the loop ran";
    Pump();
    // The direct line plus the worker's 50 make 51. "first" holds index 0, so the worker's message
    // n is at index n + 1.
    ASSERT_EQ(51, LineCount());
    for (int message = 0; message < 50; ++message)
        EXPECT_EQ(std::to_wstring(message), MessageOf(message + 1));
}

// The viewer is the event log's message window: what the log is given
// reaches the list.
TEST_F(MessageMgrDialogTest, IsTheEventLogsMessageWindow)
{
    Open();
    Viewer->SetPopUpOnMessage(0);
    TEventMessageLog log;
    log.Start(Viewer.get(), nullptr);
    log.FirstText.Assign("Recipe Download:", 0);
    log.SecondText.Assign("Batch 7", 0);
    // The log joins its first and second text into one message. It is called on the viewer's
    // thread, so the line is there without pumping.
    log.LogText();
    ASSERT_EQ(1, LineCount());
    EXPECT_EQ(L"Recipe Download:Batch 7", MessageOf(0));
    log.ResetRunTimeState();
}
