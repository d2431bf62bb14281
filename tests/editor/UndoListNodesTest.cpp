// The undo records of the project-wide lists: Undo and Redo swap the object
// in use with the stored one; the runtime setup's swap repaints the
// SuperTrend windows and rewrites the clock synchronisation; a copy that
// fails changes nothing.

#include "editor/UndoListNodes.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/text/VantikString.h"
#include "owl/Except.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/RegistrySandbox.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/ControllerList.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrend.h"

#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <new>
#include <string>

using testing_support::WindowPropertiesFor;

namespace {

// A configuration command's change: the object in use cloned, the clone
// edited and installed in its place.
template <class T, class TMember, class TEdit>
void InstallEdited(TMember& member, TEdit edit)
{
    // The clone is owned from the start, so an edit that throws frees it and leaves the member as
    // it was. The member is touched only once the edit has finished.
    std::unique_ptr<T> edited(member->Clone());
    edit(*edited);
    // Some project members offer Install, others take a plain move assignment. The check is made
    // at compile time for each member type, and the branch not taken is never instantiated, so a
    // member without Install still compiles.
    if constexpr (requires { member.Install(std::move(edited)); })
        member.Install(std::move(edited));
    else
        member = std::move(edited);
}

// Returns the name of the point with id 1, or "none" when the database has no such point.
std::string AlarmPointName(const TMMIProject& project)
{
    const TAlarmPoint* point = project.AlarmPoints->FindById(1);
    if (point == nullptr)
        return "none";
    const std::wstring name = point->GetWideName();
    // Each wide character is cut to one narrow character. That is lossless only for plain ASCII
    // such as the "Pump" used below.
    return std::string(name.begin(), name.end());
}

// The name of the sound of id 0, with the list's count.
std::string FirstSoundName(const TMMIProject& project)
{
    // Relies on a new list handing out 0 as its first id. With any other first id the edit would
    // still read as "none" and the test would stop at its ASSERT_NE.
    const TSoundItem* item = project.Sounds->FindById(0);
    if (item == nullptr)
        return "none";
    const std::wstring name = item->GetNameText();
    return std::string(name.begin(), name.end()) + " of "
        + std::to_string(project.Sounds->GetCount());
}

// The lowest snapshot id still free.
std::string FreeSnapshotId(const TMMIProject& project)
{
    // NextId moves the manager on to a further id, so it is asked of a throwaway clone. Asking the
    // manager in use would change the very state being compared.
    const std::unique_ptr<TSnapshotDOMgr> probe(project.Snapshots->Clone());
    return std::to_string(probe->NextId());
}

} // namespace

