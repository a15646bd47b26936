// What the window manager may offer for a window.

#include <gtest/gtest.h>

#include "shell/backends/gtk/window_chrome.hpp"

namespace vitrail::gtk {
namespace {

TEST(WindowManagerFunctions, EachSettingTakesAwayItsOwn) {
    // The explicit union of every function. Only the defaults give GDK_FUNC_ALL; any restriction
    // gives the remaining bits of this union instead.
    constexpr int all =
        GDK_FUNC_RESIZE | GDK_FUNC_MOVE | GDK_FUNC_MINIMIZE | GDK_FUNC_MAXIMIZE | GDK_FUNC_CLOSE;
    const struct {
        const char* what;
        config::WindowSettings settings;
        int functions;
    } cases[] = {
        {"the defaults", {}, GDK_FUNC_ALL},
        {"not maximizable", {.maximizable = false}, all & ~GDK_FUNC_MAXIMIZE},
        {"not minimizable", {.minimizable = false}, all & ~GDK_FUNC_MINIMIZE},
        {"not closable", {.closable = false}, all & ~GDK_FUNC_CLOSE},
        {"not resizable, so not maximizable",
         {.resizable = false},
         all & ~(GDK_FUNC_RESIZE | GDK_FUNC_MAXIMIZE)},
        {"nothing but moving",
         {.resizable = false, .maximizable = false, .minimizable = false, .closable = false},
         GDK_FUNC_MOVE},
    };
    for (const auto& c : cases) EXPECT_EQ(wm_functions_of(c.settings), c.functions) << c.what;
}

}  // namespace
}  // namespace vitrail::gtk
