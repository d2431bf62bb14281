/*
 * Loads the two strategy database libraries by file name and checks what they serve from files
 * that StrategyFixture writes into a temporary folder. Most tests run once per library: they fill
 * the fixture, write and open the file through OpenWritten, compare what the entry points return
 * with what was put in, and close the handle. Library hides that one kind selects a category by
 * four words and the other by five. The last tests use PelCdb.dll alone: they tie the fixture and
 * the library to one hand-written byte sequence, and check its ordinals and version text.
 */
#include "platform/StrategyDb/StrategyDb.h"

#include "foundation/system/LibraryFunction.h"
#include "foundation/system/VersionText.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using testing_support::AllStrategyDamages;
using testing_support::StrategyDamage;
using testing_support::StrategyFixture;
using testing_support::StrategyLibrary;
using testing_support::StrategyRecord;
using testing_support::StrategySelectors;
using testing_support::TempFolder;
namespace category = testing_support::strategy_category;

namespace {

// One library file loaded by name, its entry points resolved, and the
// selector form of its kind behind one pair of calls.
class Library {
  public:
    // Looks up the entry points whose form is the same in both libraries. Count and Fetch are left
    // out because their signature depends on the kind, so they're looked up at the call. A failed
    // load leaves Module null, which Loaded reports.
    explicit Library(StrategyLibrary kind)
        : Kind(kind),
          Module(LoadLibraryA(kind == StrategyLibrary::Vantik ? "VantikCdb.dll" : "PelCdb.dll"))
    {
        Open = LibraryFunction<CdbOpenFn>(Module, "CdbOpen");
        Close = LibraryFunction<CdbCloseFn>(Module, "CdbClose");
        GetStamp = LibraryFunction<CdbGetDateTimeStampStrFn>(Module, "CdbGetDateTimeStampStr");
        GetVersion = LibraryFunction<CdbGetVersionFn>(Module, "CdbGetVersion");
        GetControllerCount =
            LibraryFunction<CdbGetControllerCountFn>(Module, "CdbGetControllerCount");
        GetAllControllers = LibraryFunction<CdbGetAllControllersFn>(Module, "CdbGetAllControllers");
    }
    // The entry points held here must not be called once the module's last reference is released.
    ~Library() { FreeLibrary(Module); }
    // A copy would hold the same module and release it a second time.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool Loaded() const { return Module != nullptr; }

    // Both libraries export this under one name but with different parameter lists, so the pointer
    // type has to follow Kind; calling through the wrong one would shift every argument after the
    // fourth selector. The four-word form drops s[4].
    std::int16_t Count(std::int32_t handle, const StrategySelectors& s, std::int32_t* count) const
    {
        if (Kind == StrategyLibrary::Vantik)
            return LibraryFunction<CdbGetObjectCount4Fn>(Module, "CdbGetObjectCount")(
                handle, s[0], s[1], s[2], s[3], 0, count);
        return LibraryFunction<CdbGetObjectCount5Fn>(Module, "CdbGetObjectCount")(
            handle, s[0], s[1], s[2], s[3], s[4], 0, count);
    }

    // Reads count records starting at the zero-based index first, with the same choice of
    // signature as Count. The buffer must have room for count records of the category's size.
    std::int16_t Fetch(std::int32_t handle, const StrategySelectors& s, std::int32_t first,
                       std::int32_t count, void* buffer) const
    {
        if (Kind == StrategyLibrary::Vantik)
            return LibraryFunction<CdbGetAllObjects4Fn>(Module, "CdbGetAllObjects")(
                handle, s[0], s[1], s[2], s[3], first, count, buffer);
        return LibraryFunction<CdbGetAllObjects5Fn>(Module, "CdbGetAllObjects")(
            handle, s[0], s[1], s[2], s[3], s[4], first, count, buffer);
    }

    StrategyLibrary Kind;
    HMODULE Module;
    CdbOpenFn Open;
    CdbCloseFn Close;
    CdbGetDateTimeStampStrFn GetStamp;
    CdbGetVersionFn GetVersion;
    CdbGetControllerCountFn GetControllerCount;
    CdbGetAllControllersFn GetAllControllers;
};

const char* NameOf(StrategyLibrary kind)
{
    return kind == StrategyLibrary::Vantik ? "Vantik" : "Pel";
}

// Runs each test with the library and the fixture of one kind, in a folder of its own. Members are
// destroyed in reverse order, so the fixture and the library are gone before the folder object is.
class StrategyDbLibrary : public testing::TestWithParam<StrategyLibrary> {
  protected:
    StrategyDbLibrary() : Folder("StrategyDbLibrary"), Cdb(GetParam()), Fixture(GetParam()) {}

