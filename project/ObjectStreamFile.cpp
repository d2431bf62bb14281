#include "project/ObjectStreamFile.h"

#include "foundation/system/ReplacingFile.h"
#include "owl/Except.h"
#include "owl/ObjStream.h"

#include <sstream>

// The stream fills memory first, so that the whole file reaches the disk
// through the file-operation layer and nothing is written when streaming
// fails.
bool WriteObjectStreamFile(const char* path, const std::function<void(owl::opstream&)>& write)
{
    std::stringbuf bytes(std::ios_base::out | std::ios_base::binary);
    owl::opstream os(&bytes);
    try {
        write(os);
    } catch (const owl::TXBase&) {
        os.SetState(owl::pstream::failbit);
    }
    if (!os.Good())
        return false;
    const std::string content = bytes.str();
    return ReplaceFileContents(path, {{content.data(), static_cast<DWORD>(content.size())}});
}
