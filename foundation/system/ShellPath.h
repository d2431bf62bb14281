#pragma once
// Paths relative to a folder and back, through the shell path library.
// Configuration dialogs keep paths relative to the project folder with them.
// Output buffers hold at least MAX_PATH characters.

// The relative path from one file to another; both ends count as files, so
// a folder is passed with a trailing backslash. Nonzero when made (paths on
// different drives have none).
int MakeRelativePath(char* out, const char* from, const char* to);

// file joined to dir, with "." and ".." resolved; an absolute file stands
// alone.
void CombinePath(char* out, const char* dir, const char* file);

// Nonzero when the path is relative.
int IsRelativePath(const char* path);
