#pragma once
// Shared pieces of the OPC client's tests: a project whose awaiting-
// connection option a test sets, items made from an address pair, the
// qualities a server reports and the texts a test compares.

#include "foundation/text/VantikString.h"
#include "tags/opc/OpcGroup.h"

#include "support/TestProject.h"

#include <windows.h>

#include <string>

namespace testing_support {

// Qualities of an item's value as a server reports them.
inline constexpr WORD Good = 0xC0;
inline constexpr WORD CommFailure = 0x18;

// An address pair of one item on two engines.
inline const char* const Primary = "[CONT|ip|tcp:10.0.0.5:2001]I32;Value";
inline const char* const Secondary = "[CONT|ip|tcp:10.0.0.6:2001]I32;Value";

// The text of a string; empty while it has no buffer.
inline std::string Text(const TVantikString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// A wide text of ASCII characters, such as an event's, as 8-bit text.
inline std::string Text(const std::wstring& text) { return std::string(text.begin(), text.end()); }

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
