// The gateway to the strategy-database library: the library by the
// extension's first letter, one database at a time, both selector forms.

#include "tags/StrategyDb.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "project/MMIProject.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::Narrow;
using testing_support::StrategyDamage;
using testing_support::StrategyFixture;
using testing_support::StrategyLibrary;
using testing_support::StrategyRecord;
using testing_support::TempFolder;
namespace category = testing_support::strategy_category;

namespace {

// Exercises the gateway that picks one of two strategy-database libraries, remembers the open
// database and passes calls on to the library. Its state is one record for the whole process,
// reached through StrategyDbInstance(), so the fixture clears it before and after each test. Most
// tests write a strategy file into a temporary folder, open it through the gateway and compare the
// answers with what was written. Some also keep the library's own close function, to ask the
// library directly whether a handle is still open. The last test needs a process that cannot find
// one library, so it runs a copy of this program in another folder.
class StrategyDbGateway : public testing::Test {
  protected:
    StrategyDbGateway() : Folder("StrategyDbGateway")
    {
        // Release has to come first: Reset only forgets the handle, and a database still open
        // would stay open in the library with no way to close it through the gateway.
        StrategyDbRelease();
        StrategyDbReset();
    }
    ~StrategyDbGateway() override
    {
        // The destructor body runs before Folder is destroyed, so the database is closed before
        // its folder is removed.
        StrategyDbRelease();
        StrategyDbReset();
    }

    std::string Directory() const { return Folder.Path() + "\\"; }

    // Opens the strategy file of that name through the gateway.
    std::int16_t Open(const std::string& fileName, std::int32_t& handle)
    {
        const daskel::TFile file(Folder.In(fileName).c_str());
        // "Plant.idb" gives "Plant". For a name without a dot find_last_of answers npos, and
        // substr then takes the whole name.
        const std::string base = fileName.substr(0, fileName.find_last_of('.'));
        // The base name has lost its extension, so the file is what tells the gateway which
        // library to take.
        return StrategyDbOpen(&handle, Directory().c_str(), base.c_str(), 0, file);
    }

    std::int32_t OpenWritten(const StrategyFixture& fixture, const std::string& base)
    {
        fixture.WriteIn(Folder.Path(), base);
        std::int32_t handle = CdbNoHandle;
        // An EXPECT and not an ASSERT, because a fatal assertion can only be used in a function
        // that returns void.
        EXPECT_EQ(0, Open(base + fixture.Extension(), handle));
        return handle;
    }

    static std::string Version()
    {
        // A failed call becomes a text of its own, so a comparison with the expected version fails
        // visibly.
        char text[CdbVersionTextSize] = {};
        return StrategyDbGetVersion(text) == 0 ? text : "(failed)";
    }

