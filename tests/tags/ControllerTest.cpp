// Control engines: names, the engine definition and its settings, the
// strategy file, copy and compare, report, INI form and stream record; and
// the equality of the run-time tags that subscriptions are keyed by.

#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "graphics/model/Graphic.h"
#include "owl/Except.h"
#include "platform/EngineDefs/EngineDefs.h"
#include "tags/Controller.h"
#include "tags/DrawWindowTag.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TimerTag.h"

#include "support/EngineDefinitions.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "tags/ProjectInFolder.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace {

class Controller : public testing::Test {
  protected:
    Controller() { SetFileVersion("A8.10a"); }
    // Writes through the global CurrentFileVersion, which EngineData consults as well as the
    // engine's own streaming. A test must therefore choose the version before it builds record
    // bytes, not just before it reads them.
    static void SetFileVersion(const char* version) { CurrentFileVersion->Assign(version, 0); }

    ProjectInFolder Project;
    TestEngines Engines;
};

TTimeDate Stamp(const char* date, const char* time)
{
    TTimeDate stamp;
    stamp.Parse(date, time);
    return stamp;
}

// Reads one int of the engine's raw definition block; offset counts bytes. The copy through memcpy
// avoids any demand on the alignment of that offset.
int DefinitionWord(const TController& engine, int offset)
{
    int word = 0;
    std::memcpy(&word, engine.GetDefinition() + offset, sizeof word);
    return word;
}

// Takes the text at a byte offset of the definition block up to its first zero byte, so it works
// for fields that hold a terminator, such as the primary address.
std::string DefinitionText(const TController& engine, int offset)
{
    return reinterpret_cast<const char*>(engine.GetDefinition() + offset);
}

// Collects the wide report in a buffer and narrows it, so that tests can compare it with plain
// string literals.
std::string Report(const TController& engine)
{
    THugeBufferW report(1024, 0);
    engine.AppendReport(report);
    return Narrow(report.GetText());
}

//
// Names
//

struct NameField {
    // Becomes the last part of the test name, so it must be unique among the values and hold
    // characters that googletest accepts in a name.
    const char* Name;
    bool (TController::*Set)(const char*);
    const char* (TController::*Get)() const;
};

// Runs one rule over both name fields through pointers to members. It does not derive from the
// Controller fixture, since setting and getting a name needs neither a project nor a file version.
class EngineNames : public testing::TestWithParam<NameField> {};

// A name that is too long is refused whole, not cut: after the attempt with 51 characters the
// earlier 50 are still there. Null is accepted and empties the field. Reading an INI file or a
// stream behaves differently and cuts the text to 50.
TEST_P(EngineNames, FiftyCharactersAreTakenAndFiftyOneRefused)
{
    const NameField& field = GetParam();
    TController engine;
    const std::string fifty(50, 'n');
    EXPECT_TRUE((engine.*field.Set)(fifty.c_str()));
    EXPECT_EQ(fifty, (engine.*field.Get)());
    EXPECT_FALSE((engine.*field.Set)((fifty + "x").c_str()));
    EXPECT_EQ(fifty, (engine.*field.Get)());
    EXPECT_TRUE((engine.*field.Set)(nullptr));
    EXPECT_STREQ("", (engine.*field.Get)());
}

INSTANTIATE_TEST_SUITE_P(
    Controller, EngineNames,
    testing::Values(NameField{"Name", &TController::SetName, &TController::GetName},
                    NameField{"SecondaryName", &TController::SetSecondaryName,
                              &TController::GetSecondaryName}),
    [](const testing::TestParamInfo<NameField>& info) { return info.param.Name; });

// The separator is an ampersand with two spaces on each side. It appears while a secondary name is
// set and goes away again when that name is emptied.
TEST_F(Controller, TheDisplayNameJoinsTheSecondaryEngine)
{
    TController engine;
    engine.SetName("North");
    EXPECT_STREQ("North", engine.GetDisplayName());
    engine.SetSecondaryName("South");
    EXPECT_STREQ("North  &  South", engine.GetDisplayName());
    engine.SetSecondaryName("");
    EXPECT_STREQ("North", engine.GetDisplayName());
}

// The two timeouts start out different: the engine's timeout is 0, while the default timeout is
// 30000. The list of dependent graphics is null, not empty, until a graphic is added.
TEST_F(Controller, ANewEngineHasTheDefaults)
{
    const TController engine;
    EXPECT_EQ(TController::NoId, engine.GetId());
    EXPECT_STREQ("", engine.GetStrategyFile()->GetPath());
    EXPECT_FALSE(engine.IsGml());
    EXPECT_FALSE(engine.IsDefinitionLoaded());
    EXPECT_FLOAT_EQ(30.0f, engine.GetEnableRetry());
    EXPECT_EQ(0, engine.GetTimeout());
    EXPECT_EQ(0, engine.GetRetries());
    EXPECT_EQ(30000, engine.GetDefaultTimeout());
    EXPECT_EQ(0, engine.GetStatus());
    EXPECT_EQ(nullptr, engine.GetDependentGraphics());
}

//
// The engine definition
//

TEST_F(Controller, WithoutADefinitionTheEngineAnswersItsOwnSettings)
{
    // Engines.Name() gives a name without a definition behind it, unlike Engines.Define(). The
    // getters then answer what the setters stored, and the fraction of 12.5 survives in the engine
    // although the definition word holds 12.
    TController engine;
    engine.SetName(Engines.Name().c_str());
    engine.SetTimeout(1500);
    engine.SetRetries(4);
    engine.SetDefaultTimeout(9000);
    engine.SetEnableRetry(12.5f);
    EXPECT_FALSE(engine.IsDefinitionLoaded());
    EXPECT_EQ(1500, engine.GetTimeout());
    EXPECT_EQ(4, engine.GetRetries());
    EXPECT_EQ(9000, engine.GetDefaultTimeout());
    EXPECT_FLOAT_EQ(12.5f, engine.GetEnableRetry());
    // The re-enable time goes into the definition's retry word, truncated.
    EXPECT_EQ(12, DefinitionWord(engine, EngineDefRetry));
}

