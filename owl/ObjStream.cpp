#include "owl/ObjStream.h"

#include "owl/Except.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace owl {

namespace {

constexpr uint8 VersionPrefix = 0x3A; // ':'
constexpr uint32 StreamVersion = 0x101;
constexpr uint32 NullLength = 0xFFFFFFFF;
constexpr std::size_t ClassNameSize = 128;

constexpr std::size_t FileBufferSize = 64 * 1024;

// What a stream buffer holds ahead of its read position, taken as sbumpc
// takes it, with neither its virtual calls nor a call per byte: most reads
// are words, names and short texts that the buffer holds already. The get
// area is protected; a pointer to the member, formed in a derived class,
// reaches it in any buffer.
class GetArea : public std::streambuf {
  public:
    // Copies count bytes when the buffer holds all of them; false otherwise.
    static bool Take(std::streambuf& buffer, char* data, std::size_t count)
    {
        const char* const next = (buffer.*&GetArea::gptr)();
        if (static_cast<std::size_t>((buffer.*&GetArea::egptr)() - next) < count)
            return false;
        std::memcpy(data, next, count);
        (buffer.*&GetArea::gbump)(static_cast<int>(count));
        return true;
    }
};

// The buffer's position; -1 on a stream that is not good, and -1 with the
// stream failed when the buffer cannot tell it.
int64 TellPosition(pstream& stream, std::ios_base::openmode which)
{
    if (!stream.Good())
        return -1;
    const auto position = stream.Buffer()->pubseekoff(0, std::ios_base::cur, which);
    if (position == std::streampos(-1)) {
        stream.SetState(pstream::failbit);
        return -1;
    }
    return int64(position);
}

void SeekPosition(pstream& stream, int64 offset, std::ios_base::seekdir origin,
                  std::ios_base::openmode which)
{
    if (stream.Buffer()->pubseekoff(offset, origin, which) == std::streampos(-1))
        stream.SetState(pstream::failbit);
}

// The stream name and build operation of a class a thread has written. The
// memo asks the registry again after any registration or removal.
struct TWrittenClass {
    std::string_view Name;
    TStreamClassMemo Build;
};

// Every record written asks for its class: kept per thread, the answer
// takes neither the name cache's lock nor the registry's.
TWrittenClass& WrittenClassOf(const std::type_info& type)
{
    thread_local std::unordered_map<const std::type_info*, TWrittenClass> classes;
    TWrittenClass& written = classes[&type];
    if (written.Name.empty())
        written.Name = StreamNameOf(type);
    return written;
}

} // namespace

//
// Reading stream
//

ipstream::ipstream() { Objects.push_back(nullptr); }

ipstream::ipstream(std::streambuf* buffer)
{
    Init(buffer);
    Objects.push_back(nullptr);
    if (buffer != nullptr)
        ReadVersion();
}

void ipstream::ReadVersion()
{
    Version = 0;
    ReaderNotes.clear();
    if (!Good())
        return;
    const int next = Buffer()->sgetc();
    if (next == std::char_traits<char>::eof()) {
        SetState(eofbit);
        return;
    }
    if (static_cast<uint8>(next) != VersionPrefix)
        return; // written before the prefix existed: its first byte is data
    ReadByte();
    Version = ReadWord32();
}

uint8 ipstream::ReadByte()
{
    if (!Good())
        return 0;
    const int c = Buffer()->sbumpc();
    if (c == std::char_traits<char>::eof()) {
        SetState(failbit);
        return 0xFF;
    }
    ++Taken;
    return static_cast<uint8>(c);
}

void ipstream::ReadBytes(void* data, std::size_t count)
{
    if (!Good() || count == 0)
        return;
    std::streambuf& buffer = *Buffer();
    auto* bytes = static_cast<char*>(data);
    std::size_t got = count;
    if (!GetArea::Take(buffer, bytes, count))
        got = static_cast<std::size_t>(
            std::max<std::streamsize>(buffer.sgetn(bytes, static_cast<std::streamsize>(count)), 0));
    Taken += got;
    if (got != count)
        SetState(failbit);
}

