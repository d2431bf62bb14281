#include "project/ObjectStreamFile.h"

#include "foundation/system/ReplacingFile.h"
#include "owl/Except.h"
#include "owl/ObjStream.h"

#include <memory>
#include <streambuf>
#include <vector>

namespace {

// Keeps what a stream writes in blocks of one size, so that a file of any
// length is never copied into a larger block as it grows, nor copied once
// more to be written: each block is one part of the file.
class TStreamBlocks : public std::streambuf {
  public:
    TStreamBlocks() = default;
    TStreamBlocks(const TStreamBlocks&) = delete;
    TStreamBlocks& operator=(const TStreamBlocks&) = delete;

    // The blocks in order, the last one as far as it is filled.
    std::vector<TFilePart> Parts() const
    {
        std::vector<TFilePart> parts;
        for (const auto& block : Blocks)
            parts.push_back({block.get(), BlockSize});
        if (!parts.empty())
            parts.back().Size = static_cast<DWORD>(pptr() - pbase());
        return parts;
    }

  protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        Blocks.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
        setp(Blocks.back().get(), Blocks.back().get() + BlockSize);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

  private:
    // Small enough for the heap to hand back blocks freed by an earlier
    // file, rather than mapping fresh pages for each.
    static constexpr DWORD BlockSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> Blocks;
};

bool StreamInto(std::streambuf& buffer, const std::function<void(owl::opstream&)>& write,
                const owl::TStreamableBase** unstreamable)
{
    owl::opstream os(&buffer);
    if (unstreamable != nullptr)
        *unstreamable = nullptr;
    try {
        write(os);
    } catch (const owl::TXUnstreamable& failure) {
        os.SetState(owl::pstream::failbit);
        if (unstreamable != nullptr)
            *unstreamable = failure.Object();
    } catch (const owl::TXBase&) {
        os.SetState(owl::pstream::failbit);
    }
    return os.Good();
}

} // namespace

bool StreamObjectFile(const std::function<void(owl::opstream&)>& write, std::string& bytes,
                      const owl::TStreamableBase** unstreamable)
{
    TStreamBlocks blocks;
    if (!StreamInto(blocks, write, unstreamable))
        return false;
    const std::vector<TFilePart> parts = blocks.Parts();
    std::size_t size = 0;
    for (const TFilePart& part : parts)
        size += part.Size;
    bytes.clear();
    bytes.reserve(size);
    for (const TFilePart& part : parts)
        bytes.append(static_cast<const char*>(part.Data), part.Size);
    return true;
}

bool WriteObjectStreamFile(const char* path, const std::function<void(owl::opstream&)>& write)
{
    TStreamBlocks blocks;
    return StreamInto(blocks, write, nullptr) && ReplaceFileContents(path, blocks.Parts());
}
