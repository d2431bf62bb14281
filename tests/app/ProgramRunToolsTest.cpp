// The drawing tools of the running configurator, chosen on the palette or
// with their keys: what they draw and place (ellipses, texts, alarm
// windows, trends, XY plots, SuperTrends with their charts and toolbars),
// the select tool's clicks and handles after a modal box, and what is
// saved and opened again.

#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "app/ToolBar.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/text/Enumerations.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/alarms/AlarmDialogIds.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/dialogs/editing/EditingDialogIds.h"
#include "shapes/Ellipse.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"
#include "support/LaunchedPrograms.h"
#include "support/TempFiles.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"
#include "trends/XYPlot.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testing_support::ReadWholeFile;

class ProgramRunTools : public ProgramRunFixture {};

namespace {

// The middle of the palette's button of the tool, on the screen.
POINT ToolButtonOnScreen(HWND palette, int toolCommand)
{
    const TToolBar layout(nullptr);
    POINT middle = {};
    for (int index = 0; index < layout.GetButtonCount(); ++index)
        if (layout.GetButtonCommand(index) == toolCommand) {
            const TMMIBitmap* button = layout.GetButton(index);
            middle = {(button->Left() + button->Right()) / 2,
                      (button->Top() + button->Bottom()) / 2};
        }
    return OnScreen(palette, middle);
}

// Where the tests place an alarm window or a chart: from one corner to the
// other, and a point inside.
constexpr POINT PlacedFrom = {60, 60};
constexpr POINT PlacedTo = {360, 260};
constexpr POINT PlacedInside = {200, 120};

// A click in the window gives it the keyboard; the tool's key chooses the
// tool, and a drag from PlacedFrom to PlacedTo places its graphic.
void PlaceWithToolKey(ProgramUser& user, HWND window, WORD key)
{
    ASSERT_EQ(user.WindowTakingClickAt(OnScreen(window, PlacedTo)), window);
    user_input::TypeKey(key);
    ASSERT_TRUE(user.Program().WaitForIdle());
    user_input::DragFromTo(window, PlacedFrom, PlacedTo);
}

// A new project at the path in front, its first window showing where the
// tests place, and the graphic of the tool's key placed there: the window;
// null, the failure told, when any of it did not come.
HWND PlaceInNewProject(ProgramUser& user, const std::string& path, WORD key)
{
    const HWND window = user.NewProjectInFront(path, {PlacedFrom, PlacedTo, PlacedInside});
    if (window == nullptr)
        return nullptr;
    PlaceWithToolKey(user, window, key);
    return testing::Test::HasFatalFailure() ? nullptr : window;
}

// The select tool and a click at the point select the graphic drawn where
// the program placed one, which its handle on the right edge shows; then
// Copy and Paste.
void CopyAndPasteWithAClick(ProgramUser& user, HWND window, TGraphic& drawn, POINT at)
{
    ASSERT_TRUE(user.Carry(CM_TOOL_SELECT));
    ASSERT_TRUE(ChooseWithAClick(window, at, HandleCentre(drawn, 4)))
        << "the click did not select the " << drawn.GetTypeLabel();
    ASSERT_TRUE(user.Carry(CM_COPY));
    ASSERT_TRUE(user.Carry(CM_PASTE));
}

} // namespace

// The palette stays above the frame that owns it: after a click into a draw
// window a click on a tool button reaches the palette and chooses the tool,
// which then draws in the window.
TEST_F(ProgramRunTools, KeepsThePaletteAboveTheFrameForClicksOnItsButtons)
{
    const std::string path = Folder.In("Line 1.UUI");
    WriteProject(path);
    {
        ProgramUser user(path);
        const HWND frame = user.Frame();
        ASSERT_NE(frame, nullptr);
        const HWND palette = user.WaitForPalette();
        ASSERT_NE(palette, nullptr);
        const HWND window = user.WaitForDrawWindow("Boiler");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(user.CaptionShows(path)) << "the project is open";

        ASSERT_EQ(user.WindowTakingClickAt(OnScreen(window, {200, 200})), window);
        EXPECT_TRUE(ComesAbove(palette, frame));

        EXPECT_EQ(user.WindowTakingClickAt(ToolButtonOnScreen(palette, CM_TOOL_ELLIPSE)), palette);
        // The release gives the frame the focus back; its activation stacks
        // the frame on top first and the palette over it after.
        EXPECT_TRUE(ComesAbove(palette, frame));
        PostDrag(window, {150, 150}, {210, 190});
        user.Choose(CM_SAVE_PROJECT);
        user.CloseAsksToSave();
    }

    TConProject project;
    ASSERT_EQ(project.Open(path.c_str(), nullptr), -1);
    TMMIDrawWindow* window = project.Drawings->First();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetWindowId(), 0) << "Boiler";
    window->LoadContents(true);
    ASSERT_NE(window->GetContents(), nullptr);
    ASSERT_EQ(window->GetContents()->GetCount(), 2) << "the rectangle and what was drawn";
    EXPECT_NE(dynamic_cast<const TEllipse*>(window->GetContents()->At(1)), nullptr);
}

