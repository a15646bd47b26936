// Decodes the stored body with Debian's brotli tool, a decoder independent of ours.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "assets/embedded_asset_table.hpp"
#include "tests/common/read_file.hpp"

namespace {

using lumi::tests::read_file;

// Writes the stored compressed body to a file in the build tree, decodes it with the brotli
// command-line tool through a pipe and expects the built page.
TEST(BrotliTool, DecodesTheStoredBodyToThePage) {
    const auto body = lumi::assets::embedded_asset_table().assets.entries[0].body;
    const std::string stored = std::string(LUMIDRAFT_BINARY_DIR) + "/tests/assets/index.html.br";
    {
        std::ofstream out(stored, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(body.data()),
                  static_cast<std::streamsize>(body.size()));
        ASSERT_TRUE(out.flush());
    }
    FILE* pipe = popen(("brotli --decompress --stdout '" + stored + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string decoded;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        decoded.append(buffer, n);
    // pclose returns 0 only when the tool exited successfully, after all of its output has been
    // read.
    ASSERT_EQ(pclose(pipe), 0);

    EXPECT_EQ(decoded, read_file(std::string(LUMIDRAFT_BINARY_DIR) + "/assets/dist/index.html"));
    // The source tree's copy is compared only when the build's host is this one.
    if (std::string_view(LUMIDRAFT_HOST) == "quorvane.example") {
        EXPECT_EQ(decoded, read_file(std::string(LUMIDRAFT_SOURCE_DIR) + "/dist/index.html"));
    }
}

}  // namespace
