// Reading and checking a strategy file, and finding its parts.

#include "platform/StrategyDb/dll/StrategyFile.h"

#include "platform/StrategyDb/StrategyDb.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace strategydb {

namespace {

// Turns a strategy file into one checked block of bytes plus a table of where its categories lie.
// Read opens the file and either keeps the parse it was given, when the file looks unchanged, or
// loads everything and hands it to Parse. Parse walks the bytes once with a TCursor and rejects
// the file at the first broken rule. The accessors then compute pointers into the stored bytes
// without checking again, so they rely on Parse having succeeded and on the caller's index being
// in range.
constexpr char Magic[8] = {'D', 'S', 'K', 'S', 'T', 'R', 'A', 'T'};
constexpr std::uint32_t Format = 1;
constexpr std::size_t VersionField = 64;
// The bytes that a file opened again is compared by: its header and more.
constexpr std::size_t HeaderBytes = 4096;

// Reads the file's fields in order, never past its end.
class TCursor {
  public:
    explicit TCursor(const std::vector<unsigned char>& bytes) : Bytes(bytes) {}

    std::size_t Offset() const { return At; }
    std::size_t Left() const { return Bytes.size() - At; }
    bool AtEnd() const { return At == Bytes.size(); }

    bool Take(void* out, std::size_t count)
    {
        // Compares with what is left instead of adding to At, so a huge count cannot wrap round. A
        // refused call leaves At where it was.
        if (count > Left())
            return false;
        std::memcpy(out, Bytes.data() + At, count);
        At += count;
        return true;
    }
    // Takes 64 bits because a record size times a count can exceed 32: 65536 times 65536 would
    // wrap to 0 and pass.
    bool Skip(std::uint64_t count)
    {
        if (count > Left())
            return false;
        At += static_cast<std::size_t>(count);
        return true;
    }

  private:
    // Only a reference, so the vector must stay in place until the last use of the cursor.
    const std::vector<unsigned char>& Bytes;
    std::size_t At = 0;
};

bool Terminated(const unsigned char* text, std::size_t size)
{
    return std::memchr(text, '\0', size) != nullptr;
}

bool StampInRange(const std::uint16_t (&stamp)[6])
{
    return stamp[0] >= 1 && stamp[0] <= 9999 && stamp[1] >= 1 && stamp[1] <= 12 && stamp[2] >= 1
        && stamp[2] <= 31 && stamp[3] <= 23 && stamp[4] <= 59 && stamp[5] <= 59;
}

// The record size the library gives a known category; 0 for another one.
std::uint32_t KnownRecordSize(const std::int32_t* selectors, TLibraryKind kind)
{
    // Compares all five words for both kinds. For 0, 3, 0, 0, 0 it gives 328 for Vantik and 399
    // for Pel.
    for (const TCdbCategory& known : CdbKnownCategories)
        if (std::memcmp(known.Selectors, selectors, sizeof known.Selectors) == 0)
            return static_cast<std::uint32_t>(kind == TLibraryKind::Vantik ? known.VantikRecordSize
                                                                           : known.PelRecordSize);
    return 0;
}

bool SameSelectors(const std::int32_t* a, const std::int32_t* b, int words)
{
    return std::memcmp(a, b, sizeof(std::int32_t) * static_cast<std::size_t>(words)) == 0;
}

// Closes the handle when it goes.
class THandle {
  public:
    explicit THandle(HANDLE handle) : Handle(handle) {}
    // A copy would close the same handle a second time.
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle()
    {
        if (Handle != INVALID_HANDLE_VALUE)
            CloseHandle(Handle);
    }
    HANDLE Get() const { return Handle; }

  private:
    HANDLE Handle;
};

} // namespace

std::int16_t TStrategyFile::Parse(std::vector<unsigned char> bytes, TLibraryKind kind,
                                  TStrategyFile& out)
{
    // Filled locally and moved to out at the end, so a malformed file leaves out untouched.
    TStrategyFile file;
    file.Kind = kind;
    TCursor cursor(bytes);

    char magic[sizeof Magic];
    std::uint32_t format = 0;
    unsigned char version[VersionField];
    std::uint32_t controllers = 0;
    std::uint32_t categories = 0;
    // The order is the file's layout, and each value is tested only after its Take succeeded. The
    // fields add up to 96 bytes, where the controller records begin.
    if (!cursor.Take(magic, sizeof magic) || std::memcmp(magic, Magic, sizeof Magic) != 0
        || !cursor.Take(&format, sizeof format) || format != Format
        || !cursor.Take(file.Stamp, sizeof file.Stamp) || !StampInRange(file.Stamp)
        || !cursor.Take(version, sizeof version) || !Terminated(version, sizeof version)
        || !cursor.Take(&controllers, sizeof controllers) || controllers > CdbMaxControllers
        || !cursor.Take(&categories, sizeof categories) || categories > CdbMaxCategories)
        return CdbMalformed;

    for (std::uint32_t i = 0; i < controllers; ++i) {
        const std::size_t at = cursor.Offset();
        // Skip comes first: it proves that the whole record is present before Terminated looks at
        // its name.
        if (!cursor.Skip(CdbControllerRecordSize)
            || !Terminated(bytes.data() + at, CdbControllerNameSize))
            return CdbMalformed;
    }
    file.Controllers = static_cast<std::int32_t>(controllers);

    for (std::uint32_t i = 0; i < categories; ++i) {
        TCategory category{};
        if (!cursor.Take(category.Selectors, sizeof category.Selectors)
            || !cursor.Take(&category.RecordSize, sizeof category.RecordSize)
            || !cursor.Take(&category.Count, sizeof category.Count) || category.RecordSize == 0
            || category.RecordSize > CdbMaxRecordSize)
            return CdbMalformed;
        const std::uint32_t known = KnownRecordSize(category.Selectors, kind);
        if (known != 0 && known != category.RecordSize)
            return CdbMalformed;
        // Without this check Find would silently serve the first of two equal categories.
        // Categories that differ only in the fifth word are accepted for both kinds.
        for (const TCategory& earlier : file.Categories)
            if (SameSelectors(earlier.Selectors, category.Selectors, 5))
                return CdbMalformed;
        // Taken before the skip, so it marks the first record. Being an offset and not a pointer,
        // it survives the moves below.
        category.Offset = cursor.Offset();
        if (!cursor.Skip(std::uint64_t{category.RecordSize} * category.Count))
            return CdbMalformed;
        file.Categories.push_back(category);
    }
    if (!cursor.AtEnd())
        return CdbMalformed;

    file.Bytes = std::move(bytes);
    out = std::move(file);
    return CdbOk;
}

