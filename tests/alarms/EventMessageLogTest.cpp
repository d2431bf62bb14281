// The event log at run time: its subscription to the event manager, the name
// of its log file, and where each event goes: the event message window and
// the log file.

#include "alarms/EventMessageLog.h"

#include "dynattr/DynObjInterface.h"
#include "logs/FileAccess.h"
#include "tags/EventMgr.h"
#include "tags/EventPost.h"
#include "tags/EventTag.h"

#include "logs/FileAccessWriterTestSupport.h"
#include "support/EventRecorder.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A project whose file has the given path.
class ProjectAt : public TestProject {
  public:
    explicit ProjectAt(std::string path) : TestProject(Detached), Path(std::move(path)) {}
    const char* GetFilePath() const override { return Path.c_str(); }

  private:
    std::string Path;
};

// A hidden top-level window of the test's own that stays above all others
// until it is placed, and records the lines it is given.
class MessageWindow : public TEventMessageWindow {
  public:
    MessageWindow()
        : Handle(CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP, 37, 41, 100, 80, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr))
    {}
    ~MessageWindow() override { DestroyWindow(Handle); }
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    void AddMessage(const wchar_t* text) override { Messages.emplace_back(text); }
    HWND GetHandle() const override { return Handle; }

    HWND Handle;
    std::vector<std::wstring> Messages;
};

// Printer:a=>b
std::unique_ptr<TEventTag> PrinterEvent()
{
    auto event = std::make_unique<TEventTag>();
    event->SetCategory(3);
    event->SetCode(7);
    event->SetValue(0);
    event->SetPrimaryText(L"a");
    event->SetSecondaryText(L"b");
    return event;
}

void Deliver(TEventMessageLog& log, TEventTag& event)
{
    TValue state;
    state.SetEventState(0);
    log.OnTagValue(&event, state, 0, -1, nullptr);
}

TEST(EventMessageLogRunTime, SubscribesToEveryEventUntilItGoes)
{
    EventRecorder manager;
    auto log = std::make_unique<TEventMessageLog>();
    const TDynamicObjectBase* observer = log.get();
    log->Start(nullptr, nullptr);
    ASSERT_EQ(manager.Subscriptions.size(), 1u);
    const RecordedSubscription first = manager.Subscriptions[0];
    EXPECT_EQ(first.Id, 0);
    EXPECT_EQ(first.Kind, 0);
    EXPECT_EQ(first.Observer, observer);
    const auto* filter = dynamic_cast<const TEventTag*>(first.Key);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->matchAnyCategory, 1);
    EXPECT_EQ(filter->matchAnyCode, 1);
    EXPECT_EQ(filter->matchAnyValue, 1);
    EXPECT_TRUE(log->IsSubscribed());
    EXPECT_TRUE(manager.Unsubscriptions.empty());

    // A second start ends the first subscription before it makes its own.
    log->Start(nullptr, nullptr);
    ASSERT_EQ(manager.Unsubscriptions.size(), 1u);
    EXPECT_EQ(manager.Unsubscriptions[0], first);
    ASSERT_EQ(manager.Subscriptions.size(), 2u);
    const RecordedSubscription second = manager.Subscriptions[1];

    log.reset();
    ASSERT_EQ(manager.Unsubscriptions.size(), 2u);
    EXPECT_EQ(manager.Unsubscriptions[1], second);
}

TEST(EventMessageLogRunTime, WithoutAnEventManagerNothingIsSubscribed)
{
    TEventMessageLog log;
    log.Start(nullptr, nullptr);
    EXPECT_FALSE(log.IsSubscribed());

    EventRecorder manager;
    log.Start(nullptr, nullptr);
    log.ResetRunTimeState();
    EXPECT_FALSE(log.IsSubscribed());
    EXPECT_EQ(manager.Unsubscriptions, manager.Subscriptions);
}

