#pragma once
// Whether a recipe download runs. A download parser raises the flag when it
// is made and the runtime's download driver clears it when the download
// ends; while it is set, the keys and clicks an alarm window's list takes
// also reach the main window, which stops the download. It lives below both
// the recipes and the alarm windows, which share no include.

#include <atomic>
#include <cstdint>

extern std::atomic<std::uint8_t> downloadInProgress;