// Once the definition is loaded it overrides the engine's own values: the default timeout of 9000
// reads as 2500 and the re-enable time of 12.5 as 3. The definition's single retry number, 3,
// answers both GetRetries and GetEnableRetry.
TEST_F(Controller, ALoadedDefinitionWins)
{
    TController engine;
    engine.SetName(Engines.Define("10.0.0.5", "10.0.0.6", 22001, 3, 2500).c_str());
    engine.SetDefaultTimeout(9000);
    engine.SetEnableRetry(12.5f);
    engine.LoadDefinition();
    EXPECT_TRUE(engine.IsDefinitionLoaded());
    EXPECT_EQ("10.0.0.5", DefinitionText(engine, EngineDefPrimaryAddress));
    EXPECT_EQ(2500, engine.GetTimeout());
    EXPECT_EQ(2500, engine.GetDefaultTimeout());
    EXPECT_EQ(3, engine.GetRetries());
    EXPECT_FLOAT_EQ(3.0f, engine.GetEnableRetry());
}

// While definitions are held, each engine's is read once by the holding
// thread: a change made meanwhile shows to other threads at once, and to
// the holding thread once the hold ends.
TEST_F(Controller, HeldDefinitionsAreReadOncePerEngine)
{
    TController engine;
    const std::string name = Engines.Define("10.0.0.5", "10.0.0.6", 22001, 3, 2500);
    engine.SetName(name.c_str());
    char address[32] = "";
    {
        // The inner block sets the length of the hold, which ends when this object is destroyed at
        // the closing brace.
        const TStrategyHold hold;
        // This first read must come before the change below, because it is the one whose result
        // the hold keeps. Without it the later read would be the first and would already find
        // 10.0.0.9.
        ASSERT_TRUE(engine.ReadPrimaryAddress(address, sizeof address, nullptr));
        WriteCDefEnet1Address(name.c_str(), "10.0.0.9");
        EXPECT_TRUE(engine.ReadPrimaryAddress(address, sizeof address, nullptr));
        EXPECT_STREQ("10.0.0.5", address);
        unsigned char record[EngineDefSize] = {};
        // The read runs on a second thread because the hold applies to the thread that took it.
        // Joining at once makes sure that the record is filled before it is compared.
        std::thread([&] { ReadEngineDefinition(name.c_str(), record); }).join();
        EXPECT_STREQ("10.0.0.9", reinterpret_cast<const char*>(record + EngineDefPrimaryAddress));
    }
    EXPECT_TRUE(engine.ReadPrimaryAddress(address, sizeof address, nullptr));
    EXPECT_STREQ("10.0.0.9", address);
}

// SetTimeout and SetRetries write through to the library under the engine's name, so the name has
// to be set first. The library's TimeOut entry is 1700 afterwards instead of the defined 2500, and
// Retry is 6 instead of 3.
TEST_F(Controller, SettersHandTheirValuesToTheDefinitionLibrary)
{
    TController engine;
    const std::string name = Engines.Define("10.0.0.5", "", 1, 3, 2500);
    engine.SetName(name.c_str());
    engine.SetTimeout(1700);
    engine.SetRetries(6);
    EXPECT_EQ(1700, TestEngines::Number(name, "TimeOut"));
    EXPECT_EQ(6, TestEngines::Number(name, "Retry"));

    // The second timeout is the engine's own; the definition's timeout is
    // the first one's.
    engine.SetDefaultTimeout(9000);
    EXPECT_EQ(1700, TestEngines::Number(name, "TimeOut"));
    EXPECT_EQ(9000, engine.GetDefaultTimeout());
}

// The address has 39 characters. Library and definition block take it whole, while the engine's
// last address keeps the first 31, "plant-north-controller.example." with its final dot. Setting
// the address also leaves the engine with a loaded definition, without a call to LoadDefinition.
TEST_F(Controller, ThePrimaryAddressGoesToTheLibraryAndTheLastAddressKeeps31Characters)
{
    TController engine;
    const std::string name = Engines.Name();
    engine.SetName(name.c_str());
    const std::string address = "plant-north-controller.example.internal";
    engine.SetPrimaryAddress(address.c_str());
    EXPECT_EQ(address, TestEngines::Text(name, "Address"));
    EXPECT_EQ(address, DefinitionText(engine, EngineDefPrimaryAddress));
    EXPECT_EQ(address.substr(0, 31), engine.GetLastAddress());
    EXPECT_TRUE(engine.IsDefinitionLoaded());
}

TEST_F(Controller, ReadingThePrimaryAddressCutsItToTheCallersBuffer)
{
    TController engine;
    engine.SetName(Engines.Define("192.168.100.200", "", 22001, 0, 0).c_str());
    char address[8];
    int port = 0;
    EXPECT_TRUE(engine.ReadPrimaryAddress(address, sizeof address, &port));
    EXPECT_STREQ("192.168", address);
    EXPECT_EQ(22001, port);

    // For a name without a definition the read returns false and empties the buffer, so the
    // address of the previous engine does not linger in it.
    TController unknown;
    unknown.SetName(Engines.Name().c_str());
    EXPECT_FALSE(unknown.ReadPrimaryAddress(address, sizeof address, &port));
    EXPECT_STREQ("", address);
}

//
// Strategy file
//

