// Find Tag in the running configurator: the dialog and the list dialogs its
// Find Next opens close with their project, a sheet open over such a list
// keeps the project open, a list of Find Tag gives way to every other
// change of the points (the Configure list, Undo, an alarm window's Add, the
// list of a second Find Tag), what its list's OK accepted is in the project
// at once (kept by Escape, saved by Save) while its Cancel drops it, the
// engines Find Tag lists follow the project's, a save that regenerates
// the scanner tag names takes the list back first, Find Tag and its lists
// stay above the frame, a second Find Tag says why a list of the kind holds
// it back, a list held by Alarm Configuration comes forward beneath it, and
// Cancel in the save question leaves Find Tag open.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dialogs/alarms/AlarmPointListFile.h"
#include "dynattr/AttrKinds.h"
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
#include "resources/dialogs/dynattr/DynAttrAlarmPointDialogIds.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "resources/dialogs/tags/FindTagDialogIds.h"
#include "resources/dialogs/trends/HistoricLogConfigDialogIds.h"
#include "resources/dialogs/trends/HistoricLogListDialogIds.h"
#include "resources/dialogs/trends/HistoricLogPointDialogIds.h"
#include "resources/dialogs/trends/SnapshotMgrDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"
#include "support/LaunchedPrograms.h"
#include "support/LinkingContainer.h"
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
// Where Boiler holds its rectangle when it holds no alarm window.
constexpr RECT BoilerRectangle = {10, 10, 60, 40};

// What the project of SpeedAlarmProject holds besides "Tank high".
struct SpeedAlarmParts {
    // The point "Wet well", on a tag of no engine, after "Tank high", and
    // the window "Boiler" holding a rectangle.
    bool WetWell = false;
    // Boiler holds an alarm window in place of the rectangle, which lists
    // "Wet well", as the point knows.
    bool AlarmWindow = false;
    // Boiler's rectangle shows "Tank high" through an Alarm Point attribute.
    bool BoundRectangle = false;
    // The snapshots "SS1" to "SS3" and the sounds "Horn" and "Bell" (in id
    // order), each started by «Speed», and the historic log "Line 3" of one
    // point, "Level", on «Speed».
    bool Lists = false;
    // The comma-delimited list file ListFileName of the folder, of one point
    // like "Tank high", named "Level low".
    bool ListFile = false;
};

constexpr const char* ListFileName = "Levels.csv";

// A project of one engine, whose strategy holds «Speed», and the alarm point
// "Tank high", of distinct limits, on a tag bound to «Speed», with the parts
// asked for; the window "Boiler", when there is one, the program shows as it
// opens the project (an edit is recorded for Undo only with a window
// active). Nothing in it is left unsaved.
class SpeedAlarmProject {
  public:
    explicit SpeedAlarmProject(const testing_support::TempFolder& folder,
                               const SpeedAlarmParts& parts = {})
        : Path(folder.In("Plant.UUI")), Made(Path, folder.Path(), {"Strategy"})
    {
        TConProject& project = Made.Project();
        TAlarmPoint* point = NewTankHighPoint({90, 80, 20, 10});
        point->SetTag(Made.Engine(0).StaleTag().release());
        project.AlarmPoints->AddAlarmPoint(point);
        if (parts.Lists)
            AddLists(project, folder.Path());
        if (parts.ListFile)
            WriteListFile(*point, folder.In(ListFileName));
        TMMIDrawWindow* window = nullptr;
        if (parts.WetWell) {
            TAlarmPoint* wetWell = NewTankHighPoint({95, 85, 15, 5});
            wetWell->SetWideName(L"Wet well");
            project.AlarmPoints->AddAlarmPoint(wetWell);
            window = AddBoilerWith(project,
                                   parts.AlarmWindow
                                       ? NewAlarmWindowOf(project, *wetWell)
                                       : NewRectangle(parts.BoundRectangle ? point->GetId() : -1));
        }
        SettleEngines(project);
        if (window != nullptr) {
            EXPECT_EQ(project.WriteWindowFile(window), -1);
        }
        EXPECT_NE(project.WriteProjectFile(), 0);
    }

    const std::string Path;

  private:
    // The alarm window, with the project's next window id, that lists the
    // point, which lists the window.
    static TGraphic* NewAlarmWindowOf(TConProject& project, TAlarmPoint& point)
    {
        const RECT& at = AlarmWindowPlace;
        auto* alarm = new TAlarm(nullptr, at.left, at.top, at.right, at.bottom, 1);
        alarm->SetAlarmWindowId(project.AlarmWindows->NextWindowId());
        alarm->AddAlarmPoint(&point);
        point.AddAlarmWindowId(alarm->GetAlarmWindowId());
        return alarm;
    }

