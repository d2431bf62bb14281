// Find Tag in the running configurator: the dialog and the list dialogs its
// Find Next opens close with their project, a sheet open over such a list
// keeps the project open, a list of Find Tag gives way to every other
// change of the points (the Configure list, Undo, an alarm window's Add, the
// list of a second Find Tag), what its list's OK accepted is in the project
// at once (kept by Escape, saved by Save) while its Cancel drops it, the
// engines Find Tag lists follow the project's, and a save that regenerates
// the scanner tag names takes the list back first.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "project/SaveChecks.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/alarms/AlarmDialogIds.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/dialogs/alarms/SoundDialogsIds.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "resources/dialogs/tags/FindTagDialogIds.h"
#include "resources/dialogs/trends/HistoricLogConfigDialogIds.h"
#include "resources/dialogs/trends/HistoricLogListDialogIds.h"
#include "resources/dialogs/trends/HistoricLogPointDialogIds.h"
#include "resources/dialogs/trends/SnapshotMgrDialogIds.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"
#include "support/LaunchedPrograms.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScannerEngine.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ProgramRunFindTag : public ProgramRunFixture {};

namespace {

// Where the alarm window of the Boiler window stands, and a point on its
// list.
constexpr RECT AlarmWindowPlace = {20, 20, 320, 220};
constexpr POINT OnAlarmList = {120, 90};

// A project of one engine, whose strategy holds «Speed», and the alarm point
// "Tank high", of distinct limits, on a tag bound to «Speed»; when asked,
// after it the point "Wet well", on a tag of no engine, and the window
// "Boiler", which the program shows as it opens the project (an edit is
// recorded for Undo only with a window active), holding a rectangle or,
// when asked, an alarm window; when asked, the snapshots "SS1" to "SS3" and
// the sounds "Horn" and "Bell" (in id order), each started by «Speed», and
// the historic log "Line 3" of one point, "Level", on «Speed». Nothing in it
// is left unsaved.
class SpeedAlarmProject {
  public:
    explicit SpeedAlarmProject(const testing_support::TempFolder& folder, bool withWetWell = false,
                               bool withAlarmWindow = false, bool withLists = false)
        : Path(folder.In("Plant.UUI")), Made(Path, folder.Path(), {"Strategy"})
    {
        TConProject& project = Made.Project();
        TAlarmPoint* point = NewTankHighPoint({90, 80, 20, 10});
        point->SetTag(Made.Engine(0).StaleTag().release());
        project.AlarmPoints->AddAlarmPoint(point);
        if (withLists)
            AddLists(project, folder.Path());
        TMMIDrawWindow* window = nullptr;
        if (withWetWell) {
            TAlarmPoint* wetWell = NewTankHighPoint({95, 85, 15, 5});
            wetWell->SetWideName(L"Wet well");
            project.AlarmPoints->AddAlarmPoint(wetWell);
            const RECT& at = AlarmWindowPlace;
            window = AddBoilerWith(project,
                                   withAlarmWindow ? static_cast<TGraphic*>(
                                       new TAlarm(nullptr, at.left, at.top, at.right, at.bottom, 1))
                                                   : new TRectangle(10, 10, 60, 40, 1));
        }
        SettleEngines(project);
        if (window != nullptr) {
            EXPECT_EQ(project.WriteWindowFile(window), -1);
        }
        EXPECT_NE(project.WriteProjectFile(), 0);
    }

    const std::string Path;

  private:
    void AddLists(TConProject& project, const std::string& folder)
    {
        if (!project.Snapshots)
            project.Snapshots.Install(std::make_unique<TSnapshotDOMgr>());
        for (const wchar_t* name : {L"SS1", L"SS2", L"SS3"}) {
            auto* snapshot = new TSnapshotDO;
            snapshot->SetName(name);
            snapshot->SetSnapshotId(project.Snapshots->NextId());
            snapshot->SetIntervalUnit(1);
            snapshot->SetFrequency(5);
            snapshot->SetDirectory(folder.c_str());
            auto* trigger = new TTrigger(TSnapshotDO::StartTriggerKey);
            trigger->SetTag(Made.Engine(0).StaleTag().release());
            snapshot->GetOrCreateInterface().SetOtherObject(trigger);
            EXPECT_TRUE(project.Snapshots->Add(snapshot));
        }
        for (const wchar_t* name : {L"Horn", L"Bell"}) {
            auto* sound = new TSoundItem;
            sound->SetName(name);
            sound->SetId(std::uint32_t(project.Sounds->AllocateId()));
            sound->SetStopMode(TSoundItem::StopAfterCount);
            sound->GetTrigger(TSoundItem::StartTriggerKey)
                ->SetTag(Made.Engine(0).StaleTag().release());
            EXPECT_TRUE(project.Sounds->Add(sound));
        }
        auto* log = new THistoricLog;
        log->SetName(L"Line 3");
        log->SetLogId(project.HistoricLogs->NextId());
        auto point = std::make_unique<THistoricLogPoint>(0);
        point->SetName(L"Level");
        point->SetTag(Made.Engine(0).StaleTag().release());
        EXPECT_TRUE(log->AddPoint(std::move(point)));
        EXPECT_TRUE(project.HistoricLogs->Add(log));
    }

