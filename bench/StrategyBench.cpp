// Loads a database strategy of 20,000 objects (5,000 points on 300 I/O
// units) through the strategy-database library, then builds the item
// address of a tag bound to every object, and times both.
// Run by hand: daskel_bench.exe strategy_bench

#include "bench/BenchStrategy.h"

#include "foundation/system/File.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/ui/MessageBox.h"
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
#include "support/TempFiles.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace strategy_bench {

using namespace bench;
using namespace testing_support;

// A tag bound to every object of the lists, with the field a tag dialog
// proposes for it.
std::vector<std::unique_ptr<TQuelan200Tag>> TagsOf(TStrategyTypeLists& lists)
{
    std::vector<std::unique_ptr<TQuelan200Tag>> tags;
    // Next moves a cursor kept in the lists, so the walk has to start from the top whatever was
    // read before.
    lists.Rewind();
    while (const TStrategyTypeLists::TEntry* entry = lists.Next())
        for (std::size_t i = 0; i < entry->Objects->Count(); ++i) {
            auto tag = std::make_unique<TQuelan200Tag>();
            // The tag is a copy, so setting its field below leaves the strategy's object as it was
            // loaded. The cast takes each object in the lists to be a TQuelan200Tag.
            tag->Assign(static_cast<const TQuelan200Tag*>(entry->Objects->At(i)));
            TIndexBitSet fields(TagMemberKindSetSize);
            int field = 0;
            // Only the proposed field is used; the set of allowed fields is dropped.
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
    // The definitions read are the same each time. Reading them once per tag matches the number of
    // builds, so that these times can be set beside the build time.
    const int count = static_cast<int>(tags.size());
    char address[511];
    int port = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        GetEngineAddress(engine.GetId(), address, sizeof address, &port);
    const double primarySeconds = Seconds(start);
    start = std::chrono::steady_clock::now();
    // The buffer is reused and its text ignored; the 256 passed stays within its 511 bytes.
    for (int i = 0; i < count; ++i)
        TQuelan200Tag::GetEngineBackupAddress(engine.GetSecondaryName(), address, 256, nullptr);
    std::printf(
        "of which per read of all definitions: %d primary in %.3f s, %d secondary in %.3f s\n",
        count, primarySeconds, count, Seconds(start));
}

int Main(int, char**)
{
    const TBenchRun benchRun;
    Step("writing the strategy");
    BenchProject bench("StrategyBench");
    TController* engine = &bench.Engine();
    // Set before the builds, and read again by TimeBuildParts, which looks up the backup address
    // by this name.
    engine->SetSecondaryName(
        bench.Definitions().Define("10.0.0.6", "10.0.0.6", 22001, 0, 0).c_str());

    TStrategyTypeLists lists;
    TIdbStrategyReader reader;
    Step("loading the strategy");
    auto start = std::chrono::steady_clock::now();
    const bool loaded = reader.LoadIdb(engine->GetId(), lists, nullptr);
    const double loadSeconds = Seconds(start);

    // Made between the two timed spans, so the copying counts neither as loading nor as building.
    auto tags = TagsOf(lists);
    // Each build looks up its tag's object in the strategy, so the lists are registered under the
    // engine's id before the first one.
    GetTypeListCache()->Set(engine->GetId(), &lists);
    Step("building the item addresses");
    int built = 0;
    start = std::chrono::steady_clock::now();
    // A tag counts only if its build returns true and its address is not empty; && keeps the
    // address from being read after a failed build.
    for (const auto& tag : tags)
        built += tag->BuildItemAddress() && *tag->GetItemAddress() != '\0' ? 1 : 0;
    const double buildSeconds = Seconds(start);

    std::printf("strategy file of %d objects (%d points on %d units) written in %.3f s\n",
                ObjectCount, PointCount, UnitCount, bench.WriteSeconds());
    std::printf("LoadIdb %s: %zu tags in %.3f s\n", loaded ? "succeeded" : "FAILED", tags.size(),
                loadSeconds);
    // With no tags the divisor is 1 instead of 0. As an example, 0.5 s over 20,000 tags prints as
    // 25.0 us per tag.
    std::printf("item addresses: %d of %zu built in %.3f s (%.1f us per tag)\n", built, tags.size(),
                buildSeconds, buildSeconds * 1e6 / double(tags.empty() ? 1 : tags.size()));
    Check(loaded && built == int(tags.size()), "not every item address was built");
    Step("timing the parts of a build");
    TimeBuildParts(tags, lists, *engine);
    // Prints at most eight samples spread over the tags: 20,000 tags give a step of 2,501, so
    // indexes 0 to 17,507. The + 1 keeps the step above 0 when there are fewer than eight tags,
    // where the loop would otherwise not advance.
    for (std::size_t i = 0; i < tags.size(); i += tags.size() / 8 + 1)
        std::printf("  %-12s %s | %s\n", tags[i]->GetName(), tags[i]->GetItemAddress(),
                    tags[i]->GetSecondItemAddress());
    return benchRun.End(loaded);
}

} // namespace strategy_bench
