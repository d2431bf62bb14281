// The alarm-point list dialog on a project of its own: its rows and columns,
// the choosing use's filter and OK, Duplicate's name prompt against both
// databases, Delete with what it clears on the project's screens and the
// ".apm" files it removes, Ref Counts over loaded and unloaded windows, the
// equal-limits question, Cancel after imports and after a Delete, the
// layout on resize and the rectangle it leaves in the registry.
//
// Every case is in one suite: the dialogs all write the same registry value
// as they close.

#include "dialogs/alarms/AlarmPointListDialog.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/TagValueKind.h"
#include "editor/ConDrawWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/Registry.h"
#include "foundation/text/VantikString.h"
#include "graphics/model/Graphic.h"
#include "owl/FrameWindow.h"
#include "owl/ObjStream.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"
#include "resources/foundation/DialogIds.h"
#include "resources/foundation/StringIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/ListViewText.h"
#include "support/MessageBoxRecorder.h"
#include "support/SharedStateLock.h"
#include "support/StoredWindowRect.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

using ApListRow = std::pair<std::wstring, std::string>;

std::vector<ApListRow> ApListRows(const TAlarmPointListDialog& dialog)
{
    const HWND list = dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
    std::vector<ApListRow> rows;
    const int count = ListView_GetItemCount(list);
    for (int item = 0; item < count; ++item) {
        char refs[32] = {};
        ListView_GetItemText(list, item, 1, refs, sizeof refs);
        rows.emplace_back(ListViewCellText(list, item, 0), refs);
    }
    return rows;
}

// Selects the rows with the names, every other row cleared, as clicks with
// Ctrl do, and tells the dialog.
void ApListClick(const TAlarmPointListDialog& dialog, const std::vector<std::wstring>& names)
{
    const HWND list = dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
    const std::vector<ApListRow> rows = ApListRows(dialog);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const bool chosen = std::find(names.begin(), names.end(), rows[row].first) != names.end();
        ListView_SetItemState(list, int(row), chosen ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
    NMHDR header = {list, IDC_ALARM_POINT_LIST, UINT(NM_CLICK)};
    dialog.SendMessage(WM_NOTIFY, IDC_ALARM_POINT_LIST, LPARAM(&header));
}

bool ApListEnabled(const TAlarmPointListDialog& dialog, int id)
{
    return IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE;
}

// The dialog closed with OK.
bool EndedWithOk(const TAlarmPointListDialog& dialog)
{
    return !dialog.IsOpen() && dialog.GetReturnValue() == IDOK;
}

// The buttons and icon of a box, without the modality the helper adds.
UINT ApListBoxKind(const TMessageBoxCall& call) { return call.Flags & (MB_TYPEMASK | MB_ICONMASK); }

std::vector<std::wstring> ApListNames(const TAlarmPointDataBase& database)
{
    std::vector<std::wstring> names;
    database.First();
    while (const TAlarmPoint* point = database.Next())
        names.emplace_back(point->GetWideName());
    return names;
}

// Answers each "New AlarmPoint Name" prompt with the next name (none:
// Cancel) and keeps the text each prompt showed.
class ApListNamePrompts {
  public:
    explicit ApListNamePrompts(std::deque<std::optional<std::wstring>> answers)
        : Answers(std::move(answers))
    {
        Arm();
    }

    std::vector<std::wstring> Shown;
    bool AllAnswered() const { return Answers.empty(); }

  private:
    void Arm()
    {
        if (!Answers.empty())
            Drivers.push_back(std::make_unique<WhenShown>("New AlarmPoint Name",
                                                          [this](HWND prompt) { Answer(prompt); }));
    }
    void Answer(HWND prompt)
    {
        const HWND edit = GetDlgItem(prompt, IDE_MMI_INPUT_TEXT);
        Shown.push_back(WideTextOf(edit));
        const std::optional<std::wstring> answer = Answers.front();
        Answers.pop_front();
        if (answer) {
            SetWindowTextW(edit, answer->c_str());
            Press(prompt, IDOK);
        } else {
            Press(prompt, IDCANCEL);
        }
        Arm();
    }

    std::deque<std::optional<std::wstring>> Answers;
    std::vector<std::unique_ptr<WhenShown>> Drivers;
};

// Answers the "Alarm Point" sheet: OK after the point is made a Controller
// Status point of the name, or Cancel for no name.
class ApListSheetAnswer {
  public:
    explicit ApListSheetAnswer(std::optional<std::wstring> name)
        : Driver("Alarm Point", [name](HWND sheet) {
              if (!name) {
                  Press(sheet, IDCANCEL);
                  return;
              }
              const HWND page = PropSheet_GetCurrentPageHwnd(sheet);
              if (const HWND controller = GetDlgItem(page, IDR_APS_CONTROLLER_STATUS))
                  Click(controller);
              SetDlgItemTextW(page, IDE_APS_NAME, name->c_str());
              Press(sheet, IDOK);
          })
    {}

    bool Done() const { return Driver.Done(); }

  private:
    WhenShown Driver;
};

// A Controller Status point of the name, which the sheet's pages take
// without a tag.
TAlarmPoint* ApListControllerPoint(int id, const wchar_t* name)
{
    auto* point = new TAlarmPoint(id);
    point->SetType(TTagValueKind::Controller);
    point->SetWideName(name);
    return point;
}

// A Current Value point on an integer tag whose HiHi, Hi, Lo and LoLo
// limits are the constants given.
TAlarmPoint* ApListValuePoint(int id, const wchar_t* name,
                              const std::array<std::int32_t, 4>& limits)
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itInteger;
    tag->SetName("LEVEL");
    auto* point = NewAlarmPoint(id, tag);
    point->SetWideName(name);
    for (std::size_t limit = 0; limit < limits.size(); ++limit) {
        point->Settings.IntLimits[limit] = limits[limit];
        point->Settings.FloatLimits[limit] = float(limits[limit]);
    }
    return point;
}