TEST_F(Controller, TheStrategyFileTakesTheStrategysDateStampAndKind)
{
    // The manager is not handed to the engine, yet its answers reach it, so it has to exist before
    // SetStrategyFile is called. StampAnswer makes it report that it found a date stamp.
    TestStrategyMgr manager;
    manager.StampAnswer = true;
    manager.Stamp = Stamp("03/04/25", "10:20:30");
    TController engine;
    engine.SetStrategyFile("C:\\Plants\\North.gml");
    EXPECT_STREQ("C:\\Plants\\North.gml", engine.GetStrategyFile()->GetPath());
    EXPECT_TRUE(engine.IsGml());
    EXPECT_TRUE(engine.GetStrategyFile()->GetTimeDate()->IsEqual(manager.Stamp));
    // One call to SetStrategyFile asks the manager for the stamp once, with a prompt flag of true.
    // This is checked before the further calls below, which could add entries of their own.
    EXPECT_EQ(std::vector<bool>{true}, manager.Prompts);

    // The kind follows the extension on each call, in both directions, and the case of the letters
    // does not matter: ".gMl" counts as GML.
    engine.SetStrategyFile("C:\\Plants\\North.Idb");
    EXPECT_FALSE(engine.IsGml());
    engine.SetStrategyFile("C:\\Plants\\North.gMl");
    EXPECT_TRUE(engine.IsGml());
}

// Here StampAnswer keeps its default, so the stamp offered by the manager must not be taken. The
// file keeps the moment at which it was named; just the date is compared with the one taken
// beforehand, since the clock may move on between the two.
TEST_F(Controller, AStrategyFileWithoutADateStampKeepsTheTimeItWasNamed)
{
    TestStrategyMgr manager;
    manager.Stamp = Stamp("03/04/25", "10:20:30");
    TController engine;
    const TTimeDate before;
    engine.SetStrategyFile("C:\\Plants\\North.idb");
    const TTimeDate& stamp = *engine.GetStrategyFile()->GetTimeDate();
    EXPECT_FALSE(stamp.IsEqual(manager.Stamp));
    EXPECT_EQ(before.GetDate(), stamp.GetDate());
}

// Adding unit 9 twice leaves one membership to clear, and negative numbers are valid members.
// Clearing removes all units in one step.
TEST_F(Controller, ViaEngineUnitsAreASetThatEmpties)
{
    TController engine;
    engine.AddViaEngineIoUnit(9);
    engine.AddViaEngineIoUnit(9);
    engine.AddViaEngineIoUnit(-3);
    EXPECT_TRUE(engine.IsViaEngineIoUnit(9));
    EXPECT_TRUE(engine.IsViaEngineIoUnit(-3));
    EXPECT_FALSE(engine.IsViaEngineIoUnit(8));
    engine.ClearViaEngineIoUnits();
    EXPECT_FALSE(engine.IsViaEngineIoUnit(9));
    EXPECT_FALSE(engine.IsViaEngineIoUnit(-3));
}

// The list keeps the order in which graphics were first added, so adding g, h, g gives g, h.
// Removing a graphic that is no longer listed changes nothing. The engine receives the addresses
// of graphics that belong to the test.
TEST(ControllerGraphics, TheDependentGraphicsListStartsOnFirstUseListsEachGraphicOnceAndLetsGo)
{
    TController engine;
    EXPECT_EQ(engine.GetDependentGraphics(), nullptr);
    TGraphic g(0, 0, 1, 1);
    TGraphic h(0, 0, 1, 1);
    engine.AddDependentGraphic(&g);
    engine.AddDependentGraphic(&h);
    engine.AddDependentGraphic(&g);
    ASSERT_NE(engine.GetDependentGraphics(), nullptr);
    EXPECT_EQ(*engine.GetDependentGraphics(), (std::vector<TGraphic*>{&g, &h}));
    engine.RemoveDependentGraphic(&g);
    engine.RemoveDependentGraphic(&g);
    EXPECT_EQ(*engine.GetDependentGraphics(), std::vector<TGraphic*>{&h});
}

//
// Copy and compare
//

// An engine with every copied field set.
std::unique_ptr<TController> FullEngine(const std::string& name)
{
    auto engine = std::make_unique<TController>();
    // The name comes first because the address, timeout and retries set further down go to the
    // definition library under it. Callers pass a fresh name from Engines.Name() so that tests do
    // not share an entry.
    engine->SetName(name.c_str());
    engine->SetSecondaryName("Backup");
    engine->SetId(7);
    engine->SetAuxValue(3);
    // Sets the path on the file object itself. SetStrategyFile would also ask the strategy manager
    // for a date stamp, and the tests that use this engine create no manager.
    engine->GetStrategyFile()->SetPath("C:\\Plants\\North.gml");
    engine->SetEnableRetry(10.0f);
    engine->SetRelativeStrategyPath(true, "North.gml");
    // This sets more than the address: it also fills the last address and marks the definition as
    // loaded, so the copy and equality tests work on an engine with a definition block.
    engine->SetPrimaryAddress("10.0.0.9");
    engine->SetHasHdModules(true);
    engine->SetStatus(TController::StatusCommFailure);
    engine->SetTimeout(1200);
    engine->SetRetries(5);
    engine->SetDefaultTimeout(7000);
    engine->SetMarkerByte2(1);
    engine->AddViaEngineIoUnit(12);
    return engine;
}

