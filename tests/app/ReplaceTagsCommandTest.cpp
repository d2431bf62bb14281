// The Edit menu's Replace Tags command on a project of six windows, each
// holding a rectangle whose fill colour follows an engine-A tag: the scopes
// and their undo steps, the stop when GDI objects run low and the resume
// point it leaves in the project INI file, the question before a run goes on
// from there, and the project-wide lists of an Entire Project run.

#include "FrameTesting.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "foundation/system/File.h"
#include "foundation/text/VantikStringW.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/ProjectIniFile.h"
#include "project/WindowManager.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/ReplaceTagDialogIds.h"
#include "shapes/Picture.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"

#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/MessageBoxRecorder.h"
#include "support/RecordingListEditor.h"
#include "support/ResourceLimits.h"
#include "support/TempFiles.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int RtcEngineA = 3;
constexpr int RtcEngineB = 4;
constexpr int RtcWindowCount = 6;
// The flags the command gives a box: its buttons and icon.
constexpr UINT RtcBoxKind = MB_TYPEMASK | MB_ICONMASK;

class ReplaceTagsCommand : public FrameTest {
  protected:
    // The project of six shown windows with ids 1 to 6, saved as Plant.UUI
    // in a folder of the test's own (nothing written there yet), engine A
    // and B whose strategies both hold the integer PUMP.
    void Prepare()
    {
        StartWithoutProject();
        Windows = GiveProject({1, 2, 3, 4, 5, 6});
        Frame->ActivateDrawWindow(0, 1);
        TConProject& project = *Frame->Project();
        project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        Strategies.emplace();
        EngineA = AddEngine(RtcEngineA, 10);
        EngineB = AddEngine(RtcEngineB, 40);
        for (TConDrawWindow* window : Windows) {
            auto* rectangle = new TRectangle(0, 0, 20, 20, 1);
            auto* color = new TDynAttrColor(FillColorKind);
            color->SetTag(TagOnA().release());
            rectangle->GetOrCreateInterface().SetEngineAttr(color);
            window->GetContents()->Add(rectangle);
        }
        Frame->ClearUndoHistory();
    }

    std::string AddEngine(int id, int objectId)
    {
        const std::string name = Definitions.Define("10.0.0.5", "", 22001, 1, 1000);
        TControllerList& engines = *Frame->Project()->ControllerList;
        auto* engine = new TController;
        engine->SetName(name.c_str());
        engine->SetId(id);
        engines.ReserveId(id);
        engines.Add(engine);
        auto* object = new TQuelan200Tag;
        object->engineId = id;
        object->SetName("PUMP");
        object->objectId = objectId;
        object->itemType = itInteger;
        Strategies->ListsOf(id).AddObject(object);
        return name;
    }

    static std::unique_ptr<TQuelan200Tag> TagOnA()
    {
        auto tag = std::make_unique<TQuelan200Tag>();
        tag->engineId = RtcEngineA;
        tag->itemType = itInteger;
        tag->SetName("PUMP");
        tag->objectId = 10;
        return tag;
    }

    // The engine of the tag in the window's rectangle.
    static int EngineOf(const TConDrawWindow& window)
    {
        const TGraphic* rectangle = window.GetContents()->At(0);
        return static_cast<const TQuelan200Tag*>(
                   rectangle->GetInterface()->GetEngineAttr(FillColorKind)->GetTag())
            ->engineId;
    }
    // Which windows' tags are on engine B, in window order.
    std::string OnB() const
    {
        std::string marks;
        for (const TConDrawWindow* window : Windows)
            marks += EngineOf(*window) == RtcEngineB ? 'B' : 'A';
        return marks;
    }

    std::string Ini() const { return ProjectIniPath(*Frame->Project()->ProjectFile); }
    std::string IniText(const char* section, const char* key) const
    {
        char text[256] = {};
        GetPrivateProfileStringA(section, key, "<none>", text, sizeof text, Ini().c_str());
        return text;
    }
    void StoreResumePoint(int id) const
    {
        ASSERT_TRUE(CreateIniFile(Ini()));
        WritePrivateProfileStringA("Replace Tag", "WindowId", std::to_string(id).c_str(),
                                   Ini().c_str());
    }

