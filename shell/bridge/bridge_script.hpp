#pragma once
// The page-side bridge script (bridge.js, compiled in at build time) and the sources that a
// backend injects at document start into every frame of every web view: two where the engine has
// an isolated script world (WebKitGTK), one where it has none (WebView2).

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
inline std::string page_world_script() { return std::string(bridge_script_source) + "('page');\n"; }

// The half for the isolated world: the relay, with this run's invoke key. The key is hexadecimal,
// so it needs no quoting inside the script's string literal.
inline std::string isolated_world_script(const InvokeKey& key) {
    return std::string(bridge_script_source) + "('relay', '" + key.text() + "');\n";
}

// The one source for an engine without isolated worlds: window.vitrail and its transport over
// window.chrome.webview in the page's world, with this run's invoke key (posted_message.hpp).
inline std::string single_world_script(const InvokeKey& key) {
    return std::string(bridge_script_source) + "('webview2', '" + key.text() + "');\n";
}

}  // namespace vitrail::bridge