// Equality is checked in both directions, then field by field, because IsEqual passes over some
// fields, such as the status, and would not show that they were lost.
TEST_F(Controller, AClonesIsEqualAndCarriesTheUnitsAndTimeouts)
{
    const std::unique_ptr<TController> engine = FullEngine(Engines.Name());
    const std::unique_ptr<TController> clone(engine->Clone());
    EXPECT_TRUE(clone->IsEqual(*engine));
    EXPECT_TRUE(engine->IsEqual(*clone));
    EXPECT_STREQ(engine->GetName(), clone->GetName());
    EXPECT_STREQ("Backup", clone->GetSecondaryName());
    EXPECT_EQ(7, clone->GetId());
    EXPECT_STREQ("North.gml", clone->GetRelativeStrategyPath());
    EXPECT_TRUE(clone->UsesRelativeStrategyPath());
    EXPECT_STREQ("10.0.0.9", clone->GetLastAddress());
    EXPECT_TRUE(clone->HasHdModules());
    EXPECT_EQ(TController::StatusCommFailure, clone->GetStatus());
    EXPECT_TRUE(clone->GetStrategyFile()->GetTimeDate()->IsEqual(
        *engine->GetStrategyFile()->GetTimeDate()));
    // The engine's own I/O units and its timeouts are stored, so copied.
    EXPECT_TRUE(clone->IsViaEngineIoUnit(12));
    EXPECT_EQ(engine->GetTimeout(), clone->GetTimeout());
    EXPECT_EQ(engine->GetRetries(), clone->GetRetries());
    // Not copied.
    EXPECT_EQ(0, clone->GetMarkerByte2());
    TController fresh;
    fresh.CopyFrom(engine.get());
    // Copying from null is a no-op: the engine keeps what it took from the previous copy and still
    // equals the source.
    fresh.CopyFrom(nullptr);
    EXPECT_TRUE(fresh.IsEqual(*engine));
}

// The step through unsigned char is needed because toupper is undefined for negative values, which
// a plain char can have.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One edit to a cloned engine and whether the clone should still equal its source afterwards. To
// cover a new field in the comparison, add an entry to the list below.
struct Change {
    const char* Name;
    std::function<void(TController&)> Apply;
    bool StaysEqual;
};

// Adds the parameter through WithParamInterface because Controller already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class EngineEquality : public Controller, public testing::WithParamInterface<Change> {};

// The clone starts out equal to the engine, as the clone test shows, so a difference afterwards
// can come from the applied change alone.
TEST_P(EngineEquality, ComparesTheStoredIdentity)
{
    const std::unique_ptr<TController> engine = FullEngine(Engines.Name());
    const std::unique_ptr<TController> other(engine->Clone());
    GetParam().Apply(*other);
    EXPECT_EQ(GetParam().StaysEqual, other->IsEqual(*engine));
}

// Names and strategy paths are compared with regard to case, although the GML extension is
// recognised without it. The NameCase entry relies on Engines.Name() giving a name with at least
// one lower-case letter; otherwise the edit would change nothing.
INSTANTIATE_TEST_SUITE_P(
    Controller, EngineEquality,
    testing::Values(
        Change{"Name", [](TController& e) { e.SetName("Other"); }, false},
        Change{"NameCase", [](TController& e) { e.SetName(Upper(e.GetName()).c_str()); }, false},
        Change{"SecondaryName", [](TController& e) { e.SetSecondaryName("Other"); }, false},
        Change{"Id", [](TController& e) { e.SetId(8); }, false},
        Change{"AuxValue", [](TController& e) { e.SetAuxValue(4); }, false},
        Change{"StrategyPath",
               [](TController& e) { e.GetStrategyFile()->SetPath("C:\\South.gml"); }, false},
        Change{"StrategyPathCase",
               [](TController& e) { e.GetStrategyFile()->SetPath("c:\\plants\\NORTH.GML"); }, false},
        Change{"EnableRetry", [](TController& e) { e.SetEnableRetry(10.5f); }, false},
        Change{"RelativeFlag",
               [](TController& e) { e.SetRelativeStrategyPath(false, "North.gml"); }, false},
        Change{"LastAddress", [](TController& e) { e.SetLastAddress("10.0.0.8"); }, false},
        Change{"Definition",
               [](TController& e) {
                   e.SetPrimaryAddress("10.0.0.1");
                   e.SetLastAddress("10.0.0.9");
               },
               false},
        Change{"Status", [](TController& e) { e.SetStatus(0); }, true},
        Change{"Timeouts",
               [](TController& e) {
                   // The default timeout goes from 7000 to 1 and equality still holds. The marker
                   // byte of a clone is 0 already, so this keeps it apart from the source's 1 and
                   // shows that it is ignored too.
                   e.SetDefaultTimeout(1);
                   e.SetMarkerByte2(0);
               },
               true},
        Change{"ViaEngineUnits", [](TController& e) { e.AddViaEngineIoUnit(99); }, false}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.Name; });

//
// Report and INI form
//

TEST_F(Controller, TheReportListsAddressesIdAndStrategyFile)
{
    // The report does not load the definition by itself. Both addresses are blank in the first
    // report, although the library has them, and appear after LoadDefinition. Labels are padded to
    // 30 columns before the colon, and an empty line closes the report.
    TController engine;
    engine.SetName(Engines.Define("10.0.0.5", "10.0.0.6", 22001, 3, 2500).c_str());
    engine.SetId(7);
    engine.GetStrategyFile()->SetPath("C:\\Plants\\North.idb");
    EXPECT_EQ("Primary                       : \r\n"
              "Backup                        : \r\n"
              "ID                            : 7\r\n"
              "Strategy File                 : C:\\Plants\\North.idb\r\n\r\n",
              Report(engine));
    engine.LoadDefinition();
    EXPECT_EQ("Primary                       : 10.0.0.5\r\n"
              "Backup                        : 10.0.0.6\r\n"
              "ID                            : 7\r\n"
              "Strategy File                 : C:\\Plants\\North.idb\r\n\r\n",
              Report(engine));
}

std::string IniValue(const std::string& ini, const std::string& section, const char* key)
{
    char value[512] = {};
    GetPrivateProfileStringA(section.c_str(), key, "<none>", value, sizeof value, ini.c_str());
    return value;
}

