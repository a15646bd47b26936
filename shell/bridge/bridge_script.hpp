#pragma once
// The page-side bridge script (bridge.js, compiled in at build time) and the two sources that the
// backend injects at document start into every frame of every web view.

#include <string>
#include <string_view>

#include "shell/bridge/invoke_key.hpp"

namespace vitrail::bridge {

// The isolated script world that holds the relay, and the name of its script-message handler
// (window.webkit.messageHandlers.vitrail there, and only there).
inline constexpr char script_world_name[] = "vitrail";
inline constexpr char message_handler_name[] = "vitrail";

// bridge.js as it stands.
extern const std::string_view bridge_script_source;

// The half for the page's own world: window.vitrail.
std::string page_world_script();

// The half for the isolated world: the relay, with this run's invoke key.
std::string isolated_world_script(const InvokeKey& key);

}  // namespace vitrail::bridge
