// Which website data store a window's settings ask for.

#include <gtest/gtest.h>

#include "shell/backends/gtk/web_profiles.hpp"
#include "support/url/url.hpp"

namespace vitrail::gtk {
namespace {

// Fixed folders, so the derived paths can be compared exactly.
const std::filesystem::path data_home = "/home/someone/.local/share";
const std::filesystem::path cache_home = "/home/someone/.cache";
constexpr std::string_view identifier = "com.quorvane.lumidraft";

WebProfileKey key_of(const config::WindowSettings& settings) {
    return web_profile_key(settings, identifier, data_home, cache_home);
}

TEST(WebProfiles, ByDefaultTheStoreIsNamedByTheIdentifierUnderTheUsersFolders) {
    const WebProfileKey key = key_of({});
    EXPECT_FALSE(key.ephemeral);
    // For example "/home/someone/.local/share/com.quorvane.lumidraft".
    EXPECT_EQ(key.data_directory, data_home / identifier);
    EXPECT_EQ(key.cache_directory, cache_home / identifier);
    EXPECT_EQ(key.proxy, "");
}

TEST(WebProfiles, AConfiguredDataDirectoryHoldsTheCacheToo) {
    const WebProfileKey key = key_of({.data_directory = "/srv/profile"});
    EXPECT_EQ(key.data_directory, "/srv/profile");
    // A configured data directory takes the cache into its "cache" subfolder, not under
    // cache_home.
    EXPECT_EQ(key.cache_directory, "/srv/profile/cache");
}

TEST(WebProfiles, IncognitoKeepsNothingOnDisk) {
    const WebProfileKey key = key_of({.incognito = true, .data_directory = "/srv/profile"});
    EXPECT_TRUE(key.ephemeral);
    // Incognito ignores the configured directory; both paths stay empty.
    EXPECT_TRUE(key.data_directory.empty());
    EXPECT_TRUE(key.cache_directory.empty());
}

TEST(WebProfiles, WindowsShareAStoreOnlyWhenEverythingAgrees) {
    const auto proxy = lumi::url::parse_url("http://proxy.example:3128");
    ASSERT_TRUE(proxy);
    const config::WindowSettings plain{};
    const config::WindowSettings proxied{.proxy_url = config::ExternalUrl{*proxy}};
    // The proxy is kept in its parsed text, which ends with a slash.
    EXPECT_EQ(key_of(proxied).proxy, "http://proxy.example:3128/");
    // The window's label is not part of the key, so windows that differ only by label share a
    // store.
    EXPECT_EQ(key_of(plain), key_of(config::WindowSettings{.label = "other"}));
    EXPECT_NE(key_of(plain), key_of(proxied));
    EXPECT_NE(key_of(plain), key_of({.incognito = true}));
    // The proxy tells keys apart even when both are ephemeral.
    EXPECT_NE(key_of({.incognito = true}),
              key_of({.incognito = true, .proxy_url = proxied.proxy_url}));
}

}  // namespace
}  // namespace vitrail::gtk