// An engine occupies two places in the file: a key with the value Y in the list section, and a
// section of its own whose title contains its name. A name of the full 50 characters proves that
// neither place shortens it. The re-enable time is written as a whole number, so 12.75 becomes
// "12" and returns as 12.0.
TEST_F(Controller, TheIniFormRoundTrips)
{
    const TempFile ini;
    TController engine;
    const std::string name(50, 'E');
    engine.SetName(name.c_str());
    engine.GetStrategyFile()->SetPath("C:\\Plants\\North.idb");
    engine.SetEnableRetry(12.75f);
    engine.WriteIni(ini.Name().c_str(), "Controllers");
    const std::string section = "ControllerInfo - " + name;
    EXPECT_EQ("Y", IniValue(ini.Name(), "Controllers", name.c_str()));
    EXPECT_EQ(name, IniValue(ini.Name(), section, "Name"));
    EXPECT_EQ("C:\\Plants\\North.idb", IniValue(ini.Name(), section, "StrategyFile"));
    EXPECT_EQ("12", IniValue(ini.Name(), section, "EnableRetry"));

    TController read;
    // ReadIni finds the section by the engine's current name, so the name has to be set before the
    // call.
    read.SetName(name.c_str());
    read.ReadIni(ini.Name().c_str());
    EXPECT_EQ(name, read.GetName());
    EXPECT_STREQ("C:\\Plants\\North.idb", read.GetStrategyFile()->GetPath());
    EXPECT_FLOAT_EQ(12.0f, read.GetEnableRetry());

    // Removal has to clear both places, the entry in the list and the engine's own section.
    engine.RemoveFromIni(ini.Name().c_str(), "Controllers");
    EXPECT_EQ("<none>", IniValue(ini.Name(), "Controllers", name.c_str()));
    EXPECT_EQ("<none>", IniValue(ini.Name(), section, "Name"));
}

TEST_F(Controller, AnIniReEnableTimeBelowOneSecondIsThirty)
{
    // The texts cover a number below one, an empty value, a text that is no number and a negative
    // number. All four end at 30, in the engine as well as in the retry word of its definition.
    for (const char* text : {"0.5", "", "none", "-4"}) {
        const TempFile ini("[ControllerInfo - North]\r\nEnableRetry=" + std::string(text) + "\r\n");
        TController engine;
        engine.SetName("North");
        engine.ReadIni(ini.Name().c_str());
        EXPECT_FLOAT_EQ(30.0f, engine.GetEnableRetry()) << text;
        EXPECT_EQ(30, DefinitionWord(engine, EngineDefRetry)) << text;
        // A missing name reads as a blank.
        EXPECT_STREQ(" ", engine.GetName()) << text;
    }
}

// The file's name of 60 characters is cut to 50, whereas SetName would refuse it and keep "North".
TEST_F(Controller, AnIniNameIsCutTo50Characters)
{
    const TempFile ini("[ControllerInfo - North]\r\nName=" + std::string(60, 'n') + "\r\n");
    TController engine;
    engine.SetName("North");
    engine.ReadIni(ini.Name().c_str());
    EXPECT_EQ(std::string(50, 'n'), engine.GetName());
}

//
// Engine references of imported windows
//

TEST(EngineRefEntry, TakesTheTagsEngine)
{
    TQuelan200Tag tag;
    tag.engineId = 4;
    tag.SetEngineName("Boiler");
    const EngineRefEntry entry(tag);
    EXPECT_EQ(4, entry.EngineId);
    EXPECT_STREQ("Boiler", entry.EngineName->GetText());
    // The entry starts without a target; NoId marks it as not yet assigned.
    EXPECT_EQ(TController::NoId, entry.TargetValue);

    // A name made up of blanks becomes an empty text, but the entry still has a text object, with
    // room for 16 characters, so EngineName can be used without a null check.
    tag.SetEngineName("   ");
    const EngineRefEntry blank(tag);
    EXPECT_STREQ("", blank.EngineName->GetText());
    EXPECT_EQ(16, blank.EngineName->Capacity());

    // Copy construction and assignment both take over the id, name and target value. Each entry
    // owns its name text, which is why the pointers must differ although the texts match.
    EngineRefEntry copy(entry);
    copy.TargetValue = 9;
    EngineRefEntry assigned;
    assigned = copy;
    EXPECT_EQ(4, assigned.EngineId);
    EXPECT_STREQ("Boiler", assigned.EngineName->GetText());
    EXPECT_EQ(9, assigned.TargetValue);
    EXPECT_NE(assigned.EngineName.get(), copy.EngineName.get());
}

//
// Stream record
//

// The fields of a stored engine; older files hold fewer of them.
struct StoredEngine {
    std::string Name = "North";
    std::string SecondaryName = "South";
    std::string RelativePath = "Strategies\\North.idb";
    std::string LastAddress = "10.0.0.9";
    // EngineData writes the units as consecutive numbers from 4, so a count of 2 stores units 4
    // and 5.
    std::uint32_t ViaUnitCount = 2;
    std::uint32_t UseRelativePath = 1;
    // When not 0, the count the record claims instead of the true one.
    std::uint32_t ClaimedUnitCount = 0;
};

// The same moment as Stamp("03/04/25", "10:20:30"), with the time running from seconds up to hours
// and the year as a separate 32-bit word. ANewEngineWritesTheWholeRecord depends on the two
// agreeing.
Bytes StampBytes() { return NewRecord("TTimeDate", Concat({{0, 30, 20, 10, 4, 3}, Word32(2025)})); }

Bytes FileBytes(const std::string& path)
{
    return NewRecord("daskel::TFile",
                     Concat({StringBytes(path), StringBytes("North.idb"), StringBytes("C:"),
                             StringBytes("\\Plants\\"), StringBytes("idb"), StampBytes()}));
}

// The record of an old PC port whose re-enable time is table entry 2, 10 s.
Bytes OldPortBytes(const std::string& timeoutText = " 0.500")
{
    return NewRecord("TPCPort",
                     Concat({Word32(0), Word32(0x2E0), Word32(0xD000), Word32(115200), Word32(1),
                             Word32(2), FloatBytes(0.5f), StringBytes(timeoutText), Word32(1),
                             Word32(0), NullPointer, NullPointer}));
}

