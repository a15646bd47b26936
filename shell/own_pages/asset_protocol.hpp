#pragma once
// Answers a web view's request for the application's own pages from the asset source, without
// needing a web view: the backend hands in the address and sends back what comes out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_source.hpp"
#include "shell/own_pages/asset_path.hpp"

namespace vitrail {

struct HttpHeader {
    std::string name;
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

struct AssetResponse {
    int status = 200;
    std::vector<HttpHeader> headers;
    std::vector<std::uint8_t> body;

    // The value of the first header with this name (compared as written), if any.
    std::optional<std::string_view> header(std::string_view name) const;
};

// `content_security_policy` is the application's configured policy, if it sets one: pages
// found under a ".html" key are then sent with it, their hashes added.
//
// The keys asked, in order, until one gives bytes: the key of the path, of the path with
// ".html", of the path with "/index.html", and "/index.html"; with none, status 500 and
// "asset not found: " followed by the path.
//
// `origin` is the one the backend serves its own pages under.
AssetResponse serve_embedded_asset(const lumi::assets::AssetSource& source,
                                   std::string_view address,
                                   std::optional<std::string_view> content_security_policy = {},
                                   std::string_view origin = own_pages_origin);

}  // namespace vitrail
