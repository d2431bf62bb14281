// The configuration of historic logs: the point and the log with their
// records at every file version, copies, comparisons, reports, the Replace
// Tags walk and the table-range budget.

#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "logs/FileAccess.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogPoint.h"

#include "LogSideReplace.h"
#include "dynattr/AttrTestBytes.h"
#include "project/ManagerTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int LogRecPlantId = TagTextEngines::PlantId;

// A point of the id bound to an engine-less control-engine tag.
std::unique_ptr<THistoricLogPoint> LogRecPoint(int id, const wchar_t* name)
{
    auto point = std::make_unique<THistoricLogPoint>(id);
    point->SetName(name);
    return point;
}

std::wstring LogRecText(const THugeBufferW& buffer)
{
    return std::wstring(buffer.GetText(), static_cast<std::size_t>(buffer.Length()));
}

class LogPointRecords : public CurrentFileVersionFixture {};

// The point's fields after the attribute part, as the current version
// writes them.
Bytes LogRecPointData(const std::string& spare, std::int32_t resolution, const std::wstring& name,
                      std::int32_t format)
{
    // The order is that of the record: spare text, resolution, name, format. The name is wide and
    // the spare text 8-bit. The casts keep the bits of a negative number, so -1 would be stored as
    // FFFFFFFF.
    return Concat({VantikStringPointer(spare), Word32(static_cast<std::uint32_t>(resolution)),
                   WidePointer(name), Word32(static_cast<std::uint32_t>(format))});
}

TEST_F(LogPointRecords, NewAndSetPointsGoldenBytes)
{
    const std::unique_ptr<THistoricLogPoint> fresh = LogRecPoint(4, L"");
    // After the tag come the enabled word, 1 for a new point, and the permission word, 0. The
    // defaults of the point's own fields are an empty spare text, resolution 3, an empty name and
    // format 0.
    const auto freshBytes =
        Concat({Prefix,
                NewRecord("THistoricLogPoint",
                          Concat({Word32(1), Word32(4), EngineTagRecord(), Word32(1), Word32(0),
                                  LogRecPointData("", 3, L"", 0)}))});
    // The five bytes skipped are the Prefix that opens a whole stream; PointerBytes gives the
    // pointer's record without it.
    EXPECT_EQ(Hex(PointerBytes(fresh.get())), Hex(Bytes(freshBytes.begin() + 5, freshBytes.end())));

    // Every field differs from its default and the id is the highest a log accepts, so a field
    // dropped or swapped shows in the bytes. Disabling turns the first word after the tag from 1
    // to 0.
    std::unique_ptr<THistoricLogPoint> set = LogRecPoint(999, L"Flow");
    set->SetSpareText("x");
    set->SetResolution(6);
    set->SetInt64Format(THistoricLogPoint::Int64Hex);
    set->Disable();
    const Bytes whole = Concat({Prefix,
                                NewRecord("THistoricLogPoint",
                                          Concat({Word32(1), Word32(999), EngineTagRecord(),
                                                  Word32(0), Word32(0), VantikStringPointer("x", 2),
                                                  Word32(6), WidePointer(L"Flow"), Word32(1)}))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << set.get(); })), Hex(whole));

    // The record is undamaged here; the helper's null result stands for a failed read, so it is
    // checked before the fields are.
    const auto read = ReadDamagedPointer<THistoricLogPoint>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetKind(), 999);
    EXPECT_STREQ(read->GetNameText(), L"Flow");
    EXPECT_STREQ(read->GetSpareText(), "x");
    EXPECT_EQ(read->GetResolution(), 6);
    EXPECT_EQ(read->GetInt64Format(), 1);
    // A read point starts its runtime state afresh: an empty runtime text.
    ASSERT_NE(read->GetRuntimeText(), nullptr);
    EXPECT_EQ(read->GetRuntimeText()->Length(), 0);
    // Only reading made the runtime text above; a point that was just constructed has none.
    EXPECT_EQ(fresh->GetRuntimeText(), nullptr);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << read.get(); })), Hex(whole));
    ExpectEveryCutFails<THistoricLogPoint>(whole);
}

