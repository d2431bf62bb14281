#pragma once
// The real main frame for the benches, shown, with a start-up key of the
// bench's own that goes with it; the program's start-up it needs; and the
// dispatch of what was posted.

#include "app/ConMainWindow.h"
#include "app/Startup.h"
#include "app/StartupKey.h"
#include "graphics/port/StartupDisplay.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

// Unbuffered output, then the services, COM, pictures and graphics globals
// the program sets up before its frame.
inline void StartBenchProgram()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    ConnectProgramServices();
    InitializeComAndPictures();
    InitGraphicsGlobals();
}

inline void BenchPump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

class BenchFrame {
  public:
    // name tells the key and the caption apart from other benches'.
    explicit BenchFrame(const std::string& name)
        : KeyPath("Software\\DaskelBench\\" + name + "-" + std::to_string(GetCurrentProcessId()))
    {
        TStartupKey key(KeyPath);
        key.WriteDword("Reload Previous", 0);
        Frame = std::make_unique<TConMainWindow>(nullptr, ("Daskel " + name + " bench").c_str());
        Frame->SetStartupKey(key);
        Frame->Create();
        Frame->Show(SW_SHOWNORMAL);
        BenchPump();
    }
    ~BenchFrame()
    {
        Frame.reset();
        RegDeleteTreeA(HKEY_CURRENT_USER, KeyPath.c_str());
    }
    BenchFrame(const BenchFrame&) = delete;
    BenchFrame& operator=(const BenchFrame&) = delete;

    TConMainWindow& Get() { return *Frame; }

  private:
    std::string KeyPath;
    std::unique_ptr<TConMainWindow> Frame;
};
