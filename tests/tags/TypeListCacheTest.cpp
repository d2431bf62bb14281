// The project's type-list cache: entries by engine id, forgetting lists
// that the strategy manager replaces, and its life with the project.

#include "project/MMIProject.h"
#include "tags/StrategyMgr.h"
#include "tags/TypeListCache.h"

#include <gtest/gtest.h>

namespace {

// Ids 0 to 999 are the valid range, and both ends are tried from inside and outside.
TEST(TypeListCache, KeepsListsByEngineIdWithinItsThousandEntries)
{
    TStrategyTypeLists lists;
    TTypeListCache cache;
    EXPECT_FALSE(cache.HasAny());
    // The two ids just outside the range: Set drops them without storing anything, and Get answers
    // null for them.
    for (int id : {-1, 1000}) {
        cache.Set(id, &lists);
        EXPECT_EQ(nullptr, cache.Get(id));
    }
    EXPECT_FALSE(cache.HasAny());
    for (int id : {0, 999}) {
        cache.Set(id, &lists);
        EXPECT_EQ(&lists, cache.Get(id));
    }
    EXPECT_TRUE(cache.HasAny());
    // Storing null empties the slot again. Entry 999 is still there, so Clear below has something
    // left to drop.
    cache.Set(0, nullptr);
    EXPECT_EQ(nullptr, cache.Get(0));
    cache.Clear();
    EXPECT_EQ(nullptr, cache.Get(999));
    EXPECT_FALSE(cache.HasAny());
}

TEST(TypeListCache, ForgetDropsEveryEntryOfTheListsAndNoOther)
{
    TStrategyTypeLists shared;
    TStrategyTypeLists other;
    TTypeListCache cache;
    cache.Set(3, &shared);
    cache.Set(4, &other);
    // The same lists stand under ids 3 and 5, so Forget has to go on past its first match;
    // stopping at 3 would leave 5 pointing at lists that are no longer valid.
    cache.Set(5, &shared);
    cache.Forget(&shared);
    EXPECT_EQ(nullptr, cache.Get(3));
    EXPECT_EQ(&other, cache.Get(4));
    EXPECT_EQ(nullptr, cache.Get(5));
    cache.Forget(nullptr);
    EXPECT_EQ(&other, cache.Get(4));
}

TEST(TypeListCache, TheProjectPublishesAnEmptyCacheAndEmptiesItWhenASaveStarts)
{
    TStrategyTypeLists lists;
    EXPECT_EQ(nullptr, GetTypeListCache());
    {
        TMMIProject project;
        ASSERT_NE(nullptr, GetTypeListCache());
        EXPECT_EQ(project.TypeListCache.get(), GetTypeListCache());
        EXPECT_FALSE(GetTypeListCache()->HasAny());
        GetTypeListCache()->Set(2, &lists);
        // The save empties the cache but leaves it published, since the pointer is used again
        // right after BeginSave. Once the project is gone the accessor gives null.
        project.BeginSave();
        EXPECT_FALSE(GetTypeListCache()->HasAny());
    }
    EXPECT_EQ(nullptr, GetTypeListCache());
}

TEST(ProjectAddressBuilds, ANewProjectBuildsAndASaveClearsSuppressionAndTheEngineChoice)
{
    TMMIProject project;
    EXPECT_FALSE(project.AddressBuildsSuppressed());
    EXPECT_FALSE(project.SaveDespiteEngineProblems());
    EXPECT_FALSE(project.IsLoading());
    project.SuppressAddressBuilds();
    project.SaveDespiteEngines = true;
    EXPECT_TRUE(OpenProject()->AddressBuildsSuppressed());
    EXPECT_TRUE(OpenProject()->SaveDespiteEngineProblems());
    project.BeginSave();
    EXPECT_FALSE(project.AddressBuildsSuppressed());
    EXPECT_FALSE(project.SaveDespiteEngineProblems());
}

TEST(ProjectAddressBuilds, LoadWarningsAreCollectedInOrder)
{
    TMMIProject project;
    OpenProject()->AddLoadWarning("first");
    // A null text is kept as an empty one, so the list still has one entry per call.
    OpenProject()->AddLoadWarning(nullptr);
    OpenProject()->AddLoadWarning("third");
    EXPECT_EQ((std::vector<std::string>{"first", "", "third"}), project.LoadWarnings);
}

} // namespace
