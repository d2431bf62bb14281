#pragma once
// The wait cursor for the life of the object, then the cursor before it.

#include <windows.h>

class TWaitCursor {
  public:
    TWaitCursor() : Previous(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~TWaitCursor() { SetCursor(Previous); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

  private:
    HCURSOR Previous;
};
