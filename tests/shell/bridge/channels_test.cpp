// Channels under a clock of the test's own: read once, by their own frame only, until their time
// is up; and the invoke key's text and comparison.

#include <gtest/gtest.h>

#include <set>

#include "shell/bridge/channels.hpp"
#include "shell/bridge/invoke_key.hpp"

namespace vitrail::bridge {
namespace {

using namespace std::chrono_literals;

// Drives Channels with a clock the fixture owns: `now` starts at a default time_point and the
// tests push it forward, so lifetimes are checked without waiting. open() stores the bytes {1, 2,
// 3} for a web view and frame and returns an id. take() is expected to hand them back once, and
// only for the same id, web view and frame; open_count() shows that a spent or expired channel is
// really gone. The last test checks InvokeKey's hexadecimal text and its whole-text comparison.
class ChannelsTest : public testing::Test {
protected:
    std::chrono::steady_clock::time_point now{};
    // The lambda reads `now` at each call, so moving `now` moves the channels' clock.
    Channels channels{[this] { return now; }};

    std::string open(std::string_view webview = "main", std::uint64_t frame = 7) {
        // value() turns a failed open into a failed test; the defaults match the take calls below.
        return channels.open(webview, frame, {{1, 2, 3}, false}).value();
    }
};

TEST_F(ChannelsTest, IdsAre128RandomBitsInHexadecimal) {
    std::set<std::string> ids;
    for (int i = 0; i < 64; ++i) {
        const std::string id = open();
        // 32 hex digits at 4 bits each hold 128 bits; the set holding 64 entries shows no id
        // repeated.
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 64u);
}

TEST_F(ChannelsTest, AChannelIsReadOnceAndOnlyByItsOwnFrame) {
    const std::string id = open();
    // These failed takes must not use up the channel, as the successful take below shows.
    EXPECT_FALSE(channels.take(id, "main", 8).has_value());        // another frame
    EXPECT_FALSE(channels.take(id, "side-panel", 7).has_value());  // another web view
    std::string last_changed = id;
    // Changes only the last digit, to '1' if it was '0' and to '0' otherwise, so the id always
    // differs in one character.
    last_changed.back() = last_changed.back() == '0' ? '1' : '0';
    EXPECT_FALSE(channels.take(last_changed, "main", 7).has_value());
    const auto data = channels.take(id, "main", 7);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(channels.take(id, "main", 7).has_value());
    EXPECT_EQ(channels.open_count(), 0u);
}

TEST_F(ChannelsTest, AChannelIsDroppedWhenItsTimeIsUp) {
    const std::string early = open();
    // early is 1ms short of its lifetime and is still taken; expiring and late are opened at that
    // same instant.
    now += Channels::lifetime - 1ms;
    const std::string late = open();
    EXPECT_TRUE(channels.take(early, "main", 7).has_value());
    const std::string expiring = open();
    // Both are now exactly one lifetime old and are refused, so a channel is gone once its age
    // reaches the lifetime.
    now += Channels::lifetime;
    EXPECT_FALSE(channels.take(expiring, "main", 7).has_value());
    EXPECT_FALSE(channels.take(late, "main", 7).has_value());
    EXPECT_EQ(channels.open_count(), 0u);
}

TEST_F(ChannelsTest, AWebViewThatGoesAwayTakesItsChannels) {
    open("main");
    const std::string kept = open("side-panel");
    // Only the channel of "main" is dropped.
    channels.close_webview("main");
    EXPECT_EQ(channels.open_count(), 1u);
    EXPECT_TRUE(channels.take(kept, "side-panel", 7).has_value());
}

TEST(InvokeKey, IsSixtyFourHexDigitsComparedWhole) {
    InvokeKey::Bytes bytes{};
    // Bytes run 0, 9, 18, 27, which gives "0009121b"; the cast wraps the later products into a
    // byte.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 9);
    const InvokeKey key(bytes);
    const std::string& text = key.text();
    ASSERT_EQ(text.size(), 64u);
    EXPECT_EQ(text.substr(0, 8), "0009121b");
    EXPECT_TRUE(key.matches(text));

    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string last_changed = text;
    last_changed.back() = last_changed.back() == '0' ? '1' : '0';
    // Empty, one digit short, one digit long, upper case, one digit changed and 64 NULs all fail,
    // so only the exact lowercase text of full length matches.
    for (const std::string& wrong : {std::string(), text.substr(0, 63), text + "0", upper,
                                     last_changed, std::string(64, '\0')}) {
        EXPECT_FALSE(key.matches(wrong)) << wrong;
    }

    const auto a = InvokeKey::generate();
    const auto b = InvokeKey::generate();
    // generate() can fail; two successes must give different keys.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->text(), b->text());
    EXPECT_EQ(a->text().find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace vitrail::bridge
