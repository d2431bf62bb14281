// The gateway to the strategy-database library: one library and at most one
// open database at a time.

#include "tags/StrategyDb.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/LibraryFunction.h"
#include "foundation/ui/MessageBox.h"

#include <new>
#include <string>

namespace {

constexpr std::int16_t Failed = -1;

// Zero alone would not mean "closed": IsOpen compares with CdbNoHandle, so a zeroed handle would
// pass for an open database. The handle is therefore set after the whole struct has been cleared.
void Reset(TStrategyDb& db)
{
    db = TStrategyDb{};
    db.DbHandle = CdbNoHandle;
}

bool IsOpen(const TStrategyDb& db) { return db.DbHandle != CdbNoHandle; }

// The handle is compared only while a database is open. With a library known but nothing open, the
// library's close is still called, with the stored CdbNoHandle.
std::int16_t Close(TStrategyDb& db, std::int32_t handle)
{
    if (IsOpen(db) && handle != db.DbHandle) {
        ShowMessageBox(GetFocus(), "Database handle mismatch", "CdbClose", MB_ICONEXCLAMATION);
        return Failed;
    }
    if (db.Library == nullptr)
        return Failed;
    // The status is saved first because Reset wipes the entry points and the library handle. Reset
    // runs whatever the status, so a close that the library reports as failed also leaves no
    // database known here.
    const std::int16_t status = db.FnClose(db.DbHandle);
    Reset(db);
    return status;
}

// One call does one of two things. With a database open it closes it, and the Reset inside Close
// then forgets the library without unloading it. FreeLibrary is reached only when a library is
// known and no database is open.
void Release(TStrategyDb& db)
{
    if (IsOpen(db)) {
        Close(db, db.DbHandle);
        // Close returns early, without a Reset, when no library is known; this line makes sure
        // that the handle does not count as open even then.
        db.DbHandle = CdbNoHandle;
    } else if (db.Library != nullptr) {
        FreeLibrary(db.Library);
        // The freed library's entry points are forgotten with it.
        Reset(db);
    }
}

// The process's instance; whatever is still open or loaded at the process's
// end is released then.
struct TInstance {
    TInstance() { Reset(Db); }
    ~TInstance() { Release(Db); }
    TInstance(const TInstance&) = delete;
    TInstance& operator=(const TInstance&) = delete;

    TStrategyDb Db{};
};

TInstance& Instance()
{
    // Built on the first call, so the Reset in the constructor has run before anyone can see the
    // struct; its destructor runs at process exit.
    static TInstance instance;
    return instance;
}

// Fills the entry points from the library; false when one is missing.
bool ResolveEntryPoints(TStrategyDb& db)
{
    db.FnOpen = LibraryFunction<CdbOpenFn>(db.Library, "CdbOpen");
    db.FnClose = LibraryFunction<CdbCloseFn>(db.Library, "CdbClose");
    db.FnGetDateTimeStamp =
        LibraryFunction<CdbGetDateTimeStampStrFn>(db.Library, "CdbGetDateTimeStampStr");
    db.FnGetVersion = LibraryFunction<CdbGetVersionFn>(db.Library, "CdbGetVersion");
    // The same export is stored twice under two function types, because the number of selector
    // words it takes depends on which library was loaded. Calling through the wrong type would
    // pass one argument too many or too few.
    db.FnGetObjectCount5 = LibraryFunction<CdbGetObjectCount5Fn>(db.Library, "CdbGetObjectCount");
    db.FnGetObjectCount4 = LibraryFunction<CdbGetObjectCount4Fn>(db.Library, "CdbGetObjectCount");
    db.FnGetAllObjects4 = LibraryFunction<CdbGetAllObjects4Fn>(db.Library, "CdbGetAllObjects");
    db.FnGetAllObjects5 = LibraryFunction<CdbGetAllObjects5Fn>(db.Library, "CdbGetAllObjects");
    db.FnGetControllerCount =
        LibraryFunction<CdbGetControllerCountFn>(db.Library, "CdbGetControllerCount");
    db.FnGetAllControllers =
        LibraryFunction<CdbGetAllControllersFn>(db.Library, "CdbGetAllControllers");
    // The four-selector pointers need no test of their own: they come from the same export names
    // as the five-selector ones, so they are null exactly when those are.
    return db.FnOpen && db.FnClose && db.FnGetDateTimeStamp && db.FnGetVersion
        && db.FnGetObjectCount5 && db.FnGetAllObjects5 && db.FnGetControllerCount
        && db.FnGetAllControllers;
}

// Calls an entry point of the open database's library with its handle; -1
// when no library is known.
template <typename Function, typename... Arguments>
std::int16_t CallWithHandle(Function TStrategyDb::*entryPoint, Arguments... arguments)
{
    // The member pointer picks the entry point at call time, so the wrappers below follow
    // whichever library is current. After a reset the pointer is null and the call answers Failed
    // without touching a library.
    const TStrategyDb& db = StrategyDbInstance();
    const Function function = db.*entryPoint;
    return function != nullptr ? function(db.DbHandle, arguments...) : Failed;
}

} // namespace

