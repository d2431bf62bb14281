// What the project's trend-side lists do besides streaming: the ids they hand
// out, the copies the trend managers keep, and how the slot tables compare.

#include "StreamedItems.h"

#include "owl/Window.h"
#include "shapes/Rectangle.h"
#include "support/EqualityCases.h"
#include "support/ScopedSingleton.h"
#include "support/StreamBytes.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrendMgr.h"
#include "trends/TrendMgr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

using namespace testing_support;

namespace {

// A list read from its record: the fields before the entries, then the
// record of an entry for each mark.
template <class List>
std::unique_ptr<List> ReadList(const char* name, const Bytes& head,
                               Bytes (*entry)(std::uint32_t) = nullptr,
                               const std::vector<std::uint32_t>& marks = {})
{
    Bytes data = head;
    for (const std::uint32_t mark : marks)
        data = Concat({data, entry(mark)});
    return ReadDamagedPointer<List>(Concat({Prefix, NewRecord(name, data)}));
}

// A historic-log list with a log for each mark, and the counter.
std::unique_ptr<THistoricLogList> LogList(const std::vector<std::uint32_t>& marks,
                                          std::uint32_t counter)
{
    return ReadList<THistoricLogList>(
        "THistoricLogList",
        Concat({Word32(static_cast<std::uint32_t>(marks.size())), Word32(counter)}),
        &CountedLogRecord, marks);
}

// A snapshot manager with a snapshot for each mark.
std::unique_ptr<TSnapshotDOMgr> Snapshots(const std::vector<std::uint32_t>& marks)
{
    return ReadList<TSnapshotDOMgr>("TSnapshotDOMgr",
                                    Word32(static_cast<std::uint32_t>(marks.size())),
                                    &CountedSnapshotRecord, marks);
}

TEST(HistoricLogList, NextIdHandsOutTheCounterAndWrapsAtTheIntEnd)
{
    THistoricLogList list;
    EXPECT_EQ(list.NextId(), 0);
    EXPECT_EQ(list.NextId(), 1);

    const auto read = LogList({}, 0x7FFFFFFF);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->NextId(), INT_MAX);
    EXPECT_EQ(read->NextId(), INT_MIN);
}

// Swaps the objects of a slot table's first two slots round.
template <class List>
void SwapFirstTwo(List& list)
{
    using TItem = std::remove_pointer_t<decltype(list.At(0))>;
    std::unique_ptr<TItem> first(list.At(0)->Clone());
    std::unique_ptr<TItem> second(list.At(1)->Clone());
    list.DeleteAt(0);
    list.DeleteAt(1);
    list.Add(second.release());
    list.Add(first.release());
}

// Lists are equal with the same counter and equal logs in the same slots: a
// log added or removed without the counter moving, as a dialog that takes
// back the id it did not use leaves it, tells them apart both ways.
TEST(HistoricLogList, EqualListsHoldEqualLogsInTheSameSlotsAndTheCounter)
{
    ExpectEqualities<THistoricLogList>(
        [] {
            return LogList({11, 12}, 7);
        },
        {
            {"a clone", [](THistoricLogList&) {}, true},
            {"one added",
             [](THistoricLogList& d) {
                 std::unique_ptr<THistoricLog> log(d.At(1)->Clone());
                 log->SetLogId(13);
                 d.Add(log.release());
             },
             false},
            {"one removed", [](THistoricLogList& d) { d.RemoveById(12); }, false},
            {"one changed", [](THistoricLogList& d) { d.At(1)->SetRefreshGroup(3); }, false},
            {"the order changed", [](THistoricLogList& d) { SwapFirstTwo(d); }, false},
            {"the counter moved", [](THistoricLogList& d) { d.NextId(); }, false},
        });
    EXPECT_FALSE(LogList({}, 0)->IsEqual(TSnapshotDOMgr()));
}

// Loaded snapshots take the lowest free ids in slot order, so no two share
// one; the ids they took are not handed out again.
TEST(SnapshotDOMgr, LoadedSnapshotsTakeDistinctFreshIds)
{
    TSnapshotDOMgr fresh;
    EXPECT_EQ(fresh.NextId(), 0);

    const auto read = Snapshots({1, 2});
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->At(0)->GetSnapshotId(), 0);
    EXPECT_EQ(read->At(1)->GetSnapshotId(), 1);
    for (int id = 2; id < TSnapshotDOMgr::SlotCount; ++id)
        EXPECT_EQ(read->NextId(), id);
    EXPECT_EQ(read->NextId(), TSnapshotDOMgr::NoId);
}

