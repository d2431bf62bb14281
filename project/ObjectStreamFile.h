#pragma once
// Writing a file of the program's object stream (project and window files)
// through the one safe-write layer: the stream fills memory, whose bytes go
// to a new file beside the path, which takes the path's place only once
// every byte was written.

#include <functional>

namespace owl {
class opstream;
}

// False, the file on disk as it was, when the stream reported an error, an
// object whose class cannot be streamed failed the write, or the new file
// could not be made or moved into place.
bool WriteObjectStreamFile(const char* path, const std::function<void(owl::opstream&)>& write);
