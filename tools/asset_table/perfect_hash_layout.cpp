/*
 * Builds a displacement-based perfect hash. Keys are hashed under a hash key and grouped into
 * buckets of about four by their g hash. Buckets are placed largest first, each by searching
 * displacement pairs until all its keys land on free, distinct positions. If some bucket finds no
 * pair, the attempt is dropped and the next key in a fixed sequence is tried, up to 64 times.
 * There are as many positions as keys, so the finished table has no empty slot.
 */
#include "tools/asset_table/perfect_hash_layout.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <set>

#include "support/text/enumerator_names.hpp"
#include "support/text/quoted.hpp"

namespace lumi::tools {
namespace {

constexpr std::size_t keys_per_bucket = 4;
constexpr int hash_key_attempts = 64;
constexpr std::uint32_t d1_candidates = 256;

// Each retry takes a new hash key that depends only on the previous one (SplitMix64 step).
std::uint64_t next_hash_key(std::uint64_t key) {
    std::uint64_t z = key + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Positions the pair would give the bucket's keys, or nothing when two of them collide or
// one lands on a taken position.
std::optional<std::vector<std::uint32_t>> place_bucket(const std::vector<std::size_t>& bucket,
                                                       const std::vector<assets::KeyHashes>& hashes,
                                                       assets::DisplacementPair pair,
                                                       const std::vector<bool>& taken) {
    std::vector<std::uint32_t> positions;
    positions.reserve(bucket.size());
    // The table size equals `taken`'s length; `lay_out_perfect_hash` has already checked that it
    // fits in 32 bits.
    const auto n = static_cast<std::uint32_t>(taken.size());
    for (std::size_t key : bucket) {
        const std::uint32_t position = assets::perfect_hash_position(
            hashes[key], std::span<const assets::DisplacementPair>(&pair, 1), n);
        // Checking `positions` as well catches two keys of this same bucket landing together,
        // which `taken` does not yet record.
        if (taken[position] || std::ranges::find(positions, position) != positions.end()) {
            return std::nullopt;
        }
        positions.push_back(position);
    }
    return positions;
}

std::optional<PerfectHashLayout> try_hash_key(std::span<const std::string_view> keys,
                                              std::uint64_t hash_key) {
    const std::size_t n = keys.size();
    // Rounds up: 9 keys give 3 buckets, 8 keys give 2.
    const std::size_t m = (n + keys_per_bucket - 1) / keys_per_bucket;
    std::vector<assets::KeyHashes> hashes;
    hashes.reserve(n);
    for (std::string_view key : keys) hashes.push_back(assets::perfect_hash_of_key(key, hash_key));

    std::vector<std::vector<std::size_t>> buckets(m);
    for (std::size_t key = 0; key < n; ++key) buckets[hashes[key].g % m].push_back(key);
    std::vector<std::size_t> bucket_order(m);
    std::iota(bucket_order.begin(), bucket_order.end(), 0);
    // Largest buckets go first, while most positions are still free. `stable_sort` keeps equal
    // sizes in index order, so a given key set always yields the same layout.
    std::ranges::stable_sort(bucket_order, [&](std::size_t a, std::size_t b) {
        return buckets[a].size() > buckets[b].size();
    });

    PerfectHashLayout layout{hash_key, std::vector<assets::DisplacementPair>(m),
                             std::vector<std::size_t>(n)};
    std::vector<bool> taken(n, false);
    for (std::size_t b : bucket_order) {
        // Buckets are sorted by size, so the first empty one means all the rest are empty; their
        // displacement stays the default pair.
        if (buckets[b].empty()) break;
        bool placed = false;
        // (0, 0) comes first, so a single key keeps the plainest pair.
        for (std::uint32_t d1 = 0; d1 < d1_candidates && !placed; ++d1) {
            // `d1` takes 256 values and `d2` takes n, so a bucket tries at most 256·n pairs before
            // this hash key is abandoned.
            for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
                const assets::DisplacementPair pair{d1, d2};
                if (auto positions = place_bucket(buckets[b], hashes, pair, taken)) {
                    // `place_bucket` returns positions in bucket order, so `positions[i]` belongs
                    // to key `buckets[b][i]`.
                    for (std::size_t i = 0; i < positions->size(); ++i) {
                        taken[(*positions)[i]] = true;
                        layout.key_at_position[(*positions)[i]] = buckets[b][i];
                    }
                    layout.displacements[b] = pair;
                    placed = true;
                }
            }
        }
        if (!placed) return std::nullopt;
    }
    return layout;
}

}  // namespace

// Names in enumerator order, ending at `no_layout_found`.
constexpr text::EnumeratorNames<LayoutErrorKind, LayoutErrorKind::no_layout_found> kind_names{
    "DuplicateKey", "TooManyKeys", "NoLayoutFound"};

std::string_view to_string(LayoutErrorKind kind) noexcept { return kind_names[kind]; }

std::string debug_form(const LayoutError& error) {
    std::string out = "LayoutError::" + std::string(to_string(error.kind));
    // Only a `duplicate_key` error carries a key, which is appended quoted after the kind name.
    if (error.kind != LayoutErrorKind::duplicate_key) return out;
    out += " { key: ";
    text::append_quoted(out, error.key);
    return out + " }";
}

std::expected<PerfectHashLayout, LayoutError> lay_out_perfect_hash(
    std::span<const std::string_view> keys, std::uint64_t first_hash_key) {
    // Keeps the key count and every position representable as `std::uint32_t`, the type
    // `place_bucket` casts the table size to.
    if (keys.size() >= std::numeric_limits<std::uint32_t>::max()) {
        return std::unexpected(LayoutError{LayoutErrorKind::too_many_keys, {}});
    }
    std::set<std::string_view> seen;
    for (std::string_view key : keys) {
        if (!seen.insert(key).second) {
            return std::unexpected(LayoutError{LayoutErrorKind::duplicate_key, std::string(key)});
        }
    }
    // With no keys there are no buckets or positions, but the hash key is kept so the generated
    // table still records it.
    if (keys.empty()) return PerfectHashLayout{first_hash_key, {}, {}};

    std::uint64_t hash_key = first_hash_key;
    for (int attempt = 0; attempt < hash_key_attempts; ++attempt) {
        if (auto layout = try_hash_key(keys, hash_key)) return std::move(*layout);
        hash_key = next_hash_key(hash_key);
    }
    return std::unexpected(LayoutError{LayoutErrorKind::no_layout_found, {}});
}

}  // namespace lumi::tools