// On entry out holds an earlier parse of the path or null. It is replaced only by a new successful
// parse; a failure leaves it alone.
std::int16_t TStrategyFile::Read(const std::string& path, TLibraryKind kind,
                                 std::shared_ptr<const TStrategyFile>& out)
{
    const THandle handle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle.Get() == INVALID_HANDLE_VALUE
        || !GetFileInformationByHandle(handle.Get(), &information))
        return CdbCannotOpen;
    // Widens before shifting, since a 32-bit value cannot be shifted by 32: high 1 and low 0 give
    // 4294967296.
    const auto wide = [](DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; };
    const TFileState state = {
        information.dwVolumeSerialNumber,
        wide(information.nFileIndexHigh, information.nFileIndexLow),
        wide(information.nFileSizeHigh, information.nFileSizeLow),
        wide(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime),
    };
    // Tested before any buffer is allocated; the limit also keeps every count within the DWORD
    // that ReadFile takes.
    if (state.Size > std::uint64_t{CdbMaxFileSize})
        return CdbCannotOpen;
    // ReadFile can succeed with fewer bytes at the end of the file, hence the comparison. A count
    // of 0 succeeds without a call, as for the rest of a file of 4096 bytes or less.
    const auto readInto = [&handle](unsigned char* into, std::size_t count) {
        DWORD read = 0;
        return count == 0
            || (ReadFile(handle.Get(), into, static_cast<DWORD>(count), &read, nullptr)
                && read == count);
    };
    const auto size = static_cast<std::size_t>(state.Size);
    std::vector<unsigned char> head(std::min(size, HeaderBytes));
    if (!readInto(head.data(), head.size()))
        return CdbCannotOpen;
    // Equal states include equal sizes, so the stored bytes are at least as long as head. The head
    // comparison catches a rewritten start that left size and write time the same.
    if (out != nullptr && out->Kind == kind && out->State == state
        && std::equal(head.begin(), head.end(), out->Bytes.begin()))
        return CdbOk;
    std::vector<unsigned char> bytes(size);
    std::copy(head.begin(), head.end(), bytes.begin());
    // Goes on where the first read stopped: of 10000 bytes, head took 4096 and 5904 follow.
    if (!readInto(bytes.data() + head.size(), size - head.size()))
        return CdbCannotOpen;
    auto file = std::make_shared<TStrategyFile>();
    const std::int16_t status = Parse(std::move(bytes), kind, *file);
    if (status != CdbOk)
        return status;
    // Set while the object can still be changed; through out it is const.
    file->State = state;
    out = std::move(file);
    return CdbOk;
}

// Stamp holds year, month, day, hour, minute, second, so 5 March 2024 becomes "03/05/24".
std::string TStrategyFile::DateText() const
{
    char text[CdbStampTextSize];
    std::snprintf(text, sizeof text, "%02u/%02u/%02u", unsigned{Stamp[1]}, unsigned{Stamp[2]},
                  Stamp[0] % 100u);
    return text;
}

std::string TStrategyFile::TimeText() const
{
    char text[CdbStampTextSize];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned{Stamp[3]}, unsigned{Stamp[4]},
                  unsigned{Stamp[5]});
    return text;
}

// Points at offset 24 (8 + 4 + 12) in the stored bytes and is valid as long as this object. Parse
// has made sure of the NUL.
const char* TStrategyFile::Version() const
{
    return reinterpret_cast<const char*>(Bytes.data() + sizeof Magic + sizeof Format
                                         + sizeof Stamp);
}

// The 8 stands for the two 4-byte counts, which makes first 96; index 2 starts at 96 + 2 * 6458 =
// 13012.
const unsigned char* TStrategyFile::Controller(std::int32_t index) const
{
    constexpr std::size_t first = sizeof Magic + sizeof Format + sizeof(Stamp) + VersionField + 8;
    return Bytes.data() + first + static_cast<std::size_t>(index) * CdbControllerRecordSize;
}

const TStrategyFile::TCategory* TStrategyFile::Find(const std::int32_t* selectors) const
{
    const int words = Kind == TLibraryKind::Vantik ? 4 : 5;
    // File order decides when several categories share the four words that Vantik compares.
    for (const TCategory& category : Categories)
        if (SameSelectors(category.Selectors, selectors, words))
            return &category;
    return nullptr;
}

const unsigned char* TStrategyFile::Record(const TCategory& category, std::uint32_t index) const
{
    return Bytes.data() + category.Offset + std::size_t{index} * category.RecordSize;
}

} // namespace strategydb