    TempFolder Folder;
};

TEST_F(StrategyDbGateway, OtherExtensionsNeverReachALibrary)
{
    for (const char* name : {"Plant.gml", "Plant.GML", "Plant.txt", "Plant.TXT", "Plant"}) {
        // 12 is a marker: a refused open must still overwrite it with CdbNoHandle.
        std::int32_t handle = 12;
        EXPECT_EQ(-1, Open(name, handle)) << name;
        EXPECT_EQ(CdbNoHandle, handle) << name;
        EXPECT_EQ(nullptr, StrategyDbInstance().Library) << name;
        EXPECT_EQ(CdbNoHandle, StrategyDbInstance().DbHandle) << name;
    }
}

TEST_F(StrategyDbGateway, NoDirectoryAndNoNameDoesNothing)
{
    StrategyFixture fixture(StrategyLibrary::Pel);
    const std::int32_t open = OpenWritten(fixture, "Plant");
    std::int32_t handle = 12;
    // With neither a directory nor a name the call answers 0 and touches nothing: the marker 12
    // stays and the open database is not closed, as it would be by a real open.
    EXPECT_EQ(0, StrategyDbOpen(&handle, nullptr, nullptr, 0, daskel::TFile("C:\\x.idb")));
    EXPECT_EQ(12, handle);
    EXPECT_EQ(open, StrategyDbInstance().DbHandle);
}

TEST_F(StrategyDbGateway, PicksTheLibraryByTheExtensionsFirstLetter)
{
    const struct {
        const char* Extension;
        StrategyLibrary Library;
        const char* Module;
    } cases[] = {
        {".cdb", StrategyLibrary::Vantik, "VantikCdb.dll"},
        {".CDB", StrategyLibrary::Vantik, "VantikCdb.dll"},
        {".idb", StrategyLibrary::Pel, "PelCdb.dll"},
        {".IDB", StrategyLibrary::Pel, "PelCdb.dll"},
    };
    for (const auto& entry : cases) {
        StrategyFixture fixture(entry.Library);
        // The module's name serves as the version text, so Version() shows which library answered.
        fixture.Version(entry.Module);
        // The file gets the fixture's extension and is opened with the row's. Windows ignores case
        // in file names, so both spellings find it.
        fixture.WriteIn(Folder.Path(), "Plant");
        std::int32_t handle = CdbNoHandle;
        ASSERT_EQ(0, Open(std::string("Plant") + entry.Extension, handle)) << entry.Extension;
        EXPECT_NE(CdbNoHandle, handle);
        EXPECT_EQ(handle, StrategyDbInstance().DbHandle);
        // GetModuleHandleA loads nothing; it answers null for a module that is not loaded, which
        // is also what the check after the close relies on.
        EXPECT_EQ(GetModuleHandleA(entry.Module), StrategyDbInstance().Library);
        EXPECT_EQ(entry.Library == StrategyLibrary::Vantik, StrategyDbIsTypeC());
        EXPECT_EQ(entry.Module, Version());

        // The close forgets the library but leaves it loaded.
        EXPECT_EQ(0, StrategyDbClose(handle));
        EXPECT_EQ(nullptr, StrategyDbInstance().Library);
        EXPECT_EQ(CdbNoHandle, StrategyDbInstance().DbHandle);
        EXPECT_FALSE(StrategyDbIsTypeC());
        EXPECT_NE(nullptr, GetModuleHandleA(entry.Module));
    }
}

TEST_F(StrategyDbGateway, ServesTheOpenDatabaseInTheFormOfItsLibrary)
{
    for (StrategyLibrary library : {StrategyLibrary::Vantik, StrategyLibrary::Pel}) {
        StrategyFixture fixture(library);
        fixture.Stamp(2024, 2, 29, 13, 45, 0);
        fixture.AddController("PLANT");
        fixture.AddController("MIXER");
        const StrategyRecord& unit = fixture.AddObject(category::IoUnits, "Rack1", 8);
        OpenWritten(fixture, "Plant");

        char date[CdbStampTextSize] = {};
        char time[CdbStampTextSize] = {};
        ASSERT_EQ(0, StrategyDbGetDateTimeStamp(date, time));
        EXPECT_STREQ("02/29/24", date);
        EXPECT_STREQ("13:45:00", time);

        std::int32_t count = 0;
        ASSERT_EQ(0, StrategyDbGetControllerCount(&count));
        ASSERT_EQ(2, count);
        // The caller supplies the buffer, so the count is asked for first. The records follow one
        // another at a fixed size, and the second controller's name starts exactly one record size
        // in.
        std::vector<char> controllers(2 * CdbControllerRecordSize);
        ASSERT_EQ(0, StrategyDbGetAllControllers(2, controllers.data()));
        EXPECT_STREQ("MIXER", controllers.data() + CdbControllerRecordSize);

        const auto& s = category::IoUnits;
        std::vector<unsigned char> record(unit.Size());
        // The .cdb library takes four selector numbers and the .idb library five.
        // StrategyDbIsTypeC tells which form the open database needs.
        if (StrategyDbIsTypeC()) {
            ASSERT_EQ(0, StrategyDbGetObjectCount4(s[0], s[1], s[2], s[3], 0, &count));
            ASSERT_EQ(1, count);
            ASSERT_EQ(0, StrategyDbGetAllObjects4(s[0], s[1], s[2], s[3], 0, 1, record.data()));
        } else {
            ASSERT_EQ(0, StrategyDbGetObjectCount(s[0], s[1], s[2], s[3], s[4], 0, &count));
            ASSERT_EQ(1, count);
            ASSERT_EQ(0,
                      StrategyDbGetAllObjects(s[0], s[1], s[2], s[3], s[4], 0, 1, record.data()));
        }
        // Compares the whole record byte for byte, so the gateway must hand it through unchanged.
        EXPECT_EQ(unit.Bytes(), record);
        EXPECT_EQ(0, StrategyDbClose(StrategyDbInstance().DbHandle));
    }
}

TEST_F(StrategyDbGateway, AStaleHandleIsRefusedAndTheOpenDatabaseStays)
{
    StrategyFixture first(StrategyLibrary::Pel);
    first.Version("first");
    const std::int32_t stale = OpenWritten(first, "First");
    ASSERT_EQ(0, StrategyDbClose(stale));
    StrategyFixture second(StrategyLibrary::Pel);
    second.Version("second");
    const std::int32_t open = OpenWritten(second, "Second");
    // The test rests on this: with the same number for both, the old handle could not be told from
    // the open one.
    ASSERT_NE(stale, open);

    MessageBoxRecorder boxes;
    // The gateway compares the handle with its own and refuses a different one with a box before
    // anything is closed.
    EXPECT_EQ(-1, StrategyDbClose(stale));
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ("Database handle mismatch", Narrow(boxes.Calls()[0].Text));
    EXPECT_EQ("CdbClose", Narrow(boxes.Calls()[0].Caption));
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), boxes.Calls()[0].Flags & MB_ICONMASK);

    EXPECT_EQ(open, StrategyDbInstance().DbHandle);
    EXPECT_EQ("second", Version());
    EXPECT_EQ(0, StrategyDbClose(open));
}

