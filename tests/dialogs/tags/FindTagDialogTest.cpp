// The Find Tag dialog driven as the user drives it, modeless under its own
// frame: report mode's results file and closing message, highlight mode's
// stops and fresh starts, what never matches, the results file in hostile
// folders, the install of what a list dialog's OK accepted, the lists
// holding edits that nothing closes unasked, the engines following the
// project's, and a dialog that owns itself closed during its search.

#include "dialogs/tags/FindTagDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dialogs/tags/FindListDialogs.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessA.h"
#include "logs/FileAccessDOValue.h"
#include "owl/FrameWindow.h"
#include "owl/Window.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/dialogs/tags/FindTagDialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/TimerTag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrend.h"

#include "support/ActiveWindowFrame.h"
#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testing_support::BoundTag;
using testing_support::Choose;
using testing_support::Click;
using testing_support::Press;
using testing_support::TagTextEngines;
using testing_support::TempFolder;

namespace {

constexpr int PlantEngine = TagTextEngines::PlantId;
// Two objects whose ids, folded with their item types into one number as
// type x 20000 + id, would wrap to the same value.
constexpr int HighId = 2147483640;
constexpr int FoldedTwinId = HighId - 20000;

using Bytes = std::string;

Bytes Utf16(const std::wstring& text)
{
    return Bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::wstring Texts(const std::vector<TMessageBoxCall>& calls)
{
    std::wstring texts;
    for (const TMessageBoxCall& call : calls)
        texts += call.Text + L"|";
    return texts;
}

// A list dialog of the tests: records what it was asked to select and how
// often it was brought forward, holds edits in its controls when the test
// says so, and closes with OK when the test presses it.
struct FakeListDialog : TFindListDialog {
    explicit FakeListDialog(Object& list) : List(list) {}
    void SelectItem(int item) override { Selected.push_back(item); }
    bool IsOpen() const override { return Open; }
    bool HoldsUnlistedEdits() const override { return Unlisted; }
    void BringForward() override { ++BroughtForward; }
    void Close() override { Open = false; }
    void PressOk()
    {
        Open = false;
        TellAccepted();
    }
    Object& List;
    std::vector<int> Selected;
    bool Open = true;
    bool Unlisted = false;
    int BroughtForward = 0;
};

// The text of the list box's selected entry; empty for none.
std::string SelectedEntry(HWND list)
{
    const auto entry = int(SendMessageA(list, LB_GETCURSEL, 0, 0));
    if (entry < 0)
        return "";
    std::string text(std::size_t(SendMessageA(list, LB_GETTEXTLEN, WPARAM(entry), 0)) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, WPARAM(entry), LPARAM(text.data()));
    text.resize(text.size() - 1);
    return text;
}

// A list dialog that adds each item it is asked to select to a log that
// outlives it: each press closes the dialog of the last one and opens
// another.
struct RecordingListDialog : FakeListDialog {
    RecordingListDialog(Object& list, std::vector<int>& selected)
        : FakeListDialog(list), Log(selected)
    {}
    void SelectItem(int item) override { Log.push_back(item); }
    std::vector<int>& Log;
};

class FindTagDialogTest : public testing::Test {
  protected:
    FindTagDialogTest()
    {
        project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        Engines.AddObject(PlantEngine, "LEVEL", 10, itInteger);
        Engines.AddObject(PlantEngine, "FLOW", 11, itFloat);
        Engines.AddObject(PlantEngine, "HIGH", HighId, itNull);
        Engines.AddObject(PlantEngine, "TWIN", FoldedTwinId, itInteger);
        Engines.AddObject(PlantEngine, "ANALOG_OUTPUT_CARD_OF_THE_SECOND_BOILER_HOUSE", 12,
                          itHighDensityAnalogOutput);
    }
    ~FindTagDialogTest() override
    {
        SetMainFrameHandle(nullptr);
        SetFoundListInstaller(nullptr);
    }

    void SetUp() override
    {
        ASSERT_TRUE(Frame.Create());
        ShowWindow(Frame.GetHandle(), SW_SHOWNOACTIVATE);
        SetMainFrameHandle(Frame.GetHandle());
        SetFoundListInstaller([this](TProjectList list, std::unique_ptr<Object> clone) {
            Installs.emplace_back(list, std::move(clone));
        });
    }

    // A window of the project, created hidden with its contents kept in
    // memory: it has no file to read them from again.
    TConDrawWindow& AddWindow(const wchar_t* title, int id)
    {
        const auto properties = testing_support::WindowPropertiesFor(title, id);
        properties->AlwaysInMemory = 1;
        auto* window = new TConDrawWindow(&Frame, properties.get());
        window->MarkContentsLoaded();
        EXPECT_TRUE(window->Create());
        project.Drawings->Add(window);
        return *window;
    }

    // A rectangle at (x, y) whose Visibility attribute holds the tag.
    static TRectangle* Bound(int x, int y, TTag* tag)
    {
        auto* rectangle = new TRectangle(x, y, x + 20, y + 10, 1);
        auto* visibility = new TDynAttrVisibleBlink;
        visibility->SetTag(tag);
        rectangle->GetOrCreateInterface().SetEngineAttr(visibility);
        return rectangle;
    }
    static TRectangle* Bound(int x, int y, const char* name, int id, int type = itInteger)
    {
        return Bound(x, y, BoundTag(PlantEngine, type, name, id).release());
    }

    TAlarmPoint& AddAlarmPoint(int id, const wchar_t* name, const char* tagName, int objectId,
                               int type)
    {
        auto* point = testing_support::NewAlarmPoint(
            id, BoundTag(PlantEngine, type, tagName, objectId).release());
        point->SetWideName(name);
        testing_support::AddWithItsId(*project.AlarmPoints, point);
        return *point;
    }

    // A list of one window manager, id 4, triggered by «LEVEL».
    void InstallWindowManager()
    {
        project.WindowManagers.Install(std::make_unique<TWindowManagerList>());
        auto* manager = new TWindowManager;
        manager->SetId(4);
        manager->GetTrigger()->SetTag(BoundTag(PlantEngine, itInteger, "LEVEL", 10).release());
        project.WindowManagers->Add(manager);
    }

    // A sound of the given id started by «FLOW» or «LEVEL», stopped by
    // «LEVEL» or after its play count.
    void AddSound(const wchar_t* name, int id, const char* start, int stopMode)
    {
        auto* item = new TSoundItem;
        item->SetName(name);
        item->SetId(static_cast<std::uint32_t>(id));
        item->SetStopMode(stopMode);
        const bool level = std::string(start) == "LEVEL";
        item->GetTrigger(TSoundItem::StartTriggerKey)
            ->SetTag(BoundTag(PlantEngine, level ? itInteger : itFloat, start, level ? 10 : 11)
                         .release());
        item->GetTrigger(TSoundItem::StopTriggerKey)
            ->SetTag(BoundTag(PlantEngine, itInteger, "LEVEL", 10).release());
        project.Sounds->Add(item);
    }

    // A snapshot of the id whose start trigger is «LEVEL» or «FLOW».
    void AddSnapshot(int id, const char* trigger)
    {
        auto* snapshot = new TSnapshotDO;
        snapshot->SetName((L"SS" + std::to_wstring(id)).c_str());
        snapshot->SetSnapshotId(id);
        const bool level = std::string(trigger) == "LEVEL";
        snapshot->GetOrCreateInterface().SetOtherObject(new TTrigger(TSnapshotDO::StartTriggerKey));
        snapshot->GetInterface()
            ->GetOtherObject(TSnapshotDO::StartTriggerKey)
            ->SetTag(BoundTag(PlantEngine, level ? itInteger : itFloat, trigger, level ? 10 : 11)
                         .release());
        project.Snapshots->Add(snapshot);
    }

    std::unique_ptr<TFindTagDialog> Open()
    {
        auto dialog = std::make_unique<TFindTagDialog>(&Frame, [] {});
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    // The kind's list dialogs are fakes, Shown the last one made; a dialog
    // opened, «LEVEL» sought in highlight mode where the check box says,
    // and Find Next pressed.
    std::unique_ptr<TFindTagDialog> FindNextInFakeList(TFindListKind kind, int check)
    {
        Shown = nullptr;
        SetFindListDialogFactory(kind, [this](owl::TWindow*, Object& list) {
            auto dialog = std::make_unique<FakeListDialog>(list);
            Shown = dialog.get();
            return dialog;
        });
        auto dialog = Open();
        Prepare(*dialog, "LEVEL", {check}, true);
        Press(*dialog, IDB_FIND_NEXT);
        return dialog;
    }

    // Engine «PLANT» and the tag chosen, where to look ticked, the mode set.
    static void Prepare(TFindTagDialog& dialog, const char* tag, std::vector<int> kinds,
                        bool highlight, bool showReport = false)
    {
        Choose(dialog.GetHandle(), IDL_FIND_ENGINES, "PLANT");
        Choose(dialog.GetHandle(), IDL_FIND_TAGS, tag);
        for (const int kind : kinds)
            Click(dialog.GetDlgItem(kind));
        if (!highlight)
            Click(dialog.GetDlgItem(IDX_FIND_HIGHLIGHT));
        if (showReport)
            Click(dialog.GetDlgItem(IDX_FIND_SHOW_REPORT));
    }

    std::string Results() const
    {
        return testing_support::ReadWholeFile(Folder.In("FindTagResults.txt"));
    }

    static Bytes Header(const std::wstring& tag)
    {
        return Utf16(L"Find Tag Results for: PLANT:" + tag + L"\r\n\r\n");
    }

    TempFolder Folder{"find tag results"};
    owl::TFrameWindow Frame{nullptr, "Daskel Configurator"};
    testing_support::ActiveWindowFrame EditorFrameStandIn;
    testing_support::ScopedSingleton<TEditorFrame, EditorFrame, SetEditorFrame> Registered{
        EditorFrameStandIn};
    TConProject project;
    TagTextEngines Engines;
    LaunchRecorder Launches;
    // What the lists' OKs handed to the install, in order.
    std::vector<std::pair<TProjectList, std::unique_ptr<Object>>> Installs;
    FakeListDialog* Shown = nullptr;
};

} // namespace

// Choosing the engine lists its tags of every item type, the first and the
// last included, and widens the list for its longest name.
TEST_F(FindTagDialogTest, TheTagListHoldsEveryItemType)
{
    const auto dialog = Open();
    Choose(dialog->GetHandle(), IDL_FIND_ENGINES, "PLANT");
    const HWND tags = dialog->GetDlgItem(IDL_FIND_TAGS);
    for (const char* name : {"HIGH", "LEVEL", "FLOW", "TWIN",
                             "ANALOG_OUTPUT_CARD_OF_THE_SECOND_BOILER_HOUSE"})
        EXPECT_NE(SendMessageA(tags, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name)), LB_ERR) << name;
    EXPECT_EQ(SendMessageA(tags, LB_GETCOUNT, 0, 0), 5);
    RECT client = {};
    GetClientRect(tags, &client);
    EXPECT_GT(SendMessageA(tags, LB_GETHORIZONTALEXTENT, 0, 0), client.right);
}

// With no kind checked a search writes the header alone, byte for byte,
// and finishes; with Show Report off nothing is started.
TEST_F(FindTagDialogTest, NothingCheckedWritesTheHeaderAlone)
{
    AddWindow(L"Boiler", 1).GetContents()->Add(Bound(5, 5, "LEVEL", 10));
    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {}, false);
    const MessageBoxRecorder boxes;
    Press(*dialog, IDB_FIND_NEXT);

