// Arbitrary stored bodies: get_asset decodes or gives nothing, and never reads past the body.

#include <brotli/decode.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "assets/asset_source.hpp"

namespace {

// A few bytes of Brotli can stand for gigabytes; the table only ever holds our own small pages,
// so the fuzzer skips streams whose plain form would exceed this rather than run out of memory.
constexpr std::size_t plain_budget = 8u << 20;

bool decodes_within_budget(const std::vector<std::uint8_t>& body) {
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    std::size_t available_in = body.size();
    const std::uint8_t* next_in = body.data();
    std::array<std::uint8_t, 1 << 16> chunk;
    std::size_t total = 0;
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT && total <= plain_budget) {
        std::size_t available_out = chunk.size();
        std::uint8_t* next_out = chunk.data();
        result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out,
                                               &next_out, nullptr);
        total += chunk.size() - available_out;
    }
    BrotliDecoderDestroyInstance(state);
    return total <= plain_budget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input, so that AddressSanitizer sees any read beyond it.
    const std::vector<std::uint8_t> body(data, data + size);
    if (!decodes_within_budget(body)) return 0;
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
