// The alarm-window dialog on a project of its own: its rows (and the ids
// without a point), the view radios with what they enable, the lock rule,
// the line limit that only the History view reads, Add through the point
// list's choosing use, Delete, the font and colour choosers; and, through
// the draw window's double click, that Cancel after Add or Delete leaves the
// points and the window naming each other exactly as before.

#include "dialogs/alarms/AlarmDialog.h"

#include "dialogs/tags/FindListDialogs.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "dialogs/tags/FindListDialogs.h"
#include "dynattr/TagValueKind.h"
#include "editor/ConDrawWindow.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "owl/ChooseFontDialog.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "resources/dialogs/alarms/AlarmColumnFormatDialogIds.h"
#include "resources/dialogs/alarms/AlarmDialogIds.h"
#include "resources/dialogs/alarms/AlarmHotKeyDialogIds.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "ui/ColorDialog.h"

#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/ListViewText.h"
#include "support/ScriptedEditingDialogs.h"
#include "support/SharedStateLock.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Selects the rows with the names, every other row cleared.
void AlarmDlgSelectRows(HWND list, const std::vector<std::wstring>& names)
{
    const std::vector<std::wstring> rows = ListViewColumnTexts(list);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const bool chosen = std::find(names.begin(), names.end(), rows[row]) != names.end();
        ListView_SetItemState(list, int(row), chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

// Answers the point list of Add: the rows with the names selected and OK,
// or Cancel when no name is given. The rows it offered are kept. The list
// writes its rectangle to the registry every test process shares as it
// closes, so the lock keeps the list tests that read it back apart.
class AlarmDlgListAnswer {
  public:
    explicit AlarmDlgListAnswer(std::vector<std::wstring> chosen)
        : ListRectangle("AlistPos"), Driver("Alarm Points", [this, chosen](HWND list) {
              const HWND rows = GetDlgItem(list, IDC_ALARM_POINT_LIST);
              Offered = ListViewColumnTexts(rows);
              if (chosen.empty()) {
                  Press(list, IDCANCEL);
                  return;
              }
              AlarmDlgSelectRows(rows, chosen);
              Press(list, IDOK);
          })
    {}

    bool Done() const { return Driver.Done(); }
    std::vector<std::wstring> Offered;

  private:
    SharedStateLock ListRectangle;
    WhenShown Driver;
};

// A project "Plant.UUI" in a folder of its own with Controller Status
// points 1 "Pump", 2 "Alpha", 3 "Mixer" and 4 "Valve"; an alarm window of
// its alarm-window database lists the points the case gives.
class AlarmDialogTest : public testing::Test {
  protected:
    AlarmDialogTest()
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        const wchar_t* names[] = {L"Pump", L"Alpha", L"Mixer", L"Valve"};
        for (int id = 1; id <= 4; ++id) {
            auto* point = new TAlarmPoint(id);
            point->SetType(TTagValueKind::Controller);
            point->SetWideName(names[id - 1]);
            AddWithItsId(*Project.AlarmPoints, point);
        }
    }

    TAlarmPoint& Point(int id) { return *Project.AlarmPoints->FindById(id); }

    // The alarm window, listed in the project's register under a new id,
    // lists the points and they list it; with an owner it has its controls.
    void List(TAlarm& alarm, const std::vector<int>& ids, owl::TWindow* owner = nullptr)
    {
        for (const int id : ids)
            alarm.AddAlarmPoint(&Point(id));
        alarm.AttachToWindow(owner);
    }

    TAlarmDialog& Open(TAlarm& alarm)
    {
        Dialog = std::make_unique<TAlarmDialog>(nullptr, alarm);
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }

    HWND Rows() const { return Dialog->GetDlgItem(IDC_ALARM_WINDOW_POINTS); }
    bool Enabled(int id) const { return IsWindowEnabled(Dialog->GetDlgItem(id)) != FALSE; }
    bool Checked(int id) const { return IsItemChecked(*Dialog, id); }

    TempFolder Folder{"alarm-dialog"};
    TConProject Project;
    std::unique_ptr<TAlarmDialog> Dialog;
};

} // namespace

