// Times editing a draw window of 10,000 rectangles inside the real main
// frame: Select All and a move by the arrow key with its undo step, beside
// the same move without one; the memory 50 such undo steps take beside the
// memory of the graphics; and a drag of one graphic across the window, each
// drag step and the repaint at the release beside a full repaint. The mouse
// reaches the window through its mouse hooks. Each figure is counted as its
// ratio to the one measured beside it in the same run, the times printed
// under it: the window system's drawing, most of every step, takes ten times
// a native display's under Wine. Run by hand on a display:
// daskel_bench.exe edit_bench

#include "app/ConMainWindow.h"
#include "bench/BenchFrame.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "editor/UndoManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/HeapUse.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace edit_bench {

using Clock = std::chrono::steady_clock;

const int Graphics = bench::Sized(10000, 3);
const int Repeats = bench::Repeats(15);
const int UndoSteps = bench::Sized(50, 2);
const int DragSteps = bench::Sized(60, 2);
constexpr double MoveRatioTarget = 1.5;
constexpr double UndoMemoryTarget = 3.0;
constexpr double DragTargetPercent = 5.0;
constexpr int WindowWidth = 1600;
constexpr int WindowHeight = 1000;

double TimeOnce(const std::function<void()>& step)
{
    const auto start = Clock::now();
    step();
    return Milliseconds(start);
}

// One shown window of the project holding the graphics, scattered at random
// over it; the frame deletes the project.
TConDrawWindow* MakeWindow(TConMainWindow& frame)
{
    auto* project = new TConProject;
    TWindowProperties properties;
    properties.WindowId = 0;
    auto* window = new TConDrawWindow(&frame, &properties);
    window->Create();
    window->MarkContentsLoaded();
    project->Drawings->Add(window);
    SetWindowPos(window->GetHandle(), nullptr, 0, 0, WindowWidth, WindowHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    window->Show(SW_SHOWNA);
    frame.ActivateDrawWindow(0, 0);
    BenchPump();
    return window;
}

void Fill(TConDrawWindow& window)
{
    std::mt19937 random(7);
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int i = 0; i < Graphics; ++i) {
        const int x = between(0, WindowWidth - 80);
        const int y = between(0, WindowHeight - 80);
        window.GetContents()->Add(new TRectangle(x, y, x + between(4, 60), y + between(4, 60), 0));
    }
    window.GetContents()->RecalcBounds();
}

double FullRepaint(TConDrawWindow& window)
{
    return TimeOnce([&] {
        InvalidateRect(window.GetHandle(), nullptr, TRUE);
        UpdateWindow(window.GetHandle());
        GdiFlush();
    });
}

// Each bench step below answers whether it met its targets.
bool BenchSelectAllAndMove(TConMainWindow& frame, TConDrawWindow& window)
{
    std::vector<double> withUndo;
    std::vector<double> withoutUndo;
    std::vector<double> selectAll;
    for (int i = 0; i < Repeats; ++i) {
        selectAll.push_back(TimeOnce([&] { window.SelectAll(); }));
        withUndo.push_back(TimeOnce([&] {
            window.SelectAll();
            window.MoveSelectionBy(1, 0);
        }));
        frame.ClearUndoHistory();
        // Without a registered frame the window records nothing.
        SetEditorFrame(nullptr);
        withoutUndo.push_back(TimeOnce([&] {
            window.SelectAll();
            window.MoveSelectionBy(-1, 0);
        }));
        SetEditorFrame(&frame);
    }
    const double undo = Median(withUndo);
    const double plain = Median(withoutUndo);
    const std::string what =
        "select all + move of " + std::to_string(Graphics) + " graphics: with undo / without";
    const bool met = bench::Report(what.c_str(), undo / plain, "x", MoveRatioTarget);
    std::printf("  with undo %.1f ms, without %.1f ms; select all alone %.1f ms\n", undo, plain,
                Median(selectAll));
    return met;
}

