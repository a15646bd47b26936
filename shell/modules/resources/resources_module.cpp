#include "shell/modules/resources/resources_module.hpp"

#include "context/catalogue/modules/resources.hpp"
#include "shell/modules/calls/arguments.hpp"
#include "shell/modules/calls/table_module.hpp"
#include "shell/modules/host.hpp"

namespace vitrail::modules {
namespace {

Answer close(Host& host, const Call& call) {
    ArgumentReader in(call.args);
    ResourceId rid = in.id("rid");
    if (in.error()) return std::unexpected(*in.error());
    if (auto closed = host.resources->close(call.caller.webview_label, rid); !closed)
        return std::unexpected(std::move(closed.error()));
    return nullptr;
}

constexpr Command commands[] = {
    {"close", close},
};

}  // namespace

std::unique_ptr<Module> make_resources_module() {
    return std::make_unique<TableModule>(lumi::context::modules::resources::name, commands,
                                         Resources::used);
}

}  // namespace vitrail::modules
