/*
 * Tests permission_identifier, which builds an "allow-" or "deny-" identifier from a command name
 * by turning every underscore into a hyphen, and is_permission_identifier, which must accept only
 * that exact text for the given kind and command.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "context/catalogue/permission_identifier.hpp"

namespace lumi::context {
namespace {

struct IdentifierCase {
    PermissionKind kind;
    std::string_view command;
    std::string_view identifier;
};

// "center" has no underscore and passes through unchanged; the other cases replace one or more
// underscores.
constexpr IdentifierCase identifier_cases[] = {
    {PermissionKind::allow, "center", "allow-center"},  // no underscore: taken unchanged
    {PermissionKind::deny, "center", "deny-center"},
    {PermissionKind::allow, "inner_size", "allow-inner-size"},
    {PermissionKind::allow, "set_visible_on_all_workspaces", "allow-set-visible-on-all-workspaces"},
    {PermissionKind::deny, "get", "deny-get"},
    {PermissionKind::deny, "set_as_windows_menu_for_nsapp", "deny-set-as-windows-menu-for-nsapp"},
};

TEST(PermissionIdentifier, FollowsTheRuleForEachKind) {
    for (const auto& c : identifier_cases) {
        SCOPED_TRACE(c.command);
        const std::string made = permission_identifier(c.kind, c.command);
        EXPECT_EQ(made, c.identifier);
        // The expected text also goes through the recogniser, so the maker and the recogniser are
        // held to the same rule.
        EXPECT_TRUE(is_permission_identifier(c.identifier, c.kind, c.command));
    }
}

TEST(PermissionIdentifier, RecognisesOnlyTheExactIdentifier) {
    struct Miss {
        std::string_view identifier;
        PermissionKind kind;
        std::string_view command;
    };
    // Each miss differs from the real identifier in exactly one way: the kind, a kept underscore,
    // the length, or by naming a longer command ("allow-emit-to" for "emit"). A recogniser that
    // matched only a prefix would accept some of these.
    constexpr Miss misses[] = {
        {"deny-inner-size", PermissionKind::allow, "inner_size"},   // other kind
        {"allow-inner_size", PermissionKind::allow, "inner_size"},  // underscore kept
        {"allow-inner-siz", PermissionKind::allow, "inner_size"},   // shorter
        {"allow-inner-sizes", PermissionKind::allow, "inner_size"},
        {"allow-emit-to", PermissionKind::allow, "emit"},  // a longer command's identifier
        {"allow-", PermissionKind::allow, "emit"},
    };
    for (const auto& m : misses) {
        EXPECT_FALSE(is_permission_identifier(m.identifier, m.kind, m.command)) << m.identifier;
    }
}

}  // namespace
}  // namespace lumi::context
