#pragma once
// What an object stores, as the bytes its own streamer writes for it. The
// streamer is the one place that names every field an object keeps in its
// file, and it writes nothing the object only holds while it runs, so two
// objects that write the same bytes store the same: an item of a project
// list compares by these bytes, and its copy is pinned by them (a copy
// writes what its original writes).
//
// The bytes come from a stream that Compares(): there a writer may write a
// text without its spare room, so two equal texts of different capacities
// compare equal, and may leave out what an object keeps on behalf of others
// (links that graphics own and hand over themselves). The bytes are never
// read back.

#include "owl/ObjStream.h"

#include <string>

namespace owl {

// The object's record (its class name, version and fields) as a comparing
// stream writes it, behind the stream's version prefix.
std::string StoredBytes(const TStreamableBase& object);

// Whether the two write the same record: the same class, every stored field
// equal. Writes the first, then checks the second's bytes against it as they
// come, stopping at the first that differs.
bool SameStoredBytes(const TStreamableBase& a, const TStreamableBase& b);

} // namespace owl