    // The command with the dialog set to the scope and A -> B, then the
    // button pressed.
    void Run(int scopeRadio, int button = IDOK, const std::function<void(HWND)>& fill = {})
    {
        WhenShown driver("Find and Replace", [&](HWND dialog) {
            CheckRadioButton(dialog, IDR_REPLACE_ALL_WINDOWS, IDR_REPLACE_PROJECT, scopeRadio);
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(scopeRadio, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, scopeRadio)));
            SelectEngine(dialog, IDC_REPLACE_FIND_ENGINE, EngineA);
            SelectEngine(dialog, IDC_REPLACE_WITH_ENGINE, EngineB);
            if (fill)
                fill(dialog);
            Press(dialog, button);
        });
        Send(CM_REPLACE_TAGS);
        EXPECT_TRUE(driver.Done());
    }
    static void SelectEngine(HWND dialog, int combo, const std::string& name)
    {
        const HWND list = GetDlgItem(dialog, combo);
        const LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, WPARAM(-1),
                                           reinterpret_cast<LPARAM>(name.c_str()));
        ASSERT_NE(index, CB_ERR) << name;
        SendMessageA(list, CB_SETCURSEL, WPARAM(index), 0);
    }

    // The captions of the boxes shown, in order.
    static std::vector<std::wstring> Captions(const MessageBoxRecorder& boxes)
    {
        std::vector<std::wstring> captions;
        for (const TMessageBoxCall& call : boxes.Calls())
            captions.push_back(call.Caption);
        return captions;
    }
    static std::wstring Finished(int count)
    {
        return L"Finished.\nNumber of Tags Changed: " + std::to_wstring(count);
    }

    TempFolder Folder{"ReplaceTagsCommand"};
    TestEngines Definitions;
    std::optional<TestStrategyMgr> Strategies;
    std::string EngineA;
    std::string EngineB;
    std::vector<TConDrawWindow*> Windows;
    ScopedResourceCounts Resources;
};

TEST_F(ReplaceTagsCommand, WithoutAStrategyNothingIsReplaced)
{
    StartWithoutProject();
    GiveProject({1});
    MessageBoxRecorder boxes;
    Send(CM_REPLACE_TAGS);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"No tags to replace!");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Replace tags");
    EXPECT_EQ(boxes.Calls()[0].Flags & RtcBoxKind, UINT(MB_ICONERROR));
}

// Without an INI file every window is reached; the file is then made with
// the project's title and a resume point of none. The run is one undo step,
// which gives every window its tag back.
TEST_F(ReplaceTagsCommand, AllWindowsWithoutAnIniFileReachEveryWindowAndUndoAsOne)
{
    Prepare();
    MessageBoxRecorder boxes;
    Run(IDR_REPLACE_ALL_WINDOWS);

    EXPECT_EQ(OnB(), "BBBBBB");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, Finished(RtcWindowCount));
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Replace");
    EXPECT_EQ(IniText("About This File:", "Title"), "Vantik Daskel Project Initialization File");
    EXPECT_EQ(IniText("Replace Tag", "WindowId"), "-1");
    ASSERT_EQ(UndoSteps(*Frame), 1u);
    EXPECT_STREQ(Frame->GetUndoManager()->GetUndoMenuText(), "Undo Replace Tags\tCtrl+Z");

    Frame->Undo();
    EXPECT_EQ(OnB(), "AAAAAA");
}

