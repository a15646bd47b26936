/*
 * Keeps the resources that pages hold by id. entries_ maps each id to its owning web view and
 * object, and ids_ maps each web view to its objects' ids by address. The second map is what lets
 * add answer an existing id, and close and release_webview update both maps together.
 */
#include "shell/modules/resources/resource_table.hpp"
#include "shell/modules/message.hpp"

namespace vitrail::modules {

std::string_view resource_kind_text(ResourceKind kind) noexcept {
    switch (kind) {
        case ResourceKind::image:
            return "an image";
        case ResourceKind::menu:
            return "a menu";
        case ResourceKind::menu_item:
            return "a menu item";
        case ResourceKind::tray_icon:
            return "a tray icon";
    }
    // Reached only by a value outside the enumeration, since the switch names every kind.
    return "a resource";
}

std::string ResourceTable::wrong_kind(ResourceId id, ResourceKind is, std::string_view wanted) {
    return message("resource ", id, " is ", resource_kind_text(is), ", not ", wanted);
}

ResourceId ResourceTable::add(std::string_view webview, ResourceKind kind,
                              std::shared_ptr<void> object) {
    auto owner = ids_.find(webview);
    // A web view's map of ids is made on its first add and erased by close once it empties.
    if (owner == ids_.end()) owner = ids_.try_emplace(std::string(webview)).first;
    // The id offered is last_id_ + 1, and last_id_ moves only when the object is new: an object
    // added as 3 and added again answers 3 and uses up no id.
    auto [known, added] = owner->second.try_emplace(object.get(), last_id_ + 1);
    if (!added) return known->second;
    ++last_id_;
    entries_.emplace(last_id_, Entry{std::string(webview), Resource{kind, std::move(object)}});
    return last_id_;
}

std::expected<Resource, std::string> ResourceTable::find(std::string_view webview,
                                                         ResourceId id) const {
    auto entry = entries_.find(id);
    // Another web view's resource answers as one that does not exist: a page learns nothing of
    // what other pages hold.
    if (entry == entries_.end() || entry->second.webview != webview)
        return std::unexpected(message("resource ", id, " does not exist or has been closed"));
    return entry->second.resource;
}

std::vector<std::pair<ResourceId, std::shared_ptr<void>>> ResourceTable::all_of(
    std::string_view webview, ResourceKind kind) const {
    std::vector<std::pair<ResourceId, std::shared_ptr<void>>> found;
    for (const auto& [id, entry] : entries_)
        if (entry.webview == webview && entry.resource.kind == kind)
            found.emplace_back(id, entry.resource.object);
    return found;
}

std::expected<void, std::string> ResourceTable::close(std::string_view webview, ResourceId id) {
    if (auto found = find(webview, id); !found) return std::unexpected(std::move(found.error()));
    // find has just shown that the entry exists and belongs to `webview`, so ids_ has a map for
    // that web view and the extract finds its entry.
    auto entry = entries_.extract(id);
    auto owner = ids_.find(webview);
    owner->second.erase(entry.mapped().resource.object.get());
    // Dropping the emptied map keeps ids_ to web views that still hold something.
    if (owner->second.empty()) ids_.erase(owner);
    return {};
}

void ResourceTable::release_webview(std::string_view webview) {
    std::vector<std::shared_ptr<void>> released;
    std::erase_if(entries_, [&](auto& entry) {
        if (entry.second.webview != webview) return false;
        // Moved out rather than destroyed here, while the map is still being changed.
        released.push_back(std::move(entry.second.resource.object));
        return true;
    });
    if (auto owner = ids_.find(webview); owner != ids_.end()) ids_.erase(owner);
    // The objects go once the table is whole again, so that a teardown that reaches back into
    // the shell (a tray icon's) finds it consistent.
    released.clear();
}

}  // namespace vitrail::modules
