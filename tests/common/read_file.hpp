#pragma once
// A file's bytes as a test compares them; a file that cannot be opened fails the test.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace lumi::tests {

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace lumi::tests
