/*
 * Builds the policy sent with one page. The iterator's hashes are first gathered for each hash
 * directive. The configured policy is then split into trimmed directives. Each gathered list is
 * appended to the first directive of the same name, or added as a new directive, and the
 * directives are joined again with "; ". Separators are thus rewritten and empty directives
 * dropped.
 */
#include "shell/own_pages/content_security_policy.hpp"

#include <array>
#include <vector>

#include "support/text/ascii.hpp"

namespace vitrail {
namespace {

using lumi::assets::ContentSecurityHashKind;

struct HashDirective {
    ContentSecurityHashKind kind;
    std::string_view name;
};

// The directives that take hashes. An entry's index is also its slot in the gathered additions, so
// a hash whose kind matches neither entry adds nothing.
constexpr std::array hash_directives{
    HashDirective{ContentSecurityHashKind::Script, "script-src"},
    HashDirective{ContentSecurityHashKind::Style, "style-src"},
};

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n\f");
    return text.substr(first, last - first + 1);
}

// The text up to the first whitespace, or the whole directive when it has none.
std::string_view directive_name(std::string_view directive) {
    return directive.substr(0, directive.find_first_of(" \t\r\n\f"));
}

// Splits at each ';' and drops what is empty once trimmed: "a x;; b y ;" gives "a x" and "b y".
std::vector<std::string> directives_of(std::string_view policy) {
    std::vector<std::string> directives;
    while (!policy.empty()) {
        const std::size_t semicolon = policy.find(';');
        const std::string_view directive = trimmed(policy.substr(0, semicolon));
        if (!directive.empty()) directives.emplace_back(directive);
        policy =
            semicolon == std::string_view::npos ? std::string_view{} : policy.substr(semicolon + 1);
    }
    return directives;
}

}  // namespace

std::string policy_with_page_hashes(std::string_view policy,
                                    lumi::assets::ContentSecurityHashIterator& hashes) {
    // Each slot holds its sources with a leading space, ready to be appended: hashes h1 then h2 of
    // kind Script give " h1 h2".
    std::array<std::string, hash_directives.size()> additions;
    while (const auto hash = hashes.next_content_security_hash()) {
        for (std::size_t i = 0; i < hash_directives.size(); ++i) {
            if (hash_directives[i].kind == hash->kind)
                additions[i] += ' ' + std::string(hash->text);
        }
    }
    std::vector<std::string> directives = directives_of(policy);
    for (std::size_t i = 0; i < hash_directives.size(); ++i) {
        if (additions[i].empty()) continue;
        bool found = false;
        for (std::string& directive : directives) {
            // Directive names are ASCII case-insensitive: "Script-Src" is "script-src", and a
            // second "script-src" after it would be ignored by the browser.
            if (lumi::text::equal_ignoring_ascii_case(directive_name(directive),
                                                      hash_directives[i].name)) {
                directive += additions[i];
                found = true;
                break;
            }
        }
        if (!found) directives.push_back(std::string(hash_directives[i].name) + additions[i]);
    }
    std::string joined;
    for (const std::string& directive : directives) {
        if (!joined.empty()) joined += "; ";
        joined += directive;
    }
    return joined;
}

}  // namespace vitrail
