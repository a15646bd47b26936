/*
 * Each call yields one item and narrows what is left, so the walk only goes forward; an iterator
 * at its end keeps answering nothing.
 */
#include "assets/asset_source.hpp"

namespace lumi::assets {

std::optional<AssetItem> AssetIterator::next_asset_entry() noexcept {
    if (current_ == end_) return std::nullopt;
    const AssetEntry& entry = *current_++;
    return AssetItem{entry.path, entry.body};
}

std::optional<ContentSecurityHash>
ContentSecurityHashIterator::next_content_security_hash() noexcept {
    // Global hashes are used up first, and the page range is used only once they are empty.
    std::span<const ContentSecurityHash>& range =
        global_range_.empty() ? page_range_ : global_range_;
    if (range.empty()) return std::nullopt;
    const ContentSecurityHash hash = range.front();
    range = range.subspan(1);
    return hash;
}

}  // namespace lumi::assets
