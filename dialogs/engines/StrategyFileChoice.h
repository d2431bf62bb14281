#pragma once
// The choice of a control engine's strategy file, shared by adding an engine
// and by changing an engine's strategy: the open-file dialog, asked again
// while the file chosen is not a strategy.

#include <windows.h>

#include <string>

// Opens in the folder of currentPath (none when it names no folder); the
// file need not exist. A file whose extension is neither GML nor IDB (any
// case) is refused with wrongKindText, captioned "Severe Warning!", and the
// dialog opens again. The path chosen; empty on Cancel.
std::string ChooseStrategyFile(HWND owner, const char* currentPath, const char* wrongKindText);
