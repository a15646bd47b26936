#pragma once
// https://urlpattern.spec.whatwg.org/#canon-encoding-callbacks: the encoding callbacks that make
// fixed pattern text read as the URL parser would write it, and that canonicalise the
// components of an init record being matched.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "support/urlpattern/error.hpp"

namespace lumi::urlpattern {

using Canonical = std::expected<std::string, UrlPatternError>;

Canonical canonicalize_protocol(std::string_view value);
Canonical canonicalize_username(std::string_view value);
Canonical canonicalize_password(std::string_view value);
Canonical canonicalize_hostname(std::string_view value);
Canonical canonicalize_ipv6_hostname(std::string_view value);
Canonical canonicalize_port(std::string_view port_value,
                            std::optional<std::string_view> protocol_value = {});
Canonical canonicalize_pathname(std::string_view value);
Canonical canonicalize_opaque_pathname(std::string_view value);
Canonical canonicalize_search(std::string_view value);
Canonical canonicalize_hash(std::string_view value);

}  // namespace lumi::urlpattern
