/*
 * Reads PageBytes in its three forms: a lent buffer and an owned buffer are viewed alike, and
 * nothing is an empty span.
 */
#include "assets/asset_source.hpp"

namespace lumi::assets {

std::span<const std::uint8_t> PageBytes::bytes() const noexcept {
    if (const auto* lent_bytes = std::get_if<LentBytes>(&form_)) return *lent_bytes;
    if (const auto* owned_bytes = std::get_if<OwnedBytes>(&form_)) return *owned_bytes;
    return {};
}

OwnedBytes PageBytes::take() && {
    if (auto* owned_bytes = std::get_if<OwnedBytes>(&form_)) return std::move(*owned_bytes);
    // Covers the lent form and nothing; nothing copies an empty span into an empty buffer.
    const auto view = bytes();
    return OwnedBytes(view.begin(), view.end());
}

}  // namespace lumi::assets