    // Boiler's rectangle, bound to the point of the id (none for -1).
    static TGraphic* NewRectangle(int pointId)
    {
        auto* rectangle = new TRectangle(BoilerRectangle.left, BoilerRectangle.top,
                                         BoilerRectangle.right, BoilerRectangle.bottom, 1);
        if (pointId != -1)
            rectangle->AdoptInterface(testing_support::LinkingContainer(pointId, {}));
        return rectangle;
    }

    static void WriteListFile(const TAlarmPoint& like, const std::string& path)
    {
        const std::unique_ptr<TAlarmPoint> point(like.Clone());
        point->SetWideName(L"Level low");
        EXPECT_TRUE(WriteAlarmPointList(path.c_str(), false, {point.get()}));
    }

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
    explicit FindTagSession(const testing_support::TempFolder& folder,
                            const SpeedAlarmParts& parts = {})
        : Made(folder, parts), User(Made.Path)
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

bool HasAlarmPointAttribute(const TGraphic& graphic)
{
    const TDynObjInterface* attributes = graphic.GetInterface();
    return attributes != nullptr && attributes->GetEngineAttr(AlarmPointKind) != nullptr;
}

// Whether the rectangle of the saved project's Boiler shows an alarm point.
bool SavedRectangleBound(const std::string& path)
{
    bool bound = false;
    ReadSavedRectangle(
        path, [&bound](const TGraphic& rectangle) { bound = HasAlarmPointAttribute(rectangle); });
    return bound;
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

// "Wet well", which stands after "Tank high" by name and by age, chosen
// with a click in the alarm point list and deleted there, the deletion
// confirmed; whether its row went.
bool WetWellDeletedIn(ProgramUser& user, HWND list)
{
    const HWND rows = GetDlgItem(list, IDC_ALARM_POINT_LIST);
    ClickReportRow(rows, 1);
    if (!ComesTrue([rows] { return SelectedRow(rows) == 1; }))
        return false;
    PostMessageA(list, WM_COMMAND, IDB_ALARM_POINT_DELETE, 0);
    return !user.AnswerBox("Alarm Point Delete", IDYES).empty()
        && ComesTrue([rows] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 1; });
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
    SavedLists lists;
    ReadSavedProject(path, [&lists](const TConProject& saved) {
        const THistoricLog* log = saved.HistoricLogs->FindByName(L"Line 3");
        const THistoricLogPoint* point = log != nullptr ? log->GetPoint(0) : nullptr;
        lists = {saved.Snapshots ? saved.Snapshots->GetCount() : 0,
                 saved.Sounds ? saved.Sounds->GetCount() : 0,
                 point != nullptr ? std::optional(testing_support::Narrow(point->GetNameText()))
                                  : std::nullopt};
    });
    return lists;
}

// The alarm windows that the saved project's point of the name lists; {-1}
// when the project or the point cannot be read.
std::vector<int> SavedPointWindows(const std::string& path, const wchar_t* name)
{
    const MessageBoxRecorder boxes;
    std::vector<int> windows{-1};
    ReadSavedProject(path, [&windows, name](const TConProject& saved) {
        if (const TAlarmPoint* point = saved.AlarmPoints->FindByName(name))
            windows = point->GetAlarmWindowIds();
    });
    return windows;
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
    FindTagSession session(Folder, {.WetWell = true});
    ProgramUser& user = session.User;
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    user.Choose(CM_CONFIGURE_ALARM_POINTS);
    const HWND configure = OwnedDialog(user, user.Frame(), "Alarm Points");
    ASSERT_NE(configure, nullptr) << "Configure > Alarm Points opened no list";
    ASSERT_EQ(SendDlgItemMessageA(configure, IDC_ALARM_POINT_LIST, LVM_GETITEMCOUNT, 0, 0), 2);
    ASSERT_TRUE(WetWellDeletedIn(user, configure));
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
    FindTagSession session(Folder, {.WetWell = true});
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
    FindTagSession session(Folder, {.WetWell = true, .AlarmWindow = true});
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

// "Tank high" deleted in Find Tag's Alarm Points list, and before the
// list's OK bound to Boiler's rectangle through Edit Dynamic Attributes,
// which still offers it: the OK takes the point from the project and, as
// the delete box promised, from the rectangle; Save writes the rectangle
// without it.
TEST_F(ProgramRunFindTag, AGraphicBoundToAPointTheListDeletesLosesTheBinding)
{
    FindTagSession session(Folder, {.WetWell = true});
    ProgramUser& user = session.User;
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_TRUE(session.Open(true));
    MoveAside(session.FindTag);
    MoveAside(session.List);
    const HWND rows = GetDlgItem(session.List, IDC_ALARM_POINT_LIST);
    ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 0; })) << "no point found";
    PostMessageA(session.List, WM_COMMAND, IDB_ALARM_POINT_DELETE, 0);
    ASSERT_FALSE(user.AnswerBox("Alarm Point Delete", IDYES).empty());
    ASSERT_TRUE(ComesTrue([rows] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 1; }));

    user.BringToFront();
    const HWND dialog = OpenRectangleAttributes(user, BoilerRectangle);
    ASSERT_NE(dialog, nullptr);
    const HWND pointPage = ShowEngineRow(dialog, AlarmPointKind, "Alarm Point");
    ASSERT_NE(pointPage, nullptr) << "the Alarm Point page is not shown";
    const int tankHigh = EntryReading(pointPage, IDL_ALARMPOINT_POINTS, "Tank high");
    ASSERT_GE(tankHigh, 0) << "the page does not offer \"Tank high\"";
    SelectListEntry(pointPage, IDL_ALARMPOINT_POINTS, tankHigh);
    ASSERT_TRUE(TickSelectedRow(dialog)) << "the Alarm Point page was refused";
    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "OK did not close the dialog";

    ASSERT_TRUE(ClickToClose(session.List, IDOK)) << "the list refused its OK";
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(SavedRectangleBound(session.Made.Path))
        << "the rectangle keeps an Alarm Point attribute of a point gone";
    ExpectAlive(user);
}