// Names: none before "A4.0p" (the tag's name then), 8-bit before "A8.5o";
// the 64-bit format from "A8.2a". A stored empty name takes the tag's too.
TEST_F(LogPointRecords, ReadsEveryFileVersion)
{
    TagTextEngines lists;
    const std::unique_ptr<TQuelan200Tag> tag = BoundTag(LogRecPlantId, 10, "Level");
    char tagName[TTag::NameBufferSize] = {};
    tag->GetName(tagName, nullptr);
    const std::wstring named = daskel::detail::AnsiToWide(tagName);
    // With an empty tag name the rows that expect the fallback could not tell it from a stored
    // empty name.
    ASSERT_FALSE(named.empty());

    // The rows lie on both sides of each change of the format. Where no format is stored, 0 is
    // expected. The last row stores an empty name in a version that holds names, and still expects
    // the tag's name.
    struct Case {
        const char* version;
        bool nameStored, wideName, formatStored;
        std::wstring storedName, expected;
        std::int32_t format;
    } cases[] = {
        {"A4.0g", false, false, false, L"", named, 0},
        {"A8.0c", true, false, false, L"Flow", L"Flow", 0},
        {"A8.2a", true, false, true, L"Flow", L"Flow", 2},
        {"A8.5o", true, true, true, L"Flow", L"Flow", 2},
        {"A8.10a", true, true, true, L"", named, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SetFileVersion(c.version);
        // The engine-less tag record of the version, bound to the engine.
        Bytes tagBytes = EngineTagRecord(10, "Level");
        // EngineTagRecord gives a tag without an engine. The engine's id is written over the four
        // bytes at this offset, so the record keeps its length and the tag can be resolved to a
        // name.
        constexpr std::size_t engineAt = 27;
        const Bytes engine = Word32(LogRecPlantId);
        std::copy(engine.begin(), engine.end(), tagBytes.begin() + engineAt);
        Bytes data = Concat({Word32(1), Word32(7), tagBytes, Word32(1)});
        // True for "A8.0c" itself and anything newer: those files hold the permission word after
        // the enabled word. Of the rows here only "A4.0g" goes without it; a word too many or too
        // few would shift every field that follows.
        if (CompareFileVersion("A8.0c") != fvOlder)
            data = Concat({data, Word32(0)});
        data = Concat({data, VantikStringPointer("s"), Word32(5)});
        // A version without names gets no bytes at all for it, not a null pointer, so the format
        // or the end of the record follows the resolution directly.
        if (c.nameStored)
            data = Concat({data,
                           c.wideName ? WidePointer(c.storedName)
                                      : VantikStringPointer(
                                          daskel::detail::WideToAnsi(c.storedName.c_str()))});
        if (c.formatStored)
            data = Concat({data, Word32(static_cast<std::uint32_t>(c.format))});
        const auto read = ReadDamagedPointer<THistoricLogPoint>(
            Concat({Prefix, NewRecord("THistoricLogPoint", data)}));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetNameText(), c.expected);
        EXPECT_EQ(read->GetResolution(), 5);
        EXPECT_EQ(read->GetInt64Format(), c.format);
        EXPECT_EQ(read->GetKind(), 7);
    }
}

TEST_F(LogPointRecords, CloneKeepsEveryStoredFieldAndEqualityIgnoresSpareTextRoom)
{
    // The values differ from a new point's, so a clone that left out a field would still hold the
    // default and fail the checks below.
    std::unique_ptr<THistoricLogPoint> point = LogRecPoint(12, L"A");
    point->SetSpareText("spare");
    point->SetResolution(5);
    const std::unique_ptr<THistoricLogPoint> copy(point->Clone());
    EXPECT_EQ(copy->GetKind(), 12);
    EXPECT_STREQ(copy->GetNameText(), L"A");
    EXPECT_STREQ(copy->GetSpareText(), "spare");
    EXPECT_EQ(copy->GetResolution(), 5);
    EXPECT_TRUE(point->IsEqual(*copy));

    // Every stored field counts.
    const struct {
        const char* what;
        void (*change)(THistoricLogPoint&);
    } changes[] = {
        {"name", [](THistoricLogPoint& p) { p.SetName(L"B"); }},
        {"resolution", [](THistoricLogPoint& p) { p.SetResolution(9); }},
        {"spare text", [](THistoricLogPoint& p) { p.SetSpareText(""); }},
        {"format", [](THistoricLogPoint& p) { p.SetInt64Format(THistoricLogPoint::Int64Binary); }},
        {"kind", [](THistoricLogPoint& p) { p.SetKind(13); }},
    };
    // Each change is made to a fresh clone, so the rows do not add up and each difference is found
    // on its own. Both directions are compared, because an IsEqual that looked at one side only
    // could pass in one of them.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<THistoricLogPoint> other(point->Clone());
        c.change(*other);
        EXPECT_FALSE(point->IsEqual(*other));
        EXPECT_FALSE(other->IsEqual(*point));
    }

    // The room a text has spare is not stored: a new point's empty spare
    // text, with room for a whole one, equals one set empty.
    const std::unique_ptr<THistoricLogPoint> roomy = LogRecPoint(12, L"A");
    // The clone is set to an empty text explicitly, while roomy keeps the empty text it was
    // constructed with.
    const std::unique_ptr<THistoricLogPoint> tight(roomy->Clone());
    tight->SetSpareText("");
    EXPECT_TRUE(roomy->IsEqual(*tight));

    // A null source changes nothing.
    copy->SetKind(13);
    copy->CopyFrom(nullptr);
    EXPECT_EQ(copy->GetKind(), 13);
}