void ipstream::ReadBytesCopy(void* data, std::size_t count)
{
    if (!Good() || count == 0 || !Holds(count))
        return;
    std::vector<char> temporary(count);
    ReadBytes(temporary.data(), count);
    if (Good())
        std::memcpy(data, temporary.data(), count);
}

void ipstream::SkipBytes(uint64 count)
{
    char chunk[4096];
    while (count > 0 && Good()) {
        const uint64 part = std::min<uint64>(count, sizeof chunk);
        ReadBytes(chunk, static_cast<std::size_t>(part));
        count -= part;
    }
}

uint16 ipstream::ReadWord16()
{
    uint16 value = 0;
    ReadBytes(&value, 2);
    return value;
}

uint32 ipstream::ReadWord32()
{
    uint32 value = 0;
    ReadBytes(&value, 4);
    return value;
}

uint32 ipstream::ReadWord() { return Version != 0 ? ReadWord32() : ReadWord16(); }

uint32 ipstream::ReadStringLength()
{
    if (Version > 0x100)
        return ReadWord32();
    const uint8 length = ReadByte();
    return length == 0xFF ? NullLength : length;
}

uint32 ipstream::ReadBackedStringLength()
{
    if (!Good())
        return NullLength;
    const uint32 length = ReadStringLength();
    return Good() && length != NullLength && Holds(length) ? length : NullLength;
}

char* ipstream::ReadString()
{
    const uint32 length = ReadBackedStringLength();
    if (length == NullLength)
        return nullptr;
    auto text = std::make_unique<char[]>(std::size_t(length) + 1);
    ReadBytes(text.get(), length);
    text[length] = '\0';
    return text.release();
}

char* ipstream::ReadString(char* buffer, uint32 size)
{
    if (!Good())
        return nullptr;
    const uint32 length = ReadStringLength();
    if (!Good() || length == NullLength || length >= size)
        return nullptr;
    ReadBytes(buffer, length);
    if (!Good())
        return nullptr;
    buffer[length] = '\0';
    return buffer;
}

std::string ipstream::ReadStdString()
{
    std::string text;
    ReadStdString(text);
    return text;
}

// Read in place, so that strings read one after another into one std::string
// reuse its storage. Taken as a C string: a NUL inside ends it.
void ipstream::ReadStdString(std::string& text)
{
    text.clear();
    const uint32 length = ReadBackedStringLength();
    if (length == NullLength)
        return;
    text.resize(length);
    ReadBytes(text.data(), length);
    text.resize(std::strlen(text.c_str()));
}

bool ipstream::Holds(uint64 count, uint64 itemSize)
{
    if (!Good())
        return false;
    if (itemSize != 0 && count > BytesLeft() / itemSize) {
        SetState(failbit);
        return false;
    }
    return true;
}

// The bytes left behind the read position. The end is measured once by
// seeking (and again after a seek of the stream); afterwards the count of
// bytes taken keeps it current without touching the buffer. A buffer that
// cannot seek is taken to be unbounded.
uint64 ipstream::BytesLeft()
{
    if (Limit < 0) {
        std::streambuf* buffer = Buffer();
        const auto here = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
        if (here == std::streampos(-1))
            return UINT64_MAX;
        const auto end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
        buffer->pubseekpos(here, std::ios_base::in);
        if (end == std::streampos(-1))
            return UINT64_MAX;
        Limit = std::max<int64>(int64(end) - int64(here), 0);
        Measured = Taken;
    }
    const uint64 used = Taken - Measured;
    return used >= uint64(Limit) ? 0 : uint64(Limit) - used;
}

int ipstream::ReaderNote(const void* key) const
{
    const auto found = ReaderNotes.find(key);
    return found != ReaderNotes.end() ? found->second : 0;
}

void ipstream::SetReaderNote(const void* key, int value) { ReaderNotes[key] = value; }

void ipstream::ResetObjects() { Objects.assign(1, nullptr); }

int64 ipstream::GetReadPosition() { return TellPosition(*this, std::ios_base::in); }

void ipstream::SeekRead(int64 offset, std::ios_base::seekdir origin)
{
    if (!Good())
        return;
    ResetObjects();
    Limit = -1;
    SeekPosition(*this, offset, origin, std::ios_base::in);
}