    ProjectWithEngines Made;
};

// The program's visible dialog of the caption that the owner owns; null
// when none shows within the limit.
HWND OwnedDialog(const ProgramUser& user, HWND owner, const char* caption, DWORD limitMs = 20000)
{
    HWND found = nullptr;
    ComesTrue(
        [&] {
            const std::vector<HWND> dialogs =
                testing_support::ProcessWindows(user.Program().GetProcessId(), "#32770", caption);
            const auto owned = std::find_if(dialogs.begin(), dialogs.end(), [owner](HWND dialog) {
                return GetWindow(dialog, GW_OWNER) == owner;
            });
            found = owned != dialogs.end() ? *owned : nullptr;
            return found != nullptr;
        },
        limitMs);
    return found;
}

// The entry of the dialog's list box that reads the text; -1 for none.
int EntryReading(HWND dialog, int listId, const char* text)
{
    return int(SendDlgItemMessageA(dialog, listId, LB_FINDSTRINGEXACT, WPARAM(-1),
                                   reinterpret_cast<LPARAM>(text)));
}

// View > Find Tag with the project open: the dialog (another than the one
// given), its engine and «Speed» chosen and only Alarm Points ticked; null,
// the failure told, when not.
HWND OpenFindTagOnSpeed(ProgramUser& user, HWND other = nullptr)
{
    user.Choose(CM_FIND_TAG);
    HWND findTag = nullptr;
    ComesTrue([&] {
        for (const HWND dialog :
             testing_support::ProcessWindows(user.Program().GetProcessId(), "#32770", "Find Tag"))
            if (dialog != other)
                findTag = dialog;
        return findTag != nullptr;
    });
    if (findTag == nullptr) {
        ADD_FAILURE() << "View > Find Tag opened no dialog";
        return nullptr;
    }
    SelectListEntry(findTag, IDL_FIND_ENGINES, 0);
    const int speed = EntryReading(findTag, IDL_FIND_TAGS, "Speed");
    if (speed < 0) {
        ADD_FAILURE() << "Find Tag lists no «Speed»";
        return nullptr;
    }
    SelectListEntry(findTag, IDL_FIND_TAGS, speed);
    CheckDlgButton(findTag, IDX_FIND_ALARM_POINTS, BST_CHECKED);
    return findTag;
}

void PressFindNext(HWND findTag)
{
    PostMessageA(findTag, WM_COMMAND, MAKEWPARAM(IDB_FIND_NEXT, BN_CLICKED),
                 LPARAM(GetDlgItem(findTag, IDB_FIND_NEXT)));
}

// The program on the project of the folder, Find Tag open on «Speed», and,
// when asked, the Alarm Points list that Find Next opens on "Tank high".
struct FindTagSession {
    explicit FindTagSession(const testing_support::TempFolder& folder, bool withWetWell = false,
                            bool withAlarmWindow = false, bool withLists = false)
        : Made(folder, withWetWell, withAlarmWindow, withLists), User(Made.Path)
    {}

    // Whether all of it came; the failure told when not.
    bool Open(bool withList)
    {
        if (!User.OpenedProjectInFront() || (FindTag = OpenFindTagOnSpeed(User)) == nullptr)
            return false;
        if (!withList)
            return true;
        PressFindNext(FindTag);
        List = OwnedDialog(User, FindTag, "Alarm Points");
        if (List == nullptr)
            ADD_FAILURE() << "Find Next opened no Alarm Points list";
        return List != nullptr;
    }

