// Times Edit > Replace... through the main frame's command over a project of
// 500 windows of 200 graphics, each a rectangle whose Visibility attribute is
// bound to an Integer variable of the shared strategy, and full manager
// lists (1,000 window managers and 1,000 application managers, each trigger
// bound to such a variable): an engine replace to a second engine of the same
// strategy over the entire project, then over all windows (with its undo
// step). The dialog is answered as it opens. Prints the dialog's set-up
// (the command to the dialog shown, two engines of 20,000 objects, their
// strategies loaded as opening the project loads them) beside its 1 s target,
// with the Item Name search's lists of every item, the command's
// milliseconds a window from the dialog's OK on, beside the 20 ms target, the project-wide lists'
// own time beside the 200 ms target (the lists' walk the command runs, timed on its own), the tags
// changed and the message boxes (only the command's question and "Finished." expected). Run by hand
// on a display: daskel_bench.exe replace_command_bench [windows]

#include "bench/BenchStrategy.h"
#include "bench/BenchTiming.h"
#include "bench/BoundRectangle.h"

#include "app/ConMainWindow.h"
#include "app/Startup.h"
#include "dynattr/Trigger.h"
#include "editor/ConDrawWindow.h"
#include "editor/TagReplaceWalks.h"
#include "foundation/system/File.h"
#include "foundation/text/IdMgr.h"
#include "graphics/port/StartupDisplay.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/ProjectListReplace.h"
#include "project/WindowManager.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/tags/ReplaceTagDialogIds.h"
#include "shapes/Picture.h"
#include "tags/Controller.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagRequest.h"
#include "tags/StrategyMgr.h"

#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace replace_command_bench {

// A first argument runs fewer windows.
int CommandWindows = bench::Sized(500, 2);
const int CommandGraphics = bench::Sized(200, 3);
const int CommandManagers = bench::Sized(1000, 2);
constexpr double WindowTargetMs = 20.0;
constexpr double ListsTargetMs = 200.0;
constexpr double DialogTargetMs = 1000.0;

TQuelan200Tag* IntegerTag(int engineId, int n)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = engineId;
    tag->itemType = itInteger;
    tag->SetName(("Integer" + std::to_string(n % bench::IntegerCount)).c_str());
    return tag;
}

// Windows without a system window of their own, their contents in memory.
void AddBoundWindows(TConProject& project, int engineId)
{
    for (int id = 0; id < CommandWindows; ++id) {
        auto properties = testing_support::WindowPropertiesFor(L"Screen", id);
        auto* window = new TConDrawWindow(nullptr, properties.get());
        window->MarkContentsLoaded();
        for (int n = 0; n < CommandGraphics; ++n)
            window->GetContents()->Add(BoundRectangle(n, IntegerTag(engineId, id + n)));
        project.WindowIds->Reserve(id);
        project.Drawings->Add(window);
    }
}

template <class TList, class TManager>
void FillManagers(TList& list, int engineId)
{
    for (int n = 0; n < CommandManagers; ++n) {
        auto* manager = new TManager;
        manager->SetId(static_cast<std::uint32_t>(list.TakeId()));
        manager->GetTrigger()->SetTag(IntegerTag(engineId, n));
        list.Add(manager);
    }
}

// The dialog's figures: from the command to the dialog shown, and the Item
// Name search's lists of every item of both engines.
struct DialogFigures {
    double OpenMs = 0;
    double ItemNamesMs = 0;
    LRESULT Entries = 0;
};

// The command up to its dialog, which is cancelled once the Item Name
// search has filled its lists.
DialogFigures OpenDialog(TConMainWindow& frame)
{
    DialogFigures figures;
    const auto start = std::chrono::steady_clock::now();
    testing_support::WhenShown driver("Find and Replace", [&](HWND dialog) {
        figures.OpenMs = Milliseconds(start);
        const auto clicked = std::chrono::steady_clock::now();
        CheckRadioButton(dialog, IDR_REPLACE_ENGINE, IDR_REPLACE_EXACT_TEXT, IDR_REPLACE_ITEM_NAME);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDR_REPLACE_ITEM_NAME, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDR_REPLACE_ITEM_NAME)));
        figures.ItemNamesMs = Milliseconds(clicked);
        figures.Entries = SendDlgItemMessageA(dialog, IDC_REPLACE_FIND_TAG, CB_GETCOUNT, 0, 0);
        testing_support::Press(dialog, IDCANCEL);
    });
    frame.SendMessage(WM_COMMAND, CM_REPLACE_TAGS, 0);
    bench::Check(driver.Done(), "the dialog did not show");
    return figures;
}

// The command with the dialog set to the scope and first -> second; the
// milliseconds from OK to the command's end (the dialog's set-up has its own
// figure).
double RunCommand(TConMainWindow& frame, int scopeRadio, const std::string& first,
                  const std::string& second)
{
    auto pressed = std::chrono::steady_clock::now();
    testing_support::WhenShown driver("Find and Replace", [&](HWND dialog) {
        CheckRadioButton(dialog, IDR_REPLACE_ALL_WINDOWS, IDR_REPLACE_PROJECT, scopeRadio);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(scopeRadio, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, scopeRadio)));
        for (const auto& [combo, name] : {std::pair{IDC_REPLACE_FIND_ENGINE, &first},
                                          std::pair{IDC_REPLACE_WITH_ENGINE, &second}})
            SendMessageA(GetDlgItem(dialog, combo), CB_SELECTSTRING, WPARAM(-1),
                         reinterpret_cast<LPARAM>(name->c_str()));
        pressed = std::chrono::steady_clock::now();
        testing_support::Press(dialog, IDOK);
    });
    frame.SendMessage(WM_COMMAND, CM_REPLACE_TAGS, 0);
    const double ms = Milliseconds(pressed);
    bench::Check(driver.Done(), "the dialog did not show");
    return ms;
}

