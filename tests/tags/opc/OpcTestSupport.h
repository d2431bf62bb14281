#pragma once
// Shared pieces of the OPC client's tests: a project whose awaiting-
// connection option a test sets, and items made from an address pair.

#include "tags/opc/OpcGroup.h"

#include "support/TestProject.h"

namespace testing_support {

class OpcOptionProject : public TestProject {
  public:
    explicit OpcOptionProject(bool awaiting) : Awaiting(awaiting) {}

    bool AwaitingConnectionMessages() const override { return Awaiting; }

  private:
    bool Awaiting;
};

// An item of kind for owner (may be null) on the primary address, with a
// secondary address (blank for none); its ID is the primary address.
inline OpcItem* NewOpcItem(const char* primary, const char* secondary = "", int kind = 0,
                           TDynamicObjectBase* owner = nullptr)
{
    OpcItemOwner* block = new OpcItemOwner;
    block->owner = owner;
    OpcItem* item = new OpcItem(nullptr, block, 3, kind, primary, TVantikString(secondary), 0);
    item->SetWideId(primary);
    return item;
}

} // namespace testing_support
