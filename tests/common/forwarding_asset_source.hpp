#pragma once
// An asset source that hands every call on to another one, for tests that watch one operation
// and leave the rest as they are.

#include <memory>
#include <string_view>
#include <utility>

#include "assets/asset_source.hpp"

namespace lumi::tests {

class ForwardingAssetSource : public assets::AssetSource {
public:
    explicit ForwardingAssetSource(std::unique_ptr<assets::AssetSource> inner)
        : inner_(std::move(inner)) {}

    void prepare_assets(assets::ApplicationHandle& application) override {
        inner_->prepare_assets(application);
    }
    assets::PageBytes get_asset(std::string_view key) const override {
        return inner_->get_asset(key);
    }
    std::unique_ptr<assets::AssetIterator> list_assets() const override {
        return inner_->list_assets();
    }
    std::unique_ptr<assets::ContentSecurityHashIterator> page_csp_hashes(
        std::string_view key) const override {
        return inner_->page_csp_hashes(key);
    }

private:
    std::unique_ptr<assets::AssetSource> inner_;
};

}  // namespace lumi::tests