// A block of zeros with an address, retry 7 and timeout 2500 filled in: the low byte 0xC4 and the
// high byte 0x09 give 9 * 256 + 196. These numbers differ from the 1500, 4 and 12.5 that
// EngineData stores outside the block, so a test can tell which source a getter used.
Bytes DefinitionBytes()
{
    Bytes definition(TController::DefinitionSize, 0);
    const std::string address = "10.0.0.9";
    std::copy(address.begin(), address.end(), definition.begin() + EngineDefPrimaryAddress);
    definition[EngineDefRetry] = 7;
    definition[EngineDefTimeout] = 0xC4;
    definition[EngineDefTimeout + 1] = 0x09;
    return definition;
}

// The record data as a file of the current version holds it.
Bytes EngineData(const StoredEngine& e)
{
    // True when the current file version is the given one or later. The comparison goes by version
    // parts, not by plain text: A8.10a has to count as later than A8.5o, although its characters
    // sort before it.
    const auto atLeast = [](const char* since) { return CompareFileVersion(since) != fvOlder; };
    const bool newLayout = atLeast("A4.0d");
    Bytes data = StringBytes(e.Name);
    // Before A4.0d there was no secondary name; two words stood in its place. They get nonzero
    // values so that it shows if a reader takes them for something else.
    data = newLayout ? Concat({data, StringBytes(e.SecondaryName)})
                     : Concat({data, Word32(0x11), Word32(0x22)});
    data = Concat({data, Word32(7), Word32(3), FileBytes("C:\\Plants\\North.idb")});
    // The old layout keeps the re-enable time inside a port record. From A4.0d on it is a plain
    // float, written after the GML mark.
    if (!newLayout)
        data = Concat({data, OldPortBytes()});
    // The GML mark, 0 for a strategy that is not GML. Files before A4.0b do not have it, and their
    // engines read as GML.
    if (atLeast("A4.0b"))
        data = Concat({data, Word32(0)});
    if (newLayout)
        data = Concat({data, FloatBytes(12.5f), Word32(1)});
    if (atLeast("A8.3n")) {
        // The claimed count may differ from the number of units written by the loop below, which
        // gives a damaged record on request.
        data =
            Concat({data, Word32(e.ClaimedUnitCount != 0 ? e.ClaimedUnitCount : e.ViaUnitCount)});
        for (std::uint32_t i = 0; i < e.ViaUnitCount; ++i)
            data = Concat({data, Word32(4 + i)});
        // The engine's own timeout and retries arrive in the same version as the units, so a
        // reader finds either all of them or none.
        data = Concat({data, Word32(1500), Word32(4)});
    }
    if (atLeast("A8.4c"))
        data = Concat({data, Word32(e.UseRelativePath), StringBytes(e.RelativePath)});
    if (atLeast("A8.4e"))
        data = Concat({data, StringBytes(e.LastAddress)});
    if (atLeast("A8.5o"))
        data = Concat({data, DefinitionBytes()});
    return data;
}

// Wraps the data in the stream prefix and the object record. The layout follows the file version
// in force at the time of the call, so the same argument gives different bytes for different
// versions.
Bytes EngineBytes(const StoredEngine& e = {})
{
    return Concat({Prefix, Record("TController", EngineData(e))});
}

TEST_F(Controller, ANewEngineWritesTheWholeRecord)
{
    TController engine;
    // A fixed time stamp makes the output repeatable; the expected bytes are spelled out here
    // instead of coming from EngineData, so the two descriptions of the current layout check each
    // other.
    engine.GetStrategyFile()->SetTimeDate(Stamp("03/04/25", "10:20:30"));
    // clang-format off
    const Bytes data = Concat({
        StringBytes(""), StringBytes(""),           // name, secondary name
        Word32(0xFFFFFFFF), Word32(0),              // id, aux value
        NewRecord("daskel::TFile", Concat({StringBytes(""), StringBytes(""), StringBytes(""),
                                           StringBytes(""), StringBytes(""), StampBytes()})),
        Word32(0), FloatBytes(30.0f), Word32(0),    // GML mark, re-enable time, option
        Word32(0), Word32(0), Word32(0),            // via-engine units, timeout, retries
        Word32(0), StringBytes(""), StringBytes(""), // relative flag and path, last address
        Bytes(TController::DefinitionSize, 0),
    });
    // clang-format on
    EXPECT_EQ(Hex(Concat({Prefix, Record("TController", data)})),
              Hex(Written([&](owl::opstream& os) { os << engine; })));
}

TEST_F(Controller, EveryStoredFieldIsReadAndWrittenBack)
{
    StoredEngine stored;
    // With the flag off, the stored path is taken as it is and the result does not depend on the
    // project folder.
    stored.UseRelativePath = 0;
    TController engine;
    ASSERT_EQ(owl::pstream::goodbit, ReadInto(engine, EngineBytes(stored)));
    EXPECT_STREQ("North", engine.GetName());
    EXPECT_STREQ("South", engine.GetSecondaryName());
    EXPECT_EQ(7, engine.GetId());
    EXPECT_EQ(3, engine.GetAuxValue());
    EXPECT_STREQ("C:\\Plants\\North.idb", engine.GetStrategyFile()->GetPath());
    EXPECT_FALSE(engine.IsGml());
    EXPECT_TRUE(engine.IsViaEngineIoUnit(4));
    EXPECT_TRUE(engine.IsViaEngineIoUnit(5));
    EXPECT_FALSE(engine.UsesRelativeStrategyPath());
    EXPECT_STREQ("Strategies\\North.idb", engine.GetRelativeStrategyPath());
    EXPECT_STREQ("10.0.0.9", engine.GetLastAddress());
    EXPECT_TRUE(engine.IsDefinitionLoaded());
    // The getters answer from the stored definition: 2500, 7 and 7.0, not the record's own 1500, 4
    // and 12.5. Those must be kept all the same, because the comparison of the written bytes below
    // expects them back unchanged.
    EXPECT_EQ(2500, engine.GetTimeout());
    EXPECT_EQ(7, engine.GetRetries());
    EXPECT_FLOAT_EQ(7.0f, engine.GetEnableRetry());
    EXPECT_EQ(Hex(EngineBytes(stored)), Hex(Written([&](owl::opstream& os) { os << engine; })));
}

