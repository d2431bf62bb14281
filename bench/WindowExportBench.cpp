// Times Export Window and Import Window of a window of 10,000 graphics
// through the frame's commands (target: 1 s each): rectangles whose
// Visibility attribute is bound to engine 3, one in ten inside a group of
// three. The export writes the ".ixw" file; the import reads it back, maps
// engine 3 onto engine 4 in the mapping dialog (pressed as soon as it is
// shown) and names the window through Window Properties, which the bench
// answers in place of the user. Each time is the median of its runs.
// Run by hand on a display: daskel_bench.exe window_export_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "bench/BoundRectangle.h"

#include "app/ConMainWindow.h"
#include "app/StartupKey.h"
#include "editor/ConDrawWindow.h"
#include "foundation/text/IdMgr.h"
#include "foundation/ui/MessageBox.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/ImportWindowControllerDlgIds.h"
#include "shapes/Picture.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"

#include "support/DialogDriving.h"
#include "support/TempFiles.h"

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace window_export_bench {

// In a smoke run, a group and a graphic alone.
const int Graphics = bench::Sized(10000, 4);
const int Runs = bench::Repeats(5);
constexpr double CommandTargetMs = 1000.0;
constexpr int SourceEngine = 3;
constexpr int TargetEngine = 4;

// The frame's Window Properties command answered in place of the user: the
// imported window takes a name of its own.
WNDPROC FrameProcedure = nullptr;
TConMainWindow* BenchedFrame = nullptr;
int Imports = 0;

LRESULT CALLBACK RenamingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == CM_WINDOW_PROPERTIES) {
        if (TConDrawWindow* active = BenchedFrame->GetActiveDrawWindow())
            active->GetProperties()->SetName((L"Imported " + std::to_wstring(++Imports)).c_str());
        return 0;
    }
    return CallWindowProcA(FrameProcedure, window, message, wParam, lParam);
}

TQuelan200Tag* SourceTag()
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = SourceEngine;
    tag->itemType = itInteger;
    tag->objectId = 40;
    tag->SetName("Level");
    return tag;
}

void AddEngine(int id, const char* name)
{
    auto* engine = new TController;
    engine->SetId(id);
    engine->SetName(name);
    GetControllerList()->ReserveId(id);
    GetControllerList()->Add(engine);
}

// The project's one window, active, holding the graphics.
TConDrawWindow& MakeSourceWindow(TConMainWindow& frame)
{
    auto* project = new TConProject;
    AddEngine(SourceEngine, "PLANT-A");
    AddEngine(TargetEngine, "PLANT-B");
    TWindowProperties properties;
    properties.WindowId = 1;
    project->WindowIds->Reserve(1);
    auto* window = new TConDrawWindow(&frame, &properties);
    window->Create();
    window->MarkContentsLoaded();
    project->Drawings->Add(window);
    frame.ActivateDrawWindow(0, 1);
    TPicture& contents = *window->GetContents();
    for (int n = 0; n < Graphics;) {
        if (n % 30 == 0) {
            auto* group = new TPicture(1);
            for (int member = 0; member < 3; ++member, ++n)
                group->Add(BoundRectangle(n % 500, SourceTag()));
            contents.Add(group);
        } else {
            contents.Add(BoundRectangle(n++ % 500, SourceTag()));
        }
    }
    return *window;
}

// Selects the line of the engine in a list of the mapping dialog.
void ChooseLine(HWND list, int engineId)
{
    char id[8];
    std::snprintf(id, sizeof id, "%02d", engineId);
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        char text[16] = {};
        ListView_GetItemText(list, row, 0, text, sizeof text);
        if (std::strcmp(text, id) == 0)
            ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
    }
}

double TimeCommand(TConMainWindow& frame, UINT command)
{
    const auto start = std::chrono::steady_clock::now();
    frame.SendMessage(WM_COMMAND, command, 0);
    return Milliseconds(start);
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("building the window");
    const testing_support::TempFolder folder("window-export-bench");
    const std::string path = folder.In("Bench.ixw");
    const std::string keyPath =
        "Software\\DaskelBench\\WindowExport-" + std::to_string(GetCurrentProcessId());
    TStartupKey key(keyPath);
    key.WriteDword("Reload Previous", 0);
    auto frame = std::make_unique<TConMainWindow>(nullptr, "Daskel window export bench");
    frame->SetStartupKey(key);
    frame->Create();
    frame->Show(SW_SHOWNORMAL);
    BenchedFrame = frame.get();
    MakeSourceWindow(*frame);

    TFileNameDialogW::TestHook.Set([&path](HWND, TFileNameDataW& data) {
        std::wcscpy(data.Ofn.lpstrFile, std::wstring(path.begin(), path.end()).c_str());
        return IDOK;
    });
    FrameProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        frame->GetHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RenamingProcedure)));

    bench::Step("Export Window");
    std::vector<double> exports;
    for (int run = 0; run < Runs; ++run)
        exports.push_back(TimeCommand(*frame, CM_EXPORT_WINDOW));
    bench::Step("Import Window");
    std::vector<double> imports;
    for (int run = 0; run < Runs; ++run) {
        frame->ActivateDrawWindow(0, 1);
        testing_support::WhenShown mapping(
            "Choose Imported Window Control Engines", [](HWND dialog) {
                ChooseLine(GetDlgItem(dialog, IDL_IWC_IMPORTED), SourceEngine);
                ChooseLine(GetDlgItem(dialog, IDL_IWC_CURRENT), TargetEngine);
                testing_support::Press(dialog, IDOK);
            });
        imports.push_back(TimeCommand(*frame, CM_IMPORT_WINDOW));
    }
    std::printf("Export Window of %d graphics: %7.1f ms (median of %d; target %.0f ms)\n", Graphics,
                Median(exports), Runs, CommandTargetMs);
    std::printf("Import Window of %d graphics: %7.1f ms (median of %d; target %.0f ms), "
                "%d windows imported\n",
                Graphics, Median(imports), Runs, CommandTargetMs, Imports);
    const bool exported = bench::Met(Median(exports) <= CommandTargetMs);
    const bool imported = bench::Met(Median(imports) <= CommandTargetMs);

    SetWindowLongPtrA(frame->GetHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProcedure));
    frame.reset();
    RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
    const bool named = bench::Check(Imports == Runs, "not every import named its window");
    return benchRun.End(named && exported && imported);
}

} // namespace window_export_bench
