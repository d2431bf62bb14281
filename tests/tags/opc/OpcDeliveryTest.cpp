// Data changes of a group reach the owners of its items: by requested type,
// as tables and 64-bit pairs, as control-engine status and switch requests;
// and what the callbacks refuse.

#include "controls/Table.h"
#include "foundation/system/ProjectContext.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/opc/OpcDelivery.h"
#include "tags/opc/OpcServerConnection.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogPoint.h"
#include "trends/XYPlot.h"

#include "support/EventRecorder.h"
#include "tags/opc/OpcTestSupport.h"
#include "tags/opc/ScannedOwners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Both words have the quality bits 00 (bad) and differ in the substatus: 0x14 >> 2 is 5, 0x0C >> 2
// is 3. The tests need both because the first changes an engine's status and asks for a switch,
// while the second does neither.
constexpr WORD LastKnownValue = 0x14;
constexpr WORD DeviceFailure = 0x0C;
constexpr DWORD Transaction = 41;

// Gives the tests one active group, one engine in the global controller list and a recorder of the
// posted events. Items point to their owners and the engine is found by its id, so the group is
// declared last: members are destroyed in reverse order, and it goes first while the fixture's
// owner and engines still exist.
class Delivery : public ::testing::Test {
  protected:
    void SetUp() override
    {
        MakeActive(group);
        SetControllerList(&engines);
        engine = engines.AddNew("CE1");
    }
    // The global list points at a member of the fixture, so it is taken out before that member is
    // destroyed.
    void TearDown() override { SetControllerList(nullptr); }

    // The place in the group becomes the item's client handle: the first item added is handle 0,
    // the next is 1. The returned pointer lets a test look at the item after the group has taken
    // it.
    OpcItem* Add(OpcItem* item)
    {
        OpcGroupTakeItem(&group, item);
        return item;
    }
    // A tag of the item type for the item.
    void GiveTag(OpcItem* item, int itemType)
    {
        tags.push_back(std::make_unique<TQuelan200Tag>());
        tags.back()->itemType = itemType;
        item->tag = tags.back().get();
    }
    // One data change: value i with quality i for client handle i (or the
    // handles given).
    void Change(const std::vector<Variant>& values, const std::vector<WORD>& qualities,
                std::vector<DWORD> handles = {})
    {
        // Without handles the values go to the items in the order they were added. The number of
        // values is the count passed on, so qualities, and handles if given, must have at least as
        // many elements, because only their raw pointers reach the call.
        if (handles.empty())
            for (DWORD i = 0; i < values.size(); ++i)
                handles.push_back(i);
        const std::vector<HRESULT> results(values.size(), S_OK);
        const std::vector<FILETIME> stamps(values.size(), FILETIME{});
        // The group is passed twice, as the receiver and as the client group handle of the call.
        // The two have to agree, or the change is dropped, as the test of hostile calls shows.
        OpcGroupOnDataChange(&group, Transaction, &group, S_OK, S_OK,
                             static_cast<DWORD>(values.size()), handles.data(), values.data(),
                             qualities.data(), stamps.data(), results.data());
    }

    EventRecorder events;
    TControllerList engines;
    TController* engine = nullptr;
    RecordingOwner owner;
    std::vector<std::unique_ptr<TQuelan200Tag>> tags;
    OpcGroup group{L"Scan"};
};