    EXPECT_EQ(Results(), Header(L"LEVEL"));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Finished Searching");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Daskel Configurator");
    EXPECT_TRUE(Launches.Calls().empty());
}

// A dialog that owns itself and is closed by a message its search pumps is
// deleted once the search, which goes on to its end, is done.
TEST_F(FindTagDialogTest, ADialogClosedDuringItsSearchIsDeletedAfterIt)
{
    AddWindow(L"Boiler", 1).GetContents()->Add(Bound(5, 6, "LEVEL", 10));
    AddWindow(L"Pumps", 2);
    const std::size_t before = owl::TWindow::LiveObjects();
    HWND shown = nullptr;
    std::size_t whileSearching = 0;
    int pauses = 0;
    TFindTagDialog::OpenModeless(&Frame, [&] {
        if (++pauses != 1)
            return;
        Press(shown, IDOK);
        for (int round = 0; round < 5; ++round) {
            testing_support::Pump();
            Sleep(20);
        }
        whileSearching = owl::TWindow::LiveObjects();
    });
    for (const HWND window : testing_support::ThreadWindows(GetCurrentThreadId()))
        if (GetWindow(window, GW_OWNER) == Frame.GetHandle()
            && GetDlgItem(window, IDB_FIND_NEXT) != nullptr)
            shown = window;
    auto* dialog = dynamic_cast<TFindTagDialog*>(owl::TWindow::GetWindowPtr(shown));
    ASSERT_NE(dialog, nullptr);
    const std::size_t open = owl::TWindow::LiveObjects();
    Prepare(*dialog, "LEVEL", {IDX_FIND_WINDOWS}, false);
    const MessageBoxRecorder boxes;
    Press(shown, IDB_FIND_NEXT);

    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(whileSearching, open) << "deleted while its search ran";
    EXPECT_EQ(Results(), Header(L"LEVEL") + Utf16(L"Window: Boiler\t\tLocation: X = 5  Y = 6\r\n"));
    EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching|");
    for (int round = 0; round < 20 && owl::TWindow::LiveObjects() != before; ++round) {
        testing_support::Pump();
        Sleep(20);
    }
    EXPECT_EQ(owl::TWindow::LiveObjects(), before);
}

