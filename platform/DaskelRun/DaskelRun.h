#pragma once
// DaskelRun: stand-in for the runtime program "DaskelRun.basic.exe", which
// plays a project against the controllers. The stand-in plays nothing: it
// keeps the runtime's side of the configurator's hand-off, records what it
// receives and behaves as a script tells it, so that the hand-off can be
// tested.
//
// The hand-off: the runtime's main window, of class "TolvinMMIRuntime",
// reads the project path (8-bit, NUL-terminated) from the 260-byte named
// shared-memory block "VantikDisplay" while it handles the sent message
// 0x1400, and opens that project on the posted WM_COMMAND 24332. Without a
// running runtime the configurator starts the program with the quoted
// project path as its command line.

#include <windows.h>

namespace daskel_run {

inline constexpr const char* WindowClass = "TolvinMMIRuntime";
inline constexpr const char* ProgramName = "DaskelRun.basic.exe";
inline constexpr const char* BlockName = "VantikDisplay";
inline constexpr DWORD BlockSize = 260;
inline constexpr UINT ReadBlockMessage = WM_USER + 4096;
inline constexpr WORD OpenProjectCommand = 24332;

// The stand-in's environment, which a runtime inherits from the program that
// starts it. DASKEL_RUNTIME_LOG names the file each event is appended to,
// one line each:
//   started COMMAND-LINE           once, when its window is up
//   block TEXT                     the block's text at message 0x1400
//   no block ERROR                 the block could not be opened
//   command 24332                  each posted open command
// DASKEL_RUNTIME_SCRIPT names a file whose first line says how to behave:
//   minimised                      the window starts minimised
//   late MS                        message 0x1400 returns MS ms late
// With no script the window starts shown normally and answers at once.
inline constexpr const char* LogVariable = "DASKEL_RUNTIME_LOG";
inline constexpr const char* ScriptVariable = "DASKEL_RUNTIME_SCRIPT";

} // namespace daskel_run
