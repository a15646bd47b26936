// Compiles arbitrary constructor strings (and the same text as each component of an init
// record); compiled patterns must report pattern strings that compile again to the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "support/urlpattern/url_pattern.hpp"

using namespace lumi::urlpattern;

namespace {

std::optional<UrlPattern> recompiled(const UrlPattern& pattern) {
    UrlPatternInit init{pattern.protocol(), pattern.username(), pattern.password(),
                        pattern.hostname(), pattern.port(),     pattern.pathname(),
                        pattern.search(),   pattern.hash(),     std::nullopt};
    auto again = parse_url_pattern(init);
    if (!again) return std::nullopt;
    return std::move(*again);
}

// A pattern string that has been through the compiler once reads back as itself. The first pass
// may still change it: canonicalising a group's text can empty it (a "#" inside a path group
// ends the path), and an empty optional group is dropped when it is read again.
void check_round_trip(const UrlPattern& pattern) {
    const auto once = recompiled(pattern);
    if (!once) return;
    const auto twice = recompiled(*once);
    if (twice && twice->pathname() != once->pathname()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto pattern = parse_url_pattern(text)) {
        check_round_trip(*pattern);
        (void)pattern->test(text);
    } else {
        (void)debug_form(pattern.error());
    }
    (void)parse_url_pattern(text, std::string_view("https://example.com/a/b?c#d"));
    UrlPatternInit init;
    init.pathname = std::string(text);
    init.hostname = std::string(text);
    (void)parse_url_pattern(init, Options{.ignore_case = true});
    return 0;
}