TEST_F(LogPointRecords, ReportNamesTheFormat)
{
    // 0, 1 and 2 are the named formats. 5 lies outside them and is still reported as Binary, so a
    // stored number out of range gives a readable report.
    for (const auto& [format, text] : std::vector<std::pair<int, std::wstring>>{
             {0, L"Decimal"}, {1, L"Hex"}, {2, L"Binary"}, {5, L"Binary"}}) {
        std::unique_ptr<THistoricLogPoint> point = LogRecPoint(0, L"Temp");
        point->SetInt64Format(format);
        THugeBufferW report(64, 0.05f);
        point->DescribeTag(report);
        // Labels are padded to 30 columns before the colon. The point's tag has no engine, and
        // nothing follows the heading of the tag information but an empty line.
        EXPECT_EQ(LogRecText(report),
                  L"Name                          : Temp\r\n"
                  L"Floating Point Resolution     : 3\r\n"
                  L"Int64 Log Format              : "
                      + text + L"\r\nTag Information\r\n---------------\r\n\r\n");
    }
}

class LogRecords : public CurrentFileVersionFixture {};

// The record of a log, without a container unless one is given, so that it
// stays short.
Bytes BareLogRecord(const Bytes& name, std::uint32_t id, std::uint32_t group, const Bytes& logFile,
                    std::int32_t stopCount, std::int32_t stopMode, const Bytes& samples,
                    const Bytes& container = NullPointer)
{
    // The samples per refresh come as bytes rather than a number, so that a caller can pass none
    // for versions that do not store them. The container and the log file may be null pointers,
    // which the log must read too.
    return Concat(
        {Prefix,
         NewRecord("THistoricLog",
                   Concat({Word32(1), container, Word32(1), name, Word32(id), Word32(group),
                           logFile, Word32(static_cast<std::uint32_t>(stopCount)),
                           Word32(static_cast<std::uint32_t>(stopMode)), samples}))});
}

// A container holding only the two triggers under the keys given, as a file
// of the current version holds it: 16-bit markers before "2.4.0", no value
// kind and off transition before "1.0.6", no permission word before
// "A8.0c".
Bytes LogRecTriggerContainer(std::uint32_t startKey, std::uint32_t stopKey)
{
    // The layout follows the file version in force at the call, so SetFileVersion has to come
    // first. A record built under one version and read under another would not line up.
    const bool wideMarkers = FileVersionHolds("2.4.0");
    const Bytes marker = wideMarkers ? Word32(1) : Bytes{0x01, 0x00};
    const Bytes end = wideMarkers ? SectionEnd : Bytes{0x00, 0x83};
    // The value is stored twice, as the text "4" and as the number 4.0, and the two have to agree.
    // The optional words are empty byte strings in older versions, which leaves the order of the
    // other fields as it is.
    const auto trigger = [](std::uint32_t key) {
        return NewRecord(
            "TTrigger",
            Concat({Word32(1), Word32(key), PlainTag, Word32(1),
                    FileVersionHolds("A8.0c") ? Word32(0) : Bytes{}, StringBytes("4"),
                    FloatBytes(4.0f), Word32(2),
                    FileVersionHolds("1.0.6") ? Concat({Word32(1), Word32(0)}) : Bytes{}}));
    };
    // A marker comes before each object and an end closes each section: two empty sections, then
    // the one with both triggers.
    return NewRecord("TDynObjInterface",
                     Concat({end, end, marker, trigger(startKey), marker, trigger(stopKey), end}));
}

