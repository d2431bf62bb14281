#pragma once
// What an open-file dialog with multiple selection leaves in its buffer:
// NUL-separated strings ended by an empty one. One string is the whole path
// of the one chosen file; several are the folder, then the names of the
// files chosen in it.

#include <string>
#include <vector>

// The full path of every chosen file, in the dialog's order: each name
// joined to the folder with a backslash (none added after a folder that
// ends in one, as a drive's root does). An empty buffer gives none.
std::vector<std::wstring> SplitSelectedFileNames(const wchar_t* buffer);
