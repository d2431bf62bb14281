// The event manager: its trace channel from construction to destruction,
// which subscribers an event reaches, the Diagnostic filter and the
// diagnostic traces, on one thread and on several.

#include "tags/EventMgr.h"

#include "dynattr/DynObjInterface.h"
#include "foundation/text/VantikString.h"
#include "platform/PelSnif/PelSnif.h"
#include "tags/EventPost.h"
#include "tags/EventTag.h"
#include "tags/TimerTag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Journal = std::vector<std::pair<int, std::string>>;

// Each entry pairs an ordinal with its text, and the tests compare both. Opening and Closing carry
// the same text and differ only in the ordinal, 106 against 107.
const Journal::value_type Opening{106, "Daskel Runtime Basic-"};
const Journal::value_type StartUp{112, "Daskel Runtime - startup"};
const Journal::value_type Closing{107, "Daskel Runtime Basic-"};

// The trace channel's calls, in order.
Journal JournalOf(int32_t handle)
{
    Journal journal;
    const int count = PelSnifTestEntryCount(handle);
    for (int i = 0; i < count; ++i) {
        int ordinal = 0;
        // The first read passes no buffer and is made only for its result, the length of the text
        // without its terminator.
        std::string text(
            static_cast<std::size_t>(PelSnifTestGetEntry(handle, i, nullptr, nullptr, 0)), '\0');
        // The capacity is one more than the size because the terminator goes into the place
        // std::string keeps after its last character. For "first" the string has size 5 and the
        // call is told 6.
        PelSnifTestGetEntry(handle, i, &ordinal, text.data(), static_cast<int>(text.size()) + 1);
        journal.emplace_back(ordinal, text);
    }
    return journal;
}

// One delivered event, copied out of the tag during the call so that a test can check it after the
// publisher has moved on.
struct Received {
    int Category;
    int Code;
    int Value;
    std::wstring Name;
    int Kind;
    int Transaction;
    int EventState;
};

// A subscriber that records the events it receives.
class Subscriber : public TDynamicObjectBase {
  public:
    void Reserved() override {}
    void OnTagValue(TTag* source, TValue value, int kind, int transaction, const FILETIME*) override
    {
        // A cast to a reference throws std::bad_cast when the source is no event tag, so a wrong
        // source cannot be recorded as an event.
        const auto& event = dynamic_cast<const TEventTag&>(*source);
        wchar_t name[TEventTag::TextCapacity] = {};
        event.GetNameW(name, std::size(name), nullptr);
        // The value -99 marks a delivery whose value is not an event state, and keeps it apart
        // from the state 0 that the tests expect.
        Events.push_back({event.GetCategory(), event.GetCode(), event.GetValue(), name, kind,
                          transaction,
                          value.GetType() == vtEventState ? value.GetEventState() : -99});
    }

    std::vector<Received> Events;
};

// A key matching the events it names; the match-any flags widen it.
std::unique_ptr<TEventTag> Key(int category, int code, int value, bool anyCategory = false,
                               bool anyCode = false, bool anyValue = false)
{
    // A number counts only while its own flag is 0. Key(3, 0, 0, false, true, true) takes category
    // 3 with any code and value, and its two zeros are placeholders.
    auto key = std::make_unique<TEventTag>();
    key->SetCategory(category);
    key->SetCode(code);
    key->SetValue(value);
    key->matchAnyCategory = anyCategory ? 1 : 0;
    key->matchAnyCode = anyCode ? 1 : 0;
    key->matchAnyValue = anyValue ? 1 : 0;
    return key;
}

std::unique_ptr<TEventTag> AnyEvent() { return Key(0, 0, 0, true, true, true); }

// A manager set as the program's event hub, with diagnostics switched as
// the test says; both are undone at the end.
class EventMgrTest : public testing::Test {
  protected:
    // PostEvent takes no manager argument, so the posted events reach Manager only through the hub
    // set here.
    void SetUp() override { SetEventHub(&Manager); }
    void TearDown() override
    {
        // The hub was given the address of a fixture member, so it is cleared before Manager is
        // destroyed. GoogleTest runs TearDown after a failed ASSERT too.
        SetEventHub(nullptr);
        // The switch is global and outlives the fixture. Left at 1, it would change what the next
        // test sees.
        DiagnosticsEnabled = 0;
    }

    TEventMgr Manager;
};

