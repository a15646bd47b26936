// The codec against the test vectors of RFC 4648 (section 10), every byte value through a round
// trip, and the texts that are not canonical base64.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/base64/base64.hpp"

namespace lumi::base64 {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// Each vector is checked both ways, so both encode and decode must produce the exact padded form.
TEST(Base64, RfcVectors) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(encode(bytes_of(plain)), encoded);
        EXPECT_EQ(decode(encoded), bytes_of(plain));
    }
}

TEST(Base64, EveryByteRoundTrips) {
    std::vector<std::uint8_t> all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
    // Lengths 256, 255 and 254 leave remainders 1, 0 and 2 modulo 3, so each padding form is
    // tested, and the full length carries every byte value.
    for (std::size_t length : {all.size(), all.size() - 1, all.size() - 2}) {
        const std::vector<std::uint8_t> part(all.begin(), all.begin() + length);
        EXPECT_EQ(decode(encode(part)), part);
    }
}

TEST(Base64, RefusesTextThatIsNotCanonical) {
    // The refused texts cover missing or extra padding, data after padding, a newline, the
    // URL-safe letters, a space, and Zh== and Zm9=, whose unused low bits are not zero.
    for (std::string_view text : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zg==", "Zm9v\n", "Zm-v",
                                  "Zm_v", "Zh==", "Zm9=", "Z m9v"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decode(text).has_value());
    }
}

}  // namespace
}  // namespace lumi::base64
