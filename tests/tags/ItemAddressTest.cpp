// Scanner item addresses of control-engine tags: the engine's items, points
// read through the engine, units scanned directly, high-density and PID
// items, the data type, the second address, and what a failure to read an
// engine's address does to the project.

#include "foundation/system/ApplicationName.h"
#include "project/MMIProject.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"
#include "tags/UnitTable.h"

#include "support/EngineDefinitions.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Builds tags against a small project and compares the address text and data type that
// BuildItemAddress leaves in them. TagOf puts an object into the strategy double and returns a tag
// copied from it, and ExpectAll runs a table of cases through that pair. A build finds the engine
// by the tag's engineId, takes the scanner data from the strategy object and then picks a route,
// either through the engine or straight to a unit's memory map. Project flags, the cached type
// lists and the unit table outlive a single build, so tests that depend on them call BeginSave or
// rely on the fixture's destructor. A few tests use bare tags without the fixture.
constexpr int PlantId = 7;
constexpr const char* Plant = "[CONT|ip|tcp:10.0.0.5:22001]";
// The host between the two colons is empty. This is the second address's prefix when the engine
// has no secondary name; the port still comes from the engine.
constexpr const char* PlantWithoutSecondary = "[CONT|ip|tcp::22001]";
// The unit that the direct cases scan: 10.0.0.99 port 2001.
constexpr const char* ScannedUnit = "[MMIO|ip|tcp:10.0.0.99:2001]";
// The first part of the dotted address sits in the high byte: 0x0A is 10 and 0x63 is 99. It must
// stay in step with ScannedUnit, because the expected text is derived from this number.
constexpr std::uint32_t ScannedUnitAddress = 0x0A000063;
constexpr int UnitObjectId = 500;
constexpr std::uint32_t DigitalPointKind = 0xF0000000;

using TSetUp = std::function<void(TQuelan200Tag&)>;

// One row of a table: What labels a failure, ItemType and Name go to TagOf, and SetUp fills in
// whatever else the row needs. SetUp is a std::function so that generic lambdas, capturing
// closures returned by a helper and plain functions all fit.
struct TCase {
    const char* What;
    int ItemType;
    const char* Name;
    TSetUp SetUp;
    // The whole address; empty when the build fails.
    std::string Address;
    // Compared only when Address is not empty, so the 0 in rows that expect a failed build is a
    // filler and not an expectation.
    std::uint16_t DataType;
};

// Engine «PLANT» at 10.0.0.5, port 22001, id 7, in the published engine
// list of an open project, with a strategy whose objects the tests add.
class ItemAddress : public testing::Test {
  protected:
    // Define returns the name under which the address and port are stored, and that name becomes
    // the engine's name. A build reaches the address through the name, so an engine with an
    // undefined name has none.
    ItemAddress()
    {
        SetControllerList(&Engines);
        PlantEngine = AddEngine(PlantId, Definitions.Define("10.0.0.5", "", 22001, 0, 0));
    }
    ~ItemAddress() override
    {
        // The destructor body runs before the members are destroyed, so the global pointer is
        // withdrawn while Engines still exists. Otherwise it would be left pointing at a dead
        // list.
        SetControllerList(nullptr);
        // The unit table is reached through a global accessor and is not a member, so entries
        // added by one test would otherwise still be there for the next.
        GetUnitTable().Clear();
    }

    TController* AddEngine(int id, const std::string& name)
    {
        auto* engine = new TController;
        engine->SetId(id);
        engine->SetName(name.c_str());
        Engines.ReserveId(id);
        Engines.Add(engine);
        return engine;
    }

    // A strategy object of the engine, named, with its scanner data as
    // setUp leaves it, and a tag bound to it (a copy, as a tag dialog makes
    // one).
    std::unique_ptr<TQuelan200Tag> TagOf(int itemType, const char* name, const TSetUp& setUp,
                                         int engineId = PlantId)
    {
        auto* object = new TQuelan200Tag;
        object->SetName(name);
        // The id is given before setUp runs, so a case can replace it. The status object cases do
        // this to choose between an id the engine serves and one it does not.
        object->objectId = NextObjectId++;
        object->itemType = itemType;
        object->engineId = engineId;
        // All data must be in place before Assign below, since the tag starts as a copy of the
        // object. A build also takes the scanner data from the object again, so setting up the
        // object rather than the tag is what counts.
        setUp(*object);
        // ListsOf also gives the engine its strategy in the test double. An engine for which it
        // was never called counts as having none, and its builds return true with an empty
        // address.
        Strategy.ListsOf(engineId).AddObject(object);
        auto tag = std::make_unique<TQuelan200Tag>();
        tag->Assign(object);
        return tag;
    }

    std::unique_ptr<TQuelan200Tag> TagOf(int itemType, const char* name)
    {
        return TagOf(itemType, name, [](TQuelan200Tag&) {});
    }

    // Builds the tag of each case, its object set up by common and then by
    // the case: true with the address and data type, or false with an empty
    // address.
    template <std::size_t N>
    void ExpectAll(
        const TCase (&cases)[N], const TSetUp& common = [](TQuelan200Tag&) {})
    {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.What);
            const auto tag = TagOf(c.ItemType, c.Name, [&](TQuelan200Tag& t) {
                // The common part runs first so that a case can override it. For example,
                // OnScannedUnit sets unitMask to 0x400 and the scratchpad row then puts it back to
                // 0.
                common(t);
                c.SetUp(t);
            });
            // An empty expected address stands for a failed build, so one field drives both
            // checks: the return value here and the text on the next line.
            EXPECT_EQ(!c.Address.empty(), tag->BuildItemAddress());
            EXPECT_EQ(c.Address, tag->GetItemAddress());
            if (!c.Address.empty()) {
                EXPECT_EQ(c.DataType, tag->itemDataType);
            }
        }
    }

    TestEngines Definitions;
    TMMIProject Project;
    TControllerList Engines;
    TestStrategyMgr Strategy;
    TController* PlantEngine = nullptr;
    // Rises by one for each object, so the objects of one test have distinct ids. A new fixture
    // for each test starts again at 100.
    int NextObjectId = 100;
};