constexpr std::array<std::int32_t, 4> ApListDistinct = {90, 80, 10, 5};
constexpr std::array<std::int32_t, 4> ApListClashing = {90, 90, 10, 5};

// A project "Plant.UUI" in a folder of the case's own, with its installed
// databases; the dialog is created modeless on a database the case gives.
class AlarmPointList : public testing::Test {
  protected:
    AlarmPointList()
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
    }

    TAlarmPointDataBase& Installed() { return *Project.AlarmPoints; }
    TAlarmDataBase& Registered() { return *Project.AlarmWindows; }

    TAlarmPoint* Install(int id, const wchar_t* name, std::vector<int> windows = {})
    {
        return Install(ApListValuePoint(id, name, ApListDistinct), std::move(windows));
    }
    TAlarmPoint* Install(TAlarmPoint* point, std::vector<int> windows = {})
    {
        for (const int window : windows)
            point->AddAlarmWindowId(window);
        return AddWithItsId(Installed(), point);
    }

    // The copy the Configure command hands in.
    TAlarmPointDataBase& EditCopy()
    {
        Edited.reset(Installed().Clone());
        return *Edited;
    }

    TAlarmPointListDialog& Open(TAlarmPointDataBase& database, TAlarm* alarmWindow = nullptr)
    {
        Dialog = std::make_unique<TAlarmPointListDialog>(nullptr, &database, alarmWindow);
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }

    // A window of the project for the recount: it holds one alarm window of
    // an id and view showing points, or a rectangle for an alarm id of -1;
    // loaded from the start, or only in its file; a window with a parent
    // is created, hidden.
    struct Screen {
        int Id;
        int AlarmId;
        int View;
        std::vector<int> Points;
        bool Loaded;
    };

    TConDrawWindow& AddScreen(const Screen& screen, owl::TWindow* parent = nullptr)
    {
        TPicture contents(0);
        if (screen.AlarmId < 0) {
            contents.Add(new TRectangle(0, 0, 10, 10, 1));
        } else {
            auto* alarm = new TAlarm(nullptr, 0, 0, 100, 100, 1);
            alarm->SetAlarmWindowId(screen.AlarmId);
            alarm->SetView(screen.View);
            for (const int id : screen.Points)
                if (const TAlarmPoint* point = Installed().FindById(id))
                    alarm->AddAlarmPoint(point);
            contents.Add(alarm);
        }
        const auto properties = WindowPropertiesFor(L"Screen", screen.Id);
        auto* window = new TConDrawWindow(parent, properties.get());
        Project.Drawings->Add(window);
        if (parent != nullptr) {
            EXPECT_TRUE(window->Create());
        }
        if (screen.Loaded) {
            window->SetContents(&contents);
            window->MarkContentsLoaded();
            if (screen.AlarmId >= 0)
                Registered().AppendAlarmWindow(static_cast<TAlarm*>(window->GetContents()->At(0)));
        } else {
            char name[32];
            std::snprintf(name, sizeof name, "Plant.W%04d", screen.Id);
            owl::ofpstream os(Folder.In(name).c_str(), std::ios_base::out | std::ios_base::trunc);
            WriteFileHeader(os, fkWindow);
            os << static_cast<const TWindowProperties*>(properties.get());
            os << static_cast<const TPicture*>(&contents);
            os.Close();
            EXPECT_TRUE(os.Good());
        }
        return *window;
    }

    std::vector<const TAlarm*> RegisteredWindows()
    {
        std::vector<const TAlarm*> windows;
        Registered().First();
        while (const TAlarm* alarm = Registered().Next())
            windows.push_back(alarm);
        return windows;
    }

    // Every list dialog writes its rectangle to "AlistPos" as it closes:
    // taken first and given back last, so that a case reads back what its
    // own dialog wrote.
    SharedStateLock RectLock{"AlistPos"};
    // The parent of created screens, which outlives them.
    owl::TFrameWindow ScreenFrame{nullptr, "Alarm point list screens"};
    TempFolder Folder{"alarm-point-list"};
    TConProject Project;
    std::unique_ptr<TAlarmPointDataBase> Edited;
    std::unique_ptr<TAlarmPointListDialog> Dialog;
};

} // namespace