// A text entry ended with Return or with Escape leaves the program as it
// was: the tool letter E and a drag draw an ellipse, and Ctrl+S saves the
// project with what was made.
TEST_F(ProgramRunTools, ShortcutsAndDragsWorkAfterTheTextBox)
{
    const struct {
        const char* Name;
        WORD EndKey;
        std::vector<std::string> Saved;
    } cases[] = {
        {"Return", VK_RETURN, {"label A1", "ellipse"}},
        {"Escape", VK_ESCAPE, {"ellipse"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Folder.In(std::string(c.Name) + ".UUI");
        const POINT click = {250, 150};
        const POINT from = {260, 200};
        const POINT to = {340, 260};
        ProgramUser user;
        const HWND window = user.NewProjectInFront(path, {click, from, to});
        ASSERT_NE(window, nullptr);

        user_input::TypeKey('T');
        user_input::ClickAt(window, click);
        const HWND box = user.WaitForDialog();
        ASSERT_NE(box, nullptr) << "the text box did not open";
        user_input::TypeText(L"A1");
        user_input::TypeKey(c.EndKey);
        ASSERT_TRUE(Closes(box));
        user.BringToFront();

        user_input::TypeKey('E');
        user_input::DragFromTo(window, from, to);
        user_input::TypeKey('S', true);
        const std::set<std::string> saved = {std::string(c.Name) + ".INI",
                                             std::string(c.Name) + ".UUI",
                                             std::string(c.Name) + ".W0000"};
        const auto wrote = [&] {
            const std::set<std::string> written = Folder.Entries();
            return std::includes(written.begin(), written.end(), saved.begin(), saved.end());
        };
        ASSERT_TRUE(ComesTrue(wrote, 10000)) << "Ctrl+S saved nothing";
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
        EXPECT_EQ(SavedGraphics(path, 0), c.Saved);
    }
}

// Grabbing a handle of a turned rectangle shows the message that it cannot
// be scaled; once the message is answered, a click on the rectangle selects
// it, so that the Delete key removes it, and Ctrl+S saves the window
// without it.
TEST_F(ProgramRunTools, AClickAfterTheScaleMessageSelects)
{
    const std::string path = Folder.In("Turned.UUI");
    WriteProject(path, 30);
    const std::vector<GraphicPlaces> places = SavedGraphicPlaces(path, 0);
    ASSERT_EQ(places.size(), 1u);
    const POINT centre = places[0].Centre;
    const POINT handle = places[0].Handle;

    ProgramUser user(path);
    ASSERT_NE(user.WaitForDrawWindow("Alarms"), nullptr);
    const HWND window = user.DrawWindowTitled("Boiler");
    ASSERT_NE(window, nullptr);
    user.BringToFront();
    ASSERT_TRUE(Exposed(window, centre));
    ASSERT_TRUE(Exposed(window, handle));

    ASSERT_TRUE(ChooseWithAClick(window, centre, handle)) << "the click did not select";
    user_input::MoveTo(window, handle);
    user_input::PressAt(window, handle);
    const HWND message = user.WaitForDialog("Unable to scale graphic(s)");
    ASSERT_NE(message, nullptr) << "the handle was not grabbed";
    user_input::ReleaseAt(window, handle);
    ASSERT_TRUE(user.Answer(message, IDOK)) << "the box did not take the click";

    const std::string windowFile = Folder.In("Turned.W0000");
    const std::string before = ReadWholeFile(windowFile);
    user_input::ClickAt(window, centre);
    user_input::TypeKey(VK_DELETE);
    user_input::TypeKey('S', true);
    EXPECT_TRUE(ComesTrue([&] { return ReadWholeFile(windowFile) != before; }, 10000))
        << "the window was not saved";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    EXPECT_EQ(SavedGraphics(path, 0), std::vector<std::string>{});
}

namespace {

// The written project (WriteProject) open in the program with Boiler in
// front: the palette and Boiler; null for either that did not come, the
// failure told.
struct OpenedBoiler {
    HWND Palette;
    HWND Window;
};

OpenedBoiler PaletteAndBoiler(ProgramUser& user)
{
    const HWND palette = user.WaitForPalette();
    EXPECT_NE(palette, nullptr) << "no palette";
    EXPECT_NE(user.WaitForDrawWindow("Alarms"), nullptr) << "the project did not open";
    const HWND window = user.DrawWindowTitled("Boiler");
    EXPECT_NE(window, nullptr) << "no Boiler";
    user.BringToFront();
    return {palette, window};
}

} // namespace

// The Scale Window tool asks first, in a box owned by the palette; while it
// is up neither the palette nor the frame takes input. A Close Project that
// still reaches the frame under the box (posted, as a command from
// elsewhere comes) leaves Yes nothing to scale: the program goes on without
// the project and ends as usual.
TEST_F(ProgramRunTools, ScaleWindowBoxOutlivesItsProjectHarmlessly)
{
    const std::string path = Folder.In("Scale.UUI");
    WriteProject(path);
    ProgramUser user(path);
    const OpenedBoiler opened = PaletteAndBoiler(user);
    const HWND palette = opened.Palette;
    const HWND window = opened.Window;
    ASSERT_TRUE(palette != nullptr && window != nullptr);
    ASSERT_EQ(user.WindowTakingClickAt(OnScreen(window, PlacedInside)), window);

    user.Choose(CM_TOOL_RESIZE);
    const HWND box = user.WaitForDialog("Scale Window Tool Selected");
    ASSERT_NE(box, nullptr) << "the tool asked nothing";
    user.ExpectModalOver(box, palette);

    user.Choose(CM_CLOSE_PROJECT);
    ASSERT_TRUE(ComesTrue([&] { return !IsWindow(window); })) << "the project did not close";
    ASSERT_TRUE(IsWindow(box));
    PostMessageA(box, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(Closes(box));
    EXPECT_TRUE(Handled(user.Frame())) << "the program did not come back from Yes";
    EXPECT_FALSE(user.CloseAsksToSave());
}

// While the Rotate dialog is up the palette takes no click, so the
// selection the dialog was opened for stays chosen and OK turns it.
TEST_F(ProgramRunTools, PaletteTakesNoClickUnderTheRotateDialog)
{
    const std::string path = Folder.In("Rotate.UUI");
    WriteProject(path);
    const std::vector<GraphicPlaces> places = SavedGraphicPlaces(path, 0);
    ASSERT_EQ(places.size(), 1u);
    ProgramUser user(path);
    const OpenedBoiler opened = PaletteAndBoiler(user);
    const HWND palette = opened.Palette;
    const HWND window = opened.Window;
    ASSERT_TRUE(palette != nullptr && window != nullptr);
    ASSERT_TRUE(Exposed(window, places[0].Centre));
    ASSERT_TRUE(ChooseWithAClick(window, places[0].Centre, places[0].Handle))
        << "the click did not select";

    user.Choose(CM_ROTATE_CLOCKWISE);
    const HWND rotate = user.WaitForDialog("Rotate Object");
    ASSERT_NE(rotate, nullptr);
    user.ExpectModalOver(rotate, user.Frame());
    EXPECT_FALSE(IsWindowEnabled(palette)) << "the palette takes input under the dialog";
    EXPECT_NE(user.WindowTakingClickAt(ToolButtonOnScreen(palette, CM_TOOL_ELLIPSE), 2000),
              palette);
    SetDlgItemTextA(rotate, IDE_ROTATE_DEGREES, "90");
    ASSERT_TRUE(user.Answer(rotate, IDOK));

    const std::string windowFile = Folder.In("Rotate.W0000");
    const std::string before = ReadWholeFile(windowFile);
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_NE(ReadWholeFile(windowFile), before) << "the turned rectangle was not saved";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    int angle = -1;
    EXPECT_TRUE(ReadSavedWindow(path, 0, [&angle](TPicture& contents) {
        if (contents.GetCount() == 1)
            angle = contents.At(0)->GetAngle();
    }));
    EXPECT_EQ(angle, 90);
}

namespace {

// The program's dialogs and boxes that show, in no order.
std::set<HWND> ShownDialogs(DWORD process)
{
    const std::vector<HWND> dialogs = testing_support::ProcessWindows(process, "#32770");
    return {dialogs.begin(), dialogs.end()};
}

} // namespace

// Under a modal list opened from the frame, a double click on a graphic of
// the draw window, the palette's keys and a click on its Scale Window tool
// open nothing: the list stays the one modal window up, and when it is
// answered the program goes on as before.
TEST_F(ProgramRunTools, InputUnderAModalListOpensNoSecondModalWindow)
{
    const std::string path = Folder.In("Chain.UUI");
    WriteProject(path);
    const std::vector<GraphicPlaces> places = SavedGraphicPlaces(path, 0);
    ASSERT_EQ(places.size(), 1u);
    ProgramUser user(path);
    const OpenedBoiler opened = PaletteAndBoiler(user);
    ASSERT_TRUE(opened.Palette != nullptr && opened.Window != nullptr);
    ASSERT_TRUE(Exposed(opened.Window, places[0].Centre));

    const HWND list = user.OpenDialog(CM_CONFIGURE_APPLICATIONS, nullptr);
    ASSERT_NE(list, nullptr) << "the Applications list did not open";
    user.ExpectModalOver(list, user.Frame());
    user_input::DoubleClickAt(opened.Window, places[0].Centre);
    for (const WORD key : {WORD('Z'), WORD('S'), WORD('R')})
        user_input::TypeKey(key);
    EXPECT_FALSE(user.ChooseToolOnPalette(CM_TOOL_RESIZE)) << "the palette took a click";
    const DWORD process = user.Program().GetProcessId();
    EXPECT_FALSE(ComesTrue([&] { return ShownDialogs(process) != std::set<HWND>{list}; }, 3000))
        << "a second dialog or box came up under the list";

    ASSERT_TRUE(user.Answer(list, IDCANCEL));
    EXPECT_TRUE(ShownDialogs(process).empty());
    EXPECT_TRUE(Handled(user.Frame()));
    EXPECT_FALSE(user.CloseAsksToSave()) << "the input under the list changed the project";
}

namespace {

// The alarm windows of the saved project's window 0: their window ids and
// sizes, and whether they show the Summary view with the default line
// limit and no points.
struct SavedAlarmWindow {
    int Id;
    int Width;
    int Height;
    bool Defaults;
    bool operator==(const SavedAlarmWindow&) const = default;
};

std::vector<SavedAlarmWindow> SavedAlarmWindows(const std::string& path)
{
    std::vector<SavedAlarmWindow> found;
    const bool read = ReadSavedWindow(path, 0, [&found](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents))
            if (const auto* alarm = dynamic_cast<const TAlarm*>(graphic))
                found.push_back({alarm->GetAlarmWindowId(), alarm->Width(), alarm->Height(),
                                 alarm->GetView() == TAlarm::SummaryView
                                     && alarm->GetMaxLines() == TAlarm::DefaultMaxLines
                                     && alarm->AlarmPointIds().empty()});
    });
    EXPECT_TRUE(read) << "the saved window cannot be read";
    return found;
}

std::size_t AlarmListsOn(HWND window)
{
    return ChildWindowsOfClass(window, "SysListView32").size();
}

} // namespace

// The alarm tool, chosen with its key, draws an alarm window with its list
// view of seven columns and its two buttons; a click on its list selects
// it, and Copy and Paste give the copy the next alarm-window id. Saved, both
// keep their ids and fields, and the program opens them again with their
// controls.
TEST_F(ProgramRunTools, DrawsAnAlarmWindowWhoseCopyGetsTheNextIdAndSavesBoth)
{
    const std::string path = Folder.In("Alarms.UUI");
    {
        ProgramUser user;
        const HWND window = PlaceInNewProject(user, path, 'A');
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ComesTrue([&] { return AlarmListsOn(window) == 1; }))
            << "the alarm tool drew no alarm window";
        const HWND list = ChildWindowsOfClass(window, "SysListView32").front();
        const auto header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
        EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 7);
        std::vector<std::wstring> buttons;
        for (const HWND button : ChildWindowsOfClass(window, "Button"))
            buttons.push_back(testing_support::WideTextOf(button));
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, (std::vector<std::wstring>{L"Acknowledge", L"Acknowledge All"}));

        TAlarm drawn(nullptr, PlacedFrom.x, PlacedFrom.y, PlacedTo.x, PlacedTo.y, 1);
        ASSERT_NO_FATAL_FAILURE(CopyAndPasteWithAClick(user, window, drawn, PlacedInside));
        EXPECT_TRUE(ComesTrue([&] { return AlarmListsOn(window) == 2; })) << "the copy has no list";
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    }
    EXPECT_EQ(SavedAlarmWindows(path),
              (std::vector<SavedAlarmWindow>{{1, 300, 200, true}, {2, 300, 200, true}}));

    ProgramUser user(path);
    const HWND window = user.WaitForDrawWindow("(Untitled)");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ComesTrue([&] { return AlarmListsOn(window) == 2; }))
        << "the alarm windows did not come back with their lists";
    EXPECT_FALSE(user.CloseAsksToSave());
    EXPECT_EQ(SavedAlarmWindows(path),
              (std::vector<SavedAlarmWindow>{{1, 300, 200, true}, {2, 300, 200, true}}));
}

