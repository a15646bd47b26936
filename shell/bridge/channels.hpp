#pragma once
// Channels: answers that do not travel in the reply itself (bytes, or JSON too long for one
// reply) wait here until the calling frame fetches them. The fetch command passes without a
// grant, so a channel must be safe on its own: its id is 128 random bits, it is bound to the web
// view and frame that made the call, it can be read once, and it is dropped after a timeout.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vitrail::bridge {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

// A channel's contents: bytes for the page, or the text of a JSON answer.
struct ChannelData {
    std::vector<std::uint8_t> bytes;
    bool is_json = false;
};

class Channels {
public:
    // How long a channel waits to be fetched. The bridge script fetches at once, so this only
    // bounds what a page that never fetches can hold.
    static constexpr std::chrono::seconds lifetime{30};

    explicit Channels(Clock clock = std::chrono::steady_clock::now);

    // Opens a channel for the frame and returns its id (32 lowercase hexadecimal digits), or
    // nothing when the random source cannot be read.
    std::optional<std::string> open(std::string_view webview_label, std::uint64_t frame,
                                    ChannelData data);

    // The channel's data, if the channel is live and belongs to this web view and frame; it is
    // then closed. A channel of another frame stays as it is.
    std::optional<ChannelData> take(std::string_view id, std::string_view webview_label,
                                    std::uint64_t frame);

    // Closes every channel of the web view (it went away, or its page was replaced).
    void close_webview(std::string_view webview_label);

    // Closes the channels whose time is up; `open` and `take` do so as well.
    void close_expired();

    std::size_t open_count() const noexcept { return channels_.size(); }

private:
    struct Channel {
        std::string id;
        std::string webview_label;
        std::uint64_t frame;
        std::chrono::steady_clock::time_point deadline;
        ChannelData data;
    };

    Clock clock_;
    std::vector<Channel> channels_;
};

}  // namespace vitrail::bridge