    const SpeedAlarmProject Made;
    ProgramUser User;
    HWND FindTag = nullptr;
    HWND List = nullptr;
};

// The program still runs and answers.
void ExpectAlive(ProgramUser& user)
{
    EXPECT_TRUE(IsWindow(user.Frame()) && Handled(user.Frame())) << "the program is gone";
}

// Find Next in the session's Find Tag with only the kind ticked: the list
// dialog of the caption that it opens, its entry selected; null, the failure
// told, when none.
HWND FindNextOpensList(FindTagSession& session, int kind, const char* caption, int listId)
{
    CheckDlgButton(session.FindTag, IDX_FIND_ALARM_POINTS, BST_UNCHECKED);
    CheckDlgButton(session.FindTag, kind, BST_CHECKED);
    PressFindNext(session.FindTag);
    const HWND list = OwnedDialog(session.User, session.FindTag, caption);
    if (list == nullptr || !ComesTrue([list, listId] {
            return SendDlgItemMessageA(list, listId, LB_GETCURSEL, 0, 0) >= 0;
        })) {
        ADD_FAILURE() << "Find Next showed no entry in a list \"" << caption << "\"";
        return nullptr;
    }
    return list;
}

int EntryCount(HWND dialog, int listId)
{
    return int(SendDlgItemMessageA(dialog, listId, LB_GETCOUNT, 0, 0));
}

// Find Next with Sound Managers ticked: the sounds' list, "Horn" deleted in
// it and the deletion confirmed; null, the failure told, when not.
HWND SoundsListWithoutHorn(FindTagSession& session)
{
    const HWND list = FindNextOpensList(session, IDX_FIND_SOUNDS, "Sounds", IDL_SOUNDS);
    if (list == nullptr)
        return nullptr;
    PostMessageA(list, WM_COMMAND, IDB_SOUND_DELETE, 0);
    if (session.User.AnswerBox("Delete Sound", IDYES).empty()
        || !ComesTrue([list] { return EntryCount(list, IDL_SOUNDS) == 1; })) {
        ADD_FAILURE() << "\"Horn\" was not deleted";
        return nullptr;
    }
    return list;
}

// How many snapshots and sounds the project saved at the path holds, and
// the name of the first point of its log "Line 3"; -1 each, and no name,
// when it cannot be read.
struct SavedLists {
    int Snapshots = -1;
    int Sounds = -1;
    std::optional<std::string> LogPoint;
};
SavedLists ReadSavedLists(const std::string& path)
{
    const MessageBoxRecorder boxes;
    TConProject saved;
    if (saved.Open(path.c_str(), nullptr) != -1)
        return {};
    const THistoricLog* log = saved.HistoricLogs->FindByName(L"Line 3");
    const THistoricLogPoint* point = log != nullptr ? log->GetPoint(0) : nullptr;
    return {saved.Snapshots ? saved.Snapshots->GetCount() : 0,
            saved.Sounds ? saved.Sounds->GetCount() : 0,
            point != nullptr ? std::optional(testing_support::Narrow(point->GetNameText()))
                             : std::nullopt};
}

} // namespace

// File > Close Project with Find Tag's Alarm Points list open closes Find
// Tag and the list with the project; a button of the list, pressed where it
// stayed, would act on the points of a project that is gone.
TEST_F(ProgramRunFindTag, FindTagAndItsListCloseWithTheProject)
{
    for (const int button : {IDB_ALARM_POINT_DELETE, IDB_ALARM_POINT_MODIFY}) {
        SCOPED_TRACE("button " + std::to_string(button));
        FindTagSession session(Folder);
        ASSERT_TRUE(session.Open(true));

        ASSERT_TRUE(session.User.Carry(CM_CLOSE_PROJECT));
        EXPECT_TRUE(Closes(session.List)) << "the list outlived its project";
        EXPECT_TRUE(Closes(session.FindTag)) << "Find Tag outlived its project";
        if (IsWindow(session.List)) {
            PostMessageA(session.List, WM_COMMAND, WPARAM(button), 0);
            Handled(session.List);
        }
        ExpectAlive(session.User);
        EXPECT_FALSE(session.User.CloseAsksToSave());
    }
}

// Modify... in Find Tag's Alarm Points list opens the point's sheet over the
// list. File > Close Project meanwhile would take the points from under the
// sheet: the project stays open and the sheet up, OK in the sheet keeps its
// edit, and Close Project afterwards closes Find Tag and its list.
TEST_F(ProgramRunFindTag, ASheetOverFindTagsListKeepsTheProjectOpen)
{
    FindTagSession session(Folder);
    ASSERT_TRUE(session.Open(true));
    ProgramUser& user = session.User;
    PostMessageA(session.List, WM_COMMAND, IDB_ALARM_POINT_MODIFY, 0);
    const HWND sheet = OwnedDialog(user, session.List, "Alarm Point");
    ASSERT_NE(sheet, nullptr) << "Modify... opened no sheet";

    user.Choose(CM_CLOSE_PROJECT);
    ASSERT_TRUE(Handled(user.Frame()));
    EXPECT_TRUE(IsWindow(sheet)) << "the sheet went with the project";
    EXPECT_TRUE(IsWindow(session.List)) << "the list went from under its sheet";
    EXPECT_TRUE(user.CaptionShows(session.Made.Path)) << "the project closed under the sheet";
    EXPECT_TRUE(ClickToClose(sheet, IDOK)) << "the sheet refused its OK";
    ExpectAlive(user);

    ASSERT_TRUE(user.Carry(CM_CLOSE_PROJECT));
    EXPECT_TRUE(Closes(session.List));
    EXPECT_TRUE(Closes(session.FindTag));
    ExpectAlive(user);
}

