#include "shell/backends/win32/host/win32_tray.hpp"

#include <windowsx.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "runtime/win32/wide_text.hpp"
#include "shell/backends/win32/system_function.hpp"
#include "shell/main_thread.hpp"

namespace vitrail::win32 {
namespace {

using host::ButtonState;
using host::PointerButton;
using host::TrayUseKind;

// How often the pointer is looked for while it is over an icon: the shell says when it moves
// over an icon, never when it leaves.
constexpr UINT pointer_check_milliseconds = 100;

struct ButtonMessage {
    UINT message;
    TrayUseKind kind;
    PointerButton button;
    ButtonState state;
};

constexpr ButtonMessage button_messages[] = {
    {WM_LBUTTONDOWN, TrayUseKind::click, PointerButton::left, ButtonState::down},
    {WM_LBUTTONUP, TrayUseKind::click, PointerButton::left, ButtonState::up},
    {WM_LBUTTONDBLCLK, TrayUseKind::double_click, PointerButton::left, ButtonState::up},
    {WM_RBUTTONDOWN, TrayUseKind::click, PointerButton::right, ButtonState::down},
    {WM_RBUTTONUP, TrayUseKind::click, PointerButton::right, ButtonState::up},
    {WM_RBUTTONDBLCLK, TrayUseKind::double_click, PointerButton::right, ButtonState::up},
    {WM_MBUTTONDOWN, TrayUseKind::click, PointerButton::middle, ButtonState::down},
    {WM_MBUTTONUP, TrayUseKind::click, PointerButton::middle, ButtonState::up},
    {WM_MBUTTONDBLCLK, TrayUseKind::double_click, PointerButton::middle, ButtonState::up},
};

// The tooltip as the shell takes it: at most 127 UTF-16 units, never half a surrogate pair.
std::wstring tooltip_text(std::string_view tooltip) {
    std::wstring text = lumi::rt::win32::utf8_to_utf16(tooltip);
    constexpr std::size_t room = ARRAYSIZE(NOTIFYICONDATAW{}.szTip) - 1;
    if (text.size() > room) text.resize(IS_HIGH_SURROGATE(text[room - 1]) ? room - 1 : room);
    return text;
}

// The icon's place in the notification area, where the system tells it (Windows 7 on).
std::optional<RECT> icon_rect(HWND window, UINT id) {
    using GetRect = HRESULT(WINAPI*)(const NOTIFYICONIDENTIFIER*, RECT*);
    static const auto get_rect =
        system_function<GetRect>(L"shell32.dll", "Shell_NotifyIconGetRect");
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uID = id;
    RECT rect{};
    if (get_rect == nullptr || FAILED(get_rect(&icon, &rect))) return std::nullopt;
    return rect;
}

}  // namespace

class Win32TrayIcon final : public host::TrayIcon {
public:
    Win32TrayIcon(Win32Tray& tray, UINT id, host::TrayIconName name)
        : tray_(tray), id_(id), name_(std::move(name)) {
        tray_.icons_.emplace(id_, this);
        add();
    }
    ~Win32TrayIcon() override {
        expect_main_thread();
        remove();
        tray_.icons_.erase(id_);
    }
    Win32TrayIcon(const Win32TrayIcon&) = delete;
    Win32TrayIcon& operator=(const Win32TrayIcon&) = delete;

    bool shown() const override {
        expect_main_thread();
        return added_;
    }

    std::expected<void, std::string> set_icon(const host::Image* icon) override {
        expect_main_thread();
        if (icon == nullptr) {
            picture_.reset();
        } else {
            OwnedIcon picture = square_icon(*icon, GetSystemMetrics(SM_CXSMICON));
            if (picture == nullptr) return std::unexpected("the image cannot be made into an icon");
            picture_ = std::move(picture);
        }
        update();
        return {};
    }

    void set_menu(std::shared_ptr<host::MenuNode> menu) override {
        expect_main_thread();
        menu_ = std::move(menu);
    }

