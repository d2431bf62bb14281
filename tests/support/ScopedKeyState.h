#pragma once
// A key held down, or let go, in this thread's keyboard state while the
// object lives, as GetKeyState reports it; the state before comes back
// after. No input is sent: only this thread sees the key so.

#include <windows.h>

#include <algorithm>
#include <iterator>

class ScopedKeyState {
  public:
    ScopedKeyState(BYTE key, bool down)
    {
        GetKeyboardState(Before);
        BYTE state[256];
        std::copy(std::begin(Before), std::end(Before), state);
        state[key] = down ? 0x80 : 0;
        SetKeyboardState(state);
    }
    ~ScopedKeyState() { SetKeyboardState(Before); }
    ScopedKeyState(const ScopedKeyState&) = delete;
    ScopedKeyState& operator=(const ScopedKeyState&) = delete;

  private:
    BYTE Before[256] = {};
};
