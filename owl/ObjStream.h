#pragma once
// Persistent object streams: the byte encoding of project, window, symbol and
// clipboard data. All numbers are little-endian; a stream has no length, no
// checksum and no end marker, so every reader must consume exactly what its
// writer produced.
//
// Every persistent class T follows one pattern:
//   - a nested class T::Streamer derived from TStreamerFor<T> (or from its
//     base class's Streamer), overriding Read and Write;
//   - a streaming constructor T(owl::streamable_init) used when a stream
//     builds a new T;
//   - one static TStreamRegistration<T> in its source file.
// The four stream operators at the end of this header then apply to T.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <ios>
#include <map>
#include <memory>
#include <new>
#include <streambuf>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace owl {

using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

class ipstream;
class opstream;

// The tag that opens an object pointer in a stream.
enum PointerTag : uint8 {
    ptNull = 0,    // a null pointer; nothing follows
    ptIndexed = 1, // an object already in the stream; its index follows
    ptObject = 2,  // a new object; its record follows
};

// The brackets of an object record: RecordBegin, the class name, the class
// version (on versioned streams), the object's data, RecordEnd.
enum RecordMark : uint8 {
    RecordBegin = 0x5B, // '['
    RecordEnd = 0x5D,   // ']'
};

// Tag of the constructor a class offers for building an object that a stream
// will fill in.
enum streamable_init { streamableInit };

class TStreamableBase {
  public:
    virtual ~TStreamableBase() = default;
};

// Reads and writes one object (or one base part of it). Lives only while that
// object is read or written; never owns the object.
class TStreamer {
  public:
    virtual ~TStreamer() = default;
    // The bound object's stream name (its run-time type name).
    virtual const char* StreamableName() const;
    virtual void Read(ipstream& is, uint32 classVersion) const = 0;
    virtual void Write(opstream& os) const = 0;
    virtual uint32 ClassVersion() const { return 1; }

    TStreamableBase* Target() const { return Object; }

  protected:
    explicit TStreamer(TStreamableBase* object) : Object(object) {}

  private:
    TStreamableBase* Object;
};

class TNewStreamer : public TStreamer {
  protected:
    using TStreamer::TStreamer;
};

// Base of T::Streamer: keeps the bound object typed as T as well.
template <class T, class Base = TNewStreamer>
class TStreamerFor : public Base {
  public:
    explicit TStreamerFor(TStreamableBase* object) : Base(object), Typed(dynamic_cast<T*>(object))
    {}
    T* Target() const { return Typed; }

  private:
    T* Typed;
};

// Room for the one streamer that reading or writing a record needs, in the
// caller's frame, so that no record allocates its streamer. Ends the
// streamer it holds; a slot holds one streamer in its life.
class TStreamerSlot {
  public:
    TStreamerSlot() = default;
    TStreamerSlot(const TStreamerSlot&) = delete;
    TStreamerSlot& operator=(const TStreamerSlot&) = delete;
    ~TStreamerSlot()
    {
        if (Held != nullptr)
            Held->~TStreamer();
    }

    template <class S>
    TStreamer* Emplace(TStreamableBase* object)
    {
        static_assert(sizeof(S) <= sizeof Space && alignof(S) <= alignof(std::max_align_t),
                      "a streamer holds little more than its object");
        Held = new (Space) S(object);
        return Held;
    }

  private:
    alignas(std::max_align_t) unsigned char Space[64];
    TStreamer* Held = nullptr;
};

// Builds the streamer of a record into the slot.
using TStreamerBuilder = TStreamer* (*)(TStreamableBase* object, TStreamerSlot& slot);

// The stream name of a class: its run-time type name, namespace included
// ("TGraphic", "daskel::TFile").
const char* StreamNameOf(const std::type_info& type);

// Module id passed by every registration and stream operator.
inline int GetStreamModuleId() { return 1; }

// One registered stream class. Registration inserts the entry into the
// process-wide registry (when the module id is not 0); destruction removes it.
class StreamClassEntry {
  public:
    StreamClassEntry(const char* name, TStreamerBuilder build, int moduleId);
    ~StreamClassEntry();
    StreamClassEntry(const StreamClassEntry&) = delete;
    StreamClassEntry& operator=(const StreamClassEntry&) = delete;

    const char* Name() const { return ObjectName; }
    TStreamerBuilder Builder() const { return Build; }
    int ModuleId() const { return Module; }

  private:
    char* ObjectName;
    TStreamerBuilder Build;
    int Module;
};

