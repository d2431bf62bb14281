#pragma once
// File operations for tests that count what the code under test does to
// files and make one chosen operation fail with a chosen Win32 error, the
// system's operations doing the rest.
//
// A save cut at every step: run it with the 1st, 2nd, ... operation failing
// (CutAtEveryStep) until a run in which nothing failed; that run's count is
// how many operations a clean save makes.

#include "foundation/system/FileOperations.h"

#include <functional>

namespace testing_support {

// The kinds of operation, as bits.
enum FileStep : unsigned {
    CreateStep = 1,
    WriteStep = 2,
    FlushStep = 4,
    CloseStep = 8,
    ReplaceStep = 16,
    DeleteStep = 32,
    CreateFolderStep = 64,
    AppendStep = 128,
    AnyFileStep = 255,
};

struct FileFault {
    // The operation that fails, counting from 1 among those of Kinds; 0 for
    // none.
    int At = 0;
    DWORD Error = ERROR_DISK_FULL;
    unsigned Kinds = AnyFileStep;
    // Every operation after the failed one fails too, of any kind, as when
    // the program stopped there: nothing after it reaches the disk.
    bool Stop = false;
};

class FailingFileOperations : public TFileOperations {
  public:
    explicit FailingFileOperations(FileFault fault = {}) : Fault(fault) {}

    // The operations of the fault's kinds so far, the failed one counted.
    int Count() const { return Counted; }
    bool Failed() const { return Tripped; }

    // The Write that fails writes the first half of its block; a failing
    // Close still closes the handle, as the system does when a process ends.
    HANDLE Create(const char* path, DWORD disposition) override;
    HANDLE Append(const char* path) override;
    bool Write(HANDLE file, const void* data, DWORD size) override;
    bool Flush(HANDLE file) override;
    bool Close(HANDLE file) override;
    bool Replace(const char* from, const char* to) override;
    bool Delete(const char* path) override;
    bool CreateFolder(const char* path) override;

  private:
    // Whether this operation fails; sets the error when it does.
    bool Fails(FileStep step);

    FileFault Fault;
    int Counted = 0;
    bool Tripped = false;
};

// Installs operations for its lifetime, then the system's again.
class InstalledFileOperations {
  public:
    explicit InstalledFileOperations(TFileOperations& operations);
    ~InstalledFileOperations();
    InstalledFileOperations(const InstalledFileOperations&) = delete;
    InstalledFileOperations& operator=(const InstalledFileOperations&) = delete;
};

// Runs attempt with the fault's At set to 1, 2, ... in turn, each time with
// failing operations installed, then check once they are removed (told the
// step and whether anything failed), until a run in which nothing failed.
// The operation count of that clean run. Each run is traced with its step.
int CutAtEveryStep(FileFault fault, const std::function<void()>& attempt,
                   const std::function<void(int at, bool failed)>& check);

} // namespace testing_support
