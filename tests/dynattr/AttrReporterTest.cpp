// The attributes' shared reporter: the event it logs while an event manager
// is set, the box it shows only when no manager started the operation, and
// the tag names its messages give.

#include "dynattr/AttrReporter.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/EventRecorder.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace testing_support;

namespace {

// Stands for a manager that started an operation. Its name holds a character outside ASCII, so the
// test also notices a name damaged on its way into the event.
class NamedManager : public TReportingManager {
  public:
    const wchar_t* GetManagerName() const override { return L"Batch \u00c4 1"; }
};

TEST(ReportAttrEvent, LogsWhileAManagerOfEventsIsSetAndShowsOnlyWithoutAStarter)
{
    const NamedManager starter;
    // FirstText is the manager's name expected in the event, empty when an operator started the
    // operation. It is null in the rows without an event manager, where it is not read.
    const struct {
        const char* Name;
        bool EventsLogged;
        const TReportingManager* Starter;
        const char* BoxText;
        const wchar_t* FirstText;
        bool Shown;
    } cases[] = {
        {"operator, events logged", true, nullptr, "Box text", L"", true},
        {"operator, no event manager", false, nullptr, "Box text", nullptr, true},
        {"manager", true, &starter, "Box text", L"Batch \u00c4 1", false},
        {"manager, no event manager", false, &starter, "Box text", nullptr, false},
        {"operator, nothing to show", true, nullptr, "", L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Created only for the rows that log. It ends with each turn of the loop, so the next case
        // does not inherit an event recorder.
        std::optional<EventRecorder> events;
        if (c.EventsLogged)
            events.emplace();
        const MessageBoxRecorder boxes;
        // The message is 8-bit text; its byte E9 must arrive in the event as the wide character
        // U+00E9.
        ReportAttrEvent(12, c.Starter, "Message \xe9", nullptr, c.BoxText, "Caption");
        if (c.EventsLogged) {
            ASSERT_EQ(events->Events.size(), 1U);
            const RecordedEvent& event = events->Events[0];
            EXPECT_EQ(event.Category, 12);
            EXPECT_EQ(event.Code, 0);
            EXPECT_EQ(event.Value, 0);
            EXPECT_EQ(event.Text1, c.FirstText);
            EXPECT_EQ(event.Text2, L"Message \u00e9");
        }
        // The last case expects no box even without a starter, because its box text is empty.
        ASSERT_EQ(boxes.Calls().size(), c.Shown ? 1U : 0U);
        if (c.Shown) {
            EXPECT_EQ(boxes.Calls()[0].Text, L"Box text");
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Caption");
            EXPECT_NE(boxes.Calls()[0].Flags & MB_ICONEXCLAMATION, 0U);
        }
    }
}

TEST(ReportTagName, TypedNameOrTheReasonThereIsNone)
{
    TControllerList engines;
    auto* engine = new TController;
    engine->SetId(4);
    engine->SetName("PLANT");
    engines.Add(engine);
    SetControllerList(&engines);
    // Engine 4 is in the list, so the name is built from engine, item type and item. Engine 9 is
    // not, so the text gives the reason. A tag with NoIndex yields an empty text.
    const struct {
        int EngineId;
        const char* Name;
    } cases[] = {
        {4, "PLANT:String.Level"},
        {9, "Tag's Control Engine ID, 9, no longer valid."},
        {TQuelan200Tag::NoIndex, ""},
    };
    for (const auto& c : cases) {
        TQuelan200Tag tag;
        tag.engineId = c.EngineId;
        tag.itemType = itString;
        tag.SetName("Level");
        EXPECT_EQ(ReportTagName(tag), c.Name) << c.EngineId;
    }
    // The list is a local variable, so the global pointer to it must be cleared before it goes out
    // of scope.
    SetControllerList(nullptr);
}

} // namespace