TEST(SnapshotDOMgr, EqualManagersHoldEqualSnapshotsInTheSameSlots)
{
    ExpectEqualities<TSnapshotDOMgr>(
        [] {
            return Snapshots({1, 2});
        },
        {
            {"a clone", [](TSnapshotDOMgr&) {}, true},
            {"one added",
             [](TSnapshotDOMgr& d) {
                 std::unique_ptr<TSnapshotDO> snapshot(d.At(1)->Clone());
                 snapshot->SetName(L"Snapshot 3");
                 d.Add(snapshot.release());
             },
             false},
            {"one removed", [](TSnapshotDOMgr& d) { d.DeleteAt(1); }, false},
            {"one changed", [](TSnapshotDOMgr& d) { d.At(1)->SetRelative(1); }, false},
            {"the order changed", [](TSnapshotDOMgr& d) { SwapFirstTwo(d); }, false},
        });
    EXPECT_TRUE(TSnapshotDOMgr().IsEqual(TSnapshotDOMgr()));
}

// The trend passed in takes the id; the manager keeps a copy of it, window
// id included, so registering one trend twice leaves two copies.
TEST(TrendMgr, RegisteringGivesTheNextIdAndKeepsACopy)
{
    TTrendMgr manager;
    TTrend trend(0, 0, 150, 60, 1);
    trend.SetWindowId(4);
    manager.Register(trend);
    manager.Register(trend);
    EXPECT_EQ(trend.GetTrendId(), 1);
    EXPECT_EQ(manager.GetNextTrendId(), 2);
    ASSERT_EQ(manager.GetCount(), 2);
    for (const int id : {0, 1}) {
        const TTrend* copy = manager.FindById(id);
        ASSERT_NE(copy, nullptr) << id;
        EXPECT_NE(copy, &trend);
        EXPECT_EQ(copy->GetWindowId(), 4);
        EXPECT_EQ(copy->Right(), 150);
    }
    EXPECT_EQ(manager.FindById(2), nullptr);
    EXPECT_EQ(manager.FindById(-1), nullptr);
}

// Removing a window deletes the copies of its graphics from a register and
// keeps the others, with their ids.
template <class Manager, class Graphic>
void ExpectRemovingAWindowKeepsTheOtherCopies()
{
    Manager manager;
    for (const int window : {7, 8, 7, 9}) {
        Graphic graphic(0, 0, 10, 10, 1);
        graphic.SetWindowId(window);
        manager.Register(graphic);
    }
    for (int removal = 0; removal < 2; ++removal) {
        manager.RemoveWindow(7);
        ASSERT_EQ(manager.GetCount(), 2);
        EXPECT_EQ(manager.FindById(0), nullptr);
        EXPECT_EQ(manager.FindById(2), nullptr);
        ASSERT_NE(manager.FindById(1), nullptr);
        EXPECT_EQ(manager.FindById(1)->GetWindowId(), 8);
        ASSERT_NE(manager.FindById(3), nullptr);
        EXPECT_EQ(manager.FindById(3)->GetWindowId(), 9);
    }
}

TEST(TrendRegisters, RemovingAWindowKeepsTheOtherCopies)
{
    ExpectRemovingAWindowKeepsTheOtherCopies<TTrendMgr, TTrend>();
    ExpectRemovingAWindowKeepsTheOtherCopies<TSuperTrendMgr, TSuperTrend>();
}

// A register of a graphic on window 4 and one on window 5, ids 0 and 1.
template <class Manager, class Graphic>
std::unique_ptr<Manager> RegisterOfTwo()
{
    auto manager = std::make_unique<Manager>();
    for (const int window : {4, 5}) {
        Graphic graphic(0, 0, 10 * window, 10, 1);
        graphic.SetWindowId(window);
        manager->Register(graphic);
    }
    return manager;
}

