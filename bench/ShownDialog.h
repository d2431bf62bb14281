#pragma once
// A dialog made, shown and painted, as a bench times its set-up.

#include "bench/BenchTiming.h"
#include "owl/Dialog.h"

#include <windows.h>

#include <chrono>

// The time from the start of the dialog's creation to its first painting.
inline double ShowDialog(owl::TDialog& dialog)
{
    const auto start = std::chrono::steady_clock::now();
    dialog.Create();
    ShowWindow(dialog.GetHandle(), SW_SHOW);
    UpdateWindow(dialog.GetHandle());
    return Milliseconds(start);
}
