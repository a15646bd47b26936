// The Win32 tray on the real shell under Wine with a display, whose Explorer keeps a notification
// area: what each icon hands the shell and when, Explorer's restart, the icon's own use reported,
// and its menu on the buttons that open it.

#include <gtest/gtest.h>

#include <windows.h>

#include "shell/backends/win32/host/win32_tray.hpp"
#include "tests/windows/host/menu_test_support.hpp"
#include "tests/windows/support/pixels.hpp"

namespace vitrail::win32 {
namespace {

using host::ButtonState;
using host::MenuItemKind;
using host::PointerButton;
using host::TrayUseKind;
using tests::Activation;
using tests::node;

// What one call handed the shell, and the icon's pixels then.
struct Handed {
    DWORD message;
    UINT id;
    UINT flags;
    UINT callback;
    UINT version;
    std::wstring tooltip;
    std::vector<std::uint8_t> picture;  // blue, green, red, alpha; empty for none
};

std::vector<Handed> handed;
bool refused = false;  // as where no notification area runs

BOOL WINAPI recording_notify(DWORD message, PNOTIFYICONDATAW data) {
    handed.push_back({message, data->uID, data->uFlags, data->uCallbackMessage, data->uVersion,
                      data->szTip, tests::icon_pixels(data->hIcon, GetSystemMetrics(SM_CXSMICON))});
    return refused ? FALSE : Shell_NotifyIconW(message, data);
}

std::vector<DWORD> messages_handed() {
    std::vector<DWORD> messages;
    for (const Handed& call : handed) messages.push_back(call.message);
    return messages;
}

struct Use {
    std::string owner;
    std::string id;
    host::TrayUse use;
};

class RecordedUse final : public host::TrayActivity {
public:
    void icon_used(const host::TrayIconName& icon, const host::TrayUse& use) override {
        uses.push_back({icon.owner, icon.id, use});
    }
    std::vector<Use> uses;
};

class Win32TrayTest : public testing::Test {
protected:
    // Wine's Explorer hides its notification area when the last icon goes, which takes two
    // seconds without a window manager: an icon of the test's own keeps it there meanwhile.
    static void SetUpTestSuite() {
        keeper = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        NOTIFYICONDATAW data = keeper_icon();
        Shell_NotifyIconW(NIM_ADD, &data);
    }
    static void TearDownTestSuite() {
        NOTIFYICONDATAW data = keeper_icon();
        Shell_NotifyIconW(NIM_DELETE, &data);
        DestroyWindow(keeper);
    }
    static NOTIFYICONDATAW keeper_icon() {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = keeper;
        data.uID = 1;
        return data;
    }
    static inline HWND keeper = nullptr;

    Win32TrayTest() {
        handed.clear();
        refused = false;
    }

    // Whether the real shell holds the icon: it changes only an icon it has.
    bool shell_holds(UINT id) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = tray.window();
        data.uID = id;
        return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
    }
    void explorer_restarts() {
        SendMessageW(tray.window(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    }
    void shell_says(UINT id, UINT event, POINT at) {
        SendMessageW(tray.window(), Win32Tray::callback_message, MAKEWPARAM(at.x, at.y),
                     MAKELPARAM(event, id));
    }

    tests::TestWindows windows;
    tests::RecordedActivations activations;
    RecordedUse activity;
    NativeMenus natives{windows, activations};
    Win32Tray tray{natives, activity, recording_notify};
};

TEST_F(Win32TrayTest, AnIconIsAddedChangedAndRemovedThroughTheShell) {
    auto icon = tray.create({"main", "status"});
    ASSERT_EQ(messages_handed(), (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION}));
    EXPECT_TRUE(icon->shown());
    const UINT id = handed[0].id;
    EXPECT_EQ(handed[0].flags, UINT{NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP});
    EXPECT_EQ(handed[0].callback, Win32Tray::callback_message);
    EXPECT_EQ(handed[1].version, UINT{NOTIFYICON_VERSION_4});
    EXPECT_TRUE(handed[0].picture.empty());
    EXPECT_TRUE(shell_holds(id));

    icon->set_tooltip("Synced");
    const host::Image half{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}};
    ASSERT_TRUE(icon->set_icon(&half));
    EXPECT_EQ(messages_handed().back(), DWORD{NIM_MODIFY});
    EXPECT_EQ(handed.back().tooltip, L"Synced");
    const auto& picture = handed.back().picture;
    const auto side = static_cast<std::size_t>(GetSystemMetrics(SM_CXSMICON));
    ASSERT_EQ(picture.size(), side * side * 4);
    EXPECT_EQ(std::vector<int>(picture.begin(), picture.begin() + 4),
              (std::vector<int>{0, 0, 255, 255}));  // red at the top left, straight alpha
    EXPECT_EQ(picture[picture.size() - 1], 0);      // clear at the bottom right

