#include "shell/bridge/bridge_script.hpp"

namespace vitrail::bridge {

std::string page_world_script() { return std::string(bridge_script_source) + "('page');\n"; }

// The key is hexadecimal, so it needs no quoting inside the script's string literal.
std::string isolated_world_script(const InvokeKey& key) {
    return std::string(bridge_script_source) + "('relay', '" + key.text() + "');\n";
}

}  // namespace vitrail::bridge
