/*
 * Implements the record's predicates, its origin, and the URL interface's getters as functions
 * over the record's fields. Getters that include a host go through host_and_port and
 * serialize_host, while href and pathname go through the serializer. The origin of a "blob" URL
 * comes from parsing its path as a URL of its own.
 */
#include "support/url/url_record.hpp"

#include "support/url/parser.hpp"
#include "support/url/scheme.hpp"
#include "support/url/serializer.hpp"

namespace lumi::url {

namespace {

// "?" or "#" followed by the component, or nothing when the component is null or empty.
std::string prefixed(char prefix, const std::optional<std::string>& component) {
    // A null component and an empty one both give "", so a URL that ends in a bare "?" has an
    // empty search.
    if (!component || component->empty()) return {};
    return prefix + *component;
}

// https://url.spec.whatwg.org/#concept-url-origin ("blob")
Origin blob_origin(const Url& url) {
    // Parsed with no base, so a path that is not an absolute URL gives the opaque origin.
    const auto path_url = parse_url(serialize_path(url));
    if (!path_url) return {};
    const std::string& scheme = path_url->scheme;
    // A URL of any other scheme inside the blob URL yields the opaque origin.
    if (scheme == "http" || scheme == "https" || scheme == "file") return origin_of(*path_url);
    return {};
}

// The host serialized, with ":" and the port when there is one.
std::string host_and_port(const Host& host, std::optional<std::uint16_t> port) {
    std::string out = serialize_host(host);
    // Without a port, no ":" is written; the record never holds a scheme's default port, so that
    // port is left out here as well.
    if (port) {
        out += ':';
        out += std::to_string(*port);
    }
    return out;
}

}  // namespace

bool Url::is_special() const noexcept { return is_special_scheme(scheme); }

bool Url::cannot_have_username_password_port() const noexcept {
    // True for a null host, for an empty host, or for the "file" scheme.
    return !host || std::holds_alternative<EmptyHost>(*host) || scheme == "file";
}

// https://url.spec.whatwg.org/#ascii-serialisation-of-an-origin
std::string Origin::serialize() const {
    if (!tuple) return "null";
    return tuple->scheme + "://" + host_and_port(tuple->host, tuple->port);
}

bool same_origin(const Origin& a, const Origin& b) noexcept {
    // False whenever either side is opaque, even when both arguments are the same object;
    // otherwise scheme, host and port must all be equal.
    return a.tuple && b.tuple && *a.tuple == *b.tuple;
}

// https://url.spec.whatwg.org/#concept-url-origin
Origin origin_of(const Url& url) {
    if (url.scheme == "blob") return blob_origin(url);
    // "file" is left to the implementer; an opaque origin is the careful answer.
    if (url.scheme == "file" || !url.is_special()) return {};
    // A null host is stored in the tuple as the empty host.
    return Origin{TupleOrigin{url.scheme, url.host.value_or(EmptyHost{}), url.port}};
}

// https://url.spec.whatwg.org/#dom-url-href
std::string href(const Url& url) { return serialize_url(url); }

// https://url.spec.whatwg.org/#dom-url-origin
std::string origin(const Url& url) { return origin_of(url).serialize(); }

// https://url.spec.whatwg.org/#dom-url-protocol
std::string protocol(const Url& url) { return url.scheme + ':'; }

// https://url.spec.whatwg.org/#dom-url-username
std::string username(const Url& url) { return url.username; }

// https://url.spec.whatwg.org/#dom-url-password
std::string password(const Url& url) { return url.password; }

// https://url.spec.whatwg.org/#dom-url-host
std::string host(const Url& url) {
    // Empty when the host is null, whatever the port holds.
    return url.host ? host_and_port(*url.host, url.port) : std::string();
}

// https://url.spec.whatwg.org/#dom-url-hostname
std::string hostname(const Url& url) {
    return url.host ? serialize_host(*url.host) : std::string();
}

// https://url.spec.whatwg.org/#dom-url-port
std::string port(const Url& url) { return url.port ? std::to_string(*url.port) : std::string(); }

// https://url.spec.whatwg.org/#dom-url-pathname
std::string pathname(const Url& url) { return serialize_path(url); }

// https://url.spec.whatwg.org/#dom-url-search
std::string search(const Url& url) { return prefixed('?', url.query); }

// https://url.spec.whatwg.org/#dom-url-hash
std::string hash(const Url& url) { return prefixed('#', url.fragment); }

}  // namespace lumi::url