    // Hidden, the shell loses it; shown again, it comes back as it was.
    icon->set_visible(false);
    EXPECT_EQ(messages_handed().back(), DWORD{NIM_DELETE});
    EXPECT_FALSE(icon->shown());
    EXPECT_FALSE(shell_holds(id));
    icon->set_visible(true);
    EXPECT_EQ(messages_handed().back(), DWORD{NIM_SETVERSION});
    EXPECT_EQ(handed[handed.size() - 2].tooltip, L"Synced");
    EXPECT_FALSE(handed[handed.size() - 2].picture.empty());
    EXPECT_TRUE(icon->shown());

    icon.reset();
    EXPECT_EQ(messages_handed().back(), DWORD{NIM_DELETE});
    EXPECT_FALSE(shell_holds(id));
}

TEST_F(Win32TrayTest, ATooltipIsCutToWhatTheShellTakes) {
    auto icon = tray.create({"main", "status"});
    // 126 letters and a character outside the basic plane, whose two halves would end at 128.
    icon->set_tooltip(std::string(126, 'a') + "\xF0\x9F\x98\x80");
    EXPECT_EQ(handed.back().tooltip, std::wstring(126, L'a'));
    icon->set_tooltip(std::string(200, 'b'));
    EXPECT_EQ(handed.back().tooltip, std::wstring(127, L'b'));
}

TEST_F(Win32TrayTest, IconsComeBackWhenExplorerRestarts) {
    auto shown = tray.create({"main", "shown"});
    auto hidden = tray.create({"main", "hidden"});
    hidden->set_visible(false);
    const UINT id = handed[0].id;
    // Explorer ends, and its notification area with it.
    NOTIFYICONDATAW lost{};
    lost.cbSize = sizeof lost;
    lost.hWnd = tray.window();
    lost.uID = id;
    Shell_NotifyIconW(NIM_DELETE, &lost);
    handed.clear();
    explorer_restarts();
    EXPECT_EQ(messages_handed(), (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION}));
    EXPECT_EQ(handed[0].id, id);
    EXPECT_TRUE(shell_holds(id));

    // As the application ends, every icon leaves for good.
    tray.remove_icons();
    EXPECT_FALSE(shell_holds(id));
    handed.clear();
    explorer_restarts();
    EXPECT_TRUE(handed.empty());
}

TEST_F(Win32TrayTest, WithoutANotificationAreaAnIconWaitsForOne) {
    refused = true;
    auto icon = tray.create({"main", "status"});
    EXPECT_EQ(messages_handed(), std::vector<DWORD>{NIM_ADD});
    EXPECT_FALSE(icon->shown());
    icon->set_tooltip("Synced");  // offered again with each change
    EXPECT_EQ(messages_handed(), (std::vector<DWORD>{NIM_ADD, NIM_ADD}));
    EXPECT_FALSE(icon->shown());

    refused = false;
    explorer_restarts();
    EXPECT_TRUE(icon->shown());
    EXPECT_EQ(handed.back().message, DWORD{NIM_SETVERSION});
    EXPECT_EQ(handed[handed.size() - 2].tooltip, L"Synced");
}