TEST_F(LogRecords, NewLogGoldenBytes)
{
    // A new log already has both triggers, disabled, and a notification; reading code may count on
    // them only for a log made this way, as a record can come without a container.
    const THistoricLog log;
    EXPECT_STREQ(log.GetNameText(), L"Example Historical Log");
    ASSERT_NE(log.GetTrigger(THistoricLog::StartTriggerKey), nullptr);
    ASSERT_NE(log.GetTrigger(THistoricLog::StopTriggerKey), nullptr);
    EXPECT_EQ(log.GetTrigger(THistoricLog::StartTriggerKey)->IsEnabled(), 0);
    EXPECT_EQ(log.GetTrigger(THistoricLog::StopTriggerKey)->IsEnabled(), 0);
    ASSERT_NE(dynamic_cast<TDynAttrNotification*>(log.GetInterface()->GetOperatorAttr(0, 0)),
              nullptr);
    EXPECT_STREQ(log.GetLogFile().name->GetText(), "HISTLOG");

    // The container and the log file are taken from the log itself, so this test pins down only
    // the log's own fields and their order. FFFFFFFF is the stop count -1, followed by stop mode 0
    // and one sample per refresh.
    const Bytes whole =
        Concat({Prefix,
                NewRecord("THistoricLog",
                          Concat({Word32(1), PointerBytes(log.GetInterface()), Word32(1),
                                  WidePointer(L"Example Historical Log"), Word32(0), Word32(0),
                                  PointerBytes(&log.GetLogFile()), Word32(0xFFFFFFFF), Word32(0),
                                  Word32(1)}))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &log; })), Hex(whole));
    const auto read = ReadDamagedPointer<THistoricLog>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(log));
    EXPECT_TRUE(log.IsEqual(*read));
    // Writing what was read gives the same bytes, so a file that is loaded and saved unchanged
    // stays the same.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << read.get(); })), Hex(whole));
    ExpectEveryCutFails<THistoricLog>(whole);
}

// Points keep their ids through a record, and reading reserves them: the
// next point added takes the lowest id still free.
TEST_F(LogRecords, PointsKeepTheirIdsAndReadingReservesThem)
{
    // The three points are added with id 0 and get 0, 1 and 2.
    THistoricLog log;
    ASSERT_TRUE(log.AddPoint(LogRecPoint(0, L"A")));
    ASSERT_TRUE(log.AddPoint(LogRecPoint(0, L"B")));
    ASSERT_TRUE(log.AddPoint(LogRecPoint(0, L"C")));
    // The container holds the point and a separate pool holds the ids in use. Both have to let go
    // of 1, otherwise the point would be gone while its id stayed taken.
    log.GetInterface()->DeleteEngineAttr(1);
    log.GetPointIds().Release(1);
    log.SetLogId(42);
    log.SetRefreshGroup(5);
    log.SetStopMode(THistoricLog::StopAfterSamples);
    log.SetStopSampleCount(100);
    log.SetSamplesPerRefresh(4);
    const Bytes whole = Written([&](owl::opstream& os) { os << &log; });
    const auto read = ReadDamagedPointer<THistoricLog>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(log));
    EXPECT_EQ(read->GetSamplesPerRefresh(), 4);
    ASSERT_NE(read->GetPoint(2), nullptr);
    EXPECT_STREQ(read->GetPoint(2)->GetNameText(), L"C");
    EXPECT_EQ(read->GetPoint(1), nullptr);
    // With 0 and 2 read back, D fills the gap at 1 and E then gets 3. If reading did not reserve
    // the ids, D would be given 0, which A already has.
    ASSERT_TRUE(read->AddPoint(LogRecPoint(0, L"D")));
    EXPECT_STREQ(read->GetPoint(1)->GetNameText(), L"D");
    ASSERT_TRUE(read->AddPoint(LogRecPoint(0, L"E")));
    EXPECT_STREQ(read->GetPoint(3)->GetNameText(), L"E");
    ExpectEveryCutFails<THistoricLog>(whole);
}