// A tag used by three graphics and two alarm points: the header and five
// lines, windows first. A graphic inside a group, one bound through a timer
// tag and one bound to the object whose folded key would collide are not
// places of the tag. Show Report opens the file in Notepad, quoted, though
// its folder's name has blanks.
TEST_F(FindTagDialogTest, ReportModeListsEveryPlaceWindowsFirst)
{
    TConDrawWindow& boiler = AddWindow(L"Boiler", 1);
    boiler.GetContents()->Add(Bound(5, 6, "HIGH", HighId, itNull));
    auto* group = new TPicture(1);
    group->Add(Bound(40, 40, "HIGH", HighId, itNull));
    boiler.GetContents()->Add(group);
    boiler.GetContents()->Add(Bound(50, 50, new TTimerTag(5)));
    boiler.GetContents()->Add(Bound(60, 60, "TWIN", FoldedTwinId));
    TConDrawWindow& pumps = AddWindow(L"Pumps", 2);
    pumps.GetContents()->Add(Bound(7, 8, "HIGH", HighId, itNull));
    pumps.GetContents()->Add(Bound(100, 200, "HIGH", HighId, itNull));
    AddAlarmPoint(1, L"Overflow", "HIGH", HighId, itNull);
    AddAlarmPoint(2, L"Dry run", "LEVEL", 10, itInteger);
    AddAlarmPoint(3, L"Pressure", "HIGH", HighId, itNull);

    const auto dialog = Open();
    Prepare(*dialog, "HIGH", {IDX_FIND_SELECT_ALL}, false, true);
    EXPECT_EQ(testing_support::TextOf(dialog->GetDlgItem(IDB_FIND_NEXT)), "Search");
    const MessageBoxRecorder boxes;
    Press(*dialog, IDB_FIND_NEXT);

    EXPECT_EQ(Results(),
              Header(L"HIGH")
                  + Utf16(L"Window: Boiler\t\tLocation: X = 5  Y = 6\r\n"
                          L"Window: Pumps\t\tLocation: X = 7  Y = 8\r\n"
                          L"Window: Pumps\t\tLocation: X = 100  Y = 200\r\n"
                          L"AlarmPoint: Overflow\r\n"
                          L"AlarmPoint: Pressure\r\n"));
    EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching\nClick OK to view report|");
    ASSERT_EQ(Launches.Calls().size(), 1u);
    const std::string results = Folder.In("FindTagResults.txt");
    EXPECT_EQ(Launches.Calls()[0].CommandLine,
              L"\"" + SystemNotepad() + L"\" \"" + std::wstring(results.begin(), results.end())
                  + L"\"");
    EXPECT_EQ(dialog->GetSearchStage(), TFindTagSearch::Idle);
}

// Highlight mode stops at each place and selects the graphic alone in its
// window; the press after the last place finishes, and the next one starts
// afresh with a new file. Choosing another tag restarts the search.
TEST_F(FindTagDialogTest, HighlightModeStopsAtEachPlace)
{
    TConDrawWindow& boiler = AddWindow(L"Boiler", 1);
    TRectangle* first = Bound(5, 5, "LEVEL", 10);
    boiler.GetContents()->Add(first);
    TConDrawWindow& pumps = AddWindow(L"Pumps", 2);
    TRectangle* second = Bound(9, 9, "LEVEL", 10);
    pumps.GetContents()->Add(second);
    pumps.GetContents()->Add(Bound(30, 30, "FLOW", 11, itFloat));

    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {IDX_FIND_WINDOWS}, true);
    const MessageBoxRecorder boxes;
    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(boiler.GetSelection()->GetCount(), 1);
    EXPECT_EQ(boiler.GetSelection()->At(0), first);
    EXPECT_TRUE(IsWindowVisible(boiler.GetHandle()));

    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(boiler.GetSelection()->GetCount(), 0) << "the window left is emptied";
    EXPECT_FALSE(IsWindowVisible(boiler.GetHandle())) << "and hidden";
    EXPECT_EQ(pumps.GetSelection()->At(0), second);
    EXPECT_TRUE(boxes.Calls().empty());

    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching|");
    EXPECT_EQ(Results(),
              Header(L"LEVEL")
                  + Utf16(L"Window: Boiler\t\tLocation: X = 5  Y = 5\r\n"
                          L"Window: Pumps\t\tLocation: X = 9  Y = 9\r\n"));

    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(boiler.GetSelection()->At(0), first) << "a fresh start";
    EXPECT_EQ(Results(), Header(L"LEVEL") + Utf16(L"Window: Boiler\t\tLocation: X = 5  Y = 5\r\n"));

    Choose(dialog->GetHandle(), IDL_FIND_TAGS, "FLOW");
    EXPECT_EQ(dialog->GetSearchStage(), TFindTagSearch::Idle);
    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(Results(), Header(L"FLOW") + Utf16(L"Window: Pumps\t\tLocation: X = 30  Y = 30\r\n"));
}

// Find Next without an engine and a tag chosen says so at the engine list
// and searches nothing.
TEST_F(FindTagDialogTest, NothingChosenShowsTheBalloon)
{
    const auto dialog = Open();
    const BalloonRecorder balloons;
    Press(*dialog, IDB_FIND_NEXT);
    balloons.ExpectOnlyError(dialog->GetDlgItem(IDL_FIND_ENGINES), "Find Tag",
                             "A controller and tag must be selected");
    EXPECT_EQ(Results(), "");
}

