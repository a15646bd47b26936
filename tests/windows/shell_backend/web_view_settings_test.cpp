// How a window's settings become the runtime's, and the rules the runtime's events go by: the
// user data folder and browser arguments, the web view's settings and background, its first
// address, the addresses a new window may hand to the browser, the restarts a failed page gets,
// and which registered folders are a runtime.

#include <gtest/gtest.h>

#include "shell/backends/win32/restart_budget.hpp"
#include "shell/backends/win32/runtime_loader.hpp"
#include "shell/backends/win32/web_view_policies.hpp"
#include "shell/backends/win32/web_view_settings.hpp"
#include "support/url/url.hpp"

namespace vitrail::win32 {
namespace {

using config::WindowSettings;

constexpr std::string_view identifier = "com.quorvane.lumidraft";
const std::wstring local_app_data = L"C:\\Users\\ada\\AppData\\Local";

config::ExternalUrl url(std::string_view text) {
    return config::ExternalUrl{*lumi::url::parse_url(text)};
}

TEST(EnvironmentSettings,
     TheUserDataFolderIsTheApplicationsUnlessASettingOrTheOverrideSaysOtherwise) {
    WindowSettings settings;
    EXPECT_EQ(environment_settings_of(settings, identifier, local_app_data, {}).user_data_folder,
              L"C:\\Users\\ada\\AppData\\Local\\com.quorvane.lumidraft\\EBWebView");
    settings.data_directory = std::filesystem::path(L"D:/profiles/lumidraft");
    EXPECT_EQ(environment_settings_of(settings, identifier, local_app_data, {}).user_data_folder,
              L"D:\\profiles\\lumidraft");
    EXPECT_EQ(environment_settings_of(settings, identifier, local_app_data, L"E:\\forced")
                  .user_data_folder,
              L"E:\\forced");
}

TEST(EnvironmentSettings, TheProxyLosesItsCredentialsAndTheArgumentsAndProfileFollowIt) {
    WindowSettings settings;
    EXPECT_EQ(environment_settings_of(settings, identifier, local_app_data, {}).browser_arguments,
              L"");
    settings.proxy_url = url("socks5://user:secret@proxy.example:1080/ignored?x");
    EXPECT_EQ(environment_settings_of(settings, identifier, local_app_data, {}).browser_arguments,
              L"--proxy-server=socks5://proxy.example:1080");
    settings.additional_browser_args = "--disable-gpu";
    EXPECT_EQ(environment_settings_of(settings, identifier, local_app_data, {}).browser_arguments,
              L"--proxy-server=socks5://proxy.example:1080 --disable-gpu");
    settings.proxy_url.reset();
    EXPECT_EQ(environment_settings_of(settings, identifier, local_app_data, {}).browser_arguments,
              L"--disable-gpu");
    settings.incognito = true;
    settings.browser_extensions_enabled = true;
    const EnvironmentSettings environment =
        environment_settings_of(settings, identifier, local_app_data, {});
    EXPECT_TRUE(environment.in_private);
    EXPECT_TRUE(environment.browser_extensions);
}

TEST(PageSettings, FollowTheWindowsSettings) {
    WindowSettings settings;
    // The tests are built without NDEBUG only in the debug preset.
#ifdef NDEBUG
    EXPECT_EQ(page_settings_of(settings), (PageSettings{false, true, false, true, std::nullopt}));
#endif
    settings.devtools = true;
    settings.javascript_disabled = true;
    settings.zoom_hotkeys_enabled = true;
    settings.user_agent = "Agent/1.0 é";
    settings.general_autofill_enabled = false;
    EXPECT_EQ(page_settings_of(settings), (PageSettings{true, false, true, false, L"Agent/1.0 é"}));
}

TEST(DefaultBackground, IsTheWindowsColourOpaqueUnlessTheWindowIsTransparent) {
    struct Case {
        std::optional<config::Color> colour;
        bool transparent;
        std::optional<std::array<BYTE, 4>> argb;
    };
    const Case cases[] = {
        {std::nullopt, false, std::nullopt},
        {config::Color{42, 16, 8, 255}, false, std::array<BYTE, 4>{255, 42, 16, 8}},
        {config::Color{42, 16, 8, 128}, false, std::array<BYTE, 4>{255, 42, 16, 8}},
        {config::Color{42, 16, 8, 0}, true, std::array<BYTE, 4>{0, 42, 16, 8}},
        {std::nullopt, true, std::array<BYTE, 4>{0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        WindowSettings settings;
        settings.background_color = c.colour;
        settings.transparent = c.transparent;
        const auto colour = default_background_of(settings);
        ASSERT_EQ(colour.has_value(), c.argb.has_value());
        if (colour) {
            EXPECT_EQ((std::array<BYTE, 4>{colour->A, colour->R, colour->G, colour->B}), *c.argb);
        }
    }
}

TEST(FirstAddress, IsAnExternalUrlAsItIsAndAnApplicationPathBelowTheOwnPagesOrigin) {
    struct Case {
        config::WebviewUrl url;
        bool https;
        std::string address;
    };
    const Case cases[] = {
        {url("https://quorvane.example/lumidraft.php"), false,
         "https://quorvane.example/lumidraft.php"},
        {config::AppPath{"index.html"}, false, "http://lumidraft.localhost/index.html"},
        {config::AppPath{"index.html"}, true, "https://lumidraft.localhost/index.html"},
        {config::AppPath{"no/such/page"}, false, "http://lumidraft.localhost/no/such/page"},
    };
    for (const Case& c : cases) {
        WindowSettings settings;
        settings.url = c.url;
        settings.use_https_scheme = c.https;
        EXPECT_EQ(first_address_of(settings), c.address);
    }
}

TEST(NewWindows, OnlyHttpAndHttpsAddressesGoToTheBrowserAndThenCanonical) {
    EXPECT_EQ(browser_address_of("https://Elsewhere.Example/a b"),
              "https://elsewhere.example/a%20b");
    EXPECT_EQ(browser_address_of("http://plain.example"), "http://plain.example/");
    for (const char* refused : {"mailto:someone@example.com", "file:///C:/windows/win.ini",
                                "javascript:alert(1)", "ms-settings:", "not an address", ""}) {
        EXPECT_EQ(browser_address_of(refused), std::nullopt) << refused;
    }
}

TEST(RestartBudget, AllowsThreeRestartsInAnyMinute) {
    RestartBudget budget;
    EXPECT_TRUE(budget.take(0));
    EXPECT_TRUE(budget.take(10'000));
    EXPECT_TRUE(budget.take(20'000));
    EXPECT_FALSE(budget.take(59'999));  // the first is still within the minute
    EXPECT_TRUE(budget.take(60'000));   // now it is not
    EXPECT_FALSE(budget.take(69'999));
    EXPECT_TRUE(budget.take(70'000));
    EXPECT_TRUE(budget.take(200'000));
}

TEST(RuntimeVersion, IsTheVersionFoldersLastNameWithFourNumbers) {
    EXPECT_EQ(version_of_folder(
                  L"C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\120.0.2210.91"),
              (RuntimeVersion{120, 0, 2210, 91}));
    EXPECT_EQ(version_of_folder(L"86.0.616.0"), oldest_runtime);
    for (const wchar_t* refused : {L"C:\\x\\120.0.2210", L"C:\\x\\120.0.2210.91.1", L"C:\\x\\",
                                   L"C:\\x\\a.b.c.d", L"C:\\x\\1.2.3.99999999999"}) {
        EXPECT_EQ(version_of_folder(refused), std::nullopt);
    }
    EXPECT_LT(*version_of_folder(L"86.0.615.99"), oldest_runtime);
}

}  // namespace
}  // namespace vitrail::win32
