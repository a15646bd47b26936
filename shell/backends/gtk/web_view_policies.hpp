#pragma once
// What a web view does when its page asks for more than a page may have, and when its web
// process fails. The page never gets a second web view: a new window for an http or https address
// opens in the desktop's default browser, and any other is dropped. Every permission request is
// refused, since the application grants none. A web process that crashed or was killed is
// replaced by loading the page again, so the window does not stay blank; but a page whose process
// keeps crashing is reloaded at most three times within a minute, then the application's error
// page shows instead, and nothing is reloaded until the page is navigated again.

#include <chrono>
#include <string_view>
#include <vector>

namespace vitrail::gtk {

struct WebView;

// How a web view answers the crashes of its web process.
class CrashReloads {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t most_reloads = 3;
    static constexpr std::chrono::seconds period{60};

    enum class Answer { reload, error_page, nothing };

    // The web process crashed at `now`: reload while fewer than `most_reloads` reloads were made
    // within the `period` before; otherwise the error page, once, and nothing after it.
    Answer crashed(Clock::time_point now);

    // The page was navigated (by its user or itself: not a reload of ours, nor the error page):
    // a crash may be answered with a reload again, within the same limit.
    void navigated() noexcept { stopped_ = false; }

private:
    std::vector<Clock::time_point> reloads_;  // those within the period, oldest first
    bool stopped_ = false;
};

// Whether an address asked for in a new window goes to the default browser.
bool opens_in_browser(std::string_view address);

void apply_web_view_policies(WebView& web_view);

}  // namespace vitrail::gtk
