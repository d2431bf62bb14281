// The library's entry points over the open databases. Built once per
// library file: VantikCdb.dll takes four selector words and opens ".cdb"
// files, PelCdb.dll five and ".idb" files.

#include "platform/StrategyDb/StrategyDb.h"
#include "platform/StrategyDb/dll/StrategyFile.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>

using strategydb::TLibraryKind;
using strategydb::TStrategyFile;

namespace {

#if defined(VANTIKCDB_BUILD)
// Gives callers numbered handles to parsed strategy files and answers their queries by copying out
// of memory. CdbOpen comes first, since it hands out the handle that the other calls need. A query
// checks its pointers and counts, then passes a lambda to TDatabases::With, which finds the file
// and runs the lambda under the lock. Both forms of the object calls pack their selector words
// into an array of five and share CountObjects and CopyObjects.
constexpr TLibraryKind Kind = TLibraryKind::Vantik;
constexpr const char* Extension = ".cdb";
#elif defined(PELCDB_BUILD)
constexpr TLibraryKind Kind = TLibraryKind::Pel;
constexpr const char* Extension = ".idb";
#else
#error "Built as VantikCdb.dll or PelCdb.dll only"
#endif

// The open databases by handle. Each entry point holds the lock while it
// reads a database, so no close can take it away meanwhile. A few files
// opened stay parsed after they are closed: a program opens the same file
// again and again to read its stamp, and a file unchanged since is not read
// and checked again.
class TDatabases {
  public:
    // The file is read between two holds of the lock, so a slow disk does not block queries on
    // other databases. The variable file goes into Read as the earlier parse of this path, or
    // null, and on success comes out as that same parse or a fresh one.
    std::int16_t Open(const std::string& path, std::int32_t& handle)
    {
        std::shared_ptr<const TStrategyFile> file = Parsed(path);
        const std::int16_t status = TStrategyFile::Read(path, Kind, file);
        const std::lock_guard<std::mutex> guard(Lock);
        // Erased whatever the status: emplace would not replace an existing entry, and a path that
        // failed to read must not keep its old parse.
        Known.erase(path);
        if (status != CdbOk)
            return status;
        // The map is sorted by path, so a full cache loses the path that sorts first, not the
        // oldest one. An open refused below with CdbTooManyOpen still leaves its parse in the
        // cache.
        if (Known.size() >= KnownFiles)
            Known.erase(Known.begin());
        Known.emplace(path, file);
        if (Files.size() >= CdbMaxOpen)
            return CdbTooManyOpen;
        handle = NewHandle();
        Files.emplace(handle, std::move(file));
        return CdbOk;
    }

    std::int16_t Close(std::int32_t handle)
    {
        const std::lock_guard<std::mutex> guard(Lock);
        // Drops only this handle's share of the file; the parse lives on while Known or another
        // handle holds it.
        return Files.erase(handle) == 1 ? CdbOk : CdbBadHandle;
    }

    // Calls serve(file) on the database of the handle under the lock.
    template <typename Serve>
    std::int16_t With(std::int32_t handle, Serve serve)
    {
        // serve runs with this lock held, and the lock is not recursive, so serve must not call
        // back into Open, Close or With. Nor may it keep the reference after it returns.
        const std::lock_guard<std::mutex> guard(Lock);
        const auto found = Files.find(handle);
        if (found == Files.end())
            return CdbBadHandle;
        return serve(static_cast<const TStrategyFile&>(*found->second));
    }

  private:
    static constexpr std::size_t KnownFiles = 4;

    // Returns a share of its own, so the parse outlives the lock even if another thread drops the
    // cache entry meanwhile.
    std::shared_ptr<const TStrategyFile> Parsed(const std::string& path)
    {
        const std::lock_guard<std::mutex> guard(Lock);
        const auto known = Known.find(path);
        return known != Known.end() ? known->second : nullptr;
    }

    // Handles count up and skip those in use, so a closed database's handle
    // stays unknown for long.
    std::int32_t NewHandle()
    {
        // The caller must hold the lock. Next starts at 0, so the first handle is 1; after
        // INT32_MAX it goes back to 1 and thus never gives 0 or CdbNoHandle. The loop ends because
        // at most CdbMaxOpen handles are in use.
        do {
            Next = Next == INT32_MAX ? 1 : Next + 1;
        } while (Files.count(Next) != 0);
        return Next;
    }