// The handle is copied out while the manager lives, because the last journal can only be read once
// the destructor has run.
TEST(EventMgrLifecycle, TracesTheStartUpFirstAndClosesTheChannelLast)
{
    auto manager = std::make_unique<TEventMgr>();
    const int32_t handle = manager->GetTraceHandle();
    ASSERT_NE(handle, 0);
    EXPECT_EQ(JournalOf(handle), (Journal{Opening, StartUp}));
    EXPECT_EQ(manager->TestFlag1(), 1);
    ASSERT_NE(manager->GetInterface(), nullptr);
    EXPECT_EQ(manager->GetInterface()->Subscriptions().Count(), 0);

    manager->Trace("first");
    // A mark is an entry of its own, with ordinal 110 and no text, and keeps its place between the
    // two traced lines.
    manager->MarkTrace();
    manager->Trace("second");
    manager.reset();
    EXPECT_EQ(JournalOf(handle),
              (Journal{Opening, StartUp, {112, "first"}, {110, ""}, {112, "second"}, Closing}));
}

// Both managers are alive at the same time, so a shared channel would show up as equal handles or
// as the other manager's line in a journal.
TEST(EventMgrLifecycle, EachManagerHasAChannelOfItsOwn)
{
    TEventMgr first;
    TEventMgr second;
    ASSERT_NE(first.GetTraceHandle(), second.GetTraceHandle());
    first.Trace("one");
    second.Trace("two");
    EXPECT_EQ(JournalOf(first.GetTraceHandle()), (Journal{Opening, StartUp, {112, "one"}}));
    EXPECT_EQ(JournalOf(second.GetTraceHandle()), (Journal{Opening, StartUp, {112, "two"}}));
}

// Each case changes the key against one fixed event. With key 4/8/2 and any code and value, only
// category 4 against 3 is left to compare, and that alone gives 0. The unset key shows that unset
// members do not act as wildcards.
TEST(EventMgrMatches, ComparesWhatTheKeysWildcardsLeave)
{
    const struct {
        const char* Name;
        int Category, Code, Value;
        bool AnyCategory, AnyCode, AnyValue;
        int Matches;
    } cases[] = {
        // The event is always Printer (3), code 7, value 1.
        {"equal, no wildcards", 3, 7, 1, false, false, false, 1},
        {"category differs", 4, 7, 1, false, false, false, 0},
        {"code differs", 3, 8, 1, false, false, false, 0},
        {"value differs", 3, 7, 2, false, false, false, 0},
        {"all differ, all wildcards", 14, -2, -2, true, true, true, 1},
        {"category differs, any category", 4, 7, 1, true, false, false, 1},
        {"code differs, any code", 3, 8, 1, false, true, false, 1},
        {"value differs, any value", 3, 7, 2, false, false, true, 1},
        {"category differs, any code and value", 4, 8, 2, false, true, true, 0},
        {"code differs, any category and value", 4, 8, 2, true, false, true, 0},
        {"value differs, any category and code", 4, 8, 2, true, true, false, 0},
        {"unset key, no wildcards", TEventTag::NoCategory, TEventTag::NoCode, TEventTag::NoValue,
         false, false, false, 0},
    };
    TEventMgr manager;
    TEventTag event;
    event.SetCategory(3);
    event.SetCode(7);
    event.SetValue(1);
    // The event and the key get different texts, so a comparison that looked at them would turn
    // each expected 1 into 0.
    event.SetPrimaryText(L"texts");
    for (const auto& c : cases) {
        const auto key = Key(c.Category, c.Code, c.Value, c.AnyCategory, c.AnyCode, c.AnyValue);
        key->SetPrimaryText(L"are not compared");
        EXPECT_EQ(manager.Matches(&event, key.get()), c.Matches) << c.Name;
    }
}

// The key has all its wildcards on, so the timer is turned down for its type and not for its
// numbers. The event comes first and the key second, and either may be null.
TEST(EventMgrMatches, AnswersNoForTagsThatAreNoEventTags)
{
    TEventMgr manager;
    TEventTag event;
    TTimerTag timer(5);
    const auto any = AnyEvent();
    EXPECT_EQ(manager.Matches(&timer, any.get()), 0);
    EXPECT_EQ(manager.Matches(&event, &timer), 0);
    EXPECT_EQ(manager.Matches(nullptr, any.get()), 0);
    EXPECT_EQ(manager.Matches(&event, nullptr), 0);
}