TStrategyDb& StrategyDbInstance() { return Instance().Db; }

void StrategyDbReset() { Reset(StrategyDbInstance()); }

std::int16_t StrategyDbOpen(std::int32_t* handle, const char* directory, const char* baseName,
                            std::int32_t reserved, const daskel::TFile& file)
{
    // Tested before anything else, so this call leaves an open database open. If only one of the
    // two is null, the open goes ahead and the library receives the null.
    if (directory == nullptr && baseName == nullptr)
        return 0;
    TStrategyDb& db = StrategyDbInstance();
    // Passing the stored handle back keeps the mismatch message of Close from appearing. The reset
    // that follows also covers a library that is known without an open database.
    if (IsOpen(db) && db.FnClose != nullptr)
        StrategyDbClose(db.DbHandle);
    StrategyDbReset();

    bool typeC = false;
    // Only the first character counts, in either case. The choice fixes both the library file and,
    // through IsTypeC, the number of selector words used later.
    switch (file.GetExt()[0]) {
        case 'C':
        case 'c':
            typeC = true;
            break;
        case 'I':
        case 'i':
            break;
        default:
            *handle = CdbNoHandle;
            return Failed;
    }

    const char* libraryName = typeC ? "VantikCdb.dll" : "PelCdb.dll";
    // A library that an earlier open left loaded is found here and used again, as closing forgets
    // its handle but does not unload it.
    HMODULE library = GetModuleHandleA(libraryName);
    if (library == nullptr)
        library = LoadLibraryA(libraryName);
    if (library == nullptr) {
        const std::string text = std::string("Unable to load ") + libraryName;
        ShowMessageBox(nullptr, text.c_str(), ApplicationName(), MB_ICONSTOP);
        return Failed;
    }
    db.Library = library;
    // A library without every entry point is not used: the calls would have
    // nothing to go to.
    if (!ResolveEntryPoints(db)) {
        StrategyDbReset();
        return Failed;
    }

    const std::int16_t status = db.FnOpen(handle, directory, baseName, reserved);
    // The handle is taken over whatever the status says, so it is the value in *handle, not the
    // status, that decides whether IsOpen sees a database afterwards.
    db.DbHandle = *handle;
    db.IsTypeC = typeC ? 1 : 0;
    return status;
}

std::int16_t StrategyDbClose(std::int32_t handle) { return Close(StrategyDbInstance(), handle); }

void StrategyDbRelease() { Release(StrategyDbInstance()); }

std::int16_t StrategyDbGetDateTimeStamp(char* date, char* time)
{
    return CallWithHandle(&TStrategyDb::FnGetDateTimeStamp, date, time);
}

