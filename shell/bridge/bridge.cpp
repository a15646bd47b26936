#include "shell/bridge/bridge.hpp"

namespace vitrail::bridge {
namespace {

modules::Host with_own_facets(modules::Host facets, modules::ResourceTable& resources) {
    facets.resources = &resources;
    return facets;
}

}  // namespace

Bridge::Bridge(const lumi::context::ApplicationContext& context, modules::Host facets,
               host::EventDelivery& delivery, InvokeKey invoke_key,
               std::span<const modules::ModuleEntry> modules, Clock clock)
    : hub_(delivery),
      host_(with_own_facets(facets, resources_)),
      modules_({context, hub_}, modules),
      dispatcher_(context.command_authority, modules_, host_, std::move(invoke_key),
                  std::move(clock)) {}

void Bridge::forget_webview(std::string_view webview_label) {
    hub_.forget_webview(webview_label);
    dispatcher_.forget_webview(webview_label);
    resources_.release_webview(webview_label);
}

std::expected<std::unique_ptr<Bridge>, std::string> make_bridge(
    const lumi::context::ApplicationContext& context, modules::Host facets,
    host::EventDelivery& delivery) {
    auto key = InvokeKey::generate();
    if (!key) {
        return std::unexpected(
            "the operating system's random source cannot be read for the bridge's invoke key");
    }
    return std::make_unique<Bridge>(context, facets, delivery, std::move(*key));
}

}  // namespace vitrail::bridge
