#pragma once
// The URL record, its origin, and the component getters of the URL interface.
// https://url.spec.whatwg.org/#concept-url

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/url/host.hpp"

namespace lumi::url {

// https://url.spec.whatwg.org/#concept-origin-tuple
struct TupleOrigin {
    std::string scheme;
    Host host;
    std::optional<std::uint16_t> port;
    friend bool operator==(const TupleOrigin&, const TupleOrigin&) = default;
};

// https://url.spec.whatwg.org/#concept-url-origin
// An opaque origin carries no tuple. Opaque origins are never the same origin as anything, not
// even as each other: a caller that needs identity keeps the Url it came from.
struct Origin {
    std::optional<TupleOrigin> tuple;

    bool is_opaque() const noexcept { return !tuple.has_value(); }
    // https://url.spec.whatwg.org/#ascii-serialisation-of-an-origin ("null" when opaque)
    std::string serialize() const;
};

// https://html.spec.whatwg.org/multipage/browsers.html#same-origin
bool same_origin(const Origin& a, const Origin& b) noexcept;

// https://url.spec.whatwg.org/#concept-url-path: a list of segments, or an opaque path text.
using PathSegments = std::vector<std::string>;
using OpaquePathText = std::string;
using UrlPath = std::variant<PathSegments, OpaquePathText>;

struct Url {
    std::string scheme;    // https://url.spec.whatwg.org/#concept-url-scheme
    std::string username;  // percent-encoded
    std::string password;  // percent-encoded
    std::optional<Host> host;
    std::optional<std::uint16_t> port;  // never the scheme's default port
    UrlPath path = PathSegments{};
    std::optional<std::string> query;     // percent-encoded, without "?"
    std::optional<std::string> fragment;  // percent-encoded, without "#"

    friend bool operator==(const Url&, const Url&) = default;

    // https://url.spec.whatwg.org/#url-opaque-path
    bool has_opaque_path() const noexcept { return std::holds_alternative<OpaquePathText>(path); }
    // https://url.spec.whatwg.org/#is-special
    bool is_special() const noexcept;
    // https://url.spec.whatwg.org/#include-credentials
    bool includes_credentials() const noexcept { return !username.empty() || !password.empty(); }
    // https://url.spec.whatwg.org/#cannot-have-a-username-password-port
    bool cannot_have_username_password_port() const noexcept;
};

// The URL interface's getters, as free functions because the record's fields bear the same names.
// https://url.spec.whatwg.org/#urlutils-members
std::string href(const Url& url);      // https://url.spec.whatwg.org/#dom-url-href
std::string protocol(const Url& url);  // https://url.spec.whatwg.org/#dom-url-protocol
std::string username(const Url& url);  // https://url.spec.whatwg.org/#dom-url-username
std::string password(const Url& url);  // https://url.spec.whatwg.org/#dom-url-password
std::string host(const Url& url);      // https://url.spec.whatwg.org/#dom-url-host
std::string hostname(const Url& url);  // https://url.spec.whatwg.org/#dom-url-hostname
std::string port(const Url& url);      // https://url.spec.whatwg.org/#dom-url-port
std::string pathname(const Url& url);  // https://url.spec.whatwg.org/#dom-url-pathname
std::string search(const Url& url);    // https://url.spec.whatwg.org/#dom-url-search
std::string hash(const Url& url);      // https://url.spec.whatwg.org/#dom-url-hash
std::string origin(
    const Url& url);  // https://url.spec.whatwg.org/#dom-url-origin ("null" if opaque)

// https://url.spec.whatwg.org/#concept-url-origin
Origin origin_of(const Url& url);
inline bool is_opaque_origin(const Url& url) { return origin_of(url).is_opaque(); }

}  // namespace lumi::url
