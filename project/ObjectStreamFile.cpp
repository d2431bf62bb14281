#include "project/ObjectStreamFile.h"

#include "foundation/system/ReplacingFile.h"
#include "owl/Except.h"
#include "owl/ObjStream.h"

#include <sstream>

bool StreamObjectFile(const std::function<void(owl::opstream&)>& write, std::string& bytes,
                      const owl::TStreamableBase** unstreamable)
{
    std::stringbuf buffer(std::ios_base::out | std::ios_base::binary);
    owl::opstream os(&buffer);
    if (unstreamable != nullptr)
        *unstreamable = nullptr;
    try {
        write(os);
    } catch (const owl::TXUnstreamable& failure) {
        os.SetState(owl::pstream::failbit);
        if (unstreamable != nullptr)
            *unstreamable = failure.Object();
    } catch (const owl::TXBase&) {
        os.SetState(owl::pstream::failbit);
    }
    if (!os.Good())
        return false;
    bytes = buffer.str();
    return true;
}

bool WriteObjectStreamFile(const char* path, const std::function<void(owl::opstream&)>& write)
{
    std::string bytes;
    return StreamObjectFile(write, bytes)
        && ReplaceFileContents(path, {{bytes.data(), static_cast<DWORD>(bytes.size())}});
}
