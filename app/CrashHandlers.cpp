/*
 * Turns a fatal exception into a logged call stack, a minidump and a small text file, then ends
 * the process. Both handlers go through HandleCrash, which first asks PassesException and returns
 * at once for a code on that handler's list. Otherwise the stack is logged, WriteCrashReport
 * writes the two files, and std::abort comes last. All of it runs on the faulting thread, inside
 * the failing process.
 */
#include "app/CrashHandlers.h"

#include "foundation/system/AbortLog.h"
#include "foundation/system/LibraryFunction.h"
#include "foundation/system/ReplacingFile.h"
#include "owl/CallbackGuard.h"

#include <dbghelp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr DWORD WidePrintException = 0x4001000A;
constexpr DWORD PrintException = 0x40010006;
// The remote procedure call runtime raises such Win32 error numbers as structured exceptions, so
// they can be compared with exception codes.
constexpr DWORD ServerUnavailable = 1722;
constexpr DWORD CallFailed = 1726;
// The code of every exception a C++ throw raises.
constexpr DWORD CppException = 0xE06D7363;

// CppException is absent: a throw that reaches the global handler found no catch block and is
// reported.
constexpr DWORD GlobalPasses[] = {WidePrintException, PrintException, ServerUnavailable,
                                  CallFailed};
constexpr DWORD VectoredPasses[] = {WidePrintException, PrintException, CppException};

constexpr LONG PassedOn = 1;

// "DaskelConf.basic.exe_<process id>_<local time>" in the folder.
std::string ReportBasePath(const std::string& folder, const SYSTEMTIME& time)
{
    // The longest name takes 55 characters: 21 of prefix, up to 10 of process id and 24 of time.
    char name[96];
    std::snprintf(name, sizeof name, "DaskelConf.basic.exe_%lu_%04d_%02d_%02d_%02d_%02d_%02d.%03d",
                  GetCurrentProcessId(), time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute, time.wSecond, time.wMilliseconds);
    return folder + "\\" + name;
}

// The minidump is written by the debug-help library, loaded for it.
void WriteMiniDump(const std::string& path, EXCEPTION_POINTERS* pointers)
{
    const HMODULE library = LoadLibraryA("dbghelp.dll");
    if (library == nullptr)
        return;
    const auto writeDump =
        LibraryFunction<decltype(&MiniDumpWriteDump)>(library, "MiniDumpWriteDump");
    if (writeDump != nullptr) {
        TReplacingFile target(path.c_str());
        // Windows runs the handler on the faulting thread, so the current thread id is the one the
        // exception belongs to.
        MINIDUMP_EXCEPTION_INFORMATION exception = {GetCurrentThreadId(), pointers, TRUE};
        if (target.Handle() != INVALID_HANDLE_VALUE
            && writeDump(GetCurrentProcess(), GetCurrentProcessId(), target.Handle(),
                         MiniDumpNormal, &exception, nullptr, nullptr)
                != FALSE)
            target.Commit();
    }
    FreeLibrary(library);
}

void WriteExceptionText(const std::string& path, const EXCEPTION_RECORD& record)
{
    // At most 69 characters with a 64-bit address, so nothing is cut off and the returned length
    // is exactly what the buffer holds.
    char text[128];
    const int length =
        std::snprintf(text, sizeof text, "Exception Code: 0x%lx\r\nException Address: 0x%p\r\n\r\n",
                      record.ExceptionCode, record.ExceptionAddress);
    ReplaceFileContents(path.c_str(), {{text, DWORD(length)}});
}

// A call without the exception is passed on as well: there is nothing to
// report.
LONG HandleCrash(TCrashHandler handler, EXCEPTION_POINTERS* pointers)
{
    if (pointers == nullptr || pointers->ExceptionRecord == nullptr
        || PassesException(handler, pointers->ExceptionRecord->ExceptionCode))
        return PassedOn;
    return owl::GuardCallback({"crash handler"}, PassedOn, [&]() -> LONG {
        TAbortLogWalker walker(handler == TCrashHandler::Global
                                   ? TAbortLogWalker::GlobalHandlerLog
                                   : TAbortLogWalker::VectoredHandlerLog,
                               GetCurrentProcessId(), GetCurrentProcess());
        walker.ShowCallstack(pointers->ContextRecord);
        // Read once, so that the .dmp and .txt of one crash share their name.
        SYSTEMTIME now;
        GetLocalTime(&now);
        WriteCrashReport(pointers, AbortLogFolder(), now);
        std::abort();
    });
}

} // namespace

LONG WINAPI GlobalExceptionHandler(EXCEPTION_POINTERS* pointers)
{
    return HandleCrash(TCrashHandler::Global, pointers);
}

LONG WINAPI VectoredExceptionHandler(EXCEPTION_POINTERS* pointers)
{
    return HandleCrash(TCrashHandler::Vectored, pointers);
}

bool PassesException(TCrashHandler handler, DWORD code)
{
    // Taking the array by reference keeps its length, so one lambda searches both lists: 1722
    // passes for Global but not for Vectored.
    const auto passes = [code](const auto& codes) {
        return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
    };
    return handler == TCrashHandler::Global ? passes(GlobalPasses) : passes(VectoredPasses);
}

// The exception record is dereferenced unchecked; HandleCrash has ruled out null before calling. A
// failed minidump does not stop the text file.
void WriteCrashReport(EXCEPTION_POINTERS* pointers, const std::string& folder,
                      const SYSTEMTIME& time)
{
    const std::string base = ReportBasePath(folder, time);
    WriteMiniDump(base + ".dmp", pointers);
    WriteExceptionText(base + ".txt", *pointers->ExceptionRecord);
}
