#pragma once
// Walks the call stack of the calling thread and hands one text line per
// frame to OnOutput: the frame's address, then what the options ask for.
// The crash handlers walk from the context of the fault.

#include <windows.h>

#include <string>

class TSymbolSession;

class TStackWalker {
  public:
    enum TOption : int {
        RetrieveSymbol = 0x01,      // the function and the offset into it
        RetrieveLine = 0x02,        // the source file and line
        RetrieveModuleInfo = 0x04,  // the module's file name and the offset into it
        RetrieveFileVersion = 0x08, // the module's file version
        SymSearchPath = 0x10,       // symbols searched in the symbol path, then beside the program
        SymUndecorate = 0x20,       // C++ function names undecorated
        OptionsAll = 0x3F,
    };

    // A symbol path (may be null) is kept and adds SymSearchPath. process is
    // the handle of the process with the given id, the caller's own.
    TStackWalker(int options, const char* symbolPath, DWORD processId, HANDLE process);
    virtual ~TStackWalker() = default;
    TStackWalker(const TStackWalker&) = delete;
    TStackWalker& operator=(const TStackWalker&) = delete;

    int GetOptions() const { return Options; }
    const std::string& GetSymbolPath() const { return SymbolPath; }

    // A heading line, then one line per frame, from the given context of the
    // calling thread (a crash handler's), or from the caller when it is null.
    void ShowCallstack(const CONTEXT* context = nullptr);

    // Where the lines go.
    virtual void OnOutput(const char* text) = 0;

  private:
    std::string FrameText(DWORD64 address, TSymbolSession& symbols) const;

    int Options;
    std::string SymbolPath;
    DWORD ProcessId;
    HANDLE Process;
};