// A results file that cannot be made is reported once; the search goes on
// to its end. A Notepad that does not start is reported with the file used.
TEST_F(FindTagDialogTest, UnwritableResultsFolder)
{
    project.ProjectFile->SetPath(Folder.In("missing\\Plant.UUI").c_str());
    AddWindow(L"Boiler", 1).GetContents()->Add(Bound(5, 5, "LEVEL", 10));
    AddWindow(L"Pumps", 2).GetContents()->Add(Bound(5, 5, "LEVEL", 10));
    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {IDX_FIND_WINDOWS}, false, true);
    const MessageBoxRecorder boxes;
    const LaunchRecorder failing({false});
    Press(*dialog, IDB_FIND_NEXT);

    const std::string used = Folder.In("missing\\FindTagResults.txt");
    EXPECT_EQ(Texts(boxes.Calls()),
              L"Unable to create results file|Finished Searching\nClick OK to "
              L"view report|Cannot open "
                  + std::wstring(used.begin(), used.end()) + L"|");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Find Tag");
}

// Highlight mode opens the kind's list dialog on the item, on a clone of
// the project's list made as it opens; a kind without a dialog is reported
// as in report mode. The list's OK hands its clone to the install; its
// Cancel drops it; Done, after either, installs nothing more.
TEST_F(FindTagDialogTest, AListsOkInstallsItsCloneAndCancelDropsIt)
{
    struct Case {
        const char* Name;
        TFindListKind Kind;
        int Check;
        bool Ok;
    };
    AddAlarmPoint(1, L"Value", "LEVEL", 10, itInteger);
    for (const Case& c :
         {Case{"window managers, OK", TFindListKind::WindowManagers, IDX_FIND_WINDOW_MANAGERS,
               true},
          Case{"window managers, Cancel", TFindListKind::WindowManagers, IDX_FIND_WINDOW_MANAGERS,
               false},
          Case{"alarm points, OK", TFindListKind::AlarmPoints, IDX_FIND_ALARM_POINTS, true}}) {
        SCOPED_TRACE(c.Name);
        InstallWindowManager();
        Installs.clear();
        const auto dialog = FindNextInFakeList(c.Kind, c.Check);
        FakeListDialog* shown = Shown;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Selected, std::vector<int>{c.Kind == TFindListKind::AlarmPoints ? 1 : 4});
        const Object* clone = &shown->List;
        EXPECT_NE(clone, project.WindowManagers.get()) << "a clone";
        EXPECT_NE(clone, project.AlarmPoints.get()) << "a clone";

        if (c.Ok)
            shown->PressOk();
        else
            shown->Close();
        ASSERT_EQ(Installs.size(), c.Ok ? 1u : 0u);
        if (c.Ok) {
            EXPECT_EQ(Installs[0].first, EditedList(c.Kind));
            EXPECT_EQ(Installs[0].second.get(), clone);
        }
        Press(*dialog, IDOK);
        EXPECT_EQ(dialog->GetHandle(), nullptr);
        EXPECT_EQ(Installs.size(), c.Ok ? 1u : 0u) << "Done installed";
        SetFindListDialogFactory(c.Kind, {});
    }

    // Without a dialog the kind is searched as report mode does.
    InstallWindowManager();
    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {IDX_FIND_WINDOW_MANAGERS}, true);
    const MessageBoxRecorder boxes;
    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching|");
    EXPECT_EQ(Results(), Header(L"LEVEL") + Utf16(L"Window Manager: Example Window Manager\r\n"));
}

// Before the project's list of a kind changes elsewhere (it passes the
// project list gate, or another list is installed in its place), and
// before the project goes, Find Tag hands back its list of the kind. A list
// with nothing unconfirmed closes and nothing is installed; one whose clone
// was edited, or whose controls hold edits, is brought forward instead: the
// gate and Find Tag's closing refuse, and a replacement leaves it open, its
// later OK installing what the user confirms.
TEST_F(FindTagDialogTest, HandingBackClosesAListUnlessItHoldsEdits)
{
    enum class Way { Gate, Replaced, CloseAll };
    enum class Edits { None, InTheClone, InTheControls };
    for (const Way way : {Way::Gate, Way::Replaced, Way::CloseAll})
        for (const Edits edits : {Edits::None, Edits::InTheClone, Edits::InTheControls}) {
            SCOPED_TRACE(testing::Message() << "way " << int(way) << ", edits " << int(edits));
            InstallWindowManager();
            Installs.clear();
            const auto dialog =
                FindNextInFakeList(TFindListKind::WindowManagers, IDX_FIND_WINDOW_MANAGERS);
            FakeListDialog* shown = Shown;
            ASSERT_NE(shown, nullptr);
            if (edits == Edits::InTheClone)
                static_cast<TWindowManagerList&>(shown->List).DeleteById(4);
            shown->Unlisted = edits == Edits::InTheControls;
            const bool pending = edits != Edits::None;

            const Object* installed = project.WindowManagers.get();
            switch (way) {
                case Way::Gate:
                    EXPECT_EQ(OpenProjectListForChange(TProjectList::WindowManagers), !pending);
                    break;
                case Way::Replaced: {
                    auto replacement = std::make_unique<TWindowManagerList>();
                    installed = replacement.get();
                    project.WindowManagers.Install(std::move(replacement));
                    break;
                }
                case Way::CloseAll:
                    EXPECT_EQ(TFindTagDialog::MayCloseAll(), !pending);
                    if (!pending)
                        TFindTagDialog::CloseAll();
                    break;
            }
            EXPECT_EQ(project.WindowManagers.get(), installed);
            EXPECT_EQ(shown->IsOpen(), pending);
            EXPECT_EQ(shown->BroughtForward, pending && way != Way::Replaced ? 1 : 0);
            EXPECT_EQ(dialog->GetHandle() == nullptr, way == Way::CloseAll && !pending);
            EXPECT_TRUE(Installs.empty());
            if (pending) {
                shown->PressOk();
                EXPECT_EQ(Installs.size(), 1u) << "the confirmed list went";
            }
            SetFindListDialogFactory(TFindListKind::WindowManagers, {});
        }
}