// One object record being read: holds its place among the open records,
// and owns the new object the record builds until Keep hands it on. A scope
// left without Keep (a failed read, an object that does not fit its slot, an
// exception) frees the object and empties the table entries from its own on,
// its own and those of the records nested in it, so that no later
// back-reference reaches an object freed with it.
class ipstream::RecordScope {
  public:
    explicit RecordScope(ipstream& stream) : Stream(stream)
    {
        Stream.OpenRecords.push_back(nullptr);
    }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;
    ~RecordScope()
    {
        Stream.OpenRecords.pop_back();
        if (Built != nullptr && Index < Stream.Objects.size())
            std::fill(Stream.Objects.begin() + std::ptrdiff_t(Index), Stream.Objects.end(),
                      nullptr);
    }

    // The object the record fills, open until the scope ends.
    void Open(TStreamableBase* object) { Stream.OpenRecords.back() = object; }
    // The new object, which takes the table entry at index.
    void Own(TStreamableBase* built, std::size_t index)
    {
        Built.reset(built);
        Index = index;
    }
    TStreamableBase* Keep() { return Built.release(); }

  private:
    ipstream& Stream;
    std::unique_ptr<TStreamableBase> Built;
    std::size_t Index = 0;
};

// Record prefix: '[' and the class name, all of whose characters must have
// arrived. Returns the class's build operation; null (with the stream failed)
// when the prefix cannot be read.
TStreamerBuilder ipstream::ReadRecordPrefix()
{
    if (ReadByte() != RecordBegin || !Good()) {
        SetState(failbit);
        return nullptr;
    }
    char name[ClassNameSize];
    const uint32 length = ReadStringLength();
    if (!Good() || length == NullLength || length == 0 || length >= sizeof name) {
        SetState(failbit);
        return nullptr;
    }
    ReadBytes(name, length);
    if (!Good())
        return nullptr;
    std::string_view className(name, length);
    // Files written before the path-name class moved into its namespace.
    if (className == "TFile")
        className = "daskel::TFile";
    return RecentClasses.Lookup(className);
}

void ipstream::ReadRecordSuffix()
{
    if (ReadByte() != RecordEnd)
        SetState(failbit);
}

TStreamableBase* ipstream::ReadRecord(TStreamableBase*& object, TSlotTest fits)
{
    if (!Good())
        return object;
    RecordScope scope(*this);
    if (OpenRecords.size() > std::size_t(MaxObjectDepth)) {
        SetState(failbit);
        return nullptr;
    }
    const TStreamerBuilder build = ReadRecordPrefix();
    if (build == nullptr)
        return nullptr;
    TStreamerSlot slot;
    TStreamer* const streamer = build(object, slot);
    if (streamer == nullptr) {
        SetState(failbit);
        return nullptr;
    }
    TStreamableBase* built = streamer->Target();
    scope.Open(built);
    if (object == nullptr)
        scope.Own(built, Objects.size());
    Objects.push_back(built);
    const uint32 classVersion = Version != 0 ? ReadWord32() : 0;
    streamer->Read(*this, classVersion);
    ReadRecordSuffix();
    if (object != nullptr)
        return object;
    if (!Good() || (fits != nullptr && !fits(built)))
        return nullptr;
    object = scope.Keep();
    return object;
}

bool ipstream::IsOpenRecord(const TStreamableBase* object) const
{
    return object != nullptr
        && std::find(OpenRecords.begin(), OpenRecords.end(), object) != OpenRecords.end();
}

TStreamableBase* ipstream::ReadObject(TStreamableBase*& object, int)
{
    return ReadRecord(object, nullptr);
}

TStreamableBase* ipstream::ReadObjectPointer(TStreamableBase*& object, int, TSlotTest fits)
{
    if (!Good())
        return object;
    switch (ReadByte()) {
        case ptNull:
            object = nullptr;
            break;
        case ptIndexed: {
            const uint32 index = ReadWord();
            object = Good() && index < Objects.size() ? Objects[index] : nullptr;
            if (object != nullptr && fits != nullptr && !fits(object))
                object = nullptr;
            break;
        }
        case ptObject:
            object = nullptr;
            ReadRecord(object, fits);
            break;
        default:
            SetState(failbit);
            object = nullptr;
            break;
    }
    return object;
}

//
// Writing stream
//

opstream::opstream() = default;

