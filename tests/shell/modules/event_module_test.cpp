// The event module and its hub against a fake delivery: who gets an emitted event and in which
// words, the event-name rule, and the listeners' life.

#include <gtest/gtest.h>

#include "shell/modules/event/event_hub.hpp"
#include "tests/shell/modules/module_harness.hpp"

namespace vitrail::tests {
namespace {

class EventModuleTest : public testing::Test {
protected:
    // Adds a second web view, side-panel, to the window main. Adds a window other, copied from
    // main so it shares its geometry, with its own web view other. That makes three web views in
    // two windows.
    EventModuleTest() {
        host::WebViewInfo side{"side-panel", "main", {0, 0}, {300, 800}, false};
        harness.windows.webview_list.push_back(side);
        host::WindowInfo other = harness.windows.windows[0];
        other.label = "other";
        harness.windows.windows.push_back(other);
        harness.windows.webview_list.push_back({"other", "other", {0, 0}, {800, 600}, false});
    }

    // Calls from the harness's default caller, which the deliveries show as web view main, frame
    // 7.
    json call(std::string_view command, const json& args = json::object()) {
        return harness.outcome(command, args);
    }

    // A call from the web view `webview` in the window `window`, frame `frame`.
    json call_from(From from, std::string_view command, const json& args) {
        // The caller holds for this one call and is reset afterwards, so later calls come from the
        // default caller again.
        harness.from = std::move(from);
        const json answer = harness.outcome(command, args);
        harness.from = {};
        return answer;
    }

    // Each delivery as label#frame, in the order delivered.
    std::vector<std::string> recipients() const {
        std::vector<std::string> out;
        for (const auto& d : harness.delivery.delivered) {
            out.push_back(d.webview_label + "#" + std::to_string(d.frame));
        }
        return out;
    }

    // Declared before the references below, which are bound to its members during construction and
    // would otherwise refer to a harness not yet built.
    ModuleHarness harness{"event"};
    FakeDelivery& delivery = harness.delivery;
    modules::EventHub& hub = harness.hub;
};

TEST_F(EventModuleTest, DeliversAnEmittedEventToEachListenerInItsOwnWords) {
    // listen answers the handler number it was given.
    EXPECT_EQ(call("listen", {{"event", "saved"}, {"handler", 3}}), 3);
    EXPECT_EQ(call_from({"main", "side-panel", 9}, "listen", {{"event", "saved"}, {"handler", 1}}),
              1);
    EXPECT_EQ(call("listen", {{"event", "other-event"}, {"handler", 4}}), 4);

    // emit answers null, and the listener of other-event gets nothing.
    EXPECT_EQ(call("emit", {{"event", "saved"}, {"payload", {{"path", "a\"b"}}}}), json());

    ASSERT_EQ(delivery.delivered.size(), 2u);
    EXPECT_EQ(recipients(), (std::vector<std::string>{"main#7", "side-panel#9"}));
    // Each message carries the receiving listener's own handler, and the quote in the payload
    // stays escaped.
    EXPECT_EQ(delivery.delivered[0].message,
              R"({"event":"saved","handler":3,"payload":{"path":"a\"b"}})");
    EXPECT_EQ(delivery.delivered[1].message,
              R"({"event":"saved","handler":1,"payload":{"path":"a\"b"}})");

    delivery.delivered.clear();
    EXPECT_EQ(call("emit", {{"event", "other-event"}}), json());
    ASSERT_EQ(delivery.delivered.size(), 1u);
    // An emit without a payload delivers null.
    EXPECT_EQ(delivery.delivered[0].message,
              R"({"event":"other-event","handler":4,"payload":null})");
}

TEST_F(EventModuleTest, EmitToReachesOnlyTheNamedWindowOrWebView) {
    call("listen", {{"event", "ping"}, {"handler", 1}});
    call_from({"main", "side-panel", 9}, "listen", {{"event", "ping"}, {"handler", 2}});
    call_from({"other", "other", 11}, "listen", {{"event", "ping"}, {"handler", 3}});

    // A window label reaches every web view in that window, and a web view label reaches only that
    // web view. other is both a window and a web view, and it is reached once.
    const std::pair<std::string_view, std::vector<std::string>> targets[] = {
        {"main", {"main#7", "side-panel#9"}},  // the window: all its web views
        {"side-panel", {"side-panel#9"}},      // one web view
        {"other", {"other#11"}},
    };
    for (const auto& [target, expected] : targets) {
        SCOPED_TRACE(target);
        delivery.delivered.clear();
        EXPECT_EQ(call("emit_to", {{"target", target}, {"event", "ping"}}), json());
        EXPECT_EQ(recipients(), expected);
    }
    // An unknown target is answered with an error rather than nothing.
    EXPECT_EQ(call("emit_to", {{"target", "nowhere"}, {"event", "ping"}}),
              "error: No window or web view is labelled \"nowhere\"");
    EXPECT_EQ(call("emit_to", {{"event", "ping"}}), "error: the argument 'target' is missing");
}