void Element(TQuelan200Tag& tag, int element) { tag.elementIndex = element; }

// Takes a start and a count, whereas the address shows the first and last index. Start 2 and count
// 3 give [2-4]; start 0 and count 10 give [0-9].
void Range(TQuelan200Tag& tag, int start, int count)
{
    tag.rangeStart = start;
    tag.rangeCount = count;
}

void Field(TQuelan200Tag& tag, int field) { tag.fieldKind = field; }

// 0xF0000000 is above the largest positive 32-bit int, so the cast stores the same bit pattern as
// a negative number. The NX and 512-point cases need this word for a point to be named as a
// digital one.
void DigitalPoint(TQuelan200Tag& tag) { tag.kindWords[0] = static_cast<int>(DigitalPointKind); }

TEST_F(ItemAddress, EngineItemsNameTheVariableItsElementsAndTheTag)
{
    const std::string p = Plant;
    // The text after the host is the type, the value part and the tag name, joined by semicolons.
    // Rows for the engine itself leave out the name, and a field with no item text makes the build
    // fail. A bit index adds a dot suffix and changes the data type to 11, whatever the type of
    // the whole variable.
    const TCase cases[] = {
        {"integer", itInteger, "Speed", [](auto&) {}, p + "I32;Value;Speed", 3},
        {"integer bit", itInteger, "Speed", [](auto& t) { t.bitIndex = 3; },
         p + "I32;Value.3;Speed", 11},
        {"table element", itIntegerTable, "Speed", [](auto& t) { Element(t, 4); },
         p + "I32T;Value[4];Speed", 3},
        {"table range", itIntegerTable, "Speed", [](auto& t) { Range(t, 2, 3); },
         p + "I32T;Value[2-4];Speed", 0x2003},
        {"whole table", itIntegerTable, "Speed", [](auto&) {}, p + "I32T;Value[;Speed", 0x2003},
        {"table element bit", itIntegerTable, "Speed",
         [](auto& t) {
             Element(t, 4);
             // The bit follows the element's bracket, giving Value[4].9. The data type becomes 11,
             // where the element alone would give 3.
             t.bitIndex = 9;
         },
         p + "I32T;Value[4].9;Speed", 11},
        {"string table element before its range", itStringTable, "Names",
         [](auto& t) {
             // Both an element and a range are set, and the element wins: the address has [4] and
             // not [1-2]. The data type is therefore 8 for one string and not 0x2008 for several.
             Element(t, 4);
             Range(t, 1, 2);
         },
         p + "ST;Value[4];Names", 8},
        {"float table range", itFloatTable, "Levels", [](auto& t) { Range(t, 0, 10); },
         p + "FT;Value[0-9];Levels", 0x2004},
        {"float", itFloat, "Temp", [](auto&) {}, p + "F;Value;Temp", 4},
        {"string", itString, "Text", [](auto&) {}, p + "S;Value;Text", 8},
        {"down timer", itDownTimer, "Delay", [](auto&) {}, p + "T;Value;Delay", 4},
        {"up timer", itUpTimer, "Run", [](auto&) {}, p + "T;Value;Run", 4},
        {"integer 64", itInteger64, "Total", [](auto&) {}, p + "I64;Value;Total", 0x2003},
        {"integer 64 bit", itInteger64, "Total", [](auto& t) { t.bitIndex = 40; },
         p + "I64;Value.40;Total", 11},
        {"integer 64 table element bit", itInteger64Table, "Totals",
         [](auto& t) {
             Element(t, 2);
             t.bitIndex = 5;
         },
         p + "I64T;Value[2].5;Totals", 11},
        {"chart state", itChart, "Main", [](auto& t) { Field(t, 2); }, p + "CHART;State;Main", 0},
        {"engine time without the name", itControlEngine, "PLANT", [](auto& t) { Field(t, 54); },
         p + "CTRLR;TIME", 8},
        {"engine running charts", itControlEngine, "PLANT", [](auto& t) { Field(t, 130); },
         p + "CTRLR;RunningChartsCount", 3},
        {"engine field without an item", itControlEngine, "PLANT", [](auto& t) { Field(t, 1); }, "",
         0},
        {"digital unit", itDigitalIoUnit, "Rack1", [](auto&) {}, p + "IOUNIT;Enable;Rack1", 3},
        {"analog unit", itAnalogIoUnit, "Rack2", [](auto&) {}, p + "IOUNIT;Enable;Rack2", 3},
        {"pointer to a float", PointerItemTypeOffset + itFloat, "Ptr", [](auto&) {},
         p + "PTR_F;Value;Ptr", 0},
    };
    ExpectAll(cases);
}

