/*
 * Decodes one stored Brotli body into a growing buffer. It drives the library's streaming decoder
 * without an output buffer of its own, and takes whatever the decoder has produced after every
 * round.
 */
#include "assets/brotli_stream.hpp"

#include <brotli/decode.h>

#include <memory>

namespace lumi::assets {
namespace {

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const noexcept {
        BrotliDecoderDestroyInstance(state);
    }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_brotli_stream(
    std::span<const std::uint8_t> stored) {
    // The deleter destroys the decoder on every return path, including the failure returns.
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return std::nullopt;

    std::vector<std::uint8_t> plain;
    plain.reserve(stored.size());
    std::size_t available_in = stored.size();
    const std::uint8_t* next_in = stored.data();
    for (;;) {
        // A zero output size with null output pointers makes the decoder keep what it produces
        // inside itself, to be taken just below.
        std::size_t available_out = 0;
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, nullptr, nullptr);
        // The decoder keeps its output until it is taken; take all of it each round.
        std::size_t produced = 0;
        const std::uint8_t* out = BrotliDecoderTakeOutput(decoder.get(), &produced);
        plain.insert(plain.end(), out, out + produced);
        switch (result) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                return plain;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
                continue;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:  // every stored byte was given
            case BROTLI_DECODER_RESULT_ERROR:
                return std::nullopt;
        }
        // Reached only for a result other than the four listed.
        return std::nullopt;
    }
}

}  // namespace lumi::assets