// Registers are equal with the same counter and equal copies of the same ids
// and windows in the same order. A trend's id comes only from the counter,
// so its register changes order only as a window's trends register anew.
TEST(TrendMgr, EqualRegistersHoldEqualCopiesInTheSameOrder)
{
    ExpectEqualities<TTrendMgr>(
        [] { return RegisterOfTwo<TTrendMgr, TTrend>(); },
        [](const TTrendMgr&) { return RegisterOfTwo<TTrendMgr, TTrend>(); },
        {
            {"registered alike", [](TTrendMgr&) {}, true},
            {"one added",
             [](TTrendMgr& d) {
                 TTrend trend(0, 0, 60, 10, 1);
                 trend.SetWindowId(6);
                 d.Register(trend);
             },
             false},
            {"one removed", [](TTrendMgr& d) { d.RemoveWindow(5); }, false},
            {"one changed", [](TTrendMgr& d) { d.FindById(1)->SetDisableMode(2); }, false},
            {"window 4's trend registered again after window 5's",
             [](TTrendMgr& d) {
                 TTrend trend(0, 0, 40, 10, 1);
                 trend.SetWindowId(4);
                 d.RemoveWindow(4);
                 d.Register(trend);
             },
             false},
        });
}

// A SuperTrend keeps its id when it registers again, so the same copies can
// stand in another order.
TEST(SuperTrendMgr, EqualRegistersHoldEqualCopiesInTheSameOrder)
{
    ExpectEqualities<TSuperTrendMgr>(
        [] { return RegisterOfTwo<TSuperTrendMgr, TSuperTrend>(); },
        [](const TSuperTrendMgr&) { return RegisterOfTwo<TSuperTrendMgr, TSuperTrend>(); },
        {
            {"registered alike", [](TSuperTrendMgr&) {}, true},
            {"one added",
             [](TSuperTrendMgr& d) {
                 TSuperTrend trend(0, 0, 60, 10, 1);
                 d.Register(trend);
             },
             false},
            {"one removed", [](TSuperTrendMgr& d) { d.Unregister(*d.FindById(1)); }, false},
            {"one changed", [](TSuperTrendMgr& d) { d.FindById(1)->SetRefreshGroup(3); }, false},
            {"the order changed",
             [](TSuperTrendMgr& d) {
                 const std::unique_ptr<TGraphic> first(d.FindById(0)->Clone());
                 auto& trend = static_cast<TSuperTrend&>(*first);
                 d.Unregister(trend);
                 d.Register(trend);
             },
             false},
        });
}

// A next id read from a file may stand at the int end; ids then wrap.
TEST(TrendMgr, NextIdWrapsAtTheIntEnd)
{
    const auto manager = ReadList<TTrendMgr>("TTrendMgr", Concat({Word32(0x7FFFFFFF), Word32(0)}));
    ASSERT_NE(manager, nullptr);
    TTrend trend(0, 0, 10, 10, 1);
    manager->Register(trend);
    EXPECT_EQ(trend.GetTrendId(), INT_MAX);
    manager->Register(trend);
    EXPECT_EQ(trend.GetTrendId(), INT_MIN);
}

