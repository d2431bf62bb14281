#pragma once
// The file and folder of a loaded module, and the process's current folder,
// without a length limit.

#include <windows.h>

#include <string>

// The full path of the module's file (the program's own when module is
// null); empty when it cannot be read.
std::string ModuleFileNameA(HMODULE module);
std::wstring ModuleFileNameW(HMODULE module);

// The text before the last backslash; empty when there is none.
std::string FolderOfPath(const std::string& path);
std::wstring FolderOfPath(const std::wstring& path);

// The process's current folder; empty when it cannot be read.
std::string CurrentFolder();
