#pragma once
// The files that the list dialogs export one object to and import it from
// (an alarm point's ".ape", a historic log's ".hle"): an object stream of
// their own, the stream's version marker followed by one pointer to the
// object, without a file header. Having no header, they are written and
// read under the program's own file version, never under that of whatever
// file was read last (a project of an older version, say).

#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "owl/ObjStream.h"
#include "owl/OwnedPointer.h"
#include "project/ObjectStreamFile.h"

#include <exception>
#include <memory>

// The file written beside the path through the file-operation layer, then
// put in its place: false, an existing file left as it was, when the stream
// or a step of the layer fails.
template <owl::Streamable T>
bool WriteSingleObjectFile(const T& object, const char* path)
{
    const TFileVersionScope own(CurrentFormatVersion);
    return WriteObjectStreamFile(path, [&object](owl::opstream& os) { os << &object; });
}

enum class TSingleObjectRead {
    // The file is missing, cannot be opened, is empty or is cut inside the
    // stream's version marker.
    NotOpened,
    // The stream holds no object of the class: no version marker, cut
    // short, of another class or of one the program does not know.
    NoObject,
    Read,
};

// The object the file holds, its own; null unless Read. A file without the
// version marker would be read as a stream of the oldest layout: no file
// of this kind is one.
template <owl::Streamable T>
TSingleObjectRead ReadSingleObjectFile(const char* path, std::unique_ptr<T>& object)
{
    object.reset();
    owl::ifpstream is(path, std::ios_base::in | std::ios_base::binary);
    if (!is.FileBuffer()->is_open() || !is.Good())
        return TSingleObjectRead::NotOpened;
    if (is.GetVersion() == 0)
        return TSingleObjectRead::NoObject;
    const TFileVersionScope own(CurrentFormatVersion);
    try {
        std::unique_ptr<T> read = owl::ReadOwnedPointer<T>(is);
        if (read == nullptr || !is.Good())
            return TSingleObjectRead::NoObject;
        object = std::move(read);
    } catch (const std::exception&) {
        return TSingleObjectRead::NoObject;
    }
    return TSingleObjectRead::Read;
}
