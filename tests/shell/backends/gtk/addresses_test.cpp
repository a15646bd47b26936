// The addresses a web view loads first, and which new-window addresses go to the browser.

#include <gtest/gtest.h>

#include "context/config/paths.hpp"
#include "shell/backends/gtk/web_view.hpp"
#include "shell/backends/gtk/web_view_policies.hpp"
#include "support/url/url.hpp"

namespace vitrail::gtk {
namespace {

// Wraps a text path as an application page, so the table below can use plain strings.
std::string first_address_of_page(std::string_view path) {
    return first_address_of(config::AppPath{config::path_from_text(path)});
}

TEST(FirstAddress, AnExternalUrlIsLoadedAsItStands) {
    // The query and fragment must come back byte for byte.
    const auto url = lumi::url::parse_url("https://quorvane.example/lumidraft.php?a=1#b");
    ASSERT_TRUE(url);
    EXPECT_EQ(first_address_of(config::ExternalUrl{*url}),
              "https://quorvane.example/lumidraft.php?a=1#b");
}

TEST(FirstAddress, AnApplicationPathStaysOnTheOwnPagesOrigin) {
    const struct {
        const char* path;
        const char* address;
    } cases[] = {
        {"index.html", "lumidraft://localhost/index.html"},
        {"/index.html", "lumidraft://localhost/index.html"},
        {"", "lumidraft://localhost/"},
        {"no/such/page", "lumidraft://localhost/no/such/page"},
        {"a page.html", "lumidraft://localhost/a%20page.html"},
        {"../../etc/passwd", "lumidraft://localhost/etc/passwd"},
        {"//elsewhere.example/x", "lumidraft://localhost/elsewhere.example/x"},
        {"https://elsewhere.example/", "lumidraft://localhost/https:/elsewhere.example/"},
    };
    // Every path stays under the application's own origin. A leading slash or repeated slashes
    // collapse, dot-dot segments cannot climb above the root, a space becomes %20, and a
    // URL-looking path, scheme and all, turns into more path.
    for (const auto& c : cases) EXPECT_EQ(first_address_of_page(c.path), c.address) << c.path;
}

TEST(NewWindows, OnlyHttpAndHttpsAddressesGoToTheBrowser) {
    const struct {
        const char* address;
        bool browser;
    } cases[] = {
        {"https://hostile.example/x", true},
        {"HTTP://quorvane.example/", true},
        {"lumidraft://localhost/index.html", false},
        {"about:blank", false},
        {"data:text/html,<p>x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@quorvane.example", false},
        {"https://", false},
        {"", false},
    };
    // The scheme is compared without regard to case. An https address with no host is refused, and
    // every other scheme, the application's own included, is not opened in the browser.
    for (const auto& c : cases) EXPECT_EQ(opens_in_browser(c.address), c.browser) << c.address;
}

}  // namespace
}  // namespace vitrail::gtk
