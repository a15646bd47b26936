// What the user does with the shell's windows, as the system would hand it to the shell: a key
// pressed while the page has the focus, which the runtime reports to the controller's handlers
// first; a command of the window's menu bar; a choice in a context menu, made from the keyboard
// once the menu shows; and a click on a tray icon, as the system's shell reports it.

#include <memory>

#include "tests/windows/test_runtime/runtime.hpp"

namespace test_runtime {
namespace {

// The modifiers as the keyboard's state holds them while the key goes down; none after it.
void hold_modifiers(const Json& step) {
    BYTE state[256] = {};
    if (step.value("control", false)) state[VK_CONTROL] = 0x80;
    if (step.value("shift", false)) state[VK_SHIFT] = 0x80;
    if (step.value("alt", false)) state[VK_MENU] = 0x80;
    SetKeyboardState(state);
}

// The key message's lParam for one press: a repeat count of 1, the key's scan code, and the
// context code while Alt is down.
INT key_lparam(UINT key, bool alt) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    return static_cast<INT>(1u | (scan & 0xFFu) << 16 | (alt ? 1u << 29 : 0u));
}

std::wstring menu_text(HMENU menu, UINT position) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return text;
}

// The window that the system's shell reports a tray icon's use to: the tray's top-level hidden
// window, the only top-level window of that class.
constexpr const wchar_t* tray_window_class = L"VitrailHiddenWindow";
constexpr UINT tray_message = WM_APP + 2;

}  // namespace

// {"do": "key", "key": 116, "control": true}: the key goes down while the page has the focus.
void press_key(WebView& web_view, const Json& step) {
    const auto key = step.at("key").get<UINT>();
    const bool alt = step.value("alt", false);
    auto* args = new AcceleratorKeyArgs();
    args->kind = alt ? key_event_system_key_down : key_event_key_down;
    args->virtual_key = key;
    args->lparam = key_lparam(key, alt);
    hold_modifiers(step);
    std::size_t handlers = 0;
    if (Controller* controller = web_view.controller) {
        for (const ShellRef& handler : controller->key_handlers.handlers()) {
            ++handlers;
            invoke(handler, "AcceleratorKeyPressed handler", static_cast<void*>(controller),
                   static_cast<void*>(args));
        }
    }
    hold_modifiers(Json::object());
    record(Json{{"event", "AcceleratorKeyPressed"},
                {"key", key},
                {"handlers", handlers},
                {"handled", args->handled != FALSE}});
    release(args);
    advance();
}

// {"do": "menu_command", "path": [0, 1]}: the item at that place of the window's menu bar (a
// submenu's position, then the item's) is chosen, as WM_COMMAND tells the window.
void choose_menu_command(WebView&, const Json& step) {
    HWND window = shell_window();
    HMENU menu = GetMenu(window);
    Json bar = Json::array();
    for (int at = 0; menu != nullptr && at < GetMenuItemCount(menu); ++at)
        bar.push_back(utf8(menu_text(menu, static_cast<UINT>(at))));
    const Json& path = step.at("path");
    for (std::size_t at = 0; menu != nullptr && at + 1 < path.size(); ++at)
        menu = GetSubMenu(menu, path[at].get<int>());
    const auto position = path.back().get<UINT>();
    const UINT command = menu != nullptr ? GetMenuItemID(menu, static_cast<int>(position)) : 0;
    record(Json{{"event", "menu command"},
                {"bar", bar},
                {"text", menu != nullptr ? utf8(menu_text(menu, position)) : ""},
                {"command", command}});
    if (command == 0 || command == UINT(-1)) {
        violation("the window's menu bar has no item at the scenario's place");
    } else {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
    advance();
}

// {"do": "context_menu", "position": 1}: once the context menu shows, its item at that position
// is chosen from the keyboard, as a user would; the scenario goes on after the choice.
void choose_in_context_menu(WebView&, const Json& step) {
    const int position = step.at("position").get<int>();
    auto attempts = std::make_shared<int>(200);
    auto look = std::make_shared<std::function<void()>>();
    *look = [attempts, look, position] {
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu == nullptr || !IsWindowVisible(menu)) {
            if (--*attempts > 0)
                after(50, *look);
            else
                violation("no context menu opened");
            return;
        }
        record(Json{{"event", "context menu"}, {"position", position}});
        // From no item chosen, the first Down chooses the first item.
        for (int down = 0; down <= position; ++down) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
        advance();
    };
    after(50, *look);
}

// {"do": "tray_use", "icon": 1, "message": 514, "x": 1800, "y": 1050}: the system's shell
// reports a use of the icon that the shell added under that id (NOTIFYICON_VERSION_4: the
// pointer's place in wParam, the use and the icon's id in lParam).
void use_tray_icon(WebView&, const Json& step) {
    HWND tray = FindWindowW(tray_window_class, nullptr);
    const auto use = step.at("message").get<UINT>();
    const auto icon = step.at("icon").get<UINT>();
    record(Json{{"event", "tray use"}, {"message", use}, {"tray_window", tray != nullptr}});
    if (tray == nullptr) {
        violation("the shell has no tray window");
    } else {
        PostMessageW(tray, tray_message,
                     MAKEWPARAM(step.at("x").get<int>(), step.at("y").get<int>()),
                     MAKELPARAM(use, icon));
    }
    advance();
}

}  // namespace test_runtime