TEST_F(ItemAddress, PointsReadThroughTheEngineNameTheirClassAndField)
{
    const std::string p = Plant;
    // The field chooses the item text, but the type can change it: field 3 is Counter for a
    // counter and Quad_Counter for a quadrature counter. Unlike an engine field or a PID field, a
    // point field with no item text does not fail the build; the text is left out, which gives
    // DPOINT;Pump.
    const TCase cases[] = {
        {"digital input state", itDigitalInputPoint, "Pump", [](auto& t) { Field(t, 2); },
         p + "DPOINT;State;Pump", 11},
        {"analog input value", itAnalogInputPoint, "Flow", [](auto& t) { Field(t, 1); },
         p + "APOINT;Eu;Flow", 4},
        {"analog output minimum", itAnalogOutputPoint, "Valve", [](auto& t) { Field(t, 101); },
         p + "APOINT;MIN;Valve", 4},
        {"counter count", itCounter, "Parts", [](auto& t) { Field(t, 3); },
         p + "DPOINT;Counter;Parts", 3},
        {"quadrature count", itQuadratureCounter, "Shaft", [](auto& t) { Field(t, 3); },
         p + "DPOINT;Quad_Counter;Shaft", 3},
        {"counter read and clear", itCounter, "Parts", [](auto& t) { Field(t, 110); },
         p + "DPOINT;Counter_Get_Clear;Parts", 3},
        {"quadrature read and clear", itQuadratureCounter, "Shaft", [](auto& t) { Field(t, 110); },
         p + "DPOINT;Quad_Counter_Get_Clear;Shaft", 3},
        {"totalizer on time", itOnTimeTotalizer, "Motor", [](auto& t) { Field(t, 4); },
         p + "DPOINT;On_Time;Motor", 4},
        {"tpo period", itDigitalTpoOutputPoint, "Heater", [](auto& t) { Field(t, 13); },
         p + "DPOINT;Tpo_Period;Heater", 4},
        {"event has occurred", itDigitalEventReaction, "Alarm", [](auto& t) { Field(t, 71); },
         p + "ER;Has_Occurred;Alarm", 11},
        {"field without an item", itDigitalInputPoint, "Pump", [](auto& t) { Field(t, 50); },
         p + "DPOINT;Pump", 3},
        {"pointer to a point", PointerItemTypeOffset + itAnalogInputPoint, "Ptr",
         [](auto& t) { Field(t, 1); }, p + "PTR_APOINT;Eu;Ptr", 0},
        {"pid input", itPidLoop, "Loop1", [](auto& t) { Field(t, 77); }, p + "PID;Input;Loop1", 4},
        {"pid of a multi-loop unit", itPidLoop, "Loop1",
         [](auto& t) {
             Field(t, 78);
             // With 512 in this word the class text is MPID; the other loop rows leave it alone
             // and get PID.
             t.kindWords[1] = 512;
         },
         p + "MPID;Output;Loop1", 4},
        {"pid output enable", itPidLoop, "Loop1", [](auto& t) { Field(t, 29); },
         p + "PID;Output_Enable;Loop1", 3},
        {"pid manual", itPidLoop, "Loop1", [](auto& t) { Field(t, 94); }, p + "PID;Manual;Loop1",
         11},
        {"pointer to a pid", PointerItemTypeOffset + itPidLoop, "Loop1",
         [](auto& t) { Field(t, 80); }, p + "PTR_PID;Gain;Loop1", 4},
        {"pid field the engine does not serve", itPidLoop, "Loop1", [](auto& t) { Field(t, 95); },
         "", 0},
    };
    ExpectAll(cases);
}

TEST_F(ItemAddress, APointerToNoItemTypeIsNamedThroughTheEngineByTheTagAlone)
{
    // Code 256 has no list of its own in the strategy and no item text.
    Strategy.ListsOf(PlantId);
    // Built directly and not with TagOf, which would need a type list to hold the object. Only the
    // name, the engine and the type are set.
    TQuelan200Tag pointer;
    pointer.SetName("Ptr");
    pointer.engineId = PlantId;
    pointer.itemType = PointerItemTypeOffset;
    EXPECT_TRUE(pointer.BuildItemAddress());
    // The name follows the PTR_ prefix at once, with no value part or semicolon between them.
    EXPECT_EQ(std::string(Plant) + "PTR_Ptr", pointer.GetItemAddress());
    EXPECT_EQ(0, pointer.itemDataType);
}

// A point of unit 500 at 10.0.0.99 port 2001 that the engine does not read
// itself, on channel 3.
void OnScannedUnit(TQuelan200Tag& tag)
{
    // The id matters because the engine keeps a list of units it reads itself. This one is not on
    // it unless a test adds it, and so the unit is scanned directly.
    tag.unitId = UnitObjectId;
    tag.unitPort = 2001;
    tag.unitAddress = ScannedUnitAddress;
    // The mask decides how the point is numbered. With 0x400 channel 3 is written as [3]; other
    // cases switch to 0x01000000 for word channels or to 0x04000000 for NX units.
    tag.unitMask = 0x400;
    tag.channel = 3;
}

TEST_F(ItemAddress, UnitsScannedDirectlyNameTheMemoryMapItemAndChannel)
{
    const std::string u = ScannedUnit;
    // Here the text is the unit's host and port, then an item name and the channel in brackets,
    // without semicolons or the tag name. The last row shows that a field can still send a point
    // of such a unit through the engine.
    const TCase cases[] = {
        {"analog value", itAnalogInputPoint, "Flow", [](auto& t) { Field(t, 1); }, u + "eu[3]", 4},
        {"digital state", itDigitalInputPoint, "Pump", [](auto& t) { Field(t, 2); }, u + "state[3]",
         11},
        {"on latch read and clear", itDigitalInputPoint, "Pump", [](auto& t) { Field(t, 113); },
         u + "OnLatch_ReadClear[3]", 3},
        {"512-point module", itAnalogInputPoint, "Flow",
         [](auto& t) {
             Field(t, 1);
             t.unitMemorySize = 512;
         },
         u + "eu_512[3]", 4},
        {"4096-point module", itAnalogInputPoint, "Flow",
         [](auto& t) {
             Field(t, 1);
             t.unitMemorySize = 4096;
         },
         u + "eu_4096[3]", 4},
        {"word channels", itAnalogInputPoint, "Flow",
         [](auto& t) {
             Field(t, 1);
             // Word channels are counted in steps of four, so channel 3 becomes index 12.
             t.unitMask = 0x01000000;
         },
         u + "eu[12]", 4},
        {"the unit's host name", itAnalogInputPoint, "Flow",
         [](auto& t) {
             Field(t, 1);
             // A host text takes precedence over the numeric unitAddress, which OnScannedUnit has
             // already set.
             t.SetUnitHost("rack-b");
         },
         "[MMIO|ip|tcp:rack-b:2001]eu[3]", 4},
        {"a unit at the local host is the engine", itAnalogInputPoint, "Flow",
         [](auto& t) {
             Field(t, 1);
             // A local host is replaced by the engine's host, but the port stays the unit's 2001
             // and the item stays a memory map item.
             t.SetUnitHost("127.0.0.1");
         },
         "[MMIO|ip|tcp:10.0.0.5:2001]eu[3]", 4},
        {"a unit without an address is the engine", itAnalogInputPoint, "Flow",
         [](auto& t) {
             Field(t, 1);
             // With neither a numeric address nor a host text to use, the engine's host is taken,
             // again with the unit's own port.
             t.unitAddress = 0;
         },
         "[MMIO|ip|tcp:10.0.0.5:2001]eu[3]", 4},
        {"a unit on the engine's port has no host part", itAnalogInputPoint, "Flow",
         [](auto& t) {
             Field(t, 1);
             t.unitPort = 22001;
         },
         "[MMIO|ip|tcp:eu[3]", 4},
        {"scratchpad bits of a unit", itScratchpadBit, "Bits",
         [](auto& t) {
             // Scratchpad items have no item text, so the channel's bracket follows the host part
             // directly and the data type is 0.
             t.unitMask = 0;
             t.channel = 5;
         },
         u + "[5]", 0},
        {"a unit field the engine serves", itDigitalInputPoint, "Pump",
         [](auto& t) { Field(t, 4); }, std::string(Plant) + "DPOINT;On_Time;Pump", 4},
    };
    ExpectAll(cases, OnScannedUnit);
}

