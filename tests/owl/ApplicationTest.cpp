// The application's message handling: the order in which a message is
// offered to windows, accelerators and dispatch; the local pump with its
// treatment of mouse moves, WM_QUIT and thread messages; the main loop.

#include "AppKitTestIds.h"

#include "owl/Application.h"
#include "owl/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr UINT WM_TEST = WM_USER + 5;
constexpr UINT WM_THREAD_TEST = WM_APP + 1;

// Records what reaches it: key and test messages, and the keys offered to
// its PreProcessMsg, which handles them when told to.
class TRecordingWindow : public owl::TWindow {
  public:
    TRecordingWindow(owl::TWindow* parent, std::string name, Log& log)
        : TWindow(parent), Name(std::move(name)), Calls(log)
    {}

    bool PreProcessMsg(MSG& message) override
    {
        if (message.message == WM_KEYDOWN)
            Calls.push_back(Name + " pre");
        return Consumes && message.message == WM_KEYDOWN;
    }

    bool Consumes = false;

  protected:
    void EvKeyDown(UINT, UINT, UINT) { Calls.push_back(Name + " key"); }
    LRESULT EvTest(WPARAM, LPARAM)
    {
        Calls.push_back(Name + " test");
        return 0;
    }
    LRESULT EvMouseMove(WPARAM, LPARAM)
    {
        Calls.push_back(Name + " move");
        return 0;
    }

  private:
    std::string Name;
    Log& Calls;

    DECLARE_RESPONSE_TABLE(TRecordingWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TRecordingWindow, owl::TWindow)
    EV_WM_KEYDOWN,
    EV_MESSAGE(WM_TEST, EvTest),
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
END_RESPONSE_TABLE;
// clang-format on

class TRecordingFrame : public owl::TFrameWindow {
  public:
    explicit TRecordingFrame(Log& log) : TFrameWindow(nullptr, "App Kit Frame"), Calls(log)
    {
        SetAccelerators(IDA_APPKIT);
    }

    bool PreProcessMsg(MSG& message) override
    {
        if (message.message == WM_KEYDOWN)
            Calls.push_back("frame pre");
        return false;
    }

  protected:
    void CmRefresh() { Calls.push_back("frame refresh"); }

  private:
    Log& Calls;

    DECLARE_RESPONSE_TABLE(TRecordingFrame);
};

DEFINE_RESPONSE_TABLE1(TRecordingFrame, owl::TFrameWindow)
    EV_COMMAND(CM_APPKIT_REFRESH, CmRefresh),
END_RESPONSE_TABLE;

// Handles one thread message in its response table.
class TTestApplication : public owl::TApplication {
  public:
    explicit TTestApplication(Log& log) : TApplication("App Kit"), Calls(log) {}

  protected:
    LRESULT EvThreadTest(WPARAM code, LPARAM)
    {
        Calls.push_back("thread " + std::to_string(code));
        return 0;
    }

  private:
    Log& Calls;

    DECLARE_RESPONSE_TABLE(TTestApplication);
};

DEFINE_RESPONSE_TABLE1(TTestApplication, owl::TApplication)
    EV_MESSAGE(WM_THREAD_TEST, EvThreadTest),
END_RESPONSE_TABLE;

// Nothing a test leaves in the thread's queue, a quit included, reaches the
// next test.
void DrainQueue()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            DispatchMessageA(&message);
}

class ApplicationTest : public testing::Test {
  protected:
    ApplicationTest()
    {
        DrainQueue();
        Frame = new TRecordingFrame(Calls);
        App.SetMainWindow(Frame);
        EXPECT_TRUE(Frame->Create());
        Frame->Show(SW_SHOWNA);
        DrainQueue();
    }
    ~ApplicationTest() override { DrainQueue(); }

    // Runs the application's loop over what is queued: a quit posted now
    // comes after every message already waiting.
    void RunQueued()
    {
        PostQuitMessage(0);
        App.MessageLoop();
    }

    void PostKey(HWND window, UINT key)
    {
        PostMessageA(window, WM_KEYDOWN, key, 1);
        RunQueued();
    }

    Log Calls;
    TTestApplication App{Calls};
    TRecordingFrame* Frame;
};

} // namespace

