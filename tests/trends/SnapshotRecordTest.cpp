// Snapshots and the project's two tables of log-side items: the snapshot's
// record at every file version, copies, reports and the Replace Tags walk;
// the slots, lookups, ids, reports and records of the historic-log list and
// the snapshot manager.

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"

#include "LogSideReplace.h"
#include "dynattr/AttrTestBytes.h"
#include "project/ManagerTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// The text is cut by Length() rather than at a terminator, so a comparison covers every character
// the buffer counts, a stray null included.
std::wstring SnapRecText(const THugeBufferW& buffer)
{
    return std::wstring(buffer.GetText(), static_cast<std::size_t>(buffer.Length()));
}

// A snapshot with its triggers, named and set.
std::unique_ptr<TSnapshotDO> SnapRecSnapshot(const wchar_t* name)
{
    auto snapshot = std::make_unique<TSnapshotDO>();
    snapshot->SetName(name);
    // A new snapshot has no interface; its record holds a null pointer there. The container must
    // be made before triggers can be put in.
    TDynObjInterface& container = snapshot->GetOrCreateInterface();
    // The bare pointers are handed over and not deleted here. Later tests fetch the two triggers
    // by the literal keys 1 for start and 2 for stop, so those tests depend on the values of these
    // constants.
    container.SetOtherObject(new TTrigger(TSnapshotDO::StartTriggerKey));
    container.SetOtherObject(new TTrigger(TSnapshotDO::StopTriggerKey));
    return snapshot;
}

// Only ReadsEveryFileVersion sets a file version itself; the other tests in this group run at the
// one the base fixture leaves in place.
class SnapshotRecords : public CurrentFileVersionFixture {};

// Pins the record against bytes built by hand, first for an untouched snapshot and then for one
// with every field set, and reads the second back.
TEST_F(SnapshotRecords, NewAndSetSnapshotsGoldenBytes)
{
    const TSnapshotDO fresh;
    EXPECT_EQ(fresh.GetSnapshotId(), 0);
    // NameOf gives a different spelling from the class name in the stream record below. The record
    // name is what the reader matches, so the two strings are not interchangeable.
    EXPECT_STREQ(fresh.NameOf(), "TSnapahotDO");
    // With nothing set, the interface is a null pointer, but the empty name and directory are
    // still written as objects. The relative directory is an embedded record, not a pointer like
    // the directory.
    const Bytes freshBytes =
        Concat({Prefix,
                NewRecord("TSnapshotDO",
                          Concat({Word32(1), NullPointer, Word32(1), WidePointer(L""), Word16(0),
                                  VantikStringPointer(""), Word32(0),
                                  Record("TVantikString", TextRecordData(""))}))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &fresh; })), Hex(freshBytes));

    std::unique_ptr<TSnapshotDO> set = SnapRecSnapshot(L"Daily");
    set->SetIntervalUnit(TSnapshotDO::Minutes);
    set->SetFrequency(5);
    set->SetDirectory("C:\\Shots");
    set->SetRelative(1);
    set->SetRelativeDirectory("Shots");
    set->SetSnapshotId(3);
    // The unit sits in the low byte and the frequency in the high byte: Minutes is 1 and the
    // frequency 5, giving 0x0501.
    EXPECT_EQ(set->GetIntervalWord(), 0x0501);
    // The number passed with each text is one more than its length: 9 for the 8 characters of the
    // directory, 6 for the 5 of "Shots". The interface bytes come from the live object, so this
    // checks where the triggers stand in the record, not their own layout.
    const Bytes whole =
        Concat({Prefix,
                NewRecord("TSnapshotDO",
                          Concat({Word32(1), PointerBytes(set->GetInterface()), Word32(1),
                                  WidePointer(L"Daily"), Word16(0x0501),
                                  VantikStringPointer("C:\\Shots", 9), Word32(1),
                                  Record("TVantikString", TextRecordData("Shots", 6))}))});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << set.get(); })), Hex(whole));

    const auto read = ReadDamagedPointer<TSnapshotDO>(whole);
    ASSERT_NE(read, nullptr);
    // The id is not stored.
    EXPECT_EQ(read->GetSnapshotId(), 0);
    set->SetSnapshotId(0);
    EXPECT_TRUE(read->IsEqual(*set));
    // Writing the read snapshot again must give the same bytes, which also catches a field that
    // IsEqual might not look at.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << read.get(); })), Hex(whole));
    ExpectEveryCutFails<TSnapshotDO>(whole);
}

