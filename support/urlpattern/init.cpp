#include "support/urlpattern/init.hpp"

#include "support/url/url.hpp"
#include "support/urlpattern/canonicalize.hpp"
#include "support/urlpattern/pattern_string.hpp"

namespace lumi::urlpattern {
namespace {

using Field = std::optional<std::string> UrlPatternInit::*;

bool has_any(const UrlPatternInit& init, std::initializer_list<Field> fields) {
    for (Field field : fields) {
        if (init.*field) return true;
    }
    return false;
}

// https://urlpattern.spec.whatwg.org/#process-a-base-url-string
std::string process_base_url_string(std::string_view input, InitType type) {
    if (type != InitType::pattern) return std::string(input);
    return escape_pattern_string(input);
}

// https://urlpattern.spec.whatwg.org/#is-an-absolute-pathname
bool is_absolute_pathname(std::string_view input, InitType type) {
    if (input.empty()) return false;
    if (input[0] == '/') return true;
    if (type == InitType::url) return false;
    if (input.size() < 2) return false;
    return (input[0] == '\\' || input[0] == '{') && input[1] == '/';
}

std::string strip_leading(std::string_view value, char c) {
    if (!value.empty() && value.front() == c) value.remove_prefix(1);
    return std::string(value);
}

// Steps 11.3 to 11.9: the components that the base URL supplies.
void inherit_from_base(UrlPatternInit& result, const UrlPatternInit& init, const url::Url& base,
                       InitType type) {
    using I = UrlPatternInit;
    if (!init.protocol) result.protocol = process_base_url_string(base.scheme, type);
    if (type != InitType::pattern &&
        !has_any(init, {&I::protocol, &I::hostname, &I::port, &I::username}))
        result.username = process_base_url_string(base.username, type);
    if (type != InitType::pattern &&
        !has_any(init, {&I::protocol, &I::hostname, &I::port, &I::username, &I::password}))
        result.password = process_base_url_string(base.password, type);
    if (!has_any(init, {&I::protocol, &I::hostname})) {
        std::string base_host = base.host ? url::serialize_host(*base.host) : std::string();
        result.hostname = process_base_url_string(base_host, type);
    }
    if (!has_any(init, {&I::protocol, &I::hostname, &I::port}))
        result.port = base.port ? std::to_string(*base.port) : std::string();
    if (!has_any(init, {&I::protocol, &I::hostname, &I::port, &I::pathname}))
        result.pathname = process_base_url_string(url::serialize_path(base), type);
    if (!has_any(init, {&I::protocol, &I::hostname, &I::port, &I::pathname, &I::search}))
        result.search = process_base_url_string(base.query.value_or(""), type);
    if (!has_any(init,
                 {&I::protocol, &I::hostname, &I::port, &I::pathname, &I::search, &I::hash}))
        result.hash = process_base_url_string(base.fragment.value_or(""), type);
}

// https://urlpattern.spec.whatwg.org/#process-pathname-for-init
Canonical process_pathname(std::string_view value, std::string_view protocol, InitType type) {
    if (type == InitType::pattern) return std::string(value);
    if (protocol.empty() || url::is_special_scheme(protocol)) return canonicalize_pathname(value);
    return canonicalize_opaque_pathname(value);
}

// Step 17: a relative pathname is resolved against the base URL's path.
std::string resolve_pathname(std::string pathname, const url::Url* base, InitType type) {
    if (!base || base->has_opaque_path() || is_absolute_pathname(pathname, type))
        return pathname;
    std::string base_path = process_base_url_string(url::serialize_path(*base), type);
    std::size_t slash = base_path.rfind('/');
    if (slash == std::string::npos) return pathname;
    return base_path.substr(0, slash + 1) + pathname;
}

// Assigns `value` to `out` or hands on the error.
bool take(Canonical value, std::optional<std::string>& out, std::optional<UrlPatternError>& error) {
    if (!value) {
        error = std::move(value.error());
        return false;
    }
    out = std::move(*value);
    return true;
}

}  // namespace

std::expected<UrlPatternInit, UrlPatternError> process_url_pattern_init(
    const UrlPatternInit& init, InitType type, const UrlPatternInit& start) {
    // Steps 1 to 9.
    UrlPatternInit result = start;
    result.base_url.reset();
    // Steps 10 and 11.
    std::optional<url::Url> base;
    if (init.base_url) {
        auto parsed = url::parse_url(*init.base_url);
        if (!parsed)
            return std::unexpected(
                UrlPatternError{UrlPatternErrorKind::invalid_base_url, "\"" + *init.base_url + "\""});
        base = std::move(*parsed);
        inherit_from_base(result, init, *base, type);
    }
    const bool pattern = type == InitType::pattern;
    std::optional<UrlPatternError> error;
    // Steps 12 to 15.
    if (init.protocol) {
        std::string stripped = *init.protocol;
        if (!stripped.empty() && stripped.back() == ':') stripped.pop_back();
        if (!take(pattern ? Canonical(stripped) : canonicalize_protocol(stripped), result.protocol,
                  error))
            return std::unexpected(std::move(*error));
    }
    if (init.username && !take(pattern ? Canonical(*init.username)
                                       : canonicalize_username(*init.username),
                               result.username, error))
        return std::unexpected(std::move(*error));
    if (init.password && !take(pattern ? Canonical(*init.password)
                                       : canonicalize_password(*init.password),
                               result.password, error))
        return std::unexpected(std::move(*error));
    if (init.hostname && !take(pattern ? Canonical(*init.hostname)
                                       : canonicalize_hostname(*init.hostname),
                               result.hostname, error))
        return std::unexpected(std::move(*error));
    // Steps 16 and 17.
    const std::string protocol = result.protocol.value_or("");
    if (init.port && !take(pattern ? Canonical(*init.port) : canonicalize_port(*init.port, protocol),
                           result.port, error))
        return std::unexpected(std::move(*error));
    if (init.pathname) {
        std::string pathname = resolve_pathname(*init.pathname, base ? &*base : nullptr, type);
        if (!take(process_pathname(pathname, protocol, type), result.pathname, error))
            return std::unexpected(std::move(*error));
    }
    // Steps 18 and 19.
    if (init.search) {
        std::string stripped = strip_leading(*init.search, '?');
        if (!take(pattern ? Canonical(stripped) : canonicalize_search(stripped), result.search,
                  error))
            return std::unexpected(std::move(*error));
    }
    if (init.hash) {
        std::string stripped = strip_leading(*init.hash, '#');
        if (!take(pattern ? Canonical(stripped) : canonicalize_hash(stripped), result.hash, error))
            return std::unexpected(std::move(*error));
    }
    return result;
}

}  // namespace lumi::urlpattern