int Main(int argc, char** argv)
{
    if (argc > 1)
        CommandWindows = std::max(1, std::atoi(argv[1]));
    const bench::TBenchRun benchRun;
    bench::Step("building the project");
    ConnectProgramServices();
    InitGraphicsGlobals();
    testing_support::TempFolder folder("replace_command_bench");
    testing_support::TestEngines definitions;
    const std::string strategy = bench::LargeStrategy().WriteIn(folder.Path(), "Bench");

    const std::string key = "Software\\DaskelTests\\ReplaceCommandBench";
    TStartupKey(key).WriteDword("Reload Previous", 0);
    auto frame = std::make_unique<TConMainWindow>(nullptr, "Replace command bench");
    frame->SetStartupKey(TStartupKey(key));
    if (!frame->Create())
        return 1;
    auto* project = new TConProject;
    project->ProjectFile->SetPath(folder.In("Bench.UUI").c_str());
    std::string names[2];
    TController* engines[2] = {};
    for (int i = 0; i < 2; ++i) {
        names[i] = definitions.Define("10.0.0.5", "", 22001, 0, 0);
        engines[i] = project->ControllerList->AddNew(names[i].c_str());
        engines[i]->GetStrategyFile()->SetPath(strategy.c_str());
    }
    const auto built = std::chrono::steady_clock::now();
    AddBoundWindows(*project, engines[0]->GetId());
    FillManagers<TWindowManagerList, TWindowManager>(*project->WindowManagers, engines[0]->GetId());
    FillManagers<TAppMangList, TApplicationManager>(*project->ApplicationManagers,
                                                    engines[0]->GetId());
    std::printf("%d windows of %d graphics and %d managers a list built in %.0f ms\n",
                CommandWindows, CommandGraphics, CommandManagers, Milliseconds(built));

    {
        // As opening the project does; the dialog finds the index built.
        const auto start = std::chrono::steady_clock::now();
        project->ControllerList->RebuildTagIndex();
        std::printf("strategies loaded and tag index built in %.0f ms\n", Milliseconds(start));
    }
    bool ok = true;
    {
        bench::Step("the dialog's set-up");
        const DialogFigures figures = OpenDialog(*frame);
        std::printf("dialog open:    %7.0f ms (target %.0f ms), Item Name lists %.0f ms for %ld "
                    "items\n",
                    figures.OpenMs, DialogTargetMs, figures.ItemNamesMs,
                    static_cast<long>(figures.Entries));
        ok = bench::Met(figures.OpenMs <= DialogTargetMs);
    }
    int boxes = 0;
    {
        bench::Step("replace over the entire project");
        MessageBoxRecorder answers({IDYES});
        const double ms = RunCommand(*frame, IDR_REPLACE_PROJECT, names[0], names[1]);
        std::printf("entire project: %7.3f ms a window (target %.0f ms), %.0f ms in all, %d tags "
                    "changed\n",
                    ms / CommandWindows, WindowTargetMs, ms, GetTagsChangedTotal());
        ok = bench::Met(ms / CommandWindows <= WindowTargetMs) && ok;
        boxes += static_cast<int>(answers.Calls().size());
    }
    {
        TReplaceTagRequest back;
        back.SearchFor = TReplaceTagRequest::SearchControlEngine;
        back.FindEngine = engines[1];
        back.ReplaceEngine = engines[0];
        bench::Step("the lists' walk alone");
        TQuelan200Tag::ResetReplacedTagCount();
        // The command checks each strategy file once, at its start, and the
        // lists' walk finds them checked.
        const TStrategyHold strategies;
        project->ControllerList->CountEnginesWithStrategy();
        const auto start = std::chrono::steady_clock::now();
        ReplaceProjectListTags(*project, back, false, [] {});
        const double listsMs = Milliseconds(start);
        std::printf("lists alone:    %7.1f ms (target %.0f ms), %d tags changed\n", listsMs,
                    ListsTargetMs, TQuelan200Tag::ReplacedTagCount());
        ok = bench::Met(listsMs <= ListsTargetMs) && ok;
    }
    {
        bench::Step("replace over all windows");
        MessageBoxRecorder answers;
        const double ms = RunCommand(*frame, IDR_REPLACE_ALL_WINDOWS, names[1], names[0]);
        std::printf("all windows:    %7.3f ms a window (target %.0f ms) with its undo step, %d "
                    "tags changed\n",
                    ms / CommandWindows, WindowTargetMs, GetTagsChangedTotal());
        ok = bench::Met(ms / CommandWindows <= WindowTargetMs) && ok;
        boxes += static_cast<int>(answers.Calls().size());
    }
    std::printf("message boxes: %d (3 expected)\n", boxes);
    frame->ClearUndoHistory();
    frame.reset();
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    const bool threeBoxes = bench::Check(boxes == 3, "not the 3 message boxes expected");
    return benchRun.End(threeBoxes && ok);
}

} // namespace replace_command_bench
