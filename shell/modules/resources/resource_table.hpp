#pragma once
// The shell's resources that pages hold by number: images, menus, menu items and tray icons.
// Each belongs to the web view that made it; another web view cannot name it, and all of a web
// view's resources go when it does. Ids count up from 1 over the whole run and are never reused,
// so a stale id can never name a newer resource.

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vitrail::modules {

enum class ResourceKind { image, menu, menu_item, tray_icon };

// "an image", "a menu", ...: how error texts name a kind.
std::string_view resource_kind_text(ResourceKind kind) noexcept;

using ResourceId = std::uint32_t;

struct Resource {
    ResourceKind kind;
    std::shared_ptr<void> object;
};

class ResourceTable {
public:
    // Registers `object` for `webview`, or answers the id under which that web view holds the
    // same object already. The kind of an object never changes.
    ResourceId add(std::string_view webview, ResourceKind kind, std::shared_ptr<void> object);

    // The live resource `id` of `webview`, of any kind.
    std::expected<Resource, std::string> find(std::string_view webview, ResourceId id) const;

    // The live resource `id` of `webview` if it is of `kind`; the module that added it knows its
    // type.
    template <class T>
    std::expected<std::shared_ptr<T>, std::string> get(std::string_view webview, ResourceId id,
                                                       ResourceKind kind) const {
        auto found = find(webview, id);
        if (!found) return std::unexpected(std::move(found.error()));
        if (found->kind != kind)
            return std::unexpected(wrong_kind(id, found->kind, resource_kind_text(kind)));
        return std::static_pointer_cast<T>(std::move(found->object));
    }

    // Every live resource of `kind` that `webview` holds, in the order of their ids.
    std::vector<std::pair<ResourceId, std::shared_ptr<void>>> all_of(std::string_view webview,
                                                                     ResourceKind kind) const;

    // Releases one resource; what else holds its object (a menu holding an item) keeps it.
    std::expected<void, std::string> close(std::string_view webview, ResourceId id);

    // Releases every resource of a web view that goes away.
    void release_webview(std::string_view webview);

    // "resource 7 is a menu, not an image": the error of a resource of another kind than the
    // `wanted` one ("an image", or "a menu or menu item" for a command that takes either).
    static std::string wrong_kind(ResourceId id, ResourceKind is, std::string_view wanted);

private:
    struct Entry {
        std::string webview;
        Resource resource;
    };
    std::map<ResourceId, Entry> entries_;
    // The id that a web view holds each object under, so that the same item is not numbered
    // twice.
    std::map<std::string, std::map<const void*, ResourceId>, std::less<>> ids_;
    ResourceId last_id_ = 0;
};

}  // namespace vitrail::modules