    void set_tooltip(std::string_view tooltip) override {
        expect_main_thread();
        tooltip_ = tooltip_text(tooltip);
        update();
    }

    // The notification area shows no text beside its icons.
    void set_title(std::string_view) override { expect_main_thread(); }

    void set_visible(bool visible) override {
        expect_main_thread();
        visible_ = visible;
        if (visible)
            add();
        else
            remove();
    }

    void set_menu_on_left_click(bool open) override {
        expect_main_thread();
        menu_on_left_click_ = open;
    }

    // The picture is handed over in memory and no file is written; the directory is checked as
    // where pictures are files, so that a page learns the same of it on every system.
    std::expected<void, std::string> set_temp_dir(std::string_view path) override {
        expect_main_thread();
        if (path.empty()) return {};
        const std::filesystem::path directory(
            std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
        std::error_code error;
        if (!directory.is_absolute() || !std::filesystem::is_directory(directory, error))
            return std::unexpected(
                "the tray icon directory must be the absolute path of an existing directory");
        return {};
    }

    // What the shell reports of the icon: `event` at `at`, in physical pixels of the desktop.
    void used(UINT event, POINT at) {
        for (const ButtonMessage& button : button_messages)
            if (button.message == event)
                return report({button.kind, button.button, button.state}, at);
        if (event == WM_MOUSEMOVE) return moved(at);
        // The secondary button, or the keyboard's menu key, asks for the icon's menu; the primary
        // button and the keyboard's Enter choose the icon.
        if (event == WM_CONTEXTMENU ||
            (menu_on_left_click_ && (event == NIN_SELECT || event == NIN_KEYSELECT)))
            tray_.open_menu(menu_, at);  // last: the icon may go while its menu is open
    }

    // The pointer checked while it is over the icon: it left when it stands elsewhere.
    void check_pointer() {
        POINT cursor{};
        GetCursorPos(&cursor);
        bool over = false;
        if (std::optional<RECT> rect = icon_rect(tray_.window(), id_))
            over = PtInRect(&*rect, cursor) != FALSE;
        else  // where the system does not tell the icon's place: it moved away and said nothing
            over = moved_ || (cursor.x == last_move_.x && cursor.y == last_move_.y);
        moved_ = false;
        if (over) return;
        stop_watching();
        report({.kind = TrayUseKind::leave}, cursor);
    }

    // Explorer started again with an empty notification area.
    void add_again() {
        added_ = false;
        add();
    }

    void remove() {
        stop_watching();
        if (!added_) return;
        NOTIFYICONDATAW data = description();
        tray_.notify_(NIM_DELETE, &data);
        added_ = false;
    }

private:
    NOTIFYICONDATAW description() const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = tray_.window();
        data.uID = id_;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
        data.uCallbackMessage = Win32Tray::callback_message;
        data.hIcon = picture_.get();
        std::ranges::copy(tooltip_, data.szTip);
        data.uVersion = NOTIFYICON_VERSION_4;
        return data;
    }

    void add() {
        if (!visible_ || tray_.ending_) return;
        NOTIFYICONDATAW data = description();
        added_ = tray_.notify_(NIM_ADD, &data) != FALSE;
        // Version 4: the icon's id and the pointer's place come with every message.
        if (added_) tray_.notify_(NIM_SETVERSION, &data);
    }

    // The shell shows the icon as it is now; one it lost is added again.
    void update() {
        if (!added_) return add();
        NOTIFYICONDATAW data = description();
        if (tray_.notify_(NIM_MODIFY, &data) == FALSE) add_again();
    }

    void moved(POINT at) {
        moved_ = true;
        last_move_ = at;
        if (pointer_over_) return report({.kind = TrayUseKind::move}, at);
        pointer_over_ = true;
        SetTimer(tray_.window(), id_, pointer_check_milliseconds, nullptr);
        report({.kind = TrayUseKind::enter}, at);
    }

