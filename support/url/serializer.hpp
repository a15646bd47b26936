#pragma once
// URL serialisation.
// https://url.spec.whatwg.org/#url-serializing

#include <string>

#include "support/url/url_record.hpp"

namespace lumi::url {

// https://url.spec.whatwg.org/#concept-url-serializer
std::string serialize_url(const Url& url, bool exclude_fragment = false);

// https://url.spec.whatwg.org/#url-path-serializer
std::string serialize_path(const Url& url);

}  // namespace lumi::url
