/*
 * Turns a part list back into a pattern string that parses to the same parts. Fixed text is
 * escaped, and gets braces only when it carries a modifier. Each group is written as its prefix,
 * then ":name" or a regexp, then its suffix and modifier. generate_pattern_string walks the list
 * with the previous and next parts at hand, because whether a group needs "{...}" and how a full
 * wildcard is spelled both depend on its neighbours. needs_grouping decides the braces and
 * append_group_body writes the middle of each group.
 */
#include "support/urlpattern/pattern_string.hpp"

#include "support/text/ascii.hpp"
#include "support/text/utf8.hpp"
#include "support/urlpattern/identifier.hpp"
#include "support/urlpattern/regexp_string.hpp"

namespace lumi::urlpattern {
namespace {

using text::is_ascii_digit;

// Decodes the whole text only to look at its first code point, and an empty text gives false.
// Passing false asks whether that code point may continue a name, not whether it may start one.
bool starts_with_name_code_point(std::string_view text) {
    std::u32string code_points = text::decode_utf8(text);
    return !code_points.empty() && is_valid_name_code_point(code_points.front(), false);
}

// Matches only when the prefix is exactly the one configured prefix character. A zero
// options.prefix means the component has none, so nothing matches: with prefix '/', "/" gives true
// and "./" gives false.
bool is_prefix_code_point(std::string_view text, const PatternOptions& options) {
    return options.prefix != 0 && text.size() == 1 && text[0] == options.prefix;
}

// Steps 3.6 to 3.9: whether the group must be written inside "{...}" to read back the same.
bool needs_grouping(const Part& part, const Part* previous, const Part* next,
                    const PatternOptions& options) {
    // Reads the first character of the name, so every group's name must be nonempty; a leading
    // ASCII digit marks a numbered group, which is written without ":name".
    const bool custom_name = !is_ascii_digit(part.name[0]);
    // Any suffix, or any prefix other than the implicit prefix character, can only be written
    // inside braces.
    bool grouping = !part.suffix.empty() ||
                    (!part.prefix.empty() && !is_prefix_code_point(part.prefix, options));
    // Only an unmodified named segment wildcard is written as a bare ":name". For example, ":foo"
    // followed by the numbered group "(\d+)" would read back as the single group ":foo(\d+)".
    if (!grouping && custom_name && part.type == PartType::segment_wildcard &&
        part.modifier == Modifier::none && next && next->prefix.empty() && next->suffix.empty()) {
        // A following name character or numbered group would otherwise run into the name.
        if (next->type == PartType::fixed_text)
            grouping = starts_with_name_code_point(next->value);
        else
            grouping = is_ascii_digit(next->name[0]);
    }
    // Without braces, a group after fixed text that ends in the prefix character would take that
    // character as its prefix on reparse. For example, fixed "/" then ":id" is written "/{:id}",
    // not "/:id".
    if (!grouping && part.prefix.empty() && previous && previous->type == PartType::fixed_text &&
        !previous->value.empty() && options.prefix != 0 &&
        previous->value.back() == options.prefix) {
        grouping = true;
    }
    return grouping;
}

// A modifier on fixed text needs braces so that it applies to the whole text: "abc" made optional
// is written "{abc}?".
void append_fixed_text(std::string& result, const Part& part) {
    if (part.modifier == Modifier::none) {
        result += escape_pattern_string(part.value);
        return;
    }
    result += '{';
    result += escape_pattern_string(part.value);
    result += '}';
    result += modifier_string(part.modifier);
}

// Steps 3.13 to 3.15: the group's own text.
void append_group_body(std::string& result, const Part& part, const Part* previous, bool grouping,
                       const PatternOptions& options) {
    const bool custom_name = !is_ascii_digit(part.name[0]);
    if (custom_name) {
        result += ':';
        result += part.name;
    }
    if (part.type == PartType::regexp) {
        result += '(' + part.value + ')';
    } else if (part.type == PartType::segment_wildcard && !custom_name) {
        result += '(' + generate_segment_wildcard_regexp(options) + ')';
    } else if (part.type == PartType::full_wildcard) {
        // A bare "*" right after an unmodified group would be read as that group's modifier. So in
        // that position a numbered full wildcard is spelled "(.*)".
        bool bare_asterisk = !previous || previous->type == PartType::fixed_text ||
                             previous->modifier != Modifier::none || grouping ||
                             !part.prefix.empty();
        if (!custom_name && bare_asterisk)
            result += '*';
        else
            result += '(' + std::string(full_wildcard_regexp) + ')';
    }
}

}  // namespace

// Escapes byte by byte; the bytes of a multi-byte UTF-8 sequence are never in the special set and
// pass through unchanged. For example, "a+b" becomes "a\+b".
std::string escape_pattern_string(std::string_view input) {
    static constexpr std::string_view special = "+*?:{}()\\";
    std::string result;
    result.reserve(input.size());
    for (char c : input) {
        if (special.find(c) != std::string_view::npos) result += '\\';
        result += c;
    }
    return result;
}

std::string generate_pattern_string(const PartList& parts, const PatternOptions& options) {
    std::string result;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const Part& part = parts[index];
        const Part* previous = index > 0 ? &parts[index - 1] : nullptr;
        const Part* next = index + 1 < parts.size() ? &parts[index + 1] : nullptr;
        if (part.type == PartType::fixed_text) {
            append_fixed_text(result, part);
            continue;
        }
        const bool grouping = needs_grouping(part, previous, next, options);
        // The brace opens before the prefix so that the prefix reads back as part of the group.
        if (grouping) result += '{';
        result += escape_pattern_string(part.prefix);
        append_group_body(result, part, previous, grouping, options);
        // Step 3.16: a suffix that starts like a name must not run into the name.
        const bool custom_name = !is_ascii_digit(part.name[0]);
        if (part.type == PartType::segment_wildcard && custom_name && !part.suffix.empty() &&
            starts_with_name_code_point(part.suffix)) {
            // For example, name "id" with suffix "x" is written "{:id\x}", so the "x" stays text.
            result += '\\';
        }
        result += escape_pattern_string(part.suffix);
        if (grouping) result += '}';
        // The modifier follows the closing brace so that it applies to the whole group, prefix and
        // suffix included.
        result += modifier_string(part.modifier);
    }
    return result;
}

}  // namespace lumi::urlpattern
