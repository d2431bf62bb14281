#pragma once
// Writing a file of the program's object stream (project and window files)
// through the one safe-write layer: the stream fills the file's bytes in
// memory, and a new file beside the path takes the path's place only once
// every byte was written.

#include <functional>
#include <string>

namespace owl {
class opstream;
class TStreamableBase;
}

// The bytes the stream writes, the stream's version marker first; false when
// the stream reported an error or an object whose class cannot be streamed
// failed it. That object is then put in unstreamable, when one is given
// (null when another fault failed the stream).
bool StreamObjectFile(const std::function<void(owl::opstream&)>& write, std::string& bytes,
                      const owl::TStreamableBase** unstreamable = nullptr);
// False, the file on disk as it was, when the stream failed or the new file
// could not be made or moved into place.
bool WriteObjectStreamFile(const char* path, const std::function<void(owl::opstream&)>& write);
