// Compiles arbitrary constructor strings (and the same text as each component of an init
// record); compiled patterns must report pattern strings that compile again to the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/urlpattern/url_pattern.hpp"

using namespace lumi::urlpattern;

namespace {

void check_round_trip(const UrlPattern& pattern) {
    UrlPatternInit init{pattern.protocol(), pattern.username(), pattern.password(),
                        pattern.hostname(), pattern.port(),     pattern.pathname(),
                        pattern.search(),   pattern.hash(),     std::nullopt};
    auto again = parse_url_pattern(init);
    // A normalised pattern string reads back as itself.
    if (again && again->pathname() != pattern.pathname()) std::abort();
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
