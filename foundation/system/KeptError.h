#pragma once
// Keeps the calling thread's last error while clean-up calls run, so that a
// failure reports the error of the step that failed, not of the clean-up.

#include <windows.h>

class TKeptError {
  public:
    TKeptError() : Error(GetLastError()) {}
    ~TKeptError() { SetLastError(Error); }
    TKeptError(const TKeptError&) = delete;
    TKeptError& operator=(const TKeptError&) = delete;

  private:
    DWORD Error;
};
