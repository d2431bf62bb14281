#pragma once
// Opening a folder of the project in a new window of the shell's folder
// browser.

// Opens the folder of the path (the text up to its last backslash) with
// the shell's folder-open command, cut before its first switch, or with
// "explorer.exe" when the system names none. When the browser cannot be
// started, a message box over the main frame shows the command line.
void OpenFolderInExplorer(const char* path);
