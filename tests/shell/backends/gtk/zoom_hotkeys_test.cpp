// The zoom levels the keys step through.

#include <gtest/gtest.h>

#include "shell/backends/gtk/zoom_hotkeys.hpp"

namespace vitrail::gtk {
namespace {

TEST(ZoomHotkeys, StepsThroughTheLevelsAndStopsAtTheEnds) {
    const struct {
        double current;
        ZoomStep step;
        double next;
    } cases[] = {
        {1.0, ZoomStep::in, 1.1},        {1.0, ZoomStep::out, 0.9},
        {1.1, ZoomStep::out, 1.0},       {1.05, ZoomStep::in, 1.1},
        {1.05, ZoomStep::out, 1.0},      {3.0, ZoomStep::in, 3.0},
        {0.3, ZoomStep::out, 0.3},       {2.5, ZoomStep::reset, 1.0},
        {1.0999999, ZoomStep::in, 1.25},  // a level read back from WebKit keeps its place
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(zoom_level_after(c.current, c.step), c.next)
            << c.current << " step " << static_cast<int>(c.step);
    }
}

}  // namespace
}  // namespace vitrail::gtk