// The command's record, then its change; Undo brings the former content
// back, Redo the edited one, again and again, and the project's global
// names the object in use.
TEST(UndoListNodes, UndoAndRedoAlternateWithoutLoss)
{
    // One row for each kind of record. Record runs before Change, Read turns the content into text
    // that can be compared, and Published tells whether the global accessor returns the object the
    // project holds.
    struct Case {
        const char* What;
        std::function<std::unique_ptr<UndoNode>(TMMIProject&)> Record;
        std::function<void(TMMIProject&)> Change;
        std::function<std::string(const TMMIProject&)> Read;
        std::function<bool(const TMMIProject&)> Published;
    };
    const Case cases[] = {
        {"window managers",
         [](TMMIProject& p) {
             // The pointer is that of the list in use before the change. The change puts another
             // object in its place, so the record has to work from content of its own afterwards.
             return std::make_unique<UndoWindowManagerNode>(p.WindowManagers.get(),
                                                            "Configure Windows");
         },
         [](TMMIProject& p) {
             InstallEdited<TWindowManagerList>(p.WindowManagers, [](TWindowManagerList& list) {
                 // Taking ids is enough of an edit here, since Read reports the next id.
                 list.TakeId();
                 list.TakeId();
             });
         },
         [](const TMMIProject& p) { return std::to_string(p.WindowManagers->GetNextId()); },
         [](const TMMIProject& p) { return GetWindowManagerList() == p.WindowManagers.get(); }},
        {"alarm points",
         [](TMMIProject& p) {
             return std::make_unique<UndoAlarmPointDBNode>(p.AlarmPoints.get(),
                                                           "Configure Alarm Points");
         },
         [](TMMIProject& p) {
             InstallEdited<TAlarmPointDataBase>(p.AlarmPoints, [](TAlarmPointDataBase& database) {
                 // The id has to be 1, the one AlarmPointName looks up. The point is handed to the
                 // database and not deleted here.
                 auto* point = new TAlarmPoint(1);
                 point->SetWideName(L"Pump");
                 database.AddAlarmPoint(point);
             });
         },
         AlarmPointName,
         [](const TMMIProject& p) { return GetAlarmPointDataBase() == p.AlarmPoints.get(); }},
        {"event log",
         [](TMMIProject& p) {
             return std::make_unique<UndoEventLogNode>(p.EventLog.get(), "Configure Event Log");
         },
         [](TMMIProject& p) {
             InstallEdited<TEventMessageLog>(p.EventLog,
                                             [](TEventMessageLog& log) { log.SetSettingWord(7); });
         },
         [](const TMMIProject& p) { return std::to_string(p.EventLog->GetSettingWord()); },
         [](const TMMIProject&) { return true; }},
        {"sounds",
         [](TMMIProject& p) {
             return std::make_unique<UndoSoundListNode>(p.Sounds.get(), "Configure Sounds");
         },
         [](TMMIProject& p) {
             InstallEdited<TSoundList>(p.Sounds, [](TSoundList& list) {
                 auto* item = new TSoundItem;
                 item->SetName(L"Bell");
                 // The id comes from the list itself. Read then gives the name together with the
                 // count, so an undo that left a surplus item behind would show as well.
                 item->SetId(static_cast<std::uint32_t>(list.AllocateId()));
                 list.Add(item);
             });
         },
         FirstSoundName, [](const TMMIProject& p) { return GetSoundList() == p.Sounds.get(); }},
        {"snapshots",
         [](TMMIProject& p) {
             // This record is given a clone made by the caller and becomes its owner, whereas the
             // other rows pass the object in use.
             return std::make_unique<UndoSnapshotNode>(p.Snapshots->Clone(), "Configure Snapshot");
         },
         [](TMMIProject& p) {
             InstallEdited<TSnapshotDOMgr>(p.Snapshots, [](TSnapshotDOMgr& manager) {
                 manager.NextId();
                 manager.NextId();
             });
         },
         FreeSnapshotId,
         [](const TMMIProject& p) { return GetSnapshotDOMgr() == p.Snapshots.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new project for each row keeps one row's edits out of the next.
        TMMIProject project;
        const std::string former = c.Read(project);
        const std::unique_ptr<UndoNode> record = c.Record(project);
        c.Change(project);
        const std::string edited = c.Read(project);
        // If the edit made no visible difference, the comparisons below would pass even for an
        // Undo that did nothing.
        ASSERT_NE(edited, former);

        // The second round starts from objects that have already been swapped both ways, so
        // content lost or mixed up in the first round shows here.
        for (int round = 0; round < 2; ++round) {
            record->Undo();
            EXPECT_EQ(c.Read(project), former);
            // Each swap puts a different object in use, so a global left at the displaced one
            // would be caught here.
            EXPECT_TRUE(c.Published(project));
            record->Redo();
            EXPECT_EQ(c.Read(project), edited);
            EXPECT_TRUE(c.Published(project));
        }
    }
}

namespace {

// A snapshot manager that counts the managers alive; its clones count too.
class CountedSnapshots : public TSnapshotDOMgr {
  public:
    CountedSnapshots() { ++Alive; }
    ~CountedSnapshots() override { --Alive; }
    // The clone is built by the default constructor, so it is counted. An implicit copy
    // constructor would skip the increment while the destructor still decremented. No snapshot
    // content is carried over, as the test looks only at counts and addresses.
    TSnapshotDOMgr* Clone() const override { return new CountedSnapshots; }

    // The test compares absolute numbers, so no counted manager may be left alive when it starts.
    static inline int Alive = 0;
};

} // namespace

// The displaced manager is deleted: one in use, one with the record, which
// deletes its own when it goes and leaves the one in use alone.
TEST(UndoListNodes, SnapshotUndoLeavesOneManagerInUse)
{
    TMMIProject project;
    project.Snapshots.Install(std::make_unique<CountedSnapshots>());
    auto record =
        std::make_unique<UndoSnapshotNode>(project.Snapshots->Clone(), "Configure Snapshot");
    // The count goes 1 for the installed manager, 2 with the record's clone, 3 with this clone,
    // and back to 2 when Install deletes the manager it displaces.
    project.Snapshots.Install(std::unique_ptr<TSnapshotDOMgr>(project.Snapshots->Clone()));
    ASSERT_EQ(CountedSnapshots::Alive, 2);

    // The address is taken before Undo, to show that the stored manager itself is installed and
    // not a copy of it.
    const TSnapshotDOMgr* stored = record->GetStored();
    record->Undo();
    EXPECT_EQ(project.Snapshots.get(), stored);
    EXPECT_EQ(GetSnapshotDOMgr(), stored);
    EXPECT_EQ(CountedSnapshots::Alive, 2);
    record->Redo();
    EXPECT_EQ(CountedSnapshots::Alive, 2);
    const TSnapshotDOMgr* inUse = project.Snapshots.get();
    // Deleting the record must take only its own manager with it, so the count drops from 2 to 1
    // and the project's pointer stays the same.
    record.reset();
    EXPECT_EQ(CountedSnapshots::Alive, 1);
    EXPECT_EQ(project.Snapshots.get(), inUse);
}

TEST(UndoListNodes, RemoteLoggingUndoRestoresTheComputerAndTheFlag)
{
    TMMIProject project;
    project.LoggingMachine = std::make_unique<TVantikString>("LOGGER1");
    project.UseLocalMachine = 0;
    UndoSTRemoteLoggingNode record(project.LoggingMachine.get(), int(project.UseLocalMachine),
                                   "SuperTrend Logging");
    // The assignment destroys the name object the record was built from, so getting "LOGGER1" back
    // shows that the record kept its own copy.
    project.LoggingMachine = std::make_unique<TVantikString>("");
    // Any nonzero flag counts as set, and the swap reduces it to 1: the 5 is stored as 1 by Undo
    // and comes back as 1, not 5, on Redo.
    project.UseLocalMachine = 5;

    record.Undo();
    EXPECT_STREQ(project.LoggingMachine->GetText(), "LOGGER1");
    EXPECT_EQ(project.UseLocalMachine, 0u);
    EXPECT_STREQ(record.GetStoredName().GetText(), "");
    EXPECT_EQ(record.GetStoredFlag(), 1);
    record.Redo();
    EXPECT_STREQ(project.LoggingMachine->GetText(), "");
    EXPECT_EQ(project.UseLocalMachine, 1u);
    EXPECT_STREQ(record.GetStoredName().GetText(), "LOGGER1");
    EXPECT_EQ(record.GetStoredFlag(), 0);
}

namespace {

// A shown draw window of the project, holding a SuperTrend or a rectangle,
// with nothing left to paint.
TMMIDrawWindow* AddWindow(TMMIProject& project, int id, bool superTrend)
{
    auto* window = new TMMIDrawWindow(nullptr, WindowPropertiesFor(L"Window", id).get());
    auto contents = std::make_unique<TPicture>(0);
    if (superTrend)
        contents->Add(new TSuperTrend(10, 10, 200, 150, 1));
    else
        contents->Add(new TRectangle(10, 10, 200, 150, 1));
    window->AdoptContents(std::move(contents));
    project.Drawings->Add(window);
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns the window.
    EXPECT_TRUE(window->Create());
    // Shown without being activated. It has to be visible, since Windows collects no update region
    // for a hidden window.
    window->Show(SW_SHOWNA);
    // UpdateWindow handles a pending paint at once and ValidateRect clears whatever is left, so an
    // update region found later comes from what the test did after this.
    UpdateWindow(window->GetHandle());
    ValidateRect(window->GetHandle(), nullptr);
    return window;
}

bool WaitsForPaint(const TMMIDrawWindow& window)
{
    // With no rectangle asked for, the result only tells whether an update region exists. Asking
    // neither erases the background nor validates the region, so it can be repeated.
    return GetUpdateRect(window.GetHandle(), nullptr, FALSE) != FALSE;
}

DWORD RuntimeValue(const char* name)
{
    DWORD value = 0;
    // Goes in as the buffer size and comes back as the number of bytes read. A value that is
    // missing or not a DWORD fails the expectation, which prints its name.
    DWORD size = sizeof value;
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, TRunTimeSetup::RuntimeKey, name, RRF_RT_REG_DWORD,
                           nullptr, &value, &size),
              ERROR_SUCCESS)
        << name;
    return value;
}

} // namespace

