#pragma once
// Calls one module's commands as the bridge would after a grant: from the window "main" and its
// web view, frame 7, an own page.

#include <string_view>

#include <nlohmann/json.hpp>

#include "context/authority/command_grant.hpp"
#include "shell/modules/host.hpp"
#include "shell/modules/module.hpp"

namespace vitrail::tests {

struct ModuleCall {
    modules::Module& module;
    modules::Host& host;
    modules::Caller caller{"main", "main", nullptr, 7};

    modules::Answer operator()(std::string_view command,
                               const nlohmann::json& args = nlohmann::json::object()) const {
        const lumi::context::CommandGrantList grants;
        const modules::Call call{command, args, {}, caller, grants};
        return module.invoke(host, call);
    }
};

// The JSON answer, or the error text as a JSON string prefixed "error: ", so that one expectation
// compares either.
inline nlohmann::json outcome(const modules::Answer& answer) {
    if (!answer) return "error: " + answer.error();
    if (const auto* json = std::get_if<nlohmann::json>(&*answer)) return *json;
    return "bytes";
}

}  // namespace vitrail::tests
