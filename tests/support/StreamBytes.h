#pragma once
// Helpers for golden-byte tests of object streams: write into memory, compare
// bytes, read back from bytes.

#include "owl/Except.h"
#include "owl/ObjStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// The stream version prefix every versioned stream starts with.
inline const Bytes Prefix = {0x3A, 0x01, 0x01, 0x00, 0x00};

Bytes Concat(std::initializer_list<Bytes> parts);
// The characters of a text, nothing else.
Bytes BytesOf(const std::string& text);
// A length-prefixed 8-bit string as the stream writes it.
Bytes StringBytes(const std::string& text);
Bytes Word16(std::uint16_t value);
Bytes Word32(std::uint32_t value);
// 32-bit words one after another.
Bytes Words(std::initializer_list<std::uint32_t> values);
// A float as its four raw bytes.
Bytes FloatBytes(float value);
// A 64-bit integer as two 32-bit words, the low half first.
Bytes Int64Bytes(std::int64_t value);
// A wide text of the newer records: its byte count as a 32-bit word, then
// its UTF-16 characters without terminator.
Bytes WideText(const std::wstring& text);
// The framing of an object record around its data: '[', name, class version 1, data, ']'.
Bytes Record(const std::string& name, const Bytes& data);
// The part of a record before its data: '[', name, class version 1.
Bytes RecordOpening(const std::string& name);

// Object pointers as a versioned stream holds them: null, a new object's
// record behind its tag, or the index of an object already in the stream.
inline const Bytes NullPointer = {owl::ptNull};
Bytes NewRecord(const std::string& name, const Bytes& data);
Bytes BackReference(std::uint32_t index);
// A string's record behind its pointer tag as a string of that capacity
// writes it: the capacity, then the whole buffer. Files older than "A8.6a"
// (the version the project reads) hold the capacity in one byte.
Bytes VantikStringPointer(const std::string& text, std::uint32_t capacity = 16);
// A wide string's record behind its pointer tag: its text as WideText.
Bytes WidePointer(const std::wstring& text);
// A new point record behind its pointer tag.
Bytes PointPointer(int x, int y);
// An RGB colour's data: red, blue, green (blue before green), flags.
Bytes ColorData(int red, int green, int blue, std::uint8_t flags = 0);
// A new RGB colour record behind its pointer tag, and embedded as a record.
Bytes ColorPointer(int red, int green, int blue, std::uint8_t flags = 0);
Bytes ColorRecord(int red, int green, int blue);
// An 8-bit string object with its NUL, its count one byte wide as files
// older than the 32-bit string counts hold it.
Bytes AnsiText(const std::string& text);

// The 256-byte "MMI File" header as files hold it, with the tag, the file
// kind, the version and the converted mark given and no build text.
Bytes FileHeaderBytes(const char* tag, short kind, const char* version, std::uint8_t converted = 0);

// A plain attribute record of the kind behind its pointer tag: the kind, an
// empty tag, flags 1 and, in files from "A8.0c" on, the permission flag.
Bytes AttrPointer(int kind);
// The end of each of the three sections of an attribute container.
inline const Bytes SectionEnd = {0x00, 0x83, 0xFF, 0xFF};

// A string and an object record as streams written before the version
// prefix hold them: lengths of one byte, no class version.
Bytes ShortStringBytes(const std::string& text);
Bytes VersionZeroRecord(const std::string& name, const Bytes& data);

// Runs the writer on a fresh writing stream over memory and returns every
// byte written, the version prefix included.
Bytes Written(const std::function<void(owl::opstream&)>& write);

// depth copies of opening, then core, then depth copies of closing: records
// nested depth deep around one core, built in linear time.
Bytes Nested(std::size_t depth, const Bytes& opening, const Bytes& core, const Bytes& closing);

std::string Hex(const Bytes& bytes);

// A reading stream over a copy of the bytes.
class ReadingStream {
  public:
    explicit ReadingStream(const Bytes& bytes);
    owl::ipstream& Stream() { return Is; }

  private:
    std::stringbuf Buffer;
    owl::ipstream Is;
};

// Reads one record of the bytes into the object, by reference; answers the
// stream's state afterwards.
template <class T>
int ReadInto(T& object, const Bytes& bytes)
{
    ReadingStream in(bytes);
    in.Stream() >> object;
    return in.Stream().State();
}

// Reads one object pointer from damaged bytes. Answers the object only when
// the stream stayed good; a failed read must have built nothing, and a class
// name nobody registered (the kit throws) counts as a failed read.
template <class T>
std::unique_ptr<T> ReadDamagedPointer(const Bytes& bytes)
{
    ReadingStream in(bytes);
    T* read = nullptr;
    try {
        in.Stream() >> read;
    } catch (const owl::TXBase&) {
        EXPECT_EQ(read, nullptr);
        return nullptr;
    }
    std::unique_ptr<T> object(read);
    if (!in.Stream().Good()) {
        EXPECT_EQ(read, nullptr);
        return nullptr;
    }
    return object;
}

// Every cut of the record behind the version prefix, down to no record at
// all, fails the stream and yields no object.
template <class T>
void ExpectEveryCutFails(const Bytes& whole)
{
    for (std::size_t length = Prefix.size(); length < whole.size(); ++length) {
        ReadingStream in(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        T* read = nullptr;
        in.Stream() >> read;
        const std::unique_ptr<T> owner(read);
        EXPECT_FALSE(in.Stream().Good()) << "cut at " << length;
        EXPECT_EQ(read, nullptr) << "cut at " << length;
    }
}

// Flips every byte behind the version prefix with each mask in turn and reads
// the damaged bytes; check(object, at) exercises every object that read.
template <class T, class Check>
void ForEachFlippedRead(const Bytes& whole, std::initializer_list<std::uint8_t> masks, Check check)
{
    for (std::size_t at = Prefix.size(); at < whole.size(); ++at) {
        for (const std::uint8_t mask : masks) {
            SCOPED_TRACE(::testing::Message() << "flip " << int{mask} << " at " << at);
            Bytes bytes = whole;
            bytes[at] ^= mask;
            if (const std::unique_ptr<T> object = ReadDamagedPointer<T>(bytes))
                check(*object, at);
        }
    }
}

} // namespace testing_support
