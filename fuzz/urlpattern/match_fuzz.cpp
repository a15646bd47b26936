// Matches arbitrary addresses against patterns without custom regexp groups and checks the
// engine-less matcher against the regular expression that the standard builds, group by group.
// Input: a pattern text, a NUL byte, then the text to match.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/text/utf8.hpp"
#include "support/urlpattern/component.hpp"
#include "support/urlpattern/regexp.hpp"
#include "support/urlpattern/regexp_string.hpp"
#include "support/urlpattern/url_pattern.hpp"

using namespace lumi::urlpattern;

namespace {

std::expected<std::string, UrlPatternError> as_is(std::string_view text) {
    return std::string(text);
}

bool same(const std::optional<GroupSpans>& a, const std::optional<GroupSpans>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const auto& x = (*a)[i];
        const auto& y = (*b)[i];
        if (x.has_value() != y.has_value()) return false;
        if (x && (x->begin != y->begin || x->end != y->end)) return false;
    }
    return true;
}

// Components are matched against URL parser output, which is always valid UTF-8; PCRE2 refuses
// other input outright, so the comparison keeps to valid text.
bool valid_utf8(std::string_view text) { return lumi::text::is_well_formed_utf8(text); }

void differential(std::string_view pattern, std::string_view input, PatternOptions options) {
    if (!valid_utf8(input)) return;
    auto component = Component::compile(pattern, as_is, options);
    if (!component || component->has_regexp_groups()) return;
    auto parts = parse_pattern_string(pattern, options, as_is);
    if (!parts) std::abort();
    std::string source =
        generate_regular_expression_and_name_list(*parts, options, RegexpDialect::pcre2).regexp;
    auto regexp = Regexp::compile(source, options.ignore_case, component->group_names().size());
    if (!regexp) std::abort();  // the generated expression of a wildcard pattern always compiles
    auto reference = (*regexp)->run(input);
    // Nested wildcards make the backtracking reference give up where the automaton does not.
    if (reference.limit_hit) return;
    if (!same(component->exec(input), reference.groups)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t split = text.find('\0');
    std::string_view pattern = text.substr(0, split);
    std::string_view input = split == std::string_view::npos ? "" : text.substr(split + 1);
    differential(pattern, input, pathname_options);
    differential(pattern, input, hostname_options);
    PatternOptions caseless = default_options;
    caseless.ignore_case = true;
    differential(pattern, input, caseless);
    // The whole road: an address against the remote page pattern of this system.
    static const UrlPattern remote = *parse_url_pattern("https://" LUMIDRAFT_HOST "/*");
    (void)remote.exec(input);
    return 0;
}
