/*
 * Writes a URL record back as text. It writes the scheme and ":", then, only when a host exists,
 * "//" with the credentials and the host getter's host and port. After that come the path, and the
 * query and fragment with their "?" and "#" when they are not null.
 */
#include "support/url/serializer.hpp"

namespace lumi::url {

// https://url.spec.whatwg.org/#concept-url-serializer
std::string serialize_url(const Url& url, bool exclude_fragment) {
    std::string out = url.scheme;
    out += ':';
    if (url.host) {
        out += "//";
        // The username and "@" are written when either credential is non-empty; the ":" is written
        // only when the password is non-empty.
        if (url.includes_credentials()) {
            out += url.username;
            if (!url.password.empty()) {
                out += ':';
                out += url.password;
            }
            out += '@';
        }
        out += host(url);
    }
    // Step 3: keeps a path that starts with an empty segment from reading back as a host.
    if (const auto* segments = std::get_if<PathSegments>(&url.path);
        !url.host && segments != nullptr && segments->size() > 1 && segments->front().empty()) {
        out += "/.";
    }
    out += serialize_path(url);
    if (url.query) {
        out += '?';
        out += *url.query;
    }
    if (!exclude_fragment && url.fragment) {
        out += '#';
        out += *url.fragment;
    }
    return out;
}

// https://url.spec.whatwg.org/#url-path-serializer
std::string serialize_path(const Url& url) {
    // An opaque path is returned unchanged. Segments each get a leading "/", so ["a", ""] gives
    // "/a/" and an empty list gives "".
    if (const auto* opaque = std::get_if<OpaquePathText>(&url.path)) return *opaque;
    std::string out;
    for (const std::string& segment : std::get<PathSegments>(url.path)) {
        out += '/';
        out += segment;
    }
    return out;
}

}  // namespace lumi::url
