// Parses arbitrary bytes as an address, alone and against a base (the text before the first
// newline), and as each component through the state-override entry. A parsed URL must
// serialise to an address that parses again to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/url/url.hpp"

using namespace lumi::url;

namespace {

void check_round_trip(const Url& url) {
    const std::string serialized = href(url);
    const auto again = parse_url(serialized);
    if (!again || href(*again) != serialized) std::abort();
    // The getters read every part; none may trip over what the parser built.
    const std::string parts = protocol(url) + username(url) + password(url) + host(url) +
                              hostname(url) + port(url) + pathname(url) + search(url) + hash(url) +
                              origin(url);
    if (parts.empty()) std::abort();
}

constexpr ParserState overrides[] = {
    ParserState::scheme_start, ParserState::host,       ParserState::hostname,
    ParserState::port,         ParserState::path_start, ParserState::opaque_path,
    ParserState::query,        ParserState::fragment,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto url = parse_url(text)) check_round_trip(*url);

    if (const std::size_t newline = text.find('\n'); newline != std::string_view::npos) {
        if (const auto base = parse_url(text.substr(0, newline))) {
            if (const auto url = parse_url(text.substr(newline + 1), &*base)) {
                check_round_trip(*url);
            }
        }
    }

    for (const bool is_opaque : {false, true}) {
        if (const auto host = parse_host(text, is_opaque)) (void)serialize_host(*host);
    }

    Url special = parse_url("https://u:p@h:1/a?b#c").value();
    Url other = parse_url("foo://h/a").value();
    for (const ParserState state : overrides) {
        Url a = special;
        Url b = other;
        (void)basic_url_parse(text, a, state);
        (void)basic_url_parse(text, b, state);
    }
    return 0;
}
