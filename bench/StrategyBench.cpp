// Loads a database strategy of 20,000 objects (5,000 points on 300 I/O
// units) through the strategy-database library, then builds the item
// address of a tag bound to every object, and times both.
// Run by hand: strategy_bench.exe

#include "CountedMessages.h"

#include "foundation/system/File.h"
#include "foundation/text/IndexBitSet.h"
#include "project/MMIProject.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/IdbStrategyReader.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"

#include "support/EngineDefinitions.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;
namespace category = strategy_category;
namespace record = strategy_record;

namespace {

constexpr int UnitCount = 300;
constexpr int PointCount = 5000;
constexpr int ObjectCount = 20000;

// Kind words: mixed analog/digital and 64-point digital units, digital and
// analog points, PID loops, charts, event/reactions and variables.
constexpr std::uint32_t AnalogDigitalUnitKind = 0x80000;
constexpr std::uint32_t Digital64UnitKind = 0x40000;
constexpr std::int32_t DigitalPointFeature = 0x40000000;
constexpr std::int32_t AnalogInputKind = 1;
constexpr std::int32_t PidKind = 4;
constexpr std::int32_t ChartKind = 256;
constexpr std::int32_t EventReactionKind = 8;
constexpr std::int32_t IntegerKind = 8;
constexpr std::int32_t FloatKind = 16;
constexpr std::int32_t StringKind = 64;
constexpr std::int32_t IntegerTableKind = 256;
constexpr std::int32_t StringTableKind = 2048;
constexpr std::int32_t PointerKind = static_cast<std::int32_t>(0x80000000) | IntegerKind;

constexpr int FirstUnitId = 1000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// The objects of the strategy: units, then points spread over the units,
// then variables, tables, charts, PID loops and event/reactions up to
// ObjectCount.
StrategyFixture Strategy()
{
    StrategyFixture strategy;
    int id = 1;
    for (int unit = 0; unit < UnitCount; ++unit)
        strategy.AddObject(category::IoUnits, Numbered("Unit", unit), FirstUnitId + unit)
            .UInt32(record::UnitKindLow, unit % 2 == 0 ? AnalogDigitalUnitKind : Digital64UnitKind)
            .UInt16(record::UnitPort, 2001)
            .UInt32(record::UnitAddress, 0x0A010000u + static_cast<std::uint32_t>(unit));
    for (int point = 0; point < PointCount; ++point) {
        const int unit = FirstUnitId + point % UnitCount;
        const int channel = point / UnitCount;
        if (point % 2 == 0)
            strategy.AddObject(category::DigitalPoints, Numbered("Switch", point), id++)
                .Int32(record::PointFeature, DigitalPointFeature)
                .Int32(record::PointUnit, unit)
                .Int32(record::Channel, channel);
        else
            strategy.AddObject(category::AnalogPoints, Numbered("Level", point), id++)
                .Int32(record::AnalogKind, AnalogInputKind)
                .Int32(record::PointUnit, unit)
                .Int32(record::Channel, channel);
    }
    struct TBlock {
        StrategySelectors Selectors;
        const char* Prefix;
        int KindOffset;
        std::int32_t Kind;
        int Count;
    };
    const TBlock blocks[] = {
        {category::Charts, "Chart", record::AnalogKind, ChartKind, 500},
        {category::PidLoops, "Loop", record::AnalogKind, PidKind, 500},
        {category::EventReactions, "Event", record::AnalogKind, EventReactionKind, 500},
        {category::StringVariables, "Text", record::VariableKind, StringKind, 1000},
        {category::NumericTables, "Table", record::VariableKind, IntegerTableKind, 2000},
        {category::StringTables, "Names", record::VariableKind, StringTableKind, 700},
        {category::PointerVariables, "Pointer", record::VariableKind, PointerKind, 500},
        {category::NumericVariables, "Float", record::VariableKind, FloatKind, 3000},
        {category::NumericVariables, "Integer", record::VariableKind, IntegerKind,
         ObjectCount - UnitCount - PointCount - 8700},
    };
    for (const TBlock& block : blocks)
        for (int n = 0; n < block.Count; ++n) {
            StrategyRecord& record =
                strategy.AddObject(block.Selectors, Numbered(block.Prefix, n), id++)
                    .Int32(block.KindOffset, block.Kind)
                    .Int32(record::WidthOrLength, 100);
            if (block.Prefix == std::string("Loop"))
                record.Int32(record::PointUnit, FirstUnitId + n % UnitCount)
                    .Byte(record::PidNumber, static_cast<std::uint8_t>(n % 8));
        }
    return strategy;
}

// A tag bound to every object of the lists, with the field a tag dialog
// proposes for it.
std::vector<std::unique_ptr<TQuelan200Tag>> TagsOf(TStrategyTypeLists& lists)
{
    std::vector<std::unique_ptr<TQuelan200Tag>> tags;
    lists.Rewind();
    while (const TStrategyTypeLists::TEntry* entry = lists.Next())
        for (std::size_t i = 0; i < entry->Objects->Count(); ++i) {
            auto tag = std::make_unique<TQuelan200Tag>();
            tag->Assign(static_cast<const TQuelan200Tag*>(entry->Objects->At(i)));
            TIndexBitSet fields(TagMemberKindSetSize);
            int field = 0;
            tag->GetAllowedFields(fields, field, false);
            tag->fieldKind = field;
            tags.push_back(std::move(tag));
        }
    return tags;
}

// The time of what every build does: a look-up of the tag's object in the
// strategy, and reads of the engine's definition, primary and secondary.
void TimeBuildParts(const std::vector<std::unique_ptr<TQuelan200Tag>>& tags,
                    const TStrategyTypeLists& lists, const TController& engine)
{
    auto lookUp = std::chrono::steady_clock::now();
    for (const auto& tag : tags)
        tag->RefreshScannerData(lists);
    std::printf("of which per look-up of all objects: %.3f s\n", Seconds(lookUp));
    const int count = static_cast<int>(tags.size());
    char address[511];
    int port = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        GetEngineAddress(engine.GetId(), address, sizeof address, &port);
    const double primarySeconds = Seconds(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        TQuelan200Tag::GetEngineBackupAddress(engine.GetSecondaryName(), address, 256, nullptr);
    std::printf(
        "of which per read of all definitions: %d primary in %.3f s, %d secondary in %.3f s\n",
        count, primarySeconds, count, Seconds(start));
}

} // namespace

int main()
{
    const TCountedMessages boxes;

    TMMIProject project;
    TControllerList engines;
    SetControllerList(&engines);
    TestEngines definitions;
    TempFolder folder("StrategyBench");
    TController* engine =
        engines.AddNew(definitions.Define("10.0.0.5", "10.0.0.6", 22001, 0, 0).c_str());
    engine->SetSecondaryName(definitions.Define("10.0.0.6", "10.0.0.6", 22001, 0, 0).c_str());

    auto start = std::chrono::steady_clock::now();
    const std::string path = Strategy().WriteIn(folder.Path(), "Bench");
    const double writeSeconds = Seconds(start);
    engine->GetStrategyFile()->SetPath(path.c_str());

    TStrategyTypeLists lists;
    TIdbStrategyReader reader;
    start = std::chrono::steady_clock::now();
    const bool loaded = reader.LoadIdb(engine->GetId(), lists, nullptr);
    const double loadSeconds = Seconds(start);

    auto tags = TagsOf(lists);
    GetTypeListCache()->Set(engine->GetId(), &lists);
    int built = 0;
    start = std::chrono::steady_clock::now();
    for (const auto& tag : tags)
        built += tag->BuildItemAddress() && *tag->GetItemAddress() != '\0' ? 1 : 0;
    const double buildSeconds = Seconds(start);

    std::printf("strategy file of %d objects (%d points on %d units) written in %.3f s\n",
                ObjectCount, PointCount, UnitCount, writeSeconds);
    std::printf("LoadIdb %s: %zu tags in %.3f s\n", loaded ? "succeeded" : "FAILED", tags.size(),
                loadSeconds);
    std::printf("item addresses: %d of %zu built in %.3f s (%.1f us per tag)\n", built, tags.size(),
                buildSeconds, buildSeconds * 1e6 / double(tags.empty() ? 1 : tags.size()));
    TimeBuildParts(tags, lists, *engine);
    for (std::size_t i = 0; i < tags.size(); i += tags.size() / 8 + 1)
        std::printf("  %-12s %s | %s\n", tags[i]->GetName(), tags[i]->GetItemAddress(),
                    tags[i]->GetSecondItemAddress());
    std::printf("message boxes: %d\n", boxes.Count);

    SetControllerList(nullptr);
    return loaded && boxes.Count == 0 ? 0 : 1;
}