TEST_F(ItemAddress, AUnitTheEngineReadsItselfIsReadThroughTheEngine)
{
    // The id matches the unitId that OnScannedUnit sets. Nothing else differs from the direct
    // cases, so this entry alone moves the point from eu[3] on the unit to APOINT;Eu;Flow on the
    // engine.
    PlantEngine->AddViaEngineIoUnit(UnitObjectId);
    const auto tag = TagOf(itAnalogInputPoint, "Flow", [](TQuelan200Tag& t) {
        OnScannedUnit(t);
        Field(t, 1);
    });
    EXPECT_TRUE(tag->BuildItemAddress());
    EXPECT_STREQ("[CONT|ip|tcp:10.0.0.5:22001]APOINT;Eu;Flow", tag->GetItemAddress());
}

// On a unit scanned directly, the engine's own items keep the engine as
// their host; pointers (a scratchpad's too) and the fields and types only
// the engine serves go through the engine; a status object the engine does
// not serve is read from the unit's memory map.
TEST_F(ItemAddress, OnAScannedUnitTheTypeAndFieldChooseTheRoute)
{
    const std::string p = Plant;
    const std::string u = ScannedUnit;
    const auto status = [](int objectId) {
        // Captures by value, because the returned closure runs after status has returned and its
        // parameter is gone.
        return [=](TQuelan200Tag& t) {
            // Replaces the id given by TagOf. The two status rows differ only in this id: 200 is
            // served by the engine, and 0x7FFFFFF3 is not and goes to the unit's memory map.
            t.objectId = objectId;
            Field(t, 60);
        };
    };
    const TCase cases[] = {
        {"integer", itInteger, "Speed", [](auto&) {}, p + "I32;Value;Speed", 3},
        {"integer table element", itIntegerTable, "Speed", [](auto& t) { Element(t, 4); },
         p + "I32T;Value[4];Speed", 3},
        {"digital unit", itDigitalIoUnit, "Rack1", [](auto&) {}, p + "IOUNIT;Enable;Rack1", 3},
        {"served status object", itConfigurationStatusInformation, "Status", status(200),
         p + ";Status", 0},
        {"unserved status object", itConfigurationStatusInformation, "Status", status(0x7FFFFFF3),
         u + "[3]", 0},
        {"pointer to a point", PointerItemTypeOffset + itAnalogInputPoint, "Ptr",
         [](auto& t) { Field(t, 1); }, p + "PTR_APOINT;Eu;Ptr", 0},
        {"totalizer", itOnTimeTotalizer, "Motor", [](auto& t) { Field(t, 2); },
         p + "DPOINT;State;Motor", 11},
        {"tpo", itDigitalTpoOutputPoint, "Heater", [](auto& t) { Field(t, 2); },
         p + "DPOINT;State;Heater", 11},
        {"up timer", itUpTimer, "Run", [](auto&) {}, p + "T;Value;Run", 4},
        {"counter field the engine serves", itCounter, "Parts", [](auto& t) { Field(t, 9); },
         p + "DPOINT;Off_Pulse;Parts", 4},
        {"pointer to scratchpad bits", PointerItemTypeOffset + itScratchpadBit, "Bits",
         [](auto&) {}, std::string(Plant) + "PTR_Bits", 0},
    };
    ExpectAll(cases, OnScannedUnit);
}

// A status object read through the engine; the scratchpad of an engine
// without a scanned unit is still read from a memory map.
TEST_F(ItemAddress, OffAScannedUnitStatusObjectsAndScratchpadsKeepTheirRoutes)
{
    // The setup has no unit, so the scratchpad row gets the memory map prefix with nothing after
    // tcp: and then its channel, [2]. The status row has no semicolon before the name, whereas the
    // served status object on a scanned unit does.
    const TCase cases[] = {
        {"status object", itConfigurationStatusInformation, "Status", [](auto& t) { Field(t, 60); },
         std::string(Plant) + "Status", 0},
        {"scratchpad table without a unit", itScratchpadIntegerTable, "Pad",
         [](auto& t) { t.channel = 2; }, "[MMIO|ip|tcp:[2]", 0},
        {"pointer to scratchpad bits", PointerItemTypeOffset + itScratchpadBit, "Bits",
         [](auto&) {}, std::string(Plant) + "PTR_Bits", 0},
    };
    ExpectAll(cases);
}

TEST_F(ItemAddress, AUnitWithoutAHostTextTakesItFromTheUnitTable)
{
    // The entry has the same name as the tag below, and its host text is used in place of the
    // numeric unitAddress that OnScannedUnit sets. The fixture's destructor removes it again.
    GetUnitTable().Add("Bank", "io-bank.plant");
    const auto tag = TagOf(itHighDensityDigitalModules, "Bank", [](TQuelan200Tag& t) {
        OnScannedUnit(t);
        Field(t, 2);
        t.elementIndex = 1;
    });
    EXPECT_TRUE(tag->BuildItemAddress());
    EXPECT_STREQ("[MMIO|ip|tcp:io-bank.plant:2001]HDD_BANK_STATE(1)", tag->GetItemAddress());
}

