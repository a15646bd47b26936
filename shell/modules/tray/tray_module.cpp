/*
 * Implements the tray command table: it creates tray icons as resources of the calling web view,
 * finds and removes them by a page-chosen id, and changes one setting at a time. Each icon is a
 * shared record that pairs its page id with the native icon made by the tray facet. The resource
 * table holds the record, and lookups by id scan the caller's tray-icon resources. Setting
 * commands go through `change`, which checks the facet and resolves "rid" before a per-setting
 * applier reads the remaining arguments and forwards them to the native icon.
 */
#include "shell/modules/tray/tray_module.hpp"

#include <algorithm>
#include <cstdint>

#include "context/catalogue/modules/tray.hpp"
#include "shell/modules/arguments.hpp"
#include "shell/modules/host/facets.hpp"
#include "shell/modules/host/tray.hpp"
#include "shell/modules/message.hpp"
#include "shell/modules/table_module.hpp"

namespace vitrail::modules {
namespace {

// Held by the resource table; `id` is unique among one web view's icons, which new_tray_icon
// enforces before adding.
struct TrayIconRecord {
    std::string id;
    std::unique_ptr<host::TrayIcon> native;
};

using Record = std::shared_ptr<TrayIconRecord>;

// The caller's tray icon with the page's `id`, if any.
std::optional<std::pair<ResourceId, Record>> with_id(const Call& call, std::string_view id) {
    // A linear scan of only the caller's tray-icon resources, so icons of other web views never
    // match; ids are kept unique per web view, so the first match is the only one.
    for (auto& [rid, object] :
         call.resources.all_of(call.caller.webview_label, ResourceKind::tray_icon)) {
        // The only tray-icon resources this file adds are TrayIconRecords, so the unchecked cast
        // relies on that.
        auto record = std::static_pointer_cast<TrayIconRecord>(object);
        if (record->id == id) return std::pair{rid, std::move(record)};
    }
    return std::nullopt;
}

// The tray icon of the argument "rid"; null with the problem recorded in `in`.
Record target(const Call& call, ArgumentReader& in) {
    return resource<TrayIconRecord>(in, "rid", call.resources, call.caller.webview_label,
                                    ResourceKind::tray_icon);
}

std::shared_ptr<host::Image> optional_image(const Call& call, ArgumentReader& in) {
    return optional_resource<host::Image>(in, "icon", call.resources, call.caller.webview_label,
                                          ResourceKind::image);
}

std::shared_ptr<host::MenuNode> optional_menu(const Call& call, ArgumentReader& in) {
    return optional_resource<host::MenuNode>(in, "menu", call.resources, call.caller.webview_label,
                                             ResourceKind::menu);
}

std::string generated_id() {
    // Counts across every web view for the whole run, so generated ids are never reused; e.g. the
    // third one made carries the number 3.
    static std::uint64_t made = 0;
    return message("tray-icon-", ++made);
}

Answer new_tray_icon(host::Facets& host, const Call& call) {
    // Checked before any argument is read, so a missing facet is reported ahead of bad arguments.
    if (host.tray == nullptr) return missing_facet("tray");
    ArgumentReader in(call.args);
    // An absent id and an empty id both lead to a generated one below.
    std::string id = in.optional_text("id").value_or("");
    auto icon = optional_image(call, in);
    auto menu = optional_menu(call, in);
    std::optional<std::string> tooltip = in.optional_text("tooltip");
    std::optional<std::string> title = in.optional_text("title");
    std::optional<std::string> temp_dir = in.optional_text("tempDirPath");
    // A setting of other platforms' trays: checked, and of no effect here.
    in.optional_flag("iconAsTemplate");
    std::optional<bool> menu_on_left_click = in.optional_flag("menuOnLeftClick");
    // Every argument is read before this single check, so all argument problems are known before
    // anything is created.
    if (in.error()) return in.failure();
    if (id.empty()) {
        // The made-up ids count across the run, so the page may have taken the next one itself.
        do id = generated_id();
        while (with_id(call, id));
    } else if (with_id(call, id)) {
        // A page-chosen id that is taken is refused, never replaced.
        return std::unexpected(message("a tray icon with the id '", id, "' exists already"));
    }

    auto record = std::make_shared<TrayIconRecord>(
        TrayIconRecord{id, host.tray->create({std::string(call.caller.webview_label), id})});
    host::TrayIcon& native = *record->native;
    // A failing set_temp_dir or set_icon returns before the resource is added, so the record and
    // its native icon are destroyed here and the page gets no rid.
    if (temp_dir)
        if (auto set = native.set_temp_dir(*temp_dir); !set)
            return std::unexpected(std::move(set.error()));
    if (icon)
        if (auto set = native.set_icon(icon.get()); !set)
            return std::unexpected(std::move(set.error()));
    if (menu) native.set_menu(menu);
    if (tooltip) native.set_tooltip(*tooltip);
    if (title) native.set_title(*title);
    if (menu_on_left_click) native.set_menu_on_left_click(*menu_on_left_click);
    // Read back after all settings, because an icon exists even where no tray host shows it;
    // `shown` tells the page which case it is in.
    bool shown = native.shown();
    // Added last, so only a fully set-up icon becomes a resource.
    ResourceId rid = call.resources.add(call.caller.webview_label, ResourceKind::tray_icon, record);
    return nlohmann::json{{"rid", rid}, {"id", id}, {"shown", shown}};
}

Answer get_by_id(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    std::string id = in.text("id");
    if (in.error()) return in.failure();
    auto found = with_id(call, id);
    // An unknown id answers null here, whereas remove_by_id treats it as an error.
    if (!found) return nullptr;
    // The resource id is the handle that the setting commands take as "rid".
    return found->first;
}

Answer remove_by_id(host::Facets&, const Call& call) {
    ArgumentReader in(call.args);
    std::string id = in.text("id");
    if (in.error()) return in.failure();
    auto found = with_id(call, id);
    if (!found) return std::unexpected(message("no tray icon has the id '", id, "'"));
    // Closing drops the table's reference to the record, and with it the record's ownership of the
    // native icon.
    return answer_of(call.resources.close(call.caller.webview_label, found->first));
}

// The commands that change one setting: each reads the tray icon, then its own arguments, and
// hands them to the native icon.
template <auto apply>
Answer change(host::Facets& host, const Call& call) {
    // Every setting command needs the tray facet, even for an icon that already exists.
    if (host.tray == nullptr) return missing_facet("tray");
    ArgumentReader in(call.args);
    // `target` returns null only with the problem recorded in `in`. Each applier reads its own
    // arguments and checks in.error() before touching the record.
    Record record = target(call, in);
    return apply(host, call, in, record);
}

// `as_template` is a setting of other platforms' trays: checked, and of no effect here.
template <bool as_template>
Answer apply_icon(host::Facets&, const Call& call, ArgumentReader& in, const Record& record) {
    auto icon = optional_image(call, in);
    // Read only for set_icon_with_as_template, through `flag` rather than `optional_flag`; its
    // value is discarded.
    if constexpr (as_template) in.flag("asTemplate");
    if (in.error()) return in.failure();
    return answer_of(record->native->set_icon(icon.get()));
}

Answer apply_menu(host::Facets&, const Call& call, ArgumentReader& in, const Record& record) {
    auto menu = optional_menu(call, in);
    if (in.error()) return in.failure();
    // An absent "menu" hands set_menu a null pointer.
    record->native->set_menu(std::move(menu));
    return nullptr;
}

template <const std::string_view& argument, auto setter>
Answer apply_text(host::Facets&, const Call&, ArgumentReader& in, const Record& record) {
    // An absent text is sent as the empty string rather than leaving the setting unchanged.
    std::string text = in.optional_text(argument).value_or("");
    if (in.error()) return in.failure();
    ((*record->native).*setter)(text);
    return nullptr;
}

template <const std::string_view& argument, auto setter>
Answer apply_flag(host::Facets&, const Call&, ArgumentReader& in, const Record& record) {
    bool flag = in.flag(argument);
    if (in.error()) return in.failure();
    ((*record->native).*setter)(flag);
    return nullptr;
}

Answer apply_temp_dir(host::Facets&, const Call&, ArgumentReader& in, const Record& record) {
    // An absent path is passed as the empty string; a failure from set_temp_dir becomes the
    // answer's error.
    std::string path = in.optional_text("path").value_or("");
    if (in.error()) return in.failure();
    return answer_of(record->native->set_temp_dir(path));
}

// Settings that only other platforms' trays have: the arguments are checked, and nothing changes.
template <const std::string_view& argument>
Answer apply_nothing(host::Facets&, const Call&, ArgumentReader& in, const Record&) {
    // Read only so that a malformed value is still rejected; the value itself is discarded.
    in.flag(argument);
    if (in.error()) return in.failure();
    return nullptr;
}

// These have static storage because they are bound to template parameters of type const
// std::string_view&; each names the argument that an applier reads.
constexpr std::string_view as_template = "asTemplate";
constexpr std::string_view show = "show";
constexpr std::string_view visible = "visible";
constexpr std::string_view title = "title";
constexpr std::string_view tooltip = "tooltip";

// The setting entries are change<> instantiations that pair the rid lookup with one applier and,
// for text and flags, a TrayIcon member function pointer.
constexpr Command<> commands[] = {
    {"get_by_id", get_by_id},
    {"new", new_tray_icon},
    {"remove_by_id", remove_by_id},
    {"set_icon", change<apply_icon<false>>},
    {"set_icon_as_template", change<apply_nothing<as_template>>},
    {"set_icon_with_as_template", change<apply_icon<true>>},
    {"set_menu", change<apply_menu>},
    {"set_show_menu_on_left_click",
     change<apply_flag<show, &host::TrayIcon::set_menu_on_left_click>>},
    {"set_temp_dir_path", change<apply_temp_dir>},
    {"set_title", change<apply_text<title, &host::TrayIcon::set_title>>},
    {"set_tooltip", change<apply_text<tooltip, &host::TrayIcon::set_tooltip>>},
    {"set_visible", change<apply_flag<visible, &host::TrayIcon::set_visible>>},
};

}  // namespace

std::unique_ptr<Module> make_tray_module() {
    // No Needs are passed, so each command that uses the tray facet checks it itself, while
    // get_by_id and remove_by_id work without it.
    return std::make_unique<TableModule<>>(lumi::context::modules::tray::name, commands);
}

}  // namespace vitrail::modules
