/*
 * Streams the small test classes and keeps track of the items and nodes that streams build. A
 * streamable_init constructor enters the object in one shared set and the destructor takes it out,
 * so FreeBuiltObjects can delete whatever is left. Links stay out of that set, since each link is
 * owned by the one before it or by the holder of the chain. Every Read must take the fields in the
 * order in which the matching Write puts them.
 */
#include "StreamTestClasses.h"

#include "owl/OwnedPointer.h"

#include <set>

namespace {

// Objects built by streams and not deleted yet.
std::set<owl::TStreamableBase*>& Built()
{
    static std::set<owl::TStreamableBase*> built;
    return built;
}

const owl::TStreamRegistration<StreamTestItem> ItemRegistration;
const owl::TStreamRegistration<StreamTestNode> NodeRegistration;
const owl::TStreamRegistration<StreamTestDerived> DerivedRegistration;
const owl::TStreamRegistration<StreamTestBare> BareRegistration;
const owl::TStreamRegistration<StreamTestLink> LinkRegistration;

} // namespace

void FreeBuiltObjects()
{
    // Each deletion erases the element that begin() gave, so begin() is asked again every time.
    while (!Built().empty())
        delete *Built().begin(); // its destructor takes it out
}

StreamTestItem::StreamTestItem(owl::streamable_init) { Built().insert(this); }
// Items made by a test itself were never entered; erasing them does nothing.
StreamTestItem::~StreamTestItem() { Built().erase(this); }
StreamTestNode::StreamTestNode(owl::streamable_init) { Built().insert(this); }
StreamTestNode::~StreamTestNode() { Built().erase(this); }
// The base constructor enters the object in the set, so it is not entered here.
StreamTestDerived::StreamTestDerived(owl::streamable_init) : StreamTestItem(owl::streamableInit) {}
StreamTestBare::StreamTestBare(owl::streamable_init) : StreamTestItem(owl::streamableInit) {}

void StreamTestItem::Streamer::Read(owl::ipstream& is, owl::uint32 classVersion) const
{
    Target()->ClassVersionRead = classVersion;
    is >> Target()->Value;
}

void StreamTestItem::Streamer::Write(owl::opstream& os) const { os << Target()->Value; }

void StreamTestNode::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    is >> Target()->Name >> Target()->First >> Target()->Second;
}

void StreamTestNode::Streamer::Write(owl::opstream& os) const
{
    os << Target()->Name << Target()->First << Target()->Second;
}

void StreamTestDerived::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    is.ReadBaseObject<StreamTestItem>(Target());
    is >> Target()->Extra;
}

void StreamTestDerived::Streamer::Write(owl::opstream& os) const
{
    os.WriteBaseObject<StreamTestItem>(Target());
    os << Target()->Extra;
}

std::unique_ptr<StreamTestLink> StreamTestLink::Chain(int count)
{
    std::unique_ptr<StreamTestLink> head;
    // Built from the tail: a count of 3 makes links 3, 2 and 1, and the head holds 1. A count of 0
    // or less gives null.
    for (int value = count; value > 0; --value) {
        auto link = std::make_unique<StreamTestLink>(value);
        link->Next = std::move(head);
        head = std::move(link);
    }
    return head;
}

void StreamTestLink::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    is >> Target()->Value;
    // Name is read only after the next link, as Write puts it behind that pointer.
    Target()->Next = owl::ReadOwnedPointer<StreamTestLink>(is);
    is >> Target()->Name;
}

void StreamTestLink::Streamer::Write(owl::opstream& os) const
{
    os << Target()->Value << static_cast<const StreamTestLink*>(Target()->Next.get())
       << Target()->Name;
}