// Rows sorted by name with the number of windows that show each point; the
// Ref Count column as wide as its padded header, the Name column the rest.
// The buttons that need a row wait for a click that selects one.
TEST_F(AlarmPointList, ListsEveryPointWithItsWindowCount)
{
    Install(1, L"Pump", {3, 4});
    Install(2, L"Alpha");
    Install(3, L"Mixer", {5});
    TAlarmPointListDialog& dialog = Open(EditCopy());
    EXPECT_EQ(ApListRows(dialog),
              (std::vector<ApListRow>{{L"Alpha", "0"}, {L"Mixer", "1"}, {L"Pump", "2"}}));
    EXPECT_EQ(dialog.GetHelpContextId(-1), 16001);
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Alarm Points");

    const HWND list = dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
    const DWORD extended = ListView_GetExtendedListViewStyle(list);
    EXPECT_EQ(extended & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    SIZE header = {};
    const HDC dc = GetDC(dialog.GetHandle());
    GetTextExtentPoint32A(dc, "  Ref Count  ", 13, &header);
    ReleaseDC(dialog.GetHandle(), dc);
    RECT client;
    GetClientRect(list, &client);
    EXPECT_EQ(ListView_GetColumnWidth(list, 1), header.cx);
    EXPECT_EQ(ListView_GetColumnWidth(list, 0) + header.cx, client.right);

    const int needRow[] = {IDB_ALARM_POINT_MODIFY, IDB_ALARM_POINT_DELETE, IDB_ALARM_POINT_EXPORT,
                           IDB_ALARM_POINT_DUPLICATE};
    for (const int id : needRow)
        EXPECT_FALSE(ApListEnabled(dialog, id)) << id;
    for (const int id : {IDB_ALARM_POINT_ADD, IDB_ALARM_POINT_IMPORT, IDB_ALARM_POINT_REF_COUNTS})
        EXPECT_TRUE(ApListEnabled(dialog, id)) << id;
    ApListClick(dialog, {L"Mixer", L"Pump"});
    for (const int id : needRow)
        EXPECT_TRUE(ApListEnabled(dialog, id)) << id;
}

// Cancel in the sheet adds nothing; OK appends the point with the next id
// and gives it its row.
TEST_F(AlarmPointList, AddAppendsWhatTheSheetAccepts)
{
    Install(ApListControllerPoint(1, L"Pump"));
    TAlarmPointDataBase& edited = EditCopy();
    TAlarmPointListDialog& dialog = Open(edited);
    {
        ApListSheetAnswer sheet(std::nullopt);
        Press(dialog, IDB_ALARM_POINT_ADD);
        EXPECT_TRUE(sheet.Done());
        EXPECT_EQ(edited.GetCount(), 1);
        EXPECT_EQ(ApListRows(dialog).size(), 1u);
    }
    ApListSheetAnswer sheet(L"Valve");
    Press(dialog, IDB_ALARM_POINT_ADD);
    EXPECT_TRUE(sheet.Done());
    ASSERT_EQ(edited.GetCount(), 2);
    const TAlarmPoint* added = edited.FindById(2);
    ASSERT_NE(added, nullptr);
    const std::vector<ApListRow> rows = ApListRows(dialog);
    EXPECT_NE(std::find(rows.begin(), rows.end(), ApListRow{added->GetWideName(), "0"}),
              rows.end());
    EXPECT_EQ(Installed().GetCount(), 1);
}

// Modify needs exactly one selected row; a double click runs it. A name
// changed in the sheet moves the row to its sorted place, still selected;
// Cancel leaves the point as it was.
TEST_F(AlarmPointList, ModifyKeepsTheRenamedRowSelected)
{
    Install(ApListControllerPoint(1, L"Pump"), {4});
    Install(ApListControllerPoint(2, L"Alpha"));
    Install(ApListControllerPoint(3, L"Mixer"));
    TAlarmPointDataBase& edited = EditCopy();
    TAlarmPointListDialog& dialog = Open(edited);
    const HWND list = dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
    const struct {
        std::vector<std::wstring> Selected;
        const char* Text;
    } refusals[] = {
        {{}, "You must select an entry to modify."},
        {{L"Alpha", L"Pump"}, "Only one Alarm Point may be selected."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.Text);
        ApListClick(dialog, refusal.Selected);
        BalloonRecorder balloons;
        Press(dialog, IDB_ALARM_POINT_MODIFY);
        balloons.ExpectOnlyError(dialog.GetDlgItem(IDB_ALARM_POINT_MODIFY), "Modify Entry",
                                 refusal.Text);
    }

    ApListClick(dialog, {L"Pump"});
    {
        ApListSheetAnswer sheet(std::nullopt);
        Press(dialog, IDB_ALARM_POINT_MODIFY);
        EXPECT_TRUE(sheet.Done());
        EXPECT_STREQ(edited.FindById(1)->GetWideName(), L"Pump");
    }
    ApListSheetAnswer sheet(L"Aardvark");
    NMHDR header = {list, IDC_ALARM_POINT_LIST, UINT(NM_DBLCLK)};
    dialog.SendMessage(WM_NOTIFY, IDC_ALARM_POINT_LIST, LPARAM(&header));
    EXPECT_TRUE(sheet.Done());
    const TAlarmPoint* renamed = edited.FindById(1);
    EXPECT_STREQ(renamed->GetWideName(), L"Aardvark");
    EXPECT_EQ(renamed->GetAlarmWindowIds(), std::vector<int>{4});
    EXPECT_EQ(ApListRows(dialog),
              (std::vector<ApListRow>{{L"Aardvark", "1"}, {L"Alpha", "0"}, {L"Mixer", "0"}}));
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 0);
    EXPECT_EQ(ListView_GetSelectedCount(list), 1u);
    EXPECT_STREQ(Installed().FindById(1)->GetWideName(), L"Pump");
}