TEST_F(ItemAddress, NxUnitsNameTheirItemsByModuleAndPoint)
{
    const std::string u = ScannedUnit;
    const auto nx = [](TQuelan200Tag& t) {
        OnScannedUnit(t);
        // This mask makes the unit an NX unit, whose digital points are numbered by module and
        // point and not by channel.
        t.unitMask = 0x04000000;
        // The module is in the high 16 bits and the point in the low 16 bits, so module 3 and
        // point 7 appear as (3)[7]. Analog points ignore this value and keep channel 3.
        t.unitLocation = (3 << 16) | 7;
    };
    const TCase cases[] = {
        {"digital point state", itDigitalInputPoint, "Pump",
         [](auto& t) {
             Field(t, 2);
             DigitalPoint(t);
         },
         u + "STATE_NX(3)[7]", 11},
        {"counter of a digital point", itCounter, "Parts",
         [](auto& t) {
             Field(t, 3);
             DigitalPoint(t);
         },
         u + "CounterData_NX(3)[7]", 0},
        {"analog value", itAnalogInputPoint, "Flow", [](auto& t) { Field(t, 1); }, u + "eu[3]", 4},
        {"512-point module takes no suffix", itAnalogInputPoint, "Flow",
         [](auto& t) {
             Field(t, 1);
             // On a unit with the 0x400 mask this size gives eu_512[3]; on an NX unit the item
             // name stays plain.
             t.unitMemorySize = 512;
         },
         u + "eu[3]", 4},
        {"module beyond 15", itDigitalInputPoint, "Pump",
         [](auto& t) {
             Field(t, 6);
             // Module 16 is one past the last that can be named. The build still succeeds, but the
             // address ends after the item name, without module or point.
             t.unitLocation = (16 << 16) | 7;
             DigitalPoint(t);
         },
         u + "ONLATCH_NX", 11},
        {"point beyond 31", itDigitalInputPoint, "Pump",
         [](auto& t) {
             Field(t, 7);
             // Point 32 is one past the limit of 31. The module is valid, yet both numbers are
             // dropped.
             t.unitLocation = (3 << 16) | 32;
             DigitalPoint(t);
         },
         u + "OFFLATCH_NX", 11},
    };
    ExpectAll(cases, nx);
}

TEST_F(ItemAddress, HighDensityModulesNameTheBankOrThePoint)
{
    const std::string u = ScannedUnit;
    // The element index is the module and the bit index is the point. Both are passed as int so
    // that the NoIndex and NoBit markers go in like ordinary numbers.
    const auto module = [](int field, int element, int bit) {
        return [=](TQuelan200Tag& t) {
            OnScannedUnit(t);
            Field(t, field);
            t.elementIndex = element;
            t.bitIndex = static_cast<std::uint8_t>(bit);
            // Used only when a case sets neither an element nor a bit: the address then ends in
            // (2)[9]. The other rows have their own numbers and ignore it.
            t.unitLocation = (2 << 16) | 9;
        };
    };
    const int none = TQuelan200Tag::NoIndex;
    const int noBit = TQuelan200Tag::NoBit;
    // Three shapes are covered: an element with a bit names one point, an element alone names the
    // whole bank, and neither falls back to the unit location. A whole bank has type 3, where the
    // state or latch of a single point has 11. Module 16 still builds, but only the host part is
    // left.
    const TCase cases[] = {
        {"point state", itHighDensityDigitalModules, "Bank", module(2, 3, 5), u + "HDD_STATE(3)[5]",
         11},
        {"point counter", itHighDensityDigitalModules, "Bank", module(3, 3, 5),
         u + "HDD_COUNTER(3)[5]", 3},
        {"point counter read and clear", itHighDensityDigitalModules, "Bank", module(118, 0, 31),
         u + "HDD_COUNTER_READCLEAR(0)[31]", 3},
        {"point of an unknown field", itHighDensityDigitalModules, "Bank", module(1, 3, 5),
         u + "<UNKNOWN>(3)[5]", 11},
        {"whole bank", itHighDensityDigitalModules, "Bank", module(2, 15, noBit),
         u + "HDD_BANK_STATE(15)", 3},
        {"whole bank of latches cleared", itHighDensityDigitalModules, "Bank",
         module(122, 3, noBit), u + "HDD_BANK_OFFLATCH_CLEAR(3)", 3},
        {"module and point of the unit location", itHighDensityDigitalModules, "Bank",
         module(6, none, noBit), u + "HDD_ONLATCH(2)[9]", 11},
        {"a module beyond 15 leaves the host part", itHighDensityDigitalModules, "Bank",
         module(2, 16, 5), u, 0},
        {"a 512-point digital module", itDigitalInputPoint, "Pump",
         [=](TQuelan200Tag& t) {
             // Runs the returned setup on the tag at once. The digital kind and the size of 512
             // set next are what give an ordinary digital input the high-density names, so they
             // must not be lost.
             module(2, 1, 4)(t);
             DigitalPoint(t);
             t.unitMemorySize = 512;
         },
         u + "HDD_STATE(1)[4]", 11},
    };
    ExpectAll(cases);
}

