/*
 * Checks how a strategy file's time stamp is kept in an INI file, one section per engine, with
 * keys that start with a prefix and the strategy file's base name. The tests build a file object
 * with a chosen stamp, let a TINIFileManager write it, then look at the raw section or read the
 * stamp back. Reading depends on the same engine, prefix and file name as writing. All managers of
 * one test share the fixture's temporary INI file.
 */
#include "foundation/text/StrategyStamp.h"

#include "StampTitle.h"
#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"

#include "support/TempFiles.h"
#include "support/TimeStamps.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::MakeStamp;

namespace {

// The order is month, day, year, hour, minute, second, hundredths. The time is 8 * 3600 + 15 * 60
// + 30 = 29730 seconds, which with 42 hundredths makes the 29730420 milliseconds expected in
// FileTimeMS.
const TTimeDate Sample = MakeStamp(3, 5, 2026, 8, 15, 30, 42);

std::unique_ptr<daskel::TFile> StrategyFile(const char* path, const TTimeDate& stamp = Sample)
{
    auto file = std::make_unique<daskel::TFile>(path);
    file->SetTimeDate(stamp);
    return file;
}

// An INI file of its own in the temporary folder, removed at the end.
class StrategyStamp : public ::testing::Test {
  protected:
    TINIFileManager Manager(const char* prefix, const daskel::TFile& strategy) const
    {
        return TINIFileManager(prefix, &strategy, Ini.Name().c_str(), IDS_TEST_STAMP_TITLE);
    }

    // The "key=value" lines of a section, in file order.
    std::vector<std::string> Section(const char* section) const
    {
        // Windows fills the buffer with zero-terminated lines one after another and returns their
        // length without the final extra zero. A section that does not exist gives length 0 and so
        // an empty list.
        std::vector<char> buffer(4096);
        const DWORD length = GetPrivateProfileSectionA(
            section, buffer.data(), static_cast<DWORD>(buffer.size()), Ini.Name().c_str());
        std::vector<std::string> lines;
        // The step runs after the body, so lines.back() is the line just added; its size plus one
        // skips the terminating zero.
        for (DWORD i = 0; i < length; i += static_cast<DWORD>(lines.back().size()) + 1)
            lines.emplace_back(buffer.data() + i);
        return lines;
    }

    // Puts a single key in place without WriteStamp, so that a test can leave a section half
    // filled.
    void WriteValue(const char* section, const char* key, const char* value) const
    {
        WritePrivateProfileStringA(section, key, value, Ini.Name().c_str());
    }