// The SuperTrend windows are repainted when the date format changes, and
// the installed setup's synchronisation goes to the runtime's key.
TEST(UndoListNodes, RuntimeSetupUndoRepaintsSuperTrendsAndWritesTheSynchronisation)
{
    struct Case {
        int FormerMonthFirst;
        int EditedMonthFirst;
        bool Repainted;
    };
    // In the last row the date format stays the same while the hour still changes from 5 to 9, so
    // a changed setup alone must not cause a repaint.
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, true}, Case{1, 1, false}}) {
        // The two flags read as digits: 10 for the first row, 1 for the second, 11 for the third.
        SCOPED_TRACE(c.FormerMonthFirst * 10 + c.EditedMonthFirst);
        // Declared before the project and the record, so it is destroyed after both.
        TRegistrySandbox registry;
        TMMIProject project;
        project.RunTimeSetup->DateFormatMonthFirst = c.FormerMonthFirst;
        project.RunTimeSetup->SynchHour = 5;
        project.RunTimeSetup->SynchMinute = 30;
        project.RunTimeSetup->SynchDays = 3;
        project.RunTimeSetup->SynchAtRuntimeStart = 1;
        UndoRTSetupNode record(project.RunTimeSetup.get(), "Configure Runtime");
        // Only the date format and the hour are edited; the minute, days and start flag pass
        // through the clone unchanged.
        InstallEdited<TRunTimeSetup>(project.RunTimeSetup, [&](TRunTimeSetup& setup) {
            setup.DateFormatMonthFirst = c.EditedMonthFirst;
            setup.SynchHour = 9;
        });
        const TMMIDrawWindow* trendWindow = AddWindow(project, 1, true);
        const TMMIDrawWindow* plainWindow = AddWindow(project, 2, false);
        // Without a clean start, a pending paint after Undo would prove nothing.
        ASSERT_FALSE(WaitsForPaint(*trendWindow));

        record.Undo();
        EXPECT_EQ(WaitsForPaint(*trendWindow), c.Repainted);
        EXPECT_FALSE(WaitsForPaint(*plainWindow));
        EXPECT_EQ(RuntimeValue("SynchHour"), 5u);
        EXPECT_EQ(RuntimeValue("SynchMinute"), 30u);
        EXPECT_EQ(RuntimeValue("SynchDays"), 3u);
        EXPECT_EQ(RuntimeValue("SynchRTStart"), 1u);
        // The date is stored as a binary SYSTEMTIME, of which only the hour and minute are
        // compared.
        SYSTEMTIME date = {};
        DWORD size = sizeof date;
        EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, TRunTimeSetup::RuntimeKey, "SynchDate",
                               RRF_RT_REG_BINARY, nullptr, &date, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(date.wHour, 5);
        EXPECT_EQ(date.wMinute, 30);

        record.Redo();
        // Redo has to write the key as well, or it would still hold the 5 left by Undo.
        EXPECT_EQ(RuntimeValue("SynchHour"), 9u);
    }
}

