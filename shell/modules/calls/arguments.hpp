#pragma once
// Reads the JSON object of a call's arguments. Each read names the argument it wants; the first
// problem is kept as the call's error and later reads give empty values, so that a command reads
// all it needs and checks once:
//
//     ArgumentReader in(call.args);
//     auto rid = in.id("rid");
//     auto text = in.text("text");
//     if (auto error = in.error()) return std::unexpected(*error);
//
// An optional argument that is absent or null reads as nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/modules/resources/resource_table.hpp"

namespace vitrail::modules {

// `value` as a resource id: a whole number from 1 that fits the id's type.
std::optional<ResourceId> resource_id_of(const nlohmann::json& value);

class ArgumentReader {
public:
    explicit ArgumentReader(const nlohmann::json& args) noexcept : args_(args) {}

    ResourceId id(std::string_view name);
    std::optional<ResourceId> optional_id(std::string_view name);
    std::string text(std::string_view name);
    std::optional<std::string> optional_text(std::string_view name);
    bool flag(std::string_view name);
    std::optional<bool> optional_flag(std::string_view name);
    std::uint64_t whole_number(std::string_view name, std::uint64_t least, std::uint64_t most);
    double number(std::string_view name);
    std::vector<std::string> texts(std::string_view name);
    // The argument as it was sent, for the module to read further; null when absent.
    const nlohmann::json* optional_value(std::string_view name);

    // Records a problem the module found in an argument it read, unless one is kept already.
    void fail(std::string message);
    const std::optional<std::string>& error() const noexcept { return error_; }

private:
    // The argument, if present and not null; an absent `required` argument is a problem.
    const nlohmann::json* lookup(std::string_view name, bool required);
    void wrong(std::string_view name, std::string_view what);

    const nlohmann::json& args_;
    std::optional<std::string> error_;
};

// The resource of `kind` that the optional id argument `name` names among `webview`'s: null when
// the argument is absent or null, and null with the problem recorded in `in` when it names none.
template <class T>
std::shared_ptr<T> optional_resource(ArgumentReader& in, std::string_view name,
                                     const ResourceTable& table, std::string_view webview,
                                     ResourceKind kind) {
    std::optional<ResourceId> rid = in.optional_id(name);
    if (!rid || in.error()) return nullptr;
    auto found = table.get<T>(webview, *rid, kind);
    if (!found) in.fail(std::move(found.error()));
    return found.value_or(nullptr);
}

}  // namespace vitrail::modules