// The build operation of a registered class. An existing object of another
// class cannot take the record; the caller then fails the stream.
template <class T>
TStreamer* BuildStreamer(TStreamableBase* object, TStreamerSlot& slot)
{
    using Streamer = typename T::Streamer;
    if (object != nullptr)
        return dynamic_cast<T*>(object) != nullptr ? slot.Emplace<Streamer>(object) : nullptr;
    auto built = std::make_unique<T>(streamableInit);
    TStreamer* streamer = slot.Emplace<Streamer>(built.get());
    built.release();
    return streamer;
}

template <class T>
class TStreamRegistration : public StreamClassEntry {
  public:
    TStreamRegistration()
        : StreamClassEntry(StreamNameOf(typeid(T)), &BuildStreamer<T>, GetStreamModuleId())
    {}
};

// Finds the build operation of a registered stream name, compared in all its
// characters; raises TXBase "Attempt to stream unregistered type '<name>'"
// when there is none.
TStreamerBuilder LookupStreamClass(int moduleId, std::string_view name);

// The last class name one reader looked up and its build operation, so that
// a run of records of one class asks the registry (and takes its lock) once.
// Any registration or removal since then makes it ask the registry again.
class TStreamClassMemo {
  public:
    // As LookupStreamClass.
    TStreamerBuilder Lookup(std::string_view name);
    // Whether Lookup answers the name without asking the registry.
    bool Knows(std::string_view name) const;

  private:
    char Name[128];
    std::size_t Length = 0;
    TStreamerBuilder Build = nullptr;
    unsigned Generation = 0;
};

// The classes one reader looked up last, each remembered as above: the
// records of a file alternate among a few classes (an attribute, its tag,
// their texts), so that a memo of the last class alone would ask the
// registry at nearly every record.
class TRecentStreamClasses {
  public:
    // As LookupStreamClass.
    TStreamerBuilder Lookup(std::string_view name);

  private:
    static constexpr std::size_t Kept = 8;
    TStreamClassMemo Memos[Kept];
    // The memo the next class not kept replaces: the oldest.
    std::size_t Next = 0;
};

// The stream names of all registered classes, in name order.
std::vector<std::string> RegisteredStreamNames();

// Common base of the reading and writing streams: the borrowed stream buffer
// and the state word.
class pstream {
  public:
    enum StateBits : int { goodbit = 0, eofbit = 1, failbit = 2, badbit = 4 };

    virtual ~pstream() = default;

    int State() const { return StateWord; }
    // Replaces the whole state word.
    void SetState(int state) { StateWord = state; }
    bool Good() const { return StateWord == goodbit; }
    bool Eof() const { return (StateWord & eofbit) != 0; }
    bool Fail() const { return (StateWord & (failbit | badbit)) != 0; }
    bool Bad() const { return (StateWord & badbit) != 0; }
    explicit operator bool() const { return !Fail(); }
    bool operator!() const { return Fail(); }

    std::streambuf* Buffer() const { return Buf; }

    // What a reader or writer keeps for the rest of one stream (a table of
    // the look-ups its records need, say) under a key of its own: made by
    // make(), which answers a std::unique_ptr<T>, the first time the key is
    // asked for, and freed with the stream.
    template <class T, class Make>
    T& Kept(const void* key, Make make)
    {
        std::shared_ptr<void>& kept = KeptObjects[key];
        if (!kept)
            kept = std::shared_ptr<T>(make());
        return *static_cast<T*>(kept.get());
    }

  protected:
    pstream() = default;
    explicit pstream(std::streambuf* buffer) { Init(buffer); }
    void Init(std::streambuf* buffer)
    {
        Buf = buffer;
        StateWord = goodbit;
    }

  private:
    std::streambuf* Buf = nullptr;
    int StateWord = goodbit;
    std::map<const void*, std::shared_ptr<void>> KeptObjects;
};

class ipstream : public virtual pstream {
  public:
    explicit ipstream(std::streambuf* buffer);

    void ReadVersion();
    uint32 GetVersion() const { return Version; }

    uint8 ReadByte();
    void ReadBytes(void* data, std::size_t count);
    // Reads into a temporary first; the caller's bytes change only when all
    // of them arrived.
    void ReadBytesCopy(void* data, std::size_t count);
    // Moves count bytes past without keeping them; fails the stream when
    // fewer remain.
    void SkipBytes(uint64 count);
    uint16 ReadWord16();
    uint32 ReadWord32();
    uint32 ReadWord();
    uint32 ReadStringLength();
    // A new NUL-terminated array owned by the caller, or null for the null
    // string (or on a failed stream).
    char* ReadString();
    // Null when the string is null or does not fit (length not below size);
    // then its characters stay unread. Null as well, with the stream failed,
    // when the data ends inside the string.
    char* ReadString(char* buffer, uint32 size);
    // The null string reads as empty, and so does one the stream cannot
    // back; a NUL inside a string ends it.
    std::string ReadStdString();
    void ReadStdString(std::string& text);