// The rows name the listed points the database holds, sorted; an id whose
// point is gone shows no row and stays listed. The one column spans the
// list; the line limit is shown whatever the view.
TEST_F(AlarmDialogTest, ShowsTheListedPointsAndTheSettings)
{
    TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
    List(alarm, {1, 3});
    const TAlarmPoint gone(9);
    alarm.AddAlarmPoint(&gone);
    alarm.SetMaxLines(-25);
    alarm.SetUseFontForHeader(1);
    TAlarmDialog& dialog = Open(alarm);

    EXPECT_EQ(TextOf(dialog.GetHandle()), "Alarm Configuration");
    EXPECT_EQ(dialog.GetHelpContextId(-1), 16000);
    EXPECT_EQ(ListViewColumnTexts(Rows()), (std::vector<std::wstring>{L"Mixer", L"Pump"}));
    EXPECT_EQ(alarm.AlarmPointIds(), (std::vector<int>{1, 3, 9}));
    const DWORD extended = ListView_GetExtendedListViewStyle(Rows());
    EXPECT_EQ(extended & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    RECT client;
    GetClientRect(Rows(), &client);
    EXPECT_EQ(ListView_GetColumnWidth(Rows(), 0), client.right);
    EXPECT_EQ(ItemText(dialog, IDE_ALARM_WINDOW_MAX_LINES), "-25");
    EXPECT_TRUE(Checked(IDX_ALARM_WINDOW_HEADER_FONT));
}

// Each radio shows its view and sets it at once; History enables the line
// limit and the lock boxes, the other two the hot keys.
TEST_F(AlarmDialogTest, ViewRadiosSetTheViewAndWhatItUses)
{
    const struct {
        int Radio;
        int View;
    } views[] = {{IDR_ALARM_WINDOW_DETAILED, TAlarm::DetailedView},
                 {IDR_ALARM_WINDOW_SUMMARY, TAlarm::SummaryView},
                 {IDR_ALARM_WINDOW_HISTORY, TAlarm::HistoryView}};
    for (const auto& shown : views) {
        SCOPED_TRACE(shown.View);
        TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
        alarm.SetView(shown.View);
        Open(alarm);
        for (const auto& radio : views)
            EXPECT_EQ(Checked(radio.Radio), radio.Radio == shown.Radio);
        for (const auto& chosen : views) {
            Click(Dialog->GetDlgItem(chosen.Radio));
            EXPECT_EQ(alarm.GetView(), chosen.View);
            const bool history = chosen.View == TAlarm::HistoryView;
            for (const int id : {IDT_ALARM_WINDOW_MAX_LINES, IDE_ALARM_WINDOW_MAX_LINES,
                                 IDX_ALARM_WINDOW_LOCK_DESCENDING, IDX_ALARM_WINDOW_LOCK_ASCENDING})
                EXPECT_EQ(Enabled(id), history) << id;
            EXPECT_EQ(Enabled(IDB_ALARM_WINDOW_HOT_KEYS), !history);
        }
    }
}

// In the History view a checked box disables the other and locks; none
// checked enables both and unlocks. Leaving the view and coming back keeps
// the check, with both boxes enabled until one is clicked.
TEST_F(AlarmDialogTest, LockBoxesFollowTheRuleInTheHistoryView)
{
    TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
    alarm.SetView(TAlarm::HistoryView);
    alarm.SetSortLock(TAlarm::LockDescending);
    Open(alarm);
    EXPECT_TRUE(Checked(IDX_ALARM_WINDOW_LOCK_DESCENDING));
    EXPECT_FALSE(Checked(IDX_ALARM_WINDOW_LOCK_ASCENDING));
    EXPECT_FALSE(Enabled(IDX_ALARM_WINDOW_LOCK_ASCENDING));

    Click(Dialog->GetDlgItem(IDX_ALARM_WINDOW_LOCK_DESCENDING));
    EXPECT_EQ(alarm.GetSortLock(), TAlarm::NotLocked);
    EXPECT_TRUE(Enabled(IDX_ALARM_WINDOW_LOCK_ASCENDING));
    EXPECT_TRUE(Enabled(IDX_ALARM_WINDOW_LOCK_DESCENDING));
    Click(Dialog->GetDlgItem(IDX_ALARM_WINDOW_LOCK_ASCENDING));
    EXPECT_EQ(alarm.GetSortLock(), TAlarm::LockAscending);
    EXPECT_FALSE(Enabled(IDX_ALARM_WINDOW_LOCK_DESCENDING));

    Click(Dialog->GetDlgItem(IDR_ALARM_WINDOW_SUMMARY));
    Click(Dialog->GetDlgItem(IDR_ALARM_WINDOW_HISTORY));
    EXPECT_TRUE(Checked(IDX_ALARM_WINDOW_LOCK_ASCENDING));
    EXPECT_TRUE(Enabled(IDX_ALARM_WINDOW_LOCK_DESCENDING));
    EXPECT_TRUE(Enabled(IDX_ALARM_WINDOW_LOCK_ASCENDING));
    EXPECT_EQ(alarm.GetSortLock(), TAlarm::LockAscending);
}

// OK reads the line limit in the History view only, from 1 to 10,000,000;
// the header flag and the lock from the boxes are stored in every view, so
// a box left checked from the History view keeps its lock.
TEST_F(AlarmDialogTest, OkChecksTheLineLimitOnlyInTheHistoryView)
{
    const struct {
        int View;
        const char* Lines;
        bool Accepted;
        int Stored;
    } cases[] = {
        {TAlarm::HistoryView, "0", false, 500},
        {TAlarm::HistoryView, "10000001", false, 500},
        {TAlarm::HistoryView, "", false, 500},
        {TAlarm::HistoryView, "1", true, 1},
        {TAlarm::HistoryView, "10000000", true, 10000000},
        {TAlarm::SummaryView, "lots", true, 500},
        {TAlarm::DetailedView, "0", true, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lines) + " in view " + std::to_string(c.View));
        TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
        alarm.SetView(TAlarm::HistoryView);
        alarm.SetSortLock(TAlarm::LockDescending);
        alarm.SetMaxLines(500);
        Open(alarm);
        const int radio = c.View == TAlarm::HistoryView ? IDR_ALARM_WINDOW_HISTORY
            : c.View == TAlarm::SummaryView             ? IDR_ALARM_WINDOW_SUMMARY
                                                        : IDR_ALARM_WINDOW_DETAILED;
        Click(Dialog->GetDlgItem(radio));
        Click(Dialog->GetDlgItem(IDX_ALARM_WINDOW_HEADER_FONT));
        SetItemText(*Dialog, IDE_ALARM_WINDOW_MAX_LINES, c.Lines);
        alarm.SetSortLock(TAlarm::NotLocked);
        BalloonRecorder balloons;

        EXPECT_EQ(Dialog->CanClose(), c.Accepted);
        EXPECT_EQ(alarm.GetMaxLines(), c.Stored);
        if (!c.Accepted) {
            ASSERT_EQ(balloons.Calls().size(), 1u);
            EXPECT_EQ(balloons.Calls()[0].Control, Dialog->GetDlgItem(IDE_ALARM_WINDOW_MAX_LINES));
            EXPECT_EQ(balloons.Calls()[0].Title, L"Maximum Lines");
            EXPECT_EQ(alarm.GetUseFontForHeader(), 0);
            continue;
        }
        EXPECT_TRUE(balloons.Calls().empty());
        EXPECT_EQ(alarm.GetUseFontForHeader(), 1);
        EXPECT_EQ(alarm.GetSortLock(), TAlarm::LockDescending);
    }
}

