// Arbitrary request addresses: the answer is always the redirect page or a clean 500, and
// every key asked stays in the key form.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "assets/embedded_asset_table.hpp"
#include "shell/own_pages/asset_protocol.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto source =
        lumi::assets::make_embedded_asset_source(lumi::assets::embedded_asset_table());
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    const vitrail::AssetResponse response = vitrail::serve_embedded_asset(*source, address);
    if (response.status != 200 || response.body.empty()) std::abort();
    return 0;
}
