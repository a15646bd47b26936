/*
 * Tests OrderedMap through insert, find, contains and iteration. A repeated key replaces only the
 * value and hands back the old one. Keys iterate in unsigned byte order. Lookups accept string
 * views that may hold embedded NULs. keys_of collects the keys in iteration order so that whole
 * orderings can be compared at once.
 */
#include "support/maps/ordered_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumi::maps {
namespace {

std::vector<std::string> keys_of(const OrderedMap<int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMap, InsertOfAnEqualKeyReturnsTheOldValueAndKeepsTheStoredKey) {
    // Long keys live on the heap, so the stored key's buffer shows whether it was replaced.
    const std::string key(40, 'k');
    OrderedMap<int> map;
    EXPECT_EQ(map.insert(key, 1), std::nullopt);
    // Taking the buffer address before the second insert lets the test prove that the moved-in key
    // was not swapped in.
    const char* stored = map.begin()->first.data();

    std::string again = key;
    EXPECT_EQ(map.insert(std::move(again), 2), std::optional<int>(1));
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first.data(), stored);
    ASSERT_NE(map.find(key), nullptr);
    EXPECT_EQ(*map.find(key), 2);

    EXPECT_EQ(map.insert("other", 3), std::nullopt);
    EXPECT_EQ(map.size(), 2u);
}

TEST(OrderedMap, IteratesInByteOrderWithPrefixesFirst) {
    OrderedMap<int> map;
    for (const char* key :
         {"\xff", "b", "core:window", "\x80", "ab", "core", "a", "", "B", "\x7f", "core:app"})
        map.insert(key, 0);
    // Bytes 0x80 and above sort after 0x7f, so the comparison is unsigned, and a key sorts before
    // any longer key it prefixes, as "core" sorts before "core:app".
    EXPECT_EQ(keys_of(map), (std::vector<std::string>{"", "B", "a", "ab", "b", "core", "core:app",
                                                      "core:window", "\x7f", "\x80", "\xff"}));
}

TEST(OrderedMap, FindTakesAnyTextView) {
    OrderedMap<int> map;
    map.insert(std::string("a\0b", 3), 7);
    // The literal "a" stops at the NUL, so it names a one-byte key that is absent.
    EXPECT_EQ(map.find("a"), nullptr);
    ASSERT_NE(map.find(std::string_view("a\0b", 3)), nullptr);
    EXPECT_TRUE(map.contains(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace lumi::maps
