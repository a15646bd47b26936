// Who the caller is, from the frame that the backend reports, as a table.

#include <gtest/gtest.h>

#include <string>

#include "shell/bridge/caller.hpp"
#include "support/url/url.hpp"

namespace vitrail::bridge {
namespace {

struct Case {
    std::string what;
    std::string origin;
    std::string href;
    std::string expected;  // "local", the address of a remote caller, or the refusal
};

TEST(Caller, IsLocalRemoteOrRefusedWithTheFramesLabels) {
    // Adjacent-literal concatenation, so LUMIDRAFT_HOST has to expand to a string literal; every
    // "maker" case is built from it.
    const std::string maker = "https://" LUMIDRAFT_HOST;
    // The expectations show the origin being compared as written with the origin of the address.
    // ":8443" on both sides is accepted, but ":8443" on the address alone is refused, and so is a
    // trailing "/" on the origin. With the own origin, any host, port or scheme mismatch in the
    // address is refused as not one of the shell's own pages.
    const Case cases[] = {
        {"own page", "lumidraft://localhost", "lumidraft://localhost/index.html", "local"},
        {"own page, root", "lumidraft://localhost", "lumidraft://localhost", "local"},
        {"maker's page", maker, maker + "/lumidraft.php?x=1#top", maker + "/lumidraft.php?x=1#top"},
        {"another host", "https://hostile.example", "https://hostile.example/",
         "https://hostile.example/"},
        {"maker on another port", maker + ":8443", maker + ":8443/", maker + ":8443/"},
        {"sandboxed frame", "null", maker + "/frame.html",
         "The calling frame (origin \"null\") has an opaque origin"},
        {"data: document", "null", "data:text/html,<p>",
         "The calling frame (origin \"null\") has an opaque origin"},
        {"no origin", "", maker + "/", "The calling frame (origin \"\") has an opaque origin"},
        {"srcdoc inherits the maker's origin", maker, "about:srcdoc",
         "The calling frame (origin \"" + maker + "\") is not at the origin of its address"},
        {"about:blank inherits the maker's origin", maker, "about:blank",
         "The calling frame (origin \"" + maker + "\") is not at the origin of its address"},
        {"blob: address", maker, "blob:" + maker + "/0c1d",
         "The calling frame (origin \"" + maker + "\") is not at the origin of its address"},
        {"origin of another host", maker, "https://hostile.example/",
         "The calling frame (origin \"" + maker + "\") is not at the origin of its address"},
        {"origin without its port", maker, maker + ":8443/",
         "The calling frame (origin \"" + maker + "\") is not at the origin of its address"},
        {"origin written otherwise", maker + "/", maker + "/",
         "The calling frame (origin \"" + maker + "/\") is not at the origin of its address"},
        {"address that does not parse", maker, "https://[::1/",
         "The calling frame (origin \"" + maker + "\") has an address that does not parse"},
        {"own origin in a srcdoc frame", "lumidraft://localhost", "about:srcdoc",
         "The calling frame (origin \"lumidraft://localhost\") is not one of the shell's own "
         "pages"},
        {"own origin, another host", "lumidraft://localhost", "lumidraft://evil/index.html",
         "The calling frame (origin \"lumidraft://localhost\") is not one of the shell's own "
         "pages"},
        {"own origin, a port", "lumidraft://localhost", "lumidraft://localhost:1/",
         "The calling frame (origin \"lumidraft://localhost\") is not one of the shell's own "
         "pages"},
        {"own scheme claimed by a remote origin", "lumidraft://localhost", maker + "/lumidraft.php",
         "The calling frame (origin \"lumidraft://localhost\") is not one of the shell's own "
         "pages"},
        {"own scheme under another origin", "lumidraft://other", "lumidraft://other/",
         "The calling frame (origin \"lumidraft://other\") is not at the origin of its address"},
    };
    for (const Case& c : cases) {
        // All cases run in one test, so the trace names the failing one.
        SCOPED_TRACE(c.what);
        // The fields are window label, web view label, frame, origin and address; no own origin is
        // passed here.
        const auto caller = resolve_caller({"main", "side", 7, c.origin, c.href});
        // A falsy result carries the refusal text in error().
        if (!caller) {
            EXPECT_EQ(caller.error(), c.expected);
            // Skips the label checks, which need a resolved caller.
            continue;
        }
        EXPECT_EQ(caller->window_label, "main");
        EXPECT_EQ(caller->webview_label, "side");
        EXPECT_EQ(caller->frame, 7u);
        if (caller->is_local()) {
            EXPECT_EQ("local", c.expected);
        } else {
            // A remote caller's address is dereferenced here, so every non-local result is
            // expected to hold one; href keeps query and fragment, as the "maker's page" case
            // shows.
            EXPECT_EQ(lumi::url::href(*caller->address), c.expected);
        }
    }
}

// A backend that serves its own pages under an http origin (Windows) names it; where it cannot
// vouch for a frame at that origin it names none, and the frame is only a remote page.
TEST(Caller, OwnPagesUnderTheOriginTheBackendNames) {
    // The origin this backend names for its own pages; "local" is expected only when the frame's
    // origin and address agree with it.
    const std::string own = "http://lumidraft.localhost";
    const Case cases[] = {
        {"own page", own, own + "/index.html", "local"},
        {"own host under https", "https://lumidraft.localhost", "https://lumidraft.localhost/",
         "https://lumidraft.localhost/"},
        {"own origin, a port", own + ":8080", own + ":8080/", own + ":8080/"},
        {"own origin claimed at a port", own, own + ":8080/index.html",
         "The calling frame (origin \"http://lumidraft.localhost\") is not one of the shell's "
         "own pages"},
        {"the other backend's own origin", "lumidraft://localhost",
         "lumidraft://localhost/index.html",
         "The calling frame (origin \"lumidraft://localhost\") is not at the origin of its "
         "address"},
        {"own origin, not vouched for", own, own + "/index.html", own + "/index.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Vouching is picked by the case's name, so renaming that case silently changes what it
        // tests.
        const bool vouched = c.what != "own origin, not vouched for";
        // An empty view names no own origin, so the last case resolves to a remote page at its
        // address.
        const auto caller = resolve_caller({"main", "main", 1, c.origin, c.href,
                                            vouched ? std::string_view(own) : std::string_view()});
        if (!caller) {
            EXPECT_EQ(caller.error(), c.expected);
        } else if (caller->is_local()) {
            EXPECT_EQ("local", c.expected);
        } else {
            EXPECT_EQ(lumi::url::href(*caller->address), c.expected);
        }
    }
}

}  // namespace
}  // namespace vitrail::bridge