// The value at the variant's data goes out in the type the item asked for;
// texts and arrays only from a variant that holds them.
TEST_F(Delivery, ScalarsGoOutInTheRequestedType)
{
    // The requested type decides how the variant's data is read; nothing is converted. 0x18000
    // read as 16 bits is 0x8000, which is -32768; 0xFFFF read as a 16-bit boolean is -1; and 1.0f
    // read as an integer gives its bit pattern 0x3F800000. Infinity and 2e37 are refused as
    // floats, VT_R8 delivers nothing, and a text or an array is delivered only when the variant's
    // own type says it holds one, since its data is then a pointer.
    struct Case {
        VARTYPE requested;
        Variant value;
        const char* operation; // null: nothing delivered
        std::int64_t integer;
        float real;
        const char* text;
    } cases[] = {
        {VT_I2, Int32Variant(0x18000), "int", -32768, 0, ""},
        {VT_BOOL, Int32Variant(0xFFFF), "int", -1, 0, ""},
        {VT_I4, FloatVariant(1.0f), "int", 0x3F800000, 0, ""},
        {VT_R4, FloatVariant(2.5f), "float", 0, 2.5f, ""},
        {VT_BSTR, TextVariant(L"Pump \u00e4"), "string", 0, 0, "Pump \xe4"},
        {VT_BSTR, TextVariant(L""), "string", 0, 0, ""},
        {VT_R4, FloatVariant(std::numeric_limits<float>::infinity()), nullptr, 0, 0, ""},
        {VT_R4, FloatVariant(2e37f), nullptr, 0, 0, ""},
        {VT_R8, Int32Variant(5), nullptr, 0, 0, ""},
        {VT_BSTR, Int32Variant(5), nullptr, 0, 0, ""},
        {VT_ARRAY | VT_I4, Int32Variant(5), nullptr, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        RecordingOwner receiver;
        OpcGroup scan(L"Scan");
        MakeActive(scan);
        OpcItem* item = NewItem(&receiver, c.requested, "[CONT|ip|tcp:10.0.0.5:2001]I32;Value");
        // An arbitrary number that must reach the owner unchanged along with the value.
        item->kind = 3;
        OpcGroupTakeItem(&scan, item);
        const DWORD handle = 0;
        const WORD quality = Good;
        const HRESULT result = S_OK;
        // The time stamps are null here and the value still arrives, so they are optional, unlike
        // the other arrays.
        OpcGroupOnDataChange(&scan, Transaction, &scan, S_OK, S_OK, 1, &handle, &c.value, &quality,
                             nullptr, &result);
        if (c.operation == nullptr) {
            EXPECT_TRUE(receiver.Values.empty());
            continue;
        }
        ASSERT_EQ(receiver.Values.size(), 1u);
        const ReceivedValue& got = receiver.Values[0];
        EXPECT_EQ(got.Operation, c.operation);
        EXPECT_EQ(got.Integer, c.integer);
        EXPECT_EQ(got.Float, c.real);
        EXPECT_EQ(got.Text, c.text);
        EXPECT_EQ(got.Kind, 3);
        EXPECT_EQ(got.Transaction, static_cast<int>(Transaction));
    }
}

// Integer tables: a pair of a 64-bit item is one 64-bit value (element 1
// the high half), except for a table graphic; a historic log that is
// logging writes the tables of the items marked for it into the item's
// column.
TEST_F(Delivery, IntegerTablesByItemTypeAndOwner)
{
    enum Receiver { Plain, Table, LoggingLog, IdleLog };
    // For the 64-bit item types {5, 1} gives 1 * 4294967296 + 5 = 4294967301. With {-1,
    // 0x7FFFFFFF} the low half has to count as unsigned 0xFFFFFFFF; extending its sign would turn
    // the whole value into -1. The pair rule needs exactly two elements: {5, 1, 2} of type 45
    // stays a table, and so does {7, 8} of type 10, which is not a 64-bit type.
    struct Case {
        int itemType;
        std::vector<std::int32_t> elements;
        Receiver receiver;
        const char* operation; // null: nothing delivered
        std::int64_t integer;
        std::vector<std::string> rows;
    } cases[] = {
        {44, {5, 1}, Plain, "int64", 4294967301LL, {}},
        {300, {5, 1}, Plain, "int64", 4294967301LL, {}},
        {45, {-1, 0x7FFFFFFF}, Plain, "int64", 0x7FFFFFFFFFFFFFFFLL, {}},
        {44, {5, 1}, Table, "tag", 0, {"5", "1"}},
        {45, {5, 1, 2}, Plain, "tag", 0, {"5", "1", "2"}},
        {10, {7, 8}, Plain, "tag", 0, {"7", "8"}},
        {10, {7, 8}, LoggingLog, nullptr, 0, {}},
        {10, {7, 8}, IdleLog, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemType);
        Recording<TTable> table(nullptr, 0, 0, 10, 10, 1);
        Recording<THistoricLog> log;
        RecordingOwner plain;
        // The log is set up in every case, also where it receives nothing, so that its column can
        // be checked for stray writes.
        log.SetLogging(c.receiver == LoggingLog);
        auto point = std::make_unique<THistoricLogPoint>(0);
        auto* pointTag = static_cast<TQuelan200Tag*>(point->GetTag());
        // The point's tag is set up before the point is moved into the log and before the columns
        // are built. With a range of two elements the column takes both values of {7, 8} and reads
        // "7,8".
        pointTag->itemType = 5;
        pointTag->rangeCount = 2;
        log.AddPoint(std::move(point));
        log.BuildColumns();
        // The three receivers have no common type the conditional operator could find by itself,
        // hence the casts to the base class.
        TDynamicObjectBase* receiver = c.receiver == Plain
            ? static_cast<TDynamicObjectBase*>(&plain)
            : c.receiver == Table ? static_cast<TDynamicObjectBase*>(&table)
                                  : &log;
        OpcGroup scan(L"Scan");
        MakeActive(scan);
        OpcItem* item = NewItem(receiver, VT_ARRAY | VT_I4, "A");
        // Marked for the idle log too, so that case shows that a marked item of a log that is not
        // logging is dropped: it neither writes the column nor falls back to delivering a table to
        // the owner.
        item->toHistoricLog = c.receiver == LoggingLog || c.receiver == IdleLog;
        TQuelan200Tag tag;
        tag.itemType = c.itemType;
        item->tag = &tag;
        OpcGroupTakeItem(&scan, item);
        const Variant value = Int32Array(c.elements);
        const DWORD handle = 0;
        const WORD quality = Good;
        const HRESULT result = S_OK;
        OpcGroupOnDataChange(&scan, Transaction, &scan, S_OK, S_OK, 1, &handle, &value, &quality,
                             nullptr, &result);
        const std::vector<ReceivedValue>& got = c.receiver == Plain ? plain.Values
            : c.receiver == Table                                   ? table.Values
                                                                    : log.Values;
        // Checked before the early continue, so it covers the cases that deliver nothing to the
        // owner as well.
        EXPECT_EQ(log.GetColumnText(0), c.receiver == LoggingLog ? "7,8" : "");
        if (c.operation == nullptr) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Operation, c.operation);
        EXPECT_EQ(got[0].Integer, c.integer);
        EXPECT_EQ(got[0].Rows, c.rows);
        // A 64-bit value comes without a table type, recorded as -1.
        EXPECT_EQ(got[0].ValueType, got[0].Operation == std::string("tag") ? vtIntegerTable : -1);
    }
}

