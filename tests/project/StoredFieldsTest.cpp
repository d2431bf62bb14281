// Every item kind of every project list, and every list, against its own
// record: a clone writes the same bytes as its original, and a copy that
// differs in any one stored field compares unequal. The stored fields are
// reached byte by byte: each byte of an item's record is flipped in turn,
// and where the flipped record reads back into an item that writes exactly
// that record again, the byte belonged to a field. That item must compare
// unequal to the original both ways (unless it differs only in what a
// comparison leaves out: a text's spare room, an alarm point's window ids),
// and its clone must write the flipped record too.

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmSound.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "foundation/system/File.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "logs/FileAccess.h"
#include "owl/StoredBytes.h"
#include "project/ApplicationManager.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManager.h"
#include "recipes/RecipeManagerList.h"
#include "security/PermissionList.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"

#include "project/RegistrySandbox.h"
#include "support/FileVersionFixtures.h"
#include "support/PermissionKinds.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

class StoredFields : public TRegistrySandbox, public CurrentFileVersionFixture {};

template <class T>
Bytes RecordOf(const T& object)
{
    return Written([&](owl::opstream& os) { os << &object; });
}

template <class T>
std::unique_ptr<T> CloneOf(const T& object)
{
    return std::unique_ptr<T>(static_cast<T*>(object.Clone()));
}

Bytes StoredOf(const owl::TStreamableBase& object)
{
    const std::string bytes = owl::StoredBytes(object);
    return Bytes(bytes.begin(), bytes.end());
}

// The whole check for one original; answers how many bytes proved to
// belong to a compared field, so a kind whose record reads back nowhere
// cannot pass unnoticed. A clone is held to what the original stores, not
// to its file bytes: a cloned text keeps its text, not its room.
template <class T>
int ExpectEveryFieldCopiedAndCompared(const T& original)
{
    const Bytes whole = RecordOf(original);
    const Bytes stored = StoredOf(original);
    const std::unique_ptr<T> clone = CloneOf(original);
    EXPECT_EQ(Hex(StoredOf(*clone)), Hex(stored)) << "a clone stores what its original stores";
    EXPECT_TRUE(clone->IsEqual(original));
    EXPECT_TRUE(original.IsEqual(*clone));

    int compared = 0;
    std::string lostByClone;
    std::string notCompared;
    for (std::size_t at = Prefix.size(); at < whole.size(); ++at) {
        Bytes flipped = whole;
        flipped[at] ^= 0x01;
        const std::unique_ptr<T> read = ReadDamagedPointer<T>(flipped);
        if (read == nullptr || RecordOf(*read) != flipped)
            continue;
        const Bytes flippedStored = StoredOf(*read);
        if (StoredOf(*CloneOf(*read)) != flippedStored)
            lostByClone += " " + std::to_string(at);
        if (flippedStored == stored)
            continue;
        ++compared;
        if (read->IsEqual(original) || original.IsEqual(*read))
            notCompared += " " + std::to_string(at);
    }
    EXPECT_EQ(lostByClone, "") << "bytes of fields a clone loses, of " << Hex(whole);
    EXPECT_EQ(notCompared, "") << "bytes of fields equality misses, of " << Hex(whole);
    return compared;
}

template <class T>
void ExpectKind(const char* kind, const std::function<std::unique_ptr<T>()>& make)
{
    SCOPED_TRACE(kind);
    const std::unique_ptr<T> original = make();
    EXPECT_GT(ExpectEveryFieldCopiedAndCompared(*original), 0);
}

std::unique_ptr<TController> Engine(int id)
{
    auto engine = std::make_unique<TController>();
    engine->SetName(("ENGINE" + std::to_string(id)).c_str());
    engine->SetId(id);
    engine->AddViaEngineIoUnit(12);
    engine->AddViaEngineIoUnit(40);
    engine->SetRelativeStrategyPath(true, "strategy\\main.gml");
    engine->SetLastAddress("10.0.0.7");
    return engine;
}

std::unique_ptr<TRefreshTime> Group()
{
    auto group = std::make_unique<TRefreshTime>(5, 2, 3, 2);
    group->GetName().Assign(L"Fast", 0);
    group->SetWeekday(3);
    return group;
}

std::unique_ptr<TFileAccess> LogFile()
{
    const TVantikString name("Line 1");
    auto log = std::make_unique<TFileAccess>(&name);
    log->SetRolloverWeekDay(4);
    return log;
}

std::unique_ptr<THistoricLogPoint> LogPoint()
{
    auto point = std::make_unique<THistoricLogPoint>(3);
    point->SetName(L"Flow");
    point->SetResolution(2);
    point->SetSpareText("spare");
    return point;
}

std::unique_ptr<THistoricLog> Log()
{
    auto log = std::make_unique<THistoricLog>();
    log->SetName(L"Boiler");
    log->SetLogId(4);
    log->SetRefreshGroup(2);
    log->SetStopSampleCount(100);
    log->SetSamplesPerRefresh(6);
    log->AddPoint(LogPoint());
    return log;
}

std::unique_ptr<TSnapshotDO> Snapshot()
{
    auto snapshot = std::make_unique<TSnapshotDO>();
    snapshot->SetName(L"Shift");
    snapshot->SetFrequency(2);
    snapshot->SetDirectory("C:\\snaps");
    snapshot->SetRelative(1);
    snapshot->SetRelativeDirectory("snaps");
    return snapshot;
}

std::unique_ptr<TSoundItem> Sound()
{
    auto sound = std::make_unique<TSoundItem>();
    sound->SetName(L"Horn");
    sound->SetId(2);
    sound->SetPlayCount(3);
    sound->SetMakePathRelative(1);
    return sound;
}