// Before "A8.5o" the name is 8-bit and the relative settings are absent; a
// missing name or directory reads as an empty one.
TEST_F(SnapshotRecords, ReadsEveryFileVersion)
{
    // The two versions stand on either side of the gate: the last one with the old layout and the
    // first one with the new.
    for (const char* version : {"A8.5n", "A8.5o"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        // This flag picks both the bytes fed in and the values expected, so each version is
        // checked against its own layout.
        const bool wide = std::strcmp(version, "A8.5o") == 0;
        // The interval word 0x0102 splits into unit 2, Hours, and frequency 1. The second null
        // pointer stands for the directory and must read as empty text. In the old layout the
        // record ends there, and the relative settings keep their defaults of 0 and "".
        const Bytes data = Concat(
            {Word32(1), NullPointer, Word32(1),
             wide ? WidePointer(L"Hourly") : VantikStringPointer("Hourly"), Word16(0x0102),
             NullPointer,
             wide ? Concat({Word32(1), Record("TVantikString", TextRecordData("Rel", 16, true))})
                  : Bytes{}});
        const auto read =
            ReadDamagedPointer<TSnapshotDO>(Concat({Prefix, NewRecord("TSnapshotDO", data)}));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->GetNameText(), L"Hourly");
        EXPECT_EQ(read->GetIntervalUnit(), TSnapshotDO::Hours);
        EXPECT_EQ(read->GetFrequency(), 1);
        EXPECT_STREQ(read->GetDirectory().GetText(), "");
        EXPECT_EQ(read->GetRelative(), wide ? 1 : 0);
        EXPECT_STREQ(read->GetRelativeDirectory().GetText(), wide ? "Rel" : "");
        // This snapshot was read without an interface, so the copy and the comparison must both
        // cope with a null one.
        const std::unique_ptr<TSnapshotDO> copy(read->Clone());
        EXPECT_TRUE(copy->IsEqual(*read));
    }
}