TEST_F(EventMgrTest, NotifiesMatchingSubscribersWithTheirKinds)
{
    Subscriber printers;
    Subscriber everything;
    const auto printerKey = Key(3, 0, 0, false, true, true);
    const auto anyKey = AnyEvent();
    // The last argument is the subscriber's own kind, which comes back in OnTagValue. Different
    // kinds, 21 and 22, show that each subscriber gets its own.
    Manager.Subscribe(1, printerKey.get(), &printers, 21);
    Manager.Subscribe(2, anyKey.get(), &everything, 22);

    PostEvent(3, 7, 1, std::string("a"), std::string("b"));
    PostEvent(2, 0, 0, std::string("c"), std::string("d"));

    // The first event matches both keys and the second only the wildcard key, which gives one and
    // two deliveries. The size is asserted first because the next lines index into the vector.
    ASSERT_EQ(printers.Events.size(), 1u);
    EXPECT_EQ(printers.Events[0].Name, L"Printer:a=>b");
    EXPECT_EQ(printers.Events[0].Kind, 21);
    EXPECT_EQ(printers.Events[0].Transaction, -1);
    EXPECT_EQ(printers.Events[0].EventState, 0);
    ASSERT_EQ(everything.Events.size(), 2u);
    EXPECT_EQ(everything.Events[1].Name, L"Drive:c=>d");
    EXPECT_EQ(everything.Events[1].Kind, 22);

    // Unsubscribe is given the same four values as Subscribe. The third post then raises only the
    // other subscriber's count, from 2 to 3.
    Manager.Unsubscribe(1, printerKey.get(), &printers, 21);
    PostEvent(3, 7, 1, std::string("a"), std::string("b"));
    EXPECT_EQ(printers.Events.size(), 1u);
    EXPECT_EQ(everything.Events.size(), 3u);
}

// Events of every category reach a subscriber to all, except Diagnostic
// ones while diagnostics are off.
TEST_F(EventMgrTest, DropsDiagnosticEventsWhileDiagnosticsAreOff)
{
    Subscriber subscriber;
    const auto key = AnyEvent();
    Manager.Subscribe(0, key.get(), &subscriber, 0);
    // The off round runs first and the on round second, with the same subscription, so the switch
    // must be looked at for each event and not when subscribing.
    for (const int enabled : {0, 1}) {
        DiagnosticsEnabled = enabled;
        // The subscriber stays subscribed through both rounds, so the events of the first must go
        // before the second is counted.
        subscriber.Events.clear();
        for (int category = 0; category <= 14; ++category)
            PostEvent(category, 1, 1, std::string(), std::string());
        std::vector<int> categories;
        for (const Received& event : subscriber.Events)
            categories.push_back(event.Category);
        std::vector<int> expected;
        // With diagnostics off the list ends at 13, because Diagnostic is category 14. The
        // comparison also holds the deliveries to the order of posting.
        for (int category = 0; category <= (enabled != 0 ? 14 : 13); ++category)
            expected.push_back(category);
        EXPECT_EQ(categories, expected) << "diagnostics " << enabled;
    }
}

// Which trace lines and events each diagnostic call makes, with diagnostics
// on and off.
TEST_F(EventMgrTest, DiagnosticTracesWriteAndPublishAsDiagnosticsAllow)
{
    // The two calls differ only while diagnostics are off: TraceDiagnostic still writes its line,
    // and TraceDiagnosticString does nothing at all.
    const struct {
        const char* Name;
        int Enabled;
        bool FromString;
        bool TraceLine;
        bool Published;
    } cases[] = {
        {"TraceDiagnostic, off", 0, false, true, false},
        {"TraceDiagnostic, on", 1, false, true, true},
        {"TraceDiagnosticString, off", 0, true, false, false},
        {"TraceDiagnosticString, on", 1, true, true, true},
    };
    Subscriber subscriber;
    const auto key = AnyEvent();
    Manager.Subscribe(0, key.get(), &subscriber, 5);
    for (const auto& c : cases) {
        DiagnosticsEnabled = c.Enabled;
        subscriber.Events.clear();
        // The channel keeps the lines of earlier cases and of the start-up, so each case is
        // measured from the count before its call.
        const int lines = PelSnifTestEntryCount(Manager.GetTraceHandle());
        if (c.FromString) {
            const TVantikString text("disk 2 slow");
            Manager.TraceDiagnosticString(&text);
        } else {
            Manager.TraceDiagnostic("disk 2 slow");
        }
        const Journal journal = JournalOf(Manager.GetTraceHandle());
        ASSERT_EQ(static_cast<int>(journal.size()), lines + (c.TraceLine ? 1 : 0)) << c.Name;
        if (c.TraceLine) {
            EXPECT_EQ(journal.back(), (Journal::value_type{112, "disk 2 slow"})) << c.Name;
        }
        ASSERT_EQ(subscriber.Events.size(), c.Published ? 1u : 0u) << c.Name;
        if (c.Published) {
            const Received& event = subscriber.Events[0];
            EXPECT_EQ(event.Category, TEventMgr::DiagnosticCategory) << c.Name;
            // The full name below shows that -2 counts as a set code and value, since an unset one
            // would cut the name short. The primary text is empty, so nothing stands between the
            // colon and the arrow.
            EXPECT_EQ(event.Code, -2) << c.Name;
            EXPECT_EQ(event.Value, -2) << c.Name;
            EXPECT_EQ(event.Name, L"Diagnostic:=>disk 2 slow") << c.Name;
            EXPECT_EQ(event.EventState, 0) << c.Name;
            EXPECT_EQ(event.Kind, 5) << c.Name;
        }
    }
}