// Find Tag names the point by its id; the row is selected and focused, the
// rows before it cleared, Modify and Delete following as for a click.
TEST_F(AlarmPointList, SelectsAPointById)
{
    Install(1, L"Pump");
    Install(2, L"Alpha");
    Install(3, L"Mixer");
    TAlarmPointListDialog& dialog = Open(Installed());
    const HWND list = dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
    ApListClick(dialog, {L"Alpha"});
    dialog.SelectAlarmPointById(3);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 1);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 1);
    EXPECT_EQ(ListView_GetSelectedCount(list), 1u);

    dialog.SelectItem(1);
    EXPECT_EQ(ApListRows(dialog)[std::size_t(ListView_GetNextItem(list, -1, LVNI_SELECTED))].first,
              L"Pump");
    EXPECT_TRUE(ApListEnabled(dialog, IDB_ALARM_POINT_MODIFY));
    EXPECT_TRUE(IsWindowVisible(dialog.GetHandle()));
    dialog.SelectAlarmPointById(99);
    EXPECT_EQ(ListView_GetSelectedCount(list), 0u);
    EXPECT_FALSE(ApListEnabled(dialog, IDB_ALARM_POINT_MODIFY));
}

// The alarm-window dialog's use lists only what its window lacks, and OK
// needs a selected row when there are rows; an empty list needs none.
TEST_F(AlarmPointList, TheChoosingUseFiltersAndNeedsASelection)
{
    Install(1, L"Shown", {7});
    TAlarmPoint* free1 = Install(2, L"Free");
    TAlarmPoint* free2 = Install(3, L"Other", {8});
    TAlarm window(nullptr, 0, 0, 10, 10, 1);
    window.SetAlarmWindowId(7);
    {
        TAlarmPointListDialog& dialog = Open(Installed(), &window);
        EXPECT_EQ(ApListRows(dialog), (std::vector<ApListRow>{{L"Free", "0"}, {L"Other", "1"}}));
        BalloonRecorder balloons;
        Press(dialog, IDOK);
        EXPECT_TRUE(dialog.IsOpen());
        balloons.ExpectOnlyError(dialog.GetDlgItem(IDOK), "Alarm Point List Dialog",
                                 "You must select an entry to close this dialog.");
        ApListClick(dialog, {L"Other", L"Free"});
        Press(dialog, IDOK);
        EXPECT_TRUE(EndedWithOk(dialog));
        EXPECT_EQ(dialog.GetSelectedPoints(), (std::vector<TAlarmPoint*>{free1, free2}));
    }
    TAlarmPointDataBase empty;
    TAlarmPointListDialog& dialog = Open(empty, &window);
    BalloonRecorder balloons;
    Press(dialog, IDOK);
    EXPECT_TRUE(balloons.Calls().empty());
    EXPECT_TRUE(EndedWithOk(dialog));
    EXPECT_TRUE(dialog.GetSelectedPoints().empty());
}

