#pragma once
// One scanned value of the OPC client: the item address the server knows,
// the type in which the value is asked for and the object that receives it.
// Items of one group share an update rate (tags/opc/OpcGroup.h); data
// changes arrive on the OPC library's threads.

#include "foundation/text/VantikString.h"

#include <cstdint>
#include <memory>
#include <vector>

class OpcGroup;
class TDynamicObjectBase;
class TQuelan200Tag;
class TValue;

// The receiver of an item's values, shared by the item and its copies. A
// block starts with no reference; each item holding it counts one, and the
// last item to let go frees it.
struct OpcItemOwner {
    TDynamicObjectBase* owner = nullptr;
    int refCount = 0;
};

class OpcItem {
  public:
    // Items of this kind report the engine's status and never switch.
    static constexpr int EngineStatusKind = 13;
    // Kinds from here on are SuperTrend pens: the base, plus 16 times the
    // SuperTrend's number, plus the pen.
    static constexpr int SuperTrendPenKind = 0x100000;

    OpcItem();
    // Takes wideId over and holds owner (may be null). serverHandle and
    // auxHandle start at 0, as the callers expect of a new item record.
    OpcItem(wchar_t* wideId, OpcItemOwner* owner, std::uint16_t requestedType, int kind,
            const char* primaryAddress, const TVantikString& secondaryAddress, int marker);
    // Member-wise, with its own item ID, the same owner block and an empty
    // value queue.
    OpcItem(const OpcItem& source);
    OpcItem& operator=(const OpcItem&) = delete;
    ~OpcItem();

    // Copies source into this item as the copy constructor does.
    void Assign(const OpcItem& source);
    bool IsEqual(const OpcItem& other) const;

    // With a text: the item ID becomes the text widened byte by byte. With
    // none: the two addresses swap and the item ID is built from the new
    // primary address.
    void SetWideId(const char* text);
    // Swaps to the secondary address when there is one.
    void UseSecondaryAddress();
    const wchar_t* WideId() const { return wideId.get(); }

    // The text between the first and the second ':' of the address: for
    // "[CONT|ip|tcp:10.0.0.5:2001]I32;Value" the engine's network address.
    // At most size - 1 characters and a NUL; an empty text when the address
    // has no ':'.
    void PrimaryEngineAddress(char* buffer, int size) const;
    void SecondaryEngineAddress(char* buffer, int size) const;

    // The values kept for the owner, under one lock for every item's queue.
    // QueueValue takes the value over; DiscardValues frees the first n.
    void QueueValue(TValue* value);
    void DiscardValues(int n);
    int QueuedValueCount() const;

    TDynamicObjectBase* Owner() const { return owner != nullptr ? owner->owner : nullptr; }
    // The program-wide number of this item, which the tag's scanItem keeps
    // to name the item that serves it; never 0.
    int LinkId() const { return linkId; }

    std::int32_t serverHandle = -1;
    OpcItemOwner* owner = nullptr;
    // The item ID sent to the server; null until set.
    std::unique_ptr<wchar_t[]> wideId;
    std::int32_t auxHandle = -1;
    std::uint16_t requestedType = 0;
    std::int32_t kind = -1;
    std::int32_t marker = 0;
    std::int32_t auxHandle2 = -1;
    std::uint8_t addedFlag = 0;
    std::int32_t engineId = -1;
    // The last bad status (5 Last Known Value, 6 Comm Failure); 0 after a
    // good value, -1 before the first.
    std::int32_t badStatus = -1;
    OpcGroup* group = nullptr;
    TVantikString primaryAddress{16};
    TVantikString secondaryAddress{16};
    std::uint8_t option1 = 0;
    std::uint8_t option2 = 0;
    std::int32_t option3 = 0;
    std::int32_t option4 = 0;
    TQuelan200Tag* tag = nullptr;
    std::int32_t toHistoricLog = 0;

  private:
    void HoldOwner(OpcItemOwner* block);
    void ReleaseOwner();
    void CopyMembers(const OpcItem& source);

    std::vector<std::unique_ptr<TValue>> valueQueue;
    int linkId;
};