// Float and string tables; refused and unusable arrays deliver nothing for
// their item, and the other items of the call are still handled.
TEST_F(Delivery, TablesAndArraysThatDeliverNothing)
{
    // A variant whose type promises an array but whose array pointer is null. The type alone is
    // therefore not enough to go on, and the pointer has to be tested before the array is opened.
    Variant nullArray;
    V_VT(&nullArray) = VT_ARRAY | VT_I4;
    V_ARRAY(&nullArray) = nullptr;
    // One unusable float spoils its whole table: {1.5, NaN, 2.0} delivers nothing, not even the
    // 1.5, and posts one event. The element type has to match the requested one, so floats for
    // VT_I4 and integers for VT_R4 are refused without an event, as is a table one element over
    // ValueTableCapacity. An empty text array is different from a null one: it is delivered as a
    // table with no rows.
    struct Case {
        VARTYPE requested;
        Variant value;
        int valueType; // -1: nothing delivered
        std::vector<std::string> rows;
        int invalidFloatEvents;
    } cases[] = {
        {VT_ARRAY | VT_R4, FloatArray({1.5f, -2.0f}), vtFloatTable, {"1.500000", "-2.000000"}, 0},
        {VT_ARRAY | VT_R4, FloatArray({1.5f, std::nanf(""), 2.0f}), -1, {}, 1},
        {VT_ARRAY | VT_R4, FloatArray({2e37f}), -1, {}, 1},
        {VT_ARRAY | VT_BSTR,
         TextArray({L"a", L"", L"Tank \u00e4"}),
         vtStringTable,
         {"a", "", "Tank \xe4"},
         0},
        {VT_ARRAY | VT_BSTR, TextArray({}), vtStringTable, {}, 0},
        {VT_ARRAY | VT_I4, nullArray, -1, {}, 0},
        {VT_ARRAY | VT_I4,
         Int32Array(std::vector<std::int32_t>(ValueTableCapacity + 1, 3)),
         -1,
         {},
         0},
        {VT_ARRAY | VT_I4, FloatArray({1.0f, 2.0f}), -1, {}, 0},
        {VT_ARRAY | VT_R4, Int32Array({1, 2}), -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        EventRecorder reports;
        RecordingOwner receiver, next;
        OpcGroup scan(L"Scan");
        MakeActive(scan);
        OpcItem* item = NewItem(&receiver, c.requested, "A");
        TQuelan200Tag tag;
        tag.itemType = 10;
        item->tag = &tag;
        OpcGroupTakeItem(&scan, item);
        // The second item takes handle 1 and must get its 9 in each case, which shows that a
        // refused array skips its own item and not the rest of the call.
        OpcGroupTakeItem(&scan, NewItem(&next, VT_I4, "B"));
        const Variant values[] = {c.value, Int32Variant(9)};
        const DWORD handles[] = {0, 1};
        const WORD qualities[] = {Good, Good};
        const HRESULT results[] = {S_OK, S_OK};
        OpcGroupOnDataChange(&scan, Transaction, &scan, S_OK, S_OK, 2, handles, values, qualities,
                             nullptr, results);
        if (c.valueType == -1) {
            EXPECT_TRUE(receiver.Values.empty());
        } else {
            ASSERT_EQ(receiver.Values.size(), 1u);
            EXPECT_EQ(receiver.Values[0].ValueType, c.valueType);
            EXPECT_EQ(receiver.Values[0].Rows, c.rows);
        }
        EXPECT_EQ(reports.Count(6, 2), c.invalidFloatEvents);
        ASSERT_EQ(next.Values.size(), 1u);
        EXPECT_EQ(next.Values[0].Integer, 9);
    }
}

// An integer table for an item without a tag ends the whole call.
TEST_F(Delivery, AnIntegerTableWithoutATagEndsTheCall)
{
    RecordingOwner next;
    Add(NewItem(&owner, VT_ARRAY | VT_I4, "A"));
    Add(NewItem(&next, VT_I4, "B"));
    // Neither item has a tag. The integer table needs one, because the tag's item type decides
    // between a table and a 64-bit value, while the plain integer of the second item would do
    // without. It still gets nothing, since the call stops at the first item with one event.
    Change({Int32Array({1, 2}), Int32Variant(9)}, {Good, Good});
    EXPECT_TRUE(owner.Values.empty());
    EXPECT_TRUE(next.Values.empty());
    ASSERT_EQ(events.Events.size(), 1u);
    EXPECT_EQ(events.Events[0].Category, 6);
    EXPECT_EQ(Text(events.Events[0].Text2), "No corresponding tag for this item found.");
}

// A graphic whose status colour reads its engine's status word: the word
// must be set before the colour is asked for.
class StatusGraphic : public TRectangle {
  public:
    StatusGraphic(const TControllerList& engines, int engineId)
        : TRectangle(0, 0, 10, 10, 1), Engines(engines), EngineId(engineId)
    {}
    void ApplyEngineStatusColor() override
    {
        // Notes the status at the moment the colour is asked for, so a status set too late shows
        // up as the old number. The engine is used without a null test and must be in the list
        // whenever the colour is applied.
        StatusSeen.push_back(Engines.FindById(EngineId)->GetStatus());
    }
    std::vector<int> StatusSeen;

  private:
    const TControllerList& Engines;
    int EngineId;
};

TEST_F(Delivery, BadQualitiesSetTheEngineStatusBeforeTheGraphicsColour)
{
    StatusGraphic graphic(engines, engine->GetId());
    OpcItem* item =
        Add(NewItem(&graphic, VT_I4, "[CONT|ip|tcp:10.0.0.5:2001]I32;Value", engine->GetId()));
    // The steps build on each other, as they share one engine, item and graphic, and colourCalls
    // is a running total. Comm failure gives status 6 and last known value gives 5. Device failure
    // is bad as well but leaves the 5 standing and asks for no colour. The first good value brings
    // 0 and a third colour call; the second good value changes nothing, so the total stays at 3.
    struct Step {
        WORD quality;
        int status;    // the engine's status word afterwards
        int badStatus; // the item's
        int colourCalls;
    } steps[] = {
        {CommFailure, 6, 6, 1}, {LastKnownValue, 5, 5, 2}, {DeviceFailure, 5, 5, 2},
        {Good, 0, 0, 3},        {Good, 0, 0, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.quality);
        Change({Int32Variant(1)}, {step.quality});
        EXPECT_EQ(engine->GetStatus(), step.status);
        EXPECT_EQ(item->badStatus, step.badStatus);
        ASSERT_EQ(static_cast<int>(graphic.StatusSeen.size()), step.colourCalls);
        EXPECT_EQ(graphic.StatusSeen.back(), step.status);
    }
}

// The status graphic that also records its values, and how many it had
// when its colour was asked for.
class RecordingStatusGraphic : public Recording<StatusGraphic> {
  public:
    using Recording<StatusGraphic>::Recording;
    void ApplyEngineStatusColor() override
    {
        // Counted before the base class applies the colour. A 0 here means that the colour was
        // asked for while no value had been delivered yet.
        ValuesBeforeColour.push_back(Values.size());
        StatusGraphic::ApplyEngineStatusColor();
    }
    std::vector<std::size_t> ValuesBeforeColour;
};

// An item that never had a good value (badStatus -1) resets its engine's
// status on its first good value, before the disabled owner is enabled and
// given the value.
TEST_F(Delivery, AFirstGoodValueResetsTheEngineStatusFirst)
{
    // The engine is already at 6 while the item has not reported anything bad itself. If -1 were
    // treated like 0, the good value would look like no change and the engine would keep its old
    // status.
    engine->SetStatus(6);
    RecordingStatusGraphic graphic(engines, engine->GetId());
    graphic.Disable();
    OpcItem* item = Add(NewItem(&graphic, VT_I4, "A", engine->GetId()));
    ASSERT_EQ(item->badStatus, -1);
    Change({Int32Variant(8)}, {Good});
    EXPECT_EQ(engine->GetStatus(), 0);
    EXPECT_EQ(item->badStatus, 0);
    // One colour call, made when the status was already 0: the order is status, then colour, then
    // enabling, then value.
    EXPECT_EQ(graphic.StatusSeen, std::vector<int>{0});
    EXPECT_EQ(graphic.ValuesBeforeColour, std::vector<std::size_t>{0});
    EXPECT_EQ(graphic.TestFlag1(), 1);
    ASSERT_EQ(graphic.Values.size(), 1u);
    EXPECT_EQ(graphic.Values[0].Integer, 8);
    EXPECT_EQ(graphic.Refreshes.load(), 1);
}

// An engine's status colours the XY plot's pens bound to it, and its good
// status gives them their own colours back; other pens keep theirs.
TEST_F(Delivery, XYPlotsColourThePensOfTheirEngines)
{
    TXYPlot plot(nullptr, 0, 0, 120, 90, 1);
    // Pen 0 is bound to the engine of the item and pen 1 to another id. The binding is read from
    // the tag of the pen's X value, not from the item, so one item of the plot is enough to colour
    // the pens of its engine.
    for (const int pen : {0, 1}) {
        auto tag = std::make_unique<TQuelan200Tag>();
        tag->engineId = pen == 0 ? engine->GetId() : engine->GetId() + 1;
        plot.GetPenXValue(pen)->SetTag(tag.release());
        plot.EditPen(pen).Color = TMMIColor(1, 2, 3);
    }
    Add(NewItem(&plot, VT_I4, "A", engine->GetId()));
    const COLORREF own = RGB(1, 2, 3);
    // Two bad states follow each other before the good one. A plot that saved the current colour
    // at each change would save the last-known-value colour at the second step and give that back
    // at the end instead of RGB(1, 2, 3).
    const struct {
        WORD quality;
        // The mask drops the top byte of the status colour, because a COLORREF holds its three
        // colour bytes in the lower 24 bits.
        COLORREF colour;
    } steps[] = {
        {LastKnownValue, OpenProjectEngineStatusColor(escLastKnownValue) & 0xFFFFFF},
        {CommFailure, OpenProjectEngineStatusColor(escCommFailure) & 0xFFFFFF},
        {Good, own},
    };
    for (const auto& step : steps) {
        Change({Int32Variant(1)}, {step.quality});
        EXPECT_EQ(plot.GetPen(0).Color.GetValue(), step.colour);
        EXPECT_EQ(plot.GetPen(1).Color.GetValue(), own);
    }
}

// Failed engines with a secondary address queue one switch per engine, while
// the group's second timer is not running.
TEST_F(Delivery, FailedEnginesQueueOneSwitchEach)
{
    const char* primary = "[CONT|ip|tcp:10.0.0.5:2001]I32;Value";
    const char* secondary = "[CONT|ip|tcp:10.0.0.6:2001]I32;Value";
    // Each refused row breaks one condition of the first: device failure is no reason to switch,
    // an empty secondary address leaves nowhere to switch to, a second timer id other than 0 means
    // that the timer is running, and engine id -1 names no engine.
    struct Case {
        WORD quality;
        int engineId;
        const char* secondaryAddress;
        std::int32_t timerId2;
        bool queued;
    } cases[] = {
        {CommFailure, 4, secondary, 0, true},    {LastKnownValue, 4, secondary, 0, true},
        {DeviceFailure, 4, secondary, 0, false}, {CommFailure, 4, "", 0, false},
        {CommFailure, 4, secondary, 5, false},   {CommFailure, -1, secondary, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        RecordingOwner first, second;
        OpcGroup scan(L"Scan");
        MakeActive(scan);
        scan.timerId2 = c.timerId2;
        OpcGroupTakeItem(&scan, NewItem(&first, VT_I4, primary, c.engineId, c.secondaryAddress));
        // Both items fail in the same call with the same engine, so a request per item would queue
        // two.
        OpcGroupTakeItem(&scan, NewItem(&second, VT_I4, primary, c.engineId, c.secondaryAddress));
        const Variant values[] = {Int32Variant(1), Int32Variant(2)};
        const DWORD handles[] = {0, 1};
        const WORD qualities[] = {c.quality, c.quality};
        const HRESULT results[] = {S_OK, S_OK};
        OpcGroupOnDataChange(&scan, Transaction, &scan, S_OK, S_OK, 2, handles, values, qualities,
                             nullptr, results);
        if (!c.queued) {
            EXPECT_TRUE(scan.switchRequests.empty());
            continue;
        }
        ASSERT_EQ(scan.switchRequests.size(), 1u);
        const OpcSwitchRequest& request = scan.switchRequests.begin()->second;
        EXPECT_EQ(request.group, &scan);
        EXPECT_EQ(request.engineId, c.engineId);
        // The address is that of the engine that failed, cut out of the item's own address between
        // "tcp:" and the port. It is not the secondary address.
        EXPECT_STREQ(request.engineAddress, "10.0.0.5");
    }
}

// Each owner touched by a data change is refreshed once, after its values.
TEST_F(Delivery, TouchedOwnersAreRefreshedOnce)
{
    RecordingOwner other, untouched;
    Add(NewItem(&owner, VT_I4, "A"));
    Add(NewItem(&other, VT_I4, "B", engine->GetId()));
    Add(NewItem(&owner, VT_I4, "C"));
    Add(NewItem(&untouched, VT_I4, "D"));
    // Three values go to handles 0, 1 and 2, so the fourth item is not named and its owner stays
    // unrefreshed. The second item has a bad quality: its owner gets no value but is refreshed all
    // the same. The owner of the first and third items gets two values and one refresh.
    Change({Int32Variant(1), Int32Variant(2), Int32Variant(3)}, {Good, CommFailure, Good});
    EXPECT_EQ(owner.Refreshes.load(), 1);
    EXPECT_EQ(other.Refreshes.load(), 1);
    EXPECT_EQ(untouched.Refreshes.load(), 0);
    EXPECT_EQ(owner.Values.size(), 2u);
    EXPECT_TRUE(other.Values.empty());
    EXPECT_EQ(group.firstUpdate, 0);
}

// Hostile calls: client handles outside the list, missing arrays, failed
// item results, a bad master quality, another group's handle.
TEST_F(Delivery, HostileCallsDeliverOnlyWhatTheyName)
{
    Add(NewItem(&owner, VT_I4, "A"));
    const Variant values[] = {Int32Variant(1), Int32Variant(2), Int32Variant(3)};
    const WORD qualities[] = {Good, Good, Good};
    const HRESULT ok[] = {S_OK, S_OK, S_OK};
    const HRESULT failed[] = {E_FAIL, S_OK, S_OK};
    // Handles 7 and 0xFFFFFFFF are past the one item; the latter would be -1 if compared as a
    // signed number and could slip through a test of the upper end alone. Handle 0 comes third, so
    // it gets the third value, 3: values are picked by place in the call, items by handle.
    const DWORD outside[] = {7, 0xFFFFFFFF, 0};
    const DWORD inside[] = {0, 0, 0};
    OpcGroup other(L"Other");

    OpcGroupOnDataChange(&group, 1, &group, S_OK, S_OK, 3, outside, values, qualities, nullptr, ok);
    ASSERT_EQ(owner.Values.size(), 1u);
    EXPECT_EQ(owner.Values[0].Integer, 3);

    // In turn the handles, the values, the qualities and the results are missing, and last the
    // client handle is that of another group. These calls are dropped whole, so the count stays at
    // 1.
    OpcGroupOnDataChange(&group, 1, &group, S_OK, S_OK, 3, nullptr, values, qualities, nullptr, ok);
    OpcGroupOnDataChange(&group, 1, &group, S_OK, S_OK, 3, inside, nullptr, qualities, nullptr, ok);
    OpcGroupOnDataChange(&group, 1, &group, S_OK, S_OK, 3, inside, values, nullptr, nullptr, ok);
    OpcGroupOnDataChange(&group, 1, &group, S_OK, S_OK, 3, inside, values, qualities, nullptr,
                         nullptr);
    OpcGroupOnDataChange(&group, 1, &other, S_OK, S_OK, 3, inside, values, qualities, nullptr, ok);
    EXPECT_EQ(owner.Values.size(), 1u);

    // Only the first of the three results has failed. The other two values still arrive, taking
    // the count from 1 to 3.
    OpcGroupOnDataChange(&group, 1, &group, S_OK, S_OK, 3, inside, values, qualities, nullptr,
                         failed);
    EXPECT_EQ(owner.Values.size(), 3u);

    // A failed master quality stops the call before any item is looked at. Its low bits, 0x18, are
    // read as a quality word, which is why the event gives the comm failure as the reason. It is
    // the only event of the test, so the dropped calls above posted none.
    OpcGroupOnDataChange(&group, 1, &group, static_cast<HRESULT>(0x80000018), S_OK, 3, inside,
                         values, qualities, nullptr, ok);
    EXPECT_EQ(owner.Values.size(), 3u);
    ASSERT_EQ(events.Events.size(), 1u);
    EXPECT_NE(Text(events.Events[0].Text2).find("Reason: Comm Failure"), std::string::npos);
}

// The callback hands a data change on only for a live, valid, active group
// on the server, while deliveries are on; the heartbeat group only notes it.
TEST_F(Delivery, TheCallbackPassesOnlyGroupsThatTakeDataChanges)
{
    // The first row meets every condition. The others each change one thing: the heartbeat's name,
    // the active flag, the invalid flag, a server group handle of -1 for a group not on the
    // server, or the switch for deliveries.
    struct Case {
        const wchar_t* name;
        std::uint8_t active;
        std::int32_t invalid;
        std::int32_t serverGroupHandle;
        bool enabled;
        bool delivered;
    } cases[] = {
        {L"Scan", 1, 0, 7, true, true},
        {OpcServerConnection::HeartbeatGroupName, 1, 0, 7, true, false},
        {L"Scan", 0, 0, 7, true, false},
        {L"Scan", 1, 1, 7, true, false},
        {L"Scan", 1, 0, -1, true, false},
        {L"Scan", 1, 0, 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delivered);
        RecordingOwner receiver;
        OpcGroup scan(c.name);
        MakeActive(scan, c.serverGroupHandle);
        // Set after MakeActive, which would otherwise overwrite the state the case asks for.
        scan.active = c.active;
        scan.invalid = c.invalid;
        OpcGroupTakeItem(&scan, NewItem(&receiver, VT_I4, "A"));
        const Variant value = Int32Variant(5);
        const DWORD handle = 0;
        const WORD quality = Good;
        const HRESULT result = S_OK;
        OpcSetDeliveryEnabled(c.enabled);
        OpcOnDataChange(Transaction, &scan, S_OK, S_OK, 1, &handle, &value, &quality, nullptr,
                        &result);
        // The switch lies outside the group and outlives the case. It is turned on again right
        // after the call, or later cases and tests would get no values.
        OpcSetDeliveryEnabled(true);
        EXPECT_EQ(receiver.Values.size(), c.delivered ? 1u : 0u);
    }
}

// A client group handle that names no group any more is not touched.
TEST_F(Delivery, AStaleGroupHandleIsIgnored)
{
    auto* gone = new OpcGroup(L"Gone");
    MakeActive(*gone);
    OpcGroupDelete(gone, true);
    const DWORD handle = 0;
    const HRESULT result = S_OK;
    // The pointer now serves as a bare number. The callbacks have to look it up among the living
    // groups before they read anything through it, and all three do so without posting an event.
    OpcOnDataChange(Transaction, gone, S_OK, S_OK, 1, &handle, nullptr, nullptr, nullptr, &result);
    OpcOnReadComplete(Transaction, gone, S_OK, S_OK, 1, &handle, nullptr, nullptr, nullptr,
                      &result);
    OpcOnWriteComplete(Transaction, gone, S_OK, 1, &handle, &result);
    EXPECT_TRUE(events.Events.empty());
}

} // namespace