opstream::opstream(std::streambuf* buffer)
{
    Init(buffer);
    if (buffer != nullptr)
        WriteVersion();
}

void opstream::WriteVersion()
{
    WriteByte(VersionPrefix);
    WriteWord32(StreamVersion);
}

void opstream::WriteByte(uint8 value)
{
    if (!Good())
        return;
    if (Buffer()->sputc(static_cast<char>(value)) == std::char_traits<char>::eof())
        SetState(failbit);
}

void opstream::WriteBytes(const void* data, std::size_t count)
{
    if (!Good() || count == 0)
        return;
    if (Buffer()->sputn(static_cast<const char*>(data), static_cast<std::streamsize>(count))
        != static_cast<std::streamsize>(count))
        SetState(failbit);
}

void opstream::WriteBytesCopy(const void* data, std::size_t count)
{
    if (!Good() || count == 0)
        return;
    const std::vector<char> temporary(static_cast<const char*>(data),
                                      static_cast<const char*>(data) + count);
    WriteBytes(temporary.data(), count);
}

void opstream::WriteWord16(uint16 value) { WriteBytes(&value, 2); }

void opstream::WriteWord32(uint32 value) { WriteBytes(&value, 4); }

void opstream::WriteString(const char* text)
{
    if (text == nullptr) {
        WriteWord32(NullLength);
        return;
    }
    const auto length = static_cast<uint32>(std::strlen(text));
    WriteWord32(length);
    WriteBytes(text, length);
}

void opstream::WriteStringCopy(const char* text)
{
    if (text == nullptr) {
        WriteWord32(NullLength);
        return;
    }
    const auto length = static_cast<uint32>(std::strlen(text));
    WriteWord32(length);
    WriteBytesCopy(text, length);
}

uint32 opstream::FindObject(const TStreamableBase* object) const
{
    const auto found = Objects.find(object);
    return found != Objects.end() ? found->second : 0;
}

// An address written again (by reference, or by a new object at a freed
// address) takes its newest index.
void opstream::RegisterObject(const TStreamableBase* object)
{
    Objects.insert_or_assign(object, ++LastIndex);
}

void opstream::WriteObject(const TStreamableBase* object, int)
{
    if (!Good())
        return;
    TWrittenClass& written = WrittenClassOf(typeid(*object));
    WriteByte(RecordBegin);
    WriteString(written.Name.data());
    RegisterObject(object);
    TStreamerBuilder build = nullptr;
    try {
        build = written.Build.Lookup(written.Name);
    } catch (const TXBase& unregistered) {
        throw TXUnstreamable(unregistered.why(), object);
    }
    TStreamerSlot slot;
    TStreamer* const streamer = build(const_cast<TStreamableBase*>(object), slot);
    WriteWord32(streamer->ClassVersion());
    streamer->Write(*this);
    WriteByte(RecordEnd);
}

void opstream::WriteObjectPointer(const TStreamableBase* object, int moduleId)
{
    if (!Good())
        return;
    if (object == nullptr) {
        WriteByte(ptNull);
        return;
    }
    if (const uint32 index = FindObject(object); index != 0) {
        WriteByte(ptIndexed);
        WriteWord32(index);
        return;
    }
    WriteByte(ptObject);
    WriteObject(object, moduleId);
}

int64 opstream::GetWritePosition() { return TellPosition(*this, std::ios_base::out); }

void opstream::SeekWrite(int64 offset, std::ios_base::seekdir origin)
{
    if (!Good())
        return;
    Objects.clear();
    LastIndex = 0;
    SeekPosition(*this, offset, origin, std::ios_base::out);
}

void opstream::Flush()
{
    if (Good() && Buffer()->pubsync() != 0)
        SetState(failbit);
}

//
// File streams
//

fpbase::fpbase() : FileBufferSpace(FileBufferSize) { Init(&File); }

void fpbase::Open(const char* name, std::ios_base::openmode mode, int)
{
    if (File.is_open()) {
        SetState(failbit);
        return;
    }
    // A larger buffer than the C library's default keeps reads and writes few.
    File.pubsetbuf(FileBufferSpace.data(), static_cast<std::streamsize>(FileBufferSpace.size()));
    if (File.open(name, mode | std::ios_base::binary) == nullptr)
        SetState(badbit);
    else
        SetState(goodbit);
}

