#pragma once
// Paths of any length for the file calls. The program keeps its paths as
// 8-bit text in the ANSI code page, and the 8-bit file calls refuse a path
// of MAX_PATH characters or more ("The filename or extension is too
// long."), while the files a save writes beside a project's files (their
// temporary files, the commit list) are longer than the files themselves.
// The wide calls take a path of any length in the extended form of its full
// path.

#include <string>

// The path as the wide file calls take it: converted from the ANSI code page
// as the 8-bit calls convert it and, from the length at which the 8-bit
// calls would refuse a folder (MAX_PATH - 12 characters) on, the extended
// form of its full path ("\\?\C:\..." or "\\?\UNC\server\share\...").
std::wstring WideFilePath(const char* path);

// The folder's path in the extended form of its full path whatever its
// length, ending in a backslash: the names of the files in it, added, make
// paths of any length that the wide file calls take.
std::wstring WideFolderPath(const char* folder);