TEST_F(EventModuleTest, ChecksEventNames) {
    // Names may hold letters, digits and - / : _. The error quotes the name JSON-escaped, and
    // bytes outside ASCII appear as \x escapes.
    const std::pair<json, json> cases[] = {
        {"window:resized", 1},
        {"my-app/saved_2", 1},
        {"", "error: An event name must not be empty"},
        {"has space",
         "error: The event name \"has space\" may hold only letters, digits and the characters - "
         "/ : _"},
        {"quote\"",
         "error: The event name \"quote\\\"\" may hold only letters, digits and the "
         "characters - / : _"},
        {"<b>",
         "error: The event name \"<b>\" may hold only letters, digits and the characters - "
         "/ : _"},
        {"caf\xC3\xA9",
         "error: The event name \"caf\\xc3\\xa9\" may hold only letters, digits "
         "and the characters - / : _"},
        {5, "error: the argument 'event' must be a text"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name.dump());
        EXPECT_EQ(call("listen", {{"event", name}, {"handler", 1}}), expected);
        const json emitted = call("emit", {{"event", name}});
        // For a valid name the emit's answer is not checked. For a refused name, emit must refuse
        // it in the same words as listen.
        if (expected.is_string()) {
            EXPECT_EQ(emitted, expected);
        }
    }
}

TEST_F(EventModuleTest, HandlerNumbersAreExactWholeNumbers) {
    // 9007199254740991 is 2^53 − 1, the largest whole number a double holds exactly. So 2^53 is
    // refused, along with -1, 1.5 and the text "1".
    const json wrong =
        "error: the argument 'handler' must be a whole number from 0 to 9007199254740991";
    const std::pair<json, json> cases[] = {
        {0, 0},
        {(std::uint64_t{1} << 53) - 1, (std::uint64_t{1} << 53) - 1},
        {std::uint64_t{1} << 53, wrong},
        {-1, wrong},
        {1.5, wrong},
        {"1", wrong},
        {nullptr, "error: the argument 'handler' is missing"},
    };
    for (const auto& [handler, expected] : cases) {
        SCOPED_TRACE(handler.dump());
        EXPECT_EQ(call("listen", {{"event", "e"}, {"handler", handler}}), expected);
    }
}

TEST_F(EventModuleTest, ListenersComeAndGo) {
    // Listeners are told apart by web view, frame, event and handler. The repeat from main#7 adds
    // none, while main#8 and side-panel#9 add one each, making 3.
    call("listen", {{"event", "e"}, {"handler", 1}});
    call("listen", {{"event", "e"}, {"handler", 1}});  // the same listener again
    call_from({"main", "main", 8}, "listen", {{"event", "e"}, {"handler", 1}});  // another frame
    call_from({"main", "side-panel", 9}, "listen", {{"event", "e"}, {"handler", 1}});
    EXPECT_EQ(hub.listeners().size(), 3u);

    // A frame removes only its own listener; removing one that is not there is no error.
    EXPECT_EQ(call("unlisten", {{"event", "e"}, {"handler", 1}}), json());
    EXPECT_EQ(call("unlisten", {{"event", "e"}, {"handler", 1}}), json());
    call("emit", {{"event", "e"}});
    EXPECT_EQ(recipients(), (std::vector<std::string>{"main#8", "side-panel#9"}));

    // Drops every listener of the web view main, whatever its frame, which here is main#8.
    hub.forget_webview("main");
    delivery.delivered.clear();
    call("emit", {{"event", "e"}});
    EXPECT_EQ(recipients(), std::vector<std::string>{"side-panel#9"});
}

TEST_F(EventModuleTest, AListenerThatLeavesDuringADeliveryChangesNothingUnderIt) {
    // A delivery that removes both listeners of the web view main from inside deliver.
    class Leaving final : public host::EventDelivery {
    public:
        modules::EventHub* hub = nullptr;
        int count = 0;
        void deliver(std::string_view, std::uint64_t, std::string_view) override {
            ++count;
            hub->forget_webview("main");
        }
    } leaving;
    // A hub of its own, so the harness's delivery plays no part.
    modules::EventHub own_hub{leaving};
    // Set after construction, because the hub needs the delivery first.
    leaving.hub = &own_hub;
    const modules::Caller a{"main", "main", 1};
    const modules::Caller b{"main", "main", 2};
    own_hub.listen(a, "e", 1);
    own_hub.listen(b, "e", 2);
    own_hub.emit("e", nullptr);
    // The second listener must still get the event although the first delivery removed it. The
    // test thus requires the hub to deliver to the listeners it had when emit began.
    EXPECT_EQ(leaving.count, 2);
    EXPECT_TRUE(own_hub.listeners().empty());
}

}  // namespace
}  // namespace vitrail::tests
