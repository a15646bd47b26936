// The command keys of the allowed-command table, derived once from the catalogue's module tables:
// for each default-group entry of a module, the command whose "allow-" permission it names.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "context/authority/command_keys.hpp"
#include "context/catalogue/module_tables.hpp"

namespace lumi::context {
namespace {

constexpr std::size_t key_count = [] {
    std::size_t count = 0;
    for (const ModuleTable& module : module_tables) count += module.default_group.size();
    return count;
}();

// A key's bytes in constant storage; the longest key here is 41 bytes.
struct KeyText {
    std::array<char, 48> bytes{};
    std::size_t size = 0;

    constexpr std::string_view view() const { return {bytes.data(), size}; }
    constexpr void append(std::string_view part) {
        // Does not compile (no constant value) when a key would not fit.
        if (size + part.size() > bytes.size()) throw "command key longer than its buffer";
        for (char c : part) bytes[size++] = c;
    }
};

constexpr std::array<KeyText, key_count> derive_key_texts() {
    std::array<KeyText, key_count> keys{};
    std::size_t next = 0;
    for (const ModuleTable& module : module_tables) {
        for (std::string_view entry : module.default_group) {
            const std::string_view command = allowed_command(module, entry);
            // Every default-group entry allows exactly one command of its own module.
            if (command.empty()) throw "default-group entry names no command of its module";
            KeyText& key = keys[next++];
            key.append(module_key_prefix);
            key.append(module.name);
            key.append(std::string_view(&module_key_separator, 1));
            key.append(command);
        }
    }
    // The table's order and its insertion order: ascending bytes, a prefix first.
    std::sort(keys.begin(), keys.end(),
              [](const KeyText& a, const KeyText& b) { return a.view() < b.view(); });
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i - 1].view() == keys[i].view()) throw "a command key is derived twice";
    }
    return keys;
}

constexpr std::array<KeyText, key_count> key_texts = derive_key_texts();

constexpr std::array<std::string_view, key_count> key_views = [] {
    std::array<std::string_view, key_count> views{};
    for (std::size_t i = 0; i < key_count; ++i) views[i] = key_texts[i].view();
    return views;
}();

}  // namespace

std::span<const std::string_view> allowed_command_keys() noexcept { return key_views; }

}  // namespace lumi::context
