/*
 * Tells whether the protocol component matches at least one of the six special scheme names,
 * testing each in turn and stopping at the first match.
 */
#include "support/urlpattern/special_scheme.hpp"

#include <array>
#include <string_view>

namespace lumi::urlpattern {

bool protocol_component_matches_special_scheme(const Component& protocol) {
    static constexpr std::array<std::string_view, 6> special_schemes = {"ftp",   "file", "http",
                                                                        "https", "ws",   "wss"};
    for (std::string_view scheme : special_schemes) {
        if (protocol.matches(scheme)) return true;
    }
    return false;
}

}  // namespace lumi::urlpattern