// The prompt shows the copied name and, after a refusal, the name typed.
// A name of the installed database is refused, and so is one added in the
// dialog; Cancel adds nothing. The copy shows in no window.
TEST_F(AlarmPointList, DuplicateAsksForANameNeitherDatabaseHolds)
{
    Install(1, L"Pump", {3});
    TAlarmPointDataBase& edited = EditCopy();
    TAlarmPointListDialog& dialog = Open(edited);
    {
        MessageBoxRecorder boxes;
        ApListNamePrompts prompts({L"Pump", L"Added"});
        ApListClick(dialog, {L"Pump"});
        Press(dialog, IDB_ALARM_POINT_DUPLICATE);
        EXPECT_TRUE(prompts.AllAnswered());
        EXPECT_EQ(prompts.Shown, (std::vector<std::wstring>{L"Pump", L"Pump"}));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Alarm Point name alaredy exists.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Alarm Point duplicate error");
        EXPECT_EQ(ApListBoxKind(boxes.Calls()[0]), UINT(MB_OK | MB_ICONERROR));
    }
    EXPECT_EQ(ApListRows(dialog), (std::vector<ApListRow>{{L"Added", "0"}, {L"Pump", "1"}}));
    EXPECT_FALSE(ApListEnabled(dialog, IDB_ALARM_POINT_MODIFY)) << "no row stays selected";
    const TAlarmPoint* added = edited.FindByName(L"Added");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetId(), 2);
    EXPECT_EQ(Installed().GetCount(), 1);

    MessageBoxRecorder boxes;
    ApListNamePrompts prompts({L"Added", std::nullopt});
    ApListClick(dialog, {L"Pump"});
    Press(dialog, IDB_ALARM_POINT_DUPLICATE);
    EXPECT_TRUE(prompts.AllAnswered());
    ASSERT_EQ(boxes.Calls().size(), 1u) << "a name added in the dialog is taken";
    EXPECT_EQ(ApListNames(edited), (std::vector<std::wstring>{L"Pump", L"Added"}));
}

// The refusal balloon without a selection; No to the question still leaves
// the dialog to OK alone, as Esc and the window's close then do nothing.
TEST_F(AlarmPointList, DeleteAnsweredNoStillDisablesCancel)
{
    Install(1, L"Pump");
    TAlarmPointDataBase& edited = EditCopy();
    TAlarmPointListDialog& dialog = Open(edited);
    {
        BalloonRecorder balloons;
        Press(dialog, IDB_ALARM_POINT_DELETE);
        balloons.ExpectOnlyError(dialog.GetDlgItem(IDB_ALARM_POINT_DELETE), "Delete Entry",
                                 "You must select an entry to delete.");
        EXPECT_TRUE(ApListEnabled(dialog, IDCANCEL));
    }
    MessageBoxRecorder boxes({IDNO});
    ApListClick(dialog, {L"Pump"});
    Press(dialog, IDB_ALARM_POINT_DELETE);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Alarm Point Delete");
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"The selected alarm point(s) will be removed from all alarms, and from graphics "
              L"that use the alarm point(s) in a dynamic attribute.\n\nIf you will be importing "
              L"alarm point(s) with the same name(s), you will need to  close this dialog and "
              L"then re-open it prior to importing.\n\nDo you want to continue?");
    EXPECT_EQ(ApListBoxKind(boxes.Calls()[0]), UINT(MB_YESNO));
    EXPECT_EQ(edited.GetCount(), 1);
    EXPECT_FALSE(ApListEnabled(dialog, IDCANCEL));
    Press(dialog, IDCANCEL);
    dialog.SendMessage(WM_CLOSE);
    EXPECT_TRUE(dialog.IsOpen());
    Press(dialog, IDOK);
    EXPECT_TRUE(EndedWithOk(dialog));
}

// The points leave their alarm windows and the installed points' linked
// attributes go; "A/B" and "AB" share "AB.apm", which stays while "AB" is
// kept, and only the deleted point's own file goes.
TEST_F(AlarmPointList, DeleteClearsWindowsAttributesAndItsOwnFile)
{
    TAlarmPoint* slashed = Install(1, L"A/B", {10});
    Install(2, L"AB");
    TAlarmPoint* tank = Install(3, L"Tank", {10});
    TAlarm window(nullptr, 0, 0, 10, 10, 1);
    window.SetAlarmWindowId(10);
    window.AddAlarmPoint(slashed);
    window.AddAlarmPoint(tank);
    Registered().AppendAlarmWindow(&window);
    TGraphic linked(0, 0, 10, 10);
    auto* attribute = new TDynAttrAlarmPoint(AlarmPointKind);
    attribute->alarmPointId = 3;
    linked.GetOrCreateInterface().SetEngineAttr(attribute);
    tank->LinkGraphic(&linked);
    for (const char* file : {"AB.apm", "Tank.apm", "Other.apm"})
        Folder.AddFile(file);

    TAlarmPointDataBase& edited = EditCopy();
    TAlarmPointListDialog& dialog = Open(edited);
    MessageBoxRecorder boxes({IDYES});
    ApListClick(dialog, {L"A/B", L"Tank"});
    Press(dialog, IDB_ALARM_POINT_DELETE);
    EXPECT_EQ(ApListRows(dialog), (std::vector<ApListRow>{{L"AB", "0"}}));
    EXPECT_EQ(ApListNames(edited), std::vector<std::wstring>{L"AB"});
    EXPECT_EQ(Folder.Entries(), (std::set<std::string>{"AB.apm", "Other.apm"}));
    EXPECT_FALSE(window.ShowsAlarmPoint(slashed));
    EXPECT_FALSE(window.ShowsAlarmPoint(tank));
    EXPECT_EQ(linked.GetInterface()->GetEngineAttr(AlarmPointKind), nullptr);
    EXPECT_EQ(Installed().GetCount(), 3) << "the installed database waits for OK";
    EXPECT_FALSE(ApListEnabled(dialog, IDCANCEL));
    Registered().RemoveAlarmWindow(&window);
}

