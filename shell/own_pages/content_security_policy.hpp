#pragma once
// The policy sent with one page: the configured policy with the page's hashes added.

#include <string>
#include <string_view>

#include "assets/asset_source.hpp"

namespace vitrail {

// Reads the page's hashes to their end and adds each `Script` text to "script-src" and each
// `Style` text to "style-src", in the order given; a directive that the policy lacks is added
// at its end when it gets a source.
std::string policy_with_page_hashes(std::string_view policy,
                                    lumi::assets::ContentSecurityHashIterator& hashes);

}  // namespace vitrail