// Find Next pressed once the project is closed finds no Find Tag left to
// press it in: no search runs, no "Finished Searching" box shows, and no
// results file is written into the closed project's folder.
TEST_F(ProgramRunFindTag, FindNextAfterCloseProjectDoesNothing)
{
    FindTagSession session(Folder);
    ASSERT_TRUE(session.Open(false));
    ProgramUser& user = session.User;

    ASSERT_TRUE(user.Carry(CM_CLOSE_PROJECT));
    EXPECT_TRUE(Closes(session.FindTag)) << "Find Tag outlived its project";
    // The box of a search is captioned with the frame's title.
    char title[256] = {};
    GetWindowTextA(user.Frame(), title, sizeof title);
    if (IsWindow(session.FindTag)) {
        PressFindNext(session.FindTag);
        Handled(session.FindTag);
    }
    const HWND box = user.Program().WaitForWindow("#32770", title, 2000);
    EXPECT_EQ(box, nullptr) << "Find Next searched a closed project";
    if (box != nullptr)
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(daskel::TFile(Folder.In("FindTagResults.txt").c_str()).Exists(), 0)
        << "Find Next wrote into the closed project's folder";
    ExpectAlive(user);
}

// Configure > Alarm Points... while Find Tag's Alarm Points list is open:
// the Configure list edits a copy of the points that is installed on OK,
// so Find Tag's list, which edits the points in place, closes first and is
// never left on points that OK replaces.
TEST_F(ProgramRunFindTag, TheConfigureListOfAKindClosesFindTagsListOfIt)
{
    FindTagSession session(Folder);
    ASSERT_TRUE(session.Open(true));
    ProgramUser& user = session.User;

    user.Choose(CM_CONFIGURE_ALARM_POINTS);
    const HWND configure = OwnedDialog(user, user.Frame(), "Alarm Points");
    ASSERT_NE(configure, nullptr) << "Configure > Alarm Points opened no list";
    EXPECT_FALSE(IsWindow(session.List)) << "two lists edit the same points";
    EXPECT_TRUE(IsWindow(session.FindTag));
    PostMessageA(configure, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Closes(configure));
    ExpectAlive(user);
}

namespace {

// The rows of the Configure > Alarm Points list as it opens, the list then
// left with Cancel; -1 when it did not open.
int ConfiguredPointCount(ProgramUser& user)
{
    user.Choose(CM_CONFIGURE_ALARM_POINTS);
    const HWND list = OwnedDialog(user, user.Frame(), "Alarm Points");
    if (list == nullptr)
        return -1;
    const int rows = int(SendDlgItemMessageA(list, IDC_ALARM_POINT_LIST, LVM_GETITEMCOUNT, 0, 0));
    PostMessageA(list, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Closes(list));
    return rows;
}

} // namespace

// Edit > Undo of "Configure Alarm Points" puts back the points as they were,
// a database of their own in place of the one in use, which it deletes. Find
// Tag's Alarm Points list edits the points in use in place: it closes before
// the Undo, and no button of it is left on points that are gone.
TEST_F(ProgramRunFindTag, UndoOfConfigureAlarmPointsClosesFindTagsListFirst)
{
    FindTagSession session(Folder, true);
    ProgramUser& user = session.User;
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    user.Choose(CM_CONFIGURE_ALARM_POINTS);
    const HWND configure = OwnedDialog(user, user.Frame(), "Alarm Points");
    ASSERT_NE(configure, nullptr) << "Configure > Alarm Points opened no list";
    const HWND rows = GetDlgItem(configure, IDC_ALARM_POINT_LIST);
    ASSERT_EQ(SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0), 2);
    // "Wet well" stands after "Tank high", by name and by age.
    ClickReportRow(rows, 1);
    ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 1; }));
    PostMessageA(configure, WM_COMMAND, IDB_ALARM_POINT_DELETE, 0);
    ASSERT_FALSE(user.AnswerBox("Alarm Point Delete", IDYES).empty());
    ASSERT_TRUE(ComesTrue([rows] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 1; }));
    ASSERT_TRUE(user.Answer(configure, IDOK));

    ASSERT_TRUE(session.Open(true));
    ASSERT_TRUE(user.Carry(CM_UNDO));
    EXPECT_TRUE(Closes(session.List)) << "the list outlived the points it edits";
    EXPECT_TRUE(IsWindow(session.FindTag));
    if (IsWindow(session.List)) {
        PostMessageA(session.List, WM_COMMAND, IDB_ALARM_POINT_MODIFY, 0);
        Handled(session.List);
    }
    ExpectAlive(user);
    EXPECT_EQ(ConfiguredPointCount(user), 2) << "Undo did not bring back \"Wet well\"";
}

