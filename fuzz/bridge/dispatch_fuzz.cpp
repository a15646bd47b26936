// Runs arbitrary messages down the whole road of one request, against the context the client
// builds and a fake host, from an own page and from the maker's page. An input that begins with
// "{" is also sent with this run's invoke key put first, so that the fuzzer gets past the key to
// the access check, the modules and the channels. Every reply must be a JSON object with "ok",
// "error" or "channel".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/bridge/bridge.hpp"
#include "tests/shell/fakes/fake_host.hpp"
#include "tests/shell/fakes/stand_in_image.hpp"

namespace {

using namespace vitrail;

struct Road {
    tests::FakeWindows windows = tests::main_window();
    tests::FakeDelivery delivery;
    std::vector<modules::ModuleEntry> modules = tests::modules_with_stand_in_image();
    bridge::Bridge bridge{tests::system_context(), delivery,
                          bridge::InvokeKey(bridge::InvokeKey::Bytes{}),
                          tests::given({.windows = &windows}), modules};
};

const std::string key_text(64, '0');

const bridge::CallingFrame frames[] = {
    {"main", "main", 7, "lumidraft://localhost", "lumidraft://localhost/index.html"},
    {"main", "main", 8, "https://" LUMIDRAFT_HOST, "https://" LUMIDRAFT_HOST "/lumidraft.php"},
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
    const std::string keyed = text.starts_with('{') ? "{\"invoke_key\":\"" + key_text + "\"," +
                                                          std::string(text.substr(1))
                                                    : std::string();
    for (const bridge::CallingFrame& frame : frames) {
        check(road.bridge.dispatch(frame, text));
        if (!keyed.empty()) check(road.bridge.dispatch(frame, keyed));
    }
    // Deliveries, listeners and channels must not pile up across inputs.
    road.delivery.delivered.clear();
    road.bridge.forget_webview("main");
    return 0;
}
