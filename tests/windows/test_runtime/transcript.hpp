#pragma once
// The transcript: one JSON object a line for every call the shell makes, every event the runtime
// raises and every rule the shell broke, in the file that LUMIDRAFT_TEST_RUNTIME_LOG names.

#include <windows.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace test_runtime {

using Json = nlohmann::ordered_json;

void record(Json line);

// A rule of the real runtime that the shell broke; the harness fails on every one.
void violation(std::string text);

std::string utf8(std::wstring_view text);
std::string utf8(LPCWSTR text);  // "" for null
std::wstring wide(std::string_view text);

}  // namespace test_runtime