TEST_F(ItemAddress, PidLoopsOfAScannedUnitNameTheFieldAndLoop)
{
    const std::string u = ScannedUnit;
    const auto loop = [](int field) {
        return [=](TQuelan200Tag& t) {
            OnScannedUnit(t);
            Field(t, field);
            // The bracket holds the loop number and not the channel: the expected texts end in [2]
            // although OnScannedUnit sets channel 3.
            t.pidNumber = 2;
        };
    };
    // Field 95 builds here as PID_CFG_FLAGS, while the same field read through the engine fails.
    // The fields a loop accepts therefore depend on the route.
    const TCase cases[] = {
        {"input", itPidLoop, "Loop1", loop(77), u + "PID_LSV_IN[2]", 4},
        {"output", itPidLoop, "Loop1", loop(78), u + "PID_CV_OUT[2]", 4},
        {"scan time", itPidLoop, "Loop1", loop(90), u + "PID_CFG_SCAN_TIME[2]", 4},
        {"auto", itPidLoop, "Loop1", loop(93), u + "PID_CFG_MAN_MODE[2]", 3},
        {"flags", itPidLoop, "Loop1", loop(95), u + "PID_CFG_FLAGS[2]", 3},
        {"set point", itPidLoop, "Loop1", loop(97), u + "PID_CV_SP[2]", 4},
    };
    ExpectAll(cases);
}