// Every window is loaded: the counts come from the registered alarm windows
// of the three views, and a point no window shows counts 0.
TEST_F(AlarmPointList, RefCountsCountTheRegisteredWindowsOfTheThreeViews)
{
    Install(1, L"Pump", {55});
    Install(2, L"Tank");
    Install(3, L"Idle", {10, 20});
    AddScreen({1, 10, TAlarm::SummaryView, {1, 2}, true});
    AddScreen({2, 20, TAlarm::DetailedView, {1}, true});
    AddScreen({3, 30, 3, {1, 2}, true});
    const std::vector<const TAlarm*> before = RegisteredWindows();
    TAlarmPointDataBase& edited = EditCopy();
    TAlarmPointListDialog& dialog = Open(edited);
    Press(dialog, IDB_ALARM_POINT_REF_COUNTS);
    EXPECT_EQ(ApListRows(dialog),
              (std::vector<ApListRow>{{L"Idle", "0"}, {L"Pump", "2"}, {L"Tank", "1"}}));
    EXPECT_EQ(edited.FindById(1)->GetAlarmWindowIds(), (std::vector<int>{10, 20}));
    EXPECT_EQ(Installed().FindById(1)->GetAlarmWindowIds(), (std::vector<int>{10, 20}))
        << "installing the copy takes the installed point's windows";
    EXPECT_EQ(RegisteredWindows(), before);
    for (int index = 0; index < Project.Drawings->Count(); ++index)
        EXPECT_TRUE(Project.Drawings->At(index)->IsLoaded());
}

// The windows only in their files are read for the count. One without
// alarm windows is let go again; one with alarm windows stays in memory, as
// such windows do, and its alarm window stays registered beside the ones
// registered before.
TEST_F(AlarmPointList, RefCountsLoadTheWindowsNotInMemory)
{
    Install(1, L"Pump");
    Install(2, L"Tank");
    AddScreen({1, 10, TAlarm::SummaryView, {1}, true});
    TConDrawWindow& withAlarms = AddScreen({2, 20, TAlarm::HistoryView, {1, 2}, false});
    TConDrawWindow& plain = AddScreen({3, -1, 0, {}, false});
    std::vector<const TAlarm*> expected = RegisteredWindows();
    const TAlarmDataBase* before = GetAlarmDataBase();
    TAlarmPointDataBase& edited = EditCopy();
    TAlarmPointListDialog& dialog = Open(edited);
    Press(dialog, IDB_ALARM_POINT_REF_COUNTS);
    EXPECT_EQ(ApListRows(dialog), (std::vector<ApListRow>{{L"Pump", "2"}, {L"Tank", "1"}}));
    EXPECT_FALSE(plain.IsLoaded());
    ASSERT_TRUE(withAlarms.IsLoaded());
    expected.push_back(static_cast<const TAlarm*>(withAlarms.GetContents()->At(0)));
    EXPECT_EQ(RegisteredWindows(), expected);
    EXPECT_NE(GetAlarmDataBase(), before) << "a copy of the register is installed";
    EXPECT_EQ(GetAlarmDataBase(), Project.AlarmWindows.get());
}

