#pragma once
// Reads the JSON object of a call's arguments, with the same clear error for every module: the
// page learns which argument was wrong and what it should have been. Each read names the
// argument it wants; the first problem is kept as the call's error and later reads give empty
// values, so that a command reads all it needs and checks once:
//
//     ArgumentReader in(call.args);
//     auto rid = in.id("rid");
//     auto text = in.text("text");
//     if (in.error()) return in.failure();
//
// An argument that is absent or null is left out: a required one "is missing", an optional one
// reads as nothing.

#include <algorithm>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/modules/message.hpp"
#include "shell/modules/resources/resource_table.hpp"

namespace vitrail::modules {

// `value` as a resource id: a whole number from 1 that fits the id's type.
std::optional<ResourceId> resource_id_of(const nlohmann::json& value);

// The largest whole number that a page's numbers hold exactly: 2^53 - 1.
inline constexpr std::uint64_t largest_exact_number = (std::uint64_t{1} << 53) - 1;

class ArgumentReader {
public:
    explicit ArgumentReader(const nlohmann::json& args) noexcept : args_(args) {}

    ResourceId id(std::string_view name);
    std::string text(std::string_view name);
    std::optional<std::string> optional_text(std::string_view name);
    bool flag(std::string_view name);
    std::optional<bool> optional_flag(std::string_view name);
    std::uint64_t whole_number(std::string_view name, std::uint64_t least, std::uint64_t most);
    double number(std::string_view name);
    std::vector<std::string> texts(std::string_view name);
    // The argument as it was sent, for the module to read further; null when absent, which
    // `value` records as a problem.
    const nlohmann::json* value(std::string_view name);
    const nlohmann::json* optional_value(std::string_view name);

    // The row of `rows` whose `key` is the text argument `name`; null, with the problem
    // recorded, when it names none: "the argument 'kind' must be one of menu, normal, ...".
    template <class Rows, class Key>
    const std::ranges::range_value_t<Rows>* one_of(std::string_view name, const Rows& rows,
                                                   Key key) {
        const std::string given = text(name);
        if (error_) return nullptr;
        const auto found = std::ranges::find(rows, given, key);
        if (found != std::ranges::end(rows)) return &*found;
        wrong(name, message("one of ", joined(rows, ", ", key)));
        return nullptr;
    }

    // Records a problem the module found in an argument it read, unless one is kept already.
    void fail(std::string message);
    const std::optional<std::string>& error() const noexcept { return error_; }
    // The kept problem as a command's answer; only after error() said there is one.
    std::unexpected<std::string> failure() const { return std::unexpected(*error_); }

private:
    // The argument, if present and not null; an absent `required` argument is a problem.
    const nlohmann::json* lookup(std::string_view name, bool required);
    void wrong(std::string_view name, std::string_view what);

    const nlohmann::json& args_;
    std::optional<std::string> error_;
};

// The resource of `kind` that the id argument `name` names among `webview`'s; null with the
// problem recorded in `in` when it names none.
template <class T>
std::shared_ptr<T> resource(ArgumentReader& in, std::string_view name, const ResourceTable& table,
                            std::string_view webview, ResourceKind kind) {
    const ResourceId rid = in.id(name);
    if (in.error()) return nullptr;
    auto found = table.get<T>(webview, rid, kind);
    if (!found) in.fail(std::move(found.error()));
    return found.value_or(nullptr);
}

// The same for an optional id argument: null also when the argument is absent or null.
template <class T>
std::shared_ptr<T> optional_resource(ArgumentReader& in, std::string_view name,
                                     const ResourceTable& table, std::string_view webview,
                                     ResourceKind kind) {
    if (in.optional_value(name) == nullptr) return nullptr;
    return resource<T>(in, name, table, webview, kind);
}

}  // namespace vitrail::modules