// A copy takes the source's relative directory also when it is empty, so
// a path the user cleared does not come back.
TEST_F(SnapshotRecords, CopiesTakeEveryFieldAndTheEmptyRelativeDirectory)
{
    std::unique_ptr<TSnapshotDO> source = SnapRecSnapshot(L"A");
    source->SetSnapshotId(2);
    source->SetDirectory("D:\\Pics");
    std::unique_ptr<TSnapshotDO> target = SnapRecSnapshot(L"B");
    // The target starts with relative settings that the source lacks; otherwise a copy that
    // skipped empty or zero values would pass unnoticed.
    target->SetRelative(1);
    target->SetRelativeDirectory("Old");
    target->CopyFrom(source.get());
    EXPECT_STREQ(target->GetRelativeDirectory().GetText(), "");
    EXPECT_EQ(target->GetRelative(), 0);
    EXPECT_TRUE(target->IsEqual(*source));
    // The id needs its own check: CopyFrom carries it over, but IsEqual ignores it.
    EXPECT_EQ(target->GetSnapshotId(), 2);

    // Each entry changes one field away from the source's value. The name goes from "A" to "a", so
    // equality heeds case, although the manager's lookup by name does not.
    const struct {
        const char* what;
        void (*change)(TSnapshotDO&);
    } changes[] = {
        {"name", [](TSnapshotDO& s) { s.SetName(L"a"); }},
        {"unit", [](TSnapshotDO& s) { s.SetIntervalUnit(1); }},
        {"frequency", [](TSnapshotDO& s) { s.SetFrequency(2); }},
        {"directory", [](TSnapshotDO& s) { s.SetDirectory("E:\\"); }},
        {"relative", [](TSnapshotDO& s) { s.SetRelative(1); }},
        {"relative directory", [](TSnapshotDO& s) { s.SetRelativeDirectory("x"); }},
        {"trigger", [](TSnapshotDO& s) { s.GetInterface()->GetOtherObject(1)->Disable(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // A new clone for each case keeps the changes from adding up. The trigger case also shows
        // that a clone has triggers of its own: were they shared, disabling one would change both
        // sides and they would still compare equal.
        const std::unique_ptr<TSnapshotDO> other(source->Clone());
        c.change(*other);
        EXPECT_FALSE(source->IsEqual(*other));
    }
    // The id is not stored (a loaded snapshot takes a fresh one), so it
    // takes no part in equality.
    const std::unique_ptr<TSnapshotDO> renumbered(source->Clone());
    renumbered->SetSnapshotId(5);
    EXPECT_TRUE(source->IsEqual(*renumbered));
}

// The expected text takes each trigger's part from the trigger itself, so only the snapshot's own
// lines, headings and their order are pinned here.
TEST_F(SnapshotRecords, ReportNamesTheUnitAndTheTriggers)
{
    std::unique_ptr<TSnapshotDO> snapshot = SnapRecSnapshot(L"Daily");
    snapshot->SetDirectory("C:\\Shots");
    snapshot->SetIntervalUnit(1);
    snapshot->SetFrequency(5);
    THugeBufferW start(64, 0.05f);
    snapshot->GetInterface()->GetOtherObject(1)->DescribeTag(start);
    THugeBufferW stop(64, 0.05f);
    snapshot->GetInterface()->GetOtherObject(2)->DescribeTag(stop);
    THugeBufferW report(64, 0.05f);
    snapshot->Describe(report);
    EXPECT_EQ(SnapRecText(report),
              L"Name                          : Daily\r\n"
              L"Directory                     : C:\\Shots\r\n"
              L"Frequency                     : 5\r\n"
              L"Interval                      : Minutes\r\n"
              L"\r\nTriggers\r\n--------\r\n"
              L"\r\nStart Trigger\r\n"
                  + SnapRecText(start) + L"\r\nStop Trigger\r\n" + SnapRecText(stop) + L"\r\n");

    // Unit 3 lies past the known units 0 to 2 and must still print a placeholder. Minutes is
    // covered by the full report above.
    for (const auto& [unit, text] :
         {std::pair{0, L"Seconds"}, std::pair{2, L"Hours"}, std::pair{3, L"<Unknown>"}}) {
        const TSnapshotDO bare;
        TSnapshotDO shown;
        shown.SetIntervalUnit(unit);
        THugeBufferW line(64, 0.05f);
        shown.Describe(line);
        EXPECT_NE(SnapRecText(line).find(std::wstring(L"Interval                      : ") + text),
                  std::wstring::npos);
        // A snapshot without an interface leaves out the whole Triggers section, heading included.
        THugeBufferW plain(64, 0.05f);
        bare.Describe(plain);
        EXPECT_EQ(SnapRecText(plain).find(L"Triggers"), std::wstring::npos);
    }
}

//
// The snapshot manager
//

TEST_F(SnapshotRecords, ManagerSlotsLookupsAndIds)
{
    // Fills all ten slots. Ids are taken from NextId before each Add, so in this manager slot and
    // id start out the same, 0 to 9.
    TSnapshotDOMgr manager;
    for (int i = 0; i < TSnapshotDOMgr::SlotCount; ++i) {
        auto snapshot = SnapRecSnapshot(i == 3 ? L"Daily" : L"S");
        snapshot->SetSnapshotId(manager.NextId());
        ASSERT_TRUE(manager.Add(snapshot.release()));
    }
    EXPECT_FALSE(manager.HasFreeSlot());
    auto extra = std::make_unique<TSnapshotDO>();
    // A refused Add does not take the snapshot over, so the pointer is passed with get() and the
    // test still frees it. Using release() here would leak it.
    EXPECT_FALSE(manager.Add(extra.get()));
    // All ten ids are taken, so there is none to hand out. The lookup by name below returns the
    // same NoId value when nothing matches.
    EXPECT_EQ(manager.NextId(), TSnapshotDOMgr::NoId);

    // Lookup by name ignores case: both "DAILY" and "daily" find the snapshot named "Daily" in
    // slot 3.
    EXPECT_EQ(manager.IndexOfName(L"DAILY"), 3);
    EXPECT_EQ(manager.FindByName(L"daily"), manager.GetAt(3));
    EXPECT_FALSE(manager.ContainsName(L"Weekly"));
    EXPECT_EQ(manager.IndexOfName(L"Weekly"), TSnapshotDOMgr::NoId);
    EXPECT_EQ(manager.IndexOfId(7), 7);
    EXPECT_EQ(manager.FindById(11), nullptr);

    EXPECT_TRUE(manager.RemoveById(4));
    EXPECT_FALSE(manager.RemoveById(4));
    EXPECT_EQ(manager.GetCount(), 9);
    // Removing a snapshot frees its id, so 4 is the lowest free one again. Asking for it marks it
    // as taken even though no snapshot is added with it.
    EXPECT_EQ(manager.NextId(), 4);

    auto replacement = SnapRecSnapshot(L"Weekly");
    replacement->SetSnapshotId(8);
    // The manager stores a copy, as the pointer check below shows, so the replacement stays with
    // the test. An id that no snapshot has, such as 12, changes nothing and returns false.
    EXPECT_TRUE(manager.ReplaceById(8, replacement.get()));
    EXPECT_FALSE(manager.ReplaceById(12, replacement.get()));
    EXPECT_EQ(manager.FindByName(L"Weekly")->GetSnapshotId(), 8);
    EXPECT_NE(manager.FindByName(L"Weekly"), replacement.get());

    manager.DeleteAll();
    EXPECT_EQ(manager.GetCount(), 0);
    // Clearing the manager releases every id, including the 4 that was handed out without a
    // snapshot.
    EXPECT_EQ(manager.NextId(), 0);
}

// Loaded snapshots take fresh ids, the lowest free in slot order, which are
// then taken; the record packs the slots.
TEST_F(SnapshotRecords, LoadedSnapshotsTakeFreshIdsInSlotOrder)
{
    TSnapshotDOMgr manager;
    for (const wchar_t* name : {L"A", L"Gone", L"B", L"C"}) {
        auto snapshot = SnapRecSnapshot(name);
        snapshot->SetSnapshotId(manager.NextId());
        manager.Add(snapshot.release());
    }
    // Leaves slots 0, 2 and 3 filled, with ids 0, 2 and 3. After reading, the same snapshots stand
    // in slots 0 to 2 with ids 0, 1 and 2, and the next free id is 3.
    manager.DeleteAt(1);
    // The count, then the snapshots in slot order.
    const Bytes whole = Written([&](owl::opstream& os) { os << &manager; });
    EXPECT_EQ(Hex(whole),
              Hex(Concat({Prefix,
                          NewRecord("TSnapshotDOMgr",
                                    Concat({Word32(3), PointerBytes(manager.GetAt(0)),
                                            PointerBytes(manager.GetAt(2)),
                                            PointerBytes(manager.GetAt(3))}))})));
    const auto read = ReadDamagedPointer<TSnapshotDOMgr>(whole);
    ASSERT_NE(read, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->GetAt(i)->GetSnapshotId(), i);
    EXPECT_EQ(read->NextId(), 3);
    // The ids have changed since the first write, yet the bytes match because the record holds no
    // ids. For the same reason the NextId call just before does no harm.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << read.get(); })), Hex(whole));
    ExpectEveryCutFails<TSnapshotDOMgr>(whole);
}

TEST_F(SnapshotRecords, ManagerReport)
{
    TSnapshotDOMgr manager;
    THugeBufferW empty(64, 0.05f);
    manager.Describe(empty);
    // This report opens with an empty line before its heading; the historic-log list's does not.
    EXPECT_EQ(SnapRecText(empty), L"\r\n\tSnapshots (Total: 0)\r\n\t=========\r\n");
    manager.Add(SnapRecSnapshot(L"A").release());
    THugeBufferW one(64, 0.05f);
    manager.GetAt(0)->Describe(one);
    THugeBufferW report(64, 0.05f);
    manager.Describe(report);
    EXPECT_EQ(SnapRecText(report),
              L"\r\n\tSnapshots (Total: 1)\r\n\t=========\r\n" + SnapRecText(one));
}

class SnapshotReplaceTags : public LogSideReplace {
  protected:
    // The reference points into the snapshot's own trigger, so it lasts only as long as that
    // trigger. The snapshot must already have an interface holding the key.
    static const TQuelan200Tag& TriggerTagOf(const TSnapshotDO& snapshot, int key)
    {
        return TagOf(*snapshot.GetInterface()->GetOtherObject(key));
    }
};

TEST_F(SnapshotReplaceTags, EnginesNamesAndTextFailures)
{
    TSnapshotDOMgr manager;
    auto snapshot = SnapRecSnapshot(L"Level shots");
    // The triggers are bound before the snapshot is released to the manager; from then on the test
    // sees it only through the const reference below.
    Bind(*snapshot->GetInterface()->GetOtherObject(1), true);
    Bind(*snapshot->GetInterface()->GetOtherObject(2), false);
    manager.Add(snapshot.release());
    const TSnapshotDO& held = *manager.GetAt(0);

    TReplaceTagRequest engines;
    engines.SearchFor = TReplaceTagRequest::SearchControlEngine;
    engines.FindEngine = Lists.Engines.FindById(PlantId);
    engines.ReplaceEngine = Lists.Engines.FindById(SpareId);
    manager.ReplaceTags(engines);
    EXPECT_EQ(TriggerTagOf(held, 1).engineId, SpareId);
    // The second trigger, bound with false, keeps PlantId although that is the engine being
    // replaced, so the engine alone does not decide what changes.
    EXPECT_EQ(TriggerTagOf(held, 2).engineId, PlantId);

    TReplaceTagRequest text;
    text.SearchFor = TReplaceTagRequest::SearchExactText;
    // The narrow and wide replacements differ on purpose to show which pair is used: the
    // snapshot's name is wide text and becomes "Go shots", not "Nowhere shots". Only the matching
    // part of the name is replaced.
    std::strcpy(text.FindString, "Level");
    std::strcpy(text.ReplaceString, "Nowhere");
    std::wcscpy(text.FindStringW, L"Level");
    std::wcscpy(text.ReplaceStringW, L"Go");
    text.InEverywhere = 1;
    manager.ReplaceTags(text);
    EXPECT_STREQ(held.GetNameText(), L"Go shots");
    // After both requests the report holds a single entry. It carries the new name, so the name is
    // replaced before the entry takes it.
    const auto& entries = Report().GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->KindLabel, "Snapshot           : ");
    EXPECT_EQ(entries[0]->ObjectName, "Go shots");
}

//
// The historic-log list
//

std::unique_ptr<THistoricLog> LogListEntry(const wchar_t* name, int id)
{
    // The caller chooses the id, because adding a log to a list does not assign one.
    auto log = std::make_unique<THistoricLog>();
    log->SetName(name);
    log->SetLogId(id);
    return log;
}

class LogListRecords : public CurrentFileVersionFixture {};

// Logs in slots 0 and 5 read back into slots 0 and 1 with their ids and
// the counter.
TEST_F(LogListRecords, ReadingPacksTheSlots)
{
    THistoricLogList list;
    // Six NextId calls give ids 0 to 5 and leave the counter at 6, the value expected in the
    // record. Deleting logs 1 to 4 does not lower it.
    list.Add(LogListEntry(L"A", list.NextId()).release());
    list.Add(LogListEntry(L"Gap", list.NextId()).release());
    for (int i = 2; i <= 5; ++i)
        list.Add(LogListEntry(i == 5 ? L"B" : L"Gap", list.NextId()).release());
    for (int i = 1; i <= 4; ++i)
        list.DeleteAt(i);
    ASSERT_EQ(list.GetCount(), 2);
    // The count, the counter, then the logs in slot order.
    const Bytes whole = Written([&](owl::opstream& os) { os << &list; });
    EXPECT_EQ(Hex(whole),
              Hex(Concat({Prefix,
                          NewRecord("THistoricLogList",
                                    Concat({Word32(2), Word32(6), PointerBytes(list.At(0)),
                                            PointerBytes(list.At(5))}))})));
    const auto read = ReadDamagedPointer<THistoricLogList>(whole);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->At(1), nullptr);
    EXPECT_EQ(read->At(0)->GetLogId(), 0);
    EXPECT_EQ(read->At(1)->GetLogId(), 5);
    EXPECT_STREQ(read->At(1)->GetNameText(), L"B");
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << read.get(); })), Hex(whole));
    // This must come after the write-back above: NextId moves the counter, and the counter is part
    // of this list's record, so calling it earlier would change the bytes.
    EXPECT_EQ(read->NextId(), 6);
    ExpectEveryCutFails<THistoricLogList>(whole);
}

