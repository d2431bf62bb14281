#pragma once
// The design the window-manager and application-manager lists share: a fixed
// table of 1000 slots that own their managers, a null slot being free, and
// the id counter the dialogs draw new ids from. Slot order is list order;
// every search runs from slot 0 and stops at the first match. Results that
// answer "done" are -1, as everywhere in the program.
//
// TList is the concrete list (it answers its type id and class name and
// gives its report title); TManager the manager it holds, which answers its
// name, its id, a clone, equality and its report) and its object kind in the
// tag-replace report (ReplaceKind).

#include "dynattr/ManagerSlots.h"
#include "foundation/Object.h"
#include "foundation/text/HugeBuffer.h"
#include "owl/ObjStream.h"
#include "tags/ReplaceTagReport.h"

#include <windows.h>

#include <cstdint>
#include <memory>

template <class TManager, class TList>
class TManagerList : public Object, public owl::TStreamableBase {
  public:
    // NextId (32 bits), the slot count (always 1000 when written), then as
    // many slots as object pointers, a free slot as the null pointer.
    class Streamer : public owl::TStreamerFor<TList> {
      public:
        using owl::TStreamerFor<TList>::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32) const override { this->Target()->ReadSlots(is); }
        void Write(owl::opstream& os) const override { this->Target()->WriteSlots(os); }
    };

    static constexpr int SlotCount = 1000;
    // What a failed slot search yields.
    static constexpr int NoSlot = TManagerSlots<TManager, 1000>::NoSlot;

    using TManagerFunction = void (*)(TManager* manager, void* user);

    TManagerList() = default;
    TManagerList(const TManagerList&) = delete;
    TManagerList& operator=(const TManagerList&) = delete;

    virtual TList* Clone() const
    {
        auto* copy = new TList;
        copy->CopyFrom(static_cast<const TList*>(this));
        return copy;
    }

    // NextId, and every slot a clone of the source's slot (or free). A null
    // source changes nothing.
    void CopyFrom(const TList* source)
    {
        if (source == nullptr || source == this)
            return;
        NextId = source->NextId;
        Managers.CopyFrom(static_cast<const TManagerList*>(source)->Managers);
    }

    // The same NextId, and each slot free in both lists or holding equal
    // managers in both: the file keeps every slot, so a manager's slot is
    // its place in the list.
    bool IsEqual(const Object& other) const override
    {
        const auto* list = dynamic_cast<const TList*>(&other);
        return list != nullptr && list->NextId == NextId
            && Managers.IsSameAs(static_cast<const TManagerList*>(list)->Managers);
    }

    // The manager in a slot; null for a free slot or an index outside.
    TManager* At(int slot) const { return Managers.At(slot); }
    int Count() const { return Managers.Count(); }

    // Names compared without regard to case.
    TManager* FindByName(const wchar_t* name) const { return At(Managers.SlotOfName(name)); }
    int ContainsName(const wchar_t* name) const
    {
        return Managers.SlotOfName(name) != NoSlot ? 1 : 0;
    }
    // 1 when a manager other than the one of the id has the name (without
    // regard to case): a manager renamed in the letter case alone keeps its
    // name.
    int NameTakenByAnother(const wchar_t* name, std::uint32_t id) const
    {
        return Managers.NameTakenByAnother(name, id) ? 1 : 0;
    }
    TManager* FindById(int id) const { return At(Managers.SlotOfId(static_cast<std::uint32_t>(id))); }
    // 1 when a manager of the same id is in the list.
    int ContainsIdOf(const TManager* manager) const
    {
        return manager != nullptr && Managers.SlotOfId(manager->GetId()) != NoSlot ? 1 : 0;
    }

    // Deletes the manager of the id; 0 when none has it.
    int DeleteById(int id) { return Managers.DeleteById(static_cast<std::uint32_t>(id)); }
    // The slot of the id takes a clone of the manager, which stays the
    // caller's; the manager keeps its place. 0 when none has the id.
    int ReplaceById(int id, const TManager* manager)
    {
        return Managers.ReplaceById(static_cast<std::uint32_t>(id), manager);
    }

    int HasFreeSlot() const { return Managers.FirstFreeSlot() != NoSlot ? 1 : 0; }
    // Stores the manager in the first free slot, and the list owns it; 0,
    // and the manager still the caller's, when every slot is taken.
    int Add(TManager* manager) { return Managers.Add(manager); }

    // The id counter wraps as a 32-bit word would rather than overflow.
    int TakeId()
    {
        const std::int32_t id = NextId;
        NextId = static_cast<std::int32_t>(static_cast<std::uint32_t>(NextId) + 1u);
        return id;
    }
    // Gives back the id taken last, for a manager that was not added.
    void ReleaseId() { NextId = static_cast<std::int32_t>(static_cast<std::uint32_t>(NextId) - 1u); }
    int GetNextId() const { return NextId; }

    // fn(manager, user) for every occupied slot in slot order.
    void ForEach(TManagerFunction fn, void* user) const { Managers.ForEach(fn, user); }

    // The title with the number of managers, each manager's report in slot
    // order, then an empty line.
    void AppendReport(THugeBufferW& report) const
    {
        report.Append(FormatCountLine(TList::ReportTitle, Count()).c_str());
        Managers.AppendReports(report);
        report.Append(L"\r\n");
    }

    // The list's part of a Replace Tags run, in slot order: each manager's
    // name and then its container (the trigger, and what else it holds
    // there); the action attribute is a member of its own and is not
    // walked. Failures are recorded under the list's kind.
    void ReplaceTags(const TReplaceTagRequest& request) const
    {
        const TReplaceTagReportKind kind(TList::ReplaceKind);
        Managers.ReplaceTags(request, TList::ReplaceKind);
    }

  protected:
    void WriteSlots(owl::opstream& os) const
    {
        os.WriteWord32(static_cast<owl::uint32>(NextId));
        os.WriteWord32(SlotCount);
        Managers.Write(os);
    }

    // The stored count says how many slots follow; more than the table
    // holds, or more than the data left could hold, fails the stream.
    void ReadSlots(owl::ipstream& is)
    {
        NextId = static_cast<std::int32_t>(is.ReadWord32());
        const owl::uint32 count = is.ReadWord32();
        Managers.Read(is, StoredSlotCount(count, SlotCount));
    }

  private:
    TManagerSlots<TManager, SlotCount> Managers;
    std::int32_t NextId = 0;
};
