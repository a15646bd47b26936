#pragma once
// https://urlpattern.spec.whatwg.org/#parts: the parsed form of one component's pattern string,
// and the options that shape how a component is parsed and matched.

#include <string>
#include <vector>

namespace lumi::urlpattern {

enum class PartType { fixed_text, regexp, segment_wildcard, full_wildcard };

enum class Modifier { none, optional, zero_or_more, one_or_more };

struct Part {
    PartType type = PartType::fixed_text;
    std::string value;  // fixed text, or the custom regexp; empty for wildcards
    Modifier modifier = Modifier::none;
    std::string name;
    std::string prefix;
    std::string suffix;
};

using PartList = std::vector<Part>;

// https://urlpattern.spec.whatwg.org/#options-header
struct PatternOptions {
    char delimiter = 0;  // 0: none
    char prefix = 0;     // 0: none
    bool ignore_case = false;
};

// https://urlpattern.spec.whatwg.org/#default-options and its two siblings.
inline constexpr PatternOptions default_options{};
inline constexpr PatternOptions hostname_options{'.', 0, false};
inline constexpr PatternOptions pathname_options{'/', '/', false};

// https://urlpattern.spec.whatwg.org/#convert-a-modifier-to-a-string
inline std::string_view modifier_string(Modifier modifier) {
    switch (modifier) {
        case Modifier::zero_or_more:
            return "*";
        case Modifier::optional:
            return "?";
        case Modifier::one_or_more:
            return "+";
        case Modifier::none:
            break;
    }
    return "";
}

}  // namespace lumi::urlpattern
