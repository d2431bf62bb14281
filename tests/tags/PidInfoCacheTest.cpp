// The process-wide cache of PID loop records: keyed by engine and PID number,
// records copied at the length their library gives, a reload's record
// replacing the old one.

#include "tags/PidInfoCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// A record of bytes that are never zero and change along its length, apart
// for every first.
std::array<std::uint8_t, TPidInfoCache::RecordSize> CacheRecord(int first)
{
    std::array<std::uint8_t, TPidInfoCache::RecordSize> record;
    for (int i = 0; i < TPidInfoCache::RecordSize; ++i)
        record[i] = static_cast<std::uint8_t>((first + i) % 255 + 1);
    return record;
}

class PidInfoCache : public testing::Test {
  protected:
    PidInfoCache() { Cache.Clear(); }
    ~PidInfoCache() override { Cache.Clear(); }

    TPidInfoCache& Cache = GetPidInfoCache();
};

TEST_F(PidInfoCache, IsOneCacheForTheProcess) { EXPECT_EQ(&Cache, &GetPidInfoCache()); }

TEST_F(PidInfoCache, RecordsAreKeptByEngineAndPidNumber)
{
    const auto a = CacheRecord(10);
    const auto b = CacheRecord(20);
    const auto c = CacheRecord(30);
    Cache.Insert(1, 4, a.data(), false);
    Cache.Insert(2, 4, b.data(), false);
    Cache.Insert(1, 5, c.data(), false);
    struct Case {
        int Engine;
        std::uint8_t Pid;
        const std::array<std::uint8_t, TPidInfoCache::RecordSize>* Expected;
    };
    for (const Case& k : {Case{1, 4, &a}, Case{2, 4, &b}, Case{1, 5, &c}, Case{2, 5, nullptr},
                          Case{3, 4, nullptr}, Case{1, 0, nullptr}}) {
        const std::uint8_t* found = Cache.Find(k.Engine, k.Pid);
        if (k.Expected == nullptr) {
            EXPECT_EQ(nullptr, found) << k.Engine << "/" << int(k.Pid);
            continue;
        }
        ASSERT_NE(nullptr, found) << k.Engine << "/" << int(k.Pid);
        EXPECT_TRUE(std::equal(k.Expected->begin(), k.Expected->end(), found))
            << k.Engine << "/" << int(k.Pid);
    }
    EXPECT_EQ(3u, Cache.Count());
}

TEST_F(PidInfoCache, ARecordOfTheOlderLibraryIsCopiedAtItsLengthAndTheRestIsZero)
{
    // The older library's record is only so long: bytes beyond it are not
    // read at all.
    const auto full = CacheRecord(40);
    std::array<std::uint8_t, TPidInfoCache::TypeCRecordSize> shortRecord;
    std::copy_n(full.begin(), shortRecord.size(), shortRecord.begin());
    Cache.Insert(1, 7, shortRecord.data(), true);
    const std::uint8_t* found = Cache.Find(1, 7);
    ASSERT_NE(nullptr, found);
    EXPECT_TRUE(std::equal(shortRecord.begin(), shortRecord.end(), found));
    for (int i = TPidInfoCache::TypeCRecordSize; i < TPidInfoCache::RecordSize; ++i)
        ASSERT_EQ(0, found[i]) << i;
}

TEST_F(PidInfoCache, AReloadedRecordReplacesTheOldOne)
{
    const auto before = CacheRecord(50);
    const auto after = CacheRecord(60);
    Cache.Insert(1, 4, before.data(), false);
    Cache.Insert(1, 4, after.data(), true);
    const std::uint8_t* found = Cache.Find(1, 4);
    ASSERT_NE(nullptr, found);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + TPidInfoCache::TypeCRecordSize, found));
    // The new record is the older library's: nothing of the old one stays
    // beyond it.
    for (int i = TPidInfoCache::TypeCRecordSize; i < TPidInfoCache::RecordSize; ++i)
        ASSERT_EQ(0, found[i]) << i;
    EXPECT_EQ(1u, Cache.Count());
}

TEST_F(PidInfoCache, ClearingForgetsEveryRecordAndANullRecordIsNotKept)
{
    const auto record = CacheRecord(70);
    Cache.Insert(1, 4, record.data(), false);
    Cache.Insert(2, 9, record.data(), false);
    Cache.Insert(3, 1, nullptr, false);
    EXPECT_EQ(nullptr, Cache.Find(3, 1));
    Cache.Clear();
    EXPECT_EQ(0u, Cache.Count());
    EXPECT_EQ(nullptr, Cache.Find(1, 4));
    EXPECT_EQ(nullptr, Cache.Find(2, 9));
    Cache.Insert(1, 4, record.data(), false);
    EXPECT_NE(nullptr, Cache.Find(1, 4));
}

} // namespace