    // The tests hand CdbOpen a directory that already ends in a backslash, with the base name as a
    // separate argument.
    std::string Directory() const { return Folder.Path() + "\\"; }

    // Writes the fixture's present content before opening, so a test can change the fixture and
    // call this again to replace the file. The caller has to close the handle. A failed open is
    // recorded but doesn't stop the test.
    std::int32_t OpenWritten(const char* baseName = "Plant")
    {
        Fixture.WriteIn(Folder.Path(), baseName);
        std::int32_t handle = 0;
        EXPECT_EQ(CdbOk, Cdb.Open(&handle, Directory().c_str(), baseName, 0));
        return handle;
    }

    TempFolder Folder;
    Library Cdb;
    StrategyFixture Fixture;
};

// The kind's name becomes part of the test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothFiles, StrategyDbLibrary,
                         testing::Values(StrategyLibrary::Vantik, StrategyLibrary::Pel),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_P(StrategyDbLibrary, ExportsEveryEntryPointByName)
{
    ASSERT_TRUE(Cdb.Loaded());
    // The list includes the count and fetch entry points, which Library looks up only when they're
    // called.
    for (const char* name :
         {"CdbOpen", "CdbClose", "CdbGetDateTimeStampStr", "CdbGetVersion", "CdbGetObjectCount",
          "CdbGetAllObjects", "CdbGetControllerCount", "CdbGetAllControllers"})
        EXPECT_NE(nullptr, GetProcAddress(Cdb.Module, name)) << name;
}

TEST_P(StrategyDbLibrary, ServesTheStampVersionAndControllersOfTheFile)
{
    Fixture.Stamp(2025, 11, 7, 23, 5, 9).Version("Plant strategy 4.2");
    // Puts 77 at byte 100 of the first controller's record, to be read back from the same offset
    // below.
    Fixture.AddController("PLANT").Int32(100, 77);
    Fixture.AddController("MIXER");
    const std::int32_t handle = OpenWritten();

    char date[CdbStampTextSize] = {};
    char time[CdbStampTextSize] = {};
    ASSERT_EQ(CdbOk, Cdb.GetStamp(handle, date, time));
    EXPECT_STREQ("11/07/25", date);
    EXPECT_STREQ("23:05:09", time);

    char version[CdbVersionTextSize] = {};
    ASSERT_EQ(CdbOk, Cdb.GetVersion(handle, version));
    EXPECT_STREQ("Plant strategy 4.2", version);

    std::int32_t count = 0;
    ASSERT_EQ(CdbOk, Cdb.GetControllerCount(handle, &count));
    ASSERT_EQ(2, count);
    // One byte more than two records need, filled with a pattern, so that a write past the second
    // record shows in the last byte.
    std::vector<unsigned char> records(2 * CdbControllerRecordSize + 1, 0xCC);
    ASSERT_EQ(CdbOk, Cdb.GetAllControllers(handle, 2, records.data()));
    EXPECT_STREQ("PLANT", reinterpret_cast<const char*>(records.data()));
    EXPECT_STREQ("MIXER", reinterpret_cast<const char*>(records.data() + CdbControllerRecordSize));
    std::int32_t field = 0;
    std::memcpy(&field, records.data() + 100, sizeof field);
    EXPECT_EQ(77, field);
    // Nothing beyond the records asked for is written.
    EXPECT_EQ(0xCC, records.back());
    // The file has two controllers, so asking for three is refused rather than answered with the
    // two there are.
    EXPECT_EQ(CdbOutOfRange, Cdb.GetAllControllers(handle, 3, records.data()));

    EXPECT_EQ(CdbOk, Cdb.Close(handle));
}

TEST_P(StrategyDbLibrary, ServesEachCategorysRecordsAsWritten)
{
    // The reference is used after another object has been added to the same category, so the
    // fixture must keep its records in place as it grows.
    const StrategyRecord& first = Fixture.AddObject(category::NumericVariables, "Speed", 4);
    // Sets fields at offsets 199 and 207, which lie inside the record of either library: it's 224
    // bytes long in one and 266 in the other.
    Fixture.AddObject(category::NumericVariables, "Level", 9).Int32(199, 8).Byte(207, 3);
    const StrategyRecord& unit =
        Fixture.AddObject(category::IoUnits, "Rack1", 12).UInt16(213, 22001);
    const std::int32_t handle = OpenWritten();
    const int size = Fixture.RecordSize(category::NumericVariables);

    std::int32_t count = -1;
    ASSERT_EQ(CdbOk, Cdb.Count(handle, category::NumericVariables, &count));
    ASSERT_EQ(2, count);
    std::vector<unsigned char> buffer(2 * size);
    // Records arrive back to back, so the second one begins at the category's record size, for
    // example at byte 224 for the four-word library.
    ASSERT_EQ(CdbOk, Cdb.Fetch(handle, category::NumericVariables, 0, 2, buffer.data()));
    EXPECT_EQ(first.Bytes(), std::vector<unsigned char>(buffer.begin(), buffer.begin() + size));
    EXPECT_STREQ("Level", reinterpret_cast<const char*>(buffer.data() + size));

    // From the second record on, and not beyond the last.
    std::vector<unsigned char> second(size);
    ASSERT_EQ(CdbOk, Cdb.Fetch(handle, category::NumericVariables, 1, 1, second.data()));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), buffer.begin() + size));
    // Starting at 1, two records would reach index 2, one past the last; the range is refused as a
    // whole.
    EXPECT_EQ(CdbOutOfRange, Cdb.Fetch(handle, category::NumericVariables, 1, 2, buffer.data()));

    // The I/O units' fifth word is 7; the four-word library finds them by four.
    ASSERT_EQ(CdbOk, Cdb.Count(handle, category::IoUnits, &count));
    ASSERT_EQ(1, count);
    std::vector<unsigned char> units(unit.Size());
    ASSERT_EQ(CdbOk, Cdb.Fetch(handle, category::IoUnits, 0, 1, units.data()));
    EXPECT_EQ(unit.Bytes(), units);

    // A category the file lacks has no objects.
    ASSERT_EQ(CdbOk, Cdb.Count(handle, category::Charts, &count));
    EXPECT_EQ(0, count);
    // Zero records from an empty category are a valid request, and then the buffer may be null.
    EXPECT_EQ(CdbOk, Cdb.Fetch(handle, category::Charts, 0, 0, nullptr));
    EXPECT_EQ(CdbOutOfRange, Cdb.Fetch(handle, category::Charts, 0, 1, buffer.data()));

    EXPECT_EQ(CdbOk, Cdb.Close(handle));
}