// Add offers the points the window does not list; OK hands the list's copy
// of the database to the program's installer (here installing it as it
// is), links each chosen point both ways and marks the project; Cancel
// leaves the database and the window as they were.
TEST_F(AlarmDialogTest, AddLinksTheChosenPointsOfTheInstalledCopy)
{
    std::vector<TProjectList> installs;
    SetFoundListInstaller([this, &installs](TProjectList list, std::unique_ptr<Object> clone) {
        installs.push_back(list);
        Project.AlarmPoints.Install(
            std::unique_ptr<TAlarmPointDataBase>(dynamic_cast<TAlarmPointDataBase*>(clone.release())));
    });
    const std::shared_ptr<void> unset(nullptr, [](void*) { SetFoundListInstaller(nullptr); });
    TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
    List(alarm, {1});
    const int window = alarm.GetAlarmWindowId();
    Open(alarm);
    const TAlarmPointDataBase* before = Project.AlarmPoints.get();
    {
        AlarmDlgListAnswer cancel({});
        Press(*Dialog, IDB_ALARM_WINDOW_ADD);
        ASSERT_TRUE(cancel.Done());
        EXPECT_EQ(cancel.Offered, (std::vector<std::wstring>{L"Alpha", L"Mixer", L"Valve"}));
    }
    EXPECT_EQ(Project.AlarmPoints.get(), before);
    EXPECT_EQ(GetAlarmPointDataBase(), before);
    EXPECT_EQ(alarm.AlarmPointIds(), (std::vector<int>{1}));
    EXPECT_EQ(Project.Modified, 0);

    AlarmDlgListAnswer chosen({L"Valve", L"Alpha"});
    Press(*Dialog, IDB_ALARM_WINDOW_ADD);
    ASSERT_TRUE(chosen.Done());
    EXPECT_EQ(installs, std::vector<TProjectList>{TProjectList::AlarmPoints});
    EXPECT_NE(Project.AlarmPoints.get(), before);
    EXPECT_EQ(GetAlarmPointDataBase(), Project.AlarmPoints.get());
    EXPECT_EQ(alarm.AlarmPointIds(), (std::vector<int>{1, 2, 4}));
    for (const int id : {1, 2, 4})
        EXPECT_TRUE(Point(id).HasAlarmWindowId(window)) << id;
    EXPECT_FALSE(Point(3).HasAlarmWindowId(window));
    EXPECT_EQ(Project.Modified, 1);
    EXPECT_EQ(ListViewColumnTexts(Rows()),
              (std::vector<std::wstring>{L"Alpha", L"Pump", L"Valve"}));
}

