// The access check over the system's own tables, as a table of calls, then over small tables made
// for the rules that the system's tables leave unexercised (denied keys, checked application
// commands, several grants, web-view patterns).

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "context/authority/access_check.hpp"
#include "context/authority/allowed_commands.hpp"
#include "context/authority/command_authority.hpp"
#include "context/catalogue/catalogue.hpp"
#include "support/url/url.hpp"

namespace lumi::context {
namespace {

using enum AccessDecision;

// Taken from the build, so every address below follows the configured host.
const std::string host = LUMIDRAFT_HOST;

std::string upper(std::string text) {
    // Each char is cast to unsigned char before toupper, because a negative value other than EOF
    // is not a valid argument.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Built once on first use and shared by every test here; GrantedCopiesShareTheCompiledPattern
// relies on this copy being the only other holder of the stored pattern.
const CommandAuthority& system_authority() {
    static const CommandAuthority authority = new_command_authority(
        build_permission_catalogue(),
        ResolvedAccessTables{.allowed_commands = build_allowed_command_table()});
    return authority;
}

// A caller without an address stands for one of the application's own pages, which is why its
// grants are expected to have a local origin.
Caller local(std::string_view window = "main", std::string_view webview = "main") {
    return Caller{.window_label = window, .webview_label = webview};
}

// A remote caller carries the parsed page address, and the check uses its scheme, host and port to
// pick the remote grant.
Caller remote(const url::Url& page, std::string_view window = "main",
              std::string_view webview = "main") {
    return Caller{.window_label = window, .webview_label = webview, .address = page};
}

// A parse failure is recorded, and an empty Url comes back so that the table loop can still go on
// to the other calls.
url::Url parsed(const std::string& address) {
    auto result = url::parse_url(address);
    EXPECT_TRUE(result.has_value()) << address;
    return result.value_or(url::Url{});
}

// Says which origin the single expected grant has; nothing means the access must carry no grants
// at all.
enum class Via { nothing, local_grant, remote_grant };

struct Call {
    std::string what;
    std::string key;
    std::string window;
    std::string webview;
    std::optional<std::string> address;  // absent: one of the application's own pages
    AccessDecision decision;
    Via via = Via::nothing;
};

// A key that the system's table allows, so that the origin and label cases below vary only the
// caller.
constexpr std::string_view allowed = "plugin:window|inner_size";

// In these cases a remote address is granted only over https on the configured host at the default
// port. The host is matched without regard to case, and a backslash ends the authority, so the
// host stays the configured one. Window labels must equal "main" exactly, while another web view
// inside main is still granted. Keys are looked up exactly as sent.
std::vector<Call> system_calls() {
    // The base of every address that should count as the configured host.
    const std::string own = "https://" + host;
    // A key without the plugin prefix is an application command for a local caller, whatever its
    // window or web view, and is refused for a remote one.
    return {
        // Origins.
        {"own page", std::string(allowed), "main", "main", {}, granted, Via::local_grant},
        {"maker over https, root", std::string(allowed), "main", "main", own + "/", granted,
         Via::remote_grant},
        {"maker over https, the page", std::string(allowed), "main", "main", own + "/lumidraft.php",
         granted, Via::remote_grant},
        {"maker over https, deep path, query, fragment", std::string(allowed), "main", "main",
         own + "/a/b/c?x=1#top", granted, Via::remote_grant},
        {"maker over https, default port written", std::string(allowed), "main", "main",
         own + ":443/", granted, Via::remote_grant},
        {"maker, host in capitals", std::string(allowed), "main", "main",
         "https://" + upper(host) + "/", granted, Via::remote_grant},
        {"maker, backslash starts the path", std::string(allowed), "main", "main",
         own + "\\@evil.test/", granted, Via::remote_grant},
        {"maker over http", std::string(allowed), "main", "main", "http://" + host + "/", refused},
        {"maker on another port", std::string(allowed), "main", "main", own + ":8443/", refused},
        {"maker over wss", std::string(allowed), "main", "main", "wss://" + host + "/", refused},
        {"other host", std::string(allowed), "main", "main", "https://other.example/", refused},
        {"maker's host as a label of another", std::string(allowed), "main", "main",
         own + ".evil.test/", refused},
        {"maker's host as a suffix of a label", std::string(allowed), "main", "main",
         "https://evil" + host + "/", refused},
        {"maker's host as user name", std::string(allowed), "main", "main", own + "@evil.test/",
         refused},
        {"maker's host as user and password", std::string(allowed), "main", "main",
         own + ":443@evil.test/", refused},
        {"maker's host in the path", std::string(allowed), "main", "main",
         "https://evil.test/" + host + "/", refused},
        {"maker's host in the query", std::string(allowed), "main", "main",
         "https://evil.test/?" + host, refused},
        {"maker's host in the fragment", std::string(allowed), "main", "main",
         "https://evil.test/#" + host, refused},
        {"encoded dot joins another domain", std::string(allowed), "main", "main",
         own + "%2eevil.test/", refused},
        {"trailing dot", std::string(allowed), "main", "main", own + "./", refused},
        {"look-alike letter", std::string(allowed), "main", "main",
         "https://quorv\xD0\xB0ne.example/", refused},
        {"blob address", std::string(allowed), "main", "main", "blob:" + own + "/id", refused},
        // Window and web-view labels.
        {"window label in capitals", std::string(allowed), "Main", "main", {}, refused},
        {"window label with more after it", std::string(allowed), "main2", "main", own + "/",
         refused},
        {"empty window label", std::string(allowed), "", "main", {}, refused},
        {"window label with a leading blank", std::string(allowed), " main", "main", {}, refused},
        {"another web view in main", std::string(allowed), "main", "side-panel", own + "/", granted,
         Via::remote_grant},
        {"web view named main in another window",
         std::string(allowed),
         "other",
         "main",
         {},
         refused},
        // Keys, looked up exactly as sent.
        {"hyphen for underscore", "plugin:window|inner-size", "main", "main", {}, refused},
        {"capital in the module", "plugin:Window|inner_size", "main", "main", {}, refused},
        {"capital in the command", "plugin:window|Inner_size", "main", "main", {}, refused},
        {"trailing blank", "plugin:window|inner_size ", "main", "main", {}, refused},
        {"trailing NUL", std::string(allowed) + '\0', "main", "main", {}, refused},
        {"declared but not in a default group",
         "plugin:window|set_title",
         "main",
         "main",
         {},
         refused},
        {"web view's print", "plugin:webview|print", "main", "main", own + "/", refused},
        {"application's hide", "plugin:app|app_hide", "main", "main", {}, refused},
        {"menu's set_icon", "plugin:menu|set_icon", "main", "main", {}, granted, Via::local_grant},
        {"tray's set_icon", "plugin:tray|set_icon", "main", "main", own + "/", granted,
         Via::remote_grant},
        {"window's set_icon", "plugin:window|set_icon", "main", "main", {}, refused},
        {"bare prefix", "plugin:", "main", "main", {}, refused},
        // Keys without the module prefix name application commands.
        {"no prefix, own page", "window|inner_size", "main", "main", {}, application_command},
        {"no prefix, remote page", "window|inner_size", "main", "main", own + "/", refused},
        {"manifest prefix, own page",
         "core:window|inner_size",
         "main",
         "main",
         {},
         application_command},
        {"manifest prefix, remote page", "core:window|inner_size", "main", "main", own + "/",
         refused},
        {"application command from any window", "greet", "other", "", {}, application_command},
    };
}

// Each call is turned into a local or remote caller and resolved against the system tables. A case
// expecting no grant must leave the grant list empty, whether the decision is refused or
// application_command; any other case must keep exactly one grant of the stated origin.
TEST(AccessCheck, DecidesEachCallAsTheTablesSay) {
    for (const Call& call : system_calls()) {
        SCOPED_TRACE(call.what);
        const Caller caller = call.address
                                  ? remote(parsed(*call.address), call.window, call.webview)
                                  : local(call.window, call.webview);

        const CommandAccess access = resolve_command_access(system_authority(), call.key, caller);

        EXPECT_EQ(access.decision, call.decision);
        if (call.via == Via::nothing) {
            EXPECT_TRUE(access.grants.empty());
            continue;
        }
        ASSERT_EQ(access.grants.size(), 1u);
        EXPECT_EQ(access.grants[0].origin.is_local(), call.via == Via::local_grant);
    }
}

TEST(AccessCheck, EveryKeyIsGrantedToBothOriginsInMain) {
    const url::Url page = parsed("https://" + host + "/lumidraft.php");
    // For each allowed key, the main window must be granted from its own pages and from the
    // configured host's page alike.
    for (std::string_view key : allowed_command_keys()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(resolve_command_access(system_authority(), key, local()).decision, granted);
        EXPECT_EQ(resolve_command_access(system_authority(), key, remote(page)).decision, granted);
    }
}

TEST(AccessCheck, GrantedCopiesShareTheCompiledPattern) {
    const url::Url page = parsed("https://" + host + "/");
    // Grant 1 of the allowed key is the one holding a remote pattern, and the compiled pattern is
    // held by a shared pointer.
    const auto& stored = system_authority()
                             .allowed_commands.find(allowed)
                             ->at(1)
                             .origin.remote_pattern()
                             ->compiled_pattern;
    {
        const CommandAccess access =
            resolve_command_access(system_authority(), allowed, remote(page));
        ASSERT_EQ(access.grants.size(), 1u);
        EXPECT_EQ(access.grants[0].origin.remote_pattern()->compiled_pattern.get(), stored.get());
        // The granted copy shares the stored pointer, so the count is 2 while the access exists
        // and falls back to 1 once it leaves the scope.
        EXPECT_EQ(stored.use_count(), 2);
        EXPECT_EQ(access.grants[0].windows.at(0).source(), "main");
    }
    EXPECT_EQ(stored.use_count(), 1);
}

// Small tables for the rules that the system's own tables never reach.

LabelPattern label(std::string_view text) { return glob::compile_glob_pattern(text).value(); }

// A grant with no remote pattern and a default origin; with no web-view patterns, it can only
// apply through its window patterns.
CommandGrant local_grant(std::vector<LabelPattern> windows,
                         std::vector<LabelPattern> webviews = {}) {
    return CommandGrant{std::nullopt, std::move(windows), std::move(webviews), ExecutionOrigin{}};
}

CommandGrantList one_local_grant() {
    CommandGrantList grants;
    grants.push_back(local_grant({label("main")}));
    return grants;
}

// An authority with no manifests, so only the given tables decide.
CommandAuthority authority_of(ResolvedAccessTables tables) {
    return new_command_authority(ManifestMap{}, std::move(tables));
}

TEST(AccessCheck, ADeniedKeyIsRefusedWhateverItsGrants) {
    ResolvedAccessTables tables;
    // The same key goes into both tables, so the denied entry must win for the local origin and
    // the remote origin alike.
    tables.allowed_commands.insert(std::string(allowed),
                                   make_command_grant_list("main", "https://" + host + "/*", {}));
    tables.denied_commands.insert(std::string(allowed), one_local_grant());
    tables.denied_commands.insert("greet", one_local_grant());
    const CommandAuthority authority = authority_of(std::move(tables));
    const url::Url page = parsed("https://" + host + "/");

    EXPECT_EQ(resolve_command_access(authority, allowed, local()).decision, refused);
    EXPECT_EQ(resolve_command_access(authority, allowed, remote(page)).decision, refused);
    // Unchecked application commands never reach the tables, the denied one included.
    EXPECT_EQ(resolve_command_access(authority, "greet", local()).decision, application_command);
}

TEST(AccessCheck, CheckedApplicationCommandsNeedAGrant) {
    ResolvedAccessTables tables;
    tables.allowed_commands.insert("greet", one_local_grant());
    tables.application_commands_checked = true;
    const CommandAuthority authority = authority_of(std::move(tables));

    // greet has a grant for window main and is granted; wave has no entry once checking is on, so
    // it is refused. Both callers have an empty web-view label.
    EXPECT_EQ(resolve_command_access(authority, "greet", local("main", "")).decision, granted);
    EXPECT_EQ(resolve_command_access(authority, "wave", local("main", "")).decision, refused);
}

TEST(AccessCheck, KeepsEveryGrantThatAppliesInStoredOrder) {
    ResolvedAccessTables tables;
    CommandGrantList grants;
    // With window main and web view panel-1: "*" and "ma*" match the window. The plain "other"
    // grant matches nothing and is dropped, while the "other" grant with the pattern "panel-?" is
    // kept through its web view. The result is three grants, and the second of them carries
    // "panel-?".
    grants.push_back(local_grant({label("*")}));
    grants.push_back(local_grant({label("other")}));
    grants.push_back(local_grant({label("other")}, {label("panel-?")}));
    grants.push_back(local_grant({label("ma*")}));
    tables.allowed_commands.insert(std::string(allowed), std::move(grants));
    const CommandAuthority authority = authority_of(std::move(tables));

    const CommandAccess access =
        resolve_command_access(authority, allowed, local("main", "panel-1"));
    ASSERT_EQ(access.decision, granted);
    std::vector<std::string_view> kept;
    for (const CommandGrant& grant : access.grants) kept.push_back(grant.windows.at(0).source());
    EXPECT_EQ(kept, (std::vector<std::string_view>{"*", "other", "ma*"}));
    EXPECT_EQ(access.grants[1].webviews.at(0).source(), "panel-?");
}

}  // namespace
}  // namespace lumi::context
