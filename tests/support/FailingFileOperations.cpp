/*
 * Each override asks Fails whether this call is to break; if not, the base class does the work,
 * otherwise the call reports failure with the fault's error set. The count and the tripped state
 * last as long as the object, so CutAtEveryStep makes a new one for each run.
 */
#include "FailingFileOperations.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

bool FailingFileOperations::Fails(FileStep step)
{
    // Calls after a stop fail here uncounted, so Count stays at the failed operation.
    bool fails = Tripped && Fault.Stop;
    // With At 2 and Kinds WriteStep, a Create passes uncounted and the second Write fails. Without
    // Stop, later calls pass because the count has moved beyond At.
    if (!fails && (Fault.Kinds & step) != 0)
        fails = ++Counted == Fault.At;
    if (fails) {
        Tripped = true;
        SetLastError(Fault.Error);
    }
    return fails;
}

HANDLE FailingFileOperations::Create(const char* path, DWORD disposition)
{
    return Fails(CreateStep) ? INVALID_HANDLE_VALUE : TFileOperations::Create(path, disposition);
}

HANDLE FailingFileOperations::Append(const char* path)
{
    return Fails(AppendStep) ? INVALID_HANDLE_VALUE : TFileOperations::Append(path);
}

bool FailingFileOperations::Write(HANDLE file, const void* data, DWORD size)
{
    // Read before Fails, which may set Tripped: the write that trips the fault leaves half its
    // block, those after a stop leave nothing.
    const bool stopped = Tripped && Fault.Stop;
    if (!Fails(WriteStep))
        return TFileOperations::Write(file, data, size);
    if (!stopped) {
        TFileOperations::Write(file, data, size / 2);
        // Set again, since the real write may have changed the last error.
        SetLastError(Fault.Error);
    }
    return false;
}

bool FailingFileOperations::Flush(HANDLE file)
{
    return !Fails(FlushStep) && TFileOperations::Flush(file);
}

bool FailingFileOperations::Close(HANDLE file)
{
    if (!Fails(CloseStep))
        return TFileOperations::Close(file);
    TFileOperations::Close(file);
    SetLastError(Fault.Error);
    return false;
}

bool FailingFileOperations::Replace(const char* from, const char* to)
{
    return !Fails(ReplaceStep) && TFileOperations::Replace(from, to);
}

bool FailingFileOperations::Delete(const char* path)
{
    return !Fails(DeleteStep) && TFileOperations::Delete(path);
}

bool FailingFileOperations::CreateFolder(const char* path)
{
    return !Fails(CreateFolderStep) && TFileOperations::CreateFolder(path);
}

InstalledFileOperations::InstalledFileOperations(TFileOperations& operations)
{
    SetFileOperations(&operations);
}

InstalledFileOperations::~InstalledFileOperations() { SetFileOperations(nullptr); }

int CutAtEveryStep(FileFault fault, const std::function<void()>& attempt,
                   const std::function<void(int at, bool failed)>& check)
{
    for (fault.At = 1;; ++fault.At) {
        SCOPED_TRACE("operation " + std::to_string(fault.At) + " fails");
        FailingFileOperations operations(fault);
        {
            // The inner block removes the operations before check runs, so check's own file work
            // neither fails nor counts.
            const InstalledFileOperations installed(operations);
            attempt();
        }
        check(fault.At, operations.Failed());
        // A fatal assertion only leaves the function it stands in, so the loop has to look for it.
        if (!operations.Failed() || testing::Test::HasFatalFailure())
            return operations.Count();
    }
}

} // namespace testing_support