namespace {

// A project of Boiler and the Controller Status points "Pump" and "Valve",
// written as the program writes one.
void WriteProjectWithPoints(const std::string& path)
{
    const auto project = ProjectOfBoilerWith(path, new TRectangle(10, 10, 40, 30, 1));
    for (const wchar_t* name : {L"Pump", L"Valve"}) {
        auto* point = new TAlarmPoint(0);
        point->SetType(TTagValueKind::Controller);
        point->SetWideName(name);
        project->AlarmPoints->AddAlarmPoint(point);
    }
    EXPECT_NE(project->WriteProjectFile(), 0);
}

// The double click on the alarm window's list opens its configuration;
// Add... chooses "Pump", the first row of the point list, and OK there and
// in the configuration take it.
void AddPumpByDoubleClick(ProgramUser& user, HWND window, POINT inList)
{
    ASSERT_TRUE(user.Carry(CM_TOOL_SELECT));
    user_input::DoubleClickAt(window, inList);
    const HWND dialog = user.WaitForDialog("Alarm Configuration");
    ASSERT_NE(dialog, nullptr) << "the double click opened no alarm configuration";
    ClickControl(dialog, IDB_ALARM_WINDOW_ADD);
    const HWND list = user.WaitForDialog("Alarm Points");
    ASSERT_NE(list, nullptr) << "Add opened no point list";
    const HWND rows = GetDlgItem(list, IDC_ALARM_POINT_LIST);
    ASSERT_EQ(SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0), 2);
    ASSERT_NO_FATAL_FAILURE(ClickReportRow(rows, 0));
    ASSERT_TRUE(ComesTrue([&] { return SelectedRow(rows) == 0; }));
    ASSERT_TRUE(ClickToClose(list, IDOK)) << "the point list refused its OK";
    ASSERT_TRUE(ComesTrue([&] {
        return SendDlgItemMessageA(dialog, IDC_ALARM_WINDOW_POINTS, LVM_GETITEMCOUNT, 0, 0) == 1;
    })) << "the configuration lists no point";
    ASSERT_TRUE(user.Answer(dialog, IDOK)) << "the configuration refused its OK";
}

} // namespace