namespace {

// Modify... and Delete pressed in a list that should have gone, as a user
// would press them where it stayed; nothing when it went.
void PressWhereTheListStayed(ProgramUser& user, HWND list)
{
    if (!IsWindow(list))
        return;
    PostMessageA(list, WM_COMMAND, IDB_ALARM_POINT_MODIFY, 0);
    if (const HWND sheet = OwnedDialog(user, list, "Alarm Point", 2000))
        PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(list, WM_COMMAND, IDB_ALARM_POINT_DELETE, 0);
    user.AnswerBox("Alarm Point Delete", IDYES);
    Handled(list);
}

// The window moved to the bottom right corner of the screen, clear of the
// draw window's graphics.
void MoveAside(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    SetWindowPos(window, nullptr, GetSystemMetrics(SM_CXSCREEN) - (place.right - place.left),
                 GetSystemMetrics(SM_CYSCREEN) - (place.bottom - place.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// Two Find Tag dialogs, each pressing Find Next on «Speed»: the second's
// Alarm Points list opens only as the first's closes, so Delete in the
// second leaves no row of the first on the deleted point.
TEST_F(ProgramRunFindTag, ASecondFindTagsListOfAKindClosesTheFirst)
{
    FindTagSession session(Folder, true);
    ASSERT_TRUE(session.Open(true));
    ProgramUser& user = session.User;
    const HWND second = OpenFindTagOnSpeed(user, session.FindTag);
    ASSERT_NE(second, nullptr);
    PressFindNext(second);
    const HWND list = OwnedDialog(user, second, "Alarm Points");
    ASSERT_NE(list, nullptr) << "the second Find Next opened no list";
    EXPECT_TRUE(Closes(session.List)) << "two lists edit the same points";

    const HWND rows = GetDlgItem(list, IDC_ALARM_POINT_LIST);
    ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 0; })) << "no point found";
    PostMessageA(list, WM_COMMAND, IDB_ALARM_POINT_DELETE, 0);
    ASSERT_FALSE(user.AnswerBox("Alarm Point Delete", IDYES).empty());
    ASSERT_TRUE(ComesTrue([rows] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 1; }));

    PressWhereTheListStayed(user, session.List);
    ExpectAlive(user);
    EXPECT_TRUE(IsWindow(session.FindTag) && IsWindow(second)) << "a Find Tag went";
}

// An alarm window's Alarm Configuration > Add... installs the points its
// list edited in place of those in use: Find Tag's Alarm Points list, which
// edits the points in use, closes as Add opens its list, and no button of
// it is left on points that are gone.
TEST_F(ProgramRunFindTag, AnAlarmWindowsAddClosesFindTagsList)
{
    FindTagSession session(Folder, true, true);
    ProgramUser& user = session.User;
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(session.Open(true));
    MoveAside(session.FindTag);
    MoveAside(session.List);
    user.BringToFront();
    ASSERT_TRUE(user.Carry(CM_TOOL_SELECT));
    const POINT onList = {AlarmWindowPlace.left + OnAlarmList.x,
                          AlarmWindowPlace.top + OnAlarmList.y};
    HWND list = nullptr;
    ASSERT_TRUE(ComesTrue([&] {
        list = FindWindowExA(window, nullptr, "SysListView32", nullptr);
        return list != nullptr;
    })) << "the alarm window has no list";
    POINT inList = onList;
    MapWindowPoints(window, list, &inList, 1);
    ASSERT_TRUE(ComesTrue([&] { return Exposed(list, inList); }));
    user_input::DoubleClickAt(window, onList);
    const HWND configuration = user.WaitForDialog("Alarm Configuration");
    ASSERT_NE(configuration, nullptr) << "the double click opened no alarm configuration";

    ClickControl(configuration, IDB_ALARM_WINDOW_ADD);
    const HWND added = OwnedDialog(user, configuration, "Alarm Points");
    ASSERT_NE(added, nullptr) << "Add opened no point list";
    EXPECT_TRUE(Closes(session.List)) << "Find Tag's list outlived the points Add replaces";
    const HWND rows = GetDlgItem(added, IDC_ALARM_POINT_LIST);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(rows, 0));
    ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 0; }));
    ASSERT_TRUE(ClickToClose(added, IDOK)) << "the point list refused its OK";
    ASSERT_TRUE(user.Answer(configuration, IDOK)) << "the configuration refused its OK";

    PressWhereTheListStayed(user, session.List);
    ExpectAlive(user);
    EXPECT_TRUE(IsWindow(session.FindTag));
}

