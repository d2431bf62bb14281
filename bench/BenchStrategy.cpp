/*
 * Writes a large generated strategy to disk and sets up an engine that reads from it.
 * LargeStrategy builds the records in memory, with names and ids that follow from counters alone,
 * so equal sizes give equal records. BenchProject installs its own controller list, adds one
 * engine to it, writes the strategy into its folder and gives the engine the file's path. The list
 * stays installed until the destructor, so a project must outlive the work done with its engine.
 */
#include "bench/BenchStrategy.h"

#include "foundation/system/File.h"
#include "tags/Controller.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace testing_support;
namespace category = strategy_category;
namespace record = strategy_record;
namespace kind = strategy_kind;

namespace bench {

namespace {

// The feature word of the digital points.
constexpr std::int32_t DigitalPointFeature = 0x40000000;
constexpr std::int32_t IntegerPointer = kind::Pointer | kind::Integer;

constexpr int FirstUnitId = 1000;

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

} // namespace

// Units, then points spread over the units, then charts, PID loops,
// event/reactions, variables and tables (one of each in a smoke run), the
// integers last.
StrategyFixture LargeStrategy()
{
    StrategyFixture strategy;
    // Shared by the points and all the blocks below, so their ids run on from one kind to the
    // next; the units count from FirstUnitId instead.
    int id = 1;
    for (int unit = 0; unit < UnitCount; ++unit)
        strategy.AddObject(category::IoUnits, Numbered("Unit", unit), FirstUnitId + unit)
            .UInt32(record::UnitKindLow,
                    unit % 2 == 0 ? kind::AnalogDigitalUnit : kind::Digital64Unit)
            .UInt16(record::UnitPort, 2001)
            .UInt32(record::UnitAddress, 0x0A010000u + static_cast<std::uint32_t>(unit));
    for (int point = 0; point < PointCount; ++point) {
        // Points go round the units, and the channel goes up after each full round, so no two
        // points share both unit and channel. With 4 units, point 5 would be on unit 1001, channel
        // 1.
        const int unit = FirstUnitId + point % UnitCount;
        const int channel = point / UnitCount;
        if (point % 2 == 0)
            strategy.AddObject(category::DigitalPoints, Numbered("Switch", point), id++)
                .Int32(record::PointFeature, DigitalPointFeature)
                .Int32(record::PointUnit, unit)
                .Int32(record::Channel, channel);
        else
            strategy.AddObject(category::AnalogPoints, Numbered("Level", point), id++)
                .Int32(record::AnalogKind, kind::AnalogInput)
                .Int32(record::PointUnit, unit)
                .Int32(record::Channel, channel);
    }
    struct TBlock {
        StrategySelectors Selectors;
        const char* Prefix;
        // Where in the record Kind is written, as it differs between the categories.
        int KindOffset;
        std::int32_t Kind;
        int Count;
    };
    const TBlock blocks[] = {
        {category::Charts, "Chart", record::AnalogKind, kind::Chart, Sized(500, 1)},
        {category::PidLoops, "Loop", record::AnalogKind, kind::PidLoop, Sized(500, 1)},
        {category::EventReactions, "Event", record::AnalogKind, kind::EventReaction, Sized(500, 1)},
        {category::StringVariables, "Text", record::VariableKind, kind::String, Sized(1000, 1)},
        {category::NumericTables, "Table", record::VariableKind, kind::IntegerTable,
         Sized(2000, 1)},
        {category::StringTables, "Names", record::VariableKind, kind::StringTable, Sized(700, 1)},
        {category::PointerVariables, "Pointer", record::VariableKind, IntegerPointer,
         Sized(500, 1)},
        {category::NumericVariables, "Float", record::VariableKind, kind::Float, Sized(3000, 1)},
        {category::NumericVariables, "Integer", record::VariableKind, kind::Integer, IntegerCount},
    };
    for (const TBlock& block : blocks)
        for (int n = 0; n < block.Count; ++n) {
            // This local hides the namespace alias only as a plain name: before :: the compiler
            // skips variables, so record::PointUnit still finds the alias.
            StrategyRecord& record =
                strategy.AddObject(block.Selectors, Numbered(block.Prefix, n), id++)
                    .Int32(block.KindOffset, block.Kind)
                    .Int32(record::WidthOrLength, 100);
            // Made a std::string so that the text is compared, not two pointers. Loop numbers run
            // from 0 to 7 and start again, so loop 9 gets number 1.
            if (block.Prefix == std::string("Loop"))
                record.Int32(record::PointUnit, FirstUnitId + n % UnitCount)
                    .Byte(record::PidNumber, static_cast<std::uint8_t>(n % 8));
        }
    return strategy;
}

BenchProject::BenchProject(const char* folderName) : Folder(folderName)
{
    SetControllerList(&Engines);
    TheEngine = Engines.AddNew(Names.Define("10.0.0.5", "10.0.0.6", 22001, 0, 0).c_str());
    // The time kept in Written covers building the records as well as writing the file.
    const auto start = std::chrono::steady_clock::now();
    const std::string path = LargeStrategy().WriteIn(Folder.Path(), "Bench");
    Written = Seconds(start);
    TheEngine->GetStrategyFile()->SetPath(path.c_str());
}

BenchProject::~BenchProject()
{
    // The global list points at the member Engines, so it is cleared before that member is
    // destroyed.
    SetControllerList(nullptr);
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace bench
