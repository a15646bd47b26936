#pragma once
// The application context: everything the shell needs to run this application, built once per
// process from values fixed when the executable is built, and never changed afterwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "assets/asset_source.hpp"
#include "context/access_control.hpp"
#include "context/config/app_configuration.hpp"
#include "support/semver/semver.hpp"

namespace lumi::context {

using SemanticVersion = lumi::semver::SemanticVersion;

struct PackageInformation {
    std::string name{};
    SemanticVersion version{};
    std::string_view authors{};
    std::string_view description{};
    std::string_view package_name{};
    friend bool operator==(const PackageInformation&, const PackageInformation&) = default;
};

// RGBA pixels, rows from the top, four bytes a pixel, alpha not premultiplied: either a view of
// constant bytes of the executable or a buffer of the image's own.
struct IconImage {
    std::variant<std::span<const std::uint8_t>, std::vector<std::uint8_t>> rgba{};
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    std::span<const std::uint8_t> pixels() const noexcept {
        if (const auto* view = std::get_if<0>(&rgba)) return *view;
        return std::get<1>(rgba);
    }
};

struct ApplicationContext {
    vitrail::config::AppConfiguration configuration{};
    PackageInformation package_information{};
    std::optional<std::vector<std::uint8_t>> application_icon{};
    std::optional<IconImage> window_icon{};
    CommandAuthority command_authority{};
    std::unique_ptr<lumi::assets::AssetSource> asset_source{};
    std::optional<std::vector<std::string_view>> plugin_scripts{};
};

}  // namespace lumi::context