    // The deepest nesting of object records a stream reads. A record nested
    // deeper fails the stream, so a hostile file cannot exhaust the stack.
    // Real files nest some dozens deep. Each level of the costliest reader
    // (a point list in a point list's point slot) takes about 810 bytes of
    // the main thread's 2 MB stack in the checked build under Wine (the
    // record's streamer lives in its frame), so this depth needs about
    // 0.8 MB of it.
    static constexpr int MaxObjectDepth = 1000;

    // Tells whether an object fits the slot a pointer is read into.
    using TSlotTest = bool (*)(const TStreamableBase* object);

    // A new object that a record builds belongs to the read until the record
    // is read whole. When the stream fails inside it, or a read inside it
    // throws, the object is freed together with what it had taken in, and
    // the read yields null. An existing object filled by reference stays the
    // caller's in any case.
    TStreamableBase* ReadObject(TStreamableBase*& object, int moduleId);
    // With a slot test, a new record whose object does not fit the slot reads
    // as null and its object is freed at once, the stream staying good; a
    // back-reference to an object that does not fit reads as null and leaves
    // that object to its owner. A freed object's index (and the indices of
    // the records nested in it) read as null from then on.
    TStreamableBase* ReadObjectPointer(TStreamableBase*& object, int moduleId,
                                       TSlotTest fits = nullptr);
    // Whether the object's record is being read: the record reading now or
    // one enclosing it. A back-reference to such an object is a cycle.
    bool IsOpenRecord(const TStreamableBase* object) const;

    // Reads a base part of the object: its version, then its fields.
    template <class Base>
    void ReadBaseObject(Base* object)
    {
        uint32 version = 0;
        if (Version != 0)
            ReadBytes(&version, 4);
        typename Base::Streamer(static_cast<TStreamableBase*>(object)).Read(*this, version);
    }

    int64 GetReadPosition();
    void SeekRead(int64 offset, std::ios_base::seekdir origin = std::ios_base::beg);

    // True when at least count items of itemSize bytes remain to be read.
    // Otherwise the stream fails, so a corrupt length never makes a reader
    // allocate or loop beyond the data that is there.
    bool Holds(uint64 count, uint64 itemSize = 1);

    // Decisions a reader makes once per stream from the data it meets (which
    // of two older layouts the stream holds, say) and keeps for the rest of
    // that stream, each under a key of the reader's own; 0 until set. A seek
    // keeps them; reading the version prefix of a new file forgets them.
    int ReaderNote(const void* key) const;
    void SetReaderNote(const void* key, int value);

  protected:
    ipstream();

  private:
    class RecordScope;

    TStreamableBase* ReadRecord(TStreamableBase*& object, TSlotTest fits);
    TStreamerBuilder ReadRecordPrefix();
    void ReadRecordSuffix();
    // The length of the next string when its characters are there to read;
    // NullLength for the null string, and on a failed stream.
    uint32 ReadBackedStringLength();
    void ResetObjects();
    uint64 BytesLeft();

    // The objects read, by index. Grows in blocks, so that a stream of many
    // objects never copies the table to a larger one.
    std::deque<TStreamableBase*> Objects;
    // The objects whose records are being read, one inside the other,
    // outermost first; null while a record's object is not built yet.
    std::vector<const TStreamableBase*> OpenRecords;
    std::map<const void*, int> ReaderNotes;
    TRecentStreamClasses RecentClasses;
    uint32 Version = 0;
    // Bytes taken from the buffer, and the bytes that remained when the end
    // was last measured (at Measured taken bytes); Limit < 0 is unmeasured.
    uint64 Taken = 0;
    uint64 Measured = 0;
    int64 Limit = -1;
};

class opstream : public virtual pstream {
  public:
    explicit opstream(std::streambuf* buffer);

    void WriteVersion();
    void WriteByte(uint8 value);
    void WriteBytes(const void* data, std::size_t count);
    // Copies the bytes through a temporary first; writes the same bytes.
    void WriteBytesCopy(const void* data, std::size_t count);
    void WriteWord16(uint16 value);
    void WriteWord32(uint32 value);
    void WriteString(const char* text);
    void WriteStringCopy(const char* text);
    // An object whose class is not registered raises TXUnstreamable.
    void WriteObject(const TStreamableBase* object, int moduleId);
    void WriteObjectPointer(const TStreamableBase* object, int moduleId);

    // Writes a base part of the object: its version, then its fields.
    template <class Base>
    void WriteBaseObject(const Base* object)
    {
        typename Base::Streamer streamer(static_cast<TStreamableBase*>(const_cast<Base*>(object)));
        const uint32 version = streamer.ClassVersion();
        WriteBytes(&version, 4);
        streamer.Write(*this);
    }