TEST_F(ApplicationTest, KeysGoToTheWindowAndItsParentsThenAcceleratorsThenDispatch)
{
    TRecordingWindow child(Frame, "child", Calls);
    TRecordingWindow grandchild(&child, "grandchild", Calls);
    ASSERT_TRUE(child.Create());

    PostKey(grandchild, 'A');
    EXPECT_EQ(Calls, (Log{"grandchild pre", "child pre", "frame pre", "grandchild key"}));

    Calls.clear();
    PostKey(grandchild, VK_F5);
    EXPECT_EQ(Calls, (Log{"grandchild pre", "child pre", "frame pre", "frame refresh"}))
        << "an accelerator's key is not dispatched";

    Calls.clear();
    child.Consumes = true;
    PostKey(grandchild, VK_F5);
    EXPECT_EQ(Calls, (Log{"grandchild pre", "child pre"}))
        << "a key a window handles goes no further";
}

TEST_F(ApplicationTest, ModelessDialogGetsItsKeysBeforeItsOwner)
{
    owl::TDialog dialog(Frame, IDD_APPKIT_MODELESS);
    ASSERT_TRUE(dialog.Create());

    PostKey(dialog.GetDlgItem(IDE_APPKIT_TEXT), VK_RETURN);
    EXPECT_FALSE(dialog.IsWindow()) << "Enter pressed the default button";
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    EXPECT_TRUE(Calls.empty()) << "the dialog handled the key before its owner saw it";
}

TEST_F(ApplicationTest, LoopEndsAtWmQuitWithItsCode)
{
    PostQuitMessage(7);
    EXPECT_EQ(App.MessageLoop(), 7);
    EXPECT_TRUE(App.QuitReceived());
    EXPECT_EQ(App.GetExitCode(), 7);
}

TEST_F(ApplicationTest, ThreadMessagesGoToTheApplicationsTable)
{
    TRecordingWindow window(Frame, "window", Calls);
    ASSERT_TRUE(window.Create());
    PostThreadMessageA(GetCurrentThreadId(), WM_THREAD_TEST, 3, 0);
    PostMessageA(window, WM_TEST, 0, 0);

    RunQueued();
    EXPECT_EQ(Calls, (Log{"thread 3", "window test"}));
}

namespace {

// Closes itself as soon as the loop runs.
class TClosingFrame : public owl::TFrameWindow {
  public:
    using TFrameWindow::TFrameWindow;

  protected:
    void SetupWindow() override
    {
        TFrameWindow::SetupWindow();
        PostMessageA(Handle, WM_CLOSE, 0, 0);
    }
};

class TClosingApplication : public owl::TApplication {
  public:
    using TApplication::TApplication;

  protected:
    void InitMainWindow() override { SetMainWindow(new TClosingFrame(nullptr, "Closing")); }
};

} // namespace

TEST(ApplicationRun, EndsWhenTheMainWindowIsClosed)
{
    DrainQueue();
    TClosingApplication app("Closing", nullptr, nullptr, nullptr, SW_SHOWNA);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.QuitReceived());
    ASSERT_NE(app.GetMainWindow(), nullptr);
    EXPECT_FALSE(app.GetMainWindow()->IsWindow());
}

// The arguments part of a command line, as the entry's command line holds
// it: the program's name, quoted or not, and the blanks after it left out;
// the rest as it is, whatever its characters.
TEST(ApplicationArguments, AreTheCommandLineAfterTheProgramsName)
{
    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"\"C:\\Program Files\\Daskel\\DaskelConf.basic.exe\" \"C:\\\u03a9\\Plant.UUI\"",
         L"\"C:\\\u03a9\\Plant.UUI\""},
        {L"DaskelConf.basic.exe  \t Plant.UUI  more", L"Plant.UUI  more"},
        {L"\"C:\\Daskel\"Conf.exe Plant.UUI", L"Conf.exe Plant.UUI"},
        {L"DaskelConf.basic.exe", L""},
        {L"\"DaskelConf.basic.exe\"  ", L""},
        {L"\"Daskel Conf.exe", L""},
        {L"", L""},
        {nullptr, L""},
    };
    for (const auto& [line, arguments] : cases)
        EXPECT_EQ(owl::TApplication::ArgumentsOf(line), arguments)
            << (line != nullptr ? line : L"(null)");
}
