#pragma once
// A draw window's contents in memory for as long as a caller works on them:
// read from the window's file when they were not in memory. Release lets
// contents read here go again as if they had never been read: reading
// registers the alarm windows, which keeps the window always in memory, a
// mark its file did not have.

#include "project/WindowProperties.h"

class TMMIDrawWindow;

class TContentsReadHere {
  public:
    explicit TContentsReadHere(TMMIDrawWindow& window);
    TContentsReadHere(const TContentsReadHere&) = delete;
    TContentsReadHere& operator=(const TContentsReadHere&) = delete;

    // Lets the contents go when they were read here; contents that were in
    // memory before stay.
    void Release();

  private:
    TMMIDrawWindow& Window;
    bool ReadHere;
    decltype(TWindowProperties::AlwaysInMemory) AlwaysInMemory;
};
