#pragma once
// An allocator of the integer ids 0..size - 1, held as a bit map: bit k of
// byte j is set while id 8 * j + k is in use. Ids are handed out lowest
// first. Results are -1 for true and 0 for false.
//
// Allocate may also take the spare high bits of the last byte, which stand
// for no id: it then fails, and the bit it took keeps failing later calls
// until a real id is released.

#include <vector>

class TIdMgr {
  public:
    // A negative size allocates nothing.
    explicit TIdMgr(int size);
    virtual ~TIdMgr() = default;
    TIdMgr(const TIdMgr&) = delete;
    TIdMgr& operator=(const TIdMgr&) = delete;

    int GetSize() const { return Size; }
    int GetByteCount() const { return static_cast<int>(Bits.size()); }

    // Marks the id used, also when it was used already; 0 outside the range.
    int Reserve(int id);
    // 0 when the id is outside the range or free.
    int Release(int id);
    // Takes the lowest free id; 0 when none is free.
    int Allocate(int& id);

    // A copy that the caller owns.
    virtual TIdMgr* Clone() const;
    // Takes over other's size and ids in use; null changes nothing.
    void CopyFrom(const TIdMgr* other);

  private:
    bool InRange(int id) const { return id >= 0 && id < Size; }

    int Size;
    std::vector<unsigned char> Bits;
};
