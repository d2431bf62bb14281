#pragma once
// A program-wide lock of the OPC client over a Win32 critical section,
// ready from start-up (static construction) and taken by scope.

#include <windows.h>

class TOpcLock {
  public:
    TOpcLock() { InitializeCriticalSection(&Section); }
    ~TOpcLock() { DeleteCriticalSection(&Section); }
    TOpcLock(const TOpcLock&) = delete;
    TOpcLock& operator=(const TOpcLock&) = delete;

    void Enter() { EnterCriticalSection(&Section); }
    void Leave() { LeaveCriticalSection(&Section); }

  private:
    CRITICAL_SECTION Section;
};

class TOpcLockHold {
  public:
    explicit TOpcLockHold(TOpcLock& lock) : Lock(lock) { Lock.Enter(); }
    ~TOpcLockHold() { Lock.Leave(); }
    TOpcLockHold(const TOpcLockHold&) = delete;
    TOpcLockHold& operator=(const TOpcLockHold&) = delete;

  private:
    TOpcLock& Lock;
};