// Looks up the I/O units with a fifth word of 0 in place of 7. The four-word library never
// receives that word and still finds the one object; the five-word library finds no such category
// and answers success with a count of 0.
TEST_P(StrategyDbLibrary, TheFifthWordCountsOnlyForTheFiveWordLibrary)
{
    Fixture.AddObject(category::IoUnits, "Rack1", 12);
    const std::int32_t handle = OpenWritten();
    // A copy, so the category constant shared by the other tests keeps its fifth word.
    StrategySelectors otherFifth = category::IoUnits;
    otherFifth[4] = 0;
    std::int32_t count = -1;
    ASSERT_EQ(CdbOk, Cdb.Count(handle, otherFifth, &count));
    EXPECT_EQ(GetParam() == StrategyLibrary::Vantik ? 1 : 0, count);
    EXPECT_EQ(CdbOk, Cdb.Close(handle));
}

// Checks the sizes the fixture uses for its records, without calling the library. The other tests
// size their fetch buffers from them, so a wrong size here would mislead those tests too. The last
// two categories have the same size in both libraries.
TEST_P(StrategyDbLibrary, RecordsOfTheKnownCategoriesHaveTheLibrarysSizes)
{
    const bool vantik = GetParam() == StrategyLibrary::Vantik;
    const struct {
        StrategySelectors Selectors;
        int Size;
    } cases[] = {
        {category::Charts, vantik ? 328 : 296},
        {category::IoUnits, vantik ? 1973 : 26213},
        {category::DigitalPoints, vantik ? 245 : 268},
        {category::AnalogPoints, vantik ? 328 : 399},
        {category::NumericVariables, vantik ? 224 : 266},
        {category::StringVariables, vantik ? 346 : 1255},
        {category::NumericTables, vantik ? 236 : 278},
        {category::StringTables, vantik ? 358 : 1267},
        {category::PidLoops, vantik ? 293 : 389},
        {category::EventReactions, 269},
        {category::PointerVariables, 240},
    };
    // A failure prints the second selector word to tell which row it belongs to.
    for (const auto& known : cases)
        EXPECT_EQ(known.Size, Fixture.RecordSize(known.Selectors)) << known.Selectors[1];
}

