// Compiling the pattern of the remote pages that may call commands.

#include <memory>
#include <string>
#include <utility>

#include "context/authority/command_grant.hpp"

namespace lumi::context {

std::expected<RemotePagePattern, lumi::urlpattern::UrlPatternError> parse_remote_page_pattern(
    std::string_view text) {
    auto compiled = lumi::urlpattern::parse_url_pattern(text);
    if (!compiled) return std::unexpected(std::move(compiled).error());
    return RemotePagePattern{
        std::string(text),
        std::make_shared<const lumi::urlpattern::UrlPattern>(std::move(*compiled)),
    };
}

}  // namespace lumi::context
