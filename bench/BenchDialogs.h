#pragma once
// What the dialog benches share: a dialog made, shown and painted, timed.

#include "bench/BenchTiming.h"
#include "owl/Dialog.h"

#include <windows.h>

#include <chrono>

// The dialog made, shown and painted; its time in milliseconds.
inline double ShowDialog(owl::TDialog& dialog)
{
    const auto start = std::chrono::steady_clock::now();
    dialog.Create();
    ShowWindow(dialog.GetHandle(), SW_SHOW);
    UpdateWindow(dialog.GetHandle());
    return Milliseconds(start);
}