// On a generated project with two points, the Alarm tool draws an alarm
// window; a double click on it opens its configuration, whose Add... takes
// "Pump" from the point list; OK in both. Configure > Event Log... and
// Sounds... open and take OK; then Save. Read again, the alarm window lists
// the point and the point names the alarm window.
TEST_F(ProgramRunTools, AddsAPointToADrawnAlarmWindowAndSavesBothLinked)
{
    const std::string path = Folder.In("Plant.UUI");
    ASSERT_NO_FATAL_FAILURE(WriteProjectWithPoints(path));
    {
        ProgramUser user(path);
        const HWND window = user.OpenedWindowInFront("Boiler");
        ASSERT_NE(window, nullptr);
        for (const POINT& point : {PlacedFrom, PlacedTo, PlacedInside})
            ASSERT_TRUE(ComesTrue([&] { return Exposed(window, point); }));
        ASSERT_NO_FATAL_FAILURE(PlaceWithToolKey(user, window, 'A'));
        ASSERT_TRUE(ComesTrue([&] { return AlarmListsOn(window) == 1; }))
            << "the alarm tool drew no alarm window";
        ASSERT_NO_FATAL_FAILURE(AddPumpByDoubleClick(user, window, PlacedInside));
        for (const auto& [command, caption] :
             {std::pair{CM_CONFIGURE_EVENT_LOG, "Event Log Configuration"},
              std::pair{CM_CONFIGURE_SOUNDS, "Sounds"}}) {
            const HWND dialog = user.OpenDialog(command, caption);
            ASSERT_NE(dialog, nullptr) << "no dialog \"" << caption << "\"";
            ASSERT_TRUE(user.Answer(dialog, IDOK)) << "\"" << caption << "\" refused its OK";
        }
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    }

    std::vector<std::pair<int, std::vector<int>>> alarms;
    ASSERT_TRUE(ReadSavedWindow(path, 0, [&alarms](TPicture& contents) {
        for (TGraphic* graphic : MembersOf(contents))
            if (const auto* alarm = dynamic_cast<const TAlarm*>(graphic))
                alarms.emplace_back(alarm->GetAlarmWindowId(), alarm->AlarmPointIds());
    }));
    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TAlarmPoint* pump = reopened.AlarmPoints->FindByName(L"Pump");
    const TAlarmPoint* valve = reopened.AlarmPoints->FindByName(L"Valve");
    ASSERT_NE(pump, nullptr);
    ASSERT_NE(valve, nullptr);
    ASSERT_EQ(alarms.size(), 1u) << "the saved window holds no alarm window";
    EXPECT_EQ(alarms[0].second, std::vector<int>{pump->GetId()});
    EXPECT_EQ(pump->GetAlarmWindowIds(), std::vector<int>{alarms[0].first});
    EXPECT_TRUE(valve->GetAlarmWindowIds().empty());
}

