#pragma once
// Exported windows (".ixw"): the window file of one draw window, carrying
// no window id, written from one project and read to become a new window of
// another (or the same) project.

#include <string>

class TMMIDrawWindow;
struct TWindowFileObjects;

// The file's bytes: the window file's header (kind window), the window's
// properties and its contents, streamed while the window's id and its
// properties' id are both -1. Both ids are as they were afterwards, whatever
// the streaming did. False when the stream failed.
bool StreamExportedWindow(TMMIDrawWindow& window, std::string& bytes);
// The bytes written beside the path through the file-operation layer, then
// put in its place. False, GetLastError telling why (ERROR_SUCCESS when the
// stream failed) and an existing file left as it was, when a step fails.
bool WriteExportedWindowFile(TMMIDrawWindow& window, const char* path);

enum class TExportedWindowRead {
    // The header reader refused the file and has told the user why.
    Refused,
    // The file could not be read whole; a message naming it has told the
    // user, and nothing read is kept.
    Unreadable,
    Read,
};
// The header is read as a window file's of the current project, then the
// properties and the contents into read.
TExportedWindowRead ReadExportedWindowFile(const char* path, TWindowFileObjects& read);