// The name is 8-bit before "A8.5o"; samples per refresh is stored from
// "A8.3b". A missing name or log file reads as an empty name and a default
// log file.
TEST_F(LogRecords, ReadsEveryFileVersion)
{
    // The rows take the version just before samples per refresh was stored, the one that began it
    // and the one that made the name wide.
    struct Case {
        const char* version;
        bool wide;
        bool samples;
    } cases[] = {{"A8.3a", false, false}, {"A8.3b", false, true}, {"A8.5o", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SetFileVersion(c.version);
        const Bytes name = c.wide ? WidePointer(L"Tank") : VantikStringPointer("Tank");
        // Container and log file are null here, which is why the interface is expected to be null
        // and the log file to have the default name.
        const auto read = ReadDamagedPointer<THistoricLog>(
            BareLogRecord(name, 9, 2, NullPointer, 3, 1, c.samples ? Word32(6) : Bytes{}));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->GetNameText(), L"Tank");
        EXPECT_EQ(read->GetLogId(), 9);
        EXPECT_EQ(read->GetRefreshGroup(), 2);
        EXPECT_EQ(read->GetStopSampleCount(), 3);
        EXPECT_EQ(read->GetStopMode(), 1);
        // A version that stores no samples per refresh leaves the default of 1.
        EXPECT_EQ(read->GetSamplesPerRefresh(), c.samples ? 6 : 1);
        EXPECT_STREQ(read->GetLogFile().name->GetText(), "HISTLOG");
        EXPECT_EQ(read->GetInterface(), nullptr);
        // Nothing missing reaches a report.
        THugeBufferW report(64, 0.05f);
        read->Describe(report);
        EXPECT_NE(LogRecText(report).find(L"Name                          : Tank\r\n"),
                  std::wstring::npos);
    }
    // The file version is still "A8.5o" from the last row of the loop, so this record has to hold
    // the samples per refresh.
    const auto unnamed = ReadDamagedPointer<THistoricLog>(
        BareLogRecord(NullPointer, 0, 0, NullPointer, -1, 0, Word32(1)));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_STREQ(unnamed->GetNameText(), L"");
    // Cloning and comparing must also cope with a log that has no container.
    const std::unique_ptr<THistoricLog> copy(unnamed->Clone());
    EXPECT_TRUE(copy->IsEqual(*unnamed));
}