// Boiler's rectangle shows "Tank high", and nothing is left unsaved. The
// point deleted in Find Tag's Alarm Points list leaves the rectangle, which
// Boiler never saw change: Boiler is saved all the same, and the project
// reopened by the program shows the rectangle without the point.
TEST_F(ProgramRunFindTag, AnUnchangedWindowWhoseGraphicTheListUnbindsIsSaved)
{
    FindTagSession session(Folder, {.WetWell = true, .BoundRectangle = true});
    ProgramUser& user = session.User;
    ASSERT_TRUE(SavedRectangleBound(session.Made.Path));
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_TRUE(session.Open(true));
    const HWND rows = GetDlgItem(session.List, IDC_ALARM_POINT_LIST);
    ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 0; })) << "no point found";
    PostMessageA(session.List, WM_COMMAND, IDB_ALARM_POINT_DELETE, 0);
    ASSERT_FALSE(user.AnswerBox("Alarm Point Delete", IDYES).empty());
    ASSERT_TRUE(ComesTrue([rows] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 1; }));
    ASSERT_TRUE(ClickToClose(session.List, IDOK)) << "the list refused its OK";
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(SavedRectangleBound(session.Made.Path))
        << "Boiler was not saved: its file binds the rectangle to a point gone";

    ASSERT_NE(user.ReopenedWindowInFront("Boiler"), nullptr);
    const HWND dialog = OpenRectangleAttributes(user, BoilerRectangle);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(ShowEngineRow(dialog, AlarmPointKind, "Alarm Point"), nullptr);
    EXPECT_NE(SelectedRowStateImage(GetDlgItem(dialog, IDL_GDA_ENGINE)), 2)
        << "the reopened rectangle shows a point gone";
    EXPECT_TRUE(user.Answer(dialog, IDCANCEL));
    ExpectAlive(user);
}

