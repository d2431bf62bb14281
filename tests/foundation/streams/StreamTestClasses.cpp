#include "StreamTestClasses.h"

namespace {

std::vector<std::unique_ptr<owl::TStreamableBase>>& Built()
{
    static std::vector<std::unique_ptr<owl::TStreamableBase>> built;
    return built;
}

const owl::TStreamRegistration<StreamTestItem> ItemRegistration;
const owl::TStreamRegistration<StreamTestNode> NodeRegistration;
const owl::TStreamRegistration<StreamTestDerived> DerivedRegistration;
const owl::TStreamRegistration<StreamTestBare> BareRegistration;

} // namespace

void FreeBuiltObjects() { Built().clear(); }

StreamTestItem::StreamTestItem(owl::streamable_init) { Built().emplace_back(this); }
StreamTestNode::StreamTestNode(owl::streamable_init) { Built().emplace_back(this); }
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
