#include "shell/modules/window/window_module.hpp"

#include <array>

#include "context/catalogue/modules/window.hpp"
#include "shell/modules/command_table.hpp"
#include "shell/modules/geometry_json.hpp"
#include "shell/modules/host_lookup.hpp"
#include "shell/modules/window/monitors.hpp"

namespace vitrail::modules {
namespace {

using host::WindowInfo;

nlohmann::json monitor_or_null(const host::MonitorInfo* monitor) {
    return monitor == nullptr ? nlohmann::json() : monitor_json(*monitor);
}

class WindowModule final : public TableModule<WindowModule> {
public:
    std::string_view name() const noexcept override { return lumi::context::modules::window::name; }

    // {"label"?} -> the flag
    template <bool WindowInfo::*flag>
    Answer window_flag(Host& host, const Call& call) {
        return with_named_window(host, call,
                                 [](host::Windows&, const WindowInfo& window) -> Answer {
                                     return nlohmann::json(window.*flag);
                                 });
    }

    // {"label"?} -> {"x", "y", "scaleFactor"}
    template <host::PhysicalPosition WindowInfo::*position>
    Answer window_position(Host& host, const Call& call) {
        return with_named_window(host, call,
                                 [](host::Windows&, const WindowInfo& window) -> Answer {
                                     return position_json(window.*position, window.scale_factor);
                                 });
    }

    // {"label"?} -> {"width", "height", "scaleFactor"}
    template <host::PhysicalSize WindowInfo::*size>
    Answer window_size(Host& host, const Call& call) {
        return with_named_window(host, call,
                                 [](host::Windows&, const WindowInfo& window) -> Answer {
                                     return size_json(window.*size, window.scale_factor);
                                 });
    }

    Answer title(Host& host, const Call& call) {
        return with_named_window(host, call,
                                 [](host::Windows&, const WindowInfo& window) -> Answer {
                                     return nlohmann::json(window.title);
                                 });
    }

    Answer scale_factor(Host& host, const Call& call) {
        return with_named_window(host, call,
                                 [](host::Windows&, const WindowInfo& window) -> Answer {
                                     return nlohmann::json(window.scale_factor);
                                 });
    }

    Answer theme(Host& host, const Call& call) {
        return with_named_window(host, call,
                                 [](host::Windows&, const WindowInfo& window) -> Answer {
                                     return nlohmann::json(theme_name(window.theme));
                                 });
    }

    // {"label"?} -> the monitor that holds most of the window, or null
    Answer current_monitor(Host& host, const Call& call) {
        return with_named_window(host, call,
                                 [](host::Windows& windows, const WindowInfo& window) -> Answer {
                                     const auto monitors = windows.monitors();
                                     return monitor_or_null(monitor_of_window(monitors, window));
                                 });
    }

    Answer primary_monitor(Host& host, const Call&) {
        return with_windows(host, [](host::Windows& windows) -> Answer {
            const auto monitors = windows.monitors();
            return monitor_or_null(modules::primary_monitor(monitors));
        });
    }

    // {"x", "y"} in physical pixels -> the monitor there, or null
    Answer monitor_from_point(Host& host, const Call& call) {
        return with_windows(host, [&call](host::Windows& windows) -> Answer {
            auto x = number_argument(call.args, "x");
            if (!x) return std::unexpected(std::move(x.error()));
            auto y = number_argument(call.args, "y");
            if (!y) return std::unexpected(std::move(y.error()));
            const auto monitors = windows.monitors();
            return monitor_or_null(monitor_at(monitors, *x, *y));
        });
    }

    Answer available_monitors(Host& host, const Call&) {
        return with_windows(host, [](host::Windows& windows) -> Answer {
            nlohmann::json list = nlohmann::json::array();
            for (const host::MonitorInfo& monitor : windows.monitors()) {
                list.push_back(monitor_json(monitor));
            }
            return list;
        });
    }

    // -> {"x", "y"} on the screen, in physical pixels
    Answer cursor_position(Host& host, const Call&) {
        return with_windows(host, [](host::Windows& windows) -> Answer {
            const auto position = windows.cursor_position();
            if (!position) return std::unexpected("The display does not tell where the cursor is");
            return position_json(*position);
        });
    }

    Answer get_all_windows(Host& host, const Call&) {
        return with_windows(host, [](host::Windows& windows) -> Answer {
            return nlohmann::json(windows.window_labels());
        });
    }

    // {"label"?} -> null. Like a double click on a title bar: nothing happens to a window that
    // may not be maximized.
    Answer internal_toggle_maximize(Host& host, const Call& call) {
        return with_named_window(host, call,
                                 [](host::Windows& windows, const WindowInfo& window) -> Answer {
                                     if (window.is_resizable && window.is_maximizable) {
                                         windows.toggle_maximize(window.label);
                                     }
                                     return nlohmann::json();
                                 });
    }

    // Activities and scenes belong to mobile systems; a desktop window has neither.
    Answer activity_name(Host&, const Call&) {
        return std::unexpected("Windows have no activity name on this platform");
    }
    Answer scene_identifier(Host&, const Call&) {
        return std::unexpected("Windows have no scene identifier on this platform");
    }

    static constexpr std::array<Command, 28> commands{{
        {"activity_name", &WindowModule::activity_name},
        {"available_monitors", &WindowModule::available_monitors},
        {"current_monitor", &WindowModule::current_monitor},
        {"cursor_position", &WindowModule::cursor_position},
        {"get_all_windows", &WindowModule::get_all_windows},
        {"inner_position", &WindowModule::window_position<&WindowInfo::inner_position>},
        {"inner_size", &WindowModule::window_size<&WindowInfo::inner_size>},
        {"internal_toggle_maximize", &WindowModule::internal_toggle_maximize},
        {"is_always_on_top", &WindowModule::window_flag<&WindowInfo::is_always_on_top>},
        {"is_closable", &WindowModule::window_flag<&WindowInfo::is_closable>},
        {"is_decorated", &WindowModule::window_flag<&WindowInfo::is_decorated>},
        {"is_enabled", &WindowModule::window_flag<&WindowInfo::is_enabled>},
        {"is_focused", &WindowModule::window_flag<&WindowInfo::is_focused>},
        {"is_fullscreen", &WindowModule::window_flag<&WindowInfo::is_fullscreen>},
        {"is_maximizable", &WindowModule::window_flag<&WindowInfo::is_maximizable>},
        {"is_maximized", &WindowModule::window_flag<&WindowInfo::is_maximized>},
        {"is_minimizable", &WindowModule::window_flag<&WindowInfo::is_minimizable>},
        {"is_minimized", &WindowModule::window_flag<&WindowInfo::is_minimized>},
        {"is_resizable", &WindowModule::window_flag<&WindowInfo::is_resizable>},
        {"is_visible", &WindowModule::window_flag<&WindowInfo::is_visible>},
        {"monitor_from_point", &WindowModule::monitor_from_point},
        {"outer_position", &WindowModule::window_position<&WindowInfo::outer_position>},
        {"outer_size", &WindowModule::window_size<&WindowInfo::outer_size>},
        {"primary_monitor", &WindowModule::primary_monitor},
        {"scale_factor", &WindowModule::scale_factor},
        {"scene_identifier", &WindowModule::scene_identifier},
        {"theme", &WindowModule::theme},
        {"title", &WindowModule::title},
    }};
};

}  // namespace

std::unique_ptr<Module> make_window_module() { return std::make_unique<WindowModule>(); }

}  // namespace vitrail::modules