namespace {

// The ids of the SuperTrends on the saved project's window 0, bottom to
// top, and of the SuperTrend manager's copies, in their order.
struct SavedSuperTrendIds {
    std::vector<int> OnWindow;
    std::vector<int> Registered;
};

SavedSuperTrendIds ReadSavedSuperTrendIds(const std::string& path)
{
    SavedSuperTrendIds saved;
    TConProject project;
    EXPECT_EQ(project.Open(path.c_str(), nullptr), -1) << "the saved project cannot be read";
    for (int i = 0; i < project.SuperTrendMgr->GetCount(); ++i)
        saved.Registered.push_back(project.SuperTrendMgr->At(i)->GetSuperTrendId());
    for (int i = 0; i < project.Drawings->Count(); ++i) {
        TMMIDrawWindow* window = project.Drawings->At(i);
        if (window->GetWindowId() != 0)
            continue;
        window->LoadContents(true);
        if (window->GetContents() != nullptr)
            for (TGraphic* graphic : MembersOf(*window->GetContents()))
                if (const auto* trend = dynamic_cast<const TSuperTrend*>(graphic))
                    saved.OnWindow.push_back(trend->GetSuperTrendId());
    }
    return saved;
}

// The SuperTrends' toolbars on the draw window: a placed SuperTrend's pens
// keep their own scales, so each toolbar has its pen chooser.
std::size_t SuperTrendToolbarsOn(HWND window)
{
    return ChildWindowsOfClass(window, "ComboBoxEx32").size();
}

} // namespace

