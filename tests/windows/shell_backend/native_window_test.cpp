// The window "main" as the Win32 backend makes it from the product's own context, read back
// through the Win32 API: title, client size, centring, minimum size, background and icon.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/embedded_asset_table.hpp"
#include "context/build_application_context.hpp"
#include "shell/backends/win32/native_window.hpp"
#include "shell/backends/win32/window_class.hpp"
#include "tests/windows/support/pixels.hpp"

namespace vitrail::win32 {
namespace {

lumi::context::ApplicationContext product_context() {
    return lumi::context::build_application_context(lumi::assets::embedded_asset_table());
}

const config::WindowSettings& main_settings(const lumi::context::ApplicationContext& context) {
    return context.configuration.app.windows.at(0);
}

SIZE client_size(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

// The icon's colour bitmap as RGBA rows from the top.
std::vector<std::uint8_t> icon_rgba(HICON icon, int side) {
    std::vector<std::uint8_t> pixels = tests::icon_pixels(icon, side);
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

// The colour that the window paints its background with.
COLORREF background_colour(HWND window) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ previous = SelectObject(memory, canvas);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    const COLORREF colour = GetPixel(memory, 8, 8);
    SelectObject(memory, previous);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

class MainWindow : public ::testing::Test {
protected:
    lumi::context::ApplicationContext context = product_context();
    std::optional<NativeWindow> window;

    void SetUp() override {
        auto made = make_window(main_settings(context), &*context.window_icon);
        ASSERT_TRUE(made.has_value()) << debug_form(made.error());
        window.emplace(std::move(*made));
    }
    HWND handle() const { return window->handle(); }
};

TEST_F(MainWindow, CarriesTheTitleAndTheClientSizeCentredOnTheWorkArea) {
    wchar_t title[64] = {};
    GetWindowTextW(handle(), title, 64);
    EXPECT_STREQ(title, L"Lumidraft Quorvane");
    EXPECT_EQ(client_size(handle()).cx, 1280);
    EXPECT_EQ(client_size(handle()).cy, 800);

    RECT outer{};
    GetWindowRect(handle(), &outer);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR(outer.left + outer.right, work.left + work.right, 1);
    EXPECT_NEAR(outer.top + outer.bottom, work.top + work.bottom, 1);
}

TEST_F(MainWindow, KeepsItsMinimumClientSize) {
    // The system asks the window for its limits while it is being resized.
    SetWindowPos(handle(), nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(client_size(handle()).cx, 800);
    EXPECT_EQ(client_size(handle()).cy, 600);
    SetWindowPos(handle(), nullptr, 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GT(client_size(handle()).cx, 800);
}

TEST_F(MainWindow, PaintsTheConfiguredBackground) {
    EXPECT_EQ(background_colour(handle()), RGB(0x2A, 0x10, 0x08));
}

TEST_F(MainWindow, ShowsTheContextsIconAtBothSizes) {
    const auto expected = context.window_icon->pixels();
    for (const WPARAM which : {ICON_BIG, ICON_SMALL}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(handle(), WM_GETICON, which, 0));
        ASSERT_NE(icon, nullptr);
        const std::vector<std::uint8_t> pixels = icon_rgba(icon, 32);
        EXPECT_TRUE(std::ranges::equal(pixels, expected)) << "icon " << which;
    }
}

// What the window procedure tells whoever fills the window, in order.
struct RecordedEvents final : WindowEvents {
    std::vector<std::string> seen;
    void window_resized(bool minimized) override {
        seen.push_back(minimized ? "minimized" : "resized");
    }
    void window_moved() override { seen.push_back("moved"); }
    void window_focused() override { seen.push_back("focused"); }
    void window_activated(bool active) override {
        seen.push_back(active ? "activated" : "deactivated");
    }
    void close_requested() override { seen.push_back("close requested"); }
    void dpi_changed() override { seen.push_back("dpi changed"); }
    void desktop_changed(DesktopChange change) override {
        seen.push_back(change == DesktopChange::theme ? "theme" : "monitors");
    }
    void window_closing() override { seen.push_back("closing"); }
    void window_destroyed() override { seen.push_back("destroyed"); }
};

TEST_F(MainWindow, TellsItsContentOfSizeMovesFocusTheDesktopAndItsEnd) {
    RecordedEvents events;
    window->listen(&events);
    SetWindowPos(handle(), nullptr, 0, 0, 1000, 700, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(handle(), WM_SETFOCUS, 0, 0);
    SendMessageW(handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    SendMessageW(handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageW(handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    SendMessageW(handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    SendMessageW(handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
    SendMessageW(handle(), WM_SIZE, SIZE_MINIMIZED, 0);
    SendMessageW(handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle()));
    // The window may also get the focus and be activated when the system activates it; the
    // messages sent are told.
    const auto moved = std::ranges::find(events.seen, "moved");
    EXPECT_NE(std::find(moved, events.seen.end(), "focused"), events.seen.end());
    std::erase(events.seen, "focused");
    const std::vector<std::string> activation{"activated", "deactivated"};
    EXPECT_FALSE(std::ranges::search(events.seen, activation).empty());
    std::erase_if(events.seen, [](const std::string& seen) {
        return seen == "activated" || seen == "deactivated";
    });
    const std::vector<std::string> expected{"resized",  "moved",     "theme",
                                            "monitors", "minimized", "close requested",
                                            "closing",  "closing",   "destroyed"};
    EXPECT_EQ(events.seen, expected);
}

TEST(NativeWindow, ThatMayNotBeClosedIgnoresTheRequest) {
    config::WindowSettings settings{.label = "fixed", .closable = false, .visible = false};
    auto made = make_window(settings, nullptr);
    ASSERT_TRUE(made.has_value()) << debug_form(made.error());
    RecordedEvents events;
    made->listen(&events);
    SendMessageW(made->handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(made->handle()));
    EXPECT_EQ(events.seen, std::vector<std::string>{"close requested"});
    made->listen(nullptr);
}

RECT work_area() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool inside(const RECT& rect, const RECT& area) {
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
           rect.bottom <= area.bottom;
}

// The whole monitor without a frame.
bool covers_the_monitor(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const bool framed = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) != 0;
    return !framed && rect.left == 0 && rect.top == 0 &&
           rect.right == GetSystemMetrics(SM_CXSCREEN) &&
           rect.bottom == GetSystemMetrics(SM_CYSCREEN);
}

// (contentProtected is not among them: Wine keeps no display affinity.)
TEST(NativeWindow, TakesTheChromeItsSettingsAskFor) {
    struct Case {
        const char* what;
        config::WindowSettings settings;
        bool (*holds)(HWND window);
    };
    const Case cases[] = {
        {"a window that takes no focus never activates",
         {.focusable = false, .visible = false},
         [](HWND window) {
             return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
         }},
        {"a fullscreen window covers its monitor without a frame",
         {.fullscreen = true, .visible = false},
         covers_the_monitor},
        {"a window larger than the work area is kept inside it",
         {.width = 5000,
          .height = 4000,
          .prevent_overflow = config::PreventOverflow{true},
          .visible = false},
         [](HWND window) {
             RECT rect{};
             GetWindowRect(window, &rect);
             return inside(rect, work_area());
         }},
        {"the margin is kept free at the work area's right and bottom",
         {.width = 5000,
          .height = 4000,
          .prevent_overflow = config::PreventOverflow{config::OverflowMargin{300, 200}},
          .visible = false},
         [](HWND window) {
             RECT rect{};
             GetWindowRect(window, &rect);
             const RECT work = work_area();
             return inside(rect, RECT{work.left, work.top, work.right - 300, work.bottom - 200});
         }},
    };
    for (const Case& c : cases) {
        auto made = make_window(c.settings, nullptr);
        ASSERT_TRUE(made.has_value()) << c.what;
        EXPECT_TRUE(c.holds(made->handle())) << c.what;
    }
}

TEST(NativeWindow, GoesFullscreenAndBackToTheFrameItHadOrThatItsSettingsGive) {
    for (const bool opened_fullscreen : {false, true}) {
        SCOPED_TRACE(opened_fullscreen ? "opened fullscreen" : "opened with its frame");
        config::WindowSettings settings{.x = 100,
                                        .y = 50,
                                        .width = 640,
                                        .height = 480,
                                        .fullscreen = opened_fullscreen,
                                        .visible = false};
        auto made = make_window(settings, nullptr);
        ASSERT_TRUE(made.has_value()) << debug_form(made.error());
        HWND window = made->handle();
        EXPECT_EQ(covers_the_monitor(window), opened_fullscreen);
        for (int toggle = 0; toggle < 2; ++toggle) {
            made->toggle_fullscreen();
            const bool fullscreen = opened_fullscreen == (toggle == 1);
            EXPECT_EQ(covers_the_monitor(window), fullscreen) << "after toggle " << toggle + 1;
            if (fullscreen) continue;
            RECT outer{};
            GetWindowRect(window, &outer);
            EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, 0);
            EXPECT_EQ(client_size(window).cx, 640);
            EXPECT_EQ(client_size(window).cy, 480);
            EXPECT_EQ(outer.left, 100);
            EXPECT_EQ(outer.top, 50);
            EXPECT_FALSE(IsWindowVisible(window));
        }
    }
}

}  // namespace
}  // namespace vitrail::win32
