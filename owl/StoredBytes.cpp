#include "owl/StoredBytes.h"

#include <cstring>
#include <sstream>

namespace owl {

namespace {

// A writing stream over a buffer that only serves a comparison.
class TComparingStream : public opstream {
  public:
    explicit TComparingStream(std::streambuf* buffer)
    {
        SetCompares();
        Init(buffer);
        WriteVersion();
    }
};

// Takes the bytes written and checks them against the expected ones; the
// first byte that differs, or one past their end, is refused, which fails
// the writing stream and ends the write.
class TMatchingBuffer : public std::streambuf {
  public:
    explicit TMatchingBuffer(const std::string& expected) : Expected(expected) {}

    bool MatchedAll() const { return Matched == Expected.size(); }

  protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        const auto wanted = static_cast<std::size_t>(count);
        if (Expected.size() - Matched < wanted
            || std::memcmp(Expected.data() + Matched, data, wanted) != 0)
            return 0;
        Matched += wanted;
        return count;
    }

    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

  private:
    const std::string& Expected;
    std::size_t Matched = 0;
};

} // namespace

std::string StoredBytes(const TStreamableBase& object)
{
    std::stringbuf buffer(std::ios_base::out | std::ios_base::binary);
    {
        TComparingStream os(&buffer);
        os.WriteObject(&object, GetStreamModuleId());
    }
    return buffer.str();
}

bool SameStoredBytes(const TStreamableBase& a, const TStreamableBase& b)
{
    if (&a == &b)
        return true;
    const std::string expected = StoredBytes(a);
    TMatchingBuffer buffer(expected);
    TComparingStream os(&buffer);
    os.WriteObject(&b, GetStreamModuleId());
    return os.Good() && buffer.MatchedAll();
}

} // namespace owl