// A second dialog's Find Next that opens a list of a kind first has the
// first dialog hand back its list of the kind: two lists of one kind never
// stand open at once. A first list holding edits is brought forward
// instead, once the second has said why; the second's search stops at the
// item, which its next Find Next, the first list ended with OK or Cancel,
// shows in a list of its own, the item written to the results once.
TEST_F(FindTagDialogTest, ASecondDialogsListOfAKindClosesTheFirstsList)
{
    const std::wstring heldElsewhere =
        L"Another Find Tag's Window Managers list holds changes not yet confirmed with OK.\n"
        L"Press OK or Cancel in that list, then press Find Next again.|";
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "unedited");
        InstallWindowManager();
        std::vector<FakeListDialog*> shown;
        SetFindListDialogFactory(TFindListKind::WindowManagers, [&](owl::TWindow*, Object& list) {
            auto dialog = std::make_unique<FakeListDialog>(list);
            shown.push_back(dialog.get());
            return dialog;
        });
        const auto first = Open();
        const auto second = Open();
        Prepare(*first, "LEVEL", {IDX_FIND_WINDOW_MANAGERS}, true);
        Press(*first, IDB_FIND_NEXT);
        ASSERT_EQ(shown.size(), 1u);
        shown[0]->Unlisted = edited;
        Prepare(*second, "LEVEL", {IDX_FIND_WINDOW_MANAGERS}, true);
        {
            const MessageBoxRecorder boxes;
            Press(*second, IDB_FIND_NEXT);
            EXPECT_EQ(Texts(boxes.Calls()), edited ? heldElsewhere : L"");
        }

        EXPECT_EQ(shown[0]->IsOpen(), edited);
        EXPECT_EQ(shown.size(), edited ? 1u : 2u);
        EXPECT_EQ(shown[0]->BroughtForward, edited ? 1 : 0);
        EXPECT_EQ(second->GetSearchStage(), IDX_FIND_WINDOW_MANAGERS) << "the search went on";
        if (edited) {
            shown[0]->Close();
            const MessageBoxRecorder boxes;
            Press(*second, IDB_FIND_NEXT);
            EXPECT_EQ(Texts(boxes.Calls()), L"");
            ASSERT_EQ(shown.size(), 2u) << "the held item was not shown";
            EXPECT_EQ(shown[1]->Selected, std::vector<int>{4});
        }
        EXPECT_EQ(Results(),
                  Header(L"LEVEL") + Utf16(L"Window Manager: Example Window Manager\r\n"));
        SetFindListDialogFactory(TFindListKind::WindowManagers, {});
    }
}

// Done, Escape and the close box close Find Tag and its lists; while a list
// holds edits not yet confirmed, the list is brought forward and Find Tag
// stays open.
TEST_F(FindTagDialogTest, ClosingFindTagWaitsForAListsEdits)
{
    InstallWindowManager();
    for (const bool edited : {false, true})
        for (const auto& [how, close] : {std::pair{"Done", +[](HWND d) { Press(d, IDOK); }},
                                         std::pair{"Escape", +[](HWND d) { Press(d, IDCANCEL); }},
                                         std::pair{"close box", +[](HWND d) {
                                                       // The dialog manager answers with a posted
                                                       // Cancel.
                                                       SendMessageA(d, WM_CLOSE, 0, 0);
                                                       testing_support::Pump();
                                                   }}}) {
            SCOPED_TRACE(std::string(how) + (edited ? ", edited" : ""));
            const auto dialog =
                FindNextInFakeList(TFindListKind::WindowManagers, IDX_FIND_WINDOW_MANAGERS);
            FakeListDialog* shown = Shown;
            ASSERT_NE(shown, nullptr);
            shown->Unlisted = edited;
            close(dialog->GetHandle());
            EXPECT_EQ(dialog->GetHandle() != nullptr, edited);
            EXPECT_EQ(shown->IsOpen(), edited);
            EXPECT_EQ(shown->BroughtForward, edited ? 1 : 0);
            SetFindListDialogFactory(TFindListKind::WindowManagers, {});
        }
}

// A list holding edits not yet confirmed stays as Find Next goes on: the
// next item is shown in it, not in a list opened afresh without its edits.
TEST_F(FindTagDialogTest, FindNextShowsTheNextItemInAListHoldingEdits)
{
    AddSound(L"Horn", 7, "FLOW", TSoundItem::StopOnTrigger);
    AddSound(L"Bell", 2, "LEVEL", TSoundItem::StopAfterCount);
    const auto dialog = FindNextInFakeList(TFindListKind::Sounds, IDX_FIND_SOUNDS);
    FakeListDialog* first = Shown;
    ASSERT_NE(first, nullptr);
    first->Unlisted = true;
    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(Shown, first) << "a list opened afresh over the edits";
    EXPECT_EQ(first->Selected, (std::vector<int>{2, 7}));
    EXPECT_TRUE(first->IsOpen());
    SetFindListDialogFactory(TFindListKind::Sounds, {});
}