TEST_F(ItemAddress, AnUnsupportedPidFieldIsALoadWarningAndBecomesTheInput)
{
    Project.Loading = true;
    const auto unitLoop = TagOf(itPidLoop, "Loop1", [](TQuelan200Tag& t) {
        OnScannedUnit(t);
        Field(t, 3);
        t.pidNumber = 2;
    });
    EXPECT_FALSE(unitLoop->BuildItemAddress());
    EXPECT_STREQ("", unitLoop->GetItemAddress());
    // The failed build also changes the tag: its unsupported field 3 is now 77, the input.
    EXPECT_EQ(77, unitLoop->fieldKind);
    const auto engineLoop = TagOf(itPidLoop, "Loop2", [](TQuelan200Tag& t) { Field(t, 96); });
    EXPECT_FALSE(engineLoop->BuildItemAddress());
    // The warnings appear in build order, and their wording differs by route: the first comes from
    // the loop on the scanned unit, the second from the loop read through the engine.
    EXPECT_EQ((std::vector<std::string>{"Ethernet PID field \"Counts\" not currently supported.",
                                        "PID type \"Input(current)\" not currently supported."}),
              Project.LoadWarnings);

    // Outside loading nothing is reported.
    Project.Loading = false;
    // Cleared so that the check below sees only what the next build adds.
    Project.LoadWarnings.clear();
    MessageBoxRecorder boxes;
    EXPECT_FALSE(engineLoop->BuildItemAddress());
    EXPECT_TRUE(Project.LoadWarnings.empty());
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(ItemAddress, TheSecondAddressTakesTheSecondaryEnginesAddress)
{
    // The address goes into the second slot of the definition, and the first is left empty. The
    // second slot is the one GetEngineBackupAddress reads.
    const std::string secondary = Definitions.Define("", "10.0.0.6", 22001, 0, 0);
    PlantEngine->SetSecondaryName(secondary.c_str());
    const auto speed = TagOf(itInteger, "Speed");
    EXPECT_TRUE(speed->BuildItemAddress());
    EXPECT_STREQ("[CONT|ip|tcp:10.0.0.6:22001]I32;Value;Speed", speed->GetSecondItemAddress());

    // An empty secondary name does not fail the build. The second address is rebuilt with an empty
    // host instead of keeping the earlier one.
    PlantEngine->SetSecondaryName("");
    EXPECT_TRUE(speed->BuildItemAddress());
    EXPECT_EQ(std::string(PlantWithoutSecondary) + "I32;Value;Speed",
              speed->GetSecondItemAddress());
}

TEST_F(ItemAddress, AHighDensitySecondAddressTakesAtMost18CharactersOfTheSecondary)
{
    // The name is 19 characters long, one more than the high-density limit, so only the final 2 is
    // cut off there. The analog point below keeps all 19. Both addresses keep the unit's port 2001
    // and not the port 22001 of the definition.
    const std::string longer = Definitions.Define("", "backup-host.plant12", 22001, 0, 0);
    PlantEngine->SetSecondaryName(longer.c_str());
    const auto bank = TagOf(itHighDensityDigitalModules, "Bank", [](TQuelan200Tag& t) {
        OnScannedUnit(t);
        Field(t, 2);
        t.elementIndex = 1;
    });
    const auto flow = TagOf(itAnalogInputPoint, "Flow", [](TQuelan200Tag& t) {
        OnScannedUnit(t);
        Field(t, 1);
    });
    EXPECT_TRUE(bank->BuildItemAddress());
    EXPECT_TRUE(flow->BuildItemAddress());
    EXPECT_STREQ("[MMIO|ip|tcp:backup-host.plant1:2001]HDD_BANK_STATE(1)",
                 bank->GetSecondItemAddress());
    EXPECT_STREQ("[MMIO|ip|tcp:backup-host.plant12:2001]eu[3]", flow->GetSecondItemAddress());
}

TEST_F(ItemAddress, AnEngineWithoutAStrategyBuildsNothingButIsNoFailure)
{
    const auto speed = TagOf(itInteger, "Speed");
    TController* other = AddEngine(8, Definitions.Define("10.0.0.8", "", 22001, 0, 0));
    TQuelan200Tag unresolved;
    unresolved.Assign(speed.get());
    // Engine 8 exists and has an address, but ListsOf was never called for it. That is the case
    // that returns true with nothing built.
    unresolved.engineId = other->GetId();
    EXPECT_TRUE(speed->BuildItemAddress());
    EXPECT_TRUE(unresolved.BuildItemAddress());
    EXPECT_STREQ("", unresolved.GetItemAddress());

    // With no strategy of any engine, building fails.
    Strategy.Lists.clear();
    // The cache holds pointers to the strategy's own lists, so it must be emptied with them.
    // Otherwise the next build would use a stale entry and not notice that the strategy is gone.
    GetTypeListCache()->Clear();
    EXPECT_FALSE(speed->BuildItemAddress());
    EXPECT_STREQ("", speed->GetItemAddress());
}

TEST_F(ItemAddress, TheTypeListsAreAskedOnceAndKeptUntilASaveStarts)
{
    const auto speed = TagOf(itInteger, "Speed");
    const auto flow = TagOf(itFloat, "Flow");
    EXPECT_TRUE(speed->BuildItemAddress());
    EXPECT_TRUE(flow->BuildItemAddress());
    // Prompts gains one entry each time the type lists are asked for. Two builds leave a single
    // entry, so the second was served from the cache; the ListsOf calls made by TagOf are not
    // recorded.
    EXPECT_EQ(std::vector<bool>{true}, Strategy.Prompts);
    EXPECT_EQ(&Strategy.ListsOf(PlantId), GetTypeListCache()->Get(PlantId));
    // Starting a save drops the cached lists, so the next build asks again and a second entry
    // appears.
    Project.BeginSave();
    EXPECT_TRUE(speed->BuildItemAddress());
    EXPECT_EQ((std::vector<bool>{true, true}), Strategy.Prompts);
}

TEST_F(ItemAddress, TheScannerDataIsTakenFromTheStrategyObject)
{
    const auto flow = TagOf(itAnalogInputPoint, "Flow", [](TQuelan200Tag& t) { Field(t, 1); });
    TQuelan200Tag* object =
        Strategy.ListsOf(PlantId).FindTypeList(itAnalogInputPoint)->TagListFindByName("Flow");
    // Changes the strategy object after the tag was copied from it. The tag itself still has no
    // unit, so the direct address below can only come from a refresh during the build.
    OnScannedUnit(*object);
    EXPECT_TRUE(flow->BuildItemAddress());
    EXPECT_EQ(std::string(ScannedUnit) + "eu[3]", flow->GetItemAddress());
    EXPECT_EQ(ScannedUnitAddress, flow->unitAddress);
}

TEST_F(ItemAddress, NothingIsBuiltForATagWithoutANameOrEngine)
{
    // A name of spaces only counts as no name.
    const auto blank = TagOf(itInteger, "  ");
    const auto lost = TagOf(itInteger, "Speed");
    lost->engineId = 99;
    for (TQuelan200Tag* tag : {blank.get(), lost.get()}) {
        EXPECT_FALSE(tag->BuildItemAddress());
        EXPECT_STREQ("", tag->GetItemAddress());
    }
    // Both builds stop before the strategy is asked for its type lists, so a tag that cannot be
    // resolved costs no request.
    EXPECT_TRUE(Strategy.Prompts.empty());
}

// Adds a second engine whose name has no definition behind it, so its address cannot be read,
// while the first engine stays usable.
class ItemAddressFailure : public ItemAddress {
  protected:
    ItemAddressFailure()
    {
        Lost = AddEngine(3, Definitions.Name());
        // Gives the engine a strategy. Without one its builds would return true with an empty
        // address and never reach the failure under test.
        Strategy.ListsOf(3);
    }
    TController* Lost = nullptr;
};

TEST_F(ItemAddressFailure, AnEngineWithoutAnAddressStopsEveryBuildUntilTheNextSave)
{
    MessageBoxRecorder boxes;
    const auto speed = TagOf(itInteger, "Speed");
    const auto lost = TagOf(
        itInteger, "Level", [](auto&) {}, 3);
    EXPECT_FALSE(lost->BuildItemAddress());
    ASSERT_EQ(1u, boxes.Calls().size());
    const TMessageBoxCall& box = boxes.Calls()[0];
    EXPECT_EQ(std::string("Unable to obtain I.P. address of Control Engine ") + Lost->GetName(),
              Narrow(box.Text));
    EXPECT_EQ(ApplicationName(), Narrow(box.Caption));
    // The mask keeps only the icon bits, so the check does not depend on which buttons the box
    // has.
    EXPECT_EQ(UINT(MB_ICONWARNING), box.Flags & MB_ICONMASK);
    // The flag belongs to the project and not to the engine. That is why the tag of the good
    // engine fails below as well, for its secondary address too.
    EXPECT_TRUE(Project.AddressBuildsSuppressed());

    // Neither tag builds, and no second box shows.
    EXPECT_FALSE(speed->BuildItemAddress());
    EXPECT_FALSE(speed->BuildSecondaryItemAddress());
    EXPECT_STREQ("", speed->GetItemAddress());
    EXPECT_FALSE(lost->BuildItemAddress());
    EXPECT_EQ(1u, boxes.Calls().size());

    // Starting a save lifts the suppression, and the good engine's tag builds again with no other
    // change.
    Project.BeginSave();
    EXPECT_TRUE(speed->BuildItemAddress());
    EXPECT_EQ(std::string(Plant) + "I32;Value;Speed", speed->GetItemAddress());
}

TEST_F(ItemAddressFailure, WhileLoadingTheFailureIsALoadWarning)
{
    MessageBoxRecorder boxes;
    // Loading only changes how the failure is reported: a warning is recorded instead of a box
    // being shown. Further builds are suppressed either way.
    Project.Loading = true;
    const auto lost = TagOf(
        itInteger, "Level", [](auto&) {}, 3);
    EXPECT_FALSE(lost->BuildItemAddress());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(
        std::vector<std::string>{std::string("Unable to obtain I.P. address of Control Engine ")
                                 + Lost->GetName()},
        Project.LoadWarnings);
    EXPECT_TRUE(Project.AddressBuildsSuppressed());
}

TEST_F(ItemAddress, ASaveDespiteEngineProblemsBuildsNothing)
{
    const auto speed = TagOf(itInteger, "Speed");
    Project.SaveDespiteEngines = true;
    EXPECT_FALSE(speed->BuildItemAddress());
    EXPECT_FALSE(speed->BuildSecondaryItemAddress());
    // Also resets SaveDespiteEngines, so the setting lasts for one save and has to be made again
    // for the next.
    Project.BeginSave();
    EXPECT_TRUE(speed->BuildItemAddress());
}

// Needs no project, since SetItemDataType works from the tag's own fields. Rows that share a type
// show what overrides it: an integer table is 0x2003, its element 2 is 3, and a bit of an integer
// is 11. The 64-bit integers stay at 0x2003 even for one element, and only a bit changes that.
TEST(ItemDataType, FollowsTheValueTypeThenTheField)
{
    struct TDataTypeCase {
        int ItemType;
        int Field;
        int Element;
        int Bit;
        std::uint16_t DataType;
    };
    const int none = TQuelan200Tag::NoIndex;
    const int noBit = TQuelan200Tag::NoBit;
    const TDataTypeCase cases[] = {
        {itInteger, 0, none, noBit, 3},
        {itInteger, 0, none, 4, 11},
        {itFloat, 0, none, noBit, 4},
        {itString, 0, none, noBit, 8},
        {itIntegerTable, 0, none, noBit, 0x2003},
        {itIntegerTable, 0, 2, noBit, 3},
        {itFloatTable, 0, none, noBit, 0x2004},
        {itStringTable, 0, none, noBit, 0x2008},
        {itInteger64, 0, none, noBit, 0x2003},
        {itInteger64Table, 0, 2, noBit, 0x2003},
        {itInteger64Table, 0, 2, 7, 11},
        {itDigitalIoUnit, 0, none, noBit, 3},
        {itPidLoop, 0, none, noBit, 4},
        {itDigitalInputPoint, 2, none, noBit, 11},
        {itAnalogInputPoint, 12, none, noBit, 4},
        {itCounter, 110, none, noBit, 3},
        {itDigitalInputPoint, 117, none, noBit, 4},
        {PointerItemTypeOffset + itInteger, 0, none, noBit, 0},
        {PointerItemTypeOffset + itAnalogInputPoint, 101, none, noBit, 4},
        {itChart, 2, none, noBit, 0},
    };
    for (const TDataTypeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ItemType << " field " << c.Field);
        TQuelan200Tag tag;
        tag.itemType = c.ItemType;
        tag.fieldKind = c.Field;
        tag.elementIndex = c.Element;
        tag.bitIndex = static_cast<std::uint8_t>(c.Bit);
        // A value no row expects, so the rows with 0 prove that the method writes the type and
        // does not just leave it alone.
        tag.itemDataType = 0xFFFF;
        tag.SetItemDataType();
        EXPECT_EQ(c.DataType, tag.itemDataType);
    }
}