bool BenchUndoMemory(TConMainWindow& frame, TConDrawWindow& window, SIZE_T document)
{
    frame.ClearUndoHistory();
    window.SelectAll();
    const SIZE_T before = PrivateBytes();
    for (int i = 0; i < UndoSteps; ++i)
        window.MoveSelectionBy(1, 1);
    const SIZE_T after = PrivateBytes();
    const double steps = Megabytes(after > before ? after - before : 0);
    const std::string what = std::to_string(frame.GetUndoManager() != nullptr ? UndoSteps : 0)
        + " undo steps of that move / the graphics' memory";
    const bool met =
        bench::Report(what.c_str(), steps / Megabytes(document), "x", UndoMemoryTarget);
    std::printf("  %.1f MB beside %.1f MB of graphics\n", steps, Megabytes(document));
    frame.ClearUndoHistory();
    return met;
}

// A press on one rectangle, the drag steps across the window and the
// release, through the window's mouse messages.
bool BenchDrag(TConMainWindow& frame, TConDrawWindow& window)
{
    window.ClearSelection();
    auto* dragged = new TRectangle(20, 400, 80, 440, 0);
    window.GetContents()->Add(dragged);
    UpdateWindow(window.GetHandle());
    std::vector<double> full;
    for (int i = 0; i < bench::Repeats(5); ++i)
        full.push_back(FullRepaint(window));
    const double fullRepaint = Median(full);

    const HWND handle = window.GetHandle();
    auto mouse = [&](void (TConDrawWindow::*hook)(TMMIPoint*, UINT), int x, int y) {
        TMMIPoint point(x, y);
        (window.*hook)(&point, 0);
    };
    // A click selects the graphic; the press on it then starts the move.
    mouse(&TConDrawWindow::OnMouseDown, 50, 420);
    mouse(&TConDrawWindow::OnMouseUp, 50, 420);
    UpdateWindow(handle);
    mouse(&TConDrawWindow::OnMouseHover, 50, 420);
    mouse(&TConDrawWindow::OnMouseDown, 50, 420);
    std::vector<double> steps;
    int x = 50;
    for (int i = 0; i < DragSteps; ++i) {
        x += 20;
        steps.push_back(TimeOnce([&] {
            mouse(&TConDrawWindow::OnMouseDrag, x, 420);
            UpdateWindow(handle);
            GdiFlush();
        }));
    }
    const double release = TimeOnce([&] {
        mouse(&TConDrawWindow::OnMouseUp, x, 420);
        UpdateWindow(handle);
        GdiFlush();
    });
    const std::string what =
        "dragging one graphic over " + std::to_string(Graphics) + ": a step / full repaint";
    const bool stepMet =
        bench::Report(what.c_str(), 100.0 * Median(steps) / fullRepaint, "%", DragTargetPercent);
    const bool releaseMet = bench::Report("  the release / full repaint",
                                          100.0 * release / fullRepaint, "%", DragTargetPercent);
    std::printf("  a step %.2f ms, the release %.2f ms, full repaint %.1f ms\n", Median(steps),
                release, fullRepaint);
    bench::Check(dragged->Left() != 20, "the drag did not move the graphic");
    frame.ClearUndoHistory();
    return stepMet && releaseMet;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    StartBenchProgram();
    bool ok = true;
    {
        BenchFrame frame("Edit");
        TConDrawWindow* window = MakeWindow(frame.Get());
        frame.Get().CmSelectTool(CM_TOOL_SELECT);
        const SIZE_T empty = PrivateBytes();
        Fill(*window);
        const SIZE_T document = PrivateBytes() - empty;
        UpdateWindow(window->GetHandle());
        bench::Step("Select All and move");
        ok = BenchSelectAllAndMove(frame.Get(), *window);
        bench::Step("undo memory");
        ok = BenchUndoMemory(frame.Get(), *window, document) && ok;
        bench::Step("drag");
        ok = BenchDrag(frame.Get(), *window) && ok;
    }
    UninitializeComAndPictures();
    return benchRun.End(ok);
}

} // namespace edit_bench