TEST_F(StrategyDbGateway, OpeningAnotherDatabaseClosesTheOpenOne)
{
    StrategyFixture fixture(StrategyLibrary::Pel);
    const std::int32_t first = OpenWritten(fixture, "First");
    const std::int32_t second = OpenWritten(fixture, "Second");
    EXPECT_EQ(second, StrategyDbInstance().DbHandle);
    // The library no longer knows the first handle.
    const auto libraryClose = StrategyDbInstance().FnClose;
    // Asks the library directly, because the gateway would refuse the old handle by its own check
    // and prove nothing about the library.
    EXPECT_EQ(CdbBadHandle, libraryClose(first));
    EXPECT_EQ(0, StrategyDbClose(second));
}

TEST_F(StrategyDbGateway, AFailedOpenAnswersTheLibrarysStatus)
{
    const struct {
        const char* Name;
        std::int16_t Status;
    } cases[] = {{"Missing.idb", CdbCannotOpen},
                 {"Broken.idb", CdbMalformed},
                 {"Missing.cdb", CdbCannotOpen},
                 {"Broken.cdb", CdbMalformed}};
    // Each library gets a damaged file of its own kind, and both must answer CdbMalformed. The
    // "Missing" files are never written.
    StrategyFixture(StrategyLibrary::Pel)
        .WriteDamagedIn(Folder.Path(), "Broken", StrategyDamage::RecordCountBeyondFile);
    StrategyFixture(StrategyLibrary::Vantik)
        .WriteDamagedIn(Folder.Path(), "Broken", StrategyDamage::CutInRecords);
    for (const auto& entry : cases) {
        std::int32_t handle = 12;
        // The status is the library's own, whereas the gateway answers -1 when it cannot reach a
        // library at all.
        EXPECT_EQ(entry.Status, Open(entry.Name, handle)) << entry.Name;
        EXPECT_EQ(CdbNoHandle, handle) << entry.Name;
        EXPECT_EQ(CdbNoHandle, StrategyDbInstance().DbHandle) << entry.Name;
        // The library stays known until the close, which it refuses.
        EXPECT_NE(nullptr, StrategyDbInstance().Library) << entry.Name;
        // The failed open left CdbNoHandle on both sides, so the handles match and the close
        // reaches the library, which refuses it. The gateway forgets the library all the same.
        EXPECT_EQ(CdbBadHandle, StrategyDbClose(handle)) << entry.Name;
        EXPECT_EQ(nullptr, StrategyDbInstance().Library) << entry.Name;
    }
}

