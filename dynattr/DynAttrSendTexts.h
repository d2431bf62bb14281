#pragma once
// The texts of the send attributes. Each is a string object the attribute
// owns and streams as an object pointer, and none is ever missing: a null
// pointer in a file reads as an empty string of the field's first
// capacity, as does a string of another class. The object read is the one
// kept, so the stream's table of objects read never points at a freed one.

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/ObjStream.h"
#include "owl/OwnedPointer.h"

#include <memory>
#include <type_traits>
#include <utility>

template <class String, class Char>
class TSendText {
  public:
    // An empty string of capacity characters.
    explicit TSendText(int capacity) : Object(std::make_unique<String>(capacity)), Size(capacity) {}
    TSendText(const TSendText&) = delete;
    TSendText& operator=(const TSendText&) = delete;

    // Never null; empty for a string without a buffer.
    const Char* GetText() const
    {
        static constexpr Char Empty[1] = {};
        const Char* text = Object->GetText();
        return text != nullptr ? text : Empty;
    }
    const String& Get() const { return *Object; }
    void Set(const Char* text) { Object->Assign(text, 0); }
    // Into the string held, as much as the source's capacity holds.
    void CopyFrom(const TSendText& source) { Object->CopyFrom(source.Object.get()); }
    bool operator==(const TSendText& other) const { return Object->IsEqual(*other.Object); }

    void Write(owl::opstream& os) const { os << static_cast<const String*>(Object.get()); }
    void Read(owl::ipstream& is) { Take(owl::ReadOwnedPointer<String>(is)); }
    // The wide text of an 8-bit string object of the older files, taken in
    // the ANSI code page; the 8-bit object is freed.
    void ReadAnsi(owl::ipstream& is) requires std::is_same_v<String, TVantikStringW>
    {
        const std::unique_ptr<TVantikString> ansi = owl::ReadOwnedPointer<TVantikString>(is);
        Take(ansi ? std::make_unique<TVantikStringW>(ansi->GetText()) : nullptr);
    }
    // The wide forms of the newer files, the 8-bit ones of the older.
    void ReadWideOrAnsi(owl::ipstream& is,
                        bool ansi) requires std::is_same_v<String, TVantikStringW>
    {
        if (ansi)
            ReadAnsi(is);
        else
            Read(is);
    }

  private:
    void Take(std::unique_ptr<String> read)
    {
        Object = read ? std::move(read) : std::make_unique<String>(Size);
    }

    std::unique_ptr<String> Object;
    int Size;
};

using TSendTextA = TSendText<TVantikString, char>;
using TSendTextW = TSendText<TVantikStringW, wchar_t>;

// The file version from which the send attributes hold their messages and
// button texts as wide strings.
inline constexpr const char* SendWideTextsVersion = "A8.5o";
