#pragma once
// The platform's simple beep (MessageBeep with 0xFFFFFFFF), which operator
// prompts sound when they refuse a key or an entry.

#include <functional>

void SimpleBeep();

// Tests count the beeps instead of hearing them: while a hook is set, each
// beep calls it instead of sounding. An empty hook sounds them again.
using TSimpleBeepTestHook = std::function<void()>;
void SetSimpleBeepTestHook(TSimpleBeepTestHook hook);
