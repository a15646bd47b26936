/*
 * Gives the bridge's tests the built-in module list with the entry named image swapped for a table
 * module of four canned commands. These commands answer from the call alone and never touch the
 * facets.
 */
#include "tests/shell/fakes/stand_in_image.hpp"

#include <algorithm>

#include "shell/modules/table_module.hpp"

namespace vitrail::tests {
namespace {

using nlohmann::json;

// At most 1 MiB, so that a fuzzer's length cannot exhaust memory.
modules::Answer text_of_length(host::Facets&, const modules::Call& call) {
    const auto length = call.args.at("length").get<std::size_t>();
    // Length 5 answers "xxxxx"; a length of 2^21 is cut to 1048576 characters.
    return json(std::string(std::min<std::size_t>(length, std::size_t{1} << 20), 'x'));
}

modules::Answer bytes(host::Facets&, const modules::Call&) {
    return modules::Bytes{{0, 1, 2, 253, 254, 255}};
}

modules::Answer echo(host::Facets&, const modules::Call& call) {
    return json{{"args", call.args},
                {"body", std::vector<int>(call.body.begin(), call.body.end())},
                {"grants", call.grants.size()},
                {"remote", !call.caller.is_local()}};
}

modules::Answer throws(host::Facets&, const modules::Call& call) {
    // json::at throws when the key is absent, so unless a call passes 'missing' as a text, this
    // command ends in an exception.
    return json(call.args.at("missing").get<std::string>());
}

constexpr modules::Command<> commands[] = {
    {"from_bytes", throws},
    {"new", echo},
    {"rgba", bytes},
    {"size", text_of_length},
};

}  // namespace

std::vector<modules::ModuleEntry> modules_with_stand_in_image() {
    // The entries are copied, so replacing make here leaves built_in_modules as it was.
    std::vector<modules::ModuleEntry> list(modules::built_in_modules().begin(),
                                           modules::built_in_modules().end());
    for (auto& entry : list) {
        if (entry.name != "image") continue;
        entry.make = [](const modules::ModuleSetup&) -> std::unique_ptr<modules::Module> {
            return std::make_unique<modules::TableModule<>>("image", commands);
        };
    }
    return list;
}

}  // namespace vitrail::tests