// Delete needs a selected row; it unlinks each selected point both ways at
// once and drops its row.
TEST_F(AlarmDialogTest, DeleteUnlinksTheSelectedPoints)
{
    TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
    List(alarm, {1, 2, 3});
    const int window = alarm.GetAlarmWindowId();
    Open(alarm);
    {
        BalloonRecorder balloons;
        Press(*Dialog, IDB_ALARM_WINDOW_DELETE);
        balloons.ExpectOnlyError(Dialog->GetDlgItem(IDB_ALARM_WINDOW_DELETE), "Delete Entry",
                                 "You must select an entry to delete.");
        EXPECT_EQ(alarm.AlarmPointIds(), (std::vector<int>{1, 2, 3}));
    }
    AlarmDlgSelectRows(Rows(), {L"Pump", L"Mixer"});
    Press(*Dialog, IDB_ALARM_WINDOW_DELETE);
    EXPECT_EQ(alarm.AlarmPointIds(), (std::vector<int>{2}));
    EXPECT_FALSE(Point(1).HasAlarmWindowId(window));
    EXPECT_TRUE(Point(2).HasAlarmWindowId(window));
    EXPECT_FALSE(Point(3).HasAlarmWindowId(window));
    EXPECT_EQ(ListViewColumnTexts(Rows()), (std::vector<std::wstring>{L"Alpha"}));
}

// The font chooser starts on the window's font with screen fonts, existing
// fonts only and no script choice; OK gives the window the chosen font,
// Cancel keeps its own.
TEST_F(AlarmDialogTest, FontChooserReplacesTheFontOnOk)
{
    TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
    Open(alarm);
    const LOGFONTA original = alarm.GetFont()->GetLogFont();
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        DWORD flags = 0;
        std::string started;
        CommonDialogRecorder<owl::TChooseFontDialog> chooser(
            [&](owl::TChooseFontDialog::TData& data) {
                flags = data.Flags;
                started = data.LogFont.lfFaceName;
                std::strcpy(data.LogFont.lfFaceName, "Courier New");
                data.LogFont.lfHeight = -20;
                return accept ? IDOK : IDCANCEL;
            });
        Press(*Dialog, IDB_ALARM_WINDOW_FONT);
        ASSERT_EQ(chooser.Calls().size(), 1u);
        EXPECT_EQ(flags & (CF_SCREENFONTS | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL),
                  DWORD(CF_SCREENFONTS | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL));
        EXPECT_EQ(started, original.lfFaceName);
        const LOGFONTA now = alarm.GetFont()->GetLogFont();
        EXPECT_EQ(std::string(now.lfFaceName), accept ? "Courier New" : original.lfFaceName);
        EXPECT_EQ(now.lfHeight, accept ? -20 : original.lfHeight);
    }
}

