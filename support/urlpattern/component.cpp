/*
 * Compiles one component's pattern text into what matching needs. The text is parsed into parts
 * through the encoding callback; from those parts come the standard's regular expression, its
 * group names and the normalised pattern string. Only a component with a custom regexp part gets
 * an engine regexp, built from a copy of the parts rewritten for PCRE2. Every other component gets
 * a PartMatcher over the original parts. Exactly one of the two matchers is set, and `matches` and
 * `exec` use whichever it is.
 */
#include "support/urlpattern/component.hpp"

#include "support/urlpattern/pattern_string.hpp"
#include "support/urlpattern/regexp_dialect.hpp"
#include "support/urlpattern/regexp_string.hpp"

namespace lumi::urlpattern {

std::expected<Component, UrlPatternError> Component::compile(std::string_view input,
                                                             const EncodingCallback& callback,
                                                             const PatternOptions& options) {
    // Step 1.
    auto parts = parse_pattern_string(input, options, callback);
    if (!parts) return std::unexpected(std::move(parts.error()));
    // Step 2.
    RegexpAndNames generated = generate_regular_expression_and_name_list(*parts, options);
    Component component;
    component.regular_expression_ = std::move(generated.regexp);
    component.group_names_ = std::move(generated.names);
    // Steps 7 and 8.
    component.pattern_string_ = generate_pattern_string(*parts, options);
    // One custom regexp part anywhere in the list is enough to need the engine.
    for (const Part& part : *parts) {
        if (part.type == PartType::regexp) component.has_regexp_groups_ = true;
    }
    // Steps 3 to 6: only a custom regexp needs the engine, and it is compiled now so that an
    // invalid one fails the compilation.
    if (component.has_regexp_groups_) {
        // The parts are copied so the rewrite feeds only the engine source; `regular_expression_`
        // was already generated from the unrewritten parts.
        PartList engine_parts = *parts;
        for (Part& part : engine_parts) {
            if (part.type != PartType::regexp) continue;
            auto rewritten = rewrite_for_pcre2(part.value);
            if (!rewritten) return std::unexpected(std::move(rewritten.error()));
            part.value = std::move(*rewritten);
        }
        const std::string source =
            generate_regular_expression_and_name_list(engine_parts, options, RegexpDialect::pcre2)
                .regexp;
        // The group count is passed so the engine's captures line up one to one with
        // `group_names_`.
        auto regexp = Regexp::compile(source, options.ignore_case, component.group_names_.size());
        if (!regexp) return std::unexpected(std::move(regexp.error()));
        component.regexp_ = std::move(*regexp);
    } else {
        component.part_matcher_.emplace(*parts, options);
    }
    return component;
}

bool Component::matches(std::string_view input) const {
    if (part_matcher_) return part_matcher_->matches(input);
    // Reached only when no part matcher was built, which is exactly when `regexp_` was set.
    return regexp_->exec(input).has_value();
}

std::optional<GroupSpans> Component::exec(std::string_view input) const {
    if (part_matcher_) return part_matcher_->exec(input);
    return regexp_->exec(input);
}

}  // namespace lumi::urlpattern
