/*
 * Reads the scenario file that an environment variable names, once on first use, and keeps the
 * parsed object for the whole process.
 */
#include <fstream>
#include <iterator>

#include "tests/windows/test_runtime/runtime.hpp"

namespace test_runtime {

// The file that LUMIDRAFT_TEST_RUNTIME_SCENARIO names: {"environment_result": "0x80004005",
// "controller_result": ..., "steps": [...]}; every part optional.
const Json& scenario() {
    static const Json read = [] {
        wchar_t path[MAX_PATH];
        const DWORD length =
            GetEnvironmentVariableW(L"LUMIDRAFT_TEST_RUNTIME_SCENARIO", path, MAX_PATH);
        // An unset variable, or a path of MAX_PATH characters or more, gives an empty scenario and
        // no violation.
        if (length == 0 || length >= MAX_PATH) return Json::object();
        std::ifstream file(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        // Parsing without exceptions: a malformed file comes back discarded instead of throwing,
        // and is reported below.
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            violation("the scenario file is not a JSON object");
            return Json::object();
        }
        return parsed;
    }();
    return read;
}

}  // namespace test_runtime