// An empty log path names the file after the project file, extension MSG;
// any other is the folder of EVENTLOG.MSG.
TEST(EventMessageLogRunTime, NamesTheLogFileAfterTheProjectOrInTheFolder)
{
    const struct {
        const char* LogPath;
        const char* ProjectPath;
        const char* Named;
    } cases[] = {
        {"", "C:\\Plant\\Line1.UUI", "C:\\Plant\\Line1.MSG"},
        {"", "C:\\Plant\\Line1", "C:\\Plant\\Line1.MSG"},
        {"D:\\Logs\\", "C:\\Plant\\Line1.UUI", "D:\\Logs\\EVENTLOG.MSG"},
        {"D:\\Logs", "C:\\Plant\\Line1.UUI", "D:\\Logs\\EVENTLOG.MSG"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        ProjectAt project(c.ProjectPath);
        TEventMessageLog log;
        log.GetLogFile().logPath->SetPath(c.LogPath);
        log.Start(nullptr, &project);
        EXPECT_STREQ(log.GetLogFile().logPath->GetPath(), c.Named) << c.LogPath << c.ProjectPath;
    }
    TEventMessageLog log;
    log.Start(nullptr, nullptr);
    EXPECT_STREQ(log.GetLogFile().logPath->GetPath(), "");
}

TEST(EventMessageLogRunTime, ShowsItsWindowWhereItIsAndHidesItWhenItGoes)
{
    MessageWindow window;
    ASSERT_NE(window.Handle, nullptr);
    RECT before{};
    GetWindowRect(window.Handle, &before);
    {
        TEventMessageLog log;
        log.Start(&window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window.Handle));
        EXPECT_EQ(GetWindowLongA(window.Handle, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        RECT after{};
        GetWindowRect(window.Handle, &after);
        EXPECT_TRUE(EqualRect(&before, &after));

        // With the log file disabled events go to the window only.
        EXPECT_EQ(log.IsWaitingForFirstEvent(), 1);
        const auto event = PrinterEvent();
        Deliver(log, *event);
        EXPECT_EQ(log.IsWaitingForFirstEvent(), 0);
        log.FirstText.Assign("Pump ", 0);
        log.SecondText.Assign("tripped", 0);
        log.LogText();
        EXPECT_EQ(window.Messages, (std::vector<std::wstring>{L"Printer:a=>b", L"Pump tripped"}));
    }
    EXPECT_FALSE(IsWindowVisible(window.Handle));
}

// Through the runtime's own event manager: every event but the Diagnostic
// ones while diagnostics are off reaches the window, until the log goes.
TEST(EventMessageLogRunTime, ReceivesTheEventsOfTheRuntimesEventManager)
{
    TEventMgr manager;
    SetEventHub(&manager);
    MessageWindow window;
    {
        TEventMessageLog log;
        log.Start(&window, nullptr);
        EXPECT_EQ(manager.GetInterface()->Subscriptions().Count(), 1);
        PostEvent(3, 7, 0, std::string("a"), std::string("b"));
        manager.TraceDiagnostic("hidden");
        DiagnosticsEnabled = 1;
        manager.TraceDiagnostic("shown");
        DiagnosticsEnabled = 0;
        PostEvent(7, 0, 1, std::string("c"), std::string("d"));
    }
    EXPECT_EQ(manager.GetInterface()->Subscriptions().Count(), 0);
    PostEvent(3, 7, 0, std::string("late"), std::string("late"));
    SetEventHub(nullptr);
    EXPECT_EQ(window.Messages,
              (std::vector<std::wstring>{L"Printer:a=>b", L"Diagnostic:=>shown", L"System:c=>d"}));
}

// A line holds the time stamp, the delimiter, a line feed after a carriage
// return (an event's line only), a blank when asked, and the quoted text.
class EventLogFile : public LogFixture {
  protected:
    EventLogFile() : LogFixture("EventLogFile", "EVENTLOG") {}

    // The enabled event log writing each line at once into the test's
    // folder, as EVENTLOG.MSG.
    std::unique_ptr<TEventMessageLog> StartedLog()
    {
        auto log = std::make_unique<TEventMessageLog>();
        TFileAccess& file = log->GetLogFile();
        file.enabled = 1;
        file.linesBuffered = 1;
        file.interval.Set(TFileInterval::None);
        file.quoteType = lqDouble;
        file.logPath->SetPath(Folder.Path().c_str());
        file.SetClock(&Clock);
        log->Start(nullptr, &Project);
        return log;
    }
};

TEST_F(EventLogFile, EventsAndTextsAreAppendedBehindATimeStamp)
{
    const struct {
        char Delimiter;
        int Space;
        int Hundredths;
        const wchar_t* Lines;
    } cases[] = {
        {',', 0, 1,
         LR"(\d\d/\d\d/\d{4},\d\d:\d\d:\d\d:47,"Printer:a=>b"\r\n)"
         LR"(\d\d/\d\d/\d{4},\d\d:\d\d:\d\d:47,"Pump tripped"\r\n)"},
        {';', 1, 0,
         LR"(\d\d/\d\d/\d{4}; \d\d:\d\d:\d\d; "Printer:a=>b"\r\n)"
         LR"(\d\d/\d\d/\d{4}; \d\d:\d\d:\d\d; "Pump tripped"\r\n)"},
        {'\r', 0, 0,
         LR"(\d\d/\d\d/\d{4}\r\n\d\d:\d\d:\d\d\r\n"Printer:a=>b"\r\n)"
         LR"(\d\d/\d\d/\d{4}\r\n\d\d:\d\d:\d\d\r"Pump tripped"\r\n)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Delimiter));
        Folder.Empty();
        {
            auto log = StartedLog();
            log->GetLogFile().SetDelimiter(c.Delimiter);
            log->GetLogFile().spaceAfterDelimiter = c.Space;
            log->GetLogFile().useHundredths = c.Hundredths;
            const auto event = PrinterEvent();
            Deliver(*log, *event);
            log->FirstText.Assign("Pump ", 0);
            log->SecondText.Assign("tripped", 0);
            log->LogText();
        }
        const std::wstring text = WideFileText(Folder.In("EVENTLOG.MSG"));
        EXPECT_TRUE(std::regex_match(text, std::wregex(c.Lines))) << text;
    }
}

} // namespace
