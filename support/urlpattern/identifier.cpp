#include "support/urlpattern/identifier.hpp"

#include <algorithm>
#include <span>

namespace lumi::urlpattern {
namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

#include "support/urlpattern/identifier_ranges.inc"

bool in_ranges(std::span<const CodePointRange> ranges, char32_t c) {
    auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                               [](char32_t v, const CodePointRange& r) { return v < r.first; });
    return it != ranges.begin() && c <= std::prev(it)->last;
}

}  // namespace

bool is_valid_name_code_point(char32_t c, bool first) {
    // ECMAScript's IdentifierStart adds "$" and "_" to ID_Start; IdentifierPart adds "$",
    // ZWNJ and ZWJ to ID_Continue (which already holds "_").
    if (c == U'$') return true;
    if (first) return c == U'_' || in_ranges(id_start_ranges, c);
    return c == 0x200C || c == 0x200D || in_ranges(id_continue_ranges, c);
}

}  // namespace lumi::urlpattern
