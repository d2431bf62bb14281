#pragma once
// Test cases run as separate processes at the same time. Those that change
// state every process sees (a registry association, the abort-log folder)
// hold this lock, one named mutex per kind of state, while they run.

#include <windows.h>

#include <string>

class SharedStateLock {
  public:
    explicit SharedStateLock(const std::string& name)
        : Mutex(CreateMutexA(nullptr, FALSE, ("DaskelSystemTests." + name).c_str()))
    {
        WaitForSingleObject(Mutex, INFINITE);
    }
    ~SharedStateLock()
    {
        ReleaseMutex(Mutex);
        CloseHandle(Mutex);
    }
    SharedStateLock(const SharedStateLock&) = delete;
    SharedStateLock& operator=(const SharedStateLock&) = delete;

  private:
    HANDLE Mutex;
};
