#include "assets/asset_source.hpp"

namespace lumi::assets {

std::optional<AssetItem> AssetIterator::next_asset_entry() noexcept {
    if (current_ == end_) return std::nullopt;
    const AssetEntry& entry = *current_++;
    return AssetItem{entry.path, entry.body};
}

std::optional<ContentSecurityHash>
ContentSecurityHashIterator::next_content_security_hash() noexcept {
    if (!global_range_.empty()) {
        const ContentSecurityHash hash = global_range_.front();
        global_range_ = global_range_.subspan(1);
        return hash;
    }
    if (!page_list_taken_) {
        page_list_taken_ = true;
        if (page_list_) page_range_ = *page_list_;
    }
    if (page_range_.empty()) return std::nullopt;
    const ContentSecurityHash hash = page_range_.front();
    page_range_ = page_range_.subspan(1);
    return hash;
}

}  // namespace lumi::assets
