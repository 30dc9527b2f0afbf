#include "engine/render/FrameCache.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::render::FrameCache;

constexpr std::size_t kBudget = 1000;

std::string Key(int i) {
    return "picture " + std::to_string(i);
}

TEST(FrameCacheTest, BurstOfDistinctEntriesStaysWithinTheBudgetKeepingTheNewest) {
    FrameCache<int> cache(kBudget);
    for (int i = 0; i < 100; ++i) {
        cache.Insert(Key(i), i, 90);
        cache.EndFrame();
        ASSERT_LE(cache.Bytes(), kBudget) << "after frame " << i;
    }
    EXPECT_EQ(cache.Size(), 11u);
    EXPECT_NE(cache.Find(Key(99)), nullptr);
    EXPECT_NE(cache.Find(Key(89)), nullptr);
    EXPECT_EQ(cache.Find(Key(88)), nullptr);
}

TEST(FrameCacheTest, EntryUsedThisFrameIsNeverEvictedEvenOverBudget) {
    FrameCache<int> cache(kBudget);
    int* first = &cache.Insert(Key(0), 0, 600);
    cache.EndFrame();
    // Found, then more than the budget inserted in the same frame: all of it stays.
    ASSERT_EQ(cache.Find(Key(0)), first);
    int* second = &cache.Insert(Key(1), 1, 600);
    int* third = &cache.Insert(Key(2), 2, 600);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(*first, 0);
    EXPECT_EQ(*second, 1);
    EXPECT_EQ(*third, 2);
    // What a frame shows stays after it too, lest it be made again in every frame; the
    // end of a frame that shows less trims back to the budget, least recently used first.
    cache.EndFrame();
    EXPECT_EQ(cache.Size(), 3u);
    ASSERT_NE(cache.Find(Key(2)), nullptr);
    cache.EndFrame();
    EXPECT_LE(cache.Bytes(), kBudget);
    EXPECT_EQ(cache.Find(Key(0)), nullptr);
    EXPECT_EQ(cache.Find(Key(1)), nullptr);
    EXPECT_NE(cache.Find(Key(2)), nullptr);
}

TEST(FrameCacheTest, UseKeepsAnEntryOverOlderOnes) {
    FrameCache<int> cache(kBudget);
    for (int i = 0; i < 4; ++i) {
        cache.Insert(Key(i), i, 250);
        cache.EndFrame();
    }
    ASSERT_NE(cache.Find(Key(0)), nullptr); // now the most recently used
    cache.EndFrame();
    cache.Insert(Key(4), 4, 250);
    EXPECT_NE(cache.Find(Key(0)), nullptr);
    EXPECT_EQ(cache.Find(Key(1)), nullptr);
    EXPECT_NE(cache.Find(Key(2)), nullptr);
}

TEST(FrameCacheTest, ReinsertingAKeyReplacesItsWeight) {
    FrameCache<int> cache(kBudget);
    cache.Insert(Key(0), 0, 400);
    cache.Insert(Key(0), 1, 100);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Bytes(), 100u);
    EXPECT_EQ(*cache.Find(Key(0)), 1);
}

TEST(FrameCacheTest, EntriesIdleForTooLongGoEvenUnderBudget) {
    FrameCache<int> cache(kBudget, 3);
    cache.Insert(Key(0), 0, 10);
    cache.Insert(Key(1), 1, 10);
    for (int frame = 0; frame < 5; ++frame) {
        cache.Find(Key(1)); // still on screen
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Find(Key(0)), nullptr);
    EXPECT_NE(cache.Find(Key(1)), nullptr);
    EXPECT_EQ(cache.Bytes(), 10u);
}

} // namespace
