#pragma once
// One grant of one command: from which origin (the application's own pages, or a remote page whose
// address matches a URL pattern), from which windows and web views (glob patterns over their
// labels), and with which command scope. The allowed-command table maps every command key to a
// list of these.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/glob/glob.hpp"
#include "support/urlpattern/url_pattern.hpp"

namespace lumi::context {

// A compiled glob over window or web-view labels, matched against the whole label,
// case-sensitively. Held by value: copying a grant copies its label patterns whole.
using LabelPattern = lumi::glob::GlobPattern;

// A compiled URL pattern together with the text it was compiled from. The compiled form is shared
// between a grant and its copies (the count of holders is atomic), since copies of grants travel
// to the module that carries a command out.
struct RemotePagePattern {
    std::string source_text;
    std::shared_ptr<const lumi::urlpattern::UrlPattern> compiled_pattern;
};

// Compiles `text` in the constructor-string form of the URL Pattern standard. The result owns a
// copy of the text and the only share of the compiled pattern.
std::expected<RemotePagePattern, lumi::urlpattern::UrlPatternError> parse_remote_page_pattern(
    std::string_view text);

// Where a call must come from for a grant to apply.
struct ExecutionOrigin {
    // The pages that the shell serves itself.
    struct Local {};
    // A remote page whose address `pattern` matches.
    struct Remote {
        RemotePagePattern pattern;
    };

    std::variant<Local, Remote> kind;

    bool is_local() const noexcept { return std::holds_alternative<Local>(kind); }
    // The pattern of a remote origin; null for a local one.
    const RemotePagePattern* remote_pattern() const noexcept {
        const Remote* remote = std::get_if<Remote>(&kind);
        return remote == nullptr ? nullptr : &remote->pattern;
    }
};

struct CommandGrant {
    std::optional<std::uint64_t> scope_id;
    std::vector<LabelPattern> windows;   // matched against the label of the calling window
    std::vector<LabelPattern> webviews;  // matched against the calling web view's own label
    ExecutionOrigin origin;
};

using CommandGrantList = std::vector<CommandGrant>;

// Releases one grant with all it holds, in a fixed order: the remote pattern's share and its
// text, then the window patterns and their list, then the web-view patterns and their list.
void drop_command_grant(CommandGrant grant) noexcept;

// Releases a grant list: each grant in stored order, then the list's storage.
void drop_command_grant_list(CommandGrantList grants) noexcept;

}  // namespace lumi::context