TEST_F(Controller, ARelativeStrategyPathLeadsFromTheProjectFolder)
{
    struct Case {
        const char* Folder;
        std::uint32_t Use;
        const char* RelativePath;
        const char* Path;
    };
    // The stored path is C:\Plants\North.idb in each case. A relative path replaces it, with ".."
    // resolved, while a path with a drive, an empty path or a cleared flag leaves it in place. The
    // relative text itself is kept as stored in all of them.
    const Case cases[] = {
        {"C:\\Plants", 1, "Strategies\\North.idb", "C:\\Plants\\Strategies\\North.idb"},
        {"C:\\Plants", 1, "..\\North.idb", "C:\\North.idb"},
        {"C:\\Plants", 1, "D:\\North.idb", "C:\\Plants\\North.idb"},
        {"C:\\Plants", 1, "", "C:\\Plants\\North.idb"},
        {"C:\\Plants", 0, "Strategies\\North.idb", "C:\\Plants\\North.idb"},
    };
    for (const Case& c : cases) {
        // The folder has to be set before the read, because the path is worked out while the
        // record is being read.
        Project.Folder = c.Folder;
        StoredEngine stored;
        stored.UseRelativePath = c.Use;
        stored.RelativePath = c.RelativePath;
        TController engine;
        ASSERT_EQ(owl::pstream::goodbit, ReadInto(engine, EngineBytes(stored)));
        EXPECT_STREQ(c.Path, engine.GetStrategyFile()->GetPath()) << c.RelativePath;
        EXPECT_STREQ(c.RelativePath, engine.GetRelativeStrategyPath());
    }
}

// What an engine should hold after reading a file of the given version. For a version with a
// definition the EnableRetry column is not compared, since the definition then answers instead.
struct GateCase {
    const char* Version;
    const char* SecondaryName;
    bool Gml;
    float EnableRetry;
    bool HasUnits;
    bool HasRelativePath;
    const char* LastAddress;
    bool HasDefinition;
};

class EngineVersions : public Controller, public testing::WithParamInterface<GateCase> {};

TEST_P(EngineVersions, OlderFilesGiveTheDefaultsOfLaterFields)
{
    const GateCase& c = GetParam();
    // Must precede EngineBytes: the builder and the reader both follow this version, and they have
    // to agree on the layout.
    SetFileVersion(c.Version);
    Project.Folder = "C:\\Plants";
    TController engine;
    // A default timeout set beforehand must not show up as the timeout: files without the units
    // block still give 0 below.
    engine.SetDefaultTimeout(5);
    ASSERT_EQ(owl::pstream::goodbit, ReadInto(engine, EngineBytes()));
    EXPECT_STREQ("North", engine.GetName());
    EXPECT_STREQ(c.SecondaryName, engine.GetSecondaryName());
    EXPECT_EQ(7, engine.GetId());
    EXPECT_EQ(c.Gml, engine.IsGml());
    EXPECT_EQ(c.HasUnits, engine.IsViaEngineIoUnit(4));
    EXPECT_EQ(c.HasDefinition, engine.IsDefinitionLoaded());
    if (!c.HasDefinition) {
        EXPECT_FLOAT_EQ(c.EnableRetry, engine.GetEnableRetry());
        EXPECT_EQ(c.HasUnits ? 1500 : 0, engine.GetTimeout());
        EXPECT_EQ(c.HasUnits ? 4 : 0, engine.GetRetries());
    }
    EXPECT_EQ(c.HasRelativePath, engine.UsesRelativeStrategyPath());
    EXPECT_STREQ(c.HasRelativePath ? "C:\\Plants\\Strategies\\North.idb" : "C:\\Plants\\North.idb",
                 engine.GetStrategyFile()->GetPath());
    EXPECT_STREQ(c.LastAddress, engine.GetLastAddress());

    // Old engines keep their legacy words, which a clone takes along; the
    // current record does not hold them, so they take no part in equality.
    const std::unique_ptr<TController> clone(engine.Clone());
    EXPECT_TRUE(clone->IsEqual(engine));
    // Back to the current version before writing, so that an engine from an old file is saved in
    // the new layout. Reading that record must give an equal engine, which is what converting an
    // old project amounts to.
    SetFileVersion("A8.10a");
    TController current;
    ReadInto(current, Written([&](owl::opstream& os) { os << engine; }));
    EXPECT_TRUE(current.IsEqual(engine));
}