// Past the GDI limit at the fifth window the run stops there with the
// warning and no "Finished."; the window's id is the resume point.
TEST_F(ReplaceTagsCommand, RunningLowOnGdiObjectsStopsAtTheWindowAndKeepsIt)
{
    Prepare();
    int windowsLoaded = 0;
    SetGdiObjectCounter([&windowsLoaded] { return ++windowsLoaded >= 5 ? 8001u : 8000u; });
    MessageBoxRecorder boxes;
    Run(IDR_REPLACE_ALL_WINDOWS);

    EXPECT_EQ(OnB(), "BBBBAA");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Replace Tags");
    EXPECT_EQ(boxes.Calls()[0].Flags & RtcBoxKind, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.Calls()[0].Text.rfind(L"Windows is running low on available GDI resources", 0),
              0u);
    EXPECT_EQ(IniText("Replace Tag", "WindowId"), "5");
    EXPECT_EQ(UndoSteps(*Frame), 1u) << "one step covers the run";
}

// A stored resume point is offered: Yes goes on from that window (which is
// processed with every window after it), No starts at the first; an id that
// no window has starts at the first without asking. Each run leaves no
// resume point.
TEST_F(ReplaceTagsCommand, AStoredResumePointIsOfferedBeforeTheRunGoesOnFromIt)
{
    const struct {
        const char* What;
        int Stored;
        std::optional<int> Answer; // none: no question
        const char* Reached;
    } cases[] = {
        {"Yes", 5, IDYES, "AAAABB"},
        {"No", 5, IDNO, "BBBBBB"},
        {"an id no window has", 77, std::nullopt, "BBBBBB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Strategies.reset();
        Frame.reset();
        Prepare();
        StoreResumePoint(c.Stored);
        std::deque<int> answers;
        if (c.Answer)
            answers.push_back(*c.Answer);
        MessageBoxRecorder boxes(answers);
        Run(IDR_REPLACE_ALL_WINDOWS);

        EXPECT_EQ(OnB(), c.Reached);
        const std::size_t finished = c.Answer ? 1 : 0;
        ASSERT_EQ(boxes.Calls().size(), finished + 1);
        if (c.Answer) {
            EXPECT_EQ(boxes.Calls()[0].Text,
                      L"Replace Tags stopped at window \"" + Windows[4]->GetTitleW()
                          + L"\" in an earlier run. Continue from that window?");
            EXPECT_EQ(boxes.Calls()[0].Flags & RtcBoxKind, UINT(MB_YESNO | MB_ICONQUESTION));
        }
        EXPECT_EQ(boxes.Calls()[finished].Caption, L"Replace");
        EXPECT_EQ(IniText("Replace Tag", "WindowId"), "-1");
    }
}

// Chosen graphics with nothing chosen: one step and "Finished." with 0.
// Cancel: nothing at all.
TEST_F(ReplaceTagsCommand, EmptyChosenGraphicsMakeOneStepAndCancelNothing)
{
    Prepare();
    {
        MessageBoxRecorder boxes;
        Run(IDR_REPLACE_CHOSEN);
        EXPECT_EQ(OnB(), "AAAAAA");
        EXPECT_EQ(Captions(boxes), std::vector<std::wstring>{L"Replace"});
        EXPECT_EQ(boxes.Calls()[0].Text, Finished(0));
        ASSERT_EQ(UndoSteps(*Frame), 1u);
        EXPECT_STREQ(Frame->GetUndoManager()->GetUndoMenuText(), "Undo Replace Tags\tCtrl+Z");
    }
    Frame->ClearUndoHistory();
    MessageBoxRecorder boxes;
    Run(IDR_REPLACE_ALL_WINDOWS, IDCANCEL);
    EXPECT_EQ(OnB(), "AAAAAA");
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(UndoSteps(*Frame), 0u);
    EXPECT_FALSE(FileExists(Ini().c_str()));
}

// An Entire Project run reaches the windows, the window managers and the
// application managers, counts their changes too, and leaves no history:
// an earlier step's copies hold tags the run replaced. The refresh groups'
// names change with a text search in object names only.
TEST_F(ReplaceTagsCommand, EntireProjectReachesTheListsAndClearsTheHistory)
{
    Prepare();
    TConProject& project = *Frame->Project();
    auto* windowManager = new TWindowManager;
    auto* applicationManager = new TApplicationManager;
    for (TNamedManager* manager : {static_cast<TNamedManager*>(windowManager),
                                   static_cast<TNamedManager*>(applicationManager)})
        manager->GetTrigger()->SetTag(TagOnA().release());
    ASSERT_EQ(project.WindowManagers->Add(windowManager), -1);
    ASSERT_EQ(project.ApplicationManagers->Add(applicationManager), -1);
    project.RefreshTimes->GetGroup(2)->GetName().Assign(L"PUMP scan", 0);
    const auto triggerEngine = [](const TNamedManager* manager) {
        return static_cast<const TQuelan200Tag*>(manager->GetTrigger()->GetTag())->engineId;
    };
    {
        MessageBoxRecorder earlier;
        Run(IDR_REPLACE_CHOSEN);
        ASSERT_EQ(UndoSteps(*Frame), 1u);
    }

    {
        MessageBoxRecorder boxes({IDYES});
        Run(IDR_REPLACE_PROJECT);
        EXPECT_EQ(OnB(), "BBBBBB");
        EXPECT_EQ(triggerEngine(windowManager), RtcEngineB);
        EXPECT_EQ(triggerEngine(applicationManager), RtcEngineB);
        EXPECT_EQ(Captions(boxes), (std::vector<std::wstring>{L"Replace", L"Replace"}));
        EXPECT_EQ(boxes.Calls()[1].Text, Finished(RtcWindowCount + 2));
        EXPECT_EQ(UndoSteps(*Frame), 0u);
        EXPECT_STREQ(project.RefreshTimes->GetGroup(2)->GetName().GetText(), L"PUMP scan");
        EXPECT_EQ(IniText("Replace Tag", "WindowId"), "-1");
    }

    MessageBoxRecorder boxes({IDYES});
    Run(IDR_REPLACE_PROJECT, IDOK, [](HWND dialog) {
        CheckRadioButton(dialog, IDR_REPLACE_ENGINE, IDR_REPLACE_EXACT_TEXT,
                         IDR_REPLACE_EXACT_TEXT);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDR_REPLACE_EXACT_TEXT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDR_REPLACE_EXACT_TEXT)));
        CheckDlgButton(dialog, IDX_REPLACE_EVERYWHERE, BST_UNCHECKED);
        CheckDlgButton(dialog, IDX_REPLACE_IN_TAGS, BST_UNCHECKED);
        CheckDlgButton(dialog, IDX_REPLACE_IN_OBJECTS, BST_CHECKED);
        SetDlgItemTextA(dialog, IDE_REPLACE_FIND_TEXT, "PUMP");
        SetDlgItemTextA(dialog, IDE_REPLACE_WITH_TEXT, "MOTOR");
    });
    EXPECT_STREQ(project.RefreshTimes->GetGroup(2)->GetName().GetText(), L"MOTOR scan");
}

} // namespace

// An Entire Project run changes the project-wide lists in place: every list
// is handed back first by the editors open on it, and while one cannot hand
// back the run does not start. A run over the windows changes no list.
TEST_F(ReplaceTagsCommand, AnEntireProjectRunHandsBackEveryListFirst)
{
    Prepare();
    RecordingListEditor editor;
    editor.Held = true;
    {
        MessageBoxRecorder boxes({IDYES});
        Run(IDR_REPLACE_PROJECT);
    }
    EXPECT_EQ(OnB(), "AAAAAA") << "the run went ahead";
    EXPECT_TRUE(editor.HandedBack.empty());

    editor.Held = false;
    {
        MessageBoxRecorder boxes({IDYES});
        Run(IDR_REPLACE_ALL_WINDOWS);
    }
    EXPECT_TRUE(editor.HandedBack.empty());
    {
        MessageBoxRecorder boxes({IDYES});
        Run(IDR_REPLACE_PROJECT);
    }
    EXPECT_EQ(editor.HandedBack.size(), 7u);
}
