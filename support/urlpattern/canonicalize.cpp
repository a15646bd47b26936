/*
 * Canonicalizes each URL Pattern component by running the URL parser over it and reading back the
 * field the parser changed. Some components are parsed as a whole URL, and others from the
 * matching state over a copy of a fixed dummy URL. Empty input gives the empty string at once.
 * Username and password need only percent-encoding, and the IPv6 hostname needs only a character
 * check with lowercasing. Protocol, hostname, port and opaque pathname report a parser failure as
 * an invalid_component error, while pathname, search and hash ignore the parser's result and
 * return whatever it wrote.
 */
#include "support/urlpattern/canonicalize.hpp"

#include "support/text/ascii.hpp"
#include "support/url/url.hpp"

namespace lumi::urlpattern {
namespace {

using url::ParserState;

std::unexpected<UrlPatternError> invalid(std::string_view component, std::string_view value) {
    // The message is the component's name followed by the value in double quotes.
    return std::unexpected(
        UrlPatternError{UrlPatternErrorKind::invalid_component,
                        std::string(component) + " \"" + std::string(value) + "\""});
}

// https://urlpattern.spec.whatwg.org/#create-a-dummy-url
url::Url dummy_url() {
    // Parsed once, on the first call; each call returns a copy that the caller is free to change.
    static const url::Url dummy = *url::parse_url("https://dummy.invalid/");
    return dummy;
}

}  // namespace

// https://urlpattern.spec.whatwg.org/#canonicalize-a-protocol
Canonical canonicalize_protocol(std::string_view value) {
    if (value.empty()) return std::string();
    // The value is tested as the scheme of a full URL, and the parsed record's scheme is what is
    // returned.
    auto parsed = url::parse_url(std::string(value) + "://dummy.invalid/");
    if (!parsed) return invalid("protocol", value);
    return std::move(parsed->scheme);
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-username
Canonical canonicalize_username(std::string_view value) {
    // Setting the username of the dummy URL only percent-encodes the text.
    return url::utf8_percent_encode(value, url::EncodeSet::userinfo);
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-password
Canonical canonicalize_password(std::string_view value) {
    // Uses the same userinfo encoding as the username; neither of the two can fail.
    return url::utf8_percent_encode(value, url::EncodeSet::userinfo);
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-hostname
Canonical canonicalize_hostname(std::string_view value) {
    if (value.empty()) return std::string();
    url::Url dummy = dummy_url();
    // Runs from the hostname state over the dummy; any parser failure makes the value invalid.
    if (!url::basic_url_parse(value, dummy, ParserState::hostname))
        return invalid("hostname", value);
    // The host can be null after the parse, which gives the empty string.
    return dummy.host ? url::serialize_host(*dummy.host) : std::string();
}

// https://urlpattern.spec.whatwg.org/#canonicalize-an-ipv6-hostname
Canonical canonicalize_ipv6_hostname(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (char c : value) {
        // Only the characters are checked, not the shape of the address: "[2001:DB8::1]" gives
        // "[2001:db8::1]", and a "%" is an error.
        if (!text::is_ascii_hex_digit(c) && c != '[' && c != ']' && c != ':')
            return invalid("IPv6 hostname", value);
        result += text::to_ascii_lower(c);
    }
    return result;
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-port
Canonical canonicalize_port(std::string_view port_value,
                            std::optional<std::string_view> protocol_value) {
    if (port_value.empty()) return std::string();
    url::Url dummy = dummy_url();
    // The scheme lets the parser recognise and drop the scheme's default port.
    if (protocol_value) dummy.scheme = std::string(*protocol_value);
    // With protocol "https", "443" leaves the port null, because the record never keeps a default
    // port, and so gives ""; "8080" gives "8080".
    if (!url::basic_url_parse(port_value, dummy, ParserState::port))
        return invalid("port", port_value);
    return dummy.port ? std::to_string(*dummy.port) : std::string();
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-pathname
Canonical canonicalize_pathname(std::string_view value) {
    if (value.empty()) return std::string();
    // A fragment of a path is parsed behind "/-", so that the parser neither adds its own leading
    // slash nor reads a leading "." as a dot segment; the two are removed again below.
    const bool leading_slash = value.front() == '/';
    std::string modified = leading_slash ? std::string() : std::string("/-");
    modified += value;
    url::Url dummy = dummy_url();
    // Cleared so that the dummy's own path does not remain in front of the parsed segments.
    dummy.path = url::PathSegments{};
    (void)url::basic_url_parse(modified, dummy, ParserState::path_start);
    std::string result = url::serialize_path(dummy);
    // Removes the "/-" added above: "abc" is parsed as "/-abc", serialized as "/-abc", and
    // returned as "abc". The min keeps the erase within a shorter result.
    if (!leading_slash) result.erase(0, std::min<std::size_t>(2, result.size()));
    return result;
}

// https://urlpattern.spec.whatwg.org/#canonicalize-an-opaque-pathname
Canonical canonicalize_opaque_pathname(std::string_view value) {
    if (value.empty()) return std::string();
    url::Url dummy = dummy_url();
    // Starts from an empty opaque text, so the opaque-path state writes only the value.
    dummy.path = url::OpaquePathText{};
    if (!url::basic_url_parse(value, dummy, ParserState::opaque_path))
        return invalid("opaque pathname", value);
    return url::serialize_path(dummy);
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-search
Canonical canonicalize_search(std::string_view value) {
    if (value.empty()) return std::string();
    url::Url dummy = dummy_url();
    // Starts from an empty query, so the query state has a string to append to.
    dummy.query = std::string();
    (void)url::basic_url_parse(value, dummy, ParserState::query);
    // value_or gives "" in case the parse leaves the query null.
    return dummy.query.value_or(std::string());
}

// https://urlpattern.spec.whatwg.org/#canonicalize-a-hash
Canonical canonicalize_hash(std::string_view value) {
    if (value.empty()) return std::string();
    url::Url dummy = dummy_url();
    // The same approach as for search, with the fragment as the field written to.
    dummy.fragment = std::string();
    (void)url::basic_url_parse(value, dummy, ParserState::fragment);
    return dummy.fragment.value_or(std::string());
}

}  // namespace lumi::urlpattern