// The versions stand at or just before the points where the layout changes: A4.0c and A4.0d differ
// in the secondary name and the source of the re-enable time (10 against 12.5), A8.3m and A8.3n in
// the units.
INSTANTIATE_TEST_SUITE_P(
    Controller, EngineVersions,
    testing::Values(GateCase{"A4.0a", "", true, 10.0f, false, false, "", false},
                    GateCase{"A4.0c", "", false, 10.0f, false, false, "", false},
                    GateCase{"A4.0d", "South", false, 12.5f, false, false, "", false},
                    GateCase{"A8.3m", "South", false, 12.5f, false, false, "", false},
                    GateCase{"A8.3n", "South", false, 12.5f, true, false, "", false},
                    GateCase{"A8.4c", "South", false, 12.5f, true, true, "", false},
                    GateCase{"A8.4e", "South", false, 12.5f, true, true, "10.0.0.9", false},
                    GateCase{"A8.5o", "South", false, 12.5f, true, true, "10.0.0.9", true}),
    [](const testing::TestParamInfo<GateCase>& info) {
        // Test names may hold letters, digits and underscores but no dots, so "A4.0a" becomes
        // "A4_0a".
        std::string name = info.param.Version;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Overlong stored texts are cut and the stream stays good. The limits are 50 for both names, 259
// for the relative path and 31 for the last address; each field keeps one more place for the
// terminator.
TEST_F(Controller, StoredTextsLongerThanTheirFieldsAreCut)
{
    StoredEngine stored;
    stored.Name = std::string(60, 'n');
    stored.SecondaryName = std::string(51, 's');
    stored.RelativePath = std::string(300, 'r');
    stored.LastAddress = std::string(40, 'a');
    TController engine;
    ASSERT_EQ(owl::pstream::goodbit, ReadInto(engine, EngineBytes(stored)));
    EXPECT_EQ(std::string(50, 'n'), engine.GetName());
    EXPECT_EQ(std::string(50, 's'), engine.GetSecondaryName());
    EXPECT_EQ(std::string(259, 'r'), engine.GetRelativeStrategyPath());
    EXPECT_EQ(std::string(31, 'a'), engine.GetLastAddress());
}

TEST_F(Controller, AnOldPortWithAnOverlongTimeoutTextStillGivesItsReEnableTime)
{
    SetFileVersion("A4.0c");
    // Built by hand because EngineData uses the default port text. The reader has to step over all
    // 40 characters of the long text to stay in line with the port's remaining fields and the GML
    // mark that follows.
    const Bytes data =
        Concat({StringBytes("North"), Word32(0), Word32(0), Word32(7), Word32(3),
                FileBytes("C:\\Plants\\North.idb"), OldPortBytes(std::string(40, '9')), Word32(0)});
    TController engine;
    ASSERT_EQ(owl::pstream::goodbit,
              ReadInto(engine, Concat({Prefix, Record("TController", data)})));
    EXPECT_FLOAT_EQ(10.0f, engine.GetEnableRetry());
}

TEST_F(Controller, ATruncatedRecordFailsTheStream)
{
    const Bytes whole = EngineBytes();
    // Shortens the record to lengths seven bytes apart, starting with the bare prefix. The loop
    // stops below the full size, so the complete record, which would read well, is never tried.
    for (std::size_t size = Prefix.size(); size < whole.size(); size += 7) {
        TController engine;
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_NE(owl::pstream::goodbit, ReadInto(engine, cut)) << size;
    }
}

TEST_F(Controller, FlippedBytesFailTheStreamOrReadIntoTheFields)
{
    // The record read as a new engine, so that a failed read frees it.
    const Bytes record = EngineBytes();
    const Bytes whole =
        Concat({Prefix,
                {owl::ptObject},
                Bytes(record.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), record.end())});
    // A changed byte may still give a readable record with other contents, so the check is not on
    // the values but on the field limits: no text may be longer than its field, whatever length
    // the stream claims.
    ForEachFlippedRead<TController>(
        whole, {0x01, 0x80, 0xFF}, [](TController& engine, std::size_t at) {
            EXPECT_LE(std::strlen(engine.GetName()), 50u) << at;
            EXPECT_LE(std::strlen(engine.GetSecondaryName()), 50u) << at;
            EXPECT_LE(std::strlen(engine.GetRelativeStrategyPath()), 259u) << at;
            EXPECT_LE(std::strlen(engine.GetLastAddress()), 31u) << at;
        });
}

TEST_F(Controller, AnImpossibleUnitCountFailsTheStream)
{
    // The count claims far more units than the bytes that follow hold.
    StoredEngine stored;
    // Two unit words follow a claimed count of 2147483647, so a reader that trusts the count runs
    // through the remaining fields and off the end of the record.
    stored.ClaimedUnitCount = 0x7FFFFFFF;
    TController engine;
    EXPECT_NE(owl::pstream::goodbit, ReadInto(engine, EngineBytes(stored)));
}

TEST_F(Controller, AStrategyFileThatRefersBackFailsTheStream)
{
    // The strategy file is owned: a back-reference to an earlier object
    // would give it two owners.
    const Bytes data =
        Concat({StringBytes("North"), StringBytes(""), Word32(7), Word32(3), BackReference(1)});
    TController engine;
    EXPECT_NE(owl::pstream::goodbit,
              ReadInto(engine, Concat({Prefix, Record("TController", data)})));
}

//
// Run-time tags
//

TEST(RuntimeTags, EqualByTheirFirstField)
{
    // Tags of one kind are equal when their first field is. The kind counts as well: a timer tag
    // and a draw-window tag are different even when both hold 0, so their subscriptions do not
    // mix.
    EXPECT_TRUE(TTimerTag(4).IsEqual(TTimerTag(4)));
    EXPECT_FALSE(TTimerTag(4).IsEqual(TTimerTag(5)));
    EXPECT_FALSE(TTimerTag(0).IsEqual(TDrawWindowTag(0)));
    EXPECT_TRUE(TDrawWindowTag(1).IsEqual(TDrawWindowTag(1)));
    EXPECT_FALSE(TDrawWindowTag(1).IsEqual(TDrawWindowTag(2)));
    // Clone hands a new object to the caller, here held through the base class. The IsA numbers
    // show that the copy keeps its actual kind, 10980 for a timer tag and 10978 for a draw-window
    // tag.
    const std::unique_ptr<TTag> clone(TTimerTag(7).Clone());
    EXPECT_EQ(clone->IsA(), 10980);
    EXPECT_TRUE(clone->IsEqual(TTimerTag(7)));
    EXPECT_EQ(std::unique_ptr<TTag>(TDrawWindowTag(2).Clone())->IsA(), 10978);
}

} // namespace