// The SuperTrend tool, chosen with its key, places a SuperTrend with its
// toolbar; saved, the window holds it with id 0 and the SuperTrend manager
// one copy. Opened again, a click selects it, and Copy and Paste give the
// copy id 1; after Save, and again after the copy is deleted and brought
// back by Undo, the window and the manager hold both, once each.
TEST_F(ProgramRunTools, PlacesASuperTrendWhoseCopyGetsTheNextIdAndSavesBoth)
{
    const std::string path = Folder.In("SuperTrends.UUI");
    {
        ProgramUser user;
        const HWND window = PlaceInNewProject(user, path, 'Y');
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 1; }))
            << "the SuperTrend tool placed no SuperTrend";
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    }
    SavedSuperTrendIds saved = ReadSavedSuperTrendIds(path);
    EXPECT_EQ(saved.OnWindow, std::vector<int>{0});
    EXPECT_EQ(saved.Registered, std::vector<int>{0});

    {
        ProgramUser user(path);
        const HWND window = user.WaitForDrawWindow("(Untitled)");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 1; }))
            << "the SuperTrend came back without its toolbar";
        user.BringToFront();
        ASSERT_TRUE(Exposed(window, PlacedInside));
        TSuperTrend drawn(PlacedFrom.x, PlacedFrom.y, PlacedTo.x, PlacedTo.y, 1);
        ASSERT_NO_FATAL_FAILURE(CopyAndPasteWithAClick(user, window, drawn, PlacedInside));
        EXPECT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 2; }))
            << "the copy has no toolbar";
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        // The pasted copy, still selected, deleted and brought back.
        ASSERT_TRUE(user.Carry(CM_DELETE));
        EXPECT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 1; }))
            << "Delete left the copy's toolbar";
        ASSERT_TRUE(user.Carry(CM_UNDO));
        EXPECT_TRUE(ComesTrue([&] { return SuperTrendToolbarsOn(window) == 2; }))
            << "Undo did not bring the copy's toolbar back";
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    }
    saved = ReadSavedSuperTrendIds(path);
    EXPECT_EQ(saved.OnWindow, (std::vector<int>{0, 1}));
    EXPECT_EQ(saved.Registered, (std::vector<int>{0, 1}))
        << "placing, pasting, undoing a delete and saves keep one copy of each";
}