    int64 GetWritePosition();
    void SeekWrite(int64 offset, std::ios_base::seekdir origin = std::ios_base::beg);
    void Flush();

    // Whether the stream only serves a comparison of what objects store
    // (StoredBytes.h) and is never read: a writer there may write a field
    // without what is room rather than content (a text's spare capacity),
    // and leave out what the object keeps for others rather than as its own
    // (see there).
    bool Compares() const { return Comparing; }

  protected:
    opstream();
    void SetCompares() { Comparing = true; }

  private:
    // Index of an object already written, 0 when none.
    uint32 FindObject(const TStreamableBase* object) const;
    void RegisterObject(const TStreamableBase* object);

    // Objects written, by address.
    std::map<const TStreamableBase*, uint32> Objects;
    uint32 LastIndex = 0;
    bool Comparing = false;
};

// Owner of a file stream buffer, opened in binary mode.
class fpbase : public virtual pstream {
  public:
    void Open(const char* name, std::ios_base::openmode mode, int protection = 0666);
    void Close();
    std::filebuf* FileBuffer() { return &File; }

  protected:
    fpbase();

  private:
    // The buffer outlives the file, whose destructor writes out what the
    // buffer still holds.
    std::vector<char> FileBufferSpace;
    std::filebuf File;
};

class ifpstream : public fpbase, public ipstream {
  public:
    ifpstream();
    ifpstream(const char* name, std::ios_base::openmode mode = std::ios_base::in,
              int protection = 0666);
    void Open(const char* name, std::ios_base::openmode mode = std::ios_base::in,
              int protection = 0666);
};

class ofpstream : public fpbase, public opstream {
  public:
    ofpstream();
    ofpstream(const char* name, std::ios_base::openmode mode = std::ios_base::out,
              int protection = 0666);
    void Open(const char* name, std::ios_base::openmode mode = std::ios_base::out,
              int protection = 0666);
};

// Elements of fixed width. int and unsigned are words (2 bytes on version-0
// streams when read); long, unsigned long and float are raw 32-bit values;
// double is 8 raw bytes.
opstream& operator<<(opstream& os, char value);
opstream& operator<<(opstream& os, signed char value);
opstream& operator<<(opstream& os, unsigned char value);
opstream& operator<<(opstream& os, bool value);
opstream& operator<<(opstream& os, short value);
opstream& operator<<(opstream& os, unsigned short value);
opstream& operator<<(opstream& os, int value);
opstream& operator<<(opstream& os, unsigned value);
opstream& operator<<(opstream& os, long value);
opstream& operator<<(opstream& os, unsigned long value);
opstream& operator<<(opstream& os, float value);
opstream& operator<<(opstream& os, double value);
opstream& operator<<(opstream& os, const char* text);
opstream& operator<<(opstream& os, const std::string& text);

ipstream& operator>>(ipstream& is, char& value);
ipstream& operator>>(ipstream& is, signed char& value);
ipstream& operator>>(ipstream& is, unsigned char& value);
ipstream& operator>>(ipstream& is, bool& value);
ipstream& operator>>(ipstream& is, short& value);
ipstream& operator>>(ipstream& is, unsigned short& value);
ipstream& operator>>(ipstream& is, int& value);
ipstream& operator>>(ipstream& is, unsigned& value);
ipstream& operator>>(ipstream& is, long& value);
ipstream& operator>>(ipstream& is, unsigned long& value);
ipstream& operator>>(ipstream& is, float& value);
ipstream& operator>>(ipstream& is, double& value);
ipstream& operator>>(ipstream& is, char*& text);
ipstream& operator>>(ipstream& is, std::string& text);

template <class T>
concept Streamable = std::derived_from<T, TStreamableBase>;

// The four stream operators of every persistent class.
template <Streamable T>
ipstream& operator>>(ipstream& is, T& object)
{
    TStreamableBase* base = &object;
    is.ReadObject(base, GetStreamModuleId());
    return is;
}

// The slot test of a pointer to T.
template <class T>
bool FitsSlotOf(const TStreamableBase* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

// A record of another class than T reads as null; the object it built is
// freed at once.
template <Streamable T>
ipstream& operator>>(ipstream& is, T*& object)
{
    TStreamableBase* base = nullptr;
    is.ReadObjectPointer(base, GetStreamModuleId(), &FitsSlotOf<T>);
    object = dynamic_cast<T*>(base);
    return is;
}

template <Streamable T>
opstream& operator<<(opstream& os, const T& object)
{
    os.WriteObject(&object, GetStreamModuleId());
    return os;
}

template <Streamable T>
opstream& operator<<(opstream& os, const T* object)
{
    os.WriteObjectPointer(object, GetStreamModuleId());
    return os;
}

} // namespace owl