TEST_F(StrategyDbGateway, WithoutALibraryEveryCallFails)
{
    char text[CdbVersionTextSize];
    char time[CdbStampTextSize];
    std::int32_t count = 0;
    // CdbNoHandle equals the handle the gateway holds, but without a library the close still
    // fails, here with -1 and not with the library's CdbBadHandle.
    EXPECT_EQ(-1, StrategyDbClose(CdbNoHandle));
    EXPECT_EQ(-1, StrategyDbGetVersion(text));
    EXPECT_EQ(-1, StrategyDbGetDateTimeStamp(text, time));
    EXPECT_EQ(-1, StrategyDbGetControllerCount(&count));
    EXPECT_EQ(-1, StrategyDbGetAllControllers(0, text));
    EXPECT_EQ(-1, StrategyDbGetObjectCount(0, 256, 0, 0, 0, 0, &count));
    EXPECT_EQ(-1, StrategyDbGetAllObjects(0, 256, 0, 0, 0, 0, 0, text));
    EXPECT_EQ(-1, StrategyDbGetObjectCount4(0, 256, 0, 0, 0, &count));
    EXPECT_EQ(-1, StrategyDbGetAllObjects4(0, 256, 0, 0, 0, 0, text));
}

TEST_F(StrategyDbGateway, ReleaseClosesTheOpenDatabase)
{
    StrategyFixture fixture(StrategyLibrary::Vantik);
    const std::int32_t handle = OpenWritten(fixture, "Plant");
    // Fetched before the release, which clears the record. The pointer can still be called
    // afterwards because the library stays loaded.
    const auto libraryClose = StrategyDbInstance().FnClose;
    StrategyDbRelease();
    EXPECT_EQ(CdbNoHandle, StrategyDbInstance().DbHandle);
    EXPECT_EQ(nullptr, StrategyDbInstance().Library);
    EXPECT_EQ(CdbBadHandle, libraryClose(handle));
}

TEST_F(StrategyDbGateway, AProjectReleasesTheDatabaseWhenItGoes)
{
    StrategyFixture fixture(StrategyLibrary::Pel);
    // Held by pointer so that the project can be ended while the database is open.
    auto project = std::make_unique<TMMIProject>();
    const std::int32_t handle = OpenWritten(fixture, "Plant");
    const auto libraryClose = StrategyDbInstance().FnClose;
    project.reset();
    EXPECT_EQ(CdbNoHandle, StrategyDbInstance().DbHandle);
    EXPECT_EQ(nullptr, StrategyDbInstance().Library);
    EXPECT_EQ(CdbBadHandle, libraryClose(handle));
}

TEST_F(StrategyDbGateway, ResetForgetsEverything)
{
    StrategyFixture fixture(StrategyLibrary::Vantik);
    const std::int32_t handle = OpenWritten(fixture, "Plant");
    const auto libraryClose = StrategyDbInstance().FnClose;
    StrategyDbReset();
    const TStrategyDb& db = StrategyDbInstance();
    EXPECT_EQ(nullptr, db.Library);
    EXPECT_EQ(CdbNoHandle, db.DbHandle);
    EXPECT_EQ(0, db.IsTypeC);
    EXPECT_EQ(nullptr, db.FnOpen);
    EXPECT_EQ(nullptr, db.FnGetAllObjects4);
    EXPECT_EQ(nullptr, db.FnGetAllControllers);
    // CdbOk shows that Reset left the database open in the library. This call also closes it,
    // which the gateway can no longer do since it has lost the handle.
    EXPECT_EQ(CdbOk, libraryClose(handle));
}