namespace {

// The corners of a graphic.
std::vector<int> ChartCornersOf(const TGraphic& graphic)
{
    return {graphic.Left(), graphic.Top(), graphic.Right(), graphic.Bottom()};
}

} // namespace

// A trend and an XY plot drawn with their tools save with their window, the
// project file holds the trend's copy, and both come back with their
// corners and titles, in this process and in the program.
TEST_F(ProgramRunTools, SavesATrendAndAnXYPlotDrawnWithTheirToolsAndOpensThemAgain)
{
    const std::string path = Folder.In("Plant.UUI");
    SaveNewProjectDrawnWith(Folder, path, [](ProgramUser& user, HWND window) {
        user.DrawWithTool(window, CM_TOOL_TREND, {20, 20}, {220, 140});
        user.DrawWithTool(window, CM_TOOL_XY_PLOT, {240, 20}, {500, 220});
    });

    {
        TConProject project;
        ASSERT_EQ(project.Open(path.c_str(), nullptr), -1);
        ASSERT_EQ(project.TrendMgr->GetCount(), 1);
        EXPECT_EQ(ChartCornersOf(*project.TrendMgr->At(0)), (std::vector<int>{20, 20, 220, 140}));
    }
    const bool read = ReadSavedWindow(path, 0, [](TPicture& contents) {
        ASSERT_EQ(contents.GetCount(), 2);
        const auto* trend = dynamic_cast<const TTrend*>(contents.At(0));
        const auto* plot = dynamic_cast<const TXYPlot*>(contents.At(1));
        ASSERT_NE(trend, nullptr);
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(ChartCornersOf(*trend), (std::vector<int>{20, 20, 220, 140}));
        EXPECT_STREQ(trend->GetTitle().GetText(), L"Example Trend");
        EXPECT_EQ(trend->GetWindowId(), 0);
        EXPECT_EQ(ChartCornersOf(*plot), (std::vector<int>{240, 20, 500, 220}));
        EXPECT_STREQ(plot->GetTitle().GetText(), L"X Axis = <customize>. Y Axis = <customize>");
        EXPECT_EQ(plot->GetWindowId(), 0);
    });
    EXPECT_TRUE(read);

    ExpectReopensInTheProgram(path);
}

namespace {

// Whether the screen comes to show, within ten seconds, some pixels of the
// colour in the area of the window's client area.
bool ChartAreaComesToShow(HWND window, RECT client, COLORREF colour)
{
    return ComesTrue([&] { return PixelsShown(window, client, colour) > 0; }, 10000);
}

} // namespace

// A SuperTrend placed where the window was white shows its chart there: the
// black plot area with its grey grid lines.
TEST_F(ProgramRunTools, PlacedSuperTrendShowsItsChart)
{
    const std::string path = Folder.In("SuperTrendChart.UUI");
    ProgramUser user;
    const HWND window = user.NewProjectInFront(path, {PlacedFrom, PlacedTo, PlacedInside});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ComesToShow(window, PlacedInside, RGB(255, 255, 255)));
    ASSERT_NO_FATAL_FAILURE(PlaceWithToolKey(user, window, 'Y'));
    const RECT plot = {120, 80, 300, 160};
    EXPECT_TRUE(ChartAreaComesToShow(window, plot, RGB(0, 0, 0))) << "no black plot area";
    EXPECT_TRUE(ChartAreaComesToShow(window, plot, RGB(128, 128, 128))) << "no major grid line";
    EXPECT_TRUE(ChartAreaComesToShow(window, plot, RGB(64, 64, 64))) << "no minor grid line";
    EXPECT_TRUE(user.CloseAsksToSave()) << "the placed SuperTrend is not saved";
}

