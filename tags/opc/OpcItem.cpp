/*
 * Holds what one item needs to be served: two engine addresses, the wide item ID made from them, a
 * counted reference to its owner and a queue of values. Copies share the owner block through
 * HoldOwner and ReleaseOwner, but get their own link ID and start with an empty queue. A switch
 * swaps the two addresses and rebuilds the wide ID, so a second switch brings the first address
 * back. One lock covers the queues of the different items, and it covers nothing but the queues.
 */
#include "tags/opc/OpcItem.h"

#include "foundation/text/Value.h"
#include "tags/opc/OpcLock.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <utility>

namespace {

// Serialises every item's value queue: the owners take values on the
// library's threads while the user-interface thread discards them.
TOpcLock valueQueueLock;

std::atomic<int> nextLinkId{1};

// Zero can come up once the counter has wrapped: atomic addition wraps from the largest int to the
// negative numbers and climbs back to 0, which LinkId promises not to return.
int NewLinkId()
{
    int id = nextLinkId.fetch_add(1);
    while (id == 0)
        id = nextLinkId.fetch_add(1);
    return id;
}

std::unique_ptr<wchar_t[]> DuplicateWide(const wchar_t* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::wcslen(text);
    std::unique_ptr<wchar_t[]> copy(new wchar_t[length + 1]);
    std::wmemcpy(copy.get(), text, length + 1);
    return copy;
}

// Each byte becomes one character, without a code page: item IDs are plain
// ASCII addresses.
std::unique_ptr<wchar_t[]> WidenBytes(const char* text)
{
    const std::size_t length = std::strlen(text);
    std::unique_ptr<wchar_t[]> wide(new wchar_t[length + 1]);
    // The step through unsigned char keeps bytes above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (std::size_t i = 0; i < length; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    wide[length] = L'\0';
    return wide;
}

// The text between the first and the second ':' (to the end when there is no
// second), cut to size - 1 characters.
void EngineAddressOf(const TVantikString& address, char* buffer, int size)
{
    // A size below 1 leaves no room even for the NUL, so the buffer stays untouched.
    if (buffer == nullptr || size < 1)
        return;
    buffer[0] = '\0';
    const char* text = address.GetText();
    const char* first = text != nullptr ? std::strchr(text, ':') : nullptr;
    if (first == nullptr)
        return;
    ++first;
    const char* second = std::strchr(first, ':');
    std::size_t length =
        second != nullptr ? static_cast<std::size_t>(second - first) : std::strlen(first);
    if (length > static_cast<std::size_t>(size - 1))
        length = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
}

bool SameText(const TVantikString& a, const TVantikString& b)
{
    const char* left = a.GetText();
    const char* right = b.GetText();
    return std::strcmp(left != nullptr ? left : "", right != nullptr ? right : "") == 0;
}

} // namespace

OpcItem::OpcItem() : linkId(NewLinkId()) {}

OpcItem::OpcItem(wchar_t* wideId, OpcItemOwner* owner, std::uint16_t requestedType, int kind,
                 const char* primaryAddress, const TVantikString& secondaryAddress, int marker)
    : serverHandle(0), wideId(wideId), auxHandle(0), requestedType(requestedType), kind(kind),
      marker(marker), linkId(NewLinkId())
{
    HoldOwner(owner);
    this->primaryAddress.Assign(primaryAddress != nullptr ? primaryAddress : "", 0);
    this->secondaryAddress.CopyFrom(&secondaryAddress);
}

OpcItem::OpcItem(const OpcItem& source) : linkId(NewLinkId()) { CopyMembers(source); }

OpcItem::~OpcItem()
{
    DiscardValues(QueuedValueCount());
    ReleaseOwner();
}

// Without the self check, the release would drop the owner before CopyMembers reads it. When both
// items share one block, its count is at least 2, so releasing this item's hold doesn't free it.
// The link ID stays as it was.
void OpcItem::Assign(const OpcItem& source)
{
    if (&source == this)
        return;
    DiscardValues(QueuedValueCount());
    ReleaseOwner();
    CopyMembers(source);
}

// Expects any previous owner to be released already, because HoldOwner overwrites the pointer. The
// link ID and the value queue are left out on purpose: they belong to one item.
void OpcItem::CopyMembers(const OpcItem& source)
{
    serverHandle = source.serverHandle;
    HoldOwner(source.owner);
    wideId = DuplicateWide(source.wideId.get());
    auxHandle = source.auxHandle;
    requestedType = source.requestedType;
    kind = source.kind;
    marker = source.marker;
    auxHandle2 = source.auxHandle2;
    addedFlag = source.addedFlag;
    engineId = source.engineId;
    badStatus = source.badStatus;
    group = source.group;
    primaryAddress = source.primaryAddress;
    secondaryAddress = source.secondaryAddress;
    option1 = source.option1;
    option2 = source.option2;
    option3 = source.option3;
    option4 = source.option4;
    tag = source.tag;
    toHistoricLog = source.toHistoricLog;
}

void OpcItem::HoldOwner(OpcItemOwner* block)
{
    owner = block;
    if (owner != nullptr)
        ++owner->refCount;
}

// With two holders the first call lowers the count from 2 to 1 and the second frees the block. The
// object that the block points to isn't deleted.
void OpcItem::ReleaseOwner()
{
    if (owner == nullptr)
        return;
    if (owner->refCount <= 1)
        delete owner;
    else
        --owner->refCount;
    owner = nullptr;
}

// Leaves out the wide ID, secondary address, bad status, group, tag, link ID and queue. Owners are
// equal when they are the same block, so a fresh copy equals its source.
bool OpcItem::IsEqual(const OpcItem& other) const
{
    return serverHandle == other.serverHandle && owner == other.owner
        && auxHandle == other.auxHandle && requestedType == other.requestedType
        && kind == other.kind && marker == other.marker && auxHandle2 == other.auxHandle2
        && addedFlag == other.addedFlag && engineId == other.engineId && option1 == other.option1
        && option2 == other.option2 && option3 == other.option3 && option4 == other.option4
        && toHistoricLog == other.toHistoricLog && SameText(primaryAddress, other.primaryAddress);
}

void OpcItem::SetWideId(const char* text)
{
    if (text == nullptr) {
        std::swap(primaryAddress, secondaryAddress);
        const char* primary = primaryAddress.GetText();
        text = primary != nullptr ? primary : "";
    }
    wideId = WidenBytes(text);
}

void OpcItem::UseSecondaryAddress()
{
    if (!secondaryAddress.IsBlank())
        SetWideId(nullptr);
}

void OpcItem::PrimaryEngineAddress(char* buffer, int size) const
{
    EngineAddressOf(primaryAddress, buffer, size);
}

void OpcItem::SecondaryEngineAddress(char* buffer, int size) const
{
    EngineAddressOf(secondaryAddress, buffer, size);
}

void OpcItem::QueueValue(TValue* value)
{
    TOpcLockHold hold(valueQueueLock);
    valueQueue.emplace_back(value);
}

// Callers read the count under a separate hold of the lock, so n may no longer fit the queue. The
// minimum handles that: n = 5 with 3 values queued frees 3.
void OpcItem::DiscardValues(int n)
{
    TOpcLockHold hold(valueQueueLock);
    if (n <= 0)
        return;
    const std::size_t count = std::min(valueQueue.size(), static_cast<std::size_t>(n));
    valueQueue.erase(valueQueue.begin(), valueQueue.begin() + static_cast<std::ptrdiff_t>(count));
}

int OpcItem::QueuedValueCount() const
{
    TOpcLockHold hold(valueQueueLock);
    return static_cast<int>(valueQueue.size());
}