namespace {

// A control-engine list whose copies fail once Fail is set, as a copy
// fails when memory runs out.
template <class TFailure>
class FailingControllers : public TControllerList {
  public:
    TControllerList* Clone() const override
    {
        if (Fail)
            throw TFailure();
        return TControllerList::Clone();
    }
    bool Fail = false;
};

template <class TFailure>
void ExpectFailedCopyChangesNothing()
{
    TMMIProject project;
    // The project takes ownership, and the raw pointer is kept to switch Fail while the list is in
    // use. It is not used again once the last Undo has displaced the list.
    auto* inUse = new FailingControllers<TFailure>;
    project.ControllerList.Install(std::unique_ptr<TControllerList>(inUse));
    // Fail is still false, so the copy made at construction succeeds and the record has a stored
    // list to lose.
    UndoControllersNode record(inUse, "Configure Control Engines");
    const TControllerList* stored = record.GetStored();
    inUse->Fail = true;

    // Whichever exception Clone throws, the caller sees the same type, so a std::bad_alloc has to
    // be translated on the way out.
    EXPECT_THROW(record.Undo(), owl::TXOutOfMemory);
    // These hold only if the copy is made before anything is swapped.
    EXPECT_EQ(project.ControllerList.get(), inUse);
    EXPECT_EQ(GetControllerList(), inUse);
    EXPECT_EQ(record.GetStored(), stored);

    inUse->Fail = false;
    // The same record is used again, and the list it stored from the beginning is the one that
    // gets installed.
    record.Undo();
    EXPECT_EQ(project.ControllerList.get(), stored);
}

} // namespace

// Out of memory at the copy: the object in use stays installed and the
// stored one with the record, which can still be undone later; at
// construction it is the kit's out-of-memory failure.
TEST(UndoListNodes, FailedCopyKeepsBothObjects)
{
    // Run once with the failure that must be translated and once with the one that is already of
    // the expected type.
    ExpectFailedCopyChangesNothing<std::bad_alloc>();
    ExpectFailedCopyChangesNothing<owl::TXOutOfMemory>();

    TMMIProject project;
    // This list is never installed in the project. It stays on the stack, and the record's
    // constructor only tries to copy it.
    FailingControllers<std::bad_alloc> failing;
    failing.Fail = true;
    EXPECT_THROW(UndoControllersNode(&failing, "Configure Control Engines"), owl::TXOutOfMemory);
}
