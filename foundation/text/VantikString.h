#pragma once
// The 8-bit text class: names, paths, messages and every other text held in
// the machine's ANSI code page. A string owns one heap buffer and keeps no
// length: the text ends at the first NUL. Growth is exact, so code that
// builds a long text creates the string with a large capacity first.

#include "foundation/Object.h"
#include "foundation/text/TextBuffer.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TVantikString : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TVantikString> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // n < 1: no buffer. Else n zero bytes.
    explicit TVantikString(int n);
    // A null or empty text gets an empty 16-byte buffer.
    TVantikString(const char* text);
    // No buffer, for the stream to fill.
    explicit TVantikString(owl::streamable_init);
    TVantikString(const TVantikString&) = default;
    TVantikString(TVantikString&&) noexcept = default;
    TVantikString& operator=(const TVantikString&) = default;
    TVantikString& operator=(TVantikString&&) noexcept = default;
    ~TVantikString() override = default;

    virtual void Append(const TVantikString& other);
    virtual void Append(const char* text);
    // The NUL character appends nothing.
    virtual void Append(char c);
    virtual void AppendInt(int value);
    virtual void AppendLong(long value);
    virtual void AppendULong(unsigned long value);
    virtual int FirstNonBlank() const;
    virtual int LastNonBlank() const;
    // The buffer itself, null without one. Callers may write into it within
    // the capacity, keeping a NUL inside; the pointer is valid until the
    // next operation that may grow, assign or free the buffer.
    virtual char* GetText() const;
    virtual void Assign(const wchar_t* text);
    // The first count characters of text; count < 1 takes all of it. A null
    // text only makes room for count characters.
    virtual void Assign(const char* text, int count);
    virtual void Clear();
    virtual void SetInt(int value);
    virtual void SetLong(long value);
    virtual void SetULong(unsigned long value);
    virtual bool IsBlank() const;
    virtual int Length() const;
    virtual int Capacity() const;
    virtual void Trim();
    virtual TVantikString* Clone() const;

    int IsA() const override { return TypeId::TVantikString; }
    const char* NameOf() const override { return "TVantikString"; }
    // Equal texts, case sensitive. Two strings without a buffer are equal;
    // an empty text is not equal to no buffer.
    bool IsEqual(const Object& other) const override;

    // A null source changes nothing; a source without a buffer frees this
    // string's buffer.
    void CopyFrom(const TVantikString* source);
    // Replacing by NUL cuts the text at the first occurrence.
    void ReplaceChar(char from, char to);
    // djb2 over the text's bytes taken as signed values.
    int Hash() const;

  private:
    daskel::detail::TextBuffer<char> Text;
};