// A window read for the count while hidden has its alarm window counted and
// registered, but its list view and buttons wait until the window is shown,
// by ShowWindow or SetWindowPos; a shown window's alarm window makes them
// as it is read.
TEST_F(AlarmPointList, RefCountsMakeAlarmControlsOnceAWindowIsShown)
{
    Install(1, L"Pump");
    ASSERT_TRUE(ScreenFrame.Create());
    TConDrawWindow& shown = AddScreen({1, 10, TAlarm::SummaryView, {1}, false}, &ScreenFrame);
    TConDrawWindow& showWindow = AddScreen({2, 20, TAlarm::DetailedView, {1}, false}, &ScreenFrame);
    TConDrawWindow& setWindowPos =
        AddScreen({3, 30, TAlarm::HistoryView, {1}, false}, &ScreenFrame);
    ShowWindow(shown.GetHandle(), SW_SHOW);
    TAlarmPointListDialog& dialog = Open(EditCopy());
    Press(dialog, IDB_ALARM_POINT_REF_COUNTS);
    EXPECT_EQ(ApListRows(dialog), (std::vector<ApListRow>{{L"Pump", "3"}}));
    auto alarmOf = [](const TConDrawWindow& window) {
        return static_cast<const TAlarm*>(window.GetContents()->At(0));
    };
    for (const TConDrawWindow* window : {&shown, &showWindow, &setWindowPos}) {
        ASSERT_TRUE(window->IsLoaded());
        EXPECT_TRUE(Registered().Contains(alarmOf(*window)));
    }
    EXPECT_NE(alarmOf(shown)->GetListView(), nullptr);
    EXPECT_EQ(alarmOf(showWindow)->GetListView(), nullptr);
    EXPECT_EQ(alarmOf(setWindowPos)->GetListView(), nullptr);

    ShowWindow(showWindow.GetHandle(), SW_SHOW);
    SetWindowPos(setWindowPos.GetHandle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    for (const TConDrawWindow* window : {&showWindow, &setWindowPos}) {
        const TAlarm& alarm = *alarmOf(*window);
        ASSERT_NE(alarm.GetListView(), nullptr);
        EXPECT_EQ(GetParent(alarm.GetListView()), window->GetHandle());
        EXPECT_NE(alarm.GetHeader(), nullptr);
        EXPECT_NE(window == &showWindow ? alarm.GetAckButton() : alarm.GetClearButton(), nullptr);
    }
}

// OK asks about equal limits in the database it keeps, Cancel in the one
// installed; No keeps the dialog open.
TEST_F(AlarmPointList, AsksAboutEqualLimitsInTheDatabaseThatStays)
{
    const struct {
        const char* Name;
        bool InstalledClashes;
        bool EditedClashes;
        int Button;
        bool Asked;
    } cases[] = {
        {"OK, edited clashes", false, true, IDOK, true},
        {"OK, installed clashes", true, false, IDOK, false},
        {"Cancel, installed clashes", true, false, IDCANCEL, true},
        {"Cancel, edited clashes", false, true, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TAlarmPointDataBase installed;
        AddWithItsId(
            installed,
            ApListValuePoint(1, L"Pump", c.InstalledClashes ? ApListClashing : ApListDistinct));
        Project.AlarmPoints.Install(std::unique_ptr<TAlarmPointDataBase>(installed.Clone()));
        TAlarmPointDataBase edited;
        AddWithItsId(
            edited,
            ApListValuePoint(1, L"Pump", c.EditedClashes ? ApListClashing : ApListDistinct));
        TAlarmPointListDialog& dialog = Open(edited);
        {
            MessageBoxRecorder boxes({IDNO});
            Press(dialog, c.Button);
            ASSERT_EQ(boxes.Calls().size(), c.Asked ? 1u : 0u);
            if (c.Asked) {
                EXPECT_EQ(boxes.Calls()[0].Caption, L"Alarm Points");
                EXPECT_EQ(boxes.Calls()[0].Text,
                          L"There are alarm points with the same value for different alarm "
                          L"levels.\nThis may cause unpredictable behavior in Runtime.\n\nDo you "
                          L"want to continue?");
                EXPECT_EQ(ApListBoxKind(boxes.Calls()[0]), UINT(MB_YESNO | MB_ICONEXCLAMATION));
                EXPECT_TRUE(dialog.IsOpen());
            } else {
                EXPECT_FALSE(dialog.IsOpen());
            }
        }
        Dialog.reset();
    }
}

// Closing the window ends it as Cancel does, without Cancel's questions.
TEST_F(AlarmPointList, CloseEndsWithoutQuestions)
{
    Install(ApListValuePoint(1, L"Pump", ApListClashing));
    TAlarmPointListDialog& dialog = Open(Installed());
    dialog.NoteImportedId(1);
    const MessageBoxRecorder boxes;
    dialog.SendMessage(WM_CLOSE);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.GetReturnValue(), IDCANCEL);
    EXPECT_EQ(Installed().GetCount(), 1);
}

// Cancel offers to keep the points imported meanwhile into the edited
// copy. Yes keeps them and nothing else: the copy becomes the installed
// points with the imported ones added, and the dialog ends as OK does, so
// that its opener installs it; No ends with Cancel, the copy's imports
// left to its opener to drop.
TEST_F(AlarmPointList, CancelAfterImportsAsksWhetherToKeepThem)
{
    Install(1, L"Pump");
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        TAlarmPointDataBase& edited = EditCopy();
        edited.FindById(1)->SetWideName(L"Renamed");
        TAlarmPointListDialog& dialog = Open(edited);
        for (const wchar_t* name : {L"Imported", L"Also imported"}) {
            TAlarmPoint* imported = ApListValuePoint(0, name, ApListDistinct);
            edited.AddAlarmPoint(imported);
            dialog.NoteImportedId(imported->GetId());
        }
        MessageBoxRecorder boxes({answer});
        Press(dialog, IDCANCEL);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Alarm Points imported");
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"One or more Alarm Points have been imported.\nDo you "
                  L"want to keep these Alarm Points?");
        EXPECT_EQ(ApListBoxKind(boxes.Calls()[0]), UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.GetReturnValue(), answer == IDYES ? IDOK : IDCANCEL);
        if (answer == IDYES) {
            EXPECT_EQ(ApListNames(edited),
                      (std::vector<std::wstring>{L"Pump", L"Imported", L"Also imported"}));
        }
        EXPECT_EQ(ApListNames(Installed()), std::vector<std::wstring>{L"Pump"});
        Dialog.reset();
    }
}