// Boiler's alarm window lists "Wet well". Deleted with Find Tag's Alarm
// Points list open, it leaves the point in use, while the list's copy of
// the point still names it. "Tank high" deleted in the list, then OK: the
// install takes "Wet well"'s alarm windows from the point in use, and Save
// writes it without the window that is gone.
TEST_F(ProgramRunFindTag, AnAlarmWindowDeletedUnderFindTagsListIsGoneFromTheSavedPoint)
{
    FindTagSession session(Folder, {.WetWell = true, .AlarmWindow = true});
    ProgramUser& user = session.User;
    ASSERT_EQ(SavedPointWindows(session.Made.Path, L"Wet well").size(), 1u);
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(session.Open(true));
    user.BringToFront();
    ASSERT_TRUE(ComesTrue([window] {
        return FindWindowExA(window, nullptr, "SysListView32", nullptr) != nullptr;
    })) << "the alarm window has no list";
    ASSERT_TRUE(user.Carry(CM_SELECT_ALL));
    ASSERT_TRUE(user.Carry(CM_DELETE));
    ASSERT_TRUE(ComesTrue([window] {
        return FindWindowExA(window, nullptr, "SysListView32", nullptr) == nullptr;
    })) << "Delete left the alarm window";

    const HWND rows = GetDlgItem(session.List, IDC_ALARM_POINT_LIST);
    ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 0; })) << "no point found";
    PostMessageA(session.List, WM_COMMAND, IDB_ALARM_POINT_DELETE, 0);
    ASSERT_FALSE(user.AnswerBox("Alarm Point Delete", IDYES).empty());
    ASSERT_TRUE(ComesTrue([rows] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 1; }));
    // The list may stand behind the frame, which the commands brought forward.
    PostMessageA(session.List, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(session.List)) << "the list refused its OK";
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_EQ(SavedPointWindows(session.Made.Path, L"Wet well"), std::vector<int>{})
        << "the saved point lists an alarm window that is gone";
    ExpectAlive(user);
}

namespace {

// The session's point list, its opener's or Configure's: Import from Comma
// Delimited File of the folder's list file, then Cancel, and Yes to
// keeping the imported points. The list ends as its OK ends it, and its
// opener installs the points: the project holds "Level low", and the save
// (which regenerates the scanner tag names the import left stale) writes
// it.
void ImportThenCancelKeepsThePoints(FindTagSession& session, HWND list,
                                    const testing_support::TempFolder& folder)
{
    ProgramUser& user = session.User;
    const HWND rows = GetDlgItem(list, IDC_ALARM_POINT_LIST);
    ASSERT_EQ(SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0), 1);
    PostMessageA(list, WM_COMMAND, CM_IMPORT_CSV, 0);
    ASSERT_TRUE(user.AnswerFileDialog("Import Alarm Point", folder.In(ListFileName)));
    ASSERT_TRUE(ComesTrue([rows] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 2; }))
        << "the import added no point";
    PostMessageA(list, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(testing_support::Narrow(user.AnswerBox("Alarm Points imported", IDYES)),
              "One or more Alarm Points have been imported.\nDo you want to keep these Alarm "
              "Points?");
    ASSERT_TRUE(Closes(list));
    ASSERT_EQ(ConfiguredPointCount(user), 2) << "the imported point is not in the project";

    user.Choose(CM_SAVE_PROJECT);
    EXPECT_FALSE(user.AnswerBox("Daskel", IDOK).empty()) << "the save regenerated nothing";
    EXPECT_FALSE(user.CloseAsksToSave()) << "the save left something unsaved";
    std::vector<std::wstring> saved;
    {
        const MessageBoxRecorder boxes;
        EXPECT_TRUE(ReadSavedProject(session.Made.Path, [&saved](const TConProject& project) {
            project.AlarmPoints->First();
            while (const TAlarmPoint* point = project.AlarmPoints->Next())
                saved.push_back(point->GetWideName());
        }));
    }
    EXPECT_EQ(saved, (std::vector<std::wstring>{L"Tank high", L"Level low"}));
}

} // namespace

TEST_F(ProgramRunFindTag, ImportedPointsKeptOnCancelOfFindTagsListAreSaved)
{
    FindTagSession session(Folder, {.ListFile = true});
    ASSERT_TRUE(session.Open(true));
    ImportThenCancelKeepsThePoints(session, session.List, Folder);
}

TEST_F(ProgramRunFindTag, ImportedPointsKeptOnCancelOfConfiguresListAreSaved)
{
    FindTagSession session(Folder, {.ListFile = true});
    ProgramUser& user = session.User;
    ASSERT_TRUE(user.OpenedProjectInFront());
    user.Choose(CM_CONFIGURE_ALARM_POINTS);
    const HWND list = OwnedDialog(user, user.Frame(), "Alarm Points");
    ASSERT_NE(list, nullptr) << "Configure > Alarm Points opened no list";
    ImportThenCancelKeepsThePoints(session, list, Folder);
}

