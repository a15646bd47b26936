// The road of one request through the bridge, with the context the client builds and a fake
// host: each decision of the access check as the page sees it, the invoke key, the caller,
// channels, bodies, and malformed messages; then the bridge's wiring of hub, modules and facets.

#include <gtest/gtest.h>

#include <string>

#include "shell/bridge/bridge.hpp"
#include "support/base64/base64.hpp"
#include "tests/shell/fakes/fake_host.hpp"
#include "tests/shell/fakes/stand_in_image.hpp"

namespace vitrail::bridge {
namespace {

using nlohmann::json;
using tests::system_context;

// The maker's https origin, built from the LUMIDRAFT_HOST macro.
const std::string maker = "https://" LUMIDRAFT_HOST;

// Every byte is 0x5a. Messages carry the key's text() form.
InvokeKey test_key() {
    InvokeKey::Bytes bytes{};
    bytes.fill(0x5a);
    return InvokeKey(bytes);
}

// Where a call comes from, as the backend reports it.
struct Frame {
    std::string origin = "lumidraft://localhost";
    std::string href = "lumidraft://localhost/index.html";
    // The frame's id; a channel is read only by the frame id that opened it.
    std::uint64_t frame = 7;
};

// The labels of the calling web view and its window.
struct Labels {
    std::string_view window_label;
    std::string_view webview_label;
};

// The fields are passed in order: window label, web view label, frame id, origin, address.
CallingFrame calling(const Frame& frame, Labels webview) {
    return {webview.window_label, webview.webview_label, frame.frame, frame.origin, frame.href};
}

const Frame own_page{};
const Frame maker_page{maker, maker + "/lumidraft.php"};
const Frame hostile_page{"https://hostile.example", "https://hostile.example/lumidraft.php"};

class BridgeTest : public testing::Test {
protected:
    // The defaults make a well-formed call from the own page in web view "main" of window "main",
    // with this run's key. The raw reply text is returned.
    std::string send(std::string_view command, const json& args = json::object(),
                     const Frame& frame = own_page, Labels webview = {"main", "main"},
                     std::string key = test_key().text()) {
        const json message = {{"invoke_key", key}, {"command", command}, {"args", args}};
        return bridge.dispatch(calling(frame, webview), message.dump());
    }

    json reply(std::string_view command, const json& args = json::object(),
               const Frame& frame = own_page, Labels webview = {"main", "main"}) {
        return json::parse(send(command, args, frame, webview));
    }

    // The answer of a channel reply, fetched by `frame`.
    json fetch(const json& channel_reply, const Frame& frame = own_page,
               Labels webview = {"main", "main"}) {
        // The channel id is taken from the reply that opened the channel.
        return reply(channel_fetch_command, {{"id", channel_reply.at("channel")}}, frame, webview);
    }

    static json error(std::string text) { return {{"error", std::move(text)}}; }

