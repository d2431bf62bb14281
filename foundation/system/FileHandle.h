#pragma once
// A file handle of the system that closes itself when it goes.

#include <windows.h>

#include <memory>

struct TFileCloser {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using TFileHandle = std::unique_ptr<void, TFileCloser>;