TEST(SuperTrendMgr, RegisteringGivesAnIdOnlyWhenThereIsNone)
{
    TSuperTrendMgr manager;
    TSuperTrend kept(0, 0, 30, 20, 1);
    kept.SetSuperTrendId(500);
    kept.SetDisplayMode(2);
    const TSuperTrend* copy = manager.Register(kept);
    EXPECT_EQ(kept.GetSuperTrendId(), 500);
    EXPECT_EQ(manager.GetNextId(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &kept);
    EXPECT_EQ(copy->GetSuperTrendId(), 500);
    EXPECT_EQ(copy->GetDisplayMode(), 2);
    EXPECT_EQ(manager.FindById(500), copy);

    TSuperTrend fresh(0, 0, 30, 20, 1);
    EXPECT_EQ(manager.Register(fresh)->GetSuperTrendId(), 0);
    EXPECT_EQ(fresh.GetSuperTrendId(), 0);
    EXPECT_EQ(manager.GetNextId(), 1);
    EXPECT_EQ(manager.GetCount(), 2);
}

// The save takes a window's copies out and registers the window's
// SuperTrends again with the window's id: saving twice keeps one copy, and
// the copy of another window's SuperTrend of the same id stays. Other
// graphics are left alone.
TEST(SuperTrendMgr, SavingAWindowRegistersItsSuperTrendsInPlaceOfItsCopies)
{
    TSuperTrendMgr manager;
    TSuperTrend elsewhere(0, 0, 10, 10, 1);
    elsewhere.SetWindowId(5);
    manager.Register(elsewhere);
    TSuperTrend joined(0, 0, 10, 10, 1);
    joined.SetSuperTrendId(elsewhere.GetSuperTrendId());
    joined.SetWindowId(4);
    manager.Register(joined);
    TRectangle other(0, 0, 5, 5, 1);
    for (int save = 0; save < 2; ++save) {
        manager.RemoveWindow(4);
        manager.RegisterGraphic(&joined, 4);
        manager.RegisterGraphic(&other, 4);
    }
    ASSERT_EQ(manager.GetCount(), 2);
    EXPECT_EQ(manager.At(0)->GetWindowId(), 5);
    EXPECT_EQ(manager.At(1)->GetWindowId(), 4);
    EXPECT_EQ(joined.GetWindowId(), 4);
}

TEST(SuperTrendMgr, UnregisteringDeletesTheCopyWithTheId)
{
    TSuperTrendMgr manager;
    TSuperTrend first(0, 0, 10, 10, 1);
    TSuperTrend second(0, 0, 10, 10, 1);
    manager.Register(first);
    manager.Register(second);

    TSuperTrend unknown(0, 0, 10, 10, 1);
    manager.Unregister(unknown);
    unknown.SetSuperTrendId(77);
    manager.Unregister(unknown);
    EXPECT_EQ(manager.GetCount(), 2);

    manager.Unregister(first);
    EXPECT_EQ(manager.GetCount(), 1);
    EXPECT_EQ(manager.FindById(first.GetSuperTrendId()), nullptr);
    EXPECT_NE(manager.FindById(second.GetSuperTrendId()), nullptr);
}

// Joining a window registers with the open project's manager; without a
// project the SuperTrend only records its window.
TEST(SuperTrendMgr, AttachingRegistersWithTheProjectsManager)
{
    owl::TWindow window(nullptr, "Draw window");
    ASSERT_EQ(GetSuperTrendMgr(), nullptr);
    TSuperTrend alone(0, 0, 10, 10, 1);
    alone.AttachToWindow(&window);
    EXPECT_EQ(alone.GetWindow(), &window);
    EXPECT_EQ(alone.GetSuperTrendId(), -1);

    TSuperTrendMgr manager;
    const ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr> project(manager);
    TSuperTrend placed(0, 0, 10, 10, 1);
    placed.AttachToWindow(&window);
    EXPECT_EQ(placed.GetWindow(), &window);
    EXPECT_EQ(placed.GetSuperTrendId(), 0);
    const TSuperTrend* copy = manager.FindById(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &placed);
    EXPECT_EQ(copy->GetWindow(), nullptr);
}

} // namespace

// Clones own copies of the logs and snapshots, each in its slot, with the
// list's counter or ids in use.
TEST(ProjectListClones, CopyEverySlotAndTheCounters)
{
    const auto logs = LogList({11, 12}, 7);
    ASSERT_NE(logs, nullptr);
    logs->At(1)->SetLogId(3);
    const std::unique_ptr<THistoricLogList> logsCopy(logs->Clone());
    EXPECT_EQ(logsCopy->GetCount(), 2);
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_NE(logsCopy->At(slot), nullptr);
        EXPECT_NE(logsCopy->At(slot), logs->At(slot));
        EXPECT_EQ(logsCopy->At(slot)->GetLogId(), logs->At(slot)->GetLogId());
    }
    EXPECT_EQ(logsCopy->NextId(), 7);

    const auto snapshots = Snapshots({1});
    ASSERT_NE(snapshots, nullptr);
    snapshots->At(0)->SetSnapshotId(4);
    EXPECT_EQ(snapshots->NextId(), 1);
    const std::unique_ptr<TSnapshotDOMgr> snapshotsCopy(snapshots->Clone());
    ASSERT_EQ(snapshotsCopy->GetCount(), 1);
    EXPECT_NE(snapshotsCopy->At(0), snapshots->At(0));
    EXPECT_EQ(snapshotsCopy->At(0)->GetSnapshotId(), 4);
    EXPECT_EQ(snapshotsCopy->NextId(), 2);
    EXPECT_EQ(snapshots->NextId(), 2);
}
