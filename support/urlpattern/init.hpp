#pragma once
// https://urlpattern.spec.whatwg.org/#dictdef-urlpatterninit and
// https://urlpattern.spec.whatwg.org/#canon-processing-for-init: a pattern or a URL given
// component by component, and how such a record is completed from its base URL.

#include <expected>
#include <optional>
#include <string>

#include "support/urlpattern/error.hpp"

namespace lumi::urlpattern {

struct UrlPatternInit {
    std::optional<std::string> protocol = std::nullopt;
    std::optional<std::string> username = std::nullopt;
    std::optional<std::string> password = std::nullopt;
    std::optional<std::string> hostname = std::nullopt;
    std::optional<std::string> port = std::nullopt;
    std::optional<std::string> pathname = std::nullopt;
    std::optional<std::string> search = std::nullopt;
    std::optional<std::string> hash = std::nullopt;
    std::optional<std::string> base_url = std::nullopt;

    friend bool operator==(const UrlPatternInit&, const UrlPatternInit&) = default;
};

// Whether the record holds pattern text (kept as written) or URL text (canonicalised).
enum class InitType { pattern, url };

// https://urlpattern.spec.whatwg.org/#process-a-urlpatterninit
// `start` holds the component values the result begins with (the standard's eight arguments).
std::expected<UrlPatternInit, UrlPatternError> process_url_pattern_init(
    const UrlPatternInit& init, InitType type, const UrlPatternInit& start);

}  // namespace lumi::urlpattern
