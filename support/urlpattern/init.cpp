/*
 * Processes an init record. The result begins as `start` without its base URL. A given base URL is
 * parsed and supplies each component that no more specific given component overrides. Each given
 * component is then taken over in a fixed order, with its separator stripped and a relative
 * pathname resolved. Pattern records keep the text as is; URL records canonicalise it. Protocol
 * comes first in that order, so the port and pathname steps see the result's protocol.
 */
#include "support/urlpattern/init.hpp"

#include "support/url/url.hpp"
#include "support/urlpattern/canonicalize.hpp"
#include "support/urlpattern/pattern_string.hpp"

namespace lumi::urlpattern {
namespace {

using Field = std::optional<std::string> UrlPatternInit::*;

// The fields are pointers to members, so one call can test any set of components.
bool has_any(const UrlPatternInit& init, std::initializer_list<Field> fields) {
    for (Field field : fields) {
        if (init.*field) return true;
    }
    return false;
}

// https://urlpattern.spec.whatwg.org/#process-a-base-url-string
std::string process_base_url_string(std::string_view input, InitType type) {
    // For pattern records, base URL text is escaped so it matches literally instead of being read
    // as pattern syntax.
    if (type != InitType::pattern) return std::string(input);
    return escape_pattern_string(input);
}

// https://urlpattern.spec.whatwg.org/#is-an-absolute-pathname
bool is_absolute_pathname(std::string_view input, InitType type) {
    if (input.empty()) return false;
    if (input[0] == '/') return true;
    if (type == InitType::url) return false;
    if (input.size() < 2) return false;
    // For example, "\\/x" and "{/x}" count as absolute for a pattern, but only a leading "/"
    // counts for a URL.
    return (input[0] == '\\' || input[0] == '{') && input[1] == '/';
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
        // A base without a host gives an empty hostname.
        std::string base_host = base.host ? url::serialize_host(*base.host) : std::string();
        result.hostname = process_base_url_string(base_host, type);
    }
    if (!has_any(init, {&I::protocol, &I::hostname, &I::port}))
        result.port = base.port ? std::to_string(*base.port) : std::string();
    if (!has_any(init, {&I::protocol, &I::hostname, &I::port, &I::pathname}))
        result.pathname = process_base_url_string(url::serialize_path(base), type);
    if (!has_any(init, {&I::protocol, &I::hostname, &I::port, &I::pathname, &I::search}))
        result.search = process_base_url_string(base.query.value_or(""), type);
    if (!has_any(init, {&I::protocol, &I::hostname, &I::port, &I::pathname, &I::search, &I::hash}))
        result.hash = process_base_url_string(base.fragment.value_or(""), type);
}

// https://urlpattern.spec.whatwg.org/#process-pathname-for-init for URL text: an empty protocol
// (none was given) counts as special, the most common case.
Canonical canonicalize_pathname_for(std::string_view value, std::string_view protocol) {
    if (protocol.empty() || url::is_special_scheme(protocol)) return canonicalize_pathname(value);
    return canonicalize_opaque_pathname(value);
}

// Step 17: a relative pathname is resolved against the base URL's path.
std::string resolve_pathname(std::string pathname, const url::Url* base, InitType type) {
    // For example, base path "/a/b" with pathname "c" gives "/a/c".
    if (!base || base->has_opaque_path() || is_absolute_pathname(pathname, type)) return pathname;
    std::string base_path = process_base_url_string(url::serialize_path(*base), type);
    std::size_t slash = base_path.rfind('/');
    if (slash == std::string::npos) return pathname;
    return base_path.substr(0, slash + 1) + pathname;
}

// Steps 12 to 19: how each given component is taken over. `protocol` is the result's protocol
// so far, which the port and the pathname depend on.
struct ComponentStep {
    Field field;
    // Only one leading or trailing character is ever removed, and only if it is the one named.
    char strip_leading;   // "?" of the search, "#" of the hash
    char strip_trailing;  // ":" of the protocol
    // The second argument is the result's protocol so far.
    Canonical (*canonicalize)(std::string_view value, std::string_view protocol);
};

constexpr ComponentStep component_steps[] = {
    {&UrlPatternInit::protocol, 0, ':',
     [](std::string_view v, std::string_view) { return canonicalize_protocol(v); }},
    {&UrlPatternInit::username, 0, 0,
     [](std::string_view v, std::string_view) { return canonicalize_username(v); }},
    {&UrlPatternInit::password, 0, 0,
     [](std::string_view v, std::string_view) { return canonicalize_password(v); }},
    {&UrlPatternInit::hostname, 0, 0,
     [](std::string_view v, std::string_view) { return canonicalize_hostname(v); }},
    {&UrlPatternInit::port, 0, 0,
     [](std::string_view v, std::string_view protocol) { return canonicalize_port(v, protocol); }},
    {&UrlPatternInit::pathname, 0, 0, canonicalize_pathname_for},
    {&UrlPatternInit::search, '?', 0,
     [](std::string_view v, std::string_view) { return canonicalize_search(v); }},
    {&UrlPatternInit::hash, '#', 0,
     [](std::string_view v, std::string_view) { return canonicalize_hash(v); }},
};

std::string stripped(std::string_view value, const ComponentStep& step) {
    if (step.strip_leading && !value.empty() && value.front() == step.strip_leading)
        value.remove_prefix(1);
    if (step.strip_trailing && !value.empty() && value.back() == step.strip_trailing)
        value.remove_suffix(1);
    return std::string(value);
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
            return std::unexpected(UrlPatternError{UrlPatternErrorKind::invalid_base_url,
                                                   "\"" + *init.base_url + "\""});
        base = std::move(*parsed);
        inherit_from_base(result, init, *base, type);
    }
    for (const ComponentStep& step : component_steps) {
        const std::optional<std::string>& given = init.*step.field;
        if (!given) continue;
        std::string value = stripped(*given, step);
        if (step.field == &UrlPatternInit::pathname)
            value = resolve_pathname(std::move(value), base ? &*base : nullptr, type);
        if (type == InitType::pattern) {
            result.*step.field = std::move(value);
            continue;
        }
        // With no protocol the empty string is passed, which the pathname step treats as special.
        auto canonical = step.canonicalize(value, result.protocol.value_or(""));
        if (!canonical) return std::unexpected(std::move(canonical.error()));
        result.*step.field = std::move(*canonical);
    }
    return result;
}

}  // namespace lumi::urlpattern