void fpbase::Close()
{
    if (File.close() == nullptr)
        SetState(failbit);
    else
        SetState(goodbit);
}

ifpstream::ifpstream() = default;

ifpstream::ifpstream(const char* name, std::ios_base::openmode mode, int protection)
{
    Open(name, mode, protection);
}

void ifpstream::Open(const char* name, std::ios_base::openmode mode, int protection)
{
    fpbase::Open(name, mode | std::ios_base::in, protection);
    ReadVersion();
}

ofpstream::ofpstream() = default;

ofpstream::ofpstream(const char* name, std::ios_base::openmode mode, int protection)
{
    Open(name, mode, protection);
}

void ofpstream::Open(const char* name, std::ios_base::openmode mode, int protection)
{
    fpbase::Open(name, mode | std::ios_base::out, protection);
    WriteVersion();
}

//
// Elements of fixed width
//

namespace {

template <class T>
opstream& WriteRaw(opstream& os, T value)
{
    os.WriteBytes(&value, sizeof value);
    return os;
}

template <class T>
ipstream& ReadRaw(ipstream& is, T& value)
{
    is.ReadBytes(&value, sizeof value);
    return is;
}

static_assert(sizeof(long) == 4 && sizeof(float) == 4 && sizeof(double) == 8,
              "stream elements have the widths of the file format");

} // namespace

// clang-format off
opstream& operator<<(opstream& os, char value) { os.WriteByte(uint8(value)); return os; }
opstream& operator<<(opstream& os, signed char value) { os.WriteByte(uint8(value)); return os; }
opstream& operator<<(opstream& os, unsigned char value) { os.WriteByte(value); return os; }
opstream& operator<<(opstream& os, bool value) { os.WriteByte(value ? 1 : 0); return os; }
opstream& operator<<(opstream& os, short value) { os.WriteWord16(uint16(value)); return os; }
opstream& operator<<(opstream& os, unsigned short value) { os.WriteWord16(value); return os; }
opstream& operator<<(opstream& os, int value) { os.WriteWord32(uint32(value)); return os; }
opstream& operator<<(opstream& os, unsigned value) { os.WriteWord32(value); return os; }
opstream& operator<<(opstream& os, long value) { return WriteRaw(os, value); }
opstream& operator<<(opstream& os, unsigned long value) { return WriteRaw(os, value); }
opstream& operator<<(opstream& os, float value) { return WriteRaw(os, value); }
opstream& operator<<(opstream& os, double value) { return WriteRaw(os, value); }
opstream& operator<<(opstream& os, const char* text) { os.WriteString(text); return os; }
opstream& operator<<(opstream& os, const std::string& text) { os.WriteString(text.c_str()); return os; }

ipstream& operator>>(ipstream& is, char& value) { value = char(is.ReadByte()); return is; }
ipstream& operator>>(ipstream& is, signed char& value) { value = static_cast<signed char>(is.ReadByte()); return is; }
ipstream& operator>>(ipstream& is, unsigned char& value) { value = is.ReadByte(); return is; }
ipstream& operator>>(ipstream& is, bool& value) { value = is.ReadByte() != 0; return is; }
ipstream& operator>>(ipstream& is, short& value) { value = short(is.ReadWord16()); return is; }
ipstream& operator>>(ipstream& is, unsigned short& value) { value = is.ReadWord16(); return is; }
ipstream& operator>>(ipstream& is, int& value) { value = int(is.ReadWord()); return is; }
ipstream& operator>>(ipstream& is, unsigned& value) { value = is.ReadWord(); return is; }
ipstream& operator>>(ipstream& is, long& value) { return ReadRaw(is, value); }
ipstream& operator>>(ipstream& is, unsigned long& value) { return ReadRaw(is, value); }
ipstream& operator>>(ipstream& is, float& value) { return ReadRaw(is, value); }
ipstream& operator>>(ipstream& is, double& value) { return ReadRaw(is, value); }
ipstream& operator>>(ipstream& is, char*& text) { text = is.ReadString(); return is; }
ipstream& operator>>(ipstream& is, std::string& text) { is.ReadStdString(text); return is; }
// clang-format on

} // namespace owl
