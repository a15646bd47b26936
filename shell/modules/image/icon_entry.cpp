#include "shell/modules/image/icon_entry.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "shell/modules/image/byte_fields.hpp"

namespace vitrail::modules {
namespace {

constexpr std::size_t header_bytes = 6;
constexpr std::size_t entry_bytes = 16;
constexpr std::size_t bitmap_header_bytes = 40;

struct Candidate {
    IconEntry entry;
    std::uint64_t score;
};

// The directory's colour count as a depth: 0 stands for 256 colours or more.
std::uint64_t depth_of(std::uint8_t colours) {
    if (colours == 0) return 32;
    if (colours <= 2) return 1;
    if (colours <= 16) return 4;
    return 8;
}

// An offset this large is a broken entry, passed over.
constexpr std::uint32_t largest_offset = 0x7fffffff - bitmap_header_bytes;

enum class Stored { bitmap, png, compressed, damaged };

// How the entry's image is stored. A bitmap's header must be there whole and agree with the
// directory's size (its height counts the mask rows too).
Stored stored_as(std::span<const std::uint8_t> bytes, const Candidate& candidate) {
    constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::size_t at = candidate.entry.offset;
    if (at > bytes.size() || bytes.size() - at < bitmap_header_bytes) return Stored::damaged;
    if (std::equal(std::begin(png_signature), std::end(png_signature), bytes.begin() + at))
        return Stored::png;
    if (little_endian(bytes, at + 16, 4) != 0) return Stored::compressed;
    auto side = [&](std::size_t field, std::uint32_t divisor) {
        const auto value = static_cast<std::int32_t>(little_endian(bytes, at + field, 4));
        const std::uint32_t length = std::uint32_t(std::abs(std::int64_t{value})) / divisor;
        return length == 0 ? 256u : length;
    };
    if (side(4, 1) != candidate.entry.width || side(8, 2) != candidate.entry.height)
        return Stored::damaged;
    return Stored::bitmap;
}

}  // namespace

std::optional<IconEntry> icon_entry(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < header_bytes) return std::nullopt;
    const std::uint32_t count = little_endian(bytes, 4, 2);
    if (bytes.size() < header_bytes + count * entry_bytes) return std::nullopt;
    std::vector<Candidate> candidates;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = header_bytes + i * entry_bytes;
        const std::uint32_t width = bytes[at] == 0 ? 256 : bytes[at];
        const std::uint32_t height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
        const std::uint32_t offset = little_endian(bytes, at + 12, 4);
        if (offset > largest_offset) continue;
        candidates.push_back(
            {{i, width, height, offset}, std::uint64_t{width} * height * depth_of(bytes[at + 2])});
    }
    // The best first; of two that tie, the later entry.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.score > b.score || (a.score == b.score && a.entry.index > b.entry.index);
    });
    std::optional<IconEntry> png;
    for (const Candidate& candidate : candidates) {
        switch (stored_as(bytes, candidate)) {
            case Stored::bitmap:
                return candidate.entry;
            // A damaged entry makes the file damaged, not a reason to take another.
            case Stored::damaged:
                return std::nullopt;
            case Stored::png:
                if (!png) {
                    png = candidate.entry;
                    png->png = true;
                }
                break;
            case Stored::compressed:
                break;
        }
    }
    return png;
}

}  // namespace vitrail::modules
