#pragma once
// "Make Path Relative to Project" of the sound options (an alarm point's
// sound, a sound list entry, the alarming setup's default sound): the sound
// file's path relative to the project folder.

#include <windows.h>

#include <string>

// The path from the project folder, taken as a folder, to the sound file.
// False when there is none, as for a file on another drive: the owner is
// told "Path must begin with the same prefix".
bool MakeSoundPathRelative(HWND owner, const std::string& projectFolder, const char* soundFile,
                           std::string& relative);
