#pragma once
// A built-in module of the shell: a named set of commands that the bridge carries out once the
// command authority has granted the call. Modules are plain C++: everything platform-bound
// reaches them through the host's facets (shell/modules/host/facets.hpp), which a backend
// implements and a test fakes.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "context/authority/caller.hpp"
#include "context/authority/command_grant.hpp"

namespace vitrail::host {
struct Facets;
}

namespace vitrail::modules {

class ResourceTable;

// Who made the call, as the bridge determined it from the calling frame; lent for the call.
using lumi::context::Caller;

// An answer, or an argument, that is bytes: it travels through a channel, never as JSON.
struct Bytes {
    std::vector<std::uint8_t> data;
};

// What a command gives back: JSON, or bytes.
using Reply = std::variant<nlohmann::json, Bytes>;

// A command's outcome; an error's text reaches the page as the message of its Error.
using Answer = std::expected<Reply, std::string>;

// One granted call, lent to the module for the duration of `invoke`.
struct Call {
    std::string_view command;            // the command name: "inner_size"
    const nlohmann::json& args;          // always a JSON object
    std::span<const std::uint8_t> body;  // the call's one binary argument, if it had one
    const Caller& caller;
    const lumi::context::CommandGrantList& grants;  // the grants that allowed the call
    // The shell's resources: the call finds the caller's own there and adds what it makes.
    ResourceTable& resources;
};

class Module {
public:
    virtual ~Module() = default;
    // The catalogue's module name: "window" for the keys "plugin:window|...".
    virtual std::string_view name() const noexcept = 0;
    virtual bool has_command(std::string_view command) const noexcept = 0;
    // Runs on the main thread, the thread of the event loop.
    virtual Answer invoke(host::Facets& host, const Call& call) = 0;
};

}  // namespace vitrail::modules