TEST_P(StrategyDbLibrary, EveryBrokenFileIsRefusedWithoutAHandle)
{
    // Controllers and two filled categories give the different kinds of damage something to act
    // on.
    Fixture.AddController("PLANT");
    Fixture.AddObject(category::Charts, "Trend", 1);
    Fixture.AddObject(category::NumericVariables, "Speed", 2);
    for (StrategyDamage damage : AllStrategyDamages) {
        Fixture.WriteDamagedIn(Folder.Path(), "Broken", damage);
        // Starts from a value other than CdbNoHandle, so the check below proves that the refused
        // open sets the handle.
        std::int32_t handle = 5;
        EXPECT_EQ(CdbMalformed, Cdb.Open(&handle, Directory().c_str(), "Broken", 0))
            << static_cast<int>(damage);
        EXPECT_EQ(CdbNoHandle, handle);
    }
    // The same file unbroken opens.
    EXPECT_EQ(CdbOk, Cdb.Close(OpenWritten("Broken")));
}

// A file opened again is served as it is now: with its new stamp, its
// records, refused once broken, and gone once deleted.
TEST_P(StrategyDbLibrary, AFileOpenedAgainIsServedAsItIsNow)
{
    Fixture.AddController("PLANT");
    Fixture.AddObject(category::NumericVariables, "Speed", 2);
    // Closes the handle it's given, so each OpenWritten passed to it is balanced and no database
    // stays open while the file is rewritten.
    const auto stampOf = [this](std::int32_t handle) {
        char date[CdbStampTextSize] = {};
        char time[CdbStampTextSize] = {};
        EXPECT_EQ(CdbOk, Cdb.GetStamp(handle, date, time));
        EXPECT_EQ(CdbOk, Cdb.Close(handle));
        return std::string(date) + " " + time;
    };
    Fixture.Stamp(2025, 11, 7, 23, 5, 9);
    EXPECT_EQ(stampOf(OpenWritten()), "11/07/25 23:05:09");
    // Writing and opening the same content again must give the same answer as the first time.
    EXPECT_EQ(stampOf(OpenWritten()), "11/07/25 23:05:09");
    Fixture.Stamp(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(stampOf(OpenWritten()), "01/02/26 03:04:05");

    Fixture.AddObject(category::NumericVariables, "Flow", 3);
    const std::int32_t handle = OpenWritten();
    std::int32_t count = 0;
    EXPECT_EQ(CdbOk, Cdb.Count(handle, category::NumericVariables, &count));
    // The fixture keeps what was added before, so the file now holds both "Speed" and "Flow".
    EXPECT_EQ(count, 2);
    EXPECT_EQ(CdbOk, Cdb.Close(handle));

    // Replaces the good file of the same name. An answer kept from the earlier opens would show
    // here as a success.
    Fixture.WriteDamagedIn(Folder.Path(), "Plant", StrategyDamage::BadMagic);
    std::int32_t refused = 0;
    EXPECT_EQ(CdbMalformed, Cdb.Open(&refused, Directory().c_str(), "Plant", 0));
    // The damage was only in the written file; the fixture is whole, so writing it once more makes
    // the database open again with its last stamp.
    EXPECT_EQ(stampOf(OpenWritten()), "01/02/26 03:04:05");
    // WriteIn returns the path of the file it wrote, which is used here to delete it. Windows
    // refuses to delete a file that is held open without delete sharing, so every handle is closed
    // by now.
    ASSERT_TRUE(DeleteFileA(Fixture.WriteIn(Folder.Path(), "Plant").c_str()));
    EXPECT_EQ(CdbCannotOpen, Cdb.Open(&refused, Directory().c_str(), "Plant", 0));
}

TEST_P(StrategyDbLibrary, AFileThatIsNotThereOrHasTheOtherExtensionDoesNotOpen)
{
    // Writes a well-formed file of the opposite kind. "Other" therefore exists in the folder, but
    // not under the extension this library looks for, and is answered just like "Missing".
    StrategyFixture other(GetParam() == StrategyLibrary::Vantik ? StrategyLibrary::Pel
                                                                : StrategyLibrary::Vantik);
    other.WriteIn(Folder.Path(), "Other");
    for (const char* name : {"Missing", "Other"}) {
        std::int32_t handle = 5;
        EXPECT_EQ(CdbCannotOpen, Cdb.Open(&handle, Directory().c_str(), name, 0)) << name;
        EXPECT_EQ(CdbNoHandle, handle);
    }
}

// After a successful close, the same number must be refused by the calls that take a handle,
// including a second close.
TEST_P(StrategyDbLibrary, AClosedHandleIsNoLongerServed)
{
    Fixture.AddController("PLANT");
    const std::int32_t handle = OpenWritten();
    ASSERT_EQ(CdbOk, Cdb.Close(handle));

    char text[CdbVersionTextSize];
    char time[CdbStampTextSize];
    std::int32_t count = 0;
    EXPECT_EQ(CdbBadHandle, Cdb.Close(handle));
    EXPECT_EQ(CdbBadHandle, Cdb.GetVersion(handle, text));
    EXPECT_EQ(CdbBadHandle, Cdb.GetStamp(handle, text, time));
    EXPECT_EQ(CdbBadHandle, Cdb.GetControllerCount(handle, &count));
    EXPECT_EQ(CdbBadHandle, Cdb.Count(handle, category::Charts, &count));
    // On an open handle this request for zero records succeeds, so the answer can come only from
    // the handle.
    EXPECT_EQ(CdbBadHandle, Cdb.Fetch(handle, category::Charts, 0, 0, nullptr));
    EXPECT_EQ(CdbBadHandle, Cdb.Close(CdbNoHandle));
}

TEST_P(StrategyDbLibrary, RefusesMissingOutputsAndReservedWords)
{
    Fixture.WriteIn(Folder.Path(), "Plant");
    EXPECT_EQ(CdbBadArgument, Cdb.Open(nullptr, Directory().c_str(), "Plant", 0));
    std::int32_t handle = 5;
    // The last argument of CdbOpen must be 0. As with a broken file, the refusal also resets the
    // caller's handle.
    EXPECT_EQ(CdbBadArgument, Cdb.Open(&handle, Directory().c_str(), "Plant", 1));
    EXPECT_EQ(CdbNoHandle, handle);
    EXPECT_EQ(CdbBadArgument, Cdb.Open(&handle, nullptr, "Plant", 0));

    handle = OpenWritten();
    char text[CdbStampTextSize];
    std::int32_t count = 0;
    EXPECT_EQ(CdbBadArgument, Cdb.GetVersion(handle, nullptr));
    EXPECT_EQ(CdbBadArgument, Cdb.GetStamp(handle, text, nullptr));
    EXPECT_EQ(CdbBadArgument, Cdb.GetControllerCount(handle, nullptr));
    EXPECT_EQ(CdbBadArgument, Cdb.GetAllControllers(handle, -1, text));
    EXPECT_EQ(CdbBadArgument, Cdb.Count(handle, category::Charts, nullptr));
    EXPECT_EQ(CdbBadArgument, Cdb.Fetch(handle, category::Charts, -1, 0, text));
    // The category is empty, so one record would also be out of range; the null buffer is reported
    // first. With a valid buffer the same request answers CdbOutOfRange, and with zero records a
    // null buffer is accepted.
    EXPECT_EQ(CdbBadArgument, Cdb.Fetch(handle, category::Charts, 0, 1, nullptr));
    // The refused calls above leave the handle usable.
    EXPECT_EQ(CdbOk, Cdb.Count(handle, category::Charts, &count));
    EXPECT_EQ(CdbOk, Cdb.Close(handle));
}

// Opens one file CdbMaxOpen times, which must succeed each time, and expects the next open to be
// refused without a handle. Closing each collected handle once also proves them distinct, since a
// repeated number would be refused the second time.
TEST_P(StrategyDbLibrary, KeepsABoundedNumberOfDatabasesOpen)
{
    Fixture.WriteIn(Folder.Path(), "Plant");
    std::vector<std::int32_t> handles;
    for (int i = 0; i < CdbMaxOpen; ++i) {
        std::int32_t handle = 0;
        ASSERT_EQ(CdbOk, Cdb.Open(&handle, Directory().c_str(), "Plant", 0));
        handles.push_back(handle);
    }
    std::int32_t handle = 0;
    EXPECT_EQ(CdbTooManyOpen, Cdb.Open(&handle, Directory().c_str(), "Plant", 0));
    EXPECT_EQ(CdbNoHandle, handle);
    for (std::int32_t open : handles)
        EXPECT_EQ(CdbOk, Cdb.Close(open));
}

// The format as documented, byte by byte: a stamp of 01/02/2026 03:04:05,
// version "R9", no controllers and one category (selectors 1 to 5) of one
// 55-byte record named "T1" with object id 9.
std::vector<unsigned char> DocumentedFile()
{
    // Numbers are stored low byte first: 0xEA, 0x07 is 0x07EA, the year 2026. Month, day, hour,
    // minute and second follow as two-byte values.
    std::vector<unsigned char> bytes = {'D',  'S',  'K', 'S', 'T', 'R', 'A', 'T', 1, 0, 0, 0,
                                        0xEA, 0x07, 1,   0,   2,   0,   3,   0,   4, 0, 5, 0};
    // The version takes 64 bytes whatever its length, with zeros after the text.
    std::vector<unsigned char> version(64, 0);
    version[0] = 'R';
    version[1] = '9';
    bytes.insert(bytes.end(), version.begin(), version.end());
    // Two four-byte counts: no controllers, one category.
    const unsigned char counts[] = {0, 0, 0, 0, 1, 0, 0, 0};
    // Seven four-byte values: the selectors 1 to 5, the record size 55 and the record count 1.
    const unsigned char category[] = {1, 0, 0, 0, 2, 0, 0,  0, 3, 0, 0, 0, 4, 0,
                                      0, 0, 5, 0, 0, 0, 55, 0, 0, 0, 1, 0, 0, 0};
    bytes.insert(bytes.end(), std::begin(counts), std::end(counts));
    bytes.insert(bytes.end(), std::begin(category), std::end(category));
    std::vector<unsigned char> record(55, 0);
    record[0] = 'T';
    record[1] = '1';
    // The object id starts at byte 51 of the record, after the name.
    record[51] = 9;
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// Compares the fixture's output with the hand-written bytes. The next test gives those same bytes
// to the library, so the two can't merely agree with each other on a wrong format.
TEST(StrategyFile, TheFixtureWritesTheDocumentedBytes)
{
    const StrategySelectors selectors{1, 2, 3, 4, 5};
    StrategyFixture fixture(StrategyLibrary::Pel);
    // These selectors are made up for the test, so the category and its record size of 55 are
    // declared before an object is added.
    fixture.Version("R9").AddCategory(selectors, 55).AddObject(selectors, "T1", 9);
    EXPECT_EQ(DocumentedFile(), fixture.Bytes());
}

TEST(StrategyFile, TheLibraryReadsTheDocumentedBytes)
{
    TempFolder folder("StrategyFileDocumented");
    // Writes the bytes directly, without the fixture's own encoder. The extension is the one the
    // five-word library opens.
    StrategyFixture::WriteFile(folder.In("Plant.idb"), DocumentedFile());
    Library cdb(StrategyLibrary::Pel);
    std::int32_t handle = 0;
    ASSERT_EQ(CdbOk, cdb.Open(&handle, (folder.Path() + "\\").c_str(), "Plant", 0));
    char date[CdbStampTextSize] = {};
    char time[CdbStampTextSize] = {};
    char version[CdbVersionTextSize] = {};
    ASSERT_EQ(CdbOk, cdb.GetStamp(handle, date, time));
    ASSERT_EQ(CdbOk, cdb.GetVersion(handle, version));
    EXPECT_STREQ("01/02/26", date);
    EXPECT_STREQ("03:04:05", time);
    EXPECT_STREQ("R9", version);
    std::int32_t count = 0;
    ASSERT_EQ(CdbOk, cdb.Count(handle, {1, 2, 3, 4, 5}, &count));
    ASSERT_EQ(1, count);
    std::vector<unsigned char> record(55);
    ASSERT_EQ(CdbOk, cdb.Fetch(handle, {1, 2, 3, 4, 5}, 0, 1, record.data()));
    const std::vector<unsigned char> bytes = DocumentedFile();
    // The single record ends the file, so it must equal the last 55 bytes.
    EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.end() - 55));
    EXPECT_EQ(CdbOk, cdb.Close(handle));
}