    tests::FakeWindows windows = tests::main_window();
    tests::FakeDelivery delivery;
    std::chrono::steady_clock::time_point now{};
    // The clock lambda reads `now`, so a test advances time by changing that field. It, windows
    // and delivery are declared before the bridge.
    Bridge bridge{system_context(),
                  delivery,
                  test_key(),
                  tests::given({.windows = &windows}),
                  tests::modules_with_stand_in_image(),
                  [this] { return now; }};
};

TEST_F(BridgeTest, DecidesEachCallAsTheAuthorityAndTheRoadSay) {
    // The fake main window's inner size.
    const json inner_size = {{"ok", {{"width", 1280}, {"height", 800}, {"scaleFactor", 1.0}}}};
    struct Case {
        std::string what;
        std::string command;
        Frame frame;
        Labels webview;
        json expected;
    };
    // The refusal text shows the step that stopped each call. "not allowed by ACL" is the access
    // check. "not found" means the call passed the check but no command answered; the own page
    // gets this for unknown commands, while a remote page is refused them. "refused:" comes from
    // the frame checks. The port, the scheme, a hyphen and a capital letter all count: only the
    // exact form is granted. A granted command can still fail in its module, as with path join's
    // missing argument.
    const Case cases[] = {
        {"own page, granted", "plugin:window|inner_size", own_page, {"main", "main"}, inner_size},
        {"maker's page, granted",
         "plugin:window|inner_size",
         maker_page,
         {"main", "main"},
         inner_size},
        {"maker's page in another web view of main",
         "plugin:window|title",
         maker_page,
         {"main", "side-panel"},
         {{"ok", "Lumidraft Quorvane"}}},
        {"hostile host",
         "plugin:window|inner_size",
         hostile_page,
         {"main", "main"},
         error("Command plugin:window|inner_size not allowed by ACL")},
        {"maker's host on another port",
         "plugin:window|inner_size",
         {maker + ":8443", maker + ":8443/lumidraft.php"},
         {"main", "main"},
         error("Command plugin:window|inner_size not allowed by ACL")},
        {"maker over http",
         "plugin:window|inner_size",
         {"http://" LUMIDRAFT_HOST, "http://" LUMIDRAFT_HOST "/"},
         {"main", "main"},
         error("Command plugin:window|inner_size not allowed by ACL")},
        {"another window",
         "plugin:window|inner_size",
         own_page,
         {"other", "main"},
         error("Command plugin:window|inner_size not allowed by ACL")},
        {"declared, not granted",
         "plugin:window|set_title",
         own_page,
         {"main", "main"},
         error("Command plugin:window|set_title not allowed by ACL")},
        {"web view's print",
         "plugin:webview|print",
         maker_page,
         {"main", "main"},
         error("Command plugin:webview|print not allowed by ACL")},
        {"hyphen for underscore",
         "plugin:window|inner-size",
         own_page,
         {"main", "main"},
         error("Command plugin:window|inner-size not allowed by ACL")},
        {"capital letter",
         "plugin:Window|inner_size",
         own_page,
         {"main", "main"},
         error("Command plugin:Window|inner_size not allowed by ACL")},
        {"manifest prefix from a remote page",
         "core:window|inner_size",
         maker_page,
         {"main", "main"},
         error("Command core:window|inner_size not allowed by ACL")},
        {"application command, own page",
         "greet",
         own_page,
         {"main", "main"},
         error("Command greet not found")},
        {"manifest prefix, own page",
         "core:window|inner_size",
         own_page,
         {"main", "main"},
         error("Command core:window|inner_size not found")},
        {"application command, remote page",
         "greet",
         maker_page,
         {"main", "main"},
         error("Command greet not allowed by ACL")},
        {"granted, answered by its module",
         "plugin:path|join",
         maker_page,
         {"main", "main"},
         error("the argument 'paths' is missing")},
        {"a module's command, refused first",
         "plugin:tray|new",
         hostile_page,
         {"main", "main"},
         error("Command plugin:tray|new not allowed by ACL")},
        {"sandboxed frame",
         "plugin:window|title",
         {"null", maker + "/lumidraft.php"},
         {"main", "main"},
         error("Command plugin:window|title refused: The calling frame (origin \"null\") has an "
               "opaque origin")},
        {"srcdoc frame in the maker's page",
         "plugin:window|title",
         {maker, "about:srcdoc"},
         {"main", "main"},
         error("Command plugin:window|title refused: The calling frame (origin \"" + maker +
               "\") is not at the origin of its address")},
    };
    // SCOPED_TRACE names the case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reply(c.command, json::object(), c.frame, c.webview), c.expected);
    }
}

TEST_F(BridgeTest, AGrantedCallRunsWithItsGrantsArgumentsAndBody) {
    const json local = reply("plugin:image|new", {{"width", 2}});
    EXPECT_EQ(local, json({{"ok",
                            {{"args", {{"width", 2}}},
                             {"body", json::array()},
                             {"grants", 1},
                             {"remote", false}}}}));
    EXPECT_EQ(reply("plugin:image|new", json::object(), maker_page).at("ok").at("remote"), true);

    // There is no "args" field here. The base64 body "AAH/" decodes to the bytes 0, 1, 255.
    const json message = {
        {"invoke_key", test_key().text()}, {"command", "plugin:image|new"}, {"body", "AAH/"}};
    EXPECT_EQ(json::parse(bridge.dispatch(calling(own_page, {"main", "main"}), message.dump()))
                  .at("ok")
                  .at("body"),
              json({0, 1, 255}));
}

TEST_F(BridgeTest, AMessageWithoutTheInvokeKeyReachesNoModule) {
    const std::string right = test_key().text();
    std::string last_changed = right;
    last_changed.back() = 'b';
    // The keys tried are empty, one character short, the last character changed, and one character
    // extra. Only the exact text passes.
    for (const std::string& key : {std::string(), right.substr(1), last_changed, right + "a"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(json::parse(send("plugin:window|internal_toggle_maximize", json::object(),
                                   own_page, {"main", "main"}, key)),
                  error("The bridge message does not carry this run's invoke key"));
        // An event emit is refused the same way, before any module runs; the two checks below
        // confirm nothing happened.
        EXPECT_EQ(json::parse(
                      send("plugin:event|emit", {{"event", "e"}}, own_page, {"main", "main"}, key)),
                  error("The bridge message does not carry this run's invoke key"));
    }
    // A message without a key field gets its own error text.
    const json forged = {{"command", "plugin:window|title"}};
    EXPECT_EQ(json::parse(bridge.dispatch(calling(own_page, {"main", "main"}), forged.dump())),
              error("The bridge message has no field \"invoke_key\""));
    EXPECT_TRUE(windows.maximize_toggles.empty());
    EXPECT_TRUE(delivery.delivered.empty());

    // The same command with the right key runs once.
    EXPECT_EQ(reply("plugin:window|internal_toggle_maximize"), json({{"ok", nullptr}}));
    EXPECT_EQ(windows.maximize_toggles.size(), 1u);
}

TEST_F(BridgeTest, LongAndBinaryAnswersTravelThroughAChannelReadOnce) {
    // The answer's JSON text is its length and two quotes.
    const std::size_t longest_in_reply = max_reply_answer_bytes - 2;
    // An answer exactly at the limit still fits in the reply.
    EXPECT_EQ(reply("plugin:image|size", {{"length", longest_in_reply}}),
              json({{"ok", std::string(longest_in_reply, 'x')}}));
    // One byte more moves the answer into a channel. "bytes" false marks it as text.
    const json long_reply = reply("plugin:image|size", {{"length", longest_in_reply + 1}});
    ASSERT_TRUE(long_reply.contains("channel")) << long_reply;
    EXPECT_EQ(long_reply.at("bytes"), false);
    EXPECT_EQ(fetch(long_reply), json({{"ok", std::string(longest_in_reply + 1, 'x')}}));

    const json no_channel = error(
        "No channel with this id is open for the calling frame: it never was, it was read "
        "already, or its time ran out");
    // The channel is read once; a second fetch finds nothing.
    EXPECT_EQ(fetch(long_reply), no_channel);

    // A byte answer goes through a channel with "bytes" true and is fetched as base64 text.
    const json bytes_reply = reply("plugin:image|rgba", json::object(), maker_page);
    EXPECT_EQ(bytes_reply.at("bytes"), true);
    const json fetched = fetch(bytes_reply, maker_page);
    EXPECT_EQ(lumi::base64::decode(fetched.at("ok").get<std::string>()),
              (std::vector<std::uint8_t>{0, 1, 2, 253, 254, 255}));
}

TEST_F(BridgeTest, OnlyTheFrameThatMadeTheCallReadsItsChannel) {
    const json channel = reply("plugin:image|rgba", json::object(), maker_page);
    const json no_channel = error(
        "No channel with this id is open for the calling frame: it never was, it was read "
        "already, or its time ran out");

    Frame other_frame = maker_page;
    // Same origin, other frame id: refused. The same frame id in another web view is refused too.
    other_frame.frame = 8;
    EXPECT_EQ(fetch(channel, other_frame), no_channel);
    EXPECT_EQ(fetch(channel, maker_page, {"main", "side-panel"}), no_channel);
    // The fetch passes without a grant, so a refused page may ask; it still gets nothing.
    Frame hostile = hostile_page;
    hostile.frame = 9;
    EXPECT_EQ(fetch(channel, hostile), no_channel);
    // The channel id must be a JSON string.
    EXPECT_EQ(reply(channel_fetch_command, {{"id", 5}}), error("the argument 'id' must be a text"));
    // The frame checks still apply to the fetch, even though it needs no grant.
    EXPECT_EQ(fetch(channel, {"null", "about:srcdoc"}).at("error"),
              "Command plugin:vitrail|fetch_channel_data refused: The calling frame (origin "
              "\"null\") has an opaque origin");

    // The failed attempts did not close the channel; its own frame still reads it.
    EXPECT_TRUE(fetch(channel, maker_page).contains("ok"));
}

TEST_F(BridgeTest, AChannelNotFetchedInTimeIsGone) {
    const json first = reply("plugin:image|rgba");
    // Once a full lifetime has passed, the channel is gone.
    now += Channels::lifetime;
    EXPECT_TRUE(fetch(first).contains("error"));

    const json second = reply("plugin:image|rgba");
    // Forgetting the web view closes its channels.
    bridge.forget_webview("main");
    EXPECT_TRUE(fetch(second).contains("error"));
    EXPECT_EQ(bridge.open_channel_count(), 0u);

    const json third = reply("plugin:image|rgba");
    now += Channels::lifetime;
    // Expired channels are closed without any fetch.
    bridge.close_expired_channels();
    EXPECT_EQ(bridge.open_channel_count(), 0u);
    EXPECT_TRUE(fetch(third).contains("error"));
}

TEST_F(BridgeTest, MalformedMessagesAndFailingModulesGetAnErrorReply) {
    // The inputs are empty text, an invalid UTF-8 byte, cut-off JSON, an array, a non-text
    // command, and "null" followed by a NUL byte (the view's length 5 keeps the NUL). Each gets an
    // error reply.
    for (std::string_view text :
         {std::string_view(""), std::string_view("\xFF"), std::string_view("{"),
          std::string_view("[1]"), std::string_view("{\"command\":7}"),
          std::string_view("null\0", 5)}) {
        const json answer = json::parse(bridge.dispatch(calling(own_page, {"main", "main"}), text));
        EXPECT_TRUE(answer.at("error").is_string()) << answer;
    }
    // Called without arguments, the module's command throws; the bridge turns that into a
    // "failed:" error reply.
    const json thrown = reply("plugin:image|from_bytes");
    EXPECT_TRUE(thrown.at("error").get<std::string>().starts_with(
        "Command plugin:image|from_bytes failed: "))
        << thrown;
}

}  // namespace
}  // namespace vitrail::bridge

