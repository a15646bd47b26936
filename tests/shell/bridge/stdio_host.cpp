// The bridge behind standard input and output, so that the bridge script can be run against
// it outside a web view (tests/shell/bridge/bridge_script_harness.js). The first line out is
// {"page": <page-world script>, "relay": <isolated-world script>, "webview2": <single-world
// script>}; then each line in is one message from the web view "main" of the window "main", and
// its answer is the line "reply <text>", after one line for each event it delivered.
//
// A line in is the relay's report ({"frame", "origin", "href", "message"}), answered with the
// bridge's reply and "deliver <frame> <message>" lines; or, as the WebView2 backend gets it,
// {"source": <the runtime's address of the sender>, "post": <the script's envelope>}, answered
// with the JSON messages the backend posts back: "post <event message>" lines and the reply's.

#include <cstdio>
#include <iostream>
#include <string>

#include "shell/bridge/bridge.hpp"
#include "shell/bridge/hex.hpp"
#include "shell/bridge/page_reply.hpp"
#include "shell/bridge/posted_message.hpp"
#include "tests/shell/fakes/fake_host.hpp"
#include "tests/shell/fakes/stand_in_image.hpp"

namespace {

using namespace vitrail;

// Each delivery is printed in both forms; the harness reads the one of the transport it plays.
class PrintedDelivery final : public host::EventDelivery {
public:
    bool posted = false;  // the transport of the message that is being answered
    void deliver(std::string_view, std::uint64_t frame, std::string_view message) override {
        if (posted) {
            std::cout << "post " << bridge::event_post(frame, message) << '\n';
        } else {
            std::cout << "deliver " << bridge::hex64_text(frame) << ' ' << message << '\n';
        }
    }
};

std::string text(const nlohmann::json& line, const char* name) {
    return line.at(name).get<std::string>();
}

std::string answer_report(bridge::Bridge& bridge, const nlohmann::json& report) {
    return bridge.dispatch({"main", "main", bridge::parse_hex64(text(report, "frame")).value(),
                            text(report, "origin"), text(report, "href")},
                           text(report, "message"));
}

// As the WebView2 backend answers a post: the frame's address from the runtime, the rest from
// the envelope.
std::string answer_post(bridge::Bridge& bridge, const nlohmann::json& line) {
    const std::string source = text(line, "source");
    const auto call = bridge::read_posted_call(text(line, "post"));
    if (!call) return bridge::error_reply(call.error());
    const std::string reply =
        bridge.dispatch({"main", "main", call->frame, call->origin, source}, call->message);
    return bridge::reply_post(call->frame, call->call, reply);
}

}  // namespace

int main() {
    tests::FakeWindows windows = tests::main_window();
    PrintedDelivery delivery;
    const auto modules = tests::modules_with_stand_in_image();
    bridge::Bridge bridge{tests::system_context(), delivery, bridge::InvokeKey::generate().value(),
                          tests::given({.windows = &windows}), modules};

    const nlohmann::json scripts = {{"page", bridge.page_script()},
                                    {"relay", bridge.isolated_script()},
                                    {"webview2", bridge.single_world_script()}};
    std::cout << scripts.dump() << '\n' << std::flush;
    for (std::string line; std::getline(std::cin, line);) {
        const auto posted = nlohmann::json::parse(line);
        delivery.posted = posted.contains("post");
        const std::string reply =
            delivery.posted ? answer_post(bridge, posted) : answer_report(bridge, posted);
        std::cout << "reply " << reply << '\n' << std::flush;
    }
    return 0;
}
