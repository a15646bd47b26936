/*
 * Gives the menu tests hidden windows by label, a message pump like the backend's, and a way to
 * drive a context menu that the system runs modally. choose_in_next_menu stores a fresh hand in
 * file-level state and starts a thread timer. look_for_menu runs from inside the menu's own loop,
 * records the menu's rectangle into that hand, and then types the choice or ends the menu.
 */
#include "tests/windows/host/menu_test_support.hpp"

namespace vitrail::win32::tests {
namespace {

constexpr const wchar_t* window_class = L"VitrailMenusTestWindow";

// Every call to make calls this. After the first registration the class already exists and later
// calls fail, but the result is not checked.
void register_class() {
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    registered.lpfnWndProc = DefWindowProcW;
    registered.hInstance = GetModuleHandleW(nullptr);
    registered.lpszClassName = window_class;
    RegisterClassExW(&registered);
}

// The hand of the menu that is to open next; the timer that waits for it has no place for it.
std::shared_ptr<ContextMenuHand> waiting_hand;
std::optional<int> waiting_position;
UINT_PTR waiting_timer = 0;

// Polled every 20 ms until a visible window of the system's popup-menu class exists. The system
// dispatches timer messages inside its menu loop, so this runs while the menu blocks the caller.
void CALLBACK look_for_menu(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !IsWindowVisible(menu)) return;
    // Killing the timer first means each wait fills the hand and posts its keys only once.
    stop_choosing();
    RECT rect{};
    GetWindowRect(menu, &rect);
    waiting_hand->opened = rect;
    // Position 1, for example, posts Down twice to reach the second item, then Return chooses it.
    if (waiting_position) {
        // From no item chosen, the first Down chooses the first item.
        for (int step = 0; step <= *waiting_position; ++step)
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    } else {
        EndMenu();
    }
}

}  // namespace

// Only windows still alive are destroyed, since a test may already have closed one, as the
// close_window item does.
TestWindows::~TestWindows() {
    for (auto& [label, window] : windows_)
        if (IsWindow(window)) DestroyWindow(window);
}

HWND TestWindows::make(const std::string& label) {
    register_class();
    HWND window = CreateWindowExW(0, window_class, L"", WS_OVERLAPPEDWINDOW, 100, 100, 640, 480,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    windows_[label] = window;
    return window;
}

HWND TestWindows::window(std::string_view label) {
    auto found = windows_.find(label);
    // Unknown labels and destroyed windows both give nullptr, so a window closed by any means
    // reads as absent.
    return found != windows_.end() && IsWindow(found->second) ? found->second : nullptr;
}

std::vector<std::string> TestWindows::window_labels() {
    std::vector<std::string> labels;
    for (const auto& [label, window] : windows_)
        if (IsWindow(window)) labels.push_back(label);
    return labels;
}

std::shared_ptr<host::MenuNode> node(host::MenuNode fields) {
    return std::make_shared<host::MenuNode>(std::move(fields));
}

void pump(const std::function<bool(MSG&)>& translate) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (translate && translate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Sleeps until any message arrives or the time left runs out, instead of spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
        pump();
    }
    return true;
}

std::shared_ptr<ContextMenuHand> choose_in_next_menu(std::optional<int> position) {
    // Ends any earlier wait so that its timer cannot fire into the hand that replaces it.
    stop_choosing();
    waiting_hand = std::make_shared<ContextMenuHand>();
    waiting_position = position;
    waiting_timer = SetTimer(nullptr, 0, 20, look_for_menu);
    return waiting_hand;
}

void stop_choosing() {
    if (waiting_timer != 0) KillTimer(nullptr, waiting_timer);
    waiting_timer = 0;
}

}  // namespace vitrail::win32::tests