// Delete in Find Tag's Alarm Points list, whose Cancel then greys out: File
// > Close Project would lose the delete, so the project stays open with the
// list. The list's OK puts the delete in the project at once: Escape then
// closes Find Tag, Close Project asks to save, Yes saves, and the project
// opened again lists the other point alone.
TEST_F(ProgramRunFindTag, ADeleteInFindTagsListIsKeptByEscapeAndSavedOnClose)
{
    FindTagSession session(Folder, true);
    ASSERT_TRUE(session.Open(true));
    ProgramUser& user = session.User;
    const HWND rows = GetDlgItem(session.List, IDC_ALARM_POINT_LIST);
    ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 0; })) << "no point found";
    PostMessageA(session.List, WM_COMMAND, IDB_ALARM_POINT_DELETE, 0);
    ASSERT_FALSE(user.AnswerBox("Alarm Point Delete", IDYES).empty());
    ASSERT_TRUE(ComesTrue([rows] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 1; }));

    ASSERT_TRUE(user.Carry(CM_CLOSE_PROJECT));
    EXPECT_TRUE(user.CaptionShows(session.Made.Path)) << "the project closed under the list";
    EXPECT_TRUE(IsWindow(session.List)) << "the unconfirmed delete went";
    ASSERT_TRUE(ClickToClose(session.List, IDOK)) << "the list refused its OK";
    PostMessageA(session.FindTag, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Closes(session.FindTag)) << "Escape left Find Tag open";

    user.Choose(CM_CLOSE_PROJECT);
    EXPECT_FALSE(user.AnswerBox("Save Project", IDYES).empty()) << "Close Project asked nothing";
    EXPECT_TRUE(Closes(session.FindTag));
    ASSERT_TRUE(ComesTrue([&] {
        return testing_support::TextOf(user.Frame()).find(session.Made.Path) == std::string::npos;
    })) << "the project stayed open";
    ASSERT_NE(user.OpenProjectInFront(session.Made.Path, "Boiler"), nullptr);
    EXPECT_EQ(ConfiguredPointCount(user), 1) << "the deleted point came back";
}

// Boxes and dialogs shown while Find Tag and its list are open draw their
// text as they show: the "Finished Searching" box over Find Tag, and File >
// Save Project As...'s file dialog over the frame, whose "File name:" label
// is read.
TEST_F(ProgramRunFindTag, BoxesShownWithFindTagOpenDrawTheirText)
{
    FindTagSession session(Folder);
    ASSERT_TRUE(session.Open(true));
    ProgramUser& user = session.User;
    // The box of a search is captioned with the frame's title.
    char title[256] = {};
    GetWindowTextA(user.Frame(), title, sizeof title);
    PressFindNext(session.FindTag);
    const HWND box = user.Program().WaitForWindow("#32770", title);
    ASSERT_NE(box, nullptr) << "the search ended without its box";
    ASSERT_TRUE(ComesTrue([box] { return IsWindowVisible(box) != FALSE; }));
    EXPECT_TRUE(TextComesToShow(GetDlgItem(box, 0xFFFF), 2000)) << "the box shows no text";
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));

    user.BringToFront();
    user.Choose(CM_SAVE_PROJECT_AS);
    const HWND dialog = user.WaitForDialog("Save As");
    ASSERT_NE(dialog, nullptr) << "Save Project As opened no dialog";
    ASSERT_TRUE(ComesTrue([dialog] { return IsWindowVisible(dialog) != FALSE; }));
    EXPECT_TRUE(TextComesToShow(GetDlgItem(dialog, stc3), 2000)) << "the dialog shows no text";
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Closes(dialog));
    ExpectAlive(user);
}

// Snapshot Managers: Find Next opens the snapshots' list on "SS1"; the
// edit of it left, OK with nothing changed, then Done: every snapshot stays
// in the project, and Save writes them all.
TEST_F(ProgramRunFindTag, OkInTheSnapshotsListThenDoneKeepsTheSnapshots)
{
    FindTagSession session(Folder, false, false, true);
    ASSERT_TRUE(session.Open(false));
    ProgramUser& user = session.User;
    const HWND list =
        FindNextOpensList(session, IDX_FIND_SNAPSHOTS, "Snapshots Configuration", IDL_SNAP_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(EntryCount(list, IDL_SNAP_LIST), 3);
    PostMessageA(list, WM_COMMAND, IDB_SNAP_CANCEL_EDIT, 0);
    ASSERT_TRUE(ComesTrue([list] { return IsWindowEnabled(GetDlgItem(list, IDOK)) != FALSE; }));
    ASSERT_TRUE(ClickToClose(list, IDOK)) << "the list refused its OK";
    ASSERT_TRUE(ClickToClose(session.FindTag, IDOK)) << "Done left Find Tag open";

    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_EQ(ReadSavedLists(session.Made.Path).Snapshots, 3);
    ExpectAlive(user);
}

// Sound Managers: "Horn" deleted in the sounds' list and OK; Save, with Find
// Tag still open, writes the project without it.
TEST_F(ProgramRunFindTag, SaveWithFindTagOpenWritesWhatAListsOkAccepted)
{
    FindTagSession session(Folder, false, false, true);
    ASSERT_TRUE(session.Open(false));
    ProgramUser& user = session.User;
    const HWND list = SoundsListWithoutHorn(session);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ClickToClose(list, IDOK)) << "the list refused its OK";
    EXPECT_TRUE(IsWindow(session.FindTag));

    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_EQ(ReadSavedLists(session.Made.Path).Sounds, 1);
    ExpectAlive(user);
}

