#pragma once
// The hash map with a random key: every map hashes with SipHash-1-3 under two 64-bit keys of its
// own, drawn from the creating thread's random hash-key source, so that no page can predict the
// layout of a table.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/random.hpp"
#include "support/siphash/siphash.hpp"

namespace lumi::maps {

class KeyedHasher {
public:
    using is_transparent = void;
    explicit KeyedHasher(siphash::Key key) noexcept : key_(key) {}
    std::size_t operator()(std::string_view text) const noexcept {
        return static_cast<std::size_t>(siphash::siphash13_64(key_, siphash::bytes_of(text)));
    }
    siphash::Key key() const noexcept { return key_; }

private:
    siphash::Key key_;
};

struct TextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

template <class V>
class HashMap {
    using Storage = std::unordered_map<std::string, V, KeyedHasher, TextEqual>;

public:
    // Draws the map's keys from the thread's source; an empty map allocates nothing.
    HashMap() : entries_(0, KeyedHasher(next_keys()), TextEqual{}) {}

    siphash::Key hash_keys() const noexcept { return entries_.hash_function().key(); }

    const V* find(std::string_view key) const {
        auto at = entries_.find(key);
        return at == entries_.end() ? nullptr : &at->second;
    }
    bool insert_or_assign(std::string key, V value) {
        return entries_.insert_or_assign(std::move(key), std::move(value)).second;
    }
    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

private:
    static siphash::Key next_keys() {
        const rt::HashKeys keys = rt::next_hash_keys();
        return {keys.k0, keys.k1};
    }
    Storage entries_;
};

}  // namespace lumi::maps