    std::mutex Lock;
    std::map<std::int32_t, std::shared_ptr<const TStrategyFile>> Files;
    std::map<std::string, std::shared_ptr<const TStrategyFile>> Known;
    std::int32_t Next = 0;
};

TDatabases& Databases()
{
    static TDatabases databases;
    return databases;
}

// A failure to allocate ends the call with a status, never an exception
// into the caller.
template <typename Call>
std::int16_t Guarded(std::int16_t onFailure, Call call)
{
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return onFailure;
    }
}

// size must be at least 1, since a text that does not fit is cut to size - 1 characters. The stamp
// texts need 8 of their 20 bytes and the NUL.
void CopyText(const std::string& text, char* out, std::size_t size)
{
    const std::size_t count = text.size() < size ? text.size() : size - 1;
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
}

// The cast of Count cannot overflow: a record has at least one byte and a file at most 268435456.
// A category that the file lacks counts as 0 and is no failure.
std::int16_t CountObjects(std::int32_t handle, const std::int32_t* selectors, std::int32_t reserved,
                          std::int32_t* count)
{
    if (count == nullptr || reserved != 0)
        return CdbBadArgument;
    return Databases().With(handle, [&](const TStrategyFile& file) {
        const TStrategyFile::TCategory* category = file.Find(selectors);
        *count = category != nullptr ? static_cast<std::int32_t>(category->Count) : 0;
        return std::int16_t{CdbOk};
    });
}

std::int16_t CopyObjects(std::int32_t handle, const std::int32_t* selectors, std::int32_t first,
                         std::int32_t count, void* buffer)
{
    if (first < 0 || count < 0 || (count > 0 && buffer == nullptr))
        return CdbBadArgument;
    return Databases().With(handle, [&](const TStrategyFile& file) {
        // Asking for 0 records succeeds on any open handle, even with a null buffer or an absent
        // category; memcpy must not see that null.
        if (count == 0)
            return std::int16_t{CdbOk};
        const TStrategyFile::TCategory* category = file.Find(selectors);
        // Adds in 64 bits, because first 2147483647 plus count 1 would overflow 32. Of 10 records,
        // first 8 with count 2 passes and with count 3 does not.
        if (category == nullptr || std::int64_t{first} + count > std::int64_t{category->Count})
            return std::int16_t{CdbOutOfRange};
        std::memcpy(buffer, file.Record(*category, static_cast<std::uint32_t>(first)),
                    std::size_t(count) * category->RecordSize);
        return std::int16_t{CdbOk};
    });
}

} // namespace

extern "C" std::int16_t CdbOpen(std::int32_t* handle, const char* directory, const char* name,
                                std::int32_t reserved)
{
    if (handle == nullptr)
        return CdbBadArgument;
    *handle = CdbNoHandle;
    if (directory == nullptr || name == nullptr || reserved != 0)
        return CdbBadArgument;
    // The path is joined inside the guarded call because building the string can run out of memory
    // too.
    return Guarded(CdbCannotOpen, [&] {
        return Databases().Open(std::string(directory) + name + Extension, *handle);
    });
}

extern "C" std::int16_t CdbClose(std::int32_t handle) { return Databases().Close(handle); }

extern "C" std::int16_t CdbGetDateTimeStampStr(std::int32_t handle, char* date, char* time)
{
    if (date == nullptr || time == nullptr)
        return CdbBadArgument;
    // DateText and TimeText return new strings, so this query is guarded as well.
    return Guarded(CdbBadArgument, [&] {
        return Databases().With(handle, [&](const TStrategyFile& file) {
            CopyText(file.DateText(), date, CdbStampTextSize);
            CopyText(file.TimeText(), time, CdbStampTextSize);
            return std::int16_t{CdbOk};
        });
    });
}

extern "C" std::int16_t CdbGetVersion(std::int32_t handle, char* version)
{
    if (version == nullptr)
        return CdbBadArgument;
    return Databases().With(handle, [&](const TStrategyFile& file) {
        CopyText(file.Version(), version, CdbVersionTextSize);
        return std::int16_t{CdbOk};
    });
}

