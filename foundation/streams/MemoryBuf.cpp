/*
 * Lets a stream read and write a fixed block of memory through a staging buffer. Bytes put gather
 * in staging until Flush moves them to the block at WriteAt, behind its first Reserved bytes;
 * reads refill staging from the block at ReadAt. Both areas lie over the same staging bytes, so a
 * refill overwrites bytes put but not yet flushed.
 */
#include "foundation/streams/MemoryBuf.h"

#include <cstring>
#include <new>

// When staging cannot be allocated no area is set, and writes, reads and seeks fail instead of the
// constructor throwing.
TMemoryBuf::TMemoryBuf(char* block, std::size_t size)
    : Block(block), Size(size), Staging(new (std::nothrow) char[StagingSize])
{
    if (Staging != nullptr) {
        setp(Staging + Reserved, Staging + StagingSize);
        EmptyGetArea();
    }
}

TMemoryBuf::~TMemoryBuf()
{
    Flush();
    delete[] Staging;
}

std::size_t TMemoryBuf::PendingBytes() const
{
    return pbase() != nullptr ? static_cast<std::size_t>(pptr() - pbase()) : 0;
}

void TMemoryBuf::CopyToBlock(char* to, const char* from, std::size_t count)
{
    std::memcpy(to, from, count);
}

void TMemoryBuf::CopyFromBlock(char* to, const char* from, std::size_t count)
{
    std::memcpy(to, from, count);
}

// Moves the bytes put since the last flush into the block. Bytes that do not
// fit are dropped and the flush fails, which fails the writing stream.
bool TMemoryBuf::Flush()
{
    if (Staging == nullptr)
        return false;
    const std::size_t pending = PendingBytes();
    bool fitted = true;
    if (pending > 0) {
        // Comparing before subtracting keeps the unsigned difference from wrapping. Were Size 100,
        // Reserved 4 and WriteAt 90, room would be 6: of 10 pending bytes 6 are copied and the
        // flush fails.
        const std::size_t room = Size > Reserved + WriteAt ? Size - Reserved - WriteAt : 0;
        const std::size_t count = pending <= room ? pending : room;
        fitted = count == pending;
        // Without a block the bytes are only counted in WriteAt, still within Size.
        if (Block != nullptr)
            CopyToBlock(BlockAddress(Reserved + WriteAt), pbase(), count);
        WriteAt += count;
    }
    // Emptied after a failure too, so dropped bytes are not tried again.
    setp(Staging + Reserved, Staging + StagingSize);
    return fitted;
}

TMemoryBuf::int_type TMemoryBuf::overflow(int_type c)
{
    if (!Flush())
        return traits_type::eof();
    // With no character to store, success must still be told by a value other than end of file.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int TMemoryBuf::sync() { return Flush() ? 0 : -1; }

void TMemoryBuf::EmptyGetArea() { setg(Staging, Staging + Reserved, Staging + Reserved); }

// Refills the staging buffer from the block. Once the block is used up the
// buffer reports end of data.
TMemoryBuf::int_type TMemoryBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (Staging == nullptr || Block == nullptr || ReadAt >= Size)
        return traits_type::eof();
    const std::size_t space = StagingSize - Reserved;
    const std::size_t left = Size - ReadAt;
    const std::size_t count = left < space ? left : space;
    CopyFromBlock(Staging + Reserved, BlockAddress(ReadAt), count);
    ReadAt += count;
    setg(Staging, Staging + Reserved, Staging + Reserved + count);
    return traits_type::to_int_type(*gptr());
}

// Positions count stream bytes: for reading from the block's start, for
// writing from the first byte behind the reserved ones.
TMemoryBuf::pos_type TMemoryBuf::seekoff(off_type offset, std::ios_base::seekdir origin,
                                         std::ios_base::openmode which)
{
    const bool reading = (which & std::ios_base::in) != 0;
    // ReadAt runs ahead by the bytes staged but unread: at 300 with 200 unread, the position is
    // 100. When writing, the pending bytes are added to WriteAt instead.
    const off_type current =
        reading ? off_type(ReadAt) - (egptr() - gptr()) : off_type(WriteAt + PendingBytes());
    const off_type end = reading ? off_type(Size) : off_type(Size > Reserved ? Size - Reserved : 0);
    off_type target = offset;
    if (origin == std::ios_base::cur)
        target += current;
    else if (origin == std::ios_base::end)
        target += end;
    if (target < 0 || target > end || Staging == nullptr)
        return pos_type(off_type(-1));
    // A stream asks for its position by seeking 0 from the current one; that ends here and leaves
    // the staged bytes alone.
    if (target == current)
        return pos_type(target);
    if (reading) {
        ReadAt = std::size_t(target);
        EmptyGetArea();
    } else {
        // Pending bytes belong at the old WriteAt, so they go out before it moves.
        if (!Flush())
            return pos_type(off_type(-1));
        WriteAt = std::size_t(target);
    }
    return pos_type(target);
}

TMemoryBuf::pos_type TMemoryBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}
