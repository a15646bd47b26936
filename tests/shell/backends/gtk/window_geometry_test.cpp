// The overflow guard and the size limits of a window.

#include <gtest/gtest.h>

#include "shell/backends/gtk/window_geometry.hpp"

namespace vitrail::gtk {
namespace {

TEST(OverflowGuard, AFlagOrAMargin) {
    // No setting or false means no guard. True means the default margin, and an explicit margin is
    // kept as given.
    EXPECT_EQ(overflow_margin(std::nullopt), std::nullopt);
    EXPECT_EQ(overflow_margin(config::PreventOverflow{false}), std::nullopt);
    EXPECT_EQ(overflow_margin(config::PreventOverflow{true}), config::OverflowMargin{});
    EXPECT_EQ(overflow_margin(config::PreventOverflow{config::OverflowMargin{40, 20}}),
              (config::OverflowMargin{40, 20}));
}

TEST(OverflowGuard, KeepsTheWindowInsideTheWorkArea) {
    // The work area spans x 0 to 1920 and y 30 to 1080.
    const Rect work{0, 30, 1920, 1050};
    const struct {
        const char* what;
        Rect window;
        config::OverflowMargin margin;
        Rect kept;
    } cases[] = {
        {"fits already", {100, 100, 1280, 800}, {}, {100, 100, 1280, 800}},
        {"too large", {0, 30, 2560, 1440}, {}, {0, 30, 1920, 1050}},
        {"too large, with a margin", {0, 30, 2560, 1440}, {100, 50}, {0, 30, 1820, 1000}},
        {"off the right and bottom", {1500, 900, 800, 600}, {}, {1120, 480, 800, 600}},
        {"off the left and top", {-300, -10, 800, 600}, {}, {0, 30, 800, 600}},
        {"a margin wider than the area", {0, 30, 800, 600}, {5000, 0}, {0, 30, 1, 600}},
    };
    // The rect fields are x, y, width and height.
    for (const auto& c : cases) EXPECT_EQ(kept_inside(c.window, work, c.margin), c.kept) << c.what;
}

TEST(OverflowGuard, OpensAtTheConfiguredPositionUnlessItOverflows) {
    const Rect work{0, 30, 1920, 1050};
    const config::PreventOverflow on{true};
    const struct {
        const char* what;
        config::WindowSettings settings;
        std::optional<Rect> work_area;
        Rect opened;
    } cases[] = {
        {"placed, no guard",
         {.x = 2000, .y = 10, .width = 800, .height = 600},
         work,
         {2000, 10, 800, 600}},
        {"placed, guarded",
         {.x = 2000, .y = 10, .width = 800, .height = 600, .prevent_overflow = on},
         work,
         {1120, 30, 800, 600}},
        {"placed, guarded, no monitor found",
         {.x = 2000, .y = 10, .width = 800, .height = 600, .prevent_overflow = on},
         std::nullopt,
         {2000, 10, 800, 600}},
        {"centred, guarded",
         {.center = true,
          .x = 2000,
          .y = 10,
          .width = 2560,
          .height = 1440,
          .prevent_overflow = on},
         work,
         {0, 30, 1920, 1050}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(opening_rect(c.settings, c.work_area), c.opened) << c.what;
}

TEST(SizeLimits, ASideWithoutALimitKeepsItsFreedom) {
    // No limit at all sets no hints.
    const SizeLimits none = size_limits_of({});
    EXPECT_EQ(none.hints, 0);

    const SizeLimits both = size_limits_of({.min_width = 800, .min_height = 600.4});
    // One hint covers both minimums. A fractional 600.4 becomes the whole pixel 600.
    EXPECT_EQ(both.hints, GDK_HINT_MIN_SIZE);
    EXPECT_EQ(both.geometry.min_width, 800);
    EXPECT_EQ(both.geometry.min_height, 600);

    const SizeLimits one = size_limits_of({.min_width = 800, .max_height = 900});
    EXPECT_EQ(one.hints, GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE);
    // With max_height set, both GDK_HINT_MIN_SIZE and GDK_HINT_MAX_SIZE are set, so each side
    // without its own limit gets a free value: -1 for the missing minimum and a large value for
    // the missing maximum.
    EXPECT_EQ(one.geometry.min_height, -1);  // as small as the content allows
    EXPECT_EQ(one.geometry.max_height, 900);
    EXPECT_GE(one.geometry.max_width, 30000);  // no maximum
}

}  // namespace
}  // namespace vitrail::gtk