std::unique_ptr<TAlarmPoint> AlarmPoint(int id)
{
    auto point = std::make_unique<TAlarmPoint>(id);
    point->SetWideName(L"Tank high");
    point->AddAlarmWindowId(5);
    point->LimitTexts[0] = TVantikString("90");
    return point;
}

std::unique_ptr<TRecipeManager> Recipe()
{
    auto manager = std::make_unique<TRecipeManager>();
    manager->GetName().Assign(L"Batch", 0);
    manager->SetId(1);
    return manager;
}

std::unique_ptr<TRunTimeSetup> SetupWithPermissions()
{
    auto setup = std::make_unique<TRunTimeSetup>();
    TPermissionList permissions;
    permissions.SetQuiet(0);
    EXPECT_EQ(permissions.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0),
              1);
    setup->SetPermissions(&permissions);
    setup->SecurityOption = 1;
    return setup;
}

TEST_F(StoredFields, EveryItemKindCopiesAndComparesEveryStoredField)
{
    ExpectKind<TController>("engine", [] { return Engine(3); });
    ExpectKind<TRefreshTime>("refresh group", Group);
    ExpectKind<TRunTimeSetup>("runtime setup", SetupWithPermissions);
    ExpectKind<TWindowManager>("window manager", [] { return std::make_unique<TWindowManager>(); });
    ExpectKind<TApplicationManager>("application manager",
                                    [] { return std::make_unique<TApplicationManager>(); });
    ExpectKind<TRecipeManager>("recipe manager", Recipe);
    ExpectKind<TDynAttrDownloadRecipe>("download recipe",
                                       [] { return std::make_unique<TDynAttrDownloadRecipe>(); });
    ExpectKind<TAlarmPoint>("alarm point", [] { return AlarmPoint(7); });
    ExpectKind<TAlarmingSetup>("alarming setup", [] { return std::make_unique<TAlarmingSetup>(); });
    ExpectKind<TAlarmColumnFormat>("alarm columns",
                                   [] { return std::make_unique<TAlarmColumnFormat>(); });
    ExpectKind<TAlarmSound>("alarm sound", [] { return std::make_unique<TAlarmSound>(); });
    ExpectKind<TEventMessageLog>("event log", [] { return std::make_unique<TEventMessageLog>(); });
    ExpectKind<TSoundItem>("sound", Sound);
    ExpectKind<THistoricLog>("historic log", Log);
    ExpectKind<THistoricLogPoint>("historic log point", LogPoint);
    ExpectKind<TFileAccess>("log file", LogFile);
    ExpectKind<TSnapshotDO>("snapshot", Snapshot);
}

TEST_F(StoredFields, EveryListCopiesAndComparesEveryStoredField)
{
    ExpectKind<TControllerList>("engines", [] {
        auto list = std::make_unique<TControllerList>();
        EXPECT_TRUE(list->Add(Engine(1).release()));
        return list;
    });
    ExpectKind<TRefreshTimeList>("refresh groups", [] {
        auto list = std::make_unique<TRefreshTimeList>();
        list->GetGroup(1)->Assign(Group().get());
        return list;
    });
    ExpectKind<TRecipeManagerList>("recipe managers", [] {
        auto list = std::make_unique<TRecipeManagerList>();
        list->AddDownload(Recipe().release());
        return list;
    });
    ExpectKind<TAlarmPointDataBase>("alarm points", [] {
        auto list = std::make_unique<TAlarmPointDataBase>();
        list->AddAlarmPoint(AlarmPoint(1).release());
        return list;
    });
    ExpectKind<TSoundList>("sounds", [] {
        auto list = std::make_unique<TSoundList>();
        EXPECT_TRUE(list->Add(Sound().release()));
        return list;
    });
    ExpectKind<THistoricLogList>("historic logs", [] {
        auto list = std::make_unique<THistoricLogList>();
        EXPECT_TRUE(list->Add(Log().release()));
        return list;
    });
    ExpectKind<TSnapshotDOMgr>("snapshots", [] {
        auto list = std::make_unique<TSnapshotDOMgr>();
        EXPECT_TRUE(list->Add(Snapshot().release()));
        return list;
    });
}

// What the editors keep for the session beside the stored fields, and a
// copy that must take away what its source has not.
TEST_F(StoredFields, SessionSettingsCountAndCopiesTakeAbsencesToo)
{
    const std::unique_ptr<TFileAccess> log = LogFile();
    const std::unique_ptr<TFileAccess> relative = CloneOf(*log);
    relative->pathRelative = 1;
    EXPECT_FALSE(relative->IsEqual(*log)) << "Make Path Relative to Project";
    EXPECT_TRUE(CloneOf(*relative)->IsEqual(*relative));

    const std::unique_ptr<TRunTimeSetup> withPermissions = SetupWithPermissions();
    TRunTimeSetup without;
    withPermissions->CopyFrom(&without);
    EXPECT_EQ(withPermissions->GetPermissions(), nullptr);
    EXPECT_TRUE(withPermissions->IsEqual(without));
}

// Equal texts compare equal whatever room their strings keep, though the
// file keeps the room.
TEST_F(StoredFields, TextsCompareWithoutTheirRoom)
{
    const std::unique_ptr<TAlarmPoint> point = AlarmPoint(7);
    const std::unique_ptr<TAlarmPoint> roomier = CloneOf(*point);
    TVantikString wide(200);
    wide.Assign("90", 0);
    roomier->LimitTexts[0] = wide;
    ASSERT_NE(RecordOf(*roomier), RecordOf(*point));
    EXPECT_TRUE(roomier->IsEqual(*point));
    EXPECT_TRUE(point->IsEqual(*roomier));
}

} // namespace