// The buttons follow their edges and the list and its Name column grow; no
// smaller than four OK buttons by eight; the rectangle goes to "AlistPos".
TEST_F(AlarmPointList, ResizesWithinItsMinimumAndKeepsItsRectangle)
{
    Install(1, L"Pump");
    TAlarmPointListDialog& dialog = Open(Installed());
    const HWND handle = dialog.GetHandle();
    auto placeOf = [&](int id) {
        RECT rect;
        GetWindowRect(dialog.GetDlgItem(id), &rect);
        MapWindowPoints(nullptr, handle, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const HWND list = dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
    const RECT ok = placeOf(IDOK), add = placeOf(IDB_ALARM_POINT_ADD),
               counts = placeOf(IDB_ALARM_POINT_REF_COUNTS),
               listBefore = placeOf(IDC_ALARM_POINT_LIST);
    const int nameWidth = ListView_GetColumnWidth(list, 0);
    RECT window;
    GetWindowRect(handle, &window);
    SetWindowPos(handle, nullptr, 0, 0, window.right - window.left + 40,
                 window.bottom - window.top + 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(placeOf(IDOK).top, ok.top + 30);
    EXPECT_EQ(placeOf(IDOK).left, ok.left);
    EXPECT_EQ(placeOf(IDB_ALARM_POINT_ADD).left, add.left + 40);
    EXPECT_EQ(placeOf(IDB_ALARM_POINT_REF_COUNTS).left, counts.left + 40);
    EXPECT_EQ(placeOf(IDB_ALARM_POINT_REF_COUNTS).top, counts.top);
    EXPECT_EQ(placeOf(IDC_ALARM_POINT_LIST).right, listBefore.right + 40);
    EXPECT_EQ(placeOf(IDC_ALARM_POINT_LIST).bottom, listBefore.bottom + 30);
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), nameWidth + 40);

    MINMAXINFO limits = {};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 4 * (ok.right - ok.left));
    EXPECT_EQ(limits.ptMinTrackSize.y, 8 * (ok.bottom - ok.top));

    GetWindowRect(handle, &window);
    Press(dialog, IDCANCEL);
    ExpectStoredWindowRect(IDS_REG_ALIST_POS, window);
}

// Find Tag's factory opens the list modeless on the database it is given,
// the found point selected by its id and the buttons on as a click turns
// them on; OK tells Find Tag once the window is gone.
TEST_F(AlarmPointList, FindTagOpensTheListOnTheDatabaseGiven)
{
    Install(1, L"Pump");
    Install(2, L"Alpha");
    TAlarmPointListDialog::RegisterWithFindTag();
    const std::unique_ptr<TFindListDialog> shown =
        FindListDialogFactory(TFindListKind::AlarmPoints)(nullptr, Installed());
    ASSERT_NE(shown, nullptr);
    shown->SelectItem(2);
    auto& dialog = dynamic_cast<TAlarmPointListDialog&>(*shown);
    const HWND list = dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0) << "Alpha sorts first";
    EXPECT_TRUE(ApListEnabled(dialog, IDB_ALARM_POINT_MODIFY));
    EXPECT_TRUE(ApListEnabled(dialog, IDB_ALARM_POINT_DELETE));
    EXPECT_TRUE(shown->IsOpen());
    bool accepted = false;
    shown->OnAccepted([&accepted] { accepted = true; });
    Press(dialog, IDOK);
    EXPECT_FALSE(shown->IsOpen());
    EXPECT_TRUE(accepted);
    SetFindListDialogFactory(TFindListKind::AlarmPoints, {});
}

// Find Tag deletes its modeless list without closing it; the rectangle the
// list was moved to still goes to "AlistPos".
TEST_F(AlarmPointList, FindTagsListKeepsItsRectangleWhenDeletedOpen)
{
    Install(1, L"Pump");
    TAlarmPointListDialog::RegisterWithFindTag();
    std::unique_ptr<TFindListDialog> shown =
        FindListDialogFactory(TFindListKind::AlarmPoints)(nullptr, Installed());
    SetFindListDialogFactory(TFindListKind::AlarmPoints, {});
    ASSERT_NE(shown, nullptr);
    const HWND handle = dynamic_cast<TAlarmPointListDialog&>(*shown).GetHandle();
    ASSERT_EQ(WriteRegistryStringById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_ALIST_POS, "stale"), 1);
    SetWindowPos(handle, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window;
    GetWindowRect(handle, &window);
    shown.reset();
    EXPECT_FALSE(IsWindow(handle));
    ExpectStoredWindowRect(IDS_REG_ALIST_POS, window);
}
