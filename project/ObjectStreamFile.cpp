#include "project/ObjectStreamFile.h"

#include "foundation/system/ReplacingFile.h"
#include "owl/Except.h"
#include "owl/ObjStream.h"

bool WriteObjectStreamFile(const char* path, const std::function<void(owl::opstream&)>& write)
{
    TReplacingFile target(path);
    if (target.TemporaryName().empty())
        return false;
    bool written = false;
    {
        owl::ofpstream os(target.TemporaryName().c_str(),
                          std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
        if (os.Good()) {
            try {
                write(os);
            } catch (const owl::TXBase&) {
                os.SetState(owl::pstream::failbit);
            }
            os.Close();
            written = os.Good();
        }
    }
    return written && target.Commit();
}
