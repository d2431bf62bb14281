// Times Copy Window on a draw window of 10,000 graphics inside the real main
// frame (target: 500 ms): the command from the menu's message to its
// return, its dialog answered with a new name and OK as soon as it shows,
// beside the dialog alone answered with Cancel. Each time is the median of
// its runs. Run by hand on a display: daskel_bench.exe window_commands_bench

#include "bench/BenchFrame.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "editor/ConDrawWindow.h"
#include "foundation/text/IdMgr.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "support/DialogDriving.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace window_commands_bench {

const int CopiedGraphics = bench::Sized(10000, 2);
const int CopyRuns = bench::Repeats(5);
constexpr double CopyTargetMs = 500.0;

// The project's one shown window, active, holding the graphics in rows; the
// frame deletes the project.
TConDrawWindow& MakeCopiedWindow(TConMainWindow& frame)
{
    auto* project = new TConProject;
    TWindowProperties properties;
    properties.WindowId = 0;
    properties.SetName(L"Pumps");
    project->WindowIds->Reserve(0);
    auto* window = new TConDrawWindow(&frame, &properties);
    window->Create();
    window->MarkContentsLoaded();
    project->Drawings->Add(window);
    for (int i = 0; i < CopiedGraphics; ++i) {
        const int x = (i % 100) * 12;
        const int y = (i / 100) * 8;
        window->GetContents()->Add(new TRectangle(x, y, x + 10, y + 6, 0));
    }
    window->Show(SW_SHOWNA);
    frame.ActivateDrawWindow(0, 0);
    BenchPump();
    return *window;
}

// The command with its dialog answered by the button, the name typed first
// for OK; its time in milliseconds.
double RunCopyWindow(TConMainWindow& frame, int button, const std::string& name)
{
    testing_support::WhenShown answer("Copy Window", [&](HWND dialog) {
        SetDlgItemTextA(dialog, IDE_WINPROP_NAME, name.c_str());
        testing_support::Press(dialog, button);
    });
    const auto start = std::chrono::steady_clock::now();
    frame.SendMessage(WM_COMMAND, CM_COPY_WINDOW, 0);
    const double time = Milliseconds(start);
    BenchPump();
    return time;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    StartBenchProgram();
    BenchFrame frame("WindowCommands");
    TConDrawWindow& source = MakeCopiedWindow(frame.Get());
    std::vector<double> dialogOnly;
    std::vector<double> copies;
    for (int run = 0; run < CopyRuns; ++run) {
        bench::Step("Copy Window's dialog, cancelled");
        dialogOnly.push_back(RunCopyWindow(frame.Get(), IDCANCEL, ""));
        bench::Step("Copy Window");
        copies.push_back(RunCopyWindow(frame.Get(), IDOK, "Pumps copy " + std::to_string(run)));
        // The next copy is of the same window again.
        frame.Get().ActivateDrawWindow(0, source.GetWindowId());
    }
    const int made = frame.Get().Project()->Drawings->Count() - 1;
    std::printf("Copy Window of %d graphics: %6.1f ms (median of %d; target %.0f ms), %d copies "
                "made; its dialog alone, cancelled: %6.1f ms\n",
                CopiedGraphics, Median(copies), CopyRuns, CopyTargetMs, made, Median(dialogOnly));
    const bool allMade = bench::Check(made == CopyRuns, "not every copy was made");
    return benchRun.End(bench::Met(Median(copies) <= CopyTargetMs) && allMade);
}

} // namespace window_commands_bench
