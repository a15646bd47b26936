#pragma once
// Events from the shell to the pages' listeners.

#include <string_view>

#include <nlohmann/json.hpp>

namespace vitrail::host {

class Events {
public:
    virtual ~Events() = default;
    // Delivers `event` with `payload` to its listeners in every web view.
    virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;
    // Delivers `event` only to the listeners of the window or web view labelled `target`.
    virtual void emit_to(std::string_view target, std::string_view event,
                         const nlohmann::json& payload) = 0;
};

}  // namespace vitrail::host