// Historical Logs: Find Next opens the logs' list on "Line 3"; Modify...,
// its point "Level" renamed "Outlet" in the point's dialog, OK in the log's
// dialog and in the list. Save, with Find Tag still open, writes the new
// name.
TEST_F(ProgramRunFindTag, ALogPointRenamedInFindTagsListIsSaved)
{
    FindTagSession session(Folder, false, false, true);
    ASSERT_TRUE(session.Open(false));
    ProgramUser& user = session.User;
    const HWND list =
        FindNextOpensList(session, IDX_FIND_HISTORIC_LOGS, "Historical Logs", IDL_HLL_NAMES);
    ASSERT_NE(list, nullptr);
    ClickControl(list, IDB_HLL_MODIFY);
    const HWND log = user.WaitForDialog("Historical Log Configuration");
    ASSERT_NE(log, nullptr) << "Modify... opened no configuration";
    SelectListEntry(log, IDL_HLC_POINTS, 0);
    ClickControl(log, IDB_HLC_MODIFY);
    const HWND point = user.WaitForDialog("Historical Log Point Configuration");
    ASSERT_NE(point, nullptr) << "Modify... opened no point dialog";
    EXPECT_EQ(ControlText(point, IDE_HLP_NAME), "Level");
    SetDlgItemTextA(point, IDE_HLP_NAME, "Outlet");
    ASSERT_TRUE(ConfirmTagDialog(user, point)) << "the point was refused";
    ASSERT_TRUE(ClickToClose(log, IDOK)) << "the log was refused";
    ASSERT_TRUE(ClickToClose(list, IDOK)) << "the list refused its OK";
    EXPECT_TRUE(IsWindow(session.FindTag));

    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_EQ(ReadSavedLists(session.Made.Path).LogPoint, "Outlet");
    ExpectAlive(user);
}

namespace {

// Find Tag's list of the caption, once one shows the entry of the text
// selected; null when none did.
HWND ListShowing(FindTagSession& session, const char* caption, int listId, const char* text)
{
    HWND shown = nullptr;
    ComesTrue([&] {
        shown = OwnedDialog(session.User, session.FindTag, caption, 500);
        if (shown == nullptr)
            return false;
        const HWND entries = GetDlgItem(shown, listId);
        const int selected = int(SendMessageA(entries, LB_GETCURSEL, 0, 0));
        return selected >= 0 && ListEntryText(entries, selected) == text;
    });
    return shown;
}

} // namespace

// The project saved and reopened by the program, which reads its snapshots
// from the file: Find Next in Snapshot Managers shows "SS1", "SS2" and
// "SS3" in turn, each started by «Speed», then says "Finished Searching".
// The Snapshots list it leaves open, untouched, holds up nothing: Close
// Project closes it with Find Tag and the project.
TEST_F(ProgramRunFindTag, FindNextInAReopenedProjectShowsEverySnapshot)
{
    FindTagSession session(Folder, true, false, true);
    ProgramUser& user = session.User;
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    ASSERT_NE(user.ReopenedWindowInFront("Boiler"), nullptr);
    ASSERT_TRUE(session.Open(false));
    CheckDlgButton(session.FindTag, IDX_FIND_ALARM_POINTS, BST_UNCHECKED);
    CheckDlgButton(session.FindTag, IDX_FIND_SNAPSHOTS, BST_CHECKED);
    HWND list = nullptr;
    for (const char* name : {"SS1", "SS2", "SS3"}) {
        PressFindNext(session.FindTag);
        list = ListShowing(session, "Snapshots Configuration", IDL_SNAP_LIST, name);
        ASSERT_NE(list, nullptr) << "Find Next did not show " << name;
    }
    // The box of a search is captioned with the frame's title.
    char title[256] = {};
    GetWindowTextA(user.Frame(), title, sizeof title);
    PressFindNext(session.FindTag);
    const HWND box = user.Program().WaitForWindow("#32770", title);
    ASSERT_NE(box, nullptr) << "the search ended without its box";
    EXPECT_TRUE(ComesTrue([box] { return ControlText(box, 0xFFFF) == "Finished Searching"; }))
        << ControlText(box, 0xFFFF);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));

    user.Choose(CM_CLOSE_PROJECT);
    EXPECT_TRUE(ComesTrue([&] {
        return testing_support::TextOf(user.Frame()).find(session.Made.Path) == std::string::npos;
    })) << "the untouched list held the project open";
    EXPECT_TRUE(Closes(list));
    EXPECT_TRUE(Closes(session.FindTag));
    ExpectAlive(user);
}