// PelCdb.dll as the program links it: by ordinal.
TEST(PelCdbOrdinals, AreTheCloseCountAndFetchOfTheNamedEntryPoints)
{
    // Finds the module only if it's already loaded in the process, and takes no reference, so
    // there is nothing to free.
    const HMODULE library = GetModuleHandleA("PelCdb.dll");
    ASSERT_NE(nullptr, library);
    const struct {
        int Ordinal;
        const char* Name;
    } cases[] = {{6, "CdbClose"}, {13, "CdbGetObjectCount"}, {14, "CdbGetAllObjects"}};
    // MAKEINTRESOURCEA passes the number in place of a name pointer, which makes GetProcAddress
    // look up by ordinal. Both lookups must lead to the same address.
    for (const auto& entry : cases)
        EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(library, entry.Name)),
                  reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(entry.Ordinal))))
            << entry.Ordinal;
}

// Opens through the named CdbOpen and then counts, fetches and closes through the linked
// functions. A handle from one way in has to be valid for the other.
TEST(PelCdbOrdinals, CountFetchAndCloseADatabaseOpenedByName)
{
    TempFolder folder("PelCdbOrdinals");
    StrategyFixture fixture(StrategyLibrary::Pel);
    const StrategyRecord& point = fixture.AddObject(category::DigitalPoints, "Pump", 3);
    fixture.WriteIn(folder.Path(), "Plant");
    const CdbOpenFn open = LibraryFunction<CdbOpenFn>(GetModuleHandleA("PelCdb.dll"), "CdbOpen");
    std::int32_t handle = 0;
    ASSERT_EQ(CdbOk, open(&handle, (folder.Path() + "\\").c_str(), "Plant", 0));

    const StrategySelectors& s = category::DigitalPoints;
    std::int32_t count = 0;
    ASSERT_EQ(CdbOk, PelCdbGetObjectCount(handle, s[0], s[1], s[2], s[3], s[4], 0, &count));
    ASSERT_EQ(1, count);
    std::vector<unsigned char> record(point.Size());
    ASSERT_EQ(CdbOk,
              PelCdbGetAllObjects(handle, s[0], s[1], s[2], s[3], s[4], 0, 1, record.data()));
    EXPECT_EQ(point.Bytes(), record);
    EXPECT_EQ(CdbOk, PelCdbClose(handle));
    // The second close is refused, so the first one did release the handle.
    EXPECT_EQ(CdbBadHandle, PelCdbClose(handle));
}

// Reads the version text in two ways, from the loaded module and from its file on disk, and
// expects the same release from both.
TEST(PelCdbVersion, IsReleaseTenFiveB)
{
    char text[16] = {};
    GetModuleVersionText(text, "PelCdb.dll");
    EXPECT_STREQ("R10.5b", text);

    char path[MAX_PATH] = {};
    ASSERT_NE(0u, GetModuleFileNameA(GetModuleHandleA("PelCdb.dll"), path, MAX_PATH));
    std::string folder = path;
    // Keeps the path up to and including the last backslash, since the file name is passed
    // separately: "C:\bin\PelCdb.dll" becomes "C:\bin\".
    folder.resize(folder.find_last_of('\\') + 1);
    char* fileVersion = nullptr;
    ASSERT_NE(0, GetFileVersionText(folder.c_str(), "PelCdb.dll", &fileVersion));
    EXPECT_STREQ("R10.5b", fileVersion);
    // The text was allocated for the caller as an array, so it's released with delete[].
    delete[] fileVersion;
}

} // namespace
