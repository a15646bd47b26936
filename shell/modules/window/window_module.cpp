/*
 * Serves the window commands: per-window readers, monitor queries, the cursor position, the window
 * list, and the maximize toggle. Most readers are one template, of_window, instantiated with a
 * small formatter that is often bound to a member pointer of WindowInfo. Each table entry
 * therefore picks a field and says how it becomes JSON. with_named_window resolves the optional
 * "label" before any formatter runs. Monitor answers are worked out here from the host's monitor
 * list with the monitors helpers.
 */
#include "shell/modules/window/window_module.hpp"

#include "context/catalogue/modules/window.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/geometry_json.hpp"
#include "shell/modules/host_lookup.hpp"
#include "shell/modules/table_module.hpp"
#include "shell/modules/window/monitors.hpp"

namespace vitrail::modules {
namespace {

using host::WindowInfo;

nlohmann::json monitor_or_null(const host::MonitorInfo* monitor) {
    // A default nlohmann::json is null, so a missing monitor answers JSON null rather than an
    // error.
    return monitor == nullptr ? nlohmann::json() : monitor_json(*monitor);
}

// {"label"?} -> what `form` reads of the window
template <auto form>
Answer of_window(host::Facets& host, const Call& call) {
    // The lambda captures nothing because `form` is a template argument; each table entry is a
    // distinct function.
    return with_named_window(host, call, [](host::Windows&, const WindowInfo& window) -> Answer {
        return form(window);
    });
}

template <bool WindowInfo::* flag>
nlohmann::json flag_of(const WindowInfo& window) {
    return window.*flag;
}

// {"x", "y", "scaleFactor"}
template <host::PhysicalPosition WindowInfo::* position>
nlohmann::json position_of(const WindowInfo& window) {
    // The window's own scale factor is sent alongside, so the page can convert physical pixels to
    // logical ones.
    return position_json(window.*position, window.scale_factor);
}

// {"width", "height", "scaleFactor"}
template <host::PhysicalSize WindowInfo::* size>
nlohmann::json size_of(const WindowInfo& window) {
    return size_json(window.*size, window.scale_factor);
}

nlohmann::json title_of(const WindowInfo& window) { return window.title; }
nlohmann::json scale_factor_of(const WindowInfo& window) { return window.scale_factor; }
nlohmann::json theme_of(const WindowInfo& window) { return theme_name(window.theme); }

// {"label"?} -> the monitor that holds most of the window, or null
Answer current_monitor(host::Facets& host, const Call& call) {
    return with_named_window(host, call,
                             [](host::Windows& windows, const WindowInfo& window) -> Answer {
                                 // The list is fetched on each call, and the chosen pointer refers
                                 // into this local copy, so it is turned into JSON before the list
                                 // goes out of scope.
                                 const auto monitors = windows.monitors();
                                 return monitor_or_null(monitor_of_window(monitors, window));
                             });
}

Answer primary_monitor(host::Facets& host, const Call&) {
    const auto monitors = host.windows->monitors();
    // Qualified because unqualified lookup would stop at this handler of the same name and never
    // reach the helper.
    return monitor_or_null(modules::primary_monitor(monitors));
}

// {"x", "y"} in physical pixels -> the monitor there, or null
Answer monitor_from_point(host::Facets& host, const Call& call) {
    ArgumentReader in(call.args);
    // Both coordinates are required; a point in no monitor's rectangle answers null.
    const double x = in.number("x");
    const double y = in.number("y");
    if (in.error()) return in.failure();
    const auto monitors = host.windows->monitors();
    return monitor_or_null(monitor_at(monitors, x, y));
}

Answer available_monitors(host::Facets& host, const Call&) {
    return monitors_json(host.windows->monitors());
}

// -> {"x", "y"} on the screen, in physical pixels
Answer cursor_position(host::Facets& host, const Call&) {
    const auto position = host.windows->cursor_position();
    // A display that cannot report the cursor gets an error, not null.
    if (!position) return std::unexpected("The display does not tell where the cursor is");
    return position_json(*position);
}

Answer get_all_windows(host::Facets& host, const Call&) {
    return nlohmann::json(host.windows->window_labels());
}

// {"label"?} -> null. Like a double click on a title bar: nothing happens to a window that may
// not be maximized.
Answer internal_toggle_maximize(host::Facets& host, const Call& call) {
    return with_named_window(host, call,
                             [](host::Windows& windows, const WindowInfo& window) -> Answer {
                                 // Both flags must allow it; otherwise the call still succeeds and
                                 // does nothing.
                                 if (window.is_resizable && window.is_maximizable) {
                                     windows.toggle_maximize(window.label);
                                 }
                                 return nullptr;
                             });
}

// Activities and scenes belong to mobile systems; a desktop window has neither.
Answer activity_name(host::Facets&, const Call&) {
    return std::unexpected("Windows have no activity name on this platform");
}
Answer scene_identifier(host::Facets&, const Call&) {
    return std::unexpected("Windows have no scene identifier on this platform");
}

constexpr Command<> commands[] = {
    {"activity_name", activity_name},
    {"available_monitors", available_monitors},
    {"current_monitor", current_monitor},
    {"cursor_position", cursor_position},
    {"get_all_windows", get_all_windows},
    {"inner_position", of_window<position_of<&WindowInfo::inner_position>>},
    {"inner_size", of_window<size_of<&WindowInfo::inner_size>>},
    {"internal_toggle_maximize", internal_toggle_maximize},
    {"is_always_on_top", of_window<flag_of<&WindowInfo::is_always_on_top>>},
    {"is_closable", of_window<flag_of<&WindowInfo::is_closable>>},
    {"is_decorated", of_window<flag_of<&WindowInfo::is_decorated>>},
    {"is_enabled", of_window<flag_of<&WindowInfo::is_enabled>>},
    {"is_focused", of_window<flag_of<&WindowInfo::is_focused>>},
    {"is_fullscreen", of_window<flag_of<&WindowInfo::is_fullscreen>>},
    {"is_maximizable", of_window<flag_of<&WindowInfo::is_maximizable>>},
    {"is_maximized", of_window<flag_of<&WindowInfo::is_maximized>>},
    {"is_minimizable", of_window<flag_of<&WindowInfo::is_minimizable>>},
    {"is_minimized", of_window<flag_of<&WindowInfo::is_minimized>>},
    {"is_resizable", of_window<flag_of<&WindowInfo::is_resizable>>},
    {"is_visible", of_window<flag_of<&WindowInfo::is_visible>>},
    {"monitor_from_point", monitor_from_point},
    {"outer_position", of_window<position_of<&WindowInfo::outer_position>>},
    {"outer_size", of_window<size_of<&WindowInfo::outer_size>>},
    {"primary_monitor", primary_monitor},
    {"scale_factor", of_window<scale_factor_of>},
    {"scene_identifier", scene_identifier},
    {"theme", of_window<theme_of>},
    {"title", of_window<title_of>},
};

}  // namespace

std::unique_ptr<Module> make_window_module() {
    // The windows facet is declared as needed, and the handlers use host.windows without a null
    // check.
    return std::make_unique<TableModule<>>(lumi::context::modules::window::name, commands,
                                           Needs{.windows = true});
}

}  // namespace vitrail::modules