TEST_F(LogListRecords, SlotsLookupsAndEditing)
{
    THistoricLogList list;
    EXPECT_EQ(list.IndexOfName(L"A"), THistoricLogList::NotFound);
    EXPECT_EQ(list.FindByName(L"A"), nullptr);
    for (int i = 0; i < THistoricLogList::SlotCount; ++i)
        ASSERT_TRUE(list.Add(LogListEntry(i == 7 ? L"Tank" : L"L", i).release()));
    EXPECT_FALSE(list.HasFreeSlot());
    const std::unique_ptr<THistoricLog> extra = LogListEntry(L"X", 2000);
    EXPECT_FALSE(list.Add(extra.get()));

    EXPECT_EQ(list.IndexOfName(L"Tank"), 7);
    // Names here match by exact case, unlike in the snapshot manager.
    EXPECT_EQ(list.IndexOfName(L"TANK"), THistoricLogList::NotFound);
    EXPECT_TRUE(list.ContainsName(L"Tank"));
    EXPECT_EQ(list.IndexOfId(999), 999);
    EXPECT_EQ(list.FindById(2000), nullptr);
    EXPECT_TRUE(list.ContainsId(list.At(3)));
    EXPECT_FALSE(list.ContainsId(extra.get()));

    EXPECT_TRUE(list.RemoveById(3));
    EXPECT_FALSE(list.RemoveById(3));
    EXPECT_TRUE(list.HasFreeSlot());
    const std::unique_ptr<THistoricLog> replacement = LogListEntry(L"New", 7);
    // The log in slot 7 is replaced by a copy in the same slot, and the test keeps its own object.
    // The later call with id 3 fails because that log was removed just before.
    EXPECT_TRUE(list.ReplaceById(7, replacement.get()));
    EXPECT_EQ(list.IndexOfName(L"New"), 7);
    EXPECT_NE(list.At(7), replacement.get());
    EXPECT_FALSE(list.ReplaceById(3, replacement.get()));

    // The counter knows nothing of the ids in the list: logs with ids up to 999 were added, yet it
    // still starts at 0.
    EXPECT_EQ(list.NextId(), 0);
    EXPECT_EQ(list.NextId(), 1);
    // Takes back the last id: after 0 and 1 the counter stands at 2, drops to 1, and 1 is handed
    // out again.
    list.DecrementIdCounter();
    EXPECT_EQ(list.NextId(), 1);

    int visited = 0;
    list.ForEach([](THistoricLog*, void* user) { ++*static_cast<int*>(user); }, &visited);
    // Empty slots are skipped: 1000 slots less the one removed, while the replacement left the
    // number unchanged.
    EXPECT_EQ(visited, 999);
}