// Diagnostics are on, so the switch cannot be what stops the first call. A null string object
// leaves no line and no event, while a null character pointer is handled as an empty text and
// gives both.
TEST_F(EventMgrTest, NullDiagnosticTexts)
{
    DiagnosticsEnabled = 1;
    Subscriber subscriber;
    const auto key = AnyEvent();
    Manager.Subscribe(0, key.get(), &subscriber, 0);
    const int lines = PelSnifTestEntryCount(Manager.GetTraceHandle());

    Manager.TraceDiagnosticString(nullptr);
    EXPECT_EQ(PelSnifTestEntryCount(Manager.GetTraceHandle()), lines);
    EXPECT_TRUE(subscriber.Events.empty());

    Manager.TraceDiagnostic(nullptr);
    EXPECT_EQ(JournalOf(Manager.GetTraceHandle()).back(), (Journal::value_type{112, ""}));
    ASSERT_EQ(subscriber.Events.size(), 1u);
    EXPECT_EQ(subscriber.Events[0].Name, L"Diagnostic:=>");
}

// A diagnostic with no event hub set is traced and dropped.
TEST(EventMgrWithoutAHub, TracesDiagnosticsAndPublishesNothing)
{
    DiagnosticsEnabled = 1;
    TEventMgr manager;
    Subscriber subscriber;
    const auto key = AnyEvent();
    // The subscription is valid and its key matches everything, but publishing goes through the
    // hub and not through the manager that was called.
    manager.Subscribe(0, key.get(), &subscriber, 0);
    manager.TraceDiagnostic("alone");
    // This test has no fixture to reset the switch, so it does so itself, before the checks.
    DiagnosticsEnabled = 0;
    EXPECT_EQ(JournalOf(manager.GetTraceHandle()).back(), (Journal::value_type{112, "alone"}));
    EXPECT_TRUE(subscriber.Events.empty());
}