TEST(ItemAddressHost, IsReplacedByATextOfAtMost16Characters)
{
    struct THostCase {
        const char* Address;
        const char* Host;
        const char* Result;
    };
    // The replaced text lies between tcp: and the next colon, and may be empty beforehand. A host
    // of 16 characters is accepted and one of 17 leaves the address unchanged, as does an address
    // without a host part.
    const THostCase cases[] = {
        {"[CONT|ip|tcp:10.0.0.5:22001]I32;Value;Speed", "backup",
         "[CONT|ip|tcp:backup:22001]I32;Value;Speed"},
        {"[CONT|ip|tcp::22001]F;Value;Temp", "192.168.100.200",
         "[CONT|ip|tcp:192.168.100.200:22001]F;Value;Temp"},
        {"[CONT|ip|tcp:10.0.0.5:22001]X", "sixteen-chars-16",
         "[CONT|ip|tcp:sixteen-chars-16:22001]X"},
        {"[CONT|ip|tcp:10.0.0.5:22001]X", "seventeen-chars17", "[CONT|ip|tcp:10.0.0.5:22001]X"},
        {"no host here", "backup", "no host here"},
        {"", "backup", ""},
    };
    for (const THostCase& c : cases) {
        SCOPED_TRACE(c.Address);
        TQuelan200Tag tag;
        tag.SetItemAddress(c.Address);
        tag.ReplaceItemAddressHost(c.Host);
        EXPECT_STREQ(c.Result, tag.GetItemAddress());
    }
}

TEST_F(ItemAddress, TheTwoAddressesAreSwappedOnlyWhenTheSecondIsSet)
{
    const std::string secondary = Definitions.Define("", "10.0.0.6", 22001, 0, 0);
    PlantEngine->SetSecondaryName(secondary.c_str());
    const auto speed = TagOf(itInteger, "Speed");
    ASSERT_TRUE(speed->BuildItemAddress());
    speed->SwapItemAddresses();
    EXPECT_STREQ("[CONT|ip|tcp:10.0.0.6:22001]I32;Value;Speed", speed->GetItemAddress());
    EXPECT_STREQ("[CONT|ip|tcp:10.0.0.5:22001]I32;Value;Speed", speed->GetSecondItemAddress());

    // Has only a first address. Swapping here would leave the tag with an empty main address, so
    // the call must change nothing.
    TQuelan200Tag alone;
    alone.SetItemAddress("[CONT|ip|tcp:10.0.0.5:22001]F;Value;Temp");
    alone.SwapItemAddresses();
    EXPECT_STREQ("[CONT|ip|tcp:10.0.0.5:22001]F;Value;Temp", alone.GetItemAddress());
    EXPECT_STREQ("", alone.GetSecondItemAddress());
}

TEST(EngineBackupAddress, IsTheDefinitionsSecondAddressCutToTheBuffer)
{
    TestEngines definitions;
    const std::string name = definitions.Define("10.0.0.5", "10.0.0.6", 22002, 0, 0);
    char buffer[16] = "unchanged";
    int port = 0;
    EXPECT_TRUE(TQuelan200Tag::GetEngineBackupAddress(name.c_str(), buffer, sizeof buffer, &port));
    EXPECT_STREQ("10.0.0.6", buffer);
    EXPECT_EQ(22002, port);
    // The size includes the terminating null, so 5 leaves room for the four characters 10.0. The
    // port pointer may be null when the caller does not want the port.
    EXPECT_TRUE(TQuelan200Tag::GetEngineBackupAddress(name.c_str(), buffer, 5, nullptr));
    EXPECT_STREQ("10.0", buffer);
    // Set to a nonzero value first, to show that the call itself writes 0. A name without a
    // definition still returns true, so a caller has to look at the empty buffer to see that there
    // is no backup address.
    port = 1;
    EXPECT_TRUE(
        TQuelan200Tag::GetEngineBackupAddress(definitions.Name().c_str(), buffer, 16, &port));
    EXPECT_STREQ("", buffer);
    EXPECT_EQ(0, port);
}

} // namespace
