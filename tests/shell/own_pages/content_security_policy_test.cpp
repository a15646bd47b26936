// The page's hashes join the policy's own directives, whatever case the policy writes them in.

#include <gtest/gtest.h>

#include <array>

#include "shell/own_pages/content_security_policy.hpp"

namespace vitrail {
namespace {

using lumi::assets::ContentSecurityHash;
using lumi::assets::ContentSecurityHashIterator;
using enum lumi::assets::ContentSecurityHashKind;

std::string with_hashes(std::string_view policy) {
    static constexpr std::array<ContentSecurityHash, 2> hashes{
        {{Script, "'sha256-P'"}, {Style, "'sha256-S'"}}};
    ContentSecurityHashIterator iterator(hashes, std::nullopt);
    return policy_with_page_hashes(policy, iterator);
}

TEST(ContentSecurityPolicy, AddsHashesToTheDirectiveWhateverItsCase) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"default-src 'self'; Script-Src 'self'",
         "default-src 'self'; Script-Src 'self' 'sha256-P'; style-src 'sha256-S'"},
        {"SCRIPT-SRC 'none';STYLE-SRC 'self'",
         "SCRIPT-SRC 'none' 'sha256-P'; STYLE-SRC 'self' 'sha256-S'"},
        // Only whole names count: a longer name is another directive.
        {"script-src-elem 'self'",
         "script-src-elem 'self'; script-src 'sha256-P'; style-src 'sha256-S'"},
        {"", "script-src 'sha256-P'; style-src 'sha256-S'"},
    };
    for (const auto& [policy, expected] : cases) EXPECT_EQ(with_hashes(policy), expected) << policy;
}

}  // namespace
}  // namespace vitrail
