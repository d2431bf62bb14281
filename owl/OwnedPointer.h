#pragma once
// Reading an object pointer into a member that owns its object.
//
// A pointer field may legally refer back to an object read earlier, but an
// owning member must never share its object with another owner: a stream
// whose owned pointer is a back-reference is corrupt, and taking it would
// delete one object twice. Such a pointer fails the stream and reads as null.

#include "owl/ObjStream.h"

#include <memory>
#include <string>

namespace owl {

template <Streamable T>
std::unique_ptr<T> ReadOwnedPointer(ipstream& is)
{
    if (!is.Good())
        return nullptr;
    if (is.Buffer()->sgetc() == ptIndexed) {
        is.SetState(pstream::failbit);
        return nullptr;
    }
    T* object = nullptr;
    is >> object;
    return std::unique_ptr<T>(object);
}

} // namespace owl