    void stop_watching() {
        if (!pointer_over_) return;
        pointer_over_ = false;
        KillTimer(tray_.window(), id_);
    }

    void report(host::TrayUse use, POINT at) {
        use.position = {at.x, at.y};
        tray_.activity_.icon_used(name_, use);
    }

    Win32Tray& tray_;
    UINT id_;
    host::TrayIconName name_;
    OwnedIcon picture_{};
    std::wstring tooltip_{};
    std::shared_ptr<host::MenuNode> menu_{};
    bool visible_ = true;
    bool added_ = false;
    bool menu_on_left_click_ = true;
    bool pointer_over_ = false;
    bool moved_ = false;  // since the pointer was last checked
    POINT last_move_{};
};

Win32Tray::Win32Tray(NativeMenus& menus, host::TrayActivity& activity, Notify notify)
    : menus_(menus),
      activity_(activity),
      notify_(notify),
      taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")),
      window_(HiddenWindow::Kind::top_level, [this](UINT message, WPARAM wparam, LPARAM lparam) {
          return on_message(message, wparam, lparam);
      }) {
    // An elevated process hears Explorer's broadcast only when it lets it through (Windows 7 on).
    using Filter = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    if (const auto allow = system_function<Filter>(L"user32.dll", "ChangeWindowMessageFilterEx");
        allow != nullptr && window() != nullptr && taskbar_created_ != 0)
        allow(window(), taskbar_created_, MSGFLT_ALLOW, nullptr);
}

std::unique_ptr<host::TrayIcon> Win32Tray::create(host::TrayIconName name) {
    expect_main_thread();
    return std::make_unique<Win32TrayIcon>(*this, next_id(), std::move(name));
}

void Win32Tray::remove_icons() {
    ending_ = true;
    for (auto& [id, icon] : icons_) icon->remove();
}

std::optional<LRESULT> Win32Tray::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == callback_message) {
        // Version 4: the event and the icon's id in `lparam`, the pointer's place in `wparam`.
        if (const auto found = icons_.find(HIWORD(lparam)); found != icons_.end())
            found->second->used(LOWORD(lparam), POINT{GET_X_LPARAM(wparam), GET_Y_LPARAM(wparam)});
        return 0;
    }
    if (message == WM_TIMER) {
        if (const auto found = icons_.find(static_cast<UINT>(wparam)); found != icons_.end())
            found->second->check_pointer();
        return 0;
    }
    if (message == taskbar_created_ && taskbar_created_ != 0) {
        for (auto& [id, icon] : icons_) icon->add_again();
        return 0;
    }
    return std::nullopt;
}

// The icon's menu at the pointer, open until the user chooses or dismisses it.
// `menu` is a share of its own: the icon, and the share it holds, may go while the menu is open.
void Win32Tray::open_menu(std::shared_ptr<host::MenuNode> menu, POINT at) {
    if (!menu) return;
    HMENU native = menus_.make(std::move(menu), "", false);
    if (native == nullptr) return;
    // A menu closes on a click elsewhere only while its window is the foreground one; the
    // message after it lets the next click open the menu again at once.
    SetForegroundWindow(window());
    const UINT align = GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0 ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    const auto command = static_cast<UINT>(TrackPopupMenuEx(
        native, TPM_RETURNCMD | TPM_RIGHTBUTTON | align, at.x, at.y, window(), nullptr));
    PostMessageW(window(), WM_NULL, 0, 0);
    if (command != 0) menus_.activate(command);
    menus_.release(native);
}

// Ids go in the 16 bits that the shell's messages keep for them.
UINT Win32Tray::next_id() {
    for (UINT tried = 0; tried < 0xFFFF; ++tried) {
        const UINT id = next_id_;
        next_id_ = next_id_ == 0xFFFF ? 1 : next_id_ + 1;
        if (!icons_.contains(id)) return id;
    }
    return 0;
}

}  // namespace vitrail::win32
