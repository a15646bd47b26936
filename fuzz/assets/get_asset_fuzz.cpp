// Arbitrary stored bodies: get_asset decodes or gives nothing, and never reads past the body.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "assets/asset_source.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input, so that AddressSanitizer sees any read beyond it.
    const std::vector<std::uint8_t> body(data, data + size);
    const std::array<lumi::assets::DisplacementPair, 1> pairs{{{0, 0}}};
    const std::array<lumi::assets::AssetEntry, 1> entries{{{"/index.html", body}}};
    const auto source = lumi::assets::make_embedded_asset_source(lumi::assets::EmbeddedAssetTable{
        .assets = {pairs, entries, 0xe207de9eb6020399ULL},
        .global_csp_hashes = {},
        .page_hash_map = {},
    });
    const lumi::assets::PageBytes page = source->get_asset("/index.html");
    if (page.is_lent()) std::abort();  // the embedded table always hands over a buffer
    if (!source->get_asset("/other").is_nothing()) std::abort();
    return 0;
}