namespace vitrail::bridge {
namespace {

// The bridge as the backend holds it: its key is in the isolated script only, it keeps the
// resource table, its facets report to it from the start, and a web view whose page is replaced
// loses its listeners, channels and resources.
TEST(Bridge, WiresTheHubTheModulesAndTheFacets) {
    tests::FakeWindows windows = tests::main_window();
    tests::FakeMenus menus;
    tests::FakeTray tray;
    tests::FakeDelivery delivery;
    const auto modules = tests::modules_with_stand_in_image();
    host::MenuActivations* reported_to = nullptr;
    // The facet factory receives the bridge's report targets. It keeps the menus target, points
    // the fake tray's activity at the tray target, and returns the fake facets.
    Bridge bridge{system_context(), delivery, test_key(),
                  [&](const host::Reports& reports) {
                      reported_to = &reports.menus;
                      tray.activity = &reports.tray;
                      return host::Facets{.windows = &windows, .menus = &menus, .tray = &tray};
                  },
                  modules};
    // The key is in the isolated-world script and nowhere in the page script.
    EXPECT_EQ(bridge.isolated_script(), isolated_world_script(test_key()));
    EXPECT_EQ(bridge.page_script().find(test_key().text()), std::string::npos);

    const auto send = [&](std::string_view command, const json& args) {
        const json message = {
            {"invoke_key", test_key().text()}, {"command", command}, {"args", args}};
        return json::parse(bridge.dispatch(calling(own_page, {"main", "main"}), message.dump()));
    };
    // Handler 1 hears window resizes and handler 2 menu activations.
    send("plugin:event|listen", {{"event", "window:resized"}, {"handler", 1}});
    send("plugin:event|listen", {{"event", "vitrail://menu"}, {"handler", 2}});
    // Opened now, so that forgetting the web view later can be seen to close it.
    const json channel = send("plugin:image|rgba", json::object());
    // A menu holding one check item with id "w".
    const json menu =
        send("plugin:menu|new", {{"kind", "menu"}, {"items", {{{"kind", "check"}, {"id", "w"}}}}})
            .at("ok");
    const json item = send("plugin:menu|items", {{"rid", menu.at("rid")}}).at("ok").at(0);
    EXPECT_EQ(send("plugin:menu|set_as_window_menu", {{"rid", menu.at("rid")}}),
              json({{"ok", nullptr}}));
    // An event emitted to "main" reaches the listening frame, id 7.
    bridge.events().emit_to("main", "window:resized", {{"width", 1}, {"height", 2}});
    ASSERT_EQ(delivery.delivered.size(), 1u);
    EXPECT_EQ(delivery.delivered[0].frame, 7u);

    // The menus facet reports an activation; the module keeps the state and tells the page.
    ASSERT_NE(reported_to, nullptr);
    // The fake menus keep the node set as the window menu; its first item is the check item.
    host::MenuNode& shown = *menus.window_menus.at("main")->items.at(0);
    reported_to->item_activated(shown, true);
    EXPECT_TRUE(shown.checked);
    EXPECT_EQ(send("plugin:menu|is_checked", {{"rid", item.at("rid")}}), json({{"ok", true}}));
    ASSERT_EQ(delivery.delivered.size(), 2u);
    EXPECT_EQ(json::parse(delivery.delivered[1].message),
              json({{"event", "vitrail://menu"},
                    {"handler", 2},
                    {"payload", {{"id", "w"}, {"checked", true}}}}));

    // So does the tray facet an icon's own use.
    send("plugin:event|listen", {{"event", "vitrail://tray"}, {"handler", 3}});
    send("plugin:tray|new", {{"id", "status"}});
    // The fake tray reports an enter use; the payload names the icon "status".
    tray.report(0, {.kind = host::TrayUseKind::enter});
    ASSERT_EQ(delivery.delivered.size(), 3u);
    EXPECT_EQ(json::parse(delivery.delivered[2].message).at("payload").at("id"), "status");

    // Forgetting the web view drops its listeners, so nothing more is delivered. It also drops its
    // channels and its resources.
    bridge.forget_webview("main");
    bridge.events().emit_to("main", "window:resized", nullptr);
    EXPECT_EQ(delivery.delivered.size(), 3u);
    EXPECT_TRUE(send(channel_fetch_command, {{"id", channel.at("channel")}}).contains("error"));
    // Resource 1 is the menu created above.
    EXPECT_EQ(send("plugin:resources|close", {{"rid", menu.at("rid")}}),
              json({{"error", "resource 1 does not exist or has been closed"}}));
}

}  // namespace
}  // namespace vitrail::bridge
