#include "support/siphash/siphash.hpp"

#include <gtest/gtest.h>

namespace lumi::siphash {
namespace {

TEST(SipHash13, PageKeyUnderTheTableKey) {
    const Hash128 h = siphash13_128({0, 0xe207de9eb6020399ULL}, bytes_of("/index.html"));
    EXPECT_EQ(h.h1, 0x67e90f015ba0187fULL);
    EXPECT_EQ(h.h2, 0x8e34b778be836062ULL);
}

}  // namespace
}  // namespace lumi::siphash
