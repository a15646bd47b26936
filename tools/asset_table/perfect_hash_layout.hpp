#pragma once
// Lays out a perfect hash map for a set of keys at build time: each key gets its own entry
// position, reached through the displacement pair of its bucket, so that a lookup at run
// time examines exactly one entry.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/perfect_hash_map.hpp"

namespace lumi::tools {

struct PerfectHashLayout {
    std::uint64_t hash_key = 0;
    std::vector<assets::DisplacementPair> displacements;  // empty exactly when there are no keys
    std::vector<std::size_t> key_at_position;  // input index of the key stored at each position
};

enum class LayoutErrorKind { duplicate_key, too_many_keys, no_layout_found };

struct LayoutError {
    LayoutErrorKind kind = LayoutErrorKind::no_layout_found;
    std::string key;  // the duplicated key, if any
};

std::string_view to_string(LayoutErrorKind kind) noexcept;
std::string debug_form(const LayoutError& error);

// Tries `first_hash_key` first, so that a given set of keys always gets the same layout; a
// key set that cannot be separated under it moves on to further keys derived from it.
std::expected<PerfectHashLayout, LayoutError> lay_out_perfect_hash(
    std::span<const std::string_view> keys, std::uint64_t first_hash_key);

}  // namespace lumi::tools