// VantikCdb.dll missing: this test program runs again, as a copy in a folder
// of its own with every library beside it but that one.
constexpr const char* WithoutVantikCdb = "DASKEL_WITHOUT_VANTIKCDB";

// Runs in the copied program only. The box count must equal the attempt number, so each attempt
// tries to load the library anew and shows exactly one box.
void ExpectTheMissingLibrarysMessageOncePerAttempt()
{
    MessageBoxRecorder boxes;
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        std::int32_t handle = 12;
        // The file need not exist, because loading the library fails before a database would be
        // opened.
        const daskel::TFile file("C:\\Plant.cdb");
        EXPECT_EQ(-1, StrategyDbOpen(&handle, "C:\\", "Plant", 0, file));
        ASSERT_EQ(attempt, boxes.Calls().size());
        const TMessageBoxCall& box = boxes.Calls().back();
        EXPECT_EQ("Unable to load VantikCdb.dll", Narrow(box.Text));
        EXPECT_EQ(ApplicationName(), Narrow(box.Caption));
        EXPECT_EQ(static_cast<UINT>(MB_ICONSTOP), box.Flags & MB_ICONMASK);
        EXPECT_EQ(nullptr, StrategyDbInstance().Library);
    }
}

TEST(StrategyDbMissingLibrary, ShowsItsMessageOncePerAttempt)
{
    // Without a buffer the call answers the size needed, 2 for "1" with its NUL, or 0 if the
    // variable is not set. The same test thus starts the copy in one process and does the check in
    // the other; without this branch each copy would start a further one.
    if (GetEnvironmentVariableA(WithoutVantikCdb, nullptr, 0) != 0) {
        ExpectTheMissingLibrarysMessageOncePerAttempt();
        return;
    }
    TempFolder folder("StrategyDbMissingLibrary");
    char program[MAX_PATH] = {};
    ASSERT_NE(0u, GetModuleFileNameA(nullptr, program, MAX_PATH));
    const std::string path = program;
    // The + 1 keeps the backslash, so what follows directory.size() in the path is the bare
    // program name.
    const std::string directory = path.substr(0, path.find_last_of('\\') + 1);
    const std::string copy = folder.In(path.substr(directory.size()));
    ASSERT_TRUE(CopyFileA(program, copy.c_str(), TRUE));
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((directory + "*.dll").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    do {
        // Compared without regard to case, as Windows does with file names; otherwise another
        // spelling would bring the library along.
        if (lstrcmpiA(found.cFileName, "VantikCdb.dll") != 0) {
            EXPECT_TRUE(CopyFileA((directory + found.cFileName).c_str(),
                                  folder.In(found.cFileName).c_str(), TRUE))
                << found.cFileName;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);

    // The filter limits the copy to this one test, so its exit code speaks for nothing else.
    std::string command =
        "\"" + copy + "\" --gtest_filter=StrategyDbMissingLibrary.ShowsItsMessageOncePerAttempt";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The copy inherits this process's environment, since CreateProcessA gets no other, so the
    // variable has to be set before the start.
    SetEnvironmentVariableA(WithoutVantikCdb, "1");
    // The new folder is also the copy's current directory, so the library is not found through the
    // directory this program was started in.
    const BOOL started = CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, folder.Path().c_str(), &startup, &process);
    // Removed before the start is asserted: a failed ASSERT returns at once, and the variable
    // would send a repeated run in this process down the copy's branch.
    SetEnvironmentVariableA(WithoutVantikCdb, nullptr);
    ASSERT_TRUE(started);
    if (WaitForSingleObject(process.hProcess, 50000) != WAIT_OBJECT_0) {
        // Records the failure without returning, so the process is still ended and its handles are
        // closed.
        ADD_FAILURE() << "the copy did not end";
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess only starts the ending. Waiting for it lets go of the copied files
        // before the folder is removed.
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    // Starts at 1, so the check fails even if the exit code cannot be read.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(0u, exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace
