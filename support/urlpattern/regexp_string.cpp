/*
 * Builds the anchored regular expression and the group-name list for a part list. Fixed text is
 * escaped, and each group becomes one capturing group wrapped with its escaped prefix, suffix and
 * modifier. Groups are visited in part order, so capture group n carries names[n-1].
 * part_regexp_value picks each group's inner expression. For the PCRE2 dialect, full wildcards and
 * unadorned optional custom regexp groups take shapes that leave unset the groups an ECMAScript
 * engine would leave unset.
 */
#include "support/urlpattern/regexp_string.hpp"

#include "support/urlpattern/regexp_dialect.hpp"

namespace lumi::urlpattern {
namespace {

std::string_view delimiter_of(const PatternOptions& options) {
    // A zero delimiter gives an empty view, so the segment wildcard becomes "[^]+?".
    return {&options.delimiter, options.delimiter ? 1u : 0u};
}

std::string part_regexp_value(const Part& part, const PatternOptions& options) {
    if (part.type == PartType::segment_wildcard) return generate_segment_wildcard_regexp(options);
    if (part.type == PartType::full_wildcard) return std::string(full_wildcard_regexp);
    return part.value;
}

// Step 3.1: fixed text, as it stands or as "(?:<text>)<modifier>".
void append_fixed_text(std::string& result, const Part& part) {
    if (part.modifier == Modifier::none) {
        result += escape_regexp_string(part.value);
        return;
    }
    result += "(?:";
    result += escape_regexp_string(part.value);
    result += ')';
    result += modifier_string(part.modifier);
}

// Steps 3.7 to 3.18 for one group.
void append_group(std::string& result, const Part& part, const std::string& value,
                  RegexpDialect dialect) {
    const bool repeating =
        part.modifier == Modifier::zero_or_more || part.modifier == Modifier::one_or_more;
    const std::string prefix = escape_regexp_string(part.prefix);
    const std::string suffix = escape_regexp_string(part.suffix);
    if (dialect == RegexpDialect::pcre2 && part.type == PartType::regexp &&
        part.modifier == Modifier::optional && prefix.empty() && suffix.empty()) {
        // For example, value "a*" gives "(?:(a*)(?C255))?".
        result += "(?:(" + value + ")" + std::string(pcre2_empty_iteration_check) + ")?";
        return;
    }
    if (prefix.empty() && suffix.empty()) {
        // "(<regexp>)<modifier>", or "((?:<regexp>)<modifier>)" when it repeats.
        result += repeating ? "((?:" : "(";
        result += value;
        result += ')';
        result += modifier_string(part.modifier);
        if (repeating) result += ')';
        return;
    }
    if (!repeating) {
        // "(?:<prefix>(<regexp>)<suffix>)<modifier>".
        result += "(?:" + prefix + "(" + value + ")" + suffix + ")";
        result += modifier_string(part.modifier);
        return;
    }
    // "(?:<prefix>((?:<regexp>)(?:<suffix><prefix>(?:<regexp>))*)<suffix>)?": the prefix and
    // suffix stand between repetitions but not before the first or after the last.
    result += "(?:" + prefix + "((?:" + value + ")(?:" + suffix + prefix + "(?:" + value + "))*)" +
              suffix + ")";
    // Only zero-or-more makes the whole optional; one-or-more still requires at least one
    // repetition.
    if (part.modifier == Modifier::zero_or_more) result += '?';
}

}  // namespace

std::string generate_segment_wildcard_regexp(const PatternOptions& options) {
    // For example, delimiter '/' gives "[^\/]+?".
    return "[^" + escape_regexp_string(delimiter_of(options)) + "]+?";
}

std::string escape_regexp_string(std::string_view input) {
    static constexpr std::string_view special = ".+*?^${}()[]|/\\";
    std::string result;
    result.reserve(input.size());
    for (char c : input) {
        if (special.find(c) != std::string_view::npos) result += '\\';
        result += c;
    }
    return result;
}

RegexpAndNames generate_regular_expression_and_name_list(const PartList& parts,
                                                         const PatternOptions& options,
                                                         RegexpDialect dialect) {
    RegexpAndNames out{"^", {}};
    for (const Part& part : parts) {
        if (part.type == PartType::fixed_text) {
            append_fixed_text(out.regexp, part);
            continue;
        }
        out.names.push_back(part.name);
        std::string value = part_regexp_value(part, options);
        if (dialect == RegexpDialect::pcre2 && part.type == PartType::full_wildcard) {
            // PCRE2's "." depends on its newline convention; ECMAScript's excludes exactly these.
            const bool nonempty =
                part.modifier == Modifier::optional && part.prefix.empty() && part.suffix.empty();
            // An unadorned optional wildcard takes "+", so an empty match leaves its group unset;
            // every other shape keeps "*".
            value = std::string(pcre2_any_but_line_terminator) + (nonempty ? "+" : "*");
        }
        append_group(out.regexp, part, value, dialect);
    }
    // With the leading "^", the expression must match the whole input.
    out.regexp += '$';
    return out;
}

}  // namespace lumi::urlpattern
