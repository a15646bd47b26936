// The bridge behind standard input and output, so that the bridge script can be run against
// it outside a web view (tests/shell/bridge/bridge_script_harness.js). The first line out is
// {"page": <page-world script>, "relay": <isolated-world script>}; then each line in is one
// message from the web view "main" of the window "main", and its answer is the line
// "reply <text>", after one line "deliver <frame> <message>" for each event it delivered.

#include <cstdio>
#include <iostream>
#include <string>

#include "shell/bridge/bridge.hpp"
#include "shell/bridge/hex.hpp"
#include "tests/shell/fakes/fake_host.hpp"
#include "tests/shell/fakes/stand_in_image.hpp"

namespace {

using namespace vitrail;

class PrintedDelivery final : public host::EventDelivery {
public:
    void deliver(std::string_view, std::uint64_t frame, std::string_view message) override {
        std::cout << "deliver " << bridge::hex64_text(frame) << ' ' << message << '\n';
    }
};

}  // namespace

int main() {
    tests::FakeWindows windows = tests::main_window();
    PrintedDelivery delivery;
    const auto modules = tests::modules_with_stand_in_image();
    bridge::Bridge bridge{tests::system_context(), delivery, bridge::InvokeKey::generate().value(),
                          tests::given({.windows = &windows}), modules};

    const nlohmann::json scripts = {{"page", bridge.page_script()},
                                    {"relay", bridge.isolated_script()}};
    std::cout << scripts.dump() << '\n' << std::flush;
    for (std::string line; std::getline(std::cin, line);) {
        const auto posted = nlohmann::json::parse(line);
        const auto& frame = posted.at("frame").get_ref<const std::string&>();
        const std::string reply =
            bridge.dispatch({"main", "main", bridge::parse_hex64(frame).value(),
                             posted.at("origin").get_ref<const std::string&>(),
                             posted.at("href").get_ref<const std::string&>()},
                            posted.at("message").get_ref<const std::string&>());
        std::cout << "reply " << reply << '\n' << std::flush;
    }
    return 0;
}
