#pragma once
// A stream buffer over a caller's block of memory, used for clipboard data.
// Bytes move through a 10 MiB staging buffer. A written block starts with 4
// reserved bytes; the stream's bytes follow from the fifth byte on, and the
// write offset counts them. Over a null block the buffer only measures: a
// stream written to it stores nothing and the write offset is its length.

#include <cstddef>
#include <streambuf>

class TMemoryBuf : public std::streambuf {
  public:
    static constexpr std::size_t StagingSize = 0xA00000;
    static constexpr std::size_t Reserved = 4;

    TMemoryBuf(char* block, std::size_t size);
    ~TMemoryBuf() override;
    TMemoryBuf(const TMemoryBuf&) = delete;
    TMemoryBuf& operator=(const TMemoryBuf&) = delete;

    std::size_t ReadOffset() const { return ReadAt; }
    std::size_t WriteOffset() const { return WriteAt; }

    virtual char* BlockAddress(std::size_t offset) const { return Block + offset; }
    virtual std::size_t PendingBytes() const;
    virtual void CopyToBlock(char* to, const char* from, std::size_t count);
    virtual void CopyFromBlock(char* to, const char* from, std::size_t count);

  protected:
    int_type overflow(int_type c) override;
    int_type underflow() override;
    int sync() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir origin,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

  private:
    bool Flush();
    void EmptyGetArea();

    char* Block;
    std::size_t Size;
    std::size_t ReadAt = 0;
    std::size_t WriteAt = 0;
    char* Staging;
};
