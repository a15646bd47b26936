#pragma once
// The compact JSON text of an answer, a payload or a reply. Text that is not UTF-8 (a key as a
// page sent it, a name the platform reported) is written with replacement characters, never
// thrown on: whoever waits for the text must get it.

#include <string>

#include <nlohmann/json.hpp>

namespace vitrail::modules {

inline std::string json_text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vitrail::modules
