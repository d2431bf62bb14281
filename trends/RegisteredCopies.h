#pragma once
// What a project-wide register of graphics keeps: owned copies of the
// graphics registered with it, in registration order, and the counter that
// gives each graphic its id in the register. Ids come only from the counter,
// which grows by one for each, so they are not handed out twice.
//
// Stream form: the counter as its four raw bytes, the number of copies as a
// 32-bit word, then the copies as object pointers in list order.

#include "foundation/WrapArithmetic.h"
#include "owl/ObjStream.h"
#include "owl/OwnedPointer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// IdOf answers a copy's id in the register.
template <class T, int (T::*IdOf)() const>
class TRegisteredCopies {
  public:
    // The counter, which then grows by one (wrapping at the int range).
    int TakeNextId()
    {
        const int id = NextId;
        NextId = WrapAdd(NextId, 1);
        return id;
    }
    int PeekNextId() const { return NextId; }
    // An id given from elsewhere: at or past the counter, the counter moves
    // past it.
    void ReserveId(int id)
    {
        if (id >= NextId)
            NextId = WrapAdd(id, 1);
    }

    T* Add(std::unique_ptr<T> copy)
    {
        Copies.push_back(std::move(copy));
        return Copies.back().get();
    }

    // The first copy with the id, or null.
    T* FindById(int id) const
    {
        for (const auto& copy : Copies)
            if ((copy.get()->*IdOf)() == id)
                return copy.get();
        return nullptr;
    }

    // Deletes every copy for which the test holds; the others keep their
    // order.
    template <class Test>
    void DeleteIf(Test test)
    {
        std::erase_if(Copies, [&test](const std::unique_ptr<T>& copy) { return test(*copy); });
    }

    // Takes every copy for which the test holds out of the list and hands it
    // to the receiver, which decides what becomes of it; the others keep
    // their order.
    template <class Test, class Receive>
    void TakeOutIf(Test test, Receive receive)
    {
        std::vector<std::unique_ptr<T>> taken;
        for (auto& copy : Copies)
            if (test(*copy))
                taken.push_back(std::move(copy));
        std::erase(Copies, nullptr);
        for (auto& copy : taken)
            receive(std::move(copy));
    }

    // Deletes every copy of a graphic on the window with the id.
    void DeleteOfWindow(int windowId)
    {
        DeleteIf([windowId](const T& copy) { return copy.GetWindowId() == windowId; });
    }

    // The same counter and as many copies, each with the id, the window and
    // the contents (T's IsEqual) of the other's at its position: the order
    // is the file's, and a look-up takes the first copy of an id.
    bool IsSameAs(const TRegisteredCopies& other) const
    {
        return NextId == other.NextId
            && std::equal(Copies.begin(), Copies.end(), other.Copies.begin(), other.Copies.end(),
                          [](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                              return (a.get()->*IdOf)() == (b.get()->*IdOf)()
                                  && a->GetWindowId() == b->GetWindowId() && a->IsEqual(*b);
                          });
    }

    int GetCount() const { return static_cast<int>(Copies.size()); }
    T* At(int index) const
    {
        return index >= 0 && index < GetCount() ? Copies[static_cast<std::size_t>(index)].get()
                                                : nullptr;
    }

    void Write(owl::opstream& os) const
    {
        os.WriteWord32(static_cast<owl::uint32>(NextId));
        os.WriteWord32(static_cast<owl::uint32>(Copies.size()));
        for (const auto& copy : Copies)
            os << static_cast<const T*>(copy.get());
    }

    // Replaces the list by the copies read. The writer never writes a null
    // pointer; one read adds nothing. A count beyond what the data can hold
    // fails the stream.
    void Read(owl::ipstream& is)
    {
        Copies.clear();
        NextId = static_cast<std::int32_t>(is.ReadWord32());
        const owl::uint32 count = is.ReadWord32();
        if (!is.Good() || !is.Holds(count))
            return;
        for (owl::uint32 i = 0; i < count && is.Good(); ++i)
            if (std::unique_ptr<T> copy = owl::ReadOwnedPointer<T>(is))
                Copies.push_back(std::move(copy));
    }

  private:
    std::int32_t NextId = 0;
    std::vector<std::unique_ptr<T>> Copies;
};