// Files older than "1.0.4" keep the triggers under 3000 and 3001: they are
// moved to 30000 and 30001 in place, and the log then equals one read from
// a file that stored the new keys; newer files keep whatever keys they hold.
TEST_F(LogRecords, TriggerKeysOfFilesBefore104)
{
    // "1.0.3" and "1.0.4" stand on either side of the change, and "A8.3b" is a far newer version
    // with the old keys in its file.
    const struct {
        const char* version;
        bool moved;
    } cases[] = {{"1.0.3", true}, {"1.0.4", false}, {"A8.3b", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SetFileVersion(c.version);
        // Builds the record for the version just set. All three versions are older than "A8.5o",
        // so the name is 8-bit throughout.
        const auto record = [&](std::uint32_t startKey, std::uint32_t stopKey) {
            return BareLogRecord(VantikStringPointer("Tank"), 9, 2, NullPointer, 3, 1,
                                 FileVersionHolds("A8.3b") ? Word32(1) : Bytes{},
                                 LogRecTriggerContainer(startKey, stopKey));
        };
        const auto old = ReadDamagedPointer<THistoricLog>(record(3000, 3001));
        ASSERT_NE(old, nullptr);
        const TDynObjInterface& container = *old->GetInterface();
        // The old keys must be empty exactly when the triggers were moved. In the newer files the
        // triggers stay at 3000 and 3001, so GetTrigger, which looks under the new keys, finds
        // nothing.
        EXPECT_EQ(container.GetOtherObject(3000) == nullptr, c.moved);
        EXPECT_EQ(container.GetOtherObject(3001) == nullptr, c.moved);
        EXPECT_EQ(old->GetTrigger(THistoricLog::StartTriggerKey) != nullptr, c.moved);
        EXPECT_EQ(old->GetTrigger(THistoricLog::StopTriggerKey) != nullptr, c.moved);
        if (!c.moved)
            continue;
        EXPECT_STREQ(old->GetTrigger(THistoricLog::StartTriggerKey)->GetValueText(), "4");
        // Read under the same old version but with the new keys stored, so the keys are the only
        // difference between the two files.
        const auto current = ReadDamagedPointer<THistoricLog>(record(30000, 30001));
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(old->IsEqual(*current));
        // Equal bytes mean that a log with moved triggers is also saved just like the other one,
        // with nothing left of the old keys.
        EXPECT_EQ(Hex(PointerBytes(old.get())), Hex(PointerBytes(current.get())));
    }
}

// A point whose id lies outside the point ids fails the read.
TEST_F(LogRecords, PointIdsOutsideTheRangeFailTheRead)
{
    // 999 is the last valid id, 1000 the first beyond it and -1 lies below the range.
    for (const int id : {999, 1000, -1}) {
        SCOPED_TRACE(id);
        THistoricLog log;
        // The point goes straight into the container because AddPoint would give it a free id of
        // its own, and an id out of range could never reach the record. release() hands the point
        // over to the container.
        log.GetOrCreateInterface().SetEngineAttr(LogRecPoint(id, L"P").release());
        const auto read =
            ReadDamagedPointer<THistoricLog>(Written([&](owl::opstream& os) { os << &log; }));
        EXPECT_EQ(read != nullptr, id == 999);
    }
}

TEST_F(LogRecords, CopiesAndEquality)
{
    THistoricLog log;
    log.AddPoint(LogRecPoint(0, L"A"));
    log.SetLogId(3);
    // This and the enabled trigger differ from the defaults, so the checks below show that the
    // clone copied the parts and did not create new ones.
    log.GetLogFile().linesBuffered = 7;
    log.GetTrigger(THistoricLog::StopTriggerKey)->Enable();
    const std::unique_ptr<THistoricLog> copy(log.Clone());
    EXPECT_TRUE(copy->IsEqual(log));
    EXPECT_EQ(copy->GetLogFile().linesBuffered, 7);
    EXPECT_EQ(copy->GetTrigger(THistoricLog::StopTriggerKey)->IsEnabled(), 1);
    // The copy's ids in use are its own: it adds its next point as 1.
    ASSERT_TRUE(copy->AddPoint(LogRecPoint(0, L"B")));
    EXPECT_NE(copy->GetPoint(1), nullptr);
    EXPECT_EQ(log.GetPoint(1), nullptr);

    // Each row changes one thing in a fresh clone. The stop trigger is already enabled in the
    // original, so the trigger row enables the start trigger, 30000, to make a difference.
    const struct {
        const char* what;
        void (*change)(THistoricLog&);
        bool equal;
    } changes[] = {
        {"samples per refresh", [](THistoricLog& l) { l.SetSamplesPerRefresh(9); }, false},
        {"name", [](THistoricLog& l) { l.SetName(L"Other"); }, false},
        {"log id", [](THistoricLog& l) { l.SetLogId(4); }, false},
        {"refresh group", [](THistoricLog& l) { l.SetRefreshGroup(1); }, false},
        {"log file", [](THistoricLog& l) { l.GetLogFile().linesBuffered = 8; }, false},
        {"stop count", [](THistoricLog& l) { l.SetStopSampleCount(2); }, false},
        {"stop mode", [](THistoricLog& l) { l.SetStopMode(1); }, false},
        {"trigger", [](THistoricLog& l) { l.GetTrigger(30000)->Enable(); }, false},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<THistoricLog> other(log.Clone());
        c.change(*other);
        EXPECT_EQ(log.IsEqual(*other), c.equal);
    }
}

TEST_F(LogRecords, ReportOfANewLogAndOfOneStoppingByCount)
{
    THistoricLog log;
    log.SetName(L"Tank");
    log.SetRefreshGroup(2);
    log.AddPoint(LogRecPoint(0, L"Level"));

    // The parts describe themselves here and the log's report is put together from their texts.
    // This test therefore holds the log to the order, the headings and the blank lines, and a
    // change in a part's own report does not break it.
    THugeBufferW fileReport(64, 0.05f);
    log.GetLogFile().Describe(fileReport);
    THugeBufferW pointReport(64, 0.05f);
    log.GetPoint(0)->DescribeTag(pointReport);
    THugeBufferW startReport(64, 0.05f);
    log.GetTrigger(THistoricLog::StartTriggerKey)->DescribeTag(startReport);
    THugeBufferW stopReport(64, 0.05f);
    log.GetTrigger(THistoricLog::StopTriggerKey)->DescribeTag(stopReport);
    THugeBufferW notificationReport(64, 0.05f);
    log.GetInterface()->GetOperatorAttr(0, 0)->DescribeTag(notificationReport);
    const std::wstring head = L"Name                          : Tank\r\n"
                              L"Refresh Group                 : 2\r\n"
        + LogRecText(fileReport) + L"\r\nPoints\r\n------\r\n" + LogRecText(pointReport)
        + L"\r\nTriggers\r\n--------\r\n\r\nStart Trigger\r\n" + LogRecText(startReport)
        + L"\r\nStop Trigger\r\n" + LogRecText(stopReport);
    const std::wstring tail =
        L"\r\nNotifications\r\n-------------\r\n" + LogRecText(notificationReport);

    THugeBufferW report(64, 0.05f);
    log.Describe(report);
    // The stop rule stands between the stop trigger's text and the notifications, which is why the
    // expected text is kept as a head and a tail.
    EXPECT_EQ(LogRecText(report), head + L"Stop Trigger                  : By Tag\r\n" + tail);

    log.SetStopMode(THistoricLog::StopAfterSamples);
    log.SetStopSampleCount(25);
    THugeBufferW counted(64, 0.05f);
    log.Describe(counted);
    // Stopping by count replaces only the rule's lines; the stop trigger is still described in the
    // head although the count decides.
    EXPECT_EQ(LogRecText(counted),
              head
                  + L"Stop Trigger                  : Number of Samples\r\n"
                    L"Number of Samples             : 25\r\n\r\n"
                  + tail);
}

// Scalars take one unit, tables one per started block of 10240 elements;
// the excluded point does not count.
TEST_F(LogRecords, TableRangeBudget)
{
    TagTextEngines lists;
    THistoricLog log;
    auto scalar = LogRecPoint(0, L"S");
    scalar->SetTag(BoundTag(LogRecPlantId, itInteger, "Count").release());
    log.AddPoint(std::move(scalar));
    auto table = LogRecPoint(0, L"T");
    // The range is set before release() gives the tag to the point.
    auto tableTag = BoundTag(LogRecPlantId, itIntegerTable, "Table");
    tableTag->rangeStart = 0;
    tableTag->rangeCount = 20000;
    table->SetTag(tableTag.release());
    log.AddPoint(std::move(table));

    // Ids start at 0, so -1 excludes no point. The scalar takes 1 unit and the table 2, since
    // 20000 elements fill one block of 10240 and start a second: 30000 - 3 = 29997 units, or
    // 307169280 elements.
    EXPECT_EQ(log.RemainingPointUnits(-1), 30000 - 3);
    EXPECT_EQ(log.GetTableRangeBudget(-1), (30000 - 3) * 10240);
    // Leaving out the table, point 1, only the scalar's unit is used; leaving out the scalar,
    // point 0, the table's two are. A point being edited can thus be offered the units it already
    // holds.
    EXPECT_EQ(log.GetTableRangeBudget(1), (30000 - 1) * 10240);
    EXPECT_EQ(log.GetTableRangeBudget(0), (30000 - 2) * 10240);

    // 29999 full blocks and the scalar's unit make exactly 30000, so nothing remains. The product,
    // 307189760, still fits an int.
    static_cast<TQuelan200Tag*>(log.GetPoint(1)->GetTag())->rangeCount = 29999 * 10240;
    EXPECT_EQ(log.RemainingPointUnits(-1), 0);
    EXPECT_EQ(log.GetTableRangeBudget(-1), 0);
}

// Adding takes the lowest free point id; the 1001st point is refused.
TEST_F(LogRecords, TheThousandAndFirstPointIsRefused)
{
    THistoricLog log;
    // Each point comes with id 0 and is given the next free one, so the last of the thousand gets
    // 999.
    for (int i = 0; i < THistoricLog::PointIdCount; ++i)
        ASSERT_TRUE(log.AddPoint(LogRecPoint(0, L"P")));
    EXPECT_FALSE(log.AddPoint(LogRecPoint(0, L"P")));
    EXPECT_NE(log.GetPoint(999), nullptr);
}

class LogReplaceTags : public LogSideReplace {};

// Every request kind reaches the points, the triggers, the notification and
// the file-name tag; disabled attributes stay as they were.
TEST_F(LogReplaceTags, EveryKindReachesEveryEnabledAttribute)
{
    // Each case brings its own way to fill the request and to check a tag afterwards, so a new
    // kind of request is covered here once it is added to the cases.
    for (const ReplaceCase& c : ReplaceCases()) {
        SCOPED_TRACE(c.kind);
        // A new log for each case, because a replacement changes the tags and the next case
        // expects them as Bind made them.
        THistoricLog log;
        auto point = LogRecPoint(0, L"P");
        Bind(*point, true);
        log.AddPoint(std::move(point));
        // The second argument of Bind decides whether the attribute is enabled. One point and the
        // stop trigger are left disabled as the counterpart to those that must change.
        auto off = LogRecPoint(0, L"Off");
        Bind(*off, false);
        log.AddPoint(std::move(off));
        Bind(*log.GetTrigger(THistoricLog::StartTriggerKey), true);
        Bind(*log.GetTrigger(THistoricLog::StopTriggerKey), false);
        Bind(*log.GetInterface()->GetOperatorAttr(0, 0), true);

        TReplaceTagRequest request;
        request.SearchFor = c.kind;
        c.fill(request, Lists);
        log.ReplaceTags(request);
        c.check(TagOf(*log.GetPoint(0)));
        c.check(TagOf(*log.GetTrigger(THistoricLog::StartTriggerKey)));
        c.check(TagOf(*log.GetInterface()->GetOperatorAttr(0, 0)));
        // Name and engine are both checked, as some kinds of request change the one and some the
        // other.
        EXPECT_STREQ(TagOf(*log.GetPoint(1)).GetName(), "Level");
        EXPECT_EQ(TagOf(*log.GetPoint(1)).engineId, PlantId);
        EXPECT_STREQ(TagOf(*log.GetTrigger(THistoricLog::StopTriggerKey)).GetName(), "Level");
        // Every replacement found its target, so no failure may have been recorded.
        EXPECT_TRUE(Report().GetEntries().empty());
    }
}

// The file-name tag of a log named by a tag follows the engine or the
// item name; the names follow the exact text when object texts change; a
// text the strategy does not know is recorded under the log.
TEST_F(LogReplaceTags, FileNameTagNamesAndFailures)
{
    THistoricLog log;
    log.SetName(L"Level log");
    log.AddPoint(LogRecPoint(0, L"Level point"));
    // The log file takes its name from a tag only with this source, and the tag is the one the
    // requests below have to reach.
    log.GetLogFile().fileNameSource = lfFromString;
    log.GetLogFile().fileNameTag = BoundTag(PlantId, itInteger, "Level", 1);

    TReplaceTagRequest engines;
    engines.SearchFor = TReplaceTagRequest::SearchControlEngine;
    engines.FindEngine = Lists.Engines.FindById(PlantId);
    engines.ReplaceEngine = Lists.Engines.FindById(SpareId);
    log.ReplaceTags(engines);
    EXPECT_EQ(log.GetLogFile().fileNameTag->engineId, SpareId);

    // The tag has moved to the spare engine by now, so this replacement also shows that the
    // earlier one left a tag that can still be found by its item name.
    TReplaceTagRequest names;
    names.SearchFor = TReplaceTagRequest::SearchItemName;
    std::strcpy(names.FindString, "Level");
    std::strcpy(names.ReplaceString, "Flow");
    log.ReplaceTags(names);
    EXPECT_STREQ(log.GetLogFile().fileNameTag->GetName(), "Flow");

    // Added only now, since the two requests above would have changed its tag as well; the next
    // request needs a tag that still reads "Level".
    auto bound = LogRecPoint(0, L"Bound");
    Bind(*bound, true);
    log.AddPoint(std::move(bound));
    // The two pairs of texts differ on purpose: the names of the log and its points follow the
    // wide pair and become "Tank", while the tag's text follows the 8-bit pair to "Nowhere", which
    // does not exist.
    TReplaceTagRequest text;
    text.SearchFor = TReplaceTagRequest::SearchExactText;
    std::strcpy(text.FindString, "Level");
    std::strcpy(text.ReplaceString, "Nowhere");
    std::wcscpy(text.FindStringW, L"Level");
    std::wcscpy(text.ReplaceStringW, L"Tank");
    text.InEverywhere = 1;
    log.ReplaceTags(text);
    EXPECT_STREQ(log.GetNameText(), L"Tank log");
    EXPECT_STREQ(log.GetPoint(0)->GetNameText(), L"Tank point");
    // Only the bound point fails. The file-name tag reads "Flow" since the request before, so the
    // search for "Level" passes it by.
    ASSERT_EQ(Report().GetEntries().size(), 1u);
    EXPECT_EQ(Report().GetEntries()[0]->KindLabel, "Historical Log     : ");
    // The entry carries the name the log had before this request, although the log itself is
    // called "Tank log" by now.
    EXPECT_EQ(Report().GetEntries()[0]->ObjectName, "Level log");
}

} // namespace
