// The crash handlers: which exceptions they let pass at once, and the crash
// report they write, here into a folder of the test's own at a given time.

#include "app/CrashHandlers.h"

#include "foundation/system/LibraryFunction.h"
#include "support/TempFiles.h"

#include <dbghelp.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

using testing_support::ReadWholeFile;
using testing_support::TempFolder;

namespace {

// The process's symbols made known to the debug-help library without those
// of its modules: a minidump writer that finds none reads the debug
// information of every loaded module first, which takes seconds.
class TShallowSymbols {
  public:
    TShallowSymbols() : Library(LoadLibraryA("dbghelp.dll"))
    {
        const auto initialize = LibraryFunction<decltype(&SymInitialize)>(Library, "SymInitialize");
        Ready = initialize != nullptr && initialize(GetCurrentProcess(), nullptr, FALSE);
    }
    ~TShallowSymbols()
    {
        if (Ready)
            LibraryFunction<decltype(&SymCleanup)>(Library, "SymCleanup")(GetCurrentProcess());
        FreeLibrary(Library);
    }
    TShallowSymbols(const TShallowSymbols&) = delete;
    TShallowSymbols& operator=(const TShallowSymbols&) = delete;

  private:
    HMODULE Library;
    bool Ready = false;
};

} // namespace

TEST(CrashHandlers, LetTheirOwnCodesPassAtOnce)
{
    struct Case {
        DWORD Code;
        bool Global;
        bool Vectored;
    };
    const Case cases[] = {
        {0x4001000A, true, true},   // wide debug output
        {0x40010006, true, true},   // debug output
        {1722, true, false},        // RPC server unavailable
        {1726, true, false},        // RPC call failed
        {0xE06D7363, false, true},  // C++ throw
        {0xC0000005, false, false}, // access violation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PassesException(TCrashHandler::Global, c.Code), c.Global) << std::hex << c.Code;
        EXPECT_EQ(PassesException(TCrashHandler::Vectored, c.Code), c.Vectored)
            << std::hex << c.Code;
        EXCEPTION_RECORD record = {};
        record.ExceptionCode = c.Code;
        EXCEPTION_POINTERS pointers = {&record, nullptr};
        if (c.Global) {
            EXPECT_EQ(GlobalExceptionHandler(&pointers), 1) << std::hex << c.Code;
        }
        if (c.Vectored) {
            EXPECT_EQ(VectoredExceptionHandler(&pointers), 1) << std::hex << c.Code;
        }
    }
    EXPECT_EQ(GlobalExceptionHandler(nullptr), 1);
    EXPECT_EQ(VectoredExceptionHandler(nullptr), 1);
}

TEST(CrashHandlers, ReportIsAMinidumpAndATextNamedByProcessAndTime)
{
    const TempFolder folder("CrashReport");
    CONTEXT context = {};
    RtlCaptureContext(&context);
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = 0xC0000005;
    record.ExceptionAddress = reinterpret_cast<void*>(0x1234ABCD);
    EXCEPTION_POINTERS pointers = {&record, &context};
    const SYSTEMTIME time = {2026, 3, 6, 14, 9, 5, 7, 42};

    const TShallowSymbols symbols;
    WriteCrashReport(&pointers, folder.Path(), time);

    const std::string base = "DaskelConf.basic.exe_" + std::to_string(GetCurrentProcessId())
        + "_2026_03_14_09_05_07.042";
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{base + ".dmp", base + ".txt"}));
    EXPECT_EQ(ReadWholeFile(folder.In(base + ".txt")),
              "Exception Code: 0xc0000005\r\nException Address: 0x000000001234abcd\r\n\r\n");
    EXPECT_EQ(ReadWholeFile(folder.In(base + ".dmp")).substr(0, 4), "MDMP");
}