// Delete in Find Tag's Alarm Points list, whose Cancel then greys out: File
// > Close Project would lose the delete, so the project stays open with the
// list. The list's OK puts the delete in the project at once: Escape then
// closes Find Tag, Close Project asks to save, Yes saves, and the project
// opened again lists the other point alone.
TEST_F(ProgramRunFindTag, ADeleteInFindTagsListIsKeptByEscapeAndSavedOnClose)
{
    FindTagSession session(Folder, {.WetWell = true});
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
    FindTagSession session(Folder, {.Lists = true});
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
    FindTagSession session(Folder, {.Lists = true});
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
    FindTagSession session(Folder, {.Lists = true});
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
    FindTagSession session(Folder, {.WetWell = true, .Lists = true});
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
    FindTagSession session(Folder, {.Lists = true});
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
    FindTagSession session(Folder, {.WetWell = true});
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


// Find Tag and its list are owned by the frame and stay above it: when a
// modal dialog of the frame closes, and when a click on the frame
// activates it (a display without a window manager's stacking raises the
// activated frame alone).
TEST_F(ProgramRunFindTag, FindTagAndItsListStayAboveTheFrame)
{
    FindTagSession session(Folder);
    ASSERT_TRUE(session.Open(true));
    ProgramUser& user = session.User;
    MoveAside(session.FindTag);
    MoveAside(session.List);
    const auto expectAboveTheFrame = [&](const char* after) {
        ASSERT_TRUE(user.Program().WaitForIdle());
        EXPECT_TRUE(ComesAbove(session.FindTag, user.Frame())) << "Find Tag fell under " << after;
        EXPECT_TRUE(ComesAbove(session.List, user.Frame())) << "its list fell under " << after;
    };

    const HWND sounds = user.OpenDialog(CM_CONFIGURE_SOUNDS, "Sounds");
    ASSERT_NE(sounds, nullptr) << "Configure > Sounds opened no list";
    ASSERT_TRUE(ClickToClose(sounds, IDCANCEL));
    expectAboveTheFrame("the frame as its modal dialog closed");

    RECT client{};
    GetClientRect(user.Frame(), &client);
    user_input::ClickAt(user.Frame(), {client.right / 3, client.bottom / 3});
    expectAboveTheFrame("the frame clicked");
    ExpectAlive(user);
}

// Two Find Tag dialogs: the first's Alarm Points list holds the delete of
// "Wet well", not yet confirmed. The second's Find Next stops at «Speed»'s
// point without finishing: a box says why, and the first's list comes
// forward. Once that list's OK has put the delete in, the second's Find
// Next shows the point in a list of its own.
TEST_F(ProgramRunFindTag, ASecondFindTagSaysWhyAListOfTheKindHoldsItBack)
{
    FindTagSession session(Folder, {.WetWell = true});
    ASSERT_TRUE(session.Open(true));
    ProgramUser& user = session.User;
    ASSERT_TRUE(WetWellDeletedIn(user, session.List));

    const HWND second = OpenFindTagOnSpeed(user, session.FindTag);
    ASSERT_NE(second, nullptr);
    PressFindNext(second);
    const HWND box = OwnedDialog(user, second, "Find Tag");
    ASSERT_NE(box, nullptr) << "the second Find Next said nothing of the list";
    EXPECT_EQ(BoxText(box), L"Another Find Tag's Alarm Points list holds changes not yet "
                            L"confirmed with OK.\nPress OK or Cancel in that list, then press "
                            L"Find Next again.");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closes(box));
    EXPECT_TRUE(ComesAbove(session.List, second)) << "the list holding the delete stayed behind";
    EXPECT_TRUE(ComesTrue([&session] { return GetForegroundWindow() == session.List; }));
    EXPECT_EQ(OwnedDialog(user, second, "Alarm Points", 1000), nullptr);

    ASSERT_TRUE(ClickToClose(session.List, IDOK)) << "the list refused its OK";
    PressFindNext(second);
    const HWND list = OwnedDialog(user, second, "Alarm Points");
    ASSERT_NE(list, nullptr) << "the second Find Next did not go on with the point";
    const HWND shown = GetDlgItem(list, IDC_ALARM_POINT_LIST);
    EXPECT_TRUE(ComesTrue([shown] { return SelectedRow(shown) == 0; })) << "no point shown";
    EXPECT_EQ(SendMessageA(shown, LVM_GETITEMCOUNT, 0, 0), 1) << "the confirmed delete went";
    ExpectAlive(user);
}

