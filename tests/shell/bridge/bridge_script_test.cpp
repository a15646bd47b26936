// The script that the backend injects is bridge.js as it stands, in two halves.

#include <gtest/gtest.h>

#include "shell/bridge/bridge_script.hpp"
#include "tests/common/read_file.hpp"

namespace vitrail::bridge {
namespace {

TEST(BridgeScript, IsTheFileAsItStands) {
    const std::string file = lumi::tests::read_file(LUMIDRAFT_SOURCE_DIR "/shell/bridge/bridge.js");
    EXPECT_EQ(bridge_script_source, file);
    EXPECT_EQ(page_world_script(), file + "('page');\n");

    InvokeKey::Bytes bytes{};
    bytes.fill(0xab);
    std::string key;
    for (int i = 0; i < 32; ++i) key += "ab";
    EXPECT_EQ(isolated_world_script(InvokeKey(bytes)), file + "('relay', '" + key + "');\n");
}

}  // namespace
}  // namespace vitrail::bridge
