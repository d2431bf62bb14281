// Times opening a screen window of 200 push buttons and 100 combo boxes,
// 100 times over: the contents arrive without an owner, as a window file
// gives them; the window attaches its buttons and combo boxes (the combos
// make their controls then) and the first paint makes and shows the
// buttons' controls. Closing the window deletes the contents with their
// controls. After every round the process's USER and GDI objects must be
// back where they were before the first. The attach is bound by the window
// system: its target is a ratio to the same number of plain BUTTON and
// COMBOBOX windows made and destroyed (at most 1.2). Run by hand on a
// display: daskel_bench.exe controls_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "dynattr/StringDynamicObject.h"
#include "editor/MMIDrawWindow.h"
#include "graphics/port/StartupDisplay.h"
#include "project/WindowProperties.h"
#include "shapes/Picture.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace controls_bench {

using Clock = std::chrono::steady_clock;

const int Buttons = bench::Sized(200, 2);
const int Combos = bench::Sized(100, 2);
constexpr int ComboEntries = 5;
const int Rounds = bench::Repeats(100);
constexpr int WindowWidth = 1600;
constexpr int WindowHeight = 1000;
constexpr double AttachRatioTarget = 1.2;

void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, &CountWindow, count);
    return TRUE;
}

// The process's objects: what the system counts (0 where it counts none)
// and the windows of this thread, children included, counted here.
struct THandleCounts {
    DWORD User = 0;
    DWORD Gdi = 0;
    int Windows = 0;

    static THandleCounts Now()
    {
        THandleCounts counts;
        counts.User = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
        counts.Gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        EnumThreadWindows(GetCurrentThreadId(), &CountWindow,
                          reinterpret_cast<LPARAM>(&counts.Windows));
        return counts;
    }
    bool operator==(const THandleCounts&) const = default;
};

// The contents as a window file gives them: no owner, no controls.
std::unique_ptr<TPicture> MakeContents()
{
    auto contents = std::make_unique<TPicture>(0);
    for (int i = 0; i < Buttons; ++i) {
        const int x = 10 + (i % 20) * 75;
        const int y = 10 + (i / 20) * 40;
        auto* button = new TButtonGraphic(nullptr, x, y, x + 70, y + 30, 1);
        button->SetText((L"Button " + std::to_wstring(i)).c_str());
        contents->Add(button);
    }
    for (int i = 0; i < Combos; ++i) {
        const int x = 10 + (i % 10) * 150;
        const int y = 420 + (i / 10) * 50;
        auto* combo = new TDACombo(nullptr, x, y, x + 140, y + 120, 1);
        for (int entry = 0; entry < ComboEntries; ++entry)
            combo->AddItem(std::make_unique<TStringDynamicObject>(
                (L"Entry " + std::to_wstring(entry)).c_str()));
        contents->Add(combo);
    }
    return contents;
}

// The system's own cost: as many bare child windows made and destroyed.
double PlainControls(HWND parent)
{
    const auto start = Clock::now();
    std::vector<HWND> made;
    for (int i = 0; i < Buttons + Combos; ++i)
        made.push_back(CreateWindowExW(0, i < Buttons ? L"BUTTON" : L"COMBOBOX", L"", WS_CHILD,
                                       0, 0, 70, 30, parent, nullptr, nullptr, nullptr));
    for (HWND window : made)
        DestroyWindow(window);
    return Milliseconds(start);
}

int CountControls(const TPicture& contents)
{
    int made = 0;
    for (int i = 0; i < contents.GetCount(); ++i) {
        const TGraphic* member = contents.At(i);
        if (const auto* button = dynamic_cast<const TButtonGraphic*>(member))
            made += button->GetControlHandle() != nullptr ? 1 : 0;
        else if (const auto* combo = dynamic_cast<const TDACombo*>(member))
            made += combo->GetControlHandle() != nullptr ? 1 : 0;
    }
    return made;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    double attachRatio = 0;
    bench::Step("opening and closing the window");
    InitGraphicsGlobals();
    {
        TWindowProperties properties;
        properties.WindowId = 1;
        TMMIDrawWindow window(nullptr, &properties);
        window.Attr().Style = WS_POPUP | WS_VISIBLE;
        window.Create();
        SetWindowPos(window.GetHandle(), nullptr, 0, 0, WindowWidth, WindowHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        const THandleCounts baseline = THandleCounts::Now();

        std::vector<double> attachButtons;
        std::vector<double> attach;
        std::vector<double> firstPaint;
        std::vector<double> plain;
        std::vector<double> close;
        int roundsBack = 0;
        int controlsMade = 0;
        for (int round = 0; round < Rounds; ++round) {
            window.AdoptContents(MakeContents());
            auto start = Clock::now();
            window.AttachButtonControls();
            attachButtons.push_back(Milliseconds(start));
            window.AttachComboControls();
            attach.push_back(Milliseconds(start));
            start = Clock::now();
            InvalidateRect(window.GetHandle(), nullptr, TRUE);
            UpdateWindow(window.GetHandle());
            GdiFlush();
            firstPaint.push_back(Milliseconds(start));
            controlsMade = CountControls(*window.GetContents());

            start = Clock::now();
            window.AdoptContents(std::make_unique<TPicture>(0));
            close.push_back(Milliseconds(start));
            Pump();
            roundsBack += THandleCounts::Now() == baseline ? 1 : 0;
            plain.push_back(PlainControls(window.GetHandle()));
        }
        const THandleCounts end = THandleCounts::Now();
        std::printf("%d buttons and %d combo boxes, opened and closed %d times:\n", Buttons,
                    Combos, Rounds);
        std::printf("  attach %.2f ms, of which the buttons' %.2f ms; "
                    "attach + first paint %.2f ms (controls made %d of %d); close %.2f ms\n",
                    Median(attach), Median(attachButtons), Median(attach) + Median(firstPaint),
                    controlsMade, Buttons + Combos, Median(close));
        std::printf("  beside: %d plain BUTTON and COMBOBOX windows made and destroyed in "
                    "%.2f ms\n",
                    Buttons + Combos, Median(plain));
        attachRatio = Median(attach) / Median(plain);
        std::printf("  attach / plain windows: %.2f (target <= %.1f)\n", attachRatio,
                    AttachRatioTarget);
        std::printf("  windows %d before, %d after; system count of USER objects %lu before, "
                    "%lu after, of GDI objects %lu before, %lu after (0: not counted); "
                    "back at the baseline after %d of %d rounds\n",
                    baseline.Windows, end.Windows, baseline.User, end.User, baseline.Gdi,
                    end.Gdi, roundsBack, Rounds);
        bench::Check(controlsMade == Buttons + Combos, "not every control was made");
        bench::Check(roundsBack == Rounds, "the objects did not come back to the baseline");
    }
    return benchRun.End(bench::Met(attachRatio <= AttachRatioTarget));
}

} // namespace controls_bench