// Each colour button edits its own colour of the window in place.
TEST_F(AlarmDialogTest, ColourButtonsEditTheirColours)
{
    TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
    const struct {
        int Button;
        TMMIColor TAlarm::*Color;
    } buttons[] = {{IDB_ALARM_WINDOW_ALARM_COLOR, &TAlarm::AlarmColor},
                   {IDB_ALARM_WINDOW_ACKED_COLOR, &TAlarm::AckColor},
                   {IDB_ALARM_WINDOW_NORMAL_COLOR, &TAlarm::NormalColor},
                   {IDB_ALARM_WINDOW_BACKGROUND_COLOR, &TAlarm::BackgroundColor},
                   {IDB_ALARM_WINDOW_SILENCED_COLOR, &TAlarm::SilencedColor},
                   {IDB_ALARM_WINDOW_WARNING_COLOR, &TAlarm::WarningColor}};
    Open(alarm);
    COLORREF chosen = RGB(10, 20, 30);
    CommonDialogRecorder<TColorDialog> chooser([&](TChooseColorData& data) {
        data.Choice.rgbResult = chosen;
        return IDOK;
    });
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.Button);
        std::vector<COLORREF> before;
        for (const auto& other : buttons)
            before.push_back((alarm.*other.Color).GetValue());
        chosen = RGB(10, 20, 30 + button.Button);
        Press(*Dialog, button.Button);
        for (std::size_t i = 0; i < std::size(buttons); ++i)
            EXPECT_EQ((alarm.*buttons[i].Color).GetValue(),
                      buttons[i].Button == button.Button ? chosen : before[i]);
    }
}

// Column Format... and Hot Keys... edit the window's own column format and
// hot keys.
TEST_F(AlarmDialogTest, ColumnFormatAndHotKeysEditTheWindow)
{
    TAlarm alarm(nullptr, 0, 0, 200, 100, 1);
    alarm.AckKey = {'A', 0};
    Open(alarm);
    ASSERT_NE(alarm.GetColumnFormat().IsShown(TAlarm::TColumn::Time), 0);
    {
        WhenShown format("Alarm Format", [](HWND dialog) {
            Click(GetDlgItem(dialog, IDX_COLUMN_TIME));
            Press(dialog, IDOK);
        });
        Press(*Dialog, IDB_ALARM_WINDOW_COLUMN_FORMAT);
        ASSERT_TRUE(format.Done());
    }
    EXPECT_EQ(alarm.GetColumnFormat().IsShown(TAlarm::TColumn::Time), 0);

    WhenShown keys("Alarm Hot Keys", [](HWND dialog) {
        Click(GetDlgItem(dialog, IDX_HOT_KEY_ACK_CTRL));
        Press(dialog, IDOK);
    });
    Press(*Dialog, IDB_ALARM_WINDOW_HOT_KEYS);
    ASSERT_TRUE(keys.Done());
    EXPECT_EQ(alarm.AckKey, (TAlarm::THotKey{'A', TAlarm::CtrlModifier}));
}

namespace {

// A draw window of the project, a child of a frame, holding one alarm
// window that lists points 1 and 2; the draw window's double click runs the
// real dialog, modeless, on its copy and answers as the case drives it.
class AlarmDialogDrawWindowTest : public AlarmDialogTest {
  protected:
    AlarmDialogDrawWindowTest()
    {
        EXPECT_TRUE(Frame.Create());
        Window = std::make_unique<TConDrawWindow>(&Frame, Properties.get());
        EXPECT_TRUE(Window->Create());
        Shown = new TAlarm(Window.get(), 10, 10, 300, 200, 1);
        Window->GetContents()->Add(Shown);
        List(*Shown, {1, 2}, Window.get());
        Window->GetSelection()->Add(Shown);
        Window->ClearModified();
    }
    ~AlarmDialogDrawWindowTest() override { Window->Destroy(); }

