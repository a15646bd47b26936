// The envelope of the single-world transport: what is read from a post, what is refused, and the
// messages that go back.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "shell/bridge/posted_message.hpp"

namespace vitrail::bridge {
namespace {

// Checks read_posted_call, which reads the single-world transport's envelope. frame is 16
// lowercase hex digits, call a non-negative integer up to 2^53 - 1, and origin and message are
// strings. Any other post is refused with a text that begins with the envelope sentence.
// reply_post and event_post are checked by parsing their output: frame comes back in the same
// 16-digit form, and the reply or event is a string.
TEST(PostedMessage, ReadsTheFourFields) {
    const auto call = read_posted_call(
        R"({"frame":"00000000000000ff","call":9007199254740991,"origin":"null","message":"{}"})");
    ASSERT_TRUE(call.has_value()) << call.error();
    EXPECT_EQ(call->frame, 0xffu);
    EXPECT_EQ(call->call, 9007199254740991u);
    EXPECT_EQ(call->origin, "null");
    EXPECT_EQ(call->message, "{}");
}

TEST(PostedMessage, RefusesAnythingElse) {
    // The refused posts: not an object, message missing, an extra field, "FF" in upper case, a
    // two-digit frame, and a negative, fractional, string or 2^53 call. So are a null origin, an
    // object message and a message holding a lone 0xff byte, which is not UTF-8.
    const std::string posts[] = {
        "",
        "not json",
        R"("a text")",
        R"([1])",
        R"({"frame":"00000000000000ff","call":1,"origin":"o"})",
        R"({"frame":"00000000000000ff","call":1,"origin":"o","message":"m","extra":0})",
        R"({"frame":"00000000000000FF","call":1,"origin":"o","message":"m"})",
        R"({"frame":"ff","call":1,"origin":"o","message":"m"})",
        R"({"frame":"00000000000000ff","call":-1,"origin":"o","message":"m"})",
        R"({"frame":"00000000000000ff","call":1.5,"origin":"o","message":"m"})",
        R"({"frame":"00000000000000ff","call":9007199254740992,"origin":"o","message":"m"})",
        R"({"frame":"00000000000000ff","call":"1","origin":"o","message":"m"})",
        R"({"frame":"00000000000000ff","call":1,"origin":null,"message":"m"})",
        R"({"frame":"00000000000000ff","call":1,"origin":"o","message":{}})",
        std::string(R"({"frame":"00000000000000ff","call":1,"origin":"o","message":")") + "\xff\"}",
    };
    for (const std::string& post : posts) {
        SCOPED_TRACE(post);
        const auto call = read_posted_call(post);
        ASSERT_FALSE(call.has_value());
        // Only the opening sentence is checked, so the rest of the text may name each case's
        // fault.
        EXPECT_TRUE(call.error().starts_with(
            "The bridge message must come in the bridge script's envelope"));
    }
}

TEST(PostedMessage, RepliesAndEventsCarryTheirTextsForTheDocument) {
    const auto reply = nlohmann::json::parse(reply_post(0xab, 3, R"({"ok":"\u00e9"})"));
    EXPECT_EQ(reply,
              (nlohmann::json{
                  {"frame", "00000000000000ab"}, {"call", 3}, {"reply", R"({"ok":"\u00e9"})"}}));
    // An event post has a frame and the event text but no call number.
    const auto event = nlohmann::json::parse(event_post(1, R"({"event":"e","handler":1})"));
    EXPECT_EQ(event, (nlohmann::json{{"frame", "0000000000000001"},
                                     {"event", R"({"event":"e","handler":1})"}}));
}

}  // namespace
}  // namespace vitrail::bridge
