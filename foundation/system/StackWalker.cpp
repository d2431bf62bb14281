/*
 * Prints the calling thread's stack on 64-bit Windows, one line per frame. ShowCallstack copies or
 * captures a register context, opens a symbol session, then repeats three steps: hand out the line
 * for the current Rip, check that Rsp lies in the stack, unwind the context by one frame.
 * FrameText builds each line from the address, the module and the session's symbol and source
 * line. What cannot be found is left out of the line, so a missing symbol library shortens the
 * output but does not stop the walk.
 */
#include "foundation/system/StackWalker.h"

#include "foundation/system/LibraryFunction.h"
#include "foundation/system/ModulePath.h"
#include "foundation/system/VersionText.h"

#include <dbghelp.h>

#include <cstdio>

namespace {

// Bounds the walk when a damaged stack keeps yielding addresses.
constexpr int MaxFrames = 128;
constexpr int MaxSymbolName = 512;

// Text beyond 599 characters is cut. The values go through variadic arguments, so strings are
// passed as c_str().
std::string Formatted(const char* format, auto... values)
{
    char text[600];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

// Names and source lines of addresses through the debug-help library, loaded
// for one walk; without the library, frames are told without them.
class TSymbolSession {
  public:
    TSymbolSession(HANDLE process, int options, const std::string& searchPath) : Process(process)
    {
        if ((options & (TStackWalker::RetrieveSymbol | TStackWalker::RetrieveLine)) == 0)
            return;
        Library = LoadLibraryA("dbghelp.dll");
        if (Library == nullptr)
            return;
        // decltype only takes the type of each function, so the program needs no link to the
        // library.
        auto setOptions = LibraryFunction<decltype(&SymSetOptions)>(Library, "SymSetOptions");
        auto initialize = LibraryFunction<decltype(&SymInitialize)>(Library, "SymInitialize");
        FromAddress = LibraryFunction<decltype(&SymFromAddr)>(Library, "SymFromAddr");
        LineFromAddress =
            LibraryFunction<decltype(&SymGetLineFromAddr64)>(Library, "SymGetLineFromAddr64");
        Cleanup = LibraryFunction<decltype(&SymCleanup)>(Library, "SymCleanup");
        // The two lookup functions may be missing, which drops only their part of the line.
        // Cleanup is required here because the destructor calls it whenever Ready is set.
        if (setOptions == nullptr || initialize == nullptr || Cleanup == nullptr)
            return;
        DWORD symbolOptions =
            SYMOPT_LOAD_LINES | SYMOPT_DEFERRED_LOADS | SYMOPT_FAIL_CRITICAL_ERRORS;
        if (options & TStackWalker::SymUndecorate)
            symbolOptions |= SYMOPT_UNDNAME;
        setOptions(symbolOptions);
        // TRUE has the process's loaded modules enumerated; with deferred loading their symbols
        // are read when first needed. A null path leaves the library its default search.
        Ready = initialize(Process, searchPath.empty() ? nullptr : searchPath.c_str(), TRUE);
        if (!(options & TStackWalker::RetrieveSymbol))
            FromAddress = nullptr;
        if (!(options & TStackWalker::RetrieveLine))
            LineFromAddress = nullptr;
    }
    ~TSymbolSession()
    {
        // Cleanup is code in the library, so it has to run before FreeLibrary.
        if (Ready)
            Cleanup(Process);
        if (Library != nullptr)
            FreeLibrary(Library);
    }
    TSymbolSession(const TSymbolSession&) = delete;
    TSymbolSession& operator=(const TSymbolSession&) = delete;

    // " function+0xoffset", or nothing when unknown or not asked for.
    std::string Symbol(DWORD64 address) const
    {
        if (!Ready || FromAddress == nullptr)
            return {};
        // Name is the last member and runs on past the struct, hence the extra room behind it.
        alignas(SYMBOL_INFO) char storage[sizeof(SYMBOL_INFO) + MaxSymbolName];
        auto* symbol = reinterpret_cast<SYMBOL_INFO*>(storage);
        *symbol = {};
        symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
        symbol->MaxNameLen = MaxSymbolName;
        DWORD64 offset = 0;
        if (!FromAddress(Process, address, &offset, symbol))
            return {};
        return Formatted(" %s+0x%llX", symbol->Name, static_cast<unsigned long long>(offset));
    }

    // " file:line", or nothing when unknown or not asked for.
    std::string Line(DWORD64 address) const
    {
        if (!Ready || LineFromAddress == nullptr)
            return {};
        IMAGEHLP_LINE64 line = {};
        line.SizeOfStruct = sizeof line;
        DWORD offset = 0;
        if (!LineFromAddress(Process, address, &offset, &line) || line.FileName == nullptr)
            return {};
        return Formatted(" %s:%lu", line.FileName, line.LineNumber);
    }

  private:
    HANDLE Process;
    HMODULE Library = nullptr;
    bool Ready = false;
    decltype(SymFromAddr)* FromAddress = nullptr;
    decltype(SymGetLineFromAddr64)* LineFromAddress = nullptr;
    decltype(SymCleanup)* Cleanup = nullptr;
};

TStackWalker::TStackWalker(int options, const char* symbolPath, DWORD processId, HANDLE process)
    : Options(options), ProcessId(processId), Process(process)
{
    // An empty but non-null path sets the option too; the search then covers only the program's
    // folder.
    if (symbolPath != nullptr) {
        SymbolPath = symbolPath;
        Options |= SymSearchPath;
    }
}

// Frames are unwound by the unwind data of their functions; a function
// without unwind data is a leaf whose return address is at the stack top.
// The walk stops at the end of the thread's stack.
void TStackWalker::ShowCallstack(const CONTEXT* start)
{
    CONTEXT context;
    // Unwinding overwrites the context, so the caller's is copied and stays as it was.
    if (start != nullptr)
        context = *start;
    else
        RtlCaptureContext(&context);
    std::string searchPath;
    if (Options & SymSearchPath)
        searchPath =
            SymbolPath + (SymbolPath.empty() ? "" : ";") + FolderOfPath(ModuleFileNameA(nullptr));
    TSymbolSession symbols(Process, Options, searchPath);

    // The committed part of the thread's stack is one region of read-write
    // pages up to the stack's base; the region that holds this local spans
    // every frame above this one, and all of it can be read.
    MEMORY_BASIC_INFORMATION stack{};
    VirtualQuery(&stack, &stack, sizeof stack);
    const auto stackLow = reinterpret_cast<DWORD64>(stack.BaseAddress);
    const auto stackHigh = stackLow + stack.RegionSize;
    OnOutput(Formatted("Call stack of process %lu, thread %lu:", ProcessId, GetCurrentThreadId())
                 .c_str());
    for (int frame = 0; frame < MaxFrames && context.Rip != 0; ++frame) {
        OnOutput(FrameText(context.Rip, symbols).c_str());
        // Checked after the line is out, so the frame with the bad Rsp is still shown, and before
        // the stack is read. With stackHigh 0x10000, Rsp 0xFFF8 passes, as its 8 bytes end exactly
        // there; Rsp 0x10000 ends the walk.
        if (context.Rsp < stackLow || context.Rsp + sizeof(DWORD64) > stackHigh)
            break;
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
        if (function == nullptr) {
            // Does what the leaf's return would: takes the address at Rsp and moves Rsp up 8
            // bytes.
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += sizeof(DWORD64);
        } else {
            void* handlerData = nullptr;
            DWORD64 establisherFrame = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context,
                             &handlerData, &establisherFrame, nullptr);
        }
    }
}

std::string TStackWalker::FrameText(DWORD64 address, TSymbolSession& symbols) const
{
    std::string text = Formatted("%016llX", static_cast<unsigned long long>(address));
    HMODULE module = nullptr;
    // The flags find the module that holds the address without adding a reference, so nothing is
    // freed afterwards.
    if ((Options & (RetrieveModuleInfo | RetrieveFileVersion))
        && GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                                  | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<const char*>(address), &module)) {
        const std::string path = ModuleFileNameA(module);
        // A module handle is its load address: 0x140001234 in a module at 0x140000000 gives
        // 0x1234.
        const auto offset = address - reinterpret_cast<DWORD64>(module);
        if (Options & RetrieveModuleInfo)
            text += Formatted(" %s+0x%llX", path.substr(path.rfind('\\') + 1).c_str(),
                              static_cast<unsigned long long>(offset));
        VS_FIXEDFILEINFO version;
        // Each half holds two 16-bit numbers: 0x00020005 prints as 2.5.
        if ((Options & RetrieveFileVersion) && ReadFixedFileInfo(path.c_str(), version))
            text += Formatted(" (%u.%u.%u.%u)", HIWORD(version.dwFileVersionMS),
                              LOWORD(version.dwFileVersionMS), HIWORD(version.dwFileVersionLS),
                              LOWORD(version.dwFileVersionLS));
    }
    return text + symbols.Symbol(address) + symbols.Line(address);
}