// Find Next goes on from the item after the one shown, whatever was deleted
// meanwhile: the shown point itself, or one before it; and snapshots moved
// to other slots by a delete are told by their ids.
TEST_F(FindTagDialogTest, FindNextGoesOnAfterTheShownItemWhateverWasDeleted)
{
    struct Case {
        const char* Name;
        int Check;
        TFindListKind Kind;
        int DeleteAfter; // the press after which the item goes
        int Deleted;
        std::vector<int> Shown;
    };
    const Case cases[] = {
        {"the shown point", IDX_FIND_ALARM_POINTS, TFindListKind::AlarmPoints, 1, 1, {1, 2, 4}},
        {"an earlier point", IDX_FIND_ALARM_POINTS, TFindListKind::AlarmPoints, 2, 1, {1, 2, 4}},
        {"the shown snapshot", IDX_FIND_SNAPSHOTS, TFindListKind::Snapshots, 1, 0, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        project.AlarmPoints.Install(std::make_unique<TAlarmPointDataBase>());
        project.Snapshots.Install(std::make_unique<TSnapshotDOMgr>());
        for (int id = 1; id <= 4; ++id)
            AddAlarmPoint(id, (L"AP" + std::to_wstring(id)).c_str(), id == 3 ? "FLOW" : "LEVEL",
                          id == 3 ? 11 : 10, id == 3 ? itFloat : itInteger);
        for (int id = 0; id < 4; ++id)
            AddSnapshot(id, id == 2 ? "FLOW" : "LEVEL");
        std::vector<int> selected;
        SetFindListDialogFactory(c.Kind, [&](owl::TWindow*, Object& list) {
            return std::make_unique<RecordingListDialog>(list, selected);
        });
        const auto dialog = Open();
        Prepare(*dialog, "LEVEL", {c.Check}, true);
        const MessageBoxRecorder boxes;
        for (int press = 1; press <= 4; ++press) {
            Press(*dialog, IDB_FIND_NEXT);
            if (press != c.DeleteAfter)
                continue;
            if (c.Kind == TFindListKind::AlarmPoints) {
                TAlarmPoint* point = project.AlarmPoints->FindById(c.Deleted);
                project.AlarmPoints->RemoveAlarmPoint(point);
                delete point;
            } else {
                // OK fills the manager afresh: the others move up a slot.
                auto refilled = std::make_unique<TSnapshotDOMgr>();
                for (int slot = 0; slot < TSnapshotDOMgr::SlotCount; ++slot)
                    if (const TSnapshotDO* snapshot = project.Snapshots->At(slot);
                        snapshot != nullptr && snapshot->GetSnapshotId() != c.Deleted)
                        refilled->Add(static_cast<TSnapshotDO*>(snapshot->Clone()));
                project.Snapshots.Install(std::move(refilled));
            }
        }
        EXPECT_EQ(selected, c.Shown);
        EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching|");
        SetFindListDialogFactory(c.Kind, {});
    }
}

// The engines listed follow the project's list as it is installed again
// (Configure Control Engines, its Undo and Redo): an engine still there
// stays selected with its tag; a deleted one leaves no tags to pick. Either
// way the search starts afresh.
TEST_F(FindTagDialogTest, TheEnginesFollowTheProjectsList)
{
    Engines.AddEngine("BOILER", 5);
    const auto dialog = Open();
    const HWND engines = dialog->GetDlgItem(IDL_FIND_ENGINES);
    const HWND tags = dialog->GetDlgItem(IDL_FIND_TAGS);
    AddWindow(L"Boiler", 1).GetContents()->Add(Bound(5, 5, "LEVEL", 10));
    AddWindow(L"Pumps", 2).GetContents()->Add(Bound(5, 5, "LEVEL", 10));
    for (const bool plantKept : {true, false}) {
        SCOPED_TRACE(plantKept ? "kept" : "deleted");
        Prepare(*dialog, "LEVEL", {}, true);
        Click(dialog->GetDlgItem(IDX_FIND_WINDOWS));
        Press(*dialog, IDB_FIND_NEXT);
        ASSERT_NE(dialog->GetSearchStage(), TFindTagSearch::Idle);

        TControllerList installed;
        for (const auto& [name, id] : {std::pair{"BOILER", 5}, std::pair{"PLANT", PlantEngine}})
            if (plantKept || id != PlantEngine) {
                auto* engine = new TController;
                engine->SetName(name);
                engine->SetId(id);
                installed.ReserveId(id);
                installed.Add(engine);
            }
        SetControllerList(&installed);
        testing_support::Pump();
        EXPECT_EQ(SendMessageA(engines, LB_GETCOUNT, 0, 0), plantKept ? 2 : 1);
        EXPECT_EQ(SendMessageA(engines, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("PLANT")) != LB_ERR,
                  plantKept);
        EXPECT_EQ(SelectedEntry(engines), plantKept ? "PLANT" : "");
        EXPECT_EQ(SelectedEntry(tags), plantKept ? "LEVEL" : "");
        EXPECT_EQ(SendMessageA(tags, LB_GETCOUNT, 0, 0) > 0, plantKept);
        EXPECT_EQ(dialog->GetSearchStage(), TFindTagSearch::Idle);
        SetControllerList(&Engines.Engines);
        testing_support::Pump();
        Click(dialog->GetDlgItem(IDX_FIND_WINDOWS));
    }
}

namespace {

// A list of 1,000 managers "Manager 0" to "Manager 999" taking the ids 0 to
// 999, of which ids 100 to 109 are deleted; then "Late" takes the next id,
// 1000, and the first free slot. «LEVEL» triggers "Early" (id 5), "Middle"
// (id 500) and "Late".
template <class TList, class TManager>
std::unique_ptr<TList> ManagersAfterDeletions()
{
    auto list = std::make_unique<TList>();
    const auto add = [&](const std::wstring& name, bool triggered) {
        auto* manager = new TManager;
        manager->GetName().Assign(name.c_str(), 0);
        manager->SetId(std::uint32_t(list->TakeId()));
        if (triggered)
            manager->GetTrigger()->SetTag(BoundTag(PlantEngine, itInteger, "LEVEL", 10).release());
        EXPECT_NE(list->Add(manager), 0);
    };
    for (int id = 0; id < TList::SlotCount; ++id) {
        if (id == 5 || id == 500)
            add(id == 5 ? L"Early" : L"Middle", true);
        else
            add(L"Manager " + std::to_wstring(id), false);
    }
    for (int id = 100; id < 110; ++id)
        EXPECT_NE(list->DeleteById(id), 0);
    add(L"Late", true);
    return list;
}

} // namespace

// Deleted managers' ids are not handed out again, so a manager may have an
// id beyond the slot count: every manager is searched, in id order, and
// highlight mode selects each by its id.
TEST_F(FindTagDialogTest, ManagersAreFoundInIdOrderWhateverTheirIds)
{
    const struct {
        const char* What;
        int Kind;
        TFindListKind ListKind;
        const wchar_t* Line;
        std::function<void(TConProject&)> Give;
    } kinds[] = {
        {"window managers", IDX_FIND_WINDOW_MANAGERS, TFindListKind::WindowManagers,
         L"Window Manager: ",
         [](TConProject& p) {
             p.WindowManagers.Install(ManagersAfterDeletions<TWindowManagerList, TWindowManager>());
         }},
        {"application managers", IDX_FIND_APPLICATIONS, TFindListKind::ApplicationManagers,
         L"Application Manager: ",
         [](TConProject& p) {
             p.ApplicationManagers.Install(
                 ManagersAfterDeletions<TAppMangList, TApplicationManager>());
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.What);
        kind.Give(project);
        {
            const auto dialog = Open();
            Prepare(*dialog, "LEVEL", {kind.Kind}, false);
            const MessageBoxRecorder boxes;
            Press(*dialog, IDB_FIND_NEXT);
            const std::wstring line = kind.Line;
            EXPECT_EQ(Results(),
                      Header(L"LEVEL")
                          + Utf16(line + L"Early\r\n" + line + L"Middle\r\n" + line + L"Late\r\n"));
        }
        std::vector<int> selected;
        SetFindListDialogFactory(kind.ListKind, [&](owl::TWindow*, Object& list) {
            return std::make_unique<RecordingListDialog>(list, selected);
        });
        const auto dialog = Open();
        Prepare(*dialog, "LEVEL", {kind.Kind}, true);
        const MessageBoxRecorder boxes;
        for (int press = 0; press < 4; ++press)
            Press(*dialog, IDB_FIND_NEXT);
        SetFindListDialogFactory(kind.ListKind, {});
        EXPECT_EQ(selected, (std::vector<int>{5, 500, 1000}));
        EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching|");
    }
}

// The download managers in id order, then the upload managers: each by its
// trigger, its notification and the tags its files are named by while the
// names come from them. A deleted manager's id is not handed out again, so
// a manager may have an id beyond the 256 slots: every manager is searched.
TEST_F(FindTagDialogTest, RecipeManagersAreFoundDownloadsFirstInIdOrder)
{
    const auto level = [] { return BoundTag(PlantEngine, itInteger, "LEVEL", 10); };
    auto list = std::make_unique<TRecipeManagerList>();
    const auto add = [&](bool upload, const std::wstring& name,
                         const std::function<void(TRecipeManager&)>& bind) {
        auto* manager = new TRecipeManager;
        manager->SetKind(upload ? TRecipeManager::Upload : TRecipeManager::Download);
        manager->GetName().Assign(name.c_str(), 0);
        manager->SetId(upload ? list->AllocateUploadId() : list->AllocateDownloadId());
        bind(*manager);
        EXPECT_EQ(upload ? list->AddUpload(manager) : list->AddDownload(manager), -1);
    };
    const auto none = [](TRecipeManager&) {};
    for (int id = 0; id < TRecipeManagerList::SlotCount; ++id) {
        if (id == 5)
            add(false, L"Early", [&](TRecipeManager& m) { m.GetTrigger()->SetTag(level().release()); });
        else if (id == 7)
            add(false, L"Named", [&](TRecipeManager& m) {
                m.GetDownloadAttr().nameSource = rnsTolvinString;
                m.GetDownloadAttr().nameTag = level();
            });
        else
            add(false, L"Manager " + std::to_wstring(id), none);
    }
    for (int id = 10; id < 20; ++id)
        EXPECT_EQ(list->DeleteDownloadById(id), -1);
    add(false, L"Late", [&](TRecipeManager& m) { m.GetTrigger()->SetTag(level().release()); });
    add(true, L"Fixed format", [&](TRecipeManager& m) { m.GetUploadAttr().formatNameTag = level(); });
    add(true, L"Notify", [&](TRecipeManager& m) {
        m.GetInterface()->GetOperatorAttr(0, 0)->SetTag(level().release());
    });
    add(true, L"Destination", [&](TRecipeManager& m) {
        m.GetUploadAttr().destNameSource = rnsTolvinString;
        m.GetUploadAttr().destNameTag = level();
    });
    add(true, L"Downloads by name", [&](TRecipeManager& m) {
        m.GetDownloadAttr().nameSource = rnsTolvinString;
        m.GetDownloadAttr().nameTag = level();
    });
    project.RecipeManagers.Install(std::move(list));

    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {IDX_FIND_RECIPES}, false);
    const MessageBoxRecorder boxes;
    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(Results(), Header(L"LEVEL")
                             + Utf16(L"Recipe Manager: Early\r\nRecipe Manager: Named\r\n"
                                     L"Recipe Manager: Late\r\nRecipe Manager: Notify\r\n"
                                     L"Recipe Manager: Destination\r\n"));
}

// A historic log is found by every place of its tables: a point, the
// notification, the start trigger, the stop trigger while the log stops on
// it, and the log file's rollover trigger and file-name tag while the file
// uses them; a snapshot by its triggers. The report names each.
TEST_F(FindTagDialogTest, HistoricLogsAndSnapshotsAreFoundAtEveryPlace)
{
    const auto level = [this] { return BoundTag(PlantEngine, itInteger, "LEVEL", 10).release(); };
    const struct {
        const wchar_t* name;
        void (*bind)(THistoricLog&, TTag*);
    } places[] = {
        {L"Point", [](THistoricLog& l, TTag* t) { l.GetPoint(0)->SetTag(t); }},
        {L"Notification",
         [](THistoricLog& l, TTag* t) { l.GetInterface()->GetOperatorAttr(0, 0)->SetTag(t); }},
        {L"Start",
         [](THistoricLog& l, TTag* t) { l.GetTrigger(THistoricLog::StartTriggerKey)->SetTag(t); }},
        {L"Stop",
         [](THistoricLog& l, TTag* t) { l.GetTrigger(THistoricLog::StopTriggerKey)->SetTag(t); }},
        {L"Unused stop",
         [](THistoricLog& l, TTag* t) {
             l.SetStopMode(THistoricLog::StopAfterSamples);
             l.GetTrigger(THistoricLog::StopTriggerKey)->SetTag(t);
         }},
        {L"Rollover",
         [](THistoricLog& l, TTag* t) {
             l.GetLogFile().interval.Set(TFileInterval::Trigger);
             TFileAccessDO_Value& holder = *l.GetLogFile().GetValueHolder();
             holder.GetOrCreateInterface().SetOtherObject(new TTrigger(TFileAccess::TriggerKey));
             holder.GetTrigger()->SetTag(t);
         }},
        {L"File name",
         [](THistoricLog& l, TTag* t) {
             l.GetLogFile().fileNameSource = lfFromString;
             l.GetLogFile().fileNameTag.reset(static_cast<TQuelan200Tag*>(t));
         }},
    };
    for (const auto& place : places) {
        auto* log = new THistoricLog;
        log->SetLogId(project.HistoricLogs->NextId());
        log->SetName(place.name);
        log->AddPoint(std::make_unique<THistoricLogPoint>(0));
        place.bind(*log, level());
        project.HistoricLogs->Add(log);
    }
    auto* snapshot = new TSnapshotDO;
    snapshot->SetName(L"Daily");
    snapshot->GetOrCreateInterface().SetOtherObject(new TTrigger(2));
    snapshot->GetInterface()->GetOtherObject(2)->SetTag(level());
    project.Snapshots->Add(snapshot);

    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {IDX_FIND_HISTORIC_LOGS, IDX_FIND_SNAPSHOTS}, false);
    const MessageBoxRecorder boxes;
    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(Results(),
              Header(L"LEVEL")
                  + Utf16(L"HistoricLog: Point\r\nHistoricLog: Notification\r\n"
                          L"HistoricLog: Start\r\nHistoricLog: Stop\r\n"
                          L"HistoricLog: Rollover\r\nHistoricLog: File name\r\n"
                          L"Snapshot: Daily\r\n"));
}

