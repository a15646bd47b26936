/*
 * Builds an application context from a small one-entry asset table and checks what it carries: the
 * window icon, package information, configuration, packaging defaults, the main window and the
 * asset source. Each TEST_F gets a fresh context from the fixture, and the fixture's configuration
 * reference points into that context. Several checks compare addresses instead of values, to show
 * that the icon pixels and the page body are referenced rather than copied, and that equal strings
 * live in separate buffers. A last test builds two contexts on two threads and expects them to
 * differ only in the plugin map's hash keys.
 */
#include "context/build_application_context.hpp"

#include <algorithm>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "context/config/paths.hpp"
#include "context/config/window_settings_reader.hpp"
#include "context/window_icon.hpp"

namespace lumi::context {
namespace {

namespace config = vitrail::config;

// A one-page table over constant data of the test.
constexpr std::uint8_t page_body[] = {0x1b, 0x76, 0x02, 0x00};
// Static storage keeps these arrays alive after fixture_table returns, so the spans it builds stay
// valid; only the address of page_body is checked, and its bytes are never decoded.
constexpr assets::AssetEntry page_entries[] = {{"/index.html", page_body}};
constexpr assets::DisplacementPair page_pairs[] = {{0, 0}};

// There is one displacement pair for the one entry, and the page hash map is empty and uses the
// same key.
assets::EmbeddedAssetTable fixture_table() {
    return assets::EmbeddedAssetTable{
        .assets = {.displacements = page_pairs, .entries = page_entries, .hash_key = 7},
        .global_csp_hashes = {},
        .page_hash_map = {.displacements = {}, .entries = {}, .hash_key = 7},
    };
}

class ApplicationContextTest : public testing::Test {
protected:
    // This member is declared before configuration, so it is initialized first and the reference
    // below binds to a context that is already built.
    ApplicationContext context = build_application_context(fixture_table());
    const config::AppConfiguration& configuration = context.configuration;
    // front() requires at least one window; HoldsTheIdentityAndTheLists asserts that there is
    // exactly one.
    const config::WindowSettings& window() const { return configuration.app.windows.front(); }
};

TEST_F(ApplicationContextTest, HoldsTheWindowIconAsAViewOfTheConstantPicture) {
    EXPECT_FALSE(context.application_icon.has_value());
    EXPECT_FALSE(context.plugin_scripts.has_value());
    ASSERT_TRUE(context.window_icon.has_value());
    EXPECT_EQ(context.window_icon->width, 32u);
    EXPECT_EQ(context.window_icon->height, 32u);
    // Alternative 0 is the borrowed view, so pixels() must point at window_icon_pixels() itself;
    // its 4096 bytes are 32 × 32 pixels × 4 bytes of RGBA.
    ASSERT_EQ(context.window_icon->rgba.index(), 0u) << "the pixels must not be copied";
    EXPECT_EQ(context.window_icon->pixels().data(), window_icon_pixels().data());
    EXPECT_EQ(context.window_icon->pixels().size(), 4096u);
}

TEST_F(ApplicationContextTest, DescribesThePackage) {
    const PackageInformation& package = context.package_information;
    EXPECT_EQ(package.name, "Lumidraft Quorvane");
    EXPECT_EQ(package.version, (SemanticVersion{0, 1, 0, "", ""}));
    EXPECT_EQ(package.authors, "Cordewalline");
    EXPECT_EQ(package.description, "Client desktop Vitrail pour Quorvane Lumidraft");
    EXPECT_EQ(package.package_name, "lumidraft-desktop");
    // The configuration holds the version as text of its own.
    EXPECT_EQ(configuration.version, "0.1.0");
}

// If two of these texts shared storage, overwriting and then clearing product_name would show up
// in the other two, so both must still read the full name afterwards.
TEST_F(ApplicationContextTest, KeepsEqualTextsInSeparateBuffers) {
    std::string& product_name = *context.configuration.product_name;
    std::string& title = context.configuration.app.windows.front().title;
    const std::string& package_name = context.package_information.name;
    EXPECT_EQ(product_name, "Lumidraft Quorvane");
    EXPECT_EQ(title, product_name);
    EXPECT_EQ(package_name, product_name);
    EXPECT_NE(product_name.data(), title.data());
    EXPECT_NE(product_name.data(), package_name.data());

    product_name.assign(product_name.size(), 'x');
    product_name.clear();
    product_name.shrink_to_fit();
    EXPECT_EQ(title, "Lumidraft Quorvane");
    EXPECT_EQ(package_name, "Lumidraft Quorvane");
}

TEST_F(ApplicationContextTest, HoldsTheIdentityAndTheLists) {
    EXPECT_EQ(configuration.product_name, "Lumidraft Quorvane");
    EXPECT_FALSE(configuration.schema_address.has_value());
    EXPECT_FALSE(configuration.executable_name.has_value());

    const std::string& identifier = configuration.identifier;
    EXPECT_EQ(identifier, "com.quorvane.lumidraft");
    // A length of 22, exactly two dots and no capitals together pin down a lowercase identifier of
    // three labels.
    EXPECT_EQ(identifier.size(), 22u);
    EXPECT_TRUE(identifier.starts_with("com."));
    EXPECT_EQ(std::ranges::count(identifier, '.'), 2);
    EXPECT_TRUE(std::ranges::none_of(identifier, [](char c) { return c >= 'A' && c <= 'Z'; }));

    ASSERT_EQ(configuration.app.windows.size(), 1u);
    EXPECT_EQ(window().label, "main");
    EXPECT_FALSE(configuration.app.content_security_policy.has_value());

    const auto& frontend = configuration.build_section.frontend_directory;
    ASSERT_TRUE(frontend.has_value());
    // Alternative 1 of the frontend variant is a directory path; it must stay relative.
    ASSERT_EQ(frontend->index(), 1u) << "a directory path";
    EXPECT_EQ(config::text_of_path(std::get<1>(*frontend)), "../dist");
    EXPECT_TRUE(std::get<1>(*frontend).is_relative());

    EXPECT_THAT(configuration.bundle_section.bundle_icons,
                testing::ElementsAre("icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                     "icons/icon.icns", "icons/icon.ico"));
    EXPECT_TRUE(configuration.plugins.entries.empty());
    // find yields nullptr for an absent key, so no updater plugin entry exists.
    EXPECT_EQ(configuration.plugins.entries.find("updater"), nullptr);
}

TEST_F(ApplicationContextTest, CarriesTheShellsPackagingDefaults) {
    const config::BundleSection& bundle = configuration.bundle_section;
    // The whole set of Linux packages must equal the defaults, and a few of those fields are then
    // spelled out so that a change to the defaults is noticed.
    EXPECT_EQ(bundle.linux_bundle.packages, config::linux_bundle_defaults());
    EXPECT_EQ(bundle.linux_bundle.packages.rpm.release, "1");
    EXPECT_EQ(bundle.linux_bundle.packages.rpm.epoch, 0u);
    EXPECT_EQ(bundle.macos_bundle.minimum_system_version, "10.13");
    EXPECT_EQ(bundle.macos_bundle.disk_image.width, 660u);
    EXPECT_EQ(bundle.macos_bundle.disk_image.height, 400u);
    EXPECT_EQ(bundle.macos_bundle.disk_image.app_position, (config::DiskImagePosition{180, 170}));
    EXPECT_EQ(bundle.macos_bundle.disk_image.applications_folder_position,
              (config::DiskImagePosition{480, 170}));
    EXPECT_TRUE(bundle.macos_bundle.hardened_runtime);
    EXPECT_EQ(bundle.ios_bundle.minimum_system_version, "14.0");
    EXPECT_EQ(bundle.android_bundle.min_sdk_version, 24u);
    EXPECT_FALSE(bundle.android_bundle.version_code.has_value());
    EXPECT_FALSE(bundle.android_bundle.increment_version_code);
}

TEST_F(ApplicationContextTest, OpensTheMainWindowOnTheRemotePage) {
    // ElementsAre needs exactly these names in exactly this order, so any other field that departs
    // from a default WindowSettings makes the test fail.
    EXPECT_THAT(config::differing_settings(window(), config::WindowSettings{}),
                testing::ElementsAre("url", "center", "width", "height", "minWidth", "minHeight",
                                     "title", "backgroundColor"));
    ASSERT_TRUE(std::holds_alternative<config::ExternalUrl>(window().url));
    const url::Url& address = std::get<config::ExternalUrl>(window().url).url;
    EXPECT_EQ(address.scheme, "https");
    // The host is compared with the build macro, so the test follows whatever host the build was
    // configured for.
    EXPECT_EQ(url::hostname(address), LUMIDRAFT_HOST);
    EXPECT_FALSE(address.port.has_value());
    EXPECT_EQ(url::pathname(address), "/lumidraft.php");
    EXPECT_FALSE(address.query.has_value());
    EXPECT_FALSE(address.fragment.has_value());

    EXPECT_TRUE(window().center);
    EXPECT_EQ(window().width, 1280);
    EXPECT_EQ(window().height, 800);
    EXPECT_EQ(window().min_width, 800);
    EXPECT_EQ(window().min_height, 600);
    EXPECT_EQ(window().title, "Lumidraft Quorvane");
    // 42, 16 and 8 are 0x2a, 0x10 and 0x08, the same color as the redirect page's #2a1008
    // background, with full alpha.
    EXPECT_EQ(window().background_color, (config::Color{42, 16, 8, 255}));
}

TEST_F(ApplicationContextTest, TakesTheAssetTableOverUnchanged) {
    ASSERT_NE(context.asset_source, nullptr);
    auto listing = context.asset_source->list_assets();
    // The listing must yield exactly one entry, whose body points at page_body itself.
    const auto item = listing->next_asset_entry();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->path, "/index.html");
    EXPECT_EQ(item->body.data(), page_body) << "the page data is shared, not copied";
    EXPECT_FALSE(listing->next_asset_entry().has_value());
}

#if LUMIDRAFT_CONTEXT_ACCESS_TABLES
// These counts tie the context to the size of the system's catalogue and allowed-command table.
TEST_F(ApplicationContextTest, CarriesTheCatalogueAndTheAllowedCommands) {
    const CommandAuthority& authority = context.command_authority;
    EXPECT_EQ(authority.manifests.size(), 10u);
    EXPECT_EQ(authority.allowed_commands.size(), 92u);
    EXPECT_TRUE(authority.denied_commands.empty());
    EXPECT_FALSE(authority.application_commands_checked);
}
#endif

// Two runs are two fresh threads: each draws its hash keys from a source of its own.
TEST(ApplicationContextRuns, DifferOnlyInTheirHashKeys) {
    // The optionals let each thread emplace its context, and each join finishes before the next
    // line runs, so the references the lambdas capture are never used after it.
    std::optional<ApplicationContext> first, second;
    std::thread([&] { first.emplace(build_application_context(fixture_table())); }).join();
    std::thread([&] { second.emplace(build_application_context(fixture_table())); }).join();

    EXPECT_EQ(first->configuration, second->configuration);
    EXPECT_EQ(first->package_information, second->package_information);
    const auto keys = [](const ApplicationContext& c) {
        return c.configuration.plugins.entries.hash_keys();
    };
    // The test fails only when both halves of the keys match; a difference in either k0 or k1
    // passes.
    EXPECT_FALSE(keys(*first).k0 == keys(*second).k0 && keys(*first).k1 == keys(*second).k1);
}

}  // namespace
}  // namespace lumi::context
