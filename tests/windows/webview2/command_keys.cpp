// The command keys that the application's pages may call, one a line: the scenarios call each of
// them from frames that must be refused.

#include <cstdio>

#include "context/authority/command_keys.hpp"

int main() {
    for (const std::string_view key : lumi::context::allowed_command_keys()) {
        std::printf("%.*s\n", static_cast<int>(key.size()), key.data());
    }
    return 0;
}
