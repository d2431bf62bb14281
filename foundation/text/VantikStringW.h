#pragma once
// The UTF-16 text class, the wide twin of TVantikString: the same buffer,
// capacity and growth, counted in 16-bit characters. It also converts from
// 8-bit text in the ANSI code page, finds and replaces substrings and hashes
// its text. Wide strings are kept by value in standard containers; each copy
// owns its own buffer.

#include "foundation/text/VantikString.h"
#include "resources/TypeIds.h"

class TVantikStringW : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TVantikStringW> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // An empty text in a buffer of 16 characters.
    TVantikStringW();
    // n < 1: no buffer. Else n zero characters.
    explicit TVantikStringW(int n);
    // A null or empty text gets an empty 16-character buffer.
    TVantikStringW(const wchar_t* text);
    TVantikStringW(const char* text);
    // No buffer, for the stream to fill.
    explicit TVantikStringW(owl::streamable_init);
    TVantikStringW(const TVantikStringW&) = default;
    TVantikStringW(TVantikStringW&&) noexcept = default;
    TVantikStringW& operator=(const TVantikStringW&) = default;
    TVantikStringW& operator=(TVantikStringW&&) noexcept = default;
    ~TVantikStringW() override = default;

    virtual void Append(const TVantikStringW& other);
    virtual void Append(const char* text);
    virtual void Append(const wchar_t* text);
    // The NUL character appends nothing.
    virtual void Append(wchar_t c);
    virtual void AppendInt(int value);
    virtual void AppendLong(long value);
    virtual void AppendULong(unsigned long value);
    virtual int FirstNonBlank() const;
    virtual int LastNonBlank() const;
    // The buffer itself, null without one; see TVantikString::GetText.
    virtual wchar_t* GetText() const;
    virtual void Assign(const char* text);
    // The first count characters of text; count < 1 takes all of it. A null
    // text only makes room for count characters.
    virtual void Assign(const wchar_t* text, int count);
    virtual void Clear();
    virtual void SetInt(int value);
    virtual void SetLong(long value);
    virtual void SetULong(unsigned long value);
    virtual bool IsBlank() const;
    virtual int Length() const;
    virtual int Capacity() const;
    virtual void Trim();
    virtual TVantikStringW* Clone() const;

    int IsA() const override { return TypeId::TVantikStringW; }
    const char* NameOf() const override { return "TVantikStringW"; }
    bool IsEqual(const Object& other) const override;

    void CopyFrom(const TVantikStringW* source);
    void ReplaceChar(wchar_t from, wchar_t to);
    // Cuts the last n characters off; returns the new length.
    int RemoveLast(int n);
    // Position of the first occurrence of what at or after start; -1 when
    // there is none.
    int Find(const wchar_t* what, int start) const;
    // Replaces the n characters at pos by the text of with; the range is
    // cut to the text. Returns -1.
    int ReplaceRange(int pos, int n, const TVantikStringW& with);
    // Replaces the first occurrence only; false when what is not found.
    bool Replace(const wchar_t* what, const wchar_t* with);
    // djb2 over the text's characters taken as unsigned 16-bit values.
    int Hash() const;
    // The character at index, unchecked: the caller keeps to a buffer and to
    // 0 .. Capacity() - 1.
    wchar_t* CharPtrAt(int index) const;

  private:
    daskel::detail::TextBuffer<wchar_t> Text;
};

// Equal texts, case sensitive, where a null string and a string without a
// buffer count as empty: how owners compare the texts they keep.
bool SameStringText(const TVantikString* a, const TVantikString* b);
bool SameStringText(const TVantikStringW* a, const TVantikStringW* b);

// The string's text, or an empty text for a null string or one without a
// buffer: for the owners that read, compare or copy texts they may lack.
const wchar_t* TextOrEmpty(const TVantikStringW* text);
inline const wchar_t* TextOrEmpty(const TVantikStringW& text) { return TextOrEmpty(&text); }
const char* TextOrEmpty(const TVantikString* text);
inline const char* TextOrEmpty(const TVantikString& text) { return TextOrEmpty(&text); }
