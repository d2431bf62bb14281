#pragma once
// A fixed table of N slots that own named managers (TNamedManager and its
// kinds), a null slot being free. Slot order is list order; every search
// runs from slot 0 and stops at the first match, and a failed one yields
// NoSlot. Results that answer "done" are -1, as everywhere in the program.
// The window-manager and application-manager lists hold one table each, the
// recipe-manager list one per kind of manager.
//
// TManager answers its name (GetNameText, GetName), its id, a clone,
// equality, its report and its part of a Replace Tags run (ReplaceTags).

#include "foundation/text/HugeBuffer.h"
#include "owl/ObjStream.h"
#include "owl/OwnedSlots.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>

struct TReplaceTagRequest;

template <class TManager, int N>
class TManagerSlots {
  public:
    static constexpr int SlotCount = N;
    // What a failed slot search yields.
    static constexpr int NoSlot = -32767;

    using TManagerFunction = void (*)(TManager* manager, void* user);

    // The manager in a slot; null for a free slot or an index outside.
    TManager* At(int slot) const { return Slots.At(slot); }
    int Count() const { return Slots.Occupied(); }

    template <class TTest>
    int FirstSlotWhere(TTest test) const
    {
        for (int slot = 0; slot < N; ++slot)
            if (test(At(slot)))
                return slot;
        return NoSlot;
    }
    // The name compared without regard to case.
    int SlotOfName(const wchar_t* name) const
    {
        if (name == nullptr)
            return NoSlot;
        return FirstSlotWhere([name](const TManager* manager) {
            return manager != nullptr && lstrcmpiW(manager->GetNameText(), name) == 0;
        });
    }
    int SlotOfId(std::uint32_t id) const
    {
        return FirstSlotWhere(
            [id](const TManager* manager) { return manager != nullptr && manager->GetId() == id; });
    }
    int FirstFreeSlot() const
    {
        return FirstSlotWhere([](const TManager* manager) { return manager == nullptr; });
    }
    // Whether a manager other than the one of the id has the name (without
    // regard to case): a manager renamed in the letter case alone keeps it.
    bool NameTakenByAnother(const wchar_t* name, std::uint32_t id) const
    {
        const auto another = [name, id](const TManager* manager) {
            return manager != nullptr && manager->GetId() != id
                && lstrcmpiW(manager->GetNameText(), name) == 0;
        };
        return name != nullptr && FirstSlotWhere(another) != NoSlot;
    }

    // Stores the manager in the first free slot, and the table owns it; 0,
    // and the manager still the caller's, when every slot is taken.
    int Add(TManager* manager)
    {
        const int slot = FirstFreeSlot();
        if (slot == NoSlot || manager == nullptr)
            return 0;
        Slots.Set(slot, std::unique_ptr<TManager>(manager));
        return -1;
    }
    // Deletes the manager of the slot; a free slot or an index outside
    // changes nothing.
    void DeleteAt(int slot) { Slots.Set(slot, nullptr); }
    // Deletes the manager of the id; 0 when none has it.
    int DeleteById(std::uint32_t id)
    {
        const int slot = SlotOfId(id);
        if (slot == NoSlot)
            return 0;
        DeleteAt(slot);
        return -1;
    }
    // The slot of the id takes a clone of the manager, which stays the
    // caller's; the manager keeps its place. 0 when none has the id.
    int ReplaceById(std::uint32_t id, const TManager* manager)
    {
        const int slot = SlotOfId(id);
        if (slot == NoSlot || manager == nullptr)
            return 0;
        Slots.Set(slot, std::unique_ptr<TManager>(manager->Clone()));
        return -1;
    }

    // fn(manager, user) for every occupied slot in slot order.
    void ForEach(TManagerFunction fn, void* user) const
    {
        for (int slot = 0; slot < N; ++slot)
            if (TManager* manager = At(slot))
                fn(manager, user);
    }

    // Every slot a clone of the other's manager, or free where it is.
    void CopyFrom(const TManagerSlots& other) { Slots.CopyFrom(other.Slots); }
    // Each slot free in both tables or holding equal managers in both.
    bool IsSameAs(const TManagerSlots& other) const { return Slots.IsSameAs(other.Slots); }

    // Each manager's report in slot order.
    void AppendReports(THugeBufferW& report) const
    {
        for (int slot = 0; slot < N; ++slot)
            if (const TManager* manager = At(slot))
                manager->AppendReport(report);
    }
    // Each manager's part of a Replace Tags run in slot order, failures
    // recorded under failureKind.
    void ReplaceTags(const TReplaceTagRequest& request, int failureKind) const
    {
        for (int slot = 0; slot < N; ++slot)
            if (TManager* manager = At(slot))
                manager->ReplaceTags(request, failureKind);
    }

    // Every slot, a free one as the null pointer.
    void Write(owl::opstream& os) const { Slots.WriteAllSlots(os); }
    // Empties the table and reads count pointers into slots 0 .. count - 1;
    // a count outside 0 .. N (-1 for one beyond what an int holds) fails
    // the stream.
    void Read(owl::ipstream& is, int count) { Slots.ReadObjects(is, count); }

  private:
    owl::TOwnedSlots<TManager, N> Slots;
};

// A slot count from a record: one beyond the table (2^31 and above
// included) is -1, which the table's Read refuses.
inline int StoredSlotCount(owl::uint32 count, int slotCount)
{
    return count <= static_cast<owl::uint32>(slotCount) ? static_cast<int>(count) : -1;
}

// A report title holding a count, as a 1024-character formatting buffer
// holds it.
inline std::wstring FormatCountLine(const wchar_t* format, int count)
{
    wchar_t line[1024];
    std::swprintf(line, std::size(line), format, count);
    return line;
}