namespace {

// One SuperTrend's toolbar on the draw window: its twelve buttons and the
// pen chooser (id 9998) beside the Zoom Pen button (id 9999).
bool HoldsOneSuperTrendToolbar(HWND window)
{
    const HWND chooser = GetDlgItem(window, TSuperTrend::PenChooserId);
    const HWND zoomPen = GetDlgItem(window, TSuperTrend::ZoomPenId);
    return ChildWindowsOfClass(window, "Button").size() == 12
        && ChildWindowsOfClass(window, "ComboBoxEx32") == std::vector<HWND>{chooser}
    && zoomPen != nullptr && testing_support::WideTextOf(zoomPen) == L"?";
}

// Whether a patch of the window's client area, as the screen shows it, is
// mostly black with a grey grid line across it. The chart's time lines
// stand where the clock had them when it was placed, so that any one column
// may run along one of them; the patch spans several of the gaps between
// them. A window of another test that covers the patch is sent behind the
// frame first.
bool ShowsBlackChartWithGreyGrid(ProgramUser& user, HWND window, RECT patch)
{
    const POINT middle = {(patch.left + patch.right) / 2, (patch.top + patch.bottom) / 2};
    if (!Exposed(window, {patch.left, patch.top}) || !Exposed(window, middle)
        || !Exposed(window, {patch.right - 1, patch.bottom - 1}))
        user.BringToFront();
    const int pixels = (patch.right - patch.left) * (patch.bottom - patch.top);
    return PixelsShown(window, patch, RGB(128, 128, 128)) > 0
        && PixelsShown(window, patch, RGB(0, 0, 0)) > pixels / 2;
}

RECT SuperTrendControlPlace(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

} // namespace

// The SuperTrend tool places a SuperTrend with its black chart, grey grid
// lines across it, and its toolbar of 13 controls along its bottom;
// selected, an arrow key moves it and the controls with it; saved and
// opened again, the toolbar is back where it was.
TEST_F(ProgramRunTools, ShowsASuperTrendsToolbarThatFollowsItsMovesAndComesBack)
{
    const std::string path = Folder.In("SuperTrendToolbar.UUI");
    RECT moved{};
    {
        ProgramUser user;
        const HWND window = PlaceInNewProject(user, path, 'Y');
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ComesTrue([&] { return HoldsOneSuperTrendToolbar(window); }))
            << "the SuperTrend has no toolbar of 13 controls";
        ASSERT_TRUE(ComesTrue([&] {
            return ShowsBlackChartWithGreyGrid(
                user, window,
                {PlacedInside.x - 20, PlacedFrom.y + 5, PlacedInside.x + 20, PlacedTo.y - 60});
        })) << "the chart is not drawn where the window was white";
        const HWND zoomPen = GetDlgItem(window, TSuperTrend::ZoomPenId);
        // 300 wide, the strip has two rows of 44 below the plot, Zoom Pen
        // in the second. The controls are made first and placed after, so
        // another process can see them between the two.
        EXPECT_TRUE(ComesTrue([&] {
            return SuperTrendControlPlace(zoomPen).top == PlacedTo.y - 44 + 28;
        })) << "the toolbar lies in the strip below the plot";
        const RECT placed = SuperTrendControlPlace(zoomPen);

        TSuperTrend drawn(PlacedFrom.x, PlacedFrom.y, PlacedTo.x, PlacedTo.y, 1);
        ASSERT_TRUE(user.Carry(CM_TOOL_SELECT));
        ASSERT_TRUE(ChooseWithAClick(window, PlacedInside, HandleCentre(drawn, 4)))
            << "the click did not select the SuperTrend";
        user_input::TypeKey(VK_RIGHT);
        ASSERT_TRUE(ComesTrue([&] { return SuperTrendControlPlace(zoomPen).left > placed.left; }))
            << "the controls stayed behind";
        moved = SuperTrendControlPlace(zoomPen);
        EXPECT_EQ(moved.top, placed.top);
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    }
    ProgramUser user(path);
    const HWND window = user.WaitForDrawWindow("(Untitled)");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ComesTrue([&] { return HoldsOneSuperTrendToolbar(window); }))
        << "the SuperTrend came back without its toolbar";
    const HWND zoomPen = GetDlgItem(window, TSuperTrend::ZoomPenId);
    EXPECT_TRUE(ComesTrue([&] {
        const RECT reopened = SuperTrendControlPlace(zoomPen);
        return reopened.left == moved.left && reopened.top == moved.top;
    })) << "the toolbar did not come back where it was";
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
}