    testing_support::TempFile Ini;
};

TEST_F(StrategyStamp, WritesTheTitleAndTheEngineSection)
{
    const auto strategy = StrategyFile("C:\\Strategies\\Pump.idb");
    Manager("Main", *strategy).WriteStamp("CE1");
    EXPECT_EQ(Section("About This File:"), std::vector<std::string>{"Title=Strategy File Stamps"});
    // The date as log dates print it with the default options: year first,
    // month before day.
    const std::vector<std::string> expected = {
        "Name=CE1",
        "Main:Pump.FileTime=08:15:30",
        "Main:Pump.FileTimeMS=29730420",
        "Main:Pump.FileDate=2026/03/05",
        "Main:Pump.FileDateAsJulian=2461105",
    };
    EXPECT_EQ(Section("ControllerInfo - CE1"), expected);
}

// A strategy file's stamp from the clock holds years since 1900: the date
// text prints the full year, the Julian day is that of the stored fields, and
// both read back to the same stamp.
TEST_F(StrategyStamp, ClockStampPrintsTheFullYearAndKeepsItsStoredJulianDay)
{
    const TTimeDate clockStamp = MakeStamp(3, 5, 126, 8, 15, 30, 42);
    TINIFileManager manager =
        Manager("Main", *StrategyFile("C:\\Strategies\\Pump.idb", clockStamp));
    manager.WriteStamp("CE1");
    const std::vector<std::string> section = Section("ControllerInfo - CE1");
    ASSERT_EQ(section.size(), 5u);
    EXPECT_EQ(section[3], "Main:Pump.FileDate=2026/03/05");
    EXPECT_EQ(section[4], "Main:Pump.FileDateAsJulian=1767144");
    TTimeDate read = Sample;
    // Getting 126 back shows that the date is read from the Julian day: the FileDate text says
    // 2026 and would give another year.
    EXPECT_TRUE(manager.ReadStamp("CE1", &read));
    EXPECT_TRUE(read.IsEqual(clockStamp));
}

TEST_F(StrategyStamp, KeyStemsOfPrefixAndStrategyFileName)
{
    struct Case {
        const char* prefix;
        const char* strategy;
        const char* stem;
    };
    // A null, empty or blank prefix drops the colon along with the prefix. Only the last extension
    // is cut from the file name, so Pump.v2.idb keeps its "v2", and the stem ends in one dot with
    // or without an extension.
    const Case cases[] = {
        {"Main", "C:\\Strategies\\Pump.idb", "Main:Pump."},
        {"", "C:\\Strategies\\Pump.idb", "Pump."},
        {"   ", "C:\\Strategies\\Pump.idb", "Pump."},
        {nullptr, "C:\\Strategies\\Pump.idb", "Pump."},
        {nullptr, "C:\\Strategies\\Pump", "Pump."},
        {nullptr, "C:\\Strategies\\Pump.v2.idb", "Pump.v2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix != nullptr ? c.prefix : "(null)") + " " + c.strategy);
        // Without a fresh file the keys of the previous stem would stay in the section, and the
        // count of five below would fail.
        DeleteFileA(Ini.Name().c_str());
        Manager(c.prefix, *StrategyFile(c.strategy)).WriteStamp("CE1");
        const std::string stem = c.stem;
        const std::vector<std::string> section = Section("ControllerInfo - CE1");
        ASSERT_EQ(section.size(), 5u);
        EXPECT_EQ(section[1], stem + "FileTime=08:15:30");
        EXPECT_EQ(section[4], stem + "FileDateAsJulian=2461105");
    }
}

TEST_F(StrategyStamp, ReadsBackTheTimeToTheHundredthAndTheDate)
{
    // The later two stamps are the ends of the day: 86399990 milliseconds, and 0, which must count
    // as a stored value and not as a missing key.
    const std::vector<TTimeDate> stamps = {Sample, MakeStamp(12, 31, 1999, 23, 59, 59, 99),
                                           MakeStamp(1, 1, 2000, 0, 0, 0, 0)};
    for (const TTimeDate& stamp : stamps) {
        SCOPED_TRACE(stamp.GetJulianDay());
        TINIFileManager manager = Manager("Main", *StrategyFile("C:\\Strategies\\Pump.idb", stamp));
        manager.WriteStamp("CE1");
        // This differs from each stamp above in all seven fields, so a field that is not read back
        // shows up as unequal.
        TTimeDate read = MakeStamp(6, 6, 2006, 6, 6, 6, 6);
        EXPECT_TRUE(manager.ReadStamp("CE1", &read));
        EXPECT_TRUE(read.IsEqual(stamp));
    }
}

TEST_F(StrategyStamp, MissingKeysReadNothing)
{
    const auto strategy = StrategyFile("C:\\Strategies\\Pump.idb");
    TINIFileManager manager = Manager("Main", *strategy);
    // CE2 gets only the time and CE3 only the date, since a stamp needs both keys. CE4 is
    // complete, but under the prefix Main.
    WriteValue("ControllerInfo - CE2", "Main:Pump.FileTimeMS", "29730420");
    WriteValue("ControllerInfo - CE3", "Main:Pump.FileDateAsJulian", "2461105");
    manager.WriteStamp("CE4");
    const TTimeDate before = MakeStamp(6, 6, 2006, 6, 6, 6, 6);
    struct Case {
        const char* engine;
        const char* prefix;
    };
    const Case cases[] = {
        {"CE1", "Main"},  // no section
        {"CE2", "Main"},  // no Julian day
        {"CE3", "Main"},  // no milliseconds
        {"CE4", "Other"}, // keys of another prefix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        TTimeDate read = before;
        EXPECT_FALSE(Manager(c.prefix, *strategy).ReadStamp(c.engine, &read));
        // A failed read must leave the caller's stamp whole, even when one of the two keys was
        // found.
        EXPECT_TRUE(read.IsEqual(before));
    }
}

TEST_F(StrategyStamp, RemoveEngineDeletesOnlyItsSection)
{
    const auto strategy = StrategyFile("C:\\Strategies\\Pump.idb");
    TINIFileManager manager = Manager("Main", *strategy);
    manager.WriteStamp("CE1");
    manager.WriteStamp("CE2");

    // The whole file is compared, so removing an engine that is not there may not even add an
    // empty section.
    const std::string before = Ini.Read();
    manager.RemoveEngine("CE9");
    EXPECT_EQ(Ini.Read(), before);

    manager.RemoveEngine("CE1");
    EXPECT_TRUE(Section("ControllerInfo - CE1").empty());
    EXPECT_EQ(Section("ControllerInfo - CE2").size(), 5u);
    EXPECT_EQ(Section("About This File:").size(), 1u);
    TTimeDate read;
    EXPECT_FALSE(manager.ReadStamp("CE1", &read));
    EXPECT_TRUE(manager.ReadStamp("CE2", &read));
}

TEST(EngineAddressTable, FindsNoEngine)
{
    AddEngineAddress("CE1", 1, 10, 20, 0, "192.168.0.1", "192.168.0.2");
    EXPECT_EQ(GetEngineAddress("CE1"), nullptr);
    EXPECT_EQ(GetEngineSecondAddress("CE1"), nullptr);
    EXPECT_EQ(GetEngineFirstWord("CE1"), 0u);
    EXPECT_EQ(GetEngineSecondWordById(1), 0u);
    EXPECT_EQ(GetEngineAddress(nullptr), nullptr);
}

} // namespace
