#pragma once
// "Make Path Relative to Project" of the configuration dialogs (an alarm
// point's sound, a sound list entry, the alarming setup's default sound, a
// log's directory): a path relative to the project folder.

#include <windows.h>

#include <string>

// The path from the project folder, taken as a folder, to the file (a
// folder given as a file). False when there is none, as for a file on
// another drive: the owner is told "Path must begin with the same prefix".
bool MakeProjectRelativePath(HWND owner, const std::string& projectFolder, const char* file,
                             std::string& relative);
