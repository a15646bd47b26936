/*
 * Assembles the application context from the built-in identity texts. It builds the configuration
 * with one window, the build and bundle sections, the embedded asset source, the package
 * information parsed from the version text, and the command authority, then adds the window icon.
 * Each piece is built into a local and moved into the result, so earlier locals outlive later ones
 * when a stop cuts the pass short. The window address, the version text and the grant patterns are
 * all checked against the same `where`.
 */
#include "context/build_application_context.hpp"

#include <string>
#include <utility>
#include <vector>

#include "context/config/paths.hpp"
#include "context/identity.hpp"
#include "context/window_icon.hpp"
#include "runtime/fatal.hpp"
#include "support/url/url.hpp"

namespace lumi::context {
namespace {

namespace config = vitrail::config;

config::WebviewUrl window_url(std::source_location where) {
    // Decided at compile time: a non-empty window_page makes the window open an application path,
    // and window_address is then never parsed; otherwise a window address that does not parse
    // stops at `where`.
    if constexpr (!identity::window_page.empty()) {
        return config::AppPath{config::path_from_text(identity::window_page)};
    }
    return config::ExternalUrl{rt::value_or_stop(url::parse_url(identity::window_address), where)};
}

// The window "main" on its first page (the remote page, or the application path a build names),
// centred, 1280 by 800, at least 800 by 600, on the window's colour (incognito where a test build
// asks). Every setting not named keeps the shell's default.
config::WindowSettings main_window_settings(std::source_location where) {
    // Label, URL and title are made before the aggregate, so the designated initialisers only move
    // them in.
    std::string label(config::default_window_label);
    config::WebviewUrl url = window_url(where);
    std::string title(identity::product_name);
    return config::WindowSettings{
        .label = std::move(label),
        .create = true,
        .url = std::move(url),
        .center = true,
        .width = 1280,
        .height = 800,
        .min_width = 800,
        .min_height = 600,
        .title = std::move(title),
        .incognito = identity::window_incognito,
        .background_color = config::Color{0x2A, 0x10, 0x08, 0xFF},
    };
}

std::vector<std::string> bundle_icon_list() {
    std::vector<std::string> icons;
    // Reserving the exact count of identity::bundle_icons keeps this to one allocation while each
    // view is copied into an owned string.
    icons.reserve(std::size(identity::bundle_icons));
    for (const std::string_view path : identity::bundle_icons) icons.emplace_back(path);
    return icons;
}

config::BundleSection bundle_section() {
    std::vector<std::string> icons = bundle_icon_list();
    // Linux gets empty shared file and resource lists with the default packages; Android needs SDK
    // 24 or above and has no version code and no auto-increment; macOS and iOS take their defaults
    // whole.
    return config::BundleSection{
        .bundle_icons = std::move(icons),
        .linux_bundle = config::LinuxBundle{.shared_files = {},
                                            .shared_resources = {},
                                            .packages = config::linux_bundle_defaults()},
        .macos_bundle = config::macos_bundle_defaults(),
        .ios_bundle = config::ios_bundle_defaults(),
        .android_bundle = config::AndroidBundle{.min_sdk_version = 24,
                                                .version_code = std::nullopt,
                                                .increment_version_code = false},
    };
}

}  // namespace

ApplicationContext build_application_context(assets::EmbeddedAssetTable table,
                                             std::source_location where) {
    // Made first and filled in the package step, so that on a failure it is released last, after
    // everything built in between (locals go in the reverse order of their declaration).
    std::string scratch_version;

    std::string product_name(identity::product_name);
    std::string version_text(identity::version_text);
    std::string identifier(identity::identifier);

    config::WindowSettings main_window = main_window_settings(where);

    std::vector<config::WindowSettings> windows;
    windows.reserve(1);
    windows.push_back(std::move(main_window));
    config::AppSection app{.windows = std::move(windows)};

    // in_place_index<1> selects the second alternative of FrontendDist, a path made from the
    // frontend directory text.
    config::BuildSection build_section{
        .frontend_directory = config::FrontendDist(
            std::in_place_index<1>, config::path_from_text(identity::frontend_directory)),
    };

    config::BundleSection bundle = bundle_section();

    // The plugin map draws its hash keys last, after every map of the bundle section.
    config::AppConfiguration configuration{
        .product_name = std::move(product_name),
        .version = std::move(version_text),
        .identifier = std::move(identifier),
        .app = std::move(app),
        .build_section = std::move(build_section),
        .bundle_section = std::move(bundle),
        .plugins = {},
    };

    std::unique_ptr<assets::AssetSource> asset_source =
        assets::make_embedded_asset_source(std::move(table));

    std::string package_name(identity::product_name);
    // The version is parsed from scratch_version, declared first, and a malformed text stops here,
    // after the configuration and asset source exist.
    scratch_version = identity::version_text;
    SemanticVersion version =
        rt::value_or_stop(semver::parse_semantic_version(scratch_version), where);
    PackageInformation package{
        .name = std::move(package_name),
        .version = std::move(version),
        .authors = identity::authors,
        .description = identity::description,
        .package_name = identity::package_name,
    };

    // The last fallible step: a pattern of the command grants that does not compile stops at the
    // same `where`, with everything above already built.
    CommandAuthority authority = build_command_authority(where);

    // No application icon or plugin scripts are set; the window icon is a span over
    // window_icon_pixels(), window_icon_side pixels on each side.
    return ApplicationContext{
        .configuration = std::move(configuration),
        .package_information = std::move(package),
        .application_icon = std::nullopt,
        .window_icon = IconImage{.rgba = std::span<const std::uint8_t>(window_icon_pixels()),
                                 .width = window_icon_side,
                                 .height = window_icon_side},
        .command_authority = std::move(authority),
        .asset_source = std::move(asset_source),
        .plugin_scripts = std::nullopt,
    };
}

}  // namespace lumi::context