// Sounds are searched in id order, whatever their slots: the start trigger,
// and the stop trigger of a sound that stops on it. Highlight mode shows
// each in the sound list dialog, each time on a clone of the project's list.
TEST_F(FindTagDialogTest, SoundsAreFoundByTheirTriggersInIdOrder)
{
    AddSound(L"Horn", 7, "FLOW", TSoundItem::StopOnTrigger);
    AddSound(L"Chime", 3, "FLOW", TSoundItem::StopAfterCount);
    AddSound(L"Bell", 2, "LEVEL", TSoundItem::StopAfterCount);
    const Bytes found = Header(L"LEVEL") + Utf16(L"Sound Manager: Bell\r\nSound Manager: Horn\r\n");
    {
        const auto dialog = Open();
        Prepare(*dialog, "LEVEL", {IDX_FIND_SOUNDS}, false);
        const MessageBoxRecorder boxes;
        Press(*dialog, IDB_FIND_NEXT);
        EXPECT_EQ(Results(), found);
        EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching|");
    }

    std::vector<const Object*> lists;
    std::vector<int> selected;
    SetFindListDialogFactory(TFindListKind::Sounds, [&](owl::TWindow*, Object& list) {
        lists.push_back(&list);
        return std::make_unique<RecordingListDialog>(list, selected);
    });
    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {IDX_FIND_SOUNDS}, true);
    const MessageBoxRecorder boxes;
    for (int press = 0; press < 3; ++press)
        Press(*dialog, IDB_FIND_NEXT);
    SetFindListDialogFactory(TFindListKind::Sounds, {});
    EXPECT_EQ(selected, (std::vector<int>{2, 7}));
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_NE(lists[0], project.Sounds.get()) << "a clone";
    EXPECT_NE(lists[1], project.Sounds.get()) << "a clone";
    EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching|");
    EXPECT_EQ(Results(), found);
}

