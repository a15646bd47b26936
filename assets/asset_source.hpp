#pragma once
// The interface through which the shell reads the application's own pages, and the source
// over an embedded asset table.
//
// Thread safety: no operation but prepare_assets changes a source, and every const operation
// may run on any number of threads at once without a lock. An iterator belongs to the thread
// that asked for it, lends from the source and must not outlive it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "assets/asset_table.hpp"

namespace lumi::assets {

// The running application, as the shell hands it to prepare_assets. The shell defines it; to the
// asset layer it is a handle to pass on, never looked into.
struct ApplicationHandle;

using LentBytes = std::span<const std::uint8_t>;
using OwnedBytes = std::vector<std::uint8_t>;

// What get_asset answers: nothing, bytes lent by the source (valid while it lives), or a
// buffer handed over to the caller.
class PageBytes {
public:
    PageBytes() = default;  // nothing
    static PageBytes lent(LentBytes bytes) { return PageBytes(Form(bytes)); }
    static PageBytes owned(OwnedBytes bytes) { return PageBytes(Form(std::move(bytes))); }

    bool is_nothing() const noexcept { return std::holds_alternative<std::monostate>(form_); }
    bool is_lent() const noexcept { return std::holds_alternative<LentBytes>(form_); }
    bool is_owned() const noexcept { return std::holds_alternative<OwnedBytes>(form_); }
    explicit operator bool() const noexcept { return !is_nothing(); }

    // The bytes in either form; empty for nothing.
    std::span<const std::uint8_t> bytes() const noexcept;
    // A buffer of the caller's own: an owned buffer is moved out, lent bytes are copied.
    OwnedBytes take() &&;

private:
    using Form = std::variant<std::monostate, LentBytes, OwnedBytes>;
    explicit PageBytes(Form form) : form_(std::move(form)) {}
    Form form_;
};

// One item of a listing: the path and the body as stored, both lent by the source.
struct AssetItem {
    std::string_view path;
    LentBytes body;
};

// Walks the entries of a table in their stored order; stays at its end once there.
class AssetIterator {
public:
    explicit AssetIterator(std::span<const AssetEntry> entries) noexcept
        : current_(entries.data()), end_(entries.data() + entries.size()) {}
    std::optional<AssetItem> next_asset_entry() noexcept;

private:
    const AssetEntry* current_;
    const AssetEntry* end_;
};

// Yields every global hash, then the page's own, each as often as it is listed: nothing is
// merged or sorted. Stays at its end once there.
class ContentSecurityHashIterator {
public:
    ContentSecurityHashIterator(
        std::span<const ContentSecurityHash> global_range,
        std::optional<std::span<const ContentSecurityHash>> page_list) noexcept
        : global_range_(global_range),
          page_range_(page_list.value_or(std::span<const ContentSecurityHash>{})) {}
    std::optional<ContentSecurityHash> next_content_security_hash() noexcept;

private:
    std::span<const ContentSecurityHash> global_range_;
    std::span<const ContentSecurityHash> page_range_;
};

class AssetSource {
public:
    virtual ~AssetSource() = default;  // the release operation
    // Called once per run on the main thread when the shell is set up.
    virtual void prepare_assets(ApplicationHandle& application) = 0;
    // The page's plain bytes for a key such as "/index.html", or nothing.
    virtual PageBytes get_asset(std::string_view key) const = 0;
    virtual std::unique_ptr<AssetIterator> list_assets() const = 0;
    virtual std::unique_ptr<ContentSecurityHashIterator> page_csp_hashes(
        std::string_view key) const = 0;
};

// A source over an unchanged copy of `table` (the constant data it points to is shared, not
// copied). Its get_asset decodes the whole stored body afresh into a new buffer on every call;
// a missing key allocates nothing, and a body that does not decode gives nothing.
std::unique_ptr<AssetSource> make_embedded_asset_source(EmbeddedAssetTable table);

}  // namespace lumi::assets
