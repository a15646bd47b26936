/*
 * Checks how HashMap seeds its hashing and how it stores values. Maps made one after another on a
 * thread get k0 values one apart and share k1. A map made on another thread gets a different k1.
 * insert_or_assign and find work by text key.
 */
#include "support/maps/hash_map.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace lumi::maps {
namespace {

TEST(HashMap, EachMapOfAThreadTakesTheNextKeys) {
    const HashMap<int> first;
    const HashMap<int> second;
    const HashMap<int> third;
    EXPECT_EQ(second.hash_keys().k0, first.hash_keys().k0 + 1);
    EXPECT_EQ(third.hash_keys().k0, first.hash_keys().k0 + 2);
    EXPECT_EQ(second.hash_keys().k1, first.hash_keys().k1);
    EXPECT_EQ(third.hash_keys().k1, first.hash_keys().k1);
}

TEST(HashMap, ThreadsDrawSourcesOfTheirOwn) {
    const siphash::Key here = HashMap<int>().hash_keys();
    siphash::Key there{};
    std::thread([&] { there = HashMap<int>().hash_keys(); }).join();
    // k1 never advances, so equal k1 on two threads would mean one shared or fixed draw.
    EXPECT_NE(here.k1, there.k1);
}

TEST(HashMap, StoresAndFindsByText) {
    HashMap<int> map;
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(map.insert_or_assign("a", 1));
    // insert_or_assign returns false for a key already present, but it still overwrites the value,
    // as the later find shows.
    EXPECT_FALSE(map.insert_or_assign("a", 2));
    EXPECT_EQ(map.size(), 1u);
    ASSERT_NE(map.find("a"), nullptr);
    EXPECT_EQ(*map.find("a"), 2);
    EXPECT_EQ(map.find("b"), nullptr);
}

}  // namespace
}  // namespace lumi::maps
