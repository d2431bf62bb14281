// Times the rebuild of a draw window's tag tips over a selection of 10,000
// graphics, every other one reading a control-engine tag: the text is
// closed at "<more>" after the first few dozen, and the rest of the
// selection must cost no more than one scan. Prints the median of the runs
// beside the 10 ms the rebuild may take. Run by hand on a display:
// daskel_bench.exe tips_bench

#include "app/Startup.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "graphics/port/StartupDisplay.h"
#include "owl/FrameWindow.h"
#include "project/WindowProperties.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tips_bench {

// In a smoke run, enough tags that the text is closed at "<more>".
const int Graphics = bench::Sized(10000, 200);
const int Repeats = bench::Repeats(15);
constexpr double TargetMilliseconds = 10.0;
constexpr int EngineId = 4;

TDynAttrColor* ReadingColor(int index)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = EngineId;
    tag->objectId = 1;
    tag->itemType = itString;
    tag->SetName(("Level" + std::to_string(index)).c_str());
    auto* color = new TDynAttrColor(FillColorKind);
    color->SetTag(tag);
    return color;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bench::Step("rebuilding the tag tips");
    bool ok = true;
    ConnectProgramServices();
    InitializeComAndPictures();
    OleInitialize(nullptr);
    InitGraphicsGlobals();
    TPolymark::InitHandlePrototypes(12, 12);
    TControllerList engines;
    auto* engine = new TController;
    engine->SetId(EngineId);
    engine->SetName("PLANT");
    engines.Add(engine);
    SetControllerList(&engines);
    {
        owl::TFrameWindow frame(nullptr, "Tips bench");
        frame.Attr().Style = WS_OVERLAPPEDWINDOW;
        frame.Create();
        TWindowProperties properties;
        properties.SetName(L"Bench");
        properties.WindowId = 1;
        TConDrawWindow window(&frame, &properties);
        window.Create();
        TChosen* selection = window.GetSelection();
        for (int i = 0; i < Graphics; ++i) {
            auto* rectangle = new TRectangle(i % 100 * 10, i / 100 * 10, i % 100 * 10 + 8,
                                             i / 100 * 10 + 8, 1);
            if (i % 2 == 0)
                rectangle->GetOrCreateInterface().SetEngineAttr(ReadingColor(i));
            window.GetContents()->Add(rectangle);
            selection->Add(rectangle);
        }
        selection->RecalcBounds();
        std::vector<double> runs;
        for (int run = 0; run < Repeats; ++run) {
            const auto start = std::chrono::steady_clock::now();
            window.UpdateTagToolTips(selection);
            runs.push_back(Milliseconds(start));
        }
        std::printf("UpdateTagToolTips over %d graphics: median %.3f ms (target <= %.0f ms), "
                    "tip text %zu bytes\n",
                    Graphics, Median(runs), TargetMilliseconds, std::strlen(gTagTipText));
        ok = bench::Met(Median(runs) <= TargetMilliseconds);
        bench::Check(std::strstr(gTagTipText, "<more>") != nullptr, "the tip text is not closed");
        selection->ForgetAll();
    }
    SetControllerList(nullptr);
    OleUninitialize();
    UninitializeComAndPictures();
    return benchRun.End(ok);
}

} // namespace tips_bench