// An extra log in the second list tells the lists apart from either side.
TEST_F(LogListRecords, AnExtraLogTellsTheListsApartEitherWay)
{
    THistoricLogList first;
    first.Add(LogListEntry(L"A", 0).release());
    const std::unique_ptr<THistoricLogList> second(first.Clone());
    second->Add(LogListEntry(L"B", 1).release());
    // Both counters are still 0 and slot 0 holds equal logs, so only the extra log can tell the
    // lists apart. A comparison that walked just the left list's logs would miss it in this
    // direction.
    EXPECT_FALSE(first.IsEqual(*second));
    EXPECT_FALSE(second->IsEqual(first));
    second->At(0)->SetRefreshGroup(3);
    EXPECT_FALSE(first.IsEqual(*second));
}

TEST_F(LogListRecords, Report)
{
    THistoricLogList list;
    THugeBufferW empty(64, 0.05f);
    list.Describe(empty);
    EXPECT_EQ(SnapRecText(empty), L"\tHistorical Logs (Total: 0)\r\n\t=============\r\n");
    list.Add(LogListEntry(L"A", 0).release());
    // The log's own text is taken from the log itself, so only the heading and the total are
    // pinned.
    THugeBufferW one(64, 0.05f);
    list.At(0)->Describe(one);
    THugeBufferW report(64, 0.05f);
    list.Describe(report);
    EXPECT_EQ(SnapRecText(report),
              L"\tHistorical Logs (Total: 1)\r\n\t=============\r\n" + SnapRecText(one));
}

} // namespace
