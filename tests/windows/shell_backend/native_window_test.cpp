// The window "main" as the Win32 backend makes it from the product's own context, read back
// through the Win32 API: title, client size, centring, minimum size, background and icon.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "assets/embedded_asset_table.hpp"
#include "context/build_application_context.hpp"
#include "shell/backends/win32/native_window.hpp"
#include "shell/backends/win32/window_class.hpp"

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
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = side;
    format.bmiHeader.biHeight = -side;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(side), pixels.data(), &format,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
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

TEST(ShellRun, MakesTheWindowThenReportsTheMissingWebViewHost) {
    auto context = product_context();
    const std::optional<ShellError> error = run_shell(default_shell_builder(), std::move(context));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, ShellErrorKind::no_web_view_host);
    // The window does not outlive the run.
    EXPECT_EQ(FindWindowW(default_window_class, L"Lumidraft Quorvane"), nullptr);
}

}  // namespace
}  // namespace vitrail::win32
