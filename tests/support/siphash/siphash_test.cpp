/*
 * Checks the SipHash functions against reference test vectors read from a JSON file, and against
 * one fixed SipHash-1-3 result. from_hex turns hex strings into bytes, and le64 turns bytes into
 * little-endian 64-bit words, the form in which keys and tags are compared. The ReferenceVectors
 * fixture loads the key and builds the 64-byte message whose prefixes are hashed.
 */
#include "support/siphash/siphash.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lumi::siphash {
namespace {

std::uint64_t le64(const std::vector<std::byte>& bytes, std::size_t at) {
    std::uint64_t word = 0;
    // Reading from the highest index down makes bytes[at] the low byte, so bytes 00 01 .. 07 give
    // 0x0706050403020100.
    for (std::size_t i = 8; i-- > 0;)
        word = (word << 8) | std::to_integer<std::uint64_t>(bytes[at + i]);
    return word;
}

std::vector<std::byte> from_hex(const std::string& hex) {
    std::vector<std::byte> out;
    // The hex digits are read in pairs, and a trailing odd digit is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::byte>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The reference vectors: key 00..0f, message i the first i bytes of 00 01 02 ..., each tag as
// the bytes the reference prints (words in little-endian order).
class ReferenceVectors : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(LUMIDRAFT_TESTDATA_DIR) + "/siphash/vectors.json");
        ASSERT_TRUE(in);
        data_ = nlohmann::json::parse(in);
        const auto key = from_hex(data_.at("key").get<std::string>());
        ASSERT_EQ(key.size(), 16u);
        key_ = {le64(key, 0), le64(key, 8)};
        for (int i = 0; i < 64; ++i) message_.push_back(static_cast<std::byte>(i));
    }
    std::span<const std::byte> message(std::size_t length) const {
        return std::span(message_).first(length);
    }

    nlohmann::json data_;
    Key key_;
    std::vector<std::byte> message_;
};

TEST_F(ReferenceVectors, SipHash24With64BitOutput) {
    const auto& tags = data_.at("siphash24_64");
    ASSERT_EQ(tags.size(), 64u);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const auto tag = from_hex(tags[i].get<std::string>());
        EXPECT_EQ(siphash24_64(key_, message(i)), le64(tag, 0)) << "message length " << i;
    }
}

TEST_F(ReferenceVectors, SipHash24With128BitOutput) {
    const auto& tags = data_.at("siphash24_128");
    ASSERT_EQ(tags.size(), 64u);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const auto tag = from_hex(tags[i].get<std::string>());
        // The 128-bit tag is read as two words: its first eight bytes give the first word and its
        // next eight give the second.
        EXPECT_EQ(siphash24_128(key_, message(i)), (Hash128{le64(tag, 0), le64(tag, 8)}))
            << "message length " << i;
    }
}

TEST(SipHash13, PageKeyUnderTheTableKey) {
    const Hash128 h = siphash13_128({0, 0xe207de9eb6020399ULL}, bytes_of("/index.html"));
    EXPECT_EQ(h.h1, 0x67e90f015ba0187fULL);
    EXPECT_EQ(h.h2, 0x8e34b778be836062ULL);
}

}  // namespace
}  // namespace lumi::siphash
