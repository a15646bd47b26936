// Runs arbitrary messages down the whole road of one request, against the context the client
// builds and a fake host. An input that begins with "{" is also sent with this run's invoke key
// put first, so that the fuzzer gets past the key to the caller, the access check, the modules
// and the channels. Every reply must be a JSON object with "ok", "error" or "channel".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/bridge/dispatcher.hpp"
#include "tests/shell/fakes/fake_host.hpp"
#include "tests/shell/fakes/stand_in_image.hpp"

namespace {

using namespace vitrail;

struct Road {
    tests::FakeWindows windows = tests::main_window();
    tests::FakeDelivery delivery;
    modules::EventHub hub{delivery};
    modules::Host host{.windows = &windows, .events = &hub};
    modules::ModuleRegistry registry{{tests::system_context(), hub},
                                     tests::modules_with_stand_in_image()};
    bridge::Dispatcher dispatcher{tests::system_context().command_authority, registry, host,
                                  bridge::InvokeKey(bridge::InvokeKey::Bytes{})};
};

void check(std::string_view reply) {
    const auto parsed = nlohmann::json::parse(reply, nullptr, false);
    if (!parsed.is_object() || parsed.size() == 0) std::abort();
    if (!parsed.contains("ok") && !parsed.contains("error") && !parsed.contains("channel")) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Road road;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(road.dispatcher.dispatch(text, {"main", "main"}));
    if (text.starts_with('{')) {
        const std::string keyed = "{\"invoke_key\":\"" + road.dispatcher.invoke_key().text() +
                                  "\"," + std::string(text.substr(1));
        check(road.dispatcher.dispatch(keyed, {"main", "main"}));
    }
    // Deliveries and listeners must not pile up across inputs.
    road.delivery.delivered.clear();
    road.hub.forget_webview("main");
    road.dispatcher.forget_webview("main");
    return 0;
}