TEST_F(Win32TrayTest, TheIconsOwnUseIsReportedWithItsName) {
    auto icon = tray.create({"side", "status"});
    const UINT id = handed[0].id;
    shell_says(id, WM_LBUTTONDOWN, {1800, 1050});
    shell_says(id, WM_RBUTTONUP, {1801, 1050});
    shell_says(id, WM_MBUTTONDBLCLK, {1802, 1050});
    shell_says(id + 1, WM_LBUTTONDOWN, {0, 0});  // no icon of this tray's
    shell_says(id, WM_MOUSEMOVE, {1803, 1051});
    shell_says(id, WM_MOUSEMOVE, {1804, 1051});
    // The shell says nothing when the pointer leaves: the tray looks for it.
    SetCursorPos(300, 300);
    ASSERT_TRUE(tests::pump_until([&] { return activity.uses.size() == 6; }));
    POINT cursor{};
    GetCursorPos(&cursor);

    struct Expected {
        TrayUseKind kind;
        PointerButton button;
        ButtonState state;
        host::PhysicalPosition position;
    };
    const Expected expected[] = {
        {TrayUseKind::click, PointerButton::left, ButtonState::down, {1800, 1050}},
        {TrayUseKind::click, PointerButton::right, ButtonState::up, {1801, 1050}},
        {TrayUseKind::double_click, PointerButton::middle, ButtonState::up, {1802, 1050}},
        {TrayUseKind::enter, PointerButton::left, ButtonState::up, {1803, 1051}},
        {TrayUseKind::move, PointerButton::left, ButtonState::up, {1804, 1051}},
        {TrayUseKind::leave, PointerButton::left, ButtonState::up, {cursor.x, cursor.y}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Use& use = activity.uses[i];
        EXPECT_EQ(use.owner, "side");
        EXPECT_EQ(use.id, "status");
        EXPECT_EQ(use.use.kind, expected[i].kind) << i;
        EXPECT_EQ(use.use.button, expected[i].button) << i;
        EXPECT_EQ(use.use.state, expected[i].state) << i;
        EXPECT_EQ(use.use.position, expected[i].position) << i;
    }
}

TEST_F(Win32TrayTest, TheMenuOpensOnTheButtonsThatAskForIt) {
    auto icon = tray.create({"main", "status"});
    const UINT id = handed[0].id;
    icon->set_menu(
        node({.kind = MenuItemKind::menu,
              .items = {node({.kind = MenuItemKind::normal, .id = "open", .text = "Open"}),
                        node({.kind = MenuItemKind::predefined,
                              .text = "Close",
                              .predefined = host::PredefinedItem::close_window}),
                        node({.kind = MenuItemKind::predefined,
                              .text = "Quit",
                              .predefined = host::PredefinedItem::quit})}}));
    const auto opens_on = [&](UINT event, int choice) {
        auto hand = tests::choose_in_next_menu(choice);
        shell_says(id, event, {300, 400});  // returns once the menu has closed
        const bool opened = hand->opened.has_value();
        tests::stop_choosing();
        return opened;
    };
    EXPECT_TRUE(opens_on(WM_CONTEXTMENU, 0));
    EXPECT_TRUE(opens_on(NIN_SELECT, 0));
    EXPECT_TRUE(opens_on(NIN_KEYSELECT, 1));  // a window's item: no window here
    EXPECT_TRUE(opens_on(WM_CONTEXTMENU, 2));
    EXPECT_EQ(activations.activated, (std::vector<Activation>{{"open", false}, {"open", false}}));
    EXPECT_EQ(windows.quits, 1);

    icon->set_menu_on_left_click(false);
    EXPECT_FALSE(opens_on(NIN_SELECT, 0));
    EXPECT_TRUE(opens_on(WM_CONTEXTMENU, 0));
    icon->set_menu(nullptr);
    EXPECT_FALSE(opens_on(WM_CONTEXTMENU, 0));
    EXPECT_EQ(activations.activated.size(), 3u);
}

}  // namespace
}  // namespace vitrail::win32