// "Horn" deleted in the sounds' list, then Cancel: Find Next reopens the
// list on the next sound with "Horn" still there, and its OK and Done
// delete nothing.
TEST_F(ProgramRunFindTag, ADeleteCancelledInAListStaysCancelled)
{
    FindTagSession session(Folder, false, false, true);
    ASSERT_TRUE(session.Open(false));
    ProgramUser& user = session.User;
    const HWND list = SoundsListWithoutHorn(session);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ClickToClose(list, IDCANCEL));

    PressFindNext(session.FindTag);
    const HWND reopened = OwnedDialog(user, session.FindTag, "Sounds");
    ASSERT_NE(reopened, nullptr) << "Find Next opened no list";
    EXPECT_TRUE(ComesTrue([reopened] { return EntryCount(reopened, IDL_SOUNDS) == 2; }))
        << "the cancelled delete came back";
    ASSERT_TRUE(ClickToClose(reopened, IDOK)) << "the list refused its OK";
    ASSERT_TRUE(ClickToClose(session.FindTag, IDOK)) << "Done left Find Tag open";

    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_EQ(ReadSavedLists(session.Made.Path).Sounds, 2);
    ExpectAlive(user);
}

// Configure > Control Engines deletes the project's one engine: Find Tag's
// engine list follows, leaving no engine and no tag to pick.
TEST_F(ProgramRunFindTag, ADeletedEngineLeavesFindTag)
{
    FindTagSession session(Folder);
    ASSERT_TRUE(session.Open(false));
    ProgramUser& user = session.User;
    ASSERT_EQ(EntryCount(session.FindTag, IDL_FIND_ENGINES), 1);
    const HWND engines = user.OpenDialog(CM_CONFIGURE_CONTROL_ENGINES, "Control Engines");
    ASSERT_NE(engines, nullptr) << "no engine list";
    const HWND rows = GetDlgItem(engines, IDC_CONTROLLER_LIST);
    ClickReportRow(rows, 0);
    ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 0; }));
    PostMessageA(engines, WM_COMMAND, IDB_CONTROLLER_DELETE, 0);
    ASSERT_FALSE(user.AnswerBox("Delete Control Engine", IDYES).empty());
    ASSERT_TRUE(user.Answer(engines, IDOK)) << "OK did not close the engine list";

    EXPECT_TRUE(ComesTrue([&session] {
        return EntryCount(session.FindTag, IDL_FIND_ENGINES) == 0
            && EntryCount(session.FindTag, IDL_FIND_TAGS) == 0;
    })) << "Find Tag still lists the deleted engine";
    ExpectAlive(user);
}

namespace {

// Another program's request for a regeneration at the next save, in the
// desktop's own prefix: taken away again however the case ends, so that no
// later case saves with a regeneration it did not ask for.
class RegenerationRequest {
  public:
    RegenerationRequest()
    {
        HKEY key = nullptr;
        Made = RegCreateKeyExA(HKEY_LOCAL_MACHINE, ScannerRegenerationKey, 0, nullptr, 0,
                               KEY_ALL_ACCESS, nullptr, &key, nullptr)
            == ERROR_SUCCESS;
        if (!Made)
            return;
        const DWORD value = 1;
        Made = RegSetValueExA(key, ScannerRegenerationValue, 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&value), sizeof value)
            == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    ~RegenerationRequest()
    {
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, ScannerRegenerationKey, ScannerRegenerationValue);
    }
    RegenerationRequest(const RegenerationRequest&) = delete;
    RegenerationRequest& operator=(const RegenerationRequest&) = delete;

    bool Made = false;
};

} // namespace

// A save that regenerates the scanner tag names takes the points back from
// Find Tag's list before it walks them: the list's Done, pressed during the
// regeneration, installs no copy made before it, and the saved point has
// its regenerated address.
TEST_F(ProgramRunFindTag, DoneInFindTagsListDuringARegeneratingSaveKeepsTheNewNames)
{
    FindTagSession session(Folder, true);
    ASSERT_TRUE(session.Open(true));
    ProgramUser& user = session.User;
    const RegenerationRequest request;
    ASSERT_TRUE(request.Made) << "the regeneration cannot be requested";
    user.Choose(CM_SAVE_PROJECT);
    const HWND notice = user.WaitForDialog("Daskel");
    ASSERT_NE(notice, nullptr) << "the save regenerated nothing";
    PostMessageA(notice, WM_COMMAND, IDOK, 0);
    PostMessageA(session.List, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(notice));

    ASSERT_TRUE(ComesTrue([&] { return !IsWindow(session.List); })) << "the list stayed";
    ExpectAlive(user);
    EXPECT_FALSE(user.CloseAsksToSave()) << "the save left something unsaved";
    const std::optional<SavedTag> saved = SavedTankHighTag(session.Made.Path);
    ASSERT_TRUE(saved.has_value()) << "the saved point cannot be read";
    EXPECT_EQ(saved->Address, testing_support::ScannerEngine::SpeedAddress);
}