extern "C" std::int16_t CdbGetControllerCount(std::int32_t handle, std::int32_t* count)
{
    if (count == nullptr)
        return CdbBadArgument;
    return Databases().With(handle, [&](const TStrategyFile& file) {
        *count = file.ControllerCount();
        return std::int16_t{CdbOk};
    });
}

extern "C" std::int16_t CdbGetAllControllers(std::int32_t handle, std::int32_t count, void* buffer)
{
    if (count < 0 || (count > 0 && buffer == nullptr))
        return CdbBadArgument;
    return Databases().With(handle, [&](const TStrategyFile& file) {
        if (count > file.ControllerCount())
            return std::int16_t{CdbOutOfRange};
        // With count 0 the buffer may be null and the file may hold no controller, so nothing is
        // touched.
        if (count > 0)
            std::memcpy(buffer, file.Controller(0), std::size_t(count) * CdbControllerRecordSize);
        return std::int16_t{CdbOk};
    });
}

#if defined(VANTIKCDB_BUILD)

extern "C" std::int16_t CdbGetObjectCount(std::int32_t handle, std::int32_t s1, std::int32_t s2,
                                          std::int32_t s3, std::int32_t s4, std::int32_t reserved,
                                          std::int32_t* count)
{
    // The fifth word only fills the array: Find compares four words for this kind. A request 0, 0,
    // -36033, 0 therefore finds a category stored as 0, 0, -36033, 0, 7.
    const std::int32_t selectors[5] = {s1, s2, s3, s4, 0};
    return CountObjects(handle, selectors, reserved, count);
}

extern "C" std::int16_t CdbGetAllObjects(std::int32_t handle, std::int32_t s1, std::int32_t s2,
                                         std::int32_t s3, std::int32_t s4, std::int32_t first,
                                         std::int32_t count, void* buffer)
{
    const std::int32_t selectors[5] = {s1, s2, s3, s4, 0};
    return CopyObjects(handle, selectors, first, count, buffer);
}

static_assert(std::is_same_v<decltype(&CdbGetObjectCount), CdbGetObjectCount4Fn>);
static_assert(std::is_same_v<decltype(&CdbGetAllObjects), CdbGetAllObjects4Fn>);

#else

extern "C" std::int16_t CdbGetObjectCount(std::int32_t handle, std::int32_t s1, std::int32_t s2,
                                          std::int32_t s3, std::int32_t s4, std::int32_t s5,
                                          std::int32_t reserved, std::int32_t* count)
{
    const std::int32_t selectors[5] = {s1, s2, s3, s4, s5};
    return CountObjects(handle, selectors, reserved, count);
}

extern "C" std::int16_t CdbGetAllObjects(std::int32_t handle, std::int32_t s1, std::int32_t s2,
                                         std::int32_t s3, std::int32_t s4, std::int32_t s5,
                                         std::int32_t first, std::int32_t count, void* buffer)
{
    const std::int32_t selectors[5] = {s1, s2, s3, s4, s5};
    return CopyObjects(handle, selectors, first, count, buffer);
}

static_assert(std::is_same_v<decltype(&CdbGetObjectCount), CdbGetObjectCount5Fn>);
static_assert(std::is_same_v<decltype(&CdbGetAllObjects), CdbGetAllObjects5Fn>);

#endif

// Callers reach these functions through pointers of the header's types, where a changed parameter
// would go unnoticed; the assertions turn such a mismatch into a build error.
static_assert(std::is_same_v<decltype(&CdbOpen), CdbOpenFn>);
static_assert(std::is_same_v<decltype(&CdbClose), CdbCloseFn>);
static_assert(std::is_same_v<decltype(&CdbGetDateTimeStampStr), CdbGetDateTimeStampStrFn>);
static_assert(std::is_same_v<decltype(&CdbGetVersion), CdbGetVersionFn>);
static_assert(std::is_same_v<decltype(&CdbGetControllerCount), CdbGetControllerCountFn>);
static_assert(std::is_same_v<decltype(&CdbGetAllControllers), CdbGetAllControllersFn>);
