/*
 * Serves one command, close: it reads the id "rid" and closes that resource of the calling web
 * view. answer_of turns success into a JSON null and passes the table's error text through
 * unchanged.
 */
#include "shell/modules/resources/resources_module.hpp"

#include "context/catalogue/modules/resources.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/table_module.hpp"

namespace vitrail::modules {
namespace {

Answer close(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    ResourceId rid = in.id("rid");
    if (in.error()) return in.failure();
    return answer_of(call.resources.close(call.caller.webview_label, rid));
}

constexpr Command<> commands[] = {
    {"close", close},
};

}  // namespace

std::unique_ptr<Module> make_resources_module() {
    return std::make_unique<TableModule<>>(lumi::context::modules::resources::name, commands);
}

}  // namespace vitrail::modules