    // The double click, the dialog driven by the case on the copy; true
    // from the drive presses OK.
    void EditShown(const std::function<bool(TAlarmDialog&)>& drive)
    {
        Dialogs.EditControl = [&](TGraphic& working) {
            Dialog = std::make_unique<TAlarmDialog>(Window.get(), static_cast<TAlarm&>(working));
            EXPECT_TRUE(Dialog->Create());
            const bool ok = drive(*Dialog) && Dialog->CanClose();
            Dialog->Destroy();
            return ok;
        };
        Window->EditSelectionDynamicAttributes();
        ASSERT_EQ(Dialogs.ControlRuns, std::vector<std::string>{"alarm"});
    }

    // Every point names the shown window exactly when the window lists it.
    void ExpectPointsAgreeWithTheWindow()
    {
        const std::vector<int>& listed = Shown->AlarmPointIds();
        for (int id = 1; id <= 4; ++id) {
            const bool inList = std::find(listed.begin(), listed.end(), id) != listed.end();
            EXPECT_EQ(Point(id).HasAlarmWindowId(Shown->GetAlarmWindowId()), inList) << id;
        }
    }

    owl::TFrameWindow Frame{nullptr, "Alarm dialog screens"};
    std::unique_ptr<TWindowProperties> Properties = WindowPropertiesFor(L"Screen", 1);
    std::unique_ptr<TConDrawWindow> Window;
    TAlarm* Shown = nullptr;
    ScriptedDialogs Dialogs;
};

} // namespace

// Cancel after Add: the added points forget the window again; Cancel after
// Delete: the deleted points name it again. The window's list stays.
TEST_F(AlarmDialogDrawWindowTest, CancelLeavesPointsAndWindowAgreeing)
{
    const struct {
        const char* Name;
        std::function<void(TAlarmDialog&)> Edit;
    } edits[] = {
        {"add",
         [](TAlarmDialog& dialog) {
             AlarmDlgListAnswer chosen({L"Mixer", L"Valve"});
             Press(dialog, IDB_ALARM_WINDOW_ADD);
             EXPECT_TRUE(chosen.Done());
         }},
        {"delete",
         [](TAlarmDialog& dialog) {
             AlarmDlgSelectRows(dialog.GetDlgItem(IDC_ALARM_WINDOW_POINTS), {L"Pump", L"Alpha"});
             Press(dialog, IDB_ALARM_WINDOW_DELETE);
         }},
        {"delete then add back",
         [](TAlarmDialog& dialog) {
             AlarmDlgSelectRows(dialog.GetDlgItem(IDC_ALARM_WINDOW_POINTS), {L"Pump"});
             Press(dialog, IDB_ALARM_WINDOW_DELETE);
             AlarmDlgListAnswer chosen({L"Pump", L"Mixer"});
             Press(dialog, IDB_ALARM_WINDOW_ADD);
             EXPECT_TRUE(chosen.Done());
         }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.Name);
        Dialogs.ControlRuns.clear();
        EditShown([&](TAlarmDialog& dialog) {
            edit.Edit(dialog);
            return false;
        });
        EXPECT_EQ(Shown->AlarmPointIds(), (std::vector<int>{1, 2}));
        ExpectPointsAgreeWithTheWindow();
        EXPECT_EQ(Window->IsModified(), 0);
    }
}

// OK takes the copy's list over; the points name the window as it lists
// them, and the window's controls are made anew.
TEST_F(AlarmDialogDrawWindowTest, OkTakesTheEditedListOver)
{
    EditShown([](TAlarmDialog& dialog) {
        AlarmDlgSelectRows(dialog.GetDlgItem(IDC_ALARM_WINDOW_POINTS), {L"Pump"});
        Press(dialog, IDB_ALARM_WINDOW_DELETE);
        AlarmDlgListAnswer chosen({L"Valve"});
        Press(dialog, IDB_ALARM_WINDOW_ADD);
        EXPECT_TRUE(chosen.Done());
        return true;
    });
    EXPECT_EQ(Shown->AlarmPointIds(), (std::vector<int>{2, 4}));
    ExpectPointsAgreeWithTheWindow();
    EXPECT_NE(Window->IsModified(), 0);
    EXPECT_NE(Shown->GetListView(), nullptr);
}
