#include "assets/asset_source.hpp"
#include "assets/brotli_stream.hpp"

namespace lumi::assets {
namespace {

// The object is a copy of the table; it only reads constant data, so calls from several
// threads need no lock, and each call's decoder and buffer are its own.
class EmbeddedAssetSource final : public AssetSource {
public:
    explicit EmbeddedAssetSource(EmbeddedAssetTable table) noexcept : table_(table) {}

    void prepare_assets(ApplicationHandle&) override {}

    PageBytes get_asset(std::string_view key) const override {
        const AssetEntry* entry = find_perfect_hash_entry(table_.assets, key);
        if (entry == nullptr) return {};
        auto plain = decode_brotli_stream(entry->body);
        if (!plain) return {};
        return PageBytes::owned(std::move(*plain));
    }

    std::unique_ptr<AssetIterator> list_assets() const override {
        return std::make_unique<AssetIterator>(table_.assets.entries);
    }

    std::unique_ptr<ContentSecurityHashIterator> page_csp_hashes(
        std::string_view key) const override {
        std::optional<std::span<const ContentSecurityHash>> page_list;
        if (const PageHashEntry* entry = find_perfect_hash_entry(table_.page_hash_map, key)) {
            page_list = entry->hashes;
        }
        return std::make_unique<ContentSecurityHashIterator>(table_.global_csp_hashes, page_list);
    }

private:
    const EmbeddedAssetTable table_;
};

}  // namespace

std::unique_ptr<AssetSource> make_embedded_asset_source(EmbeddedAssetTable table) {
    return std::make_unique<EmbeddedAssetSource>(table);
}

}  // namespace lumi::assets
