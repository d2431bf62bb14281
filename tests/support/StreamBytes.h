#pragma once
// Helpers for golden-byte tests of object streams: write into memory, compare
// bytes, read back from bytes.

#include "owl/ObjStream.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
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
Bytes Word32(std::uint32_t value);
// The framing of an object record around its data: '[', name, class version 1, data, ']'.
Bytes Record(const std::string& name, const Bytes& data);
// The part of a record before its data: '[', name, class version 1.
Bytes RecordOpening(const std::string& name);

// Object pointers as a versioned stream holds them: null, a new object's
// record behind its tag, or the index of an object already in the stream.
inline const Bytes NullPointer = {owl::ptNull};
Bytes NewRecord(const std::string& name, const Bytes& data);
Bytes BackReference(std::uint32_t index);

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

} // namespace testing_support
