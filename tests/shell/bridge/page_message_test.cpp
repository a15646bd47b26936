// The message reader: a whole message, each field's form, and the inputs that must be refused
// without building anything (too large, too deep, a field twice).

#include <gtest/gtest.h>

#include <string>

#include "shell/bridge/page_message.hpp"

namespace vitrail::bridge {
namespace {

// Exercises read_page_message on whole messages, on each field's form and on refusals, each
// refusal checked by its exact text. Too-large and too-deep inputs are tested at their limits, one
// step inside and one step past. The key is only text to read back: the "k" case below shows that
// a key's length is not checked while reading.
const std::string key(64, 'a');

// A message whose fields are the defaults below, with `extra` written in before the end.
std::string message_with(std::string_view extra = "") {
    // `extra` follows the command field, so it has to begin with a comma.
    return R"({"invoke_key":")" + key + R"(","command":"plugin:window|title")" +
           std::string(extra) + "}";
}

TEST(PageMessage, ReadsEveryField) {
    // The body is base64 text and comes back as the bytes {1, 2, 3}.
    const auto message = read_page_message(message_with(R"(,"args":{"a":[1]},"body":"AQID")"));
    ASSERT_TRUE(message.has_value()) << message.error();
    EXPECT_EQ(message->invoke_key, key);
    EXPECT_EQ(message->command, "plugin:window|title");
    EXPECT_EQ(message->args, nlohmann::json({{"a", {1}}}));
    EXPECT_EQ(message->body, (std::vector<std::uint8_t>{1, 2, 3}));

    // Without args or body, args reads as an empty object and body as no bytes.
    const auto bare = read_page_message(message_with());
    ASSERT_TRUE(bare.has_value()) << bare.error();
    EXPECT_EQ(bare->args, nlohmann::json::object());
    EXPECT_TRUE(bare->body.empty());
}

TEST(PageMessage, RefusesMalformedMessagesWithAClearText) {
    // Byte positions count from 1 and point one past the end on truncated input. Its 14 characters
    // put the second case at byte 15; the trailing "x" is at the message's size plus 1. 1e999 is
    // refused rather than read as infinity. A repeated field is refused even when both copies
    // agree. Three-character "AQI" is refused where "AQID" reads.
    const std::pair<std::string, std::string> cases[] = {
        {"", "The bridge message is not JSON (error at byte 1)"},
        {"{\"invoke_key\":", "The bridge message is not JSON (error at byte 15)"},
        {message_with() + "x", "The bridge message is not JSON (error at byte " +
                                   std::to_string(message_with().size() + 1) + ")"},
        {message_with(R"(,"args":{"n":1e999})"),
         "The bridge message holds a number too large to read"},
        {"[]", "The bridge message must be a JSON object"},
        {"\"text\"", "The bridge message must be a JSON object"},
        {"{}", "The bridge message has no field \"invoke_key\""},
        {R"({"invoke_key":"k","args":{}})", "The bridge message has no field \"command\""},
        {message_with(R"(,"extra":1)"), "The bridge message has an unknown field \"extra\""},
        // Who calls is never the message's to say.
        {message_with(R"(,"origin":"lumidraft://localhost")"),
         "The bridge message has an unknown field \"origin\""},
        {message_with(R"(,"args":{},"args":{})"),
         "The bridge message has the field \"args\" more than once"},
        {message_with(R"(,"command":"plugin:window|title")"),
         "The bridge message has the field \"command\" more than once"},
        {R"({"invoke_key":1})", "The bridge message's field \"invoke_key\" must be a string"},
        {message_with(R"(,"args":[])"), "The bridge message's field \"args\" must be an object"},
        {message_with(R"(,"args":null)"), "The bridge message's field \"args\" must be an object"},
        {message_with(R"(,"body":"AQI")"),
         "The bridge message's field \"body\" must be a base64 text"},
        {message_with(R"(,"body":[1,2])"),
         "The bridge message's field \"body\" must be a base64 text"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        const auto message = read_page_message(text);
        // ASSERT ends the test at the first case that reads, so later cases go unchecked.
        ASSERT_FALSE(message.has_value());
        EXPECT_EQ(message.error(), error);
    }
}

// `levels` nested arrays inside "args".
std::string nested_args(int levels) {
    // For 2 levels this adds ,"args":{"a":[[]]}.
    return message_with(R"(,"args":{"a":)" + std::string(levels, '[') + std::string(levels, ']') +
                        "}");
}

TEST(PageMessage, RefusesDeepNestingWithoutBuildingIt) {
    // The message object and "args" are two levels; the arrays come on top.
    EXPECT_TRUE(read_page_message(nested_args(max_message_depth - 2)).has_value());
    const auto too_deep = read_page_message(nested_args(max_message_depth - 1));
    ASSERT_FALSE(too_deep.has_value());
    EXPECT_EQ(too_deep.error(), "The bridge message is nested more than 64 levels deep");
    // Far deeper than any stack would allow, were it built recursively.
    EXPECT_FALSE(read_page_message(nested_args(1'000'000)).has_value());
}

TEST(PageMessage, RefusesMessagesOverTheSizeLimitUnread) {
    std::string text = message_with(R"(,"args":{"pad":")");
    // The three bytes held back are the closing quote and the two closing braces.
    text += std::string(max_message_bytes - text.size() - 3, 'x');
    text += "\"}}";
    // The text is still valid JSON, exactly at the limit, and reads.
    ASSERT_EQ(text.size(), max_message_bytes);
    EXPECT_TRUE(read_page_message(text).has_value());

    // One more "x" inside the string keeps it valid JSON; the refusal is on size alone, one byte
    // over.
    text.insert(text.size() - 3, "x");
    const auto message = read_page_message(text);
    ASSERT_FALSE(message.has_value());
    EXPECT_EQ(message.error(), "The bridge message is 16777217 bytes long; the limit is 16777216");
}

}  // namespace
}  // namespace vitrail::bridge
