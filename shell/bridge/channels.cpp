/*
 * Answers wait in a vector, each with a random hex id, its owning web view and frame, and a
 * deadline set to lifetime after opening. Both open and take sweep expired channels first, so a
 * deadline holds even before the backend's timer runs, and take removes a channel on its one
 * successful read.
 */
#include "shell/bridge/channels.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "runtime/random.hpp"
#include "shell/bridge/hex.hpp"

namespace vitrail::bridge {

Channels::Channels(Clock clock) : clock_(std::move(clock)) {}

std::optional<std::string> Channels::open(std::string_view webview_label, std::uint64_t frame,
                                          ChannelData data) {
    close_expired();
    std::array<std::uint8_t, 16> id{};
    // Sixteen random bytes give the 32-digit id; when the source fails, no channel is opened at
    // all.
    if (!lumi::rt::os_random_bytes(std::as_writable_bytes(std::span(id)))) return std::nullopt;
    Channel& channel = channels_.emplace_back(Channel{hex_text(id), std::string(webview_label),
                                                      frame, clock_() + lifetime, std::move(data)});
    return channel.id;
}

std::optional<ChannelData> Channels::take(std::string_view id, std::string_view webview_label,
                                          std::uint64_t frame) {
    close_expired();
    // The owner is compared first, so that the time a refusal takes tells another frame nothing
    // about the ids.
    const auto found = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) {
        return c.frame == frame && c.webview_label == webview_label && c.id == id;
    });
    if (found == channels_.end()) return std::nullopt;
    // The data is moved out before erase, because erase destroys the element and invalidates
    // found.
    ChannelData data = std::move(found->data);
    channels_.erase(found);
    return data;
}

void Channels::close_webview(std::string_view webview_label) {
    std::erase_if(channels_, [&](const Channel& c) { return c.webview_label == webview_label; });
}

void Channels::close_expired() {
    const auto now = clock_();
    // A deadline equal to now counts as expired: a channel opened at t and fetched at exactly t
    // plus 30 seconds is gone.
    std::erase_if(channels_, [now](const Channel& c) { return c.deadline <= now; });
}

}  // namespace vitrail::bridge