// "Horn" deleted in Find Tag's sounds list and OK: the project is modified.
// With the list open again on "Bell", Close Project asks to save; Cancel
// leaves the project open, and Find Tag and its list as they were. No
// then closes them with the project.
TEST_F(ProgramRunFindTag, CancelInCloseProjectsSaveQuestionLeavesFindTagOpen)
{
    FindTagSession session(Folder, {.Lists = true});
    ASSERT_TRUE(session.Open(false));
    ProgramUser& user = session.User;
    const HWND edited = SoundsListWithoutHorn(session);
    ASSERT_NE(edited, nullptr);
    ASSERT_TRUE(ClickToClose(edited, IDOK)) << "the list refused its OK";
    const HWND list = FindNextOpensList(session, IDX_FIND_SOUNDS, "Sounds", IDL_SOUNDS);
    ASSERT_NE(list, nullptr);

    user.Choose(CM_CLOSE_PROJECT);
    ASSERT_FALSE(user.AnswerBox("Save Project", IDCANCEL).empty()) << "Close Project asked nothing";
    ASSERT_TRUE(Handled(user.Frame()));
    EXPECT_TRUE(IsWindow(session.FindTag)) << "Cancel closed Find Tag";
    EXPECT_TRUE(IsWindow(list)) << "Cancel closed Find Tag's list";
    EXPECT_EQ(SendDlgItemMessageA(list, IDL_SOUNDS, LB_GETCURSEL, 0, 0), 0)
        << "the list no longer shows \"Bell\", its one sound";
    EXPECT_TRUE(user.CaptionShows(session.Made.Path)) << "Cancel closed the project";

    user.Choose(CM_CLOSE_PROJECT);
    ASSERT_FALSE(user.AnswerBox("Save Project", IDNO).empty()) << "Close Project asked nothing";
    EXPECT_TRUE(Closes(list));
    EXPECT_TRUE(Closes(session.FindTag));
    ExpectAlive(user);
}

// Find Tag's Alarm Points list holds the delete of "Wet well", not yet
// confirmed, when Alarm Configuration's Add... would replace the points:
// the list comes forward beneath Alarm Configuration, which it never
// covers while Alarm Configuration holds it, and no point list opens.
TEST_F(ProgramRunFindTag, AListHoldingADeleteComesForwardBeneathAlarmConfiguration)
{
    FindTagSession session(Folder, {.WetWell = true, .AlarmWindow = true});
    ProgramUser& user = session.User;
    const HWND window = user.OpenedWindowInFront("Boiler");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(session.Open(true));
    ASSERT_TRUE(WetWellDeletedIn(user, session.List));
    MoveAside(session.FindTag);
    MoveAside(session.List);
    user.BringToFront();
    ASSERT_TRUE(user.Carry(CM_TOOL_SELECT));
    HWND alarmList = nullptr;
    ASSERT_TRUE(ComesTrue([&] {
        alarmList = FindWindowExA(window, nullptr, "SysListView32", nullptr);
        return alarmList != nullptr;
    })) << "the alarm window has no list";
    const POINT onList = {AlarmWindowPlace.left + OnAlarmList.x,
                          AlarmWindowPlace.top + OnAlarmList.y};
    POINT inList = onList;
    MapWindowPoints(window, alarmList, &inList, 1);
    ASSERT_TRUE(ComesTrue([&] { return Exposed(alarmList, inList); }));
    user_input::DoubleClickAt(window, onList);
    const HWND configuration = user.WaitForDialog("Alarm Configuration");
    ASSERT_NE(configuration, nullptr) << "the double click opened no alarm configuration";

    ClickControl(configuration, IDB_ALARM_WINDOW_ADD);
    ASSERT_TRUE(user.Program().WaitForIdle());
    EXPECT_EQ(OwnedDialog(user, configuration, "Alarm Points", 1000), nullptr)
        << "Add opened a point list over the delete";
    EXPECT_TRUE(ComesAbove(configuration, session.List)) << "the list covers Alarm Configuration";
    EXPECT_TRUE(ComesAbove(session.List, user.Frame())) << "the list did not come forward";
    EXPECT_EQ(GetForegroundWindow(), configuration);

    ASSERT_TRUE(user.Answer(configuration, IDCANCEL)) << "the configuration refused its Cancel";
    ASSERT_TRUE(ClickToClose(session.List, IDOK)) << "the list refused its OK";
    ExpectAlive(user);
    EXPECT_EQ(ConfiguredPointCount(user), 1) << "the confirmed delete went";
}