// A subscriber still at work on one diagnostic when another thread publishes
// the next: the first call still sees its own text.
TEST_F(EventMgrTest, ADiagnosticKeepsItsTextWhileAnotherIsPublished)
{
    class Overlapping : public TDynamicObjectBase {
      public:
        void Reserved() override {}
        void OnTagValue(TTag* source, TValue, int, int, const FILETIME*) override
        {
            const auto& event = dynamic_cast<const TEventTag&>(*source);
            if (std::wstring(event.GetSecondaryText()) == L"first") {
                FirstStarted.set_value();
                // The first call is held here until the second event has been delivered. The time
                // limit lets the test end even when the second delivery has to wait for this call
                // to return.
                SecondDelivered.wait_for(std::chrono::seconds(20));
                // The text is read again from the same tag after the wait. If both diagnostics
                // shared one tag, it would now read "second".
                FirstSeen = event.GetSecondaryText();
            } else {
                SecondSeen = event.GetSecondaryText();
                SecondDone.set_value();
            }
        }

        std::promise<void> FirstStarted;
        std::promise<void> SecondDone;
        // The initialiser takes the future from SecondDone, so SecondDone must stay declared above
        // it. Members are initialised in the order of declaration.
        std::future<void> SecondDelivered = SecondDone.get_future();
        std::wstring FirstSeen;
        std::wstring SecondSeen;
    };

    DiagnosticsEnabled = 1;
    Overlapping subscriber;
    const auto key = AnyEvent();
    Manager.Subscribe(0, key.get(), &subscriber, 0);
    std::future<void> firstStarted = subscriber.FirstStarted.get_future();
    std::thread publisher([this] { Manager.TraceDiagnostic("first"); });
    // The second diagnostic may be sent only once the first call is inside the subscriber,
    // otherwise the two would not overlap.
    EXPECT_EQ(firstStarted.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    Manager.TraceDiagnostic("second");
    // Joining also makes FirstSeen, written on the other thread, visible to the checks below.
    publisher.join();
    EXPECT_EQ(subscriber.FirstSeen, L"first");
    EXPECT_EQ(subscriber.SecondSeen, L"second");
}

// Publishers on several threads trace and publish diagnostics at once: each
// subscriber call carries the text its own caller traced, and every text is
// traced and delivered exactly once.
TEST_F(EventMgrTest, DiagnosticsFromManyThreadsEachCarryTheirCallersText)
{
    constexpr int Threads = 8;
    constexpr int PerThread = 10000;
    // Thread storage lets the local class and the lambda use the variable without capturing it.
    // Each publisher has its own copy, and a thread that never sets it keeps -1.
    thread_local int caller = -1;

    class ThreadChecker : public TDynamicObjectBase {
      public:
        void Reserved() override {}
        void OnTagValue(TTag* source, TValue, int, int, const FILETIME*) override
        {
            const auto& event = dynamic_cast<const TEventTag&>(*source);
            const std::wstring text = event.GetSecondaryText();
            // Delivery is expected on the publisher's own thread. On another thread the prefix
            // would be "t-1-", which matches no text sent here, so the call counts as foreign and
            // never indexes with -1.
            const std::wstring prefix = L"t" + std::to_wstring(caller) + L"-";
            // The publishers call this one subscriber at the same time, so the lock covers both
            // Foreign and Seen.
            std::lock_guard<std::mutex> hold(Lock);
            if (text.compare(0, prefix.size(), prefix) != 0)
                ++Foreign;
            else
                ++Seen[static_cast<std::size_t>(caller)][std::stoul(text.substr(prefix.size()))];
        }

        std::mutex Lock;
        int Foreign = 0;
        // One counter for each text, by thread and number: "t3-417" raises Seen[3][417]. Counting
        // instead of flagging also shows a text that was delivered twice.
        std::vector<std::vector<int>> Seen =
            std::vector<std::vector<int>>(Threads, std::vector<int>(PerThread, 0));
    };

    DiagnosticsEnabled = 1;
    ThreadChecker checker;
    const auto key = Key(TEventMgr::DiagnosticCategory, 0, 0, false, true, true);
    Manager.Subscribe(0, key.get(), &checker, 0);
    const int linesBefore = PelSnifTestEntryCount(Manager.GetTraceHandle());

    std::vector<std::thread> publishers;
    for (int t = 0; t < Threads; ++t)
        publishers.emplace_back([this, t] {
            // The number must be set before the first trace, because the checker reads it during
            // the call.
            caller = t;
            for (int i = 0; i < PerThread; ++i)
                Manager.TraceDiagnostic(
                    ("t" + std::to_string(t) + "-" + std::to_string(i)).c_str());
        });
    for (std::thread& publisher : publishers)
        publisher.join();

    EXPECT_EQ(checker.Foreign, 0);
    int missedOrRepeated = 0;
    // A count of 0 is a lost text and a count of 2 or more a repeated one. Both add 1 here. No
    // lock is needed, as the publishers have been joined.
    for (const std::vector<int>& seen : checker.Seen)
        for (const int count : seen)
            missedOrRepeated += count != 1 ? 1 : 0;
    EXPECT_EQ(missedOrRepeated, 0);

    const Journal journal = JournalOf(Manager.GetTraceHandle());
    ASSERT_EQ(static_cast<int>(journal.size()), linesBefore + Threads * PerThread);
    std::vector<std::vector<int>> traced(Threads, std::vector<int>(PerThread, 0));
    // The lines before linesBefore are the start-up entries, which do not have the form parsed
    // here.
    for (std::size_t i = static_cast<std::size_t>(linesBefore); i < journal.size(); ++i) {
        const std::string& line = journal[i].second;
        const std::size_t dash = line.find('-');
        // For "t3-417" the dash is at 2, so the thread is the one character from 1 and the number
        // is all that follows the dash.
        ++traced[std::stoul(line.substr(1, dash - 1))][std::stoul(line.substr(dash + 1))];
    }
    // Lines of different threads may be mixed in any order, so only the counts are compared: all
    // 10000 of each thread must be exactly 1.
    for (const std::vector<int>& counts : traced)
        EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), PerThread);
}

} // namespace
