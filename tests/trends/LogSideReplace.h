/*
 * Sets up two engines and a table of replace requests, so that tests for different owners of tags
 * can run the same cases. A test binds an attribute with Bind, lets a case's fill prepare a
 * request, runs the replacement itself, and passes the tag from TagOf to the case's check. The
 * checks rely on the values Bind plants, so the two must change together.
 */
#pragma once
// The Replace Tags fixture of historic logs and snapshots: two engines with
// definitions, so that changed tags get item addresses, each holding the
// items Level, Flow and Level2.

#include "dynattr/DynamicAttr.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

#include "support/EngineDefinitions.h"
#include "support/FileVersionFixtures.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace testing_support {

class LogSideReplace : public CurrentFileVersionFixture {
  protected:
    static constexpr int PlantId = 6;
    static constexpr int SpareId = 4;

    LogSideReplace()
    {
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), PlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), SpareId);
        for (const int engine : {PlantId, SpareId}) {
            // Both engines get the same names and ids, so a tag moved from engine 6 to engine 4
            // still finds its item there.
            Lists.AddObject(engine, "Level", 1, itInteger);
            Lists.AddObject(engine, "Flow", 2, itInteger);
            Lists.AddObject(engine, "Level2", 3, itInteger);
        }
        // The count and the report live outside the fixture, so results of an earlier test would
        // otherwise carry over.
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
    }

    // Binds the attribute to item Level of the plant, element 1, bit 1.
    static void Bind(TDynamicAttr& attribute, bool enabled)
    {
        auto tag = BoundTag(PlantId, itInteger, "Level", 1);
        tag->elementIndex = 1;
        tag->bitIndex = 1;
        // Comes after both indexes are set, so that the address is built from the finished tag.
        tag->BuildItemAddress();
        // release() gives up ownership here; the attribute holds the tag from now on.
        attribute.SetTag(tag.release());
        if (enabled)
            attribute.Enable();
        else
            attribute.Disable();
    }

    // The cast is unchecked and the pointer is dereferenced, so the attribute must already hold a
    // TQuelan200Tag, as it does after Bind.
    static const TQuelan200Tag& TagOf(const TDynamicAttr& attribute)
    {
        return *static_cast<const TQuelan200Tag*>(attribute.GetTag());
    }

    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }

    // One request kind: how the request is filled, and what a tag Bind made
    // holds after it.
    struct ReplaceCase {
        int kind;
        // A plain function pointer cannot capture the fixture, so the engine lists come in as an
        // argument.
        void (*fill)(TReplaceTagRequest&, const TagTextEngines&);
        void (*check)(const TQuelan200Tag&);
    };
    // Kinds 0 .. 5, in order.
    static const std::array<ReplaceCase, 6>& ReplaceCases()
    {
        static const std::array<ReplaceCase, 6> cases = {{
            {0,
             [](TReplaceTagRequest& r, const TagTextEngines& l) {
                 r.FindEngine = l.Engines.FindById(PlantId);
                 r.ReplaceEngine = l.Engines.FindById(SpareId);
             },
             [](const TQuelan200Tag& t) { EXPECT_EQ(t.engineId, SpareId); }},
            {1,
             [](TReplaceTagRequest& r, const TagTextEngines&) {
                 std::strcpy(r.FindString, "Level");
                 std::strcpy(r.ReplaceString, "Flow");
             },
             [](const TQuelan200Tag& t) { EXPECT_STREQ(t.GetName(), "Flow"); }},
            {2,
             [](TReplaceTagRequest& r, const TagTextEngines&) {
                 r.FindTableIndex = 1;
                 r.ReplaceTableIndex = 4;
             },
             [](const TQuelan200Tag& t) { EXPECT_EQ(t.elementIndex, 4); }},
            {3,
             [](TReplaceTagRequest& r, const TagTextEngines&) {
                 r.FindBitIndex = 1;
                 r.ReplaceBitIndex = 2;
             },
             [](const TQuelan200Tag& t) { EXPECT_EQ(t.bitIndex, 2); }},
            {4,
             [](TReplaceTagRequest& r, const TagTextEngines&) {
                 // Bind does not set the refresh group, so this search relies on the group 0 that
                 // a tag from BoundTag starts with.
                 r.FindRefreshGroup = 0;
                 r.ReplaceRefreshGroup = 3;
             },
             [](const TQuelan200Tag& t) { EXPECT_EQ(t.refreshGroup, 3); }},
            {5,
             [](TReplaceTagRequest& r, const TagTextEngines&) {
                 std::strcpy(r.FindString, "Level");
                 // The new name contains the old one: replacing twice would give Level22 and fail
                 // the check.
                 std::strcpy(r.ReplaceString, "Level2");
                 r.InTags = 1;
             },
             [](const TQuelan200Tag& t) { EXPECT_STREQ(t.GetName(), "Level2"); }},
        }};
        return cases;
    }

    // Declared before Lists, so it is constructed first and destroyed last.
    TestEngines Definitions;
    TagTextEngines Lists;
};

} // namespace testing_support