std::int16_t StrategyDbGetVersion(char* text)
{
    return CallWithHandle(&TStrategyDb::FnGetVersion, text);
}

std::int16_t StrategyDbGetControllerCount(std::int32_t* count)
{
    return CallWithHandle(&TStrategyDb::FnGetControllerCount, count);
}

std::int16_t StrategyDbGetAllControllers(std::int32_t count, void* buffer)
{
    return CallWithHandle(&TStrategyDb::FnGetAllControllers, count, buffer);
}

std::int16_t StrategyDbGetObjectCount(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                      std::int32_t s4, std::int32_t s5, std::int32_t reserved,
                                      std::int32_t* count)
{
    return CallWithHandle(&TStrategyDb::FnGetObjectCount5, s1, s2, s3, s4, s5, reserved, count);
}

std::int16_t StrategyDbGetAllObjects(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                     std::int32_t s4, std::int32_t s5, std::int32_t first,
                                     std::int32_t count, void* buffer)
{
    return CallWithHandle(&TStrategyDb::FnGetAllObjects5, s1, s2, s3, s4, s5, first, count, buffer);
}

std::int16_t StrategyDbGetObjectCount4(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                       std::int32_t s4, std::int32_t reserved, std::int32_t* count)
{
    return CallWithHandle(&TStrategyDb::FnGetObjectCount4, s1, s2, s3, s4, reserved, count);
}

std::int16_t StrategyDbGetAllObjects4(std::int32_t s1, std::int32_t s2, std::int32_t s3,
                                      std::int32_t s4, std::int32_t first, std::int32_t count,
                                      void* buffer)
{
    return CallWithHandle(&TStrategyDb::FnGetAllObjects4, s1, s2, s3, s4, first, count, buffer);
}

bool StrategyDbIsTypeC() { return StrategyDbInstance().IsTypeC != 0; }

int StrategyDbRecordSize(const TCdbCategory& category)
{
    return StrategyDbIsTypeC() ? category.VantikRecordSize : category.PelRecordSize;
}

// Works in two steps, count and then fetch, with the selectors in the form the library expects.
// The count and size are set before the first call, so both have a value on every return; records
// is left as it was only when the count fails.
TStrategyDbRead StrategyDbReadCategory(const TCdbCategory& category, std::vector<std::uint8_t>& records,
                            std::int32_t& count, int& size)
{
    const bool typeC = StrategyDbIsTypeC();
    const auto& s = category.Selectors;
    count = 0;
    size = StrategyDbRecordSize(category);
    // The fifth selector is dropped for the four-word library; the 0 after the selectors is the
    // reserved argument.
    const std::int16_t counted = typeC ? StrategyDbGetObjectCount4(s[0], s[1], s[2], s[3], 0, &count)
                                       : StrategyDbGetObjectCount(s[0], s[1], s[2], s[3], s[4], 0, &count);
    if (counted != 0)
        return TStrategyDbRead::CountFailed;
    records.clear();
    // A negative count must be caught before the cast to size_t below, where -1 would become a
    // huge size. A count of zero is a success with no records and skips the fetch.
    if (count < 0)
        return TStrategyDbRead::FetchFailed;
    if (count == 0)
        return TStrategyDbRead::Read;
    try {
        // The buffer has to be full size before the call, since the library writes through the raw
        // pointer: 3 records of 40 bytes need 120 bytes.
        records.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return TStrategyDbRead::FetchFailed;
    }
    const std::int16_t fetched =
        typeC ? StrategyDbGetAllObjects4(s[0], s[1], s[2], s[3], 0, count, records.data())
              : StrategyDbGetAllObjects(s[0], s[1], s[2], s[3], s[4], 0, count, records.data());
    // After a failed fetch records keeps its full size with whatever was written to it, so callers
    // must go by the answer and not by records being filled.
    return fetched == 0 ? TStrategyDbRead::Read : TStrategyDbRead::FetchFailed;
}
