#pragma once
// The allowed-command table: every command key that the application's pages may call, each with
// its own list of two grants (the application's own pages first, then the remote page pattern),
// both for the window "main".

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "context/authority/command_grant.hpp"
#include "context/authority/command_keys.hpp"
#include "support/maps/ordered_map.hpp"

namespace lumi::context {

// Command key ("plugin:window|inner_size") to its grants, in byte order of the keys.
using AllowedCommandTable = lumi::maps::OrderedMap<CommandGrantList>;

// The label of the one window that may call commands.
inline constexpr std::string_view window_label_pattern_text = "main";

// Pages of the maker's host over HTTPS, at any path.
inline constexpr std::string_view remote_page_pattern_text = "https://" LUMIDRAFT_HOST "/*";

// Inserts `grants` under `key`. When the table already holds the key, the stored key text stays,
// the one passed in is released, and the list it held is handed back.
std::optional<CommandGrantList> insert_command_grants(AllowedCommandTable& table, std::string key,
                                                      CommandGrantList grants);

// The grant list of one key, compiled from the two pattern texts in the order window pattern,
// remote pattern, window pattern. A pattern that does not compile is the malformed-text stop,
// reported at `where`; what was built is released innermost first.
CommandGrantList make_command_grant_list(std::string_view window_pattern,
                                         std::string_view remote_pattern,
                                         std::source_location where);

// The whole table from the built-in pattern texts, key by key in the order of
// allowed_command_keys(). Malformed-text stops are reported at `where`.
AllowedCommandTable build_allowed_command_table(
    std::source_location where = std::source_location::current());

}  // namespace lumi::context