// An alarm point uses the tag as its value tag, as its condition tag, and
// through its alarm, clear and ack notifications while they are switched
// on; one line each, in the database's order. A switched-off notification
// and a limit tag are no places of the search.
TEST_F(FindTagDialogTest, AlarmPointsAreFoundByEachPlaceOfThePoint)
{
    const auto level = [] { return BoundTag(PlantEngine, itInteger, "LEVEL", 10); };
    AddAlarmPoint(1, L"Value", "LEVEL", 10, itInteger);
    AddAlarmPoint(2, L"Condition", "FLOW", 11, itFloat).ConditionTag.Assign(level().get());
    const auto notifying = [&](int id, const wchar_t* name,
                               TDynAttrNotification TAlarmPoint::*which, bool on) {
        TDynAttrNotification& notification = AddAlarmPoint(id, name, "FLOW", 11, itFloat).*which;
        notification.SetTag(level().release());
        if (on)
            notification.Enable();
    };
    notifying(3, L"Alarm", &TAlarmPoint::AlarmNotification, true);
    notifying(4, L"Alarm off", &TAlarmPoint::AlarmNotification, false);
    notifying(5, L"Clear", &TAlarmPoint::ClearNotification, true);
    notifying(6, L"Ack", &TAlarmPoint::AckNotification, true);
    TAlarmPoint& limited = AddAlarmPoint(7, L"Limit", "FLOW", 11, itFloat);
    limited.GetLimitTag(TAlarmPoint::HiHiLimit).Assign(level().get());
    limited.Settings.UseLimitTag[TAlarmPoint::HiHiLimit] = 1;

    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {IDX_FIND_ALARM_POINTS}, false);
    const MessageBoxRecorder boxes;
    Press(*dialog, IDB_FIND_NEXT);

    EXPECT_EQ(Results(),
              Header(L"LEVEL")
                  + Utf16(L"AlarmPoint: Value\r\nAlarmPoint: Condition\r\n"
                          L"AlarmPoint: Alarm\r\nAlarmPoint: Clear\r\n"
                          L"AlarmPoint: Ack\r\n"));
    EXPECT_EQ(Texts(boxes.Calls()), L"Finished Searching|");
}

namespace {

// The SuperTrend's log file gets a rollover trigger bound to the tag; used
// says whether the file rolls over on it.
void FindBindSuperTrendRollover(TSuperTrend& trend, TTag* tag, bool used)
{
    TFileAccessA& file = *trend.GetLogFile();
    if (used)
        file.interval.Set(TFileInterval::Trigger);
    TFileAccessDO_Value& holder = *file.GetValueHolder();
    holder.GetOrCreateInterface().SetOtherObject(new TTrigger(TFileAccess::TriggerKey));
    holder.GetTrigger()->SetTag(tag);
}

// A SuperTrend's places on a window: its pens 1 to 16 and the rollover
// trigger (30100) of its log file while the file rolls over on it. Pen slot
// 0 and an unused trigger are not places.
TEST_F(FindTagDialogTest, SuperTrendsAreFoundByTheirPensAndRolloverTrigger)
{
    const auto level = [] { return BoundTag(PlantEngine, itInteger, "LEVEL", 10).release(); };
    const struct {
        int x;
        void (*bind)(TSuperTrend&, TTag*);
    } places[] = {
        {10, [](TSuperTrend& t, TTag* tag) { t.GetPen(1).SetTag(tag); }},
        {20, [](TSuperTrend& t, TTag* tag) { t.GetPen(16).SetTag(tag); }},
        {30, [](TSuperTrend& t, TTag* tag) { t.GetPen(0).SetTag(tag); }},
        {40, [](TSuperTrend& t, TTag* tag) { FindBindSuperTrendRollover(t, tag, true); }},
        {50, [](TSuperTrend& t, TTag* tag) { FindBindSuperTrendRollover(t, tag, false); }},
    };
    TConDrawWindow& trends = AddWindow(L"Trends", 3);
    for (const auto& place : places) {
        auto* trend = new TSuperTrend(place.x, 5, place.x + 100, 55, 1);
        place.bind(*trend, level());
        trends.GetContents()->Add(trend);
    }

    const auto dialog = Open();
    Prepare(*dialog, "LEVEL", {IDX_FIND_WINDOWS}, false);
    const MessageBoxRecorder boxes;
    Press(*dialog, IDB_FIND_NEXT);
    EXPECT_EQ(Results(),
              Header(L"LEVEL")
                  + Utf16(L"Window: Trends\t\tLocation: X = 10  Y = 5\r\n"
                          L"Window: Trends\t\tLocation: X = 20  Y = 5\r\n"
                          L"Window: Trends\t\tLocation: X = 40  Y = 5\r\n"));
}

} // namespace
